#include "engine/ui/UiNode.h"

#include "engine/ui/Application.h"

CUiNode::CUiNode(CUiNode* parentNode, CApplication* ownerApp) : parent(parentNode) {
    if (parent != nullptr) {
        // A failed AddChild leaves the node outside its parent's list; the creator's Init decides.
        parent->AddChild(this);
        parent->SetFocus(this);
    }
    owner = ownerApp != nullptr ? ownerApp : (parent != nullptr ? parent->owner : nullptr);
}

CUiNode::~CUiNode() {
    if (owner != nullptr && owner->GetPointerCapture() == this) owner->ReleasePointerCapture();
}

bool CUiNode::Init() {
    return true;
}

int CUiNode::GetKind() {
    return 0;
}

void CUiNode::OnRemoveChild(CUiNode* /*child*/, int32_t /*index*/) {}

void CUiNode::Update() {}

void CUiNode::Draw() {
    if (!visible) return;
    const bool inModal = IsModalDraw() || IsModal();
    for (int32_t i = 0; i < children.count; ++i) {
        CUiNode* child = children[i];
        const bool remembered = child->IsModalDraw();
        if (inModal) child->SetModalDraw(true);
        if (child->visible) child->Draw();
        if (inModal) child->SetModalDraw(remembered);
    }
}

void CUiNode::Show() {
    visible = true;
    for (int32_t i = 0; i < children.count; ++i)
        children[i]->Show();
}

void CUiNode::Hide() {
    visible = false;
    if (parent != nullptr && parent->focus == this) parent->focus = nullptr;
}

void CUiNode::Close() {
    Hide();
    if (parent != nullptr) {
        parent->RemoveChild(this);
        parent = nullptr;
    }
}

bool CUiNode::OnKey(int key, bool down) {
    if (!visible || focus == nullptr) return false;
    return focus->OnKey(key, down);
}

bool CUiNode::OnPointer(int32_t px, int32_t py, int kind) {
    if (!visible) return false;
    for (int32_t i = children.count - 1; i >= 0; --i) {
        CUiNode* child = children[i];
        if (child->IsVisible() && child->HitTest(px, py)) {
            SetFocus(child);
            child->OnPointer(px, py, kind);
            return true;
        }
        // A modal child swallows taps outside itself, hidden or not, and shields the children below.
        if (child->IsModal()) return true;
    }
    return false;
}

bool CUiNode::AddChild(CUiNode* child) {
    return children.Add(child);
}

void CUiNode::RemoveChildAt(int32_t index) {
    OnRemoveChild(nullptr, index);
    if (index < 0 || index >= children.count) return;
    if (children[index] == focus) focus = nullptr;
    children.RemoveAt(index);
}

void CUiNode::RemoveChild(CUiNode* child) {
    OnRemoveChild(child, -1);
    const int32_t index = IndexOf(child);
    if (index >= 0) RemoveChildAt(index);
}

CUiNode* CUiNode::GetChild(int32_t index) {
    return index >= 0 && index < children.count ? children[index] : nullptr;
}

void CUiNode::SetFocus(CUiNode* child) {
    focus = child;
    if (child != nullptr) child->OnFocus();
}

void CUiNode::OnFocus() {}

CUiNode* CUiNode::GetFocus() {
    return focus;
}

void CUiNode::SetRect(int32_t newX, int32_t newY, int32_t newW, int32_t newH) {
    x = newX;
    y = newY;
    w = newW;
    h = newH;
}

Rect CUiNode::GetRect() {
    return Rect{x, y, w, h};
}

UiSize CUiNode::GetSize() {
    return UiSize{w, h};
}

bool CUiNode::HitTest(int32_t px, int32_t py) {
    return PointInRect(px, py, GetRect());
}

bool CUiNode::FocusNext(int /*key*/) {
    return StepFocus(1);
}

bool CUiNode::FocusPrev(int /*key*/) {
    return StepFocus(-1);
}

bool CUiNode::StepFocus(int32_t step) {
    const int32_t count = children.count;
    if (focus == nullptr) {
        if (count == 0) return true;
        focus = children[0];
    }
    if (count < 2) return false;
    const int32_t start = IndexOf(focus);
    int32_t index = start < 0 ? 0 : start;
    // At most one full cycle: the last step lands back on the starting child.
    for (int32_t tries = 0; tries < count; ++tries) {
        index = (index + step + count) % count;
        focus = children[index];
        focus->OnFocus();
        if (focus->visible) return true;
    }
    return false;
}

int CUiNode::SendCommand(CUiNode* target, int command, const char* name, int data, int32_t extra) {
    CUiNode* receiver = target != nullptr ? target : parent;
    return receiver != nullptr ? receiver->OnCommand(this, command, name, data, extra) : 0;
}

int CUiNode::OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) {
    return parent != nullptr ? parent->OnCommand(sender, command, name, data, extra) : 0;
}

void CUiNode::SetModal(bool on) {
    modal = on;
}

bool CUiNode::IsModal() {
    return modal;
}

bool CUiNode::IsVisible() {
    return visible;
}

bool CUiNode::IsEnabled() {
    return true;
}

bool CUiNode::IsShoulderButton() {
    return false;
}

int CUiNode::GetShoulderSide() {
    return 0;
}

bool CUiNode::IsElement() {
    return false;
}

void CUiNode::SetModalDraw(bool on) {
    modalDraw = on;
}

bool CUiNode::IsModalDraw() {
    return modalDraw;
}

void CUiNode::SetCountdownMode(int32_t mode) {
    countdownMode = mode;
    countdownCounter = mode != 0 ? 1 : 0;
}

int CUiNode::CountDown() {
    if (countdownMode == 1) {
        if (--countdownCounter <= 0) SetCountdownMode(0);
    } else if (countdownMode == 2) {
        if (countdownCounter > 0) --countdownCounter;
    }
    return 0;
}

CUiNode* CUiNode::FindModalChild() {
    for (int32_t i = children.count - 1; i >= 0; --i) {
        if (children[i]->IsModal() && children[i]->IsVisible()) return children[i];
    }
    return nullptr;
}

int32_t CUiNode::IndexOf(const CUiNode* child) const {
    for (int32_t i = 0; i < children.count; ++i) {
        if (children[i] == child) return i;
    }
    return -1;
}
