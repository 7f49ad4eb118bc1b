/*
 * Reads a progress bar's keys by offering each line to the common element keys, then the empty
 * picture, then the full one, stopping at the first that takes it.
 */
#include "engine/ui/ProgressBarDesc.h"

namespace {

constexpr PictureKeys kEmptyKeys = {"file_empty", "afile_empty", "set_empty", "frame_empty"};
constexpr PictureKeys kFullKeys = {"file_full", "afile_full", "set_full", "frame_full"};

}  // namespace

bool CProgressBarDesc::ParseKey(const CTokenString& key, const CTokenString& value) {
    return CElementDesc::ParseKey(key, value) ||
           PictureDesc::ParseSuffixedKey(emptyPicture, kEmptyKeys, key, value) ||
           PictureDesc::ParseSuffixedKey(fullPicture, kFullKeys, key, value);
}
