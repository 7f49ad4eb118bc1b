/*
 * Builds a dialog's elements from its layout description, then routes updates, drawing, keys,
 * stylus input and commands between them and the parent. InitFromLayout creates the background and
 * the placed children, fixes the size and picks the first focus. Input goes to a modal child
 * first, and otherwise by focus or position. An activation coming up from a child is matched
 * against the description's command bindings and may run a layout action, whose steps create
 * elements or fade them out. Elements that have finished are deleted during Update, so children
 * can come and go while the dialog is in use.
 */
#include "engine/ui/UiDialog.h"

#include <algorithm>
#include <new>

#include "engine/core/GameKey.h"
#include "engine/core/HeapString.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "engine/ui/DialogDesc.h"
#include "engine/ui/ElementDescFactory.h"
#include "engine/ui/LayoutAction.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ReleaseUiElement.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCheckBox.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiProgressBar.h"
#include "engine/ui/UiScrollList.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTextInfo.h"
#include "engine/ui/UiTextMulti.h"
#include "engine/ui/UiTiledBG.h"
#include "engine/ui/UiTuner.h"

namespace {

constexpr const char* kBackAction = "actionBack";

// A null or non-element node gives null, which lets walks up the parents end without a separate
// test.
CUiElement* AsElement(CUiNode* node) {
    return node != nullptr && node->IsElement() ? static_cast<CUiElement*>(node) : nullptr;
}

// Compares addresses only and never looks inside child, so UpdateChildren can ask about one that
// has already been deleted. A null or absent child gives -1.
int32_t IndexOfChild(const CUiNode& parentNode, const CUiNode* child) {
    for (int32_t i = 0; i < parentNode.children.count; ++i)
        if (parentNode.children[i] == child) return i;
    return -1;
}

// The name in double quotes, as files are searched for it; empty for a null name.
CHeapString Quoted(const char* name) {
    CHeapString quoted;
    if (name != nullptr) quoted.Format("\"%s\"", name);
    return quoted;
}

// Positions are narrowed to 16 bits, so they must lie within -32768 to 32767. Times are copied
// only when their fade is asked for; otherwise the defaults of Placement stay.
Placement MakePlacement(int32_t px, int32_t py, int8_t placeAlignX, bool hasIn, int32_t inDelay,
                        int32_t inDuration, bool hasOut, int32_t outDelay, int32_t outDuration) {
    Placement placement;
    placement.x = static_cast<int16_t>(px);
    placement.y = static_cast<int16_t>(py);
    placement.alignX = placeAlignX;
    if (hasIn) {
        placement.fadeIn = true;
        placement.inDelay = inDelay;
        placement.inDuration = inDuration;
    }
    if (hasOut) {
        placement.fadeOut = true;
        placement.outDelay = outDelay;
        placement.outDuration = outDuration;
    }
    return placement;
}

}  // namespace

CUiDialog::~CUiDialog() {
    DeleteChildren();
}

// Runs from the last child so that removals do not shift those still to visit. It calls the base
// RemoveChildAt on purpose: the dialog's own version would move the focus to siblings that are
// about to be deleted.
void CUiDialog::DeleteChildren() {
    background = nullptr;
    for (int32_t i = children.count - 1; i >= 0; --i) {
        CUiNode* child = children[i];
        CUiNode::RemoveChildAt(i);
        delete child;
    }
}

// The type tag is what makes the cast valid, so code here should reach the dialog description
// through this method and handle null.
CDialogDesc* CUiDialog::GetDialogDesc() const {
    if (description == nullptr) return nullptr;
    if (description->type != kElementRoot && description->type != kElementDialog) return nullptr;
    return static_cast<CDialogDesc*>(description);
}

CUiElement* CUiDialog::GetBackground() {
    return background;
}

