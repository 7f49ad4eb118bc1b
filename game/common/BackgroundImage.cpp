/*
 * Shows menu pictures decoded into one shared surface. Create attaches an element to its container
 * and runs InitFromLayout, which works out the file path, decodes the JPEG and only then sets
 * image; Draw and GetSize work from that pointer. Since the elements share the surface,
 * initialising another one replaces the pixels an earlier one draws.
 */
#include "game/common/BackgroundImage.h"

#include <cstring>
#include <new>
#include <string>

#include "engine/graphics/ImageLoader.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "engine/ui/ElementDescFactory.h"
#include "engine/ui/ImageDesc.h"
#include "engine/ui/ReleaseUiElement.h"
#include "engine/ui/UiDialog.h"
#include "engine/ui/UiDrawing.h"
#include "game/common/DeviceType.h"
#include "game/common/GameServices.h"

namespace {

constexpr const char* kBackgroundNames[] = {"img_HELP_BG", "img_MENU_BG", "img_LOADER_BG", "imgBg",
                                            "img_map_background"};
constexpr int32_t kPalmPictureWidth = 480;

bool EndsInJpg(const CHeapString& name) {
    return name.Length() >= 4 && std::memcmp(name.CStr() + name.Length() - 4, ".jpg", 4) == 0;
}

// The pictures of the palm device are 480 wide; its narrower screens show their middle.
int32_t PictureOffsetX(CApplication& game) {
    if (game.GetDeviceType() != kDevicePalm || game.backBuffer == nullptr) return 0;
    const int32_t width = game.backBuffer->GetWidth();
    const int32_t height = game.backBuffer->GetHeight();
    // Half of the 160 surplus columns go off the left edge: (480 - 320) / 2 = 80.
    if (width == 320 && (height == 320 || height > 400)) return -80;
    // A 440 x 320 screen gives -((480 - 440) >> 1) = -20; at the full 480 the offset is 0.
    if (height == 320 && width > 400) return -((kPalmPictureWidth - width) >> 1);
    return 0;
}

// The VGA layouts serve both ways up and name the portrait pictures ("..._x"); a landscape screen shows
// the same picture drawn 640 x 480 ("..._y"), so that its frame runs along the screen's edges.
CHeapString PictureForScreen(CApplication& game, const CHeapString& file) {
    if (game.GetDeviceType() != kDeviceVga || game.backBuffer == nullptr ||
        game.backBuffer->GetWidth() <= game.backBuffer->GetHeight())
        return file;
    const int32_t length = file.Length();
    // The suffix must be the very end of the name, so "menu_x" becomes "menu_y" while "menu_x.jpg"
    // is returned unchanged.
    if (length < 2 || file.CStr()[length - 2] != '_' || file.CStr()[length - 1] != 'x') return file;
    std::string turned(file.CStr());
    turned.back() = 'y';
    return CHeapString(turned.c_str());
}

}  // namespace

bool CBackgroundImage::IsBackgroundDesc(const CElementDesc* desc) {
    if (desc == nullptr || desc->type != kElementImage) return false;
    for (const char* name : kBackgroundNames)
        if (desc->name.Equals(name)) return true;
    return false;
}

CUiElement* CBackgroundImage::Create(CUiDialog& container, CElementDesc* desc, const Placement* placement) {
    auto* element = new (std::nothrow) CBackgroundImage(&container, container.layout, desc, placement);
    if (element == nullptr) return nullptr;
    // The owner has to be set before InitFromLayout, which fails without one.
    element->owner = container.owner;
    if (!element->InitFromLayout()) ReleaseUiElement(element);
    return element;
}

bool CBackgroundImage::InitFromLayout() {
    if (!CUiElement::InitFromLayout() || description == nullptr || owner == nullptr) return false;
    // The cast holds only for an Image description, the type IsBackgroundDesc tests for.
    const PictureDesc& picture = static_cast<const CImageDesc*>(description)->picture;
    if (picture.usesSet || picture.file.IsEmpty()) return false;
    CApplication& game = *owner;
    CGameServices* services = FindGameServices(owner);
    CSurface* background = services != nullptr ? services->GetSharedBackground() : nullptr;
    if (background == nullptr) return false;
    CHeapString folder;
    game.GetImageDirectory(folder);
    CHeapString path;
    CHeapString::Concat(path, folder, PictureForScreen(game, picture.file));
    if (picture.file.Length() > 3 && !EndsInJpg(picture.file)) {
        // The copy keeps the text being read apart from path, which Concat writes.
        const CHeapString stem(path);
        CHeapString::Concat(path, stem, CHeapString(".jpg"));
    }
    if (LoadJpegIntoSurface(&game, path.CStr(), background, PictureOffsetX(game), 0) == nullptr) return false;
    image = background;
    return true;
}

void CBackgroundImage::Draw() {
    if (effectiveAlpha < 1 || image == nullptr) return;
    image->Draw(BackBufferOf(*this), x, y, image->GetWidth(), image->GetHeight(), 0,
                AlphaOffset(effectiveAlpha));
}

UiSize CBackgroundImage::GetSize() {
    // One side at 1 or less is enough to replace both: w 1 and h 200 give the surface's width and
    // height.
    if ((w <= 1 || h <= 1) && image != nullptr) return UiSize{image->GetWidth(), image->GetHeight()};
    return UiSize{w, h};
}
