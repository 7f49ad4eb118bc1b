#pragma once

#include <cstdint>

#include "engine/ui/UiText.h"

class CTextBlock;

// Text word-wrapped at the element's width, each line aligned left (0), centred (1) or right (2).
class CUiTextMulti : public CUiText {
public:
    static constexpr int32_t kDefaultWrapWidth = 100;

    using CUiText::CUiText;
    ~CUiTextMulti() override;

    bool InitFromLayout() override;
    UiSize GetSize() override;
    void Draw() override;
    // Wraps the caption again, for game code that changed it.
    void Align() override;

    // False without a font, when a line cannot be stored or memory runs out; an empty caption is no error.
    bool BuildTextBlock();

    CTextBlock* textBlock = nullptr;
    int32_t wrapWidth = kDefaultWrapWidth;
    int32_t alignment = 1;
    int32_t rowGap = 0;
};