CUiElement* CUiDialog::CreateElement(CElementDesc* elementDesc, const Placement* elementPlacement) {
    CUiElement* element = NewElement(elementDesc, elementPlacement);
    if (element == nullptr) return nullptr;
    // The owner must be set before InitFromLayout, which for a nested dialog creates further
    // children and passes the owner on to them.
    element->owner = owner;
    if (!element->InitFromLayout()) ReleaseUiElement(element);
    return element;
}

// Gives null for a type without a case, and also when memory runs out, since the allocations do
// not throw. A root description has no case, so it cannot be created as a child.
CUiElement* CUiDialog::NewElement(CElementDesc* elementDesc, const Placement* elementPlacement) {
    if (elementDesc == nullptr) return nullptr;
    CScreenLayout* source = layout;
    switch (elementDesc->type) {
        case kElementImage:
            return new (std::nothrow) CUiImage(this, source, elementDesc, elementPlacement);
        case kElementText:
            return new (std::nothrow) CUiText(this, source, elementDesc, elementPlacement);
        case kElementButton:
            return new (std::nothrow) CUiButton(this, source, elementDesc, elementPlacement);
        case kElementDialog:
            return new (std::nothrow) CUiDialog(this, source, elementDesc, elementPlacement);
        case kElementProgressBar:
            return new (std::nothrow) CUiProgressBar(this, source, elementDesc, elementPlacement);
        case kElementTiledBG:
            // The centring flags are passed at construction, which is why InitFromLayout copies
            // them from the description before it calls CreateChildren.
            return new (std::nothrow)
                CUiTiledBG(this, source, elementDesc, elementPlacement, centerTilesX, centerTilesY);
        case kElementTuner:
            return new (std::nothrow) CUiTuner(this, source, elementDesc, elementPlacement);
        case kElementTextMulti:
            return new (std::nothrow) CUiTextMulti(this, source, elementDesc, elementPlacement);
        case kElementCheckBox:
            return new (std::nothrow) CUiCheckBox(this, source, elementDesc, elementPlacement);
        case kElementTextInfo:
            return new (std::nothrow) CUiTextInfo(this, source, elementDesc, elementPlacement);
        default:
            return nullptr;
    }
}

// A placement whose name the layout does not know is skipped, but a known element that cannot be
// created fails the whole dialog.
bool CUiDialog::CreateChildren() {
    const CDialogDesc* desc = GetDialogDesc();
    // A nested dialog creates its own children while it is being initialised, so a dialog
    // description that places itself would recurse without end. The depth limit stops that.
    if (desc == nullptr || NestingDepth() > kMaxNesting) return false;
    if (!CreateBackground(*desc)) return false;
    for (const Placement* childPlacement : desc->childPlacements) {
        if (childPlacement == nullptr || layout == nullptr) continue;
        CElementDesc* childDesc = layout->FindElement(childPlacement->name);
        if (childDesc != nullptr && CreateElement(childDesc, childPlacement) == nullptr) return false;
    }
    if (IsTopLevel())
        ApplyAlignment();
    else
        SetAlpha(ownAlpha);
    return true;
}

// No background name, or one the layout does not know, counts as success. Only a background that
// was found but could not be created is a failure.
bool CUiDialog::CreateBackground(const CDialogDesc& desc) {
    if (desc.background.IsEmpty() || layout == nullptr) return true;
    CElementDesc* backgroundDesc = layout->FindElement(desc.background);
    if (backgroundDesc == nullptr) return true;
    background = CreateElement(backgroundDesc, nullptr);
    return background != nullptr;
}

// Counts this dialog too, so one whose parent is not an element has depth 1.
int32_t CUiDialog::NestingDepth() {
    int32_t depth = 0;
    for (CUiElement* element = this; element != nullptr; element = AsElement(element->parent))
        ++depth;
    return depth;
}

