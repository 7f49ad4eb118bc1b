#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "engine/graphics/PlatformQueries.h"

// Device type codes: what the logical screen size makes of the device. The type chooses the screen metrics,
// the folders, the packs and the layout files.
constexpr int kDeviceUnsupported = 0;
constexpr int kDevicePalm = 1;
constexpr int kDeviceLandscape = 2;
constexpr int kDeviceVga = 5;
constexpr int kDeviceSquare = 6;
constexpr int kDeviceQvga = 12;
constexpr int kDeviceSquare320 = 13;

// The type code of a logical screen. An unsupported size tells the player with a message box and gives 0.
int ComputeDeviceType(int32_t width, int32_t height, int32_t platformVariant = GetPlatformVariant());
// Only these types have a device pack; the others end the start-up.
bool DeviceTypeRuns(int type);

// Folder entries and pack names of a type.
const char* ImageFolderEntry(int type);
// Empty for types without a UI subfolder of their own.
const char* UiFolderEntry(int type);
const char* CommonPakName(int type);
// "empty.pak" for the type that has none, which must then quit (DeviceTypeRuns).
const char* DevicePakName(int type);

// Program folder + the image entry.
void ImageDirectory(const CHeapString& programFolder, int type, CHeapString& out);
// Program folder + "ui\" + the UI entry.
void UiDirectory(const CHeapString& programFolder, int type, CHeapString& out);

// The 480-class screens of type 1 centre a 320-pixel layout; every other device fills its screen.
bool IsWideScreen(int type, int32_t bufferWidth);
bool IsTallScreen(int type, int32_t bufferHeight);
int32_t WideMarginX(int type, int32_t bufferWidth);
int32_t TallMarginY(int type, int32_t bufferHeight);
const char* LayoutFileName(int type, int32_t bufferWidth, int32_t bufferHeight);
const char* MapLayoutFileName(int type, int32_t bufferWidth, int32_t bufferHeight);
