#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/graphics/ImageResource.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/ImageListFile.h"
#include "tests/data/DeviceBank.h"

namespace {

// One device pack, its image folder and the map's cell size on its screens.
struct Device {
    const char* pack;
    const char* imageFolder;
    int32_t cellSize;
};

const Device kDevices[] = {{"_game_qvga.pak", "q\\", 20}, {"_game_vga.pak", "v\\", 40}};

void PrintTo(const Device& device, std::ostream* out) {
    *out << device.pack;
}

// The HUD's image list of one device, read from the built packs.
bool OpenHudBank(CDeviceBankApp& app) {
    return app.OpenPacks() &&
           LoadImageListFile(&app, CHeapString((app.appDirectory + "ui\\hud_sprites.txt").c_str()));
}

struct Size {
    int32_t w = 0;
    int32_t h = 0;
    int32_t frames = 0;
};

// The first frame's size and the frames loaded; zeros when the set is missing or does not load.
Size SizeOf(CImageResourceList& bank, const char* name) {
    CImageResource* set = bank.Find(name);
    if (set == nullptr || !set->Acquire()) return {};
    Size size;
    if (const CSurface* first = set->GetFrame(0))
        size = {first->GetWidth(), first->GetHeight(), set->loadedCount};
    set->Release();
    return size;
}

class ToolSprites : public ::testing::TestWithParam<Device> {};

TEST_P(ToolSprites, EveryToolPictureLoadsWithItsFramesAndFitsWhereItIsDrawn) {
    CDeviceBankApp app(GetParam().pack, GetParam().imageFolder);
    ASSERT_TRUE(OpenHudBank(app));
    const struct {
        const char* name;
        int32_t frames;
    } sets[] = {{"tool_dynamite", 1},
                {"tool_bridge", 3},
                {"tool_irrigation", 1},
                {"drill_effect", 4},
                {"btn_tool_empty", 1}};
    for (const auto& set : sets) {
        const Size size = SizeOf(app.bank, set.name);
        EXPECT_EQ(size.frames, set.frames) << set.name;
        EXPECT_GT(size.w, 0) << set.name;
    }
    // The bridge aim lies on the cell it snaps to, and the empty picture covers a tool button.
    const Size bridge = SizeOf(app.bank, "tool_bridge");
    EXPECT_EQ(bridge.w, GetParam().cellSize);
    EXPECT_EQ(bridge.h, GetParam().cellSize);
    for (const char* button : {"i_toy_irrigate", "i_toy_dynamite", "i_toy_bridge"}) {
        const Size icon = SizeOf(app.bank, button);
        const Size empty = SizeOf(app.bank, "btn_tool_empty");
        EXPECT_EQ(empty.w, icon.w) << button;
        EXPECT_EQ(empty.h, icon.h) << button;
    }
}

INSTANTIATE_TEST_SUITE_P(Packs, ToolSprites, ::testing::ValuesIn(kDevices),
                         [](const ::testing::TestParamInfo<Device>& param) {
                             return std::string(param.param.cellSize == 20 ? "qvga" : "vga");
                         });

}  // namespace
