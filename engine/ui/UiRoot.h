#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "engine/core/OwningArray.h"
#include "engine/ui/LayoutAction.h"
#include "engine/ui/UiDialog.h"

class CApplication;

// A page built from a layout file's Root element: the base of every screen. It owns the layout it loaded,
// aligns its background picture, and keeps the inverse of each panel switch that showed a back button, so
// that "actionBack" undoes the switches in reverse order.
class CUiRoot : public CUiDialog {
public:
    // The page becomes the application's topmost, focused screen.
    explicit CUiRoot(CApplication* app);
    ~CUiRoot() override;

    void Update() override;
    bool InitFromLayout() override;
    bool IsTopLevel() override;
    void RecordBackAction(LayoutAction* action, const Placement* captured) override;
    void RunBackAction() override;

    // A file already loaded is not read again. rootName null: the layout's first Root.
    virtual bool LoadLayout(const char* file, const char* rootName);

    bool AlignBackground();

    // Most recent last.
    COwningArray<LayoutAction> backStack{1};
    CHeapString layoutFileName;

private:
    void DropLayout();
    // True when the element holds an element bound to "actionBack".
    bool ShowsBackButton(CUiElement* element);
};
