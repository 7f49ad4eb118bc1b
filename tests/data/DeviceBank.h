#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/ImageResourceList.h"
#include "tests/support/TestApplication.h"

class CImageResource;
class CSurface;

// The lines of a catalogue file as words; blank lines and lines starting with '#' left out.
std::vector<std::vector<std::string>> ReadCatalogueLines(const char* path);

// The built packs of one device, opened as the game opens them, with a sprite bank of its own.
class CDeviceBankApp : public CTestApplication {
public:
    CDeviceBankApp(const char* pack, const char* deviceImageFolder);

    // The common and the device pack; false when either does not open.
    bool OpenPacks();
    // The packs, then the bank filled in the front end's order (its image lists and its prop table), so that
    // an entry whose name an earlier one holds resolves to the earlier one, as in play.
    bool OpenWithFrontEndBank();
    void GetImageDirectory(CHeapString& out) override;
    CImageResourceList* GetImageList() override { return &bank; }

    std::string devicePackName;
    std::string imageFolder;
    CImageResourceList bank;
};

// Holds one acquired entry of a bank for the length of a check.
class CHeldEntry {
public:
    CHeldEntry(CImageResourceList& bank, const char* name);
    ~CHeldEntry();
    CHeldEntry(const CHeldEntry&) = delete;
    CHeldEntry& operator=(const CHeldEntry&) = delete;

    ::testing::AssertionResult Loads() const;
    // Loads, and has that frame with a size.
    ::testing::AssertionResult HasFrame(int32_t index) const;
    // The entry's picture file lies in that folder of the packs ("props\", "characters\").
    bool FromFolder(const char* folder) const;
    const CSurface* Frame(int32_t index) const;
    int32_t Count() const;

private:
    CImageResource* entry;
    bool loaded = false;
};
