/*
 * Checks how a screen size and a variant number become a device type, and how that type then
 * selects folders, pack files, layout files and margins. The fixture routes message boxes into
 * g_boxes before a test and detaches its recorder afterwards, so a refusal can be read back as
 * text. One test removes the presenter to see the same refusal arrive at the error sink. The
 * recorders are plain functions with no context argument, which is why the captured texts live at
 * file level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Memory.h"
#include "engine/ui/Application.h"
#include "game/common/DeviceType.h"

namespace {

std::vector<std::string> g_boxes;

void RecordBox(const char* caption, const char* text) {
    g_boxes.push_back(std::string(caption) + " / " + text);
}

class DeviceTypeTest : public testing::Test {
protected:
    void SetUp() override {
        // The vector outlives each fixture object, so boxes from an earlier test would otherwise
        // still be counted.
        g_boxes.clear();
        SetMessageBoxPresenter(RecordBox);
    }
    void TearDown() override { SetMessageBoxPresenter(nullptr); }
};

TEST_F(DeviceTypeTest, SupportedSizesGiveTheirTypeWithoutAMessage) {
    struct Case {
        int32_t width, height, variant;
        int type;
    };
    // The variant decides only at 320x320, where 1 gives type 13 while 0 and 2 give type 1. At
    // 240x320 and 480x640 variants 1 and 2 agree.
    const Case cases[] = {
        {240, 320, 2, 12}, {240, 240, 2, 6}, {320, 240, 2, 2}, {480, 640, 2, 5},  {640, 480, 2, 5},
        {320, 320, 1, 13}, {320, 320, 2, 1}, {320, 320, 0, 1}, {320, 321, 2, 1},  {320, 480, 2, 1},
        {321, 320, 2, 1},  {400, 320, 2, 1}, {480, 320, 2, 1}, {240, 320, 1, 12}, {480, 640, 1, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComputeDeviceType(c.width, c.height, c.variant), c.type) << c.width << "x" << c.height;
    }
    // Nothing clears the vector between rows, so one check here covers the whole table.
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(DeviceTypeTest, EveryOtherSizeIsRefusedWithTheMessageBox) {
    // Several sizes miss an accepted one by a single pixel, such as 481x320 and 319x320. 480x480
    // and 640x640 use side lengths that are accepted only in other pairs.
    const int32_t sizes[][2] = {{176, 220}, {320, 600}, {500, 320}, {320, 481}, {481, 320}, {319, 320},
                                {320, 319}, {240, 319}, {640, 640}, {480, 480}, {0, 0},     {-240, 320}};
    for (const auto& size : sizes) {
        g_boxes.clear();
        EXPECT_EQ(ComputeDeviceType(size[0], size[1], 2), kDeviceUnsupported) << size[0] << "x" << size[1];
        // This has to stop the test on failure, because the next line reads element 0.
        ASSERT_EQ(g_boxes.size(), 1u) << size[0] << "x" << size[1];
        EXPECT_EQ(g_boxes[0], "Incompatible Device / Dustvale does not support this device.");
    }
}

std::vector<std::string> g_errors;

void RecordError(const char* text) {
    g_errors.emplace_back(text);
}

TEST_F(DeviceTypeTest, WithoutAMessageBoxTheRefusalReachesTheErrorSink) {
    // SetUp has installed RecordBox, and the text goes to the sink only when no presenter is set.
    SetMessageBoxPresenter(nullptr);
    SetErrorMessageSink(RecordError);
    g_errors.clear();
    EXPECT_EQ(ComputeDeviceType(176, 220, 2), kDeviceUnsupported);
    // Detached before the assertion below, which would leave the test early and keep RecordError
    // installed.
    SetErrorMessageSink(nullptr);
    ASSERT_EQ(g_errors.size(), 1u);
    EXPECT_EQ(g_errors[0], "Dustvale does not support this device.");
}

TEST_F(DeviceTypeTest, TheTypeChoosesFoldersAndPacks) {
    struct Case {
        int type;
        bool runs;
        const char *image, *ui, *common, *device;
    };
    // Types 12, 6, 2 and 13 share the image folder and both packs and differ only in the UI
    // folder. Type 1 has a folder and packs but does not run.
    const Case cases[] = {
        {12, true, "q\\", "ui_qvga\\", "_game_common.pak", "_game_qvga.pak"},
        {6, true, "q\\", "ui_240s\\", "_game_common.pak", "_game_qvga.pak"},
        {2, true, "q\\", "ui_320x240\\", "_game_common.pak", "_game_qvga.pak"},
        {13, true, "q\\", "ui_320s\\", "_game_common.pak", "_game_qvga.pak"},
        {1, false, "p\\", "ui_palm\\", "_game_palm.pak", "empty.pak"},
        {5, true, "v\\", "ui_vga\\", "_game_common.pak", "_game_vga.pak"},
        {0, false, "images\\", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeviceTypeRuns(c.type), c.runs) << c.type;
        EXPECT_STREQ(ImageFolderEntry(c.type), c.image) << c.type;
        EXPECT_STREQ(UiFolderEntry(c.type), c.ui) << c.type;
        EXPECT_STREQ(CommonPakName(c.type), c.common) << c.type;
        EXPECT_STREQ(DevicePakName(c.type), c.device) << c.type;
    }
}

TEST_F(DeviceTypeTest, FoldersLieUnderTheProgramFolder) {
    const CHeapString program("\\games\\dustvale\\");
    // One string serves all three calls, so each must replace the old path, not append to it. An
    // empty UI entry leaves the path ending at the ui folder.
    CHeapString folder;
    ImageDirectory(program, kDeviceVga, folder);
    EXPECT_STREQ(folder.CStr(), "\\games\\dustvale\\v\\");
    UiDirectory(program, kDeviceQvga, folder);
    EXPECT_STREQ(folder.CStr(), "\\games\\dustvale\\ui\\ui_qvga\\");
    UiDirectory(program, kDeviceUnsupported, folder);
    EXPECT_STREQ(folder.CStr(), "\\games\\dustvale\\ui\\");
}

TEST_F(DeviceTypeTest, OnlyThe480ClassScreensOfType1CentreTheirLayout) {
    struct Case {
        int type;
        int32_t width, height;
        bool wide, tall;
        int32_t marginX, marginY;
        const char *layout, *mapLayout;
    };
    // A margin is half of what exceeds 320: 400 gives (400 - 320) / 2 = 40, and 321 gives 1 / 2 =
    // 0 although the screen still counts as wide. Type 5 gets no margin even at 640x480, so size
    // alone does not decide.
    const Case cases[] = {
        {1, 400, 320, true, false, 40, 0, "ui_all_480w.txt", "map_ui_480w.txt"},
        {1, 480, 320, true, false, 80, 0, "ui_all_480w.txt", "map_ui_480w.txt"},
        {1, 321, 320, true, false, 0, 0, "ui_all_480w.txt", "map_ui_480w.txt"},
        {1, 320, 480, false, true, 0, 80, "ui_all_480h.txt", "map_ui_480h.txt"},
        {1, 320, 320, false, false, 0, 0, "ui_all_p.txt", "map_ui.txt"},
        {12, 240, 320, false, false, 0, 0, "ui_all_p.txt", "map_ui.txt"},
        {5, 480, 640, false, false, 0, 0, "ui_all_p.txt", "map_ui.txt"},
        {5, 640, 480, false, false, 0, 0, "ui_all_p.txt", "map_ui.txt"},
    };
    for (const Case& c : cases) {
        const std::string label =
            std::to_string(c.type) + " " + std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(IsWideScreen(c.type, c.width), c.wide) << label;
        EXPECT_EQ(IsTallScreen(c.type, c.height), c.tall) << label;
        EXPECT_EQ(WideMarginX(c.type, c.width), c.marginX) << label;
        EXPECT_EQ(TallMarginY(c.type, c.height), c.marginY) << label;
        EXPECT_STREQ(LayoutFileName(c.type, c.width, c.height), c.layout) << label;
        EXPECT_STREQ(MapLayoutFileName(c.type, c.width, c.height), c.mapLayout) << label;
    }
}

}  // namespace