// The order matters: the tile flags and size method are read first, the children are created next,
// and only then is the size taken, because GetSize may measure the background. The focus comes
// last, since it is chosen among the finished children.
bool CUiDialog::InitFromLayout() {
    if (!CUiElement::InitFromLayout()) return false;
    const CDialogDesc* desc = GetDialogDesc();
    if (desc == nullptr) return false;
    centerTilesX = desc->bgCenterTilesX;
    centerTilesY = desc->bgCenterTilesY;
    sizeMethod = desc->size_method;
    if (!CreateChildren()) return false;
    const UiSize size = GetSize();
    w = size.w;
    h = size.h;
    fillColorSet = desc->hasColor;
    fillR = desc->r;
    fillG = desc->g;
    fillB = desc->b;
    focus = nullptr;
    // The description's modal value doubles as the stylus area used by HitTest: 0 takes the whole
    // screen and makes the dialog modal, 1 takes its own rectangle and its children, and other
    // values take the children alone.
    stylusArea = desc->modal;
    if (stylusArea == 0) modal = true;
    // A modal child takes precedence, since OnKey and OnPointer send input to it before anything
    // else.
    focus = FindModalChild();
    if (focus == nullptr) ChooseFirstFocus();
    return true;
}

// A dimension of 1 or less counts as not given, and each is filled in separately. With w 0, h 40
// and a back buffer of 240 by 320, the result is 240 by 40. Without a background to measure or a
// back buffer, the stored values come back unchanged.
UiSize CUiDialog::GetSize() {
    if (w > 1 && h > 1) return UiSize{w, h};
    UiSize size{w, h};
    UiSize fallback = size;
    if (sizeMethod == 1 && background != nullptr) {
        fallback = background->GetSize();
    } else if (owner != nullptr && owner->backBuffer != nullptr) {
        fallback = UiSize{owner->backBuffer->GetWidth(), owner->backBuffer->GetHeight()};
    }
    if (size.w <= 1) size.w = fallback.w;
    if (size.h <= 1) size.h = fallback.h;
    return size;
}

// Children hold screen positions, not offsets from the dialog, so each element has to be moved by
// the same amount.
void CUiDialog::MoveBy(int32_t dx, int32_t dy) {
    CUiElement::MoveBy(dx, dy);
    for (int32_t i = 0; i < children.count; ++i)
        if (CUiElement* child = AsElement(children[i])) child->MoveBy(dx, dy);
}

// Lets a parent dialog's focus walk stop here; its FocusNext and FocusPrev then offer the key to
// this dialog's own children first.
bool CUiDialog::IsFocusable() {
    return true;
}

bool CUiDialog::IsAlphaIndependent() {
    return true;
}

// Looks at direct children only and returns the first visible one in child order, not one nested
// deeper.
CUiElement* CUiDialog::FindOpenDialog() {
    for (int32_t i = 0; i < children.count; ++i) {
        CUiElement* child = AsElement(children[i]);
        if (child != nullptr && child->IsVisible() && child->description != nullptr &&
            child->description->type == kElementDialog)
            return child;
    }
    return nullptr;
}

void CUiDialog::Update() {
    CUiElement::Update();
    UpdateChildren();
}

void CUiDialog::UpdateChildren() {
    // A child's update or a handler of 606 may add or remove children, so each child is found again
    // after its update and the walk goes on from where it now stands.
    for (int32_t i = children.count - 1; i >= 0; --i) {
        // Removals may have left the index past the end. Setting it to the count lets the loop's
        // decrement land on the last child: with one child left and i at 2, i becomes 1 and then
        // 0.
        if (i >= children.count) {
            i = children.count;
            continue;
        }
        CUiNode* child = children[i];
        child->Update();
        const int32_t at = IndexOfChild(*this, child);
        // The child went away during its own update, so it must not be touched again. The walk
        // resumes just below its old place.
        if (at < 0) {
            i = std::min(i, children.count);
            continue;
        }
        i = at;
        RemoveIfFinished(child);
    }
}

