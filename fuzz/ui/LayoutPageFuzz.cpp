#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/MemoryStream.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "engine/ui/ElementDescFactory.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ReleaseUiElement.h"
#include "engine/ui/UiDialog.h"

namespace {

// The engine's application without the game: a back buffer to draw into and an empty sprite bank; no files.
class CFuzzApplication : public CApplication {
public:
    CFuzzApplication() {
        owner = this;
        packsOn = false;
        backBuffer = NewSurface();
        if (backBuffer != nullptr && backBuffer->Create(240, 320)) backBuffer->FreeAlpha();
    }
    void Pause() override {}
    bool CreateOptions() override { return false; }
    bool CreateFonts() override { return false; }
    void GetImageDirectory(CHeapString& out) override { out = "/nonexistent/"; }
    void GetSoundDirectory(CHeapString& out) override { out = "/nonexistent/"; }
    void GetSaveDirectory(CHeapString& out) override { out = "/nonexistent/"; }
    void GetCommonPakName(CHeapString& out) override { out = "none.pak"; }
    void GetDevicePakName(CHeapString& out) override { out = "none.pak"; }
    CImageResourceList* GetImageList() override { return &bank; }

    CImageResourceList bank{this, 4};
};

// One container of the layout built as a tree, driven by keys and taps, with every action run on it.
void Exercise(CFuzzApplication& app, CScreenLayout& layout, CElementDesc* desc) {
    auto* dialog = new CUiDialog(&app, &layout, desc, nullptr);
    if (!dialog->InitFromLayout()) {
        ReleaseUiElement(dialog);
        return;
    }
    for (int key = 1; key <= 5; ++key) {
        dialog->OnKey(key, true);
        dialog->OnKey(key, false);
    }
    dialog->OnPointer(20, 20, 1);
    dialog->OnPointer(20, 20, 2);
    app.ReleasePointerCapture();
    for (const LayoutAction* action : layout.actions) {
        dialog->RunAction(action->name.CStr());
        for (int frame = 0; frame < 3; ++frame)
            dialog->Update();
    }
    dialog->Draw();
    ReleaseUiElement(dialog);
}

}  // namespace

// A layout file from a data pack, each of its Root and Dialog descriptions built into an element tree.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 16) return 0;
    CMemoryStream stream;
    if (!stream.AllocBuffer(static_cast<int32_t>(size))) return 0;
    if (size > 0) std::memcpy(stream.buffer, data, size);
    LayoutReader reader;
    CScreenLayout* layout = reader.ReadLayout(stream);
    if (layout == nullptr) return 0;
    CFuzzApplication app;
    for (int32_t i = 0; i < layout->descriptions.count && i < 16; ++i) {
        CElementDesc* desc = layout->descriptions[i];
        if (desc->type == kElementRoot || desc->type == kElementDialog) Exercise(app, *layout, desc);
    }
    delete layout;
    return 0;
}
