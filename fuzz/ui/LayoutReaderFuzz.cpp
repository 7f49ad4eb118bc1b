#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/MemoryStream.h"
#include "engine/ui/LayoutReader.h"

// A layout file from a data pack: the whole layout, then one element and one action fetched by name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20) return 0;
    CMemoryStream stream;
    if (!stream.AllocBuffer(static_cast<int32_t>(size))) return 0;
    if (size > 0) std::memcpy(stream.buffer, data, size);

    LayoutReader reader;
    CScreenLayout* layout = reader.ReadLayout(stream);
    if (layout != nullptr) {
        layout->FindElement("btnPlay");
        layout->FindAction("showHelp");
        layout->GetFirstRoot();
        delete layout;
    }
    delete reader.ReadElementFromStream(stream, "\"btnPlay\"");
    delete reader.ReadActionFromStream(stream, "\"showHelp\"");
    return 0;
}
