/*
 * Reads a list of picture blocks and declares each one in the sprite bank. A block opens with a
 * "set" line, collects its file names and numbers in one ImageListBlock, and is handed to the list
 * only when "end" closes it. LoadImageListFile supplies the stream and the application's list, and
 * ReadImageList does the reading.
 */
#include "engine/ui/ImageListFile.h"

#include <cstring>

#include "engine/core/MemoryStream.h"
#include "engine/core/ReleaseOwned.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/ui/Application.h"
#include "engine/ui/Tokenizer.h"

namespace {

constexpr int32_t kSheet = 1;
constexpr int32_t kSequence = 2;
constexpr int32_t kOptionalSequence = 3;

// The block being read; a "set" line resets it.
struct ImageListBlock {
    CTokenString name;
    int32_t kind = kSheet;
    CTokenString file;
    CTokenString afile;
    // With no numbers given, a sheet is a single frame.
    int32_t frameCount = 1;
    int32_t framesPerRow = 1;
    int32_t firstNumber = 0;
    bool inBlock = false;
};

void OpenBlock(ImageListBlock& block, const CTokenString& value) {
    CTokenString words[2];
    int32_t count = 0;
    SplitArgs(value, 2, words, count);
    // Without a name the block stays closed, so the lines up to the next "set" are passed over.
    if (count == 0) return;
    // Starting from a fresh block keeps the files and numbers of the previous entry out of this
    // one.
    block = ImageListBlock{};
    block.inBlock = true;
    block.name = StripQuotes(words[0]);
    // The kind stays kSheet when no second word is given, and also when that word is unknown.
    if (count < 2) return;
    if (words[1].Equals("multi")) block.kind = kSequence;
    if (words[1].Equals("multi_optional")) block.kind = kOptionalSequence;
}

// "file" and "afile" read their numbers alike, so the later line that has numbers wins.
void ParseFileLine(ImageListBlock& block, const CTokenString& value, bool alpha) {
    CTokenString words[3];
    int32_t count = 0;
    SplitArgs(value, 3, words, count);
    if (count == 0) return;
    (alpha ? block.afile : block.file) = StripQuotes(words[0]);
    // A line with only a name replaces the file but keeps the numbers read earlier in the block.
    if (count < 2) return;
    block.frameCount = ParseInt(words[1].CStr());
    if (block.kind == kSheet) {
        // The third number depends on the kind, which "set" has already fixed. For a sheet, 8 and
        // 4 mean eight frames, four to a row, and 8 alone puts all eight in one row. For a
        // sequence, 5 and 1 mean five frames with first number 1.
        block.framesPerRow = count == 3 ? ParseInt(words[2].CStr()) : block.frameCount;
    } else if (count == 3) {
        block.firstNumber = ParseInt(words[2].CStr());
    }
}

// A token may hold a null pointer, for example when a block has no "afile" line; the list gets an
// empty string instead.
const char* TextOf(const CTokenString& token) {
    return token.CStr() != nullptr ? token.CStr() : "";
}

// Numbered files are found by formatting their patterns with the frame number; a pattern that would
// format anything else is not declared.
bool AddEntry(const ImageListBlock& block, CImageResourceList& list) {
    const char* name = TextOf(block.name);
    const char* file = TextOf(block.file);
    const char* afile = TextOf(block.afile);
    if (block.kind == kSheet) return list.AddSheet(name, file, afile, block.frameCount, block.framesPerRow);
    // Returning true skips just this entry; false would end the reading of the whole list.
    if (!IsFramePattern(file) || !IsFramePattern(afile)) return true;
    if (block.kind == kSequence)
        return list.AddSequence(name, file, afile, block.frameCount, block.firstNumber);
    return list.AddOptionalSequence(name, file, afile, block.frameCount, block.firstNumber);
}

}  // namespace

bool ReadImageList(CStream& stream, CImageResourceList& list) {
    // Reads from the start, wherever the caller left the stream.
    stream.Seek(0, kSeekBegin);
    ImageListBlock block;
    CTokenString line;
    CTokenString key;
    CTokenString value;
    while (ReadLogicalLine(stream, line)) {
        if (line.Equals("end")) {
            // A stray "end" adds nothing, and a block the stream leaves unclosed is never added.
            // On failure the entries added before it stay in the list.
            if (block.inBlock && !AddEntry(block, list)) return false;
            block.inBlock = false;
            continue;
        }
        if (!SplitKeyValue(line, key, value)) continue;
        // Inside a block only the two file keys count, so a second "set" before "end" is ignored.
        if (!block.inBlock) {
            if (key.Equals("set")) OpenBlock(block, value);
        } else if (key.Equals("file") || key.Equals("afile")) {
            ParseFileLine(block, value, key.Equals("afile"));
        }
    }
    return true;
}

bool LoadImageListFile(CApplication* application, const CHeapString& path) {
    if (application == nullptr || path.IsEmpty()) return false;
    CImageResourceList* list = application->GetImageList();
    if (list == nullptr) return false;
    CMemoryStream* stream = application->NewMemoryStream();
    if (stream == nullptr) return false;
    bool loaded = false;
    if (stream->Open(application, path.CStr(), kOpenRead)) {
        loaded = ReadImageList(*stream, *list);
        stream->Close();
    }
    // Reached whether or not the stream opened, so the stream is released on both paths.
    ReleaseOwned(stream);
    return loaded;
}
