#pragma once

#include <string>

#include "tools/art/Canvas.h"

// Word marks and icon letters, rasterised from a TrueType font file.
class CLettering {
public:
    explicit CLettering(const std::string& fontPath);
    CLettering(const CLettering&) = delete;
    CLettering& operator=(const CLettering&) = delete;
    ~CLettering();

    bool IsReady() const { return face != nullptr; }
    // Draws text with its pixel height, centred on (cx, cy); answers the drawn width.
    int DrawCentred(CCanvas& canvas, const std::string& text, int pixels, float cx, float cy, Rgba colour);

private:
    int MeasureWidth(const std::string& text);

    void* library = nullptr;
    void* face = nullptr;
};
