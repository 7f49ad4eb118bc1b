#pragma once

#include "engine/core/HeapString.h"
#include "engine/core/Stream.h"
#include "engine/graphics/FramePattern.h"

class CApplication;
class CImageResourceList;

// Image-list files declare the sprite bank's entries: a sheet cut into frames, or numbered files.
// The pictures are loaded later, when something acquires an entry.

// Reads the file at a complete path into the application's sprite bank.
bool LoadImageListFile(CApplication* application, const CHeapString& path);
// Appends the stream's entries; false only when an entry cannot be added.
bool ReadImageList(CStream& stream, CImageResourceList& list);
