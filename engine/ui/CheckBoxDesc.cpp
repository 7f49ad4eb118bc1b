/*
 * Reads a check box's layout lines: the button keys are tried first, then the two text settings,
 * and what is left goes to the checked picture.
 */
#include "engine/ui/CheckBoxDesc.h"

#include "engine/ui/Tokenizer.h"

namespace {

constexpr PictureKeys kCheckedKeys = {"file_checked", "afile_checked", "set_checked", nullptr};

int16_t ParseTextOffset(const CTokenString& value) {
    if (value.Equals("0")) return 0;
    // The cast comes before the zero test, so 65536 wraps to 0 and also ends as kNoTextOffset,
    // while "-4" stays -4.
    const auto offset = static_cast<int16_t>(ParseInt(value.CStr()));
    // A non-number reads as 0, which "0" itself has already claimed.
    return offset == 0 ? CCheckBoxDesc::kNoTextOffset : offset;
}

}  // namespace

bool CCheckBoxDesc::ParseKey(const CTokenString& key, const CTokenString& value) {
    if (CButtonDesc::ParseKey(key, value)) return true;
    if (key.Equals("textAlign")) {
        textAlign = value.Equals("1") || value.Equals("side") || value.Equals("Side") ? 1 : 0;
        return true;
    }
    if (key.Equals("textOffset")) {
        textOffset = ParseTextOffset(value);
        return true;
    }
    return PictureDesc::ParseSuffixedKey(checkedPicture, kCheckedKeys, key, value);
}
