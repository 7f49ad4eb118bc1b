#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/MemoryStream.h"
#include "engine/graphics/ImageHost.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/ui/ImageListFile.h"

namespace {

// Declaring entries reads no pictures, so the host has nothing to give.
class CDeclaringHost : public CImageHost {
public:
    CSurfaceHost* GetSurfaceHost() override { return nullptr; }
    CFileContext* GetFileContext() override { return nullptr; }
    void GetImageDirectory(CHeapString& out) override { out = ""; }
    CImageResourceList* GetImageList() override { return nullptr; }
};

}  // namespace

// An image-list file from a data pack, declared into a sprite bank.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20) return 0;
    CMemoryStream stream;
    if (!stream.AllocBuffer(static_cast<int32_t>(size))) return 0;
    if (size > 0) std::memcpy(stream.buffer, data, size);
    CDeclaringHost host;
    CImageResourceList list(&host, 16);
    ReadImageList(stream, list);
    list.Find("smoke");
    return 0;
}