// Deletes a finished child and then reports 606, starting at this dialog. The name is copied first
// because the element is gone by the time it is sent. A handler may change the children, so the
// caller must not rely on its index or child pointer afterwards.
bool CUiDialog::RemoveIfFinished(CUiNode* child) {
    CUiElement* element = AsElement(child);
    if (element == nullptr || !element->finished) return false;
    const CHeapString name(element->GetName());
    RemoveChild(element);
    delete element;
    SendCommand(this, kCommandRemoved, name.CStr(), 0);
    return true;
}

void CUiDialog::DrawBackgroundFill() {
    if (!fillColorSet || owner == nullptr || owner->backBuffer == nullptr) return;
    CSurface* target = owner->backBuffer;
    const int32_t bufferW = target->GetWidth();
    const int32_t bufferH = target->GetHeight();
    // Without a width of its own the fill runs from x to the right edge: x 20 in a buffer 240 wide
    // gives 220. The height works the same way.
    const int32_t fillW = w <= 1 ? bufferW - x : w;
    const int32_t fillH = h <= 1 ? bufferH - y : h;
    if (x == 0 && y == 0 && fillW == bufferW && fillH == bufferH)
        target->Clear(fillR, fillG, fillB);
    else
        target->FillRect(x, y, fillW, fillH, fillR, fillG, fillB);
}

void CUiDialog::Draw() {
    if (!visible) return;
    // The fill comes first so that it does not cover what CUiNode::Draw paints.
    DrawBackgroundFill();
    CUiNode::Draw();
}

bool CUiDialog::HitTest(int32_t px, int32_t py) {
    if (stylusArea == 0) return true;
    if (stylusArea == 1 && px >= x && px < x + w && py >= y && py < y + h) return true;
    for (int32_t i = 0; i < children.count; ++i)
        if (children[i]->HitTest(px, py)) return true;
    return false;
}

// Searches from the last child to the first, so where children overlap the later one gets the
// stylus. The first match ends the search, and its answer is returned even if it is false.
bool CUiDialog::OnPointer(int32_t px, int32_t py, int kind) {
    if (!visible) return false;
    if (CUiNode* modalChild = FindModalChild()) {
        SetFocus(modalChild);
        modalChild->OnPointer(px, py, kind);
        // Reported as handled whatever the modal child answered, so nothing beneath it reacts.
        return true;
    }
    for (int32_t i = children.count - 1; i >= 0; --i) {
        CUiNode* child = children[i];
        if (child == nullptr || !child->IsVisible() || !(child->HitTest(px, py) || child->IsModal()))
            continue;
        CUiElement* element = AsElement(child);
        // An element blocked by a fade is passed over, and the stylus can reach a sibling under
        // it.
        if (element != nullptr && element->IsFadeBlocked()) continue;
        SetFocus(child);
        return child->OnPointer(px, py, kind);
    }
    // A touch on the dialog's own area is taken even when no child wants it, and a modal dialog
    // takes every touch.
    return HitTest(px, py) || modal;
}

// A key is tried in turn on a modal child, as a focus move, as a soft key and lastly by the base
// class. Arrows move the focus on the press only; their release goes on to the later stages.
bool CUiDialog::OnKey(int key, bool down) {
    if (CUiNode* modalChild = FindModalChild()) return modalChild->OnKey(key, down);
    if (down) {
        // The range test relies on the four arrow codes being consecutive, with left first and
        // down last.
        const bool arrow = key >= kGameKeyLeft && key <= kGameKeyDown;
        if (IsFadingIn() || IsFadingOut()) {
            // Arrows are swallowed during a fade so that the focus stays where it is.
            if (arrow) return true;
        } else if (key == kGameKeyDown || key == kGameKeyRight) {
            if (FocusNext(key)) return true;
        } else if (key == kGameKeyUp || key == kGameKeyLeft) {
            if (FocusPrev(key)) return true;
        }
    }
    // A soft key acts as the action key on its button. SoftKeyButton returns null without an
    // owner, so owner can be used inside this block unchecked.
    if (CUiElement* button = SoftKeyButton()) {
        // While the action key is blocked, the soft key is swallowed too, and its release lifts
        // the blocks. A key held since before the block therefore does not press the button.
        if (owner->IsKeyBlocked(kGameKeyAction)) {
            if (!down) owner->ClearKeyBlocks();
            return true;
        }
        if (!button->IsFadeBlocked()) {
            SetFocus(button);
            if (button->OnKey(kGameKeyAction, down)) return true;
        }
    }
    return CUiNode::OnKey(key, down);
}

