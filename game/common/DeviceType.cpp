/*
 * Sorts a logical screen size into a device type code and turns that code into folders, pack
 * names, layout files and margins. ComputeDeviceType makes the choice, trying exact sizes first
 * and then the 320-pixel class; the other functions keep no state and work from the code they are
 * given. The margin and layout functions also take a buffer size, because type 1 covers several
 * sizes. Paths are joined without adding a separator, so the program folder must already end with
 * one.
 */
#include "game/common/DeviceType.h"

#include "engine/ui/Application.h"

namespace {

constexpr int32_t kCentredLayoutSize = 320;

bool IsSize(int32_t width, int32_t height, int32_t w, int32_t h) {
    return width == w && height == h;
}

int FixedSizeType(int32_t width, int32_t height) {
    if (IsSize(width, height, 240, 320)) return kDeviceQvga;
    if (IsSize(width, height, 240, 240)) return kDeviceSquare;
    if (IsSize(width, height, 320, 240)) return kDeviceLandscape;
    if (IsSize(width, height, 480, 640) || IsSize(width, height, 640, 480)) return kDeviceVga;
    return kDeviceUnsupported;
}

// One side must be exactly 320 and the other at most 480: 320x400 and 480x320 pass, 400x400 does
// not. 320x320 passes too, through the second test.
bool IsPalmClassSize(int32_t width, int32_t height) {
    return (width == 320 && height >= 321 && height <= 480) ||
           (height == 320 && width >= 320 && width <= 480);
}

}  // namespace

int ComputeDeviceType(int32_t width, int32_t height, int32_t platformVariant) {
    const int fixed = FixedSizeType(width, height);
    if (fixed != kDeviceUnsupported) return fixed;
    // Must come before the class test, which also accepts 320x320 and would make it type 1
    // whatever the platform variant.
    if (IsSize(width, height, 320, 320)) return platformVariant == 1 ? kDeviceSquare320 : kDevicePalm;
    if (IsPalmClassSize(width, height)) return kDevicePalm;
    PresentMessageBox("Incompatible Device", "Dustvale does not support this device.");
    return kDeviceUnsupported;
}

bool DeviceTypeRuns(int type) {
    return type == kDeviceLandscape || type == kDeviceVga || type == kDeviceSquare || type == kDeviceQvga ||
           type == kDeviceSquare320;
}

const char* ImageFolderEntry(int type) {
    switch (type) {
        case kDeviceLandscape:
        case kDeviceSquare:
        case kDeviceQvga:
        case kDeviceSquare320:
            return "q\\";
        case kDeviceVga:
            return "v\\";
        case kDevicePalm:
            return "p\\";
        default:
            return "images\\";
    }
}

const char* UiFolderEntry(int type) {
    switch (type) {
        case kDeviceQvga:
            return "ui_qvga\\";
        case kDeviceSquare:
            return "ui_240s\\";
        case kDeviceLandscape:
            return "ui_320x240\\";
        case kDeviceSquare320:
            return "ui_320s\\";
        case kDevicePalm:
            return "ui_palm\\";
        case kDeviceVga:
            return "ui_vga\\";
        default:
            return "";
    }
}

const char* CommonPakName(int type) {
    if (type == kDevicePalm) return "_game_palm.pak";
    return type == kDeviceUnsupported ? "" : "_game_common.pak";
}

const char* DevicePakName(int type) {
    // DeviceTypeRuns also accepts the VGA type, so this test must stay ahead of it or VGA would
    // get the QVGA pack.
    if (type == kDeviceVga) return "_game_vga.pak";
    if (DeviceTypeRuns(type)) return "_game_qvga.pak";
    return type == kDevicePalm ? "empty.pak" : "";
}

void ImageDirectory(const CHeapString& programFolder, int type, CHeapString& out) {
    CHeapString::Concat(out, programFolder, CHeapString(ImageFolderEntry(type)));
}

void UiDirectory(const CHeapString& programFolder, int type, CHeapString& out) {
    CHeapString uiFolder;
    CHeapString::Concat(uiFolder, programFolder, CHeapString("ui\\"));
    CHeapString::Concat(out, uiFolder, CHeapString(UiFolderEntry(type)));
}

bool IsWideScreen(int type, int32_t bufferWidth) {
    return type == kDevicePalm && bufferWidth > kCentredLayoutSize;
}

bool IsTallScreen(int type, int32_t bufferHeight) {
    return type == kDevicePalm && bufferHeight > kCentredLayoutSize;
}

int32_t WideMarginX(int type, int32_t bufferWidth) {
    // Half of what exceeds the layout becomes the margin: a 480-pixel buffer gives (480 - 320) >>
    // 1 = 80. An odd excess rounds down, so 321 gives 0.
    return IsWideScreen(type, bufferWidth) ? (bufferWidth - kCentredLayoutSize) >> 1 : 0;
}

int32_t TallMarginY(int type, int32_t bufferHeight) {
    return IsTallScreen(type, bufferHeight) ? (bufferHeight - kCentredLayoutSize) >> 1 : 0;
}

const char* LayoutFileName(int type, int32_t bufferWidth, int32_t bufferHeight) {
    // Sizes that ComputeDeviceType puts in type 1 have at most one side above 320; if both were,
    // the tall layout would win.
    if (IsTallScreen(type, bufferHeight)) return "ui_all_480h.txt";
    return IsWideScreen(type, bufferWidth) ? "ui_all_480w.txt" : "ui_all_p.txt";
}

const char* MapLayoutFileName(int type, int32_t bufferWidth, int32_t bufferHeight) {
    if (IsTallScreen(type, bufferHeight)) return "map_ui_480h.txt";
    return IsWideScreen(type, bufferWidth) ? "map_ui_480w.txt" : "map_ui.txt";
}
