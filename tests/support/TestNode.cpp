/*
 * Records what reaches a node before deciding who answers it, so events routed on to the base
 * class are logged too.
 */
#include "tests/support/TestNode.h"

CTestNode::CTestNode(CUiNode* parentNode, CApplication* ownerApp) : CUiNode(parentNode, ownerApp) {}

// Only counts; unlike Draw, it does not call the base class.
void CTestNode::Update() {
    ++updates;
}

void CTestNode::Draw() {
    ++draws;
    drawnModal = IsModalDraw();
    CUiNode::Draw();
}

void CTestNode::OnFocus() {
    ++focusCalls;
}

bool CTestNode::OnKey(int key, bool down) {
    keys.emplace_back(key, down);
    // keyResult counts only while nothing has the focus.
    return focus != nullptr ? CUiNode::OnKey(key, down) : keyResult;
}

bool CTestNode::OnPointer(int32_t px, int32_t py, int kind) {
    pointers.push_back({px, py, kind});
    // A node without children accepts every stylus event.
    return children.count > 0 ? CUiNode::OnPointer(px, py, kind) : true;
}

int CTestNode::OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) {
    commands.push_back({sender, command, name != nullptr ? name : "", data, extra});
    if (handlesCommands) return commandResult;
    return CUiNode::OnCommand(sender, command, name, data, extra);
}