// The numbers 1 and 2 are the left and right values of a button's shoulderSide.
CUiElement* CUiDialog::SoftKeyButton() {
    if (owner == nullptr) return nullptr;
    if (owner->IsLeftSoftKey()) return FindShoulderButton(1);
    if (owner->IsRightSoftKey()) return FindShoulderButton(2);
    return nullptr;
}

// A scroll list qualifies by its type alone, while other nodes must be elements that call
// themselves focusable. Null gives false. Visibility is left to the callers.
bool CUiDialog::TakesFocus(CUiNode* node) {
    if (dynamic_cast<CUiScrollList*>(node) != nullptr) return true;
    CUiElement* element = AsElement(node);
    return element != nullptr && element->IsFocusable();
}

int32_t CUiDialog::CountFocusable() {
    int32_t count = 0;
    for (int32_t i = 0; i < children.count; ++i)
        if (TakesFocus(children[i]) && children[i]->IsVisible()) ++count;
    return count;
}

// Steps round the children as a ring until one takes the focus and is visible. If none does, the
// focus returns to where the walk began and the result is false. The count is read once, so
// SetFocus must not add or remove children here.
bool CUiDialog::MoveFocus(int32_t step) {
    const int32_t count = children.count;
    if (count < 2) return false;
    // A focus that is null or not a child starts the walk at index 0.
    const int32_t start = std::max(IndexOfChild(*this, focus), 0);
    // Adding count keeps the remainder from going negative: step -1 from index 0 of 5 gives 4.
    for (int32_t index = (start + step + count) % count; index != start;
         index = (index + step + count) % count) {
        SetFocus(children[index]);
        if (TakesFocus(focus) && focus->IsVisible()) return true;
    }
    SetFocus(children[start]);
    return false;
}

// Offers the move to the focused child first, so that a nested dialog goes through its own
// children before the focus leaves it. False means nobody could take the focus, and OnKey then
// carries on with the key.
bool CUiDialog::FocusNext(int key) {
    if (focus == nullptr) {
        if (children.count == 0) return true;
        // Starting on the last child makes the step forward wrap round to the first.
        focus = children[children.count - 1];
    }
    if (focus->FocusNext(key)) return true;
    // The only focusable child keeps the focus, and the key counts as used.
    if (CountFocusable() == 1 && TakesFocus(focus) && focus->IsVisible()) return true;
    return MoveFocus(1);
}

// Mirrors FocusNext: without a focus it starts on the first child, so that the step back wraps
// round to the last.
bool CUiDialog::FocusPrev(int key) {
    if (focus == nullptr) {
        if (children.count == 0) return true;
        focus = children[0];
    }
    if (focus->FocusPrev(key)) return true;
    if (CountFocusable() == 1 && TakesFocus(focus) && focus->IsVisible()) return true;
    return MoveFocus(-1);
}

// Starting from the last child, one step forward finds the first suitable one in child order: of
// three, index 0 is tried and then 1. If neither suits, the focus stays on the last.
void CUiDialog::ChooseFirstFocus() {
    if (children.count == 0) return;
    focus = children[children.count - 1];
    if (CountFocusable() == 1 && TakesFocus(focus) && focus->IsVisible()) return;
    MoveFocus(1);
}

