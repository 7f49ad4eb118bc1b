#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/graphics/ImageResource.h"
#include "engine/graphics/Surface.h"
#include "game/common/CharacterSpriteAnchors.h"
#include "game/common/CharacterTypeTable.h"
#include "tests/data/DeviceBank.h"

namespace {

// One device pack, its image folder, the scale the game brings the anchors to there, and one pixel of the
// QVGA grid in its pixels.
struct Device {
    const char* pack;
    const char* imageFolder;
    int32_t spriteScale;
    int32_t unit;
};

const Device kDevices[] = {{"_game_qvga.pak", "q\\", 128, 1}, {"_game_vga.pak", "v\\", 256, 2}};

void PrintTo(const Device& device, std::ostream* out) {
    *out << device.pack;
}

// The frames an animation shows at one facing: its first frame and the ones it steps through after it.
std::vector<int32_t> FramesAt(const CharacterAnimation& animation, int32_t facing) {
    std::vector<int32_t> frames;
    const int32_t count = std::max<int32_t>(1, animation.framesPerDirection);
    for (int32_t k = 0; k < count; ++k)
        frames.push_back(animation.firstFrame[facing] + k);
    return frames;
}

// Where a frame is the figure: the pixels at least half opaque. Fainter ones are ground shadows.
class CSolidMask {
public:
    explicit CSolidMask(const CSurface& frame)
        : width(frame.GetWidth()),
          height(frame.GetHeight()),
          alpha(frame.GetAlpha()),
          stride(frame.GetBufferWidth()) {}

    bool Solid(int32_t x, int32_t y) const {
        return x >= 0 && y >= 0 && x < width && y < height && alpha[y * stride + x] >= 128;
    }
    int32_t LowestRow() const {
        for (int32_t y = height - 1; y >= 0; --y) {
            for (int32_t x = 0; x < width; ++x)
                if (Solid(x, y)) return y;
        }
        return -1;
    }
    bool SolidNear(int32_t cx, int32_t cy, int32_t across, int32_t up) const {
        for (int32_t y = cy - up; y <= cy + up; ++y) {
            for (int32_t x = cx - across; x <= cx + across; ++x)
                if (Solid(x, y)) return true;
        }
        return false;
    }

    int32_t width;
    int32_t height;

private:
    const uint8_t* alpha;
    int32_t stride;
};

// Directions the anchor table leaves at (0, 0), or one pixel from it, have no point of their own to check.
bool HasAnchor(const CharacterAnimation& animation, int32_t facing) {
    return animation.anchorX[facing] > 1 || animation.anchorY[facing] > 1;
}

class CharacterSprites : public ::testing::TestWithParam<Device> {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.OpenWithFrontEndBank());
        ASSERT_TRUE(CreateCharacterTypes(types));
        SetCharacterSpriteAnchors(types, GetParam().spriteScale);
    }

    // Runs a check over every facing of every animation of every type.
    template <typename Check>
    void ForEachFacing(Check check) {
        for (const CharacterType* type : types) {
            for (int32_t kind = 0; kind < kCharacterAnimKindCount; ++kind) {
                const CharacterAnimation& animation = type->animations[kind];
                if (animation.spriteSet == nullptr) continue;
                const CHeldEntry entry(app.bank, animation.spriteSet->CStr());
                for (int32_t facing = 0; facing < kFacingCount; ++facing) {
                    SCOPED_TRACE(std::string("type ") + std::to_string(type->index) + " " +
                                 animation.spriteSet->CStr() + " facing " + std::to_string(facing));
                    check(*type, animation, entry, facing);
                }
            }
        }
    }

    CDeviceBankApp app{GetParam().pack, GetParam().imageFolder};
    CCharacterTypeTable types;
};

TEST_P(CharacterSprites, EveryAnimationAndPortraitOfTheTableLoadsWithItsFrames) {
    ForEachFacing([](const CharacterType&, const CharacterAnimation& animation, const CHeldEntry& entry,
                     int32_t facing) {
        ASSERT_TRUE(entry.Loads());
        EXPECT_TRUE(entry.FromFolder("characters\\"));
        for (int32_t frame : FramesAt(animation, facing)) {
            const CSurface* surface = entry.Frame(frame);
            ASSERT_NE(surface, nullptr) << "frame " << frame << " of " << entry.Count();
            EXPECT_GT(surface->GetWidth(), 0);
            EXPECT_NE(surface->GetAlpha(), nullptr) << "characters are drawn through their alpha";
        }
    });
    for (const CharacterType* type : types) {
        const CHeldEntry portrait(app.bank, type->portraitSprite.CStr());
        EXPECT_TRUE(portrait.Loads()) << type->portraitSprite.CStr();
        EXPECT_NE(portrait.Frame(0), nullptr) << type->portraitSprite.CStr();
    }
}

