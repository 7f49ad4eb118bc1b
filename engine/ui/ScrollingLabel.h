#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"

class CApplication;

// One line of text in a box. A text that fits stands at the box's left or in its centre; a longer one
// moves back and forth between the box's ends and rests at each end for a while.
class CScrollingLabel {
public:
    CScrollingLabel() = default;
    CScrollingLabel(const CScrollingLabel&) = delete;
    CScrollingLabel& operator=(const CScrollingLabel&) = delete;
    virtual ~CScrollingLabel() = default;

    void Init(CApplication* app);
    bool SetText(const char* newText, int32_t px, int32_t py, int32_t width);
    void Clear();
    void Update();
    void Draw();

    CApplication* owner = nullptr;
    CHeapString text;
    int32_t boxX = 0;
    int32_t boxY = 0;
    int32_t boxWidth = 0;
    int32_t centerX = 0;
    // 24.8 pixels a frame; its sign is the direction.
    int32_t step = 0;
    // 24.8; 0 is the text's left-aligned place.
    int32_t position = 0;
    int32_t drawX = 0;
    bool centerFlag = false;

private:
    void MoveOneStep(int32_t slack);
};
