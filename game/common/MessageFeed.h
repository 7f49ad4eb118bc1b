#pragma once

#include <cstdint>

#include "engine/core/OwningArray.h"
#include "game/common/MessageFeedLine.h"

class CApplication;
class CBitmapFont;

// The status feed: short messages word-wrapped into centred lines over the middle of the play area. Each
// line ages one tick per frame and fades out over its last 16 ticks; lines leave only by expiring.
class CMessageFeed {
public:
    static constexpr int32_t kDefaultLifetime = 99;
    static constexpr int32_t kFadeTicks = 16;
    static constexpr int32_t kBoxAlpha = 225;

    explicit CMessageFeed(CApplication* application);
    CMessageFeed(const CMessageFeed&) = delete;
    CMessageFeed& operator=(const CMessageFeed&) = delete;
    virtual ~CMessageFeed() = default;

    // Takes the application's main font and the play area's width; false without a font.
    bool Layout();
    // A null font keeps the current one.
    void SetFont(CBitmapFont* newFont);
    // False for a null text, without a font or width, or when a line cannot be stored (the lines stored
    // before stay).
    bool Post(const char* text);
    void Tick();
    void Draw();
    // The translucent box behind the lines alone.
    void DrawBackground();
    int32_t GetLineCount() const { return lines.count; }
    void ResetLifetime() { lifetime = kDefaultLifetime; }

    int32_t r = 255;
    int32_t g = 255;
    int32_t b = 255;
    int32_t effect = 5;
    uint8_t boxed = 0;
    CApplication* app;
    CBitmapFont* font = nullptr;
    int32_t wrapWidth = 0;
    int32_t lineHeight = 0;
    // The lines' summed height as of the last post; expiring lines leave it, so the block keeps its top.
    int32_t totalHeight = 0;
    int32_t lifetime = kDefaultLifetime;
    COwningArray<MessageFeedLine> lines{1};

private:
    // The play area: the gameplay view, else the whole screen.
    void GetPlayArea(int32_t& top, int32_t& width, int32_t& height) const;
    int32_t BlockTop() const;
    int32_t LineWidth(const MessageFeedLine& line) const;
    int32_t FirstLineGap() const;
};