void CUiDialog::RemoveChildAt(int32_t index) {
    // Checked before the base call, because afterwards the index no longer refers to the removed
    // child.
    if (index >= 0 && index < children.count && children[index] == background) background = nullptr;
    CUiNode::RemoveChildAt(index);
    // A new focus is chosen only if the removal left none, so taking out another child does not
    // disturb the current one.
    if (focus != nullptr || children.count == 0) return;
    focus = children[children.count - 1];
    MoveFocus(1);
}

// Only 600 is looked up in the bindings; other commands go to the parent unchanged and its result
// is returned. A 600 returns 1 whether it was bound here or passed on. The first binding with the
// sender's name wins.
int CUiDialog::OnCommand(CUiNode* /*sender*/, int command, const char* name, int data, int32_t extra) {
    if (command != kCommandActivated) return SendCommand(parent, command, name, data, extra);
    const CDialogDesc* desc = GetDialogDesc();
    const CommandBinding* binding = nullptr;
    if (desc != nullptr && name != nullptr) {
        for (const CommandBinding* candidate : desc->commands) {
            if (candidate->command == kCommandActivated && candidate->element.Equals(name)) {
                binding = candidate;
                break;
            }
        }
    }
    if (binding == nullptr) {
        SendCommand(parent, kCommandActivated, name, data, extra);
        return 1;
    }
    RunBoundAction(binding->action.CStr());
    return 1;
}

void CUiDialog::RunBoundAction(const char* actionName) {
    // Copied because the name is needed again for the report, after steps that may have changed
    // the elements.
    const CHeapString nameCopy(actionName);
    // Tested before the layout is searched, so a layout action of this name is not run from a
    // binding. RunAction has no such test and would run it.
    if (nameCopy.Equals(kBackAction)) {
        RunBackAction();
        SendCommand(this, kCommandActionDone, kBackAction, 0);
        return;
    }
    LayoutAction* action = layout != nullptr ? layout->FindAction(nameCopy) : nullptr;
    if (action == nullptr) return;
    PerformAction(action);
    SendCommand(this, kCommandActionDone, nameCopy.CStr(), 0);
}

void CUiDialog::RecordBackAction(LayoutAction* /*action*/, const Placement* /*captured*/) {}

void CUiDialog::RunBackAction() {}

// Returns false and sends no 605 when the layout has no such action.
bool CUiDialog::RunAction(const char* name) {
    if (layout == nullptr || name == nullptr) return false;
    const CHeapString nameCopy(name);
    LayoutAction* action = layout->FindAction(nameCopy);
    if (action == nullptr) return false;
    PerformAction(action);
    SendCommand(this, kCommandActionDone, nameCopy.CStr(), 0);
    return true;
}

// Unlike RunAction it sends no 605, and it deletes the action, which was loaded for this call and
// does not belong to the layout. The elements its steps create are still looked up in this
// dialog's own layout.
bool CUiDialog::RunActionFile(const char* file, const char* name) {
    if (file == nullptr || *file == '\0' || name == nullptr) return false;
    LayoutReader reader;
    const CHeapString quoted = Quoted(name);
    LayoutAction* action = reader.LoadActionFromFile(owner, CHeapString(file), quoted.CStr());
    if (action == nullptr) return false;
    PerformAction(action);
    delete action;
    return true;
}

bool CUiDialog::PerformAction(LayoutAction* action) {
    if (action == nullptr) return false;
    // The back action runs its steps without being recorded, so going back does not itself become
    // something to go back from.
    if (action->name.Equals(kBackAction)) {
        for (CLayoutActionStep* step : action->steps)
            RunStep(step);
        return true;
    }
    Placement captured;
    for (CLayoutActionStep* step : action->steps) {
        if (step->kind == CLayoutActionStep::kDestroy) {
            // Read before the step runs, while the element still has its placement. With several
            // destroy steps, the last element found is the one kept.
            if (CUiElement* element = FindElement(step->elementName.CStr())) captured = element->placement;
        }
        RunStep(step);
    }
    RecordBackAction(action, &captured);
    return true;
}

