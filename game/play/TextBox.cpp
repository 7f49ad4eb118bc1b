#include "game/play/TextBox.h"

#include <algorithm>
#include <new>

#include "engine/core/Serializer.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/OrientedDrawing.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "game/common/DeviceType.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"

CTextBox::CTextBox(CApplication* application) : app(application) {
    const int32_t margin = Metric(kHudTextBoxMargin);
    const int32_t screenWidth = ScreenWidth();
    // The lines keep half a margin clear inside the box. The landscape set's margin holds the shift that
    // centres its 240-pixel panels on the wider screen, which the box's inside does not lose again.
    int32_t padding = margin / 2;
    if (app != nullptr && app->GetDeviceType() == kDeviceLandscape)
        padding = std::max(0, margin - (screenWidth - kPanelWidth) / 2) / 2;
    wrapWidth = static_cast<int16_t>(screenWidth - padding - 2 * margin);
    // The square screen's font is too small for an outline.
    if (app != nullptr && app->GetDeviceType() == kDeviceSquare) effect = 0;
}

int32_t CTextBox::Metric(int32_t index) const {
    const CGameServices* services = FindGameServices(app);
    return services != nullptr ? services->GetHudMetric(index) : 0;
}

// The device's pitch, but never less than the font's line height: a taller font than the metrics were set for
// would otherwise draw its lines over each other and run out of the box.
int32_t CTextBox::LinePitch(const CBitmapFont* font) const {
    return std::max(Metric(kHudTextBoxLinePitch), font->GetLineHeight());
}

int32_t CTextBox::ScreenWidth() const {
    if (app == nullptr) return 0;
    return app->backBuffer != nullptr ? app->backBuffer->GetWidth() : app->screenWidth;
}

CBitmapFont* CTextBox::Font() const {
    return app != nullptr ? app->GetDefaultFont() : nullptr;
}

void CTextBox::Clear(bool flag) {
    if (flag) texts.DeleteAll();
}

bool CTextBox::AddLine(const char* text) {
    if (texts.count >= kMaxTexts) return false;
    const CHeapString copy(text);
    auto* stored = new (std::nothrow) CHeapString(copy);
    if (stored == nullptr) return false;
    if (stored->Length() != copy.Length() || !texts.Add(stored)) {
        delete stored;
        return false;
    }
    return true;
}

bool CTextBox::Layout() {
    lineCount = 0;
    blocks.DeleteAll();
    const CBitmapFont* font = Font();
    for (const CHeapString* text : texts) {
        auto* block = new (std::nothrow) CWrappedText;
        if (block == nullptr) return false;
        if (!block->Wrap(wrapWidth, font, text->IsEmpty() ? "" : text->CStr()) || !blocks.Add(block)) {
            delete block;
            return false;
        }
        lineCount = static_cast<uint8_t>(lineCount + block->GetLineCount());
    }
    return true;
}

bool CTextBox::Serialize(CStream* stream, bool writing) {
    Serializer ser{stream, true, writing};
    ser.UChar(&lineCount);
    ser.Short(&wrapWidth);
    int32_t count = writing ? texts.count : 0;
    ser.Int(&count);
    if (!ser.ok) return false;
    if (writing) {
        for (CHeapString* text : texts)
            ser.String(text);
        return ser.ok;
    }
    texts.DeleteAll();
    // The count comes from a file: a negative or oversized one is a damaged record, never a loop bound.
    if (count < 0 || count > kMaxTexts) return false;
    for (int32_t i = 0; i < count; ++i) {
        CHeapString text;
        ser.String(&text);
        if (!ser.ok) return false;
        // A text that holds only NUL bytes is as empty as one of length 0.
        if (text.IsEmpty() || text.CStr()[0] == '\0') continue;
        if (!AddLine(text.CStr())) return false;
    }
    return Layout() && ser.ok;
}

void CTextBox::GetBoxRect(int32_t& x, int32_t& y, int32_t& w, int32_t& h) const {
    const CBitmapFont* font = Font();
    const int32_t margin = Metric(kHudTextBoxMargin);
    const int32_t screenWidth = ScreenWidth();
    x = margin;
    y = Metric(kHudTextBoxTop);
    w = screenWidth + 1 - 2 * margin;
    h = lineCount == 0 || font == nullptr
            ? 0
            : font->GetLineHeight() + LinePitch(font) * (lineCount - 1) + Metric(kHudTextBoxInset);
}

int32_t CTextBox::TextX() const {
    const CBitmapFont* font = Font();
    return Metric(kHudTextBoxMargin) + (font != nullptr ? font->GetCellWidth() / 2 : 0);
}

void CTextBox::Draw(CSurface* surface, int32_t raise) {
    const CBitmapFont* font = Font();
    if (lineCount == 0 || surface == nullptr || font == nullptr) return;
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    GetBoxRect(x, y, w, h);
    y -= raise;
    surface->DrawRect(x, y, w, h, kOutline, kOutline, kOutline);
    FillRectOriented(surface, x, y, w, h, 0, 0, 0, kFillAlpha);
    const int32_t pitch = LinePitch(font);
    const int32_t textX = TextX();
    int32_t textY = y + Metric(kHudTextBoxInset);
    for (const CWrappedText* block : blocks) {
        block->Draw(surface, textX, textY, font, 255, 255, 255, effect, 255, pitch - font->GetLineHeight());
        textY += pitch * block->GetLineCount();
    }
}
