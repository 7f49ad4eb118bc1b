/*
 * Reads the list of languages and the text table of one language from the Languages folder, and
 * answers texts by index. Both files start with a decimal count that fixes how many records are
 * allocated; a single pass over the bytes then cuts out fields at separator characters and hands
 * each to a setter that drops what lies outside the records. The list should be read before
 * LoadStrings, because the language's code in it forms the name of the string file. Without a
 * usable entry the fallback name is taken.
 */
#include "game/common/LanguageManager.h"

#include <cstring>
#include <new>

#include "engine/core/Memory.h"
#include "engine/core/MemoryStream.h"
#include "engine/ui/Application.h"

namespace {

constexpr int32_t kListFields = 4;
const char kFallbackStrings[] = "ResourceENG.loc";

// The number at the start of a file. No file holds more records than it has bytes, so a larger count is cut
// to that before anything is allocated for it.
int32_t LeadingCount(const uint8_t* bytes, int32_t size) {
    // The check after each digit keeps this from overflowing. With a size of 10 and the text
    // "250", 2 is accepted, then 25 exceeds 10 and the answer is 10. A file that does not start
    // with a digit gives 0.
    int64_t count = 0;
    for (int32_t i = 0; i < size && bytes[i] >= '0' && bytes[i] <= '9'; ++i) {
        count = count * 10 + (bytes[i] - '0');
        if (count > size) return size;
    }
    return static_cast<int32_t>(count);
}

CHeapString TextOf(const uint8_t* bytes, int32_t length) {
    CHeapString text;
    if (length <= 0) return text;
    auto* block = static_cast<char*>(MemAlloc(length + 1));
    if (block == nullptr) return text;
    std::memcpy(block, bytes, static_cast<size_t>(length));
    block[length] = '\0';
    text.Attach(block);
    return text;
}

// A code names a file beside the list, so it may not reach out of the folder.
bool IsPlainCode(const CHeapString& code) {
    // An empty code passes, which makes the file name "Resource.loc".
    for (int32_t i = 0; i < code.Length(); ++i) {
        const char c = code.text[i];
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

}  // namespace

CLanguageManager::CLanguageManager(CApplication* app) : languages(1), application(app) {}

CLanguageManager::~CLanguageManager() {
    FreeStrings();
}

void CLanguageManager::FreeStrings() {
    delete[] strings;
    strings = nullptr;
    stringCount = 0;
}

// Besides building the path, this opens the stream and moves it to the start, so callers can parse
// its buffer at once.
bool CLanguageManager::LanguagePath(CMemoryStream& stream, const char* fileName) {
    if (application == nullptr) return false;
    CHeapString folder;
    application->GetAppDirectory(folder);
    CHeapString languagesFolder;
    CHeapString::Concat(languagesFolder, folder, CHeapString("Languages\\"));
    CHeapString path;
    CHeapString::Concat(path, languagesFolder, CHeapString(fileName));
    return stream.Open(application, path.CStr(), kOpenRead) && stream.Seek(0, kSeekBegin);
}

bool CLanguageManager::ReadLanguageList(const char* fileName) {
    CMemoryStream stream;
    // When the file cannot be opened, the list read earlier stays as it was.
    if (!LanguagePath(stream, fileName)) return false;
    ParseLanguageList(stream.buffer, stream.GetSize());
    return true;
}

void CLanguageManager::ParseLanguageList(const uint8_t* bytes, int32_t size) {
    languages.DeleteAll();
    languageCount = 0;
    const int32_t count = LeadingCount(bytes, size);
    for (int32_t i = 0; i < count; ++i) {
        auto* record = new (std::nothrow) LanguageInfo;
        if (record == nullptr || !languages.Add(record)) {
            delete record;
            break;
        }
    }
    // Taken from the array and not from the count in the file, so that after a failed allocation
    // SetListField stays within the records that exist.
    languageCount = languages.count;
    int32_t line = 0;
    int32_t field = 0;
    int32_t start = 0;
    // A field is stored only when a space follows it: in "A B C D " all four are kept, but without
    // the final space D is lost at the line end. Two spaces in a row give an empty field, and a
    // blank line still uses up a record.
    for (int32_t i = 0; i < size; ++i) {
        if (bytes[i] == '\n') {
            ++line;
            field = 0;
            start = i + 1;
        } else if (bytes[i] == ' ') {
            SetListField(line, field++, bytes + start, i - start);
            start = i + 1;
        }
    }
}

// Line 0 holds the count, so its fields belong to no record.
void CLanguageManager::SetListField(int32_t line, int32_t field, const uint8_t* bytes, int32_t length) {
    const int32_t record = line - 1;
    if (record < 0 || record >= languageCount || field >= kListFields) return;
    LanguageInfo& info = *languages[record];
    CHeapString* const fields[kListFields] = {&info.name, &info.bigFont, &info.smallFont, &info.code};
    *fields[field] = TextOf(bytes, length);
    if (field == 0) info.index = record;
}

void CLanguageManager::StringFileName(int32_t languageIndex, CHeapString& out) const {
    // Set first, so that both early returns leave a usable name. A code of "FRA" gives
    // "ResourceFRA.loc", while one containing a dot or backslash keeps the fallback.
    out = kFallbackStrings;
    if (languageIndex < 0 || languageIndex >= languages.count) return;
    const CHeapString& code = languages[languageIndex]->code;
    if (!IsPlainCode(code)) return;
    CHeapString prefixed;
    CHeapString::Concat(prefixed, CHeapString("Resource"), code);
    CHeapString::Concat(out, prefixed, CHeapString(".loc"));
}

bool CLanguageManager::LoadStrings(int32_t languageIndex) {
    // Changed before the file is opened, so after a failure this is already the new index while
    // the old strings are still loaded.
    currentLanguage = languageIndex;
    CHeapString fileName;
    StringFileName(languageIndex, fileName);
    CMemoryStream stream;
    if (!LanguagePath(stream, fileName.CStr())) return false;
    ParseStrings(stream.buffer, stream.GetSize());
    return true;
}

void CLanguageManager::ParseStrings(const uint8_t* bytes, int32_t size) {
    FreeStrings();
    const int32_t count = LeadingCount(bytes, size);
    strings = new (std::nothrow) LanguageString[static_cast<size_t>(count)];
    if (strings == nullptr) return;
    // Set only once the array exists; after a failed allocation it stays 0 and Text answers its
    // placeholder.
    stringCount = count;
    int32_t entry = -1;
    int32_t field = 0;
    int32_t start = 0;
    // A quote starts an entry and a bar ends a field. In "0|Play| with its leading quote, field 0
    // is 0 and field 1 is Play. Text without a closing bar is not stored, and a quote inside a
    // text would start another entry.
    for (int32_t i = 0; i < size; ++i) {
        if (bytes[i] == '"') {
            ++entry;
            field = 0;
            start = i + 1;
        } else if (bytes[i] == '|') {
            SetStringField(entry, field++, bytes + start, i - start);
            start = i + 1;
        }
    }
}

// Bars before the first quote and quotes beyond the count belong to no entry.
void CLanguageManager::SetStringField(int32_t entry, int32_t field, const uint8_t* bytes, int32_t length) {
    if (entry < 0 || entry >= stringCount) return;
    // The id is the entry's position in the file; the characters of field 0 are not read.
    if (field == 0) strings[entry].id = entry;
    if (field == 1) strings[entry].text = TextOf(bytes, length);
}

CHeapString CLanguageManager::String(int32_t index) const {
    return CHeapString(Text(index));
}

// An index outside the table gives a single space, whereas an entry with no text gives an empty
// string. Pointers into the table end with FreeStrings, which every ParseStrings call runs first.
const char* CLanguageManager::Text(int32_t index) const {
    if (strings == nullptr || index < 0 || index >= stringCount) return " ";
    const CHeapString& text = strings[index].text;
    return text.IsEmpty() ? "" : text.CStr();
}
