/*
 * Tries the element keys first and leaves the rest to the picture.
 */
#include "engine/ui/ImageDesc.h"

bool CImageDesc::ParseKey(const CTokenString& key, const CTokenString& value) {
    return CElementDesc::ParseKey(key, value) || PictureDesc::ParseKey(picture, key, value);
}
