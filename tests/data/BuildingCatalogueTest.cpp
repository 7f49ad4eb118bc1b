#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/graphics/ImageResource.h"
#include "engine/graphics/Surface.h"
#include "game/common/BuildingTypeTable.h"
#include "tests/data/DeviceBank.h"

namespace {

// One device pack, its image folder and the size of a half-cell of the map on its screens.
struct Device {
    const char* pack;
    const char* imageFolder;
    int32_t halfCell;
};

const Device kDevices[] = {{"_game_qvga.pak", "q\\", 10}, {"_game_vga.pak", "v\\", 20}};

void PrintTo(const Device& device, std::ostream* out) {
    *out << device.pack;
}

// A set's first frame gives a building its bounds, the footprint is anchored at their top-left corner, and
// selection, fire and the status icon are placed on them: a type that draws its picture where it stands
// needs a picture of its footprint's size.
bool DrawsAtItsFootprint(const BuildingType& type, const COwningArray<BuildingType>& types) {
    if (type.spriteOffsetX != 0 || type.spriteOffsetY != 0) return false;
    for (int32_t i = 0; i < types.count; ++i) {
        const BuildingType& other = *types.items[i];
        if (other.spriteSetName == type.spriteSetName && (other.footprint.rows != type.footprint.rows ||
                                                          other.footprint.columns != type.footprint.columns))
            return false;
    }
    return true;
}

class BuildingSprites : public ::testing::TestWithParam<Device> {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.OpenWithFrontEndBank());
        ASSERT_TRUE(CreateBuildingTypes(types));
        ASSERT_EQ(types.count, kBuildingTypeCount);
    }

    CDeviceBankApp app{GetParam().pack, GetParam().imageFolder};
    COwningArray<BuildingType> types{8};
};

TEST_P(BuildingSprites, EveryTypeHasItsIntactDamagedConstructionAndRubbleFrames) {
    for (int32_t i = 0; i < types.count; ++i) {
        const BuildingType& type = *types.items[i];
        const char* name = type.spriteSetName.CStr();
        SCOPED_TRACE("type " + std::to_string(i) + " " + name);
        const CHeldEntry sprites(app.bank, name);
        EXPECT_TRUE(sprites.HasFrame(type.intactFrame));
        // A prop of the same name comes first in the bank; the building then draws that one picture,
        // damaged or not.
        if (!sprites.FromFolder("props\\")) {
            EXPECT_TRUE(sprites.HasFrame(type.damagedFrame));
        }
        if (type.constructionSpriteName != nullptr) {
            EXPECT_TRUE(CHeldEntry(app.bank, type.constructionSpriteName).HasFrame(type.constructionFrame))
                << type.constructionSpriteName;
        }
        if (type.rubbleSpriteName != nullptr) {
            EXPECT_TRUE(CHeldEntry(app.bank, type.rubbleSpriteName).HasFrame(type.rubbleFrame))
                << type.rubbleSpriteName;
        }
    }
}

TEST_P(BuildingSprites, PicturesCoverTheirFootprints) {
    const int32_t half = GetParam().halfCell;
    int32_t checked = 0;
    for (int32_t i = 0; i < types.count; ++i) {
        const BuildingType& type = *types.items[i];
        const CHeldEntry sprites(app.bank, type.spriteSetName.CStr());
        if (!DrawsAtItsFootprint(type, types) || sprites.FromFolder("props\\")) continue;
        const CSurface* first = sprites.Frame(0);
        ASSERT_NE(first, nullptr) << type.spriteSetName.CStr();
        EXPECT_EQ(first->GetWidth(), type.footprint.columns * half) << type.spriteSetName.CStr();
        EXPECT_EQ(first->GetHeight(), type.footprint.rows * half) << type.spriteSetName.CStr();
        ++checked;
    }
    // Signs and the rock-like types sit off their footprints; every house, shop and camp is held to it.
    EXPECT_GT(checked, 20);
}

// Share of the pixels, colour or alpha, in which two frames of one sheet differ.
double ChangedShare(const CSurface& a, const CSurface& b) {
    const int32_t count = a.PixelCount(), bytes = a.GetBytesPerPixel();
    int32_t changed = 0;
    for (int32_t i = 0; i < count; ++i) {
        const bool colour = std::memcmp(a.GetPixels() + i * bytes, b.GetPixels() + i * bytes,
                                        static_cast<size_t>(bytes)) != 0;
        const bool alpha =
            a.GetAlpha() != nullptr && b.GetAlpha() != nullptr && a.GetAlpha()[i] != b.GetAlpha()[i];
        if (colour || alpha) ++changed;
    }
    return count > 0 ? static_cast<double>(changed) / count : 0;
}

// A player must see that a building took damage: where the type has a damaged frame, it is not a copy of the
// intact one.
TEST_P(BuildingSprites, DamagedFramesShowTheDamage) {
    for (int32_t i = 0; i < types.count; ++i) {
        const BuildingType& type = *types.items[i];
        if (type.damagedFrame == type.intactFrame) continue;
        const CHeldEntry sprites(app.bank, type.spriteSetName.CStr());
        const CSurface* intact = sprites.Frame(type.intactFrame);
        const CSurface* damaged = sprites.Frame(type.damagedFrame);
        if (sprites.FromFolder("props\\") || intact == nullptr || damaged == nullptr) continue;
        ASSERT_EQ(intact->PixelCount(), damaged->PixelCount()) << type.spriteSetName.CStr();
        EXPECT_GT(ChangedShare(*intact, *damaged), 0.05) << type.spriteSetName.CStr();
    }
}

TEST_P(BuildingSprites, OverlaySetsLoadWithTheirFrameCounts) {
    const std::vector<std::vector<std::string>> lines = ReadCatalogueLines(DV_BUILDING_FILES);
    ASSERT_FALSE(lines.empty());
    for (const std::vector<std::string>& line : lines) {
        ASSERT_EQ(line.size(), 3u);
        ASSERT_EQ(line[0], "sprite");
        const CHeldEntry entry(app.bank, line[1].c_str());
        const int32_t frames = std::stoi(line[2]);
        EXPECT_TRUE(entry.HasFrame(frames - 1)) << line[1];
        EXPECT_EQ(entry.Count(), frames) << line[1];
    }
}

INSTANTIATE_TEST_SUITE_P(Packs, BuildingSprites, ::testing::ValuesIn(kDevices),
                         [](const ::testing::TestParamInfo<Device>& param) {
                             return std::string(param.param.halfCell == 10 ? "qvga" : "vga");
                         });

}  // namespace
