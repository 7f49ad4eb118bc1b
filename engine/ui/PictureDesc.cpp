/*
 * Fills a picture description from the key and value lines of a layout element. One entry point
 * knows the plain keys, the other takes a set of suffixed names, and both return false for a
 * foreign key so that the caller can offer it elsewhere. File and alpha lines share the two frame
 * numbers, so the order of the lines can change the result.
 */
#include "engine/ui/PictureDesc.h"

#include "engine/ui/Tokenizer.h"

namespace {

int16_t Low16(const CTokenString& word) {
    return static_cast<int16_t>(ParseInt(word.CStr()));
}

// A name alone gives one frame in a row of one, unless the numbers are already set. A second word
// of 8 gives 8 frames in a row of 8; a third word of 4 makes that rows of 4. Numbers given here
// replace earlier ones.
void ParseFile(PictureDesc& picture, const CTokenString& value) {
    if (picture.frameCount == 0) picture.frameCount = 1;
    if (picture.framesPerRow == 0) picture.framesPerRow = 1;
    CTokenString words[3];
    int32_t count = 0;
    SplitArgs(value, 3, words, count);
    picture.file = StripQuotes(words[0]).CStr();
    if (count < 2) return;
    picture.frameCount = Low16(words[1]);
    picture.framesPerRow = count == 3 ? Low16(words[2]) : picture.frameCount;
}

// A third word is read by the split but not stored: the plain alpha line only fills in a missing row width.
void ParsePlainAlpha(PictureDesc& picture, const CTokenString& value) {
    CTokenString words[3];
    int32_t count = 0;
    SplitArgs(value, 3, words, count);
    picture.afile = StripQuotes(words[0]).CStr();
    // A row width from an earlier line stays, and frameCount is not touched.
    if (count == 2 && picture.framesPerRow == 0) picture.framesPerRow = Low16(words[1]);
}

// Fills only numbers that are still 0, so those of an earlier file line stay. On a fresh picture,
// 6 alone gives 6 frames in a row of 6, while 6 and 3 give 6 frames in rows of 3.
void ParseSuffixedAlpha(PictureDesc& picture, const CTokenString& value) {
    CTokenString words[3];
    int32_t count = 0;
    SplitArgs(value, 3, words, count);
    picture.afile = StripQuotes(words[0]).CStr();
    if (count >= 2) {
        const int16_t frames = Low16(words[1]);
        if (frames != 0 && picture.frameCount == 0) picture.frameCount = frames;
    }
    if (count == 3) {
        const int16_t perRow = Low16(words[2]);
        if (perRow != 0 && picture.framesPerRow == 0) picture.framesPerRow = perRow;
    }
    if (count == 2 && picture.framesPerRow == 0) picture.framesPerRow = picture.frameCount;
}

// No parser here turns usesSet off again, so a later file line leaves it on.
void ParseSet(PictureDesc& picture, const CTokenString& value) {
    picture.usesSet = true;
    picture.set = StripQuotes(value).CStr();
}

}  // namespace

bool PictureDesc::ParseKey(PictureDesc& picture, const CTokenString& key, const CTokenString& value) {
    if (key.Equals("file")) {
        ParseFile(picture, value);
    } else if (key.Equals("afile")) {
        ParsePlainAlpha(picture, value);
    } else if (key.Equals("set")) {
        ParseSet(picture, value);
    } else if (key.Equals("frame")) {
        picture.frame = Low16(value);
    } else {
        return false;
    }
    return true;
}

// The frame name is tested for null before it is compared; the other three are compared unchecked
// and have to be given.
bool PictureDesc::ParseSuffixedKey(PictureDesc& picture, const PictureKeys& keys, const CTokenString& key,
                                   const CTokenString& value) {
    if (key.Equals(keys.file)) {
        ParseFile(picture, value);
    } else if (key.Equals(keys.afile)) {
        ParseSuffixedAlpha(picture, value);
    } else if (key.Equals(keys.set)) {
        ParseSet(picture, value);
    } else if (keys.frame != nullptr && key.Equals(keys.frame)) {
        picture.frame = Low16(value);
    } else {
        return false;
    }
    return true;
}
