#pragma once

#include <cstdint>

#include "engine/ui/UiCommand.h"
#include "engine/ui/UiElement.h"

class CDialogDesc;
class CLayoutActionStep;
struct LayoutAction;

// The container element of a layout: it builds a background element and its listed children from its
// description, owns them, routes keys (modal child, arrow-key focus cycling, soft keys to their bound
// buttons) and stylus events to them, removes children whose fade-out has finished (606), and turns a
// child's 600 into the layout action bound to the child's name. It is the element factory, too.
class CUiDialog : public CUiElement {
public:
    // Containers nested deeper than this are refused, so that a layout that holds itself cannot recurse
    // without end.
    static constexpr int32_t kMaxNesting = 32;

    using CUiElement::CUiElement;
    ~CUiDialog() override;

    void Update() override;
    void Draw() override;
    bool OnKey(int key, bool down) override;
    bool OnPointer(int32_t px, int32_t py, int kind) override;
    void RemoveChildAt(int32_t index) override;
    bool HitTest(int32_t px, int32_t py) override;
    bool FocusNext(int key) override;
    bool FocusPrev(int key) override;
    int OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) override;
    bool InitFromLayout() override;
    bool IsFocusable() override;
    bool IsAlphaIndependent() override;
    void MoveBy(int32_t dx, int32_t dy) override;
    UiSize GetSize() override;
    CUiElement* GetBackground() override;

    // The runtime element of a description's type, made this container's topmost child and focus and
    // initialised; null for type Root or an unknown type, or when it cannot be made.
    virtual CUiElement* CreateElement(CElementDesc* elementDesc, const Placement* elementPlacement);
    // As CreateElementByName, with the description read from a layout file of the UI folder; the element
    // owns it.
    virtual CUiElement* CreateElementFromFile(const char* file, const char* name, int32_t px, int32_t py,
                                              int8_t placeAlignX, bool hasIn, int32_t inDelay,
                                              int32_t inDuration, bool hasOut, int32_t outDelay,
                                              int32_t outDuration);
    // Pages keep the inverse of a panel switch; a plain container keeps nothing.
    virtual void RecordBackAction(LayoutAction* action, const Placement* captured);
    virtual void RunBackAction();
    virtual bool CreateChildren();

    // The first visible child element that is a container; the world pauses while one is open.
    CUiElement* FindOpenDialog();
    // Updates every child and removes, deletes and reports (606) those whose fade-out has finished.
    void UpdateChildren();
    void DrawBackgroundFill();

    // Runs the layout's action of that name and reports it with 605; false without one.
    bool RunAction(const char* name);
    // Runs the action of that name read from a layout file of the UI folder; nothing is reported.
    bool RunActionFile(const char* file, const char* name);
    bool PerformAction(LayoutAction* action);
    CUiElement* CreateElementByName(const char* name, int32_t px, int32_t py, int8_t placeAlignX, bool hasIn,
                                    int32_t inDelay, int32_t inDuration, bool hasOut, int32_t outDelay,
                                    int32_t outDuration);
    // Creates, aligns and starts the placement's fades.
    CUiElement* AddElement(CElementDesc* elementDesc, const Placement* elementPlacement);

    // 0 modal over everything, 1 by its own or a child's rectangle, 2 by its children's only.
    int8_t stylusArea = 0;
    uint8_t centerTilesX = 1;
    uint8_t centerTilesY = 1;
    // 1: a width or height left unset comes from the background element.
    int8_t sizeMethod = 0;
    CUiElement* background = nullptr;
    bool fillColorSet = false;
    uint8_t fillR = 0;
    uint8_t fillG = 0;
    uint8_t fillB = 0;

protected:
    // Null unless the description is a Root or Dialog one.
    CDialogDesc* GetDialogDesc() const;
    // Detaches and deletes every child, the background included.
    void DeleteChildren();

private:
    CUiElement* NewElement(CElementDesc* elementDesc, const Placement* elementPlacement);
    bool CreateBackground(const CDialogDesc& desc);
    bool TakesFocus(CUiNode* node);
    // Steps the focus from the current child to the next (step 1) or previous (step -1) one that can take it.
    bool MoveFocus(int32_t step);
    // Among the children, from the last one forward, without handing any child a key.
    void ChooseFirstFocus();
    int32_t CountFocusable();
    bool RemoveIfFinished(CUiNode* child);
    CUiElement* SoftKeyButton();
    void RunBoundAction(const char* actionName);
    void RunStep(CLayoutActionStep* step);
    void RunCreateStep(CLayoutActionStep* step);
    void RunDestroyStep(CLayoutActionStep* step);
    int32_t NestingDepth();
};