// The list beside the building files names what the data set cuts, with exact counts; it must not fall
// behind the table.
TEST_P(CharacterSprites, CatalogueListsEveryTableEntryWithTheCountItLoadsWith) {
    std::map<std::string, int32_t> listed;
    for (const std::vector<std::string>& line : ReadCatalogueLines(DV_CHARACTER_FILES)) {
        ASSERT_EQ(line.size(), 3u);
        ASSERT_EQ(line[0], "sprite");
        listed[line[1]] = std::atoi(line[2].c_str());
        const CHeldEntry entry(app.bank, line[1].c_str());
        EXPECT_TRUE(entry.Loads()) << line[1];
        EXPECT_EQ(entry.Count(), listed[line[1]]) << line[1];
        EXPECT_NE(entry.Frame(entry.Count() - 1), nullptr) << line[1];
    }
    for (const CharacterType* type : types) {
        EXPECT_EQ(listed.count(type->portraitSprite.CStr()), 1u) << type->portraitSprite.CStr();
        for (const CharacterAnimation& animation : type->animations) {
            if (animation.spriteSet == nullptr) continue;
            EXPECT_EQ(listed.count(animation.spriteSet->CStr()), 1u) << animation.spriteSet->CStr();
        }
    }
}

TEST_P(CharacterSprites, AnchorsLieInsideEveryFrameTheyPlace) {
    ForEachFacing([](const CharacterType&, const CharacterAnimation& animation, const CHeldEntry& entry,
                     int32_t facing) {
        for (int32_t frame : FramesAt(animation, facing)) {
            const CSurface* surface = entry.Frame(frame);
            ASSERT_NE(surface, nullptr);
            EXPECT_GE(animation.anchorX[facing], 0);
            EXPECT_GE(animation.anchorY[facing], 0);
            EXPECT_LT(animation.anchorX[facing], surface->GetWidth()) << "frame " << frame;
            EXPECT_LT(animation.anchorY[facing], surface->GetHeight()) << "frame " << frame;
        }
    });
}

// The game draws a frame with its anchor on the character's position, which is where it stands: people's
// feet (or, lying, their side) rest on the anchor's row, nothing of them below it, and something of them
// (a foot, the horse's hooves) is at the point; an animal and the wagon cover their point, some animals'
// points lying on their bodies rather than under their feet.
TEST_P(CharacterSprites, FiguresStandOnTheirAnchors) {
    const int32_t unit = GetParam().unit;
    ForEachFacing([unit](const CharacterType& type, const CharacterAnimation& animation,
                         const CHeldEntry& entry, int32_t facing) {
        if (!HasAnchor(animation, facing)) return;
        const int32_t ax = animation.anchorX[facing], ay = animation.anchorY[facing];
        for (int32_t frame : FramesAt(animation, facing)) {
            const CSurface* surface = entry.Frame(frame);
            ASSERT_NE(surface, nullptr);
            ASSERT_EQ(surface->GetOrientation(), 0);
            const CSolidMask mask(*surface);
            EXPECT_TRUE(mask.SolidNear(ax, ay, 6 * unit, 3 * unit))
                << "frame " << frame << " has nothing at its point";
            if (type.sex == 0 || type.isWagon != 0) continue;
            EXPECT_NEAR(mask.LowestRow(), ay, unit) << "frame " << frame;
        }
    });
}

// Every step of an animation moves something: a player sees someone walk, fight or fall, not a still.
TEST_P(CharacterSprites, AnimationFramesDifferFromStepToStep) {
    ForEachFacing([](const CharacterType&, const CharacterAnimation& animation, const CHeldEntry& entry,
                     int32_t facing) {
        if (animation.framesPerDirection < 2) return;
        const std::vector<int32_t> frames = FramesAt(animation, facing);
        for (size_t i = 1; i < frames.size(); ++i) {
            const CSurface* a = entry.Frame(frames[i - 1]);
            const CSurface* b = entry.Frame(frames[i]);
            ASSERT_TRUE(a != nullptr && b != nullptr);
            ASSERT_EQ(a->PixelCount(), b->PixelCount());
            EXPECT_FALSE(std::equal(a->GetAlpha(), a->GetAlpha() + a->PixelCount(), b->GetAlpha()) &&
                         std::equal(a->GetPixels(), a->GetPixels() + a->PixelCount() * a->GetBytesPerPixel(),
                                    b->GetPixels()))
                << "frames " << frames[i - 1] << " and " << frames[i] << " are the same picture";
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Packs, CharacterSprites, ::testing::ValuesIn(kDevices),
                         [](const ::testing::TestParamInfo<Device>& param) {
                             return std::string(param.param.unit == 1 ? "qvga" : "vga");
                         });

}  // namespace
