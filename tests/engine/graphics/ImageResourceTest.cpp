/*
 * Exercises the reference-counted loading of frames cut from a sheet or read from numbered files,
 * then the bank that finds such entries by name, and finally the holds and picture references that
 * keep them loaded. Acquire loads the frames on the first reference and Release unloads them on
 * the last, so the tests follow refCount, loadedCount and frame pointers through each hand-over.
 * Sheets are built from numbered blocks whose colour and alpha follow from the block number, which
 * shows whether a frame was cut from the right place. The files are written once and shared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HashName.h"
#include "engine/core/HeapString.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/PictureRef.h"
#include "engine/graphics/Surface.h"
#include "tests/engine/graphics/ImageTestSupport.h"

namespace {

// Edge of one block, and also the size a frame must have when a sheet is cut as it was built.
constexpr int32_t kBlock = 32;

struct Colour {
    uint8_t r;
    uint8_t g;
    uint8_t b;
};

// The sheets use k from 0 to 5, giving red 0 to 200 and green 255 down to 55. From 7 on the values
// would wrap in a byte.
Colour BlockColour(int32_t k) {
    return Colour{static_cast<uint8_t>(40 * k), static_cast<uint8_t>(255 - 40 * k), 100};
}

// cols x rows blocks of 32 x 32 (plus extra columns of black), block k in BlockColour(k) with alpha 10 + 40k.
std::vector<uint8_t> BlockSheet(int32_t cols, int32_t rows, int32_t extra) {
    const int32_t w = cols * kBlock + extra;
    std::vector<uint8_t> rgba;
    for (int32_t y = 0; y < rows * kBlock; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // Blocks are numbered along the rows: with 2 columns, the pixel at (40, 70) is in
            // block 2 * 2 + 1 = 5. Columns past the last whole block take the colour and alpha of
            // block 0.
            const int32_t k = x < cols * kBlock ? (y / kBlock) * cols + x / kBlock : 0;
            const Colour c = BlockColour(k);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, static_cast<uint8_t>(10 + 40 * k)});
        }
    return rgba;
}

// The mask falls from 200 to 50 as the block number rises, while the sheet's own alpha climbs from
// 10 to 210, so a test can tell which file a frame's alpha came from.
std::vector<uint8_t> BlockMask(int32_t cols, int32_t rows) {
    std::vector<uint8_t> grey;
    for (int32_t y = 0; y < rows * kBlock; ++y)
        for (int32_t x = 0; x < cols * kBlock; ++x)
            grey.push_back(static_cast<uint8_t>(200 - 30 * ((y / kBlock) * cols + x / kBlock)));
    return grey;
}

std::vector<uint8_t> Solid(int32_t w, int32_t h, Colour c) {
    // Filled in place: GCC 12 misreads an initializer-list insert inlined into the suite's set-up.
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = c.r;
        rgba[i + 1] = c.g;
        rgba[i + 2] = c.b;
    }
    return rgba;
}

// The picture description a layout file gives an element.
struct TestPictureDesc {
    // When true, the picture is frame number "frame" of the bank entry named by "set"; when false,
    // it comes from the file names and the frame counts.
    bool usesSet = false;
    CHeapString file;
    CHeapString afile;
    int16_t frameCount = 0;
    int16_t framesPerRow = 0;
    CHeapString set;
    int16_t frame = 0;
};

class ImageResourceTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(MakeImage("PNG32:sheet.png", 64, 96, "rgba", BlockSheet(2, 3, 0)));
        ASSERT_TRUE(MakeImage("PNG32:ragged.png", 65, 96, "rgba", BlockSheet(2, 3, 1)));
        ASSERT_TRUE(
            MakeImage("sheetmask.jpg", 64, 96, "gray", BlockMask(2, 3), "-type Grayscale -quality 100"));
        for (int32_t n : {1, 2, 3}) {
            const std::string name = "seq0" + std::to_string(n) + ".png";
            ASSERT_TRUE(MakeImage("PNG24:" + name, 2, 2, "rgba", Solid(2, 2, BlockColour(n))));
            // The gap files skip number 2, which gives the tests a sequence with a hole in the
            // middle.
            if (n != 2) {
                ASSERT_TRUE(MakeImage("PNG24:gap0" + std::to_string(n) + ".png", 2, 2, "rgba",
                                      Solid(2, 2, BlockColour(n))));
            }
        }
        // Its alpha of 7 matches nothing in the opaque seq files, so it can only come from here.
        ASSERT_TRUE(MakeImage("mask01.jpg", 2, 2, "gray", {7, 7, 7, 7}, "-type Grayscale -quality 100"));
    }

    CImageTestHost host;
};

void ExpectBlock(const CSurface* frame, int32_t k) {
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetWidth(), kBlock);
    EXPECT_EQ(frame->GetHeight(), kBlock);
    const Colour c = BlockColour(k);
    // Opposite corners are enough to notice a cut that is off by a pixel towards a differently
    // coloured neighbour.
    for (int32_t p : {0, 31})
        EXPECT_EQ(LogicalPixel(*frame, p, p), ToRgb565(c.r, c.g, c.b)) << "block " << k;
}

TEST_F(ImageResourceTest, SheetIsCutIntoFramesInEveryOrientation) {
    for (int32_t orientation : {0, 1, 2}) {
        SCOPED_TRACE(orientation);
        CImageTestHost rotated(orientation);
        CImageResource sheet;
        // The same file is named for colour and for alpha, so its own alpha channel is used. Only
        // 5 of the 6 blocks are asked for.
        sheet.SetSheet(&rotated, "sheet", "sheet", 5, 2);
        ASSERT_TRUE(sheet.Acquire());
        ASSERT_EQ(sheet.loadedCount, 5);
        for (int32_t i = 0; i < 5; ++i)
            ExpectBlock(sheet.GetFrame(i), i);
        ASSERT_NE(sheet.GetFrame(4)->GetAlpha(), nullptr);
        // Block 4 has alpha 10 + 40 * 4 = 170.
        EXPECT_EQ(LogicalAlpha(*sheet.GetFrame(4), 3, 30), 170);
        // The limit is the described count, not what the sheet could hold: the sixth block exists
        // but is no frame.
        EXPECT_EQ(sheet.GetFrame(5), nullptr);
        sheet.Release();
    }
}

TEST_F(ImageResourceTest, SheetWidthRemainderIsDropped) {
    CImageResource sheet;
    // The sheet is 65 wide, and 65 / 2 gives frames of 32 with one column left over. Were the
    // remainder spread or rounded up, the frames in the second column would be off.
    sheet.SetSheet(&host, "ragged", "", 6, 2);
    ASSERT_TRUE(sheet.Acquire());
    ExpectBlock(sheet.GetFrame(1), 1);
    ExpectBlock(sheet.GetFrame(5), 5);
    sheet.Release();
}

TEST_F(ImageResourceTest, SheetAlphaComesFromTheNamedFileOnly) {
    CImageResource opaque;
    // With an empty alpha name the frames are opaque, although sheet.png has an alpha channel.
    opaque.SetSheet(&host, "sheet", "", 6, 2);
    ASSERT_TRUE(opaque.Acquire());
    EXPECT_EQ(opaque.GetFrame(3)->GetAlpha(), nullptr);
    opaque.Release();

    CImageResource masked;
    masked.SetSheet(&host, "sheet", "sheetmask", 6, 2);
    ASSERT_TRUE(masked.Acquire());
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(LogicalAlpha(*masked.GetFrame(i), 16, 16), 200 - 30 * i) << i;
    masked.Release();

    CImageResource maskOnly;
    // Without a colour file the entry still loads, with frames that have alpha but no pixels.
    // Block 2 of the mask is 200 - 60 = 140.
    maskOnly.SetSheet(&host, "", "sheetmask", 6, 2);
    ASSERT_TRUE(maskOnly.Acquire());
    EXPECT_EQ(maskOnly.GetFrame(2)->GetPixels(), nullptr);
    EXPECT_EQ(LogicalAlpha(*maskOnly.GetFrame(2), 0, 0), 140);
    maskOnly.Release();
}

TEST_F(ImageResourceTest, ReferenceCountLoadsOnceAndUnloadsOnTheLastRelease) {
    CImageResource sheet;
    sheet.SetSheet(&host, "sheet", "sheet", 6, 2);
    ASSERT_TRUE(sheet.Acquire());
    CSurface* first = sheet.GetFrame(0);
    ASSERT_TRUE(sheet.Acquire());
    // The same pointer shows that the second Acquire only counted and did not decode again.
    EXPECT_EQ(sheet.GetFrame(0), first);
    EXPECT_EQ(sheet.refCount, 2);
    sheet.Release();
    EXPECT_EQ(sheet.loadedCount, 6);
    sheet.Release();
    EXPECT_EQ(sheet.loadedCount, 0);
    EXPECT_EQ(sheet.GetFrame(0), nullptr);
    // One Release too many leaves the count at 0; a negative count would upset the next Acquire.
    sheet.Release();
    EXPECT_EQ(sheet.refCount, 0);
}

TEST_F(ImageResourceTest, UndescribedOrBadlyDescribedEntriesDoNotLoad) {
    CImageResource blank;
    EXPECT_FALSE(blank.Acquire());
    struct Case {
        const char* colour;
        int32_t count;
        int32_t perRow;
    };
    // In order: no frames, none per row, no file named, a file that does not exist, a negative
    // count, more rows of frames than the sheet has pixels, and more frames per row than its 64
    // columns, which would make each 0 wide.
    for (const Case& c : {Case{"sheet", 0, 2}, Case{"sheet", 6, 0}, Case{"", 6, 2}, Case{"missing", 6, 2},
                          Case{"sheet", -3, 2}, Case{"sheet", 100000, 2}, Case{"sheet", 6, 65}}) {
        CImageResource entry;
        entry.SetSheet(&host, c.colour, "", c.count, c.perRow);
        EXPECT_FALSE(entry.Acquire()) << c.colour << " " << c.count << " " << c.perRow;
        EXPECT_EQ(entry.refCount, 0);
        EXPECT_EQ(entry.loadedCount, 0);
    }
    CImageResource noApp;
    noApp.SetSheet(nullptr, "sheet", "", 6, 2);
    // Without a host the description is not taken at all, so the entry stays as it was when new.
    EXPECT_EQ(noApp.kind, CImageResource::kNotDescribed);
}

TEST_F(ImageResourceTest, NumberedFilesLoadOneFramePerNumber) {
    CImageResource sequence;
    sequence.SetSequence(&host, "seq%02d", "", 3, 1);
    ASSERT_TRUE(sequence.Acquire());
    for (int32_t i = 0; i < 3; ++i) {
        // Frame numbers start at 0 and file numbers here at 1, so frame 0 is seq01.png in
        // BlockColour(1).
        const Colour c = BlockColour(i + 1);
        ASSERT_NE(sequence.GetFrame(i), nullptr);
        EXPECT_EQ(LogicalPixel(*sequence.GetFrame(i), 1, 1), ToRgb565(c.r, c.g, c.b));
    }
    sequence.Release();
}

TEST_F(ImageResourceTest, AMissingNumberedFileFailsUnlessFramesAreOptional) {
    CImageResource required;
    required.SetSequence(&host, "gap%02d", "", 3, 1);
    // The first file exists, but the missing second one fails the whole load and no frames are
    // left behind.
    EXPECT_FALSE(required.Acquire());
    EXPECT_EQ(required.loadedCount, 0);
    CImageResource optional;
    optional.SetOptionalSequence(&host, "gap%02d", "", 3, 1);
    ASSERT_TRUE(optional.Acquire());
    EXPECT_NE(optional.GetFrame(0), nullptr);
    // A missing file leaves its place empty and does not move later frames up, so frame 2 is still
    // gap03.png.
    EXPECT_EQ(optional.GetFrame(1), nullptr);
    EXPECT_NE(optional.GetFrame(2), nullptr);
    optional.Release();
}

TEST_F(ImageResourceTest, NumberedFramesTakeASeparateAlphaPicture) {
    CImageResource sequence;
    sequence.SetSequence(&host, "seq%02d", "mask%02d", 1, 1);
    ASSERT_TRUE(sequence.Acquire());
    ASSERT_NE(sequence.GetFrame(0)->GetAlpha(), nullptr);
    EXPECT_EQ(LogicalAlpha(*sequence.GetFrame(0), 1, 1), 7);
    sequence.Release();
}

TEST_F(ImageResourceTest, OnlyOneIntegerConversionReachesTheFormatter) {
    for (const char* pattern : {"seq%02d", "seq0%d", "seq0%i", "seq0%1u", "%%seq%02d"}) {
        CImageResource entry;
        entry.SetOptionalSequence(&host, pattern, "", 1, 1);
        ASSERT_TRUE(entry.Acquire()) << pattern;
        // The doubled percent sign is a literal one, so the last pattern is well formed but names
        // "%seq01", which does not exist. Being optional, the entry loads with an empty frame.
        EXPECT_EQ(entry.GetFrame(0) != nullptr, pattern[0] != '%') << pattern;
        entry.Release();
    }
    // The formatter is handed a single int. Under printf rules these patterns would read a pointer
    // or a wider type, write through a pointer, take a second argument, break off early or ask for
    // a width no int can hold.
    for (const char* pattern : {"seq%s", "seq%d%d", "seq%n", "seq%ld", "seq%*d", "seq%p", "seq%", "seq%08.3f",
                                "seq%999999999999d"}) {
        CImageResource entry;
        entry.SetSequence(&host, pattern, "", 1, 1);
        EXPECT_FALSE(entry.Acquire()) << pattern;
    }
}

TEST_F(ImageResourceTest, BankFindsTheFirstEntryByHashAndName) {
    CImageResourceList bank(&host, 2);
    ASSERT_TRUE(bank.AddSheet("hero", "sheet", "sheet", 6, 2));
    ASSERT_TRUE(bank.AddSequence("icons", "seq%02d", "", 3, 1));
    // A second entry under a name already in use is accepted; lookups keep returning the first.
    ASSERT_TRUE(bank.AddOptionalSequence("hero", "gap%02d", "", 3, 1));
    ASSERT_EQ(bank.GetCount(), 3);
    CImageResource* hero = bank.Find("hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->kind, CImageResource::kSheet);
    EXPECT_EQ(hero->nameHash, HashName("hero"));
    EXPECT_EQ(bank.Find("icons")->kind, CImageResource::kSequence);
    // Names are case-sensitive, and an empty or null name finds nothing.
    EXPECT_EQ(bank.Find("Hero"), nullptr);
    EXPECT_EQ(bank.Find(""), nullptr);
    EXPECT_EQ(bank.Find(nullptr), nullptr);
    EXPECT_FALSE(bank.Add(nullptr));
    // An entry added after a lookup is found too.
    ASSERT_TRUE(bank.AddSheet("late", "sheet", "", 6, 2));
    EXPECT_EQ(bank.Find("late"), bank.items[3]);
    EXPECT_EQ(bank.Find("hero"), hero);
    bank.RemoveAt(3);
    EXPECT_EQ(bank.Find("late"), nullptr);

    bank.Remove("hero");
    ASSERT_EQ(bank.GetCount(), 2);
    // Removing by name takes out just the first match, which uncovers the second "hero".
    EXPECT_EQ(bank.Find("hero")->kind, CImageResource::kOptionalSequence);
    bank.RemoveAt(0);
    // The index is past the end and is ignored: of the two entries left, only the one at 0 has
    // gone.
    bank.RemoveAt(7);
    ASSERT_EQ(bank.GetCount(), 1);
    EXPECT_EQ(bank.Find("icons"), nullptr);
}

// A screen that replaces another takes a hold on what the old one had loaded: an entry let go by the old
// screen and taken by the new one is the same frames, not a second decode, and letting go of the hold
// unloads what the new screen did not take.
TEST_F(ImageResourceTest, HoldKeepsLoadedEntriesUntilLetGo) {
    CImageResourceList bank(&host, 2);
    ASSERT_TRUE(bank.AddSheet("hero", "sheet", "sheet", 6, 2));
    ASSERT_TRUE(bank.AddSheet("villain", "sheet", "", 6, 2));
    ASSERT_TRUE(bank.AddSequence("icons", "seq%02d", "", 3, 1));
    CImageResource* hero = bank.Find("hero");
    CImageResource* villain = bank.Find("villain");
    CImageResource* icons = bank.Find("icons");
    ASSERT_TRUE(hero->Acquire());
    ASSERT_TRUE(villain->Acquire());
    CSurface* heroFrame = hero->GetFrame(0);

    // Both holds are declared after the bank, so they are destroyed before it and their last
    // releases still find the entries.
    CImageHold taken;
    taken.HoldLoaded(bank);
    // The icons were never acquired, so they are not held, and holding does not load them.
    EXPECT_EQ(taken.Count(), 2);
    EXPECT_EQ(icons->loadedCount, 0);
    CImageHold kept;
    kept.TakeOver(taken);
    EXPECT_EQ(taken.Count(), 0);
    // One reference is the old screen's and one the hold's. Passing the hold on moves its
    // reference without adding another.
    EXPECT_EQ(hero->refCount, 2);

    // The old screen goes; the new one takes the hero again.
    hero->Release();
    villain->Release();
    // The hold's reference alone keeps the frames now.
    EXPECT_EQ(hero->loadedCount, 6);
    ASSERT_TRUE(hero->Acquire());
    EXPECT_EQ(hero->GetFrame(0), heroFrame);

    kept.LetGo();
    EXPECT_EQ(kept.Count(), 0);
    // The hero drops from 2 to 1 and stays for the new screen; the villain had just the hold left
    // and unloads.
    EXPECT_EQ(hero->refCount, 1);
    EXPECT_EQ(hero->GetFrame(0), heroFrame);
    EXPECT_EQ(villain->loadedCount, 0);
    EXPECT_EQ(villain->refCount, 0);
    hero->Release();
    {
        // A hold that goes out of scope lets go too.
        ASSERT_TRUE(icons->Acquire());
        CImageHold scoped;
        // The hero was released above, so the icons are the one loaded entry this picks up.
        scoped.HoldLoaded(bank);
        icons->Release();
        EXPECT_EQ(icons->loadedCount, 3);
    }
    EXPECT_EQ(icons->loadedCount, 0);
}

TEST_F(ImageResourceTest, PictureRefHoldsABankEntry) {
    CImageResourceList bank(&host, 4);
    ASSERT_TRUE(bank.AddSheet("hero", "sheet", "sheet", 6, 2));
    // Names in a description are looked up in the host's bank, so this must be set before the
    // first Set.
    host.bank = &bank;
    TestPictureDesc desc;
    desc.usesSet = true;
    desc.set = "hero";
    desc.frame = 3;
    PictureRef first;
    PictureRef second;
    ASSERT_TRUE(first.Set(&host, desc));
    ASSERT_TRUE(second.Set(&host, desc));
    EXPECT_TRUE(first.acquired);
    EXPECT_FALSE(first.ownsImage);
    // Each reference counts for itself, though both show the same entry.
    EXPECT_EQ(bank.Find("hero")->refCount, 2);
    ExpectBlock(first.GetFrame(), 3);
    first.Release();
    EXPECT_EQ(first.image, nullptr);
    EXPECT_EQ(bank.Find("hero")->refCount, 1);
    second.Release();
    EXPECT_EQ(bank.Find("hero")->loadedCount, 0);

    desc.set = "nobody";
    PictureRef unknown;
    // An unknown name is no failure: Set succeeds and the reference stays empty. A missing bank,
    // tested below, does fail.
    EXPECT_TRUE(unknown.Set(&host, desc));
    EXPECT_EQ(unknown.image, nullptr);
    EXPECT_EQ(unknown.GetFrame(), nullptr);
    host.bank = nullptr;
    EXPECT_FALSE(unknown.Set(&host, desc));
}

// A screen keeps the pictures of a dialog it has closed for the screen that follows: the bank entry stays
// loaded, the same frames, until the hold lets go. Only bank entries are held; a picture of its own goes
// with its element.
TEST_F(ImageResourceTest, HoldOfAPictureKeepsItsBankEntryUntilLetGo) {
    CImageResourceList bank(&host, 2);
    ASSERT_TRUE(bank.AddSheet("bar", "sheet", "sheet", 6, 2));
    host.bank = &bank;
    CImageResource* bar = bank.Find("bar");
    TestPictureDesc desc;
    desc.usesSet = true;
    desc.set = "bar";
    PictureRef shown;
    ASSERT_TRUE(shown.Set(&host, desc));
    CSurface* frame = shown.GetFrame();
    ASSERT_NE(frame, nullptr);

    CImageHold kept;
    kept.Hold(shown);
    EXPECT_EQ(kept.Count(), 1);
    shown.Release();
    // The reference was released and points to nothing, so holding it again adds no entry.
    kept.Hold(shown);
    EXPECT_EQ(kept.Count(), 1);
    EXPECT_EQ(bar->refCount, 1);
    PictureRef again;
    ASSERT_TRUE(again.Set(&host, desc));
    EXPECT_EQ(again.GetFrame(), frame);
    kept.LetGo();
    // The count was 2, the hold's and the new reference's, and letting go takes off one.
    EXPECT_EQ(bar->refCount, 1);
    again.Release();
    EXPECT_EQ(bar->loadedCount, 0);

    TestPictureDesc files;
    files.file = "sheet.png";
    files.frameCount = 6;
    files.framesPerRow = 2;
    PictureRef own;
    ASSERT_TRUE(own.Set(&host, files));
    // This picture belongs to the reference itself and not to a bank, so the hold leaves it alone,
    // as it does the empty reference after it.
    kept.Hold(own);
    kept.Hold(PictureRef{});
    EXPECT_EQ(kept.Count(), 0);
    own.Release();
    // The host outlives this local bank, so its pointer is cleared before the bank is destroyed.
    host.bank = nullptr;
}

TEST_F(ImageResourceTest, PictureRefOwnsAPictureGivenByFiles) {
    TestPictureDesc desc;
    desc.file = "sheet.png";
    desc.frameCount = 6;
    desc.framesPerRow = 2;
    // There are 6 frames, so number 9 does not exist. Set still succeeds and GetFrame gives null,
    // while GetFrameSize reports the sheet's frame size.
    desc.frame = 9;
    PictureRef sheet;
    ASSERT_TRUE(sheet.Set(&host, desc));
    EXPECT_TRUE(sheet.ownsImage);
    EXPECT_EQ(sheet.GetFrame(), nullptr);
    int32_t w = 0;
    int32_t h = 0;
    sheet.GetFrameSize(9, w, h);
    EXPECT_EQ(w, kBlock);
    EXPECT_EQ(h, kBlock);
    ASSERT_NE(sheet.image->GetFrame(5), nullptr);
    // No alpha file is named, yet the frames have alpha: a picture given by file keeps the channel
    // of its PNG, unlike a sheet entry with an empty alpha name.
    EXPECT_NE(sheet.image->GetFrame(5)->GetAlpha(), nullptr);
    sheet.Release();

    TestPictureDesc single;
    // An alpha file alone, with both frame counts at 0, is enough to give a single frame.
    single.afile = "seq01.png";
    PictureRef one;
    ASSERT_TRUE(one.Set(&host, single));
    ASSERT_NE(one.GetFrame(), nullptr);
    EXPECT_EQ(one.GetFrame()->GetWidth(), 2);
    one.Release();

    PictureRef none;
    EXPECT_TRUE(none.Set(&host, TestPictureDesc{}));
    none.GetFrameSize(0, w, h);
    // The variables still held 32 from above, so an empty reference writes 0 and does not leave
    // them untouched.
    EXPECT_EQ(w, 0);
    single.afile = "missing.png";
    EXPECT_FALSE(none.Set(&host, single));
}

}  // namespace
