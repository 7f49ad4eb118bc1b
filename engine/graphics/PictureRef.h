#pragma once

#include <cstdint>

class CImageHost;
class CImageResource;
class CSurface;

// How a UI element holds its picture: a counted hold on a sprite-bank entry, or a private image of its own.
struct PictureRef {
    // Fills the reference from a layout's picture description (usesSet, set, file, afile, frameCount,
    // framesPerRow, frame). A sprite name the bank does not hold leaves the reference empty and succeeds.
    template <typename Description>
    bool Set(CImageHost* app, const Description& description) {
        frame = static_cast<int16_t>(description.frame);
        if (description.usesSet) return SetFromBank(app, description.set.CStr());
        return SetFromFiles(app, description.file.CStr(), description.afile.CStr(), description.frameCount,
                            description.framesPerRow);
    }
    bool SetFromBank(CImageHost* app, const char* setName);
    bool SetFromFiles(CImageHost* app, const char* file, const char* afile, int32_t frameCount,
                      int32_t framesPerRow);
    void Release();
    // Frame `frame`, or null without an image, while unloaded or for a frame out of range.
    CSurface* GetFrame() const;
    // That frame's size, or frame 0's when that frame is empty; 0 x 0 without an image.
    void GetFrameSize(int32_t frameNumber, int32_t& width, int32_t& height) const;

    bool ownsImage = false;
    bool acquired = false;
    CImageResource* image = nullptr;
    int16_t frame = 0;
};
