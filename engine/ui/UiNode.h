#pragma once

#include <cstdint>

#include "engine/core/DynArray.h"
#include "engine/core/Rect.h"
#include "engine/ui/UiSize.h"

class CApplication;

// Base of every object of the UI tree and of the application, which is its root.
// Keys go down the focus chain, stylus events to the topmost visible child under the point, and
// commands up the parent chain until a node handles them. A node does not own its children: whoever
// made a node detaches and deletes it (ReleaseUiElement).
class CUiNode {
public:
    // Without an owner the node takes its parent's. A new node becomes its parent's focused, topmost child.
    CUiNode(CUiNode* parentNode, CApplication* ownerApp);
    CUiNode(const CUiNode&) = delete;
    CUiNode& operator=(const CUiNode&) = delete;
    virtual ~CUiNode();

    // Builds the node's content; on false the creator detaches and deletes the node.
    virtual bool Init();
    virtual int GetKind();
    // Called by RemoveChild with the child (index -1) and by RemoveChildAt with the index (child null).
    virtual void OnRemoveChild(CUiNode* child, int32_t index);
    virtual void Update();
    virtual void Draw();
    virtual void Show();
    virtual void Hide();
    // Hides and detaches the node without deleting it.
    virtual void Close();
    virtual bool OnKey(int key, bool down);
    // kind: 1 down, 2 up, 3 move, in logical screen pixels.
    virtual bool OnPointer(int32_t px, int32_t py, int kind);
    virtual bool AddChild(CUiNode* child);
    virtual void RemoveChildAt(int32_t index);
    virtual void RemoveChild(CUiNode* child);
    virtual CUiNode* GetChild(int32_t index);
    virtual void SetFocus(CUiNode* child);
    virtual void OnFocus();
    virtual CUiNode* GetFocus();
    virtual void SetRect(int32_t newX, int32_t newY, int32_t newW, int32_t newH);
    virtual Rect GetRect();
    virtual UiSize GetSize();
    // Edges inclusive.
    virtual bool HitTest(int32_t px, int32_t py);
    // The key is passed on for subclasses; the base rules ignore it.
    virtual bool FocusNext(int key);
    virtual bool FocusPrev(int key);
    // To the target's OnCommand, or the parent's when target is null; answers what that answers. extra
    // carries what neither the name nor data can, such as a list's selected index.
    virtual int SendCommand(CUiNode* target, int command, const char* name, int data, int32_t extra = 0);
    // Climbs to the parent with the sender unchanged.
    virtual int OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra);
    virtual void SetModal(bool on);
    virtual bool IsModal();
    virtual bool IsVisible();
    virtual bool IsEnabled();
    virtual bool IsShoulderButton();
    // 1 left soft key, 2 right soft key, 0 none.
    virtual int GetShoulderSide();
    virtual bool IsElement();
    virtual void SetModalDraw(bool on);
    virtual bool IsModalDraw();
    // 0 off, 1 one-shot, 2 sticky.
    virtual void SetCountdownMode(int32_t mode);
    virtual int CountDown();

    // The topmost child that is both modal and visible, or null.
    CUiNode* FindModalChild();

    CUiNode* parent;
    CUiNode* focus = nullptr;
    CDynArray<CUiNode*> children{1};
    CApplication* owner = nullptr;
    bool visible = true;
    bool modal = false;
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    bool modalDraw = false;
    int32_t countdownMode = 0;
    int32_t countdownCounter = 0;

private:
    int32_t IndexOf(const CUiNode* child) const;
    bool StepFocus(int32_t step);
};
