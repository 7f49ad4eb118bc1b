#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "engine/core/OwningArray.h"

class CApplication;
class CMemoryStream;

// One line of the language list: its fields in the order the file gives them.
struct LanguageInfo {
    int32_t index = 0;
    CHeapString name;
    CHeapString bigFont;
    CHeapString smallFont;
    CHeapString code;
};

// One entry of a string table; id stays -1 until its first field has been read.
struct LanguageString {
    int32_t id = -1;
    CHeapString text;
};

// The language-dependent texts: the list of languages ("LangInfo.def") and the numbered strings of the
// current language ("Resource" + code + ".loc"), both from the program's "Languages\" folder and so normally
// from the data packs. Both files begin with the number of records in decimal and hold exactly that many.
class CLanguageManager {
public:
    explicit CLanguageManager(CApplication* app);
    CLanguageManager(const CLanguageManager&) = delete;
    CLanguageManager& operator=(const CLanguageManager&) = delete;
    virtual ~CLanguageManager();

    // False when the file cannot be had; the list is then as it was.
    bool ReadLanguageList(const char* fileName);
    // The strings of a language, or of "ResourceENG.loc" when the list has no usable record for it. False
    // when the file cannot be had; the strings are then as they were.
    bool LoadStrings(int32_t languageIndex);
    // A copy of a string; " " for a missing table or entry, empty for an entry without text.
    CHeapString String(int32_t index) const;
    // The same text in place; valid until the strings are loaded again.
    const char* Text(int32_t index) const;
    int32_t Count() const { return languageCount; }
    // Program folder + "Languages\" + name, read whole.
    bool LanguagePath(CMemoryStream& stream, const char* fileName);

    // The parsers over a file already in memory.
    void ParseLanguageList(const uint8_t* bytes, int32_t size);
    void ParseStrings(const uint8_t* bytes, int32_t size);

    int32_t languageCount = 1;
    int32_t currentLanguage = 0;
    int32_t stringCount = 0;
    COwningArray<LanguageInfo> languages;
    LanguageString* strings = nullptr;
    CApplication* application;

private:
    void FreeStrings();
    void SetListField(int32_t line, int32_t field, const uint8_t* bytes, int32_t length);
    void SetStringField(int32_t entry, int32_t field, const uint8_t* bytes, int32_t length);
    void StringFileName(int32_t languageIndex, CHeapString& out) const;
};