void CUiDialog::RunStep(CLayoutActionStep* step) {
    if (step == nullptr) return;
    if (step->kind == CLayoutActionStep::kCreate)
        RunCreateStep(step);
    else if (step->kind == CLayoutActionStep::kDestroy)
        RunDestroyStep(step);
}

void CUiDialog::RunCreateStep(CLayoutActionStep* step) {
    CElementDesc* desc = layout != nullptr ? layout->FindElement(step->elementName) : nullptr;
    if (desc == nullptr) return;
    // An element made by an action stays until an action removes it.
    step->placement.outDelay = -256;
    // An element name unknown to the layout has already ended the step, so null here means that
    // creation failed.
    CUiElement* element = CreateElement(desc, &step->placement);
    if (element == nullptr) return;
    element->ApplyAlignment();
    if (step->placement.fadeIn) element->StartFadeIn(step->placement.inDelay, step->placement.inDuration);
}

// Deletes nothing itself: it starts a fade without delay, and RemoveIfFinished takes the element
// out once it is marked finished. A step without a fade uses a duration of 0.
void CUiDialog::RunDestroyStep(CLayoutActionStep* step) {
    CUiElement* element = FindElement(step->elementName.CStr());
    if (element == nullptr) return;
    element->StartFadeOut(0, step->placement.fadeOut ? step->placement.outDuration : 0);
}

// Unlike a create step, this also starts the fade-out from the placement, so such an element can
// leave by itself. Without a placement the element is only aligned.
CUiElement* CUiDialog::AddElement(CElementDesc* elementDesc, const Placement* elementPlacement) {
    CUiElement* element = CreateElement(elementDesc, elementPlacement);
    if (element == nullptr) return nullptr;
    element->ApplyAlignment();
    if (elementPlacement == nullptr) return element;
    if (elementPlacement->fadeIn)
        element->StartFadeIn(elementPlacement->inDelay, elementPlacement->inDuration);
    if (elementPlacement->fadeOut)
        element->StartFadeOut(elementPlacement->outDelay, elementPlacement->outDuration);
    return element;
}

// The description comes from the dialog's layout and stays with it, so the element does not own
// it.
CUiElement* CUiDialog::CreateElementByName(const char* name, int32_t px, int32_t py, int8_t placeAlignX,
                                           bool hasIn, int32_t inDelay, int32_t inDuration, bool hasOut,
                                           int32_t outDelay, int32_t outDuration) {
    if (layout == nullptr || name == nullptr) return nullptr;
    CElementDesc* desc = layout->FindElement(CHeapString(name));
    if (desc == nullptr) return nullptr;
    const Placement given =
        MakePlacement(px, py, placeAlignX, hasIn, inDelay, inDuration, hasOut, outDelay, outDuration);
    return AddElement(desc, &given);
}

// The description is loaded for this one element and belongs to no layout, so someone here has to
// own it: the element on success, or this method, which deletes it, on failure.
CUiElement* CUiDialog::CreateElementFromFile(const char* file, const char* name, int32_t px, int32_t py,
                                             int8_t placeAlignX, bool hasIn, int32_t inDelay,
                                             int32_t inDuration, bool hasOut, int32_t outDelay,
                                             int32_t outDuration) {
    if (file == nullptr || name == nullptr) return nullptr;
    LayoutReader reader;
    const CHeapString quoted = Quoted(name);
    CElementDesc* desc = reader.LoadElementFromFile(owner, file, quoted.CStr());
    if (desc == nullptr) return nullptr;
    const Placement given =
        MakePlacement(px, py, placeAlignX, hasIn, inDelay, inDuration, hasOut, outDelay, outDuration);
    CUiElement* element = AddElement(desc, &given);
    if (element == nullptr) {
        delete desc;
        return nullptr;
    }
    // Set only after success. Were it set earlier, a failed element could delete the description
    // that the branch above deletes as well.
    element->ownsDescription = true;
    return element;
}
