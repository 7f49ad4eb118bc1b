/*
 * Writes maps to memory with SerializeLevel, reads the bytes into a second map and compares the
 * two. A written level starts with the map size and zone names, goes on with sections that each
 * end in a tag, and closes with the tag "EF". Write and Read carry a map to bytes and back, while
 * Section cuts out one part so that its runs can be checked byte by byte. BuildTown makes the
 * sample map that later tests reload, cut short or damage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/HashName.h"
#include "engine/core/Memory.h"
#include "engine/core/MemoryStream.h"
#include "game/common/BuildingTypeTable.h"
#include "game/common/LevelInfo.h"
#include "game/map/FogOfWar.h"
#include "game/map/LevelFiles.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "tests/game/map/MapObjectKinds.h"
#include "tests/game/map/MapPicture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A map whose factory makes test buildings and characters, with names for the unnamed.
struct LevelFixture {
    // The map receives a bare pointer to the factory in this same fixture but owns the name table.
    // A copied fixture would still point at the factory of the first, so fixtures are passed by
    // reference.
    LevelFixture() {
        test.map.objectFactory = &factory;
        test.map.names = std::make_unique<CTestNames>();
    }

    CGameMap& map() { return test.map; }

    // Positions are half-cells, which Place needs as world units, and health is given in whole
    // points and stored with eight fractional bits. The building must have its type and place
    // before the map takes it.
    CTestBuilding* AddBuilding(const char* key, int32_t halfColumn, int32_t halfRow, int32_t owner,
                               int32_t wholeHealth, const char* script = nullptr,
                               const char* name = nullptr) {
        auto* building = new CTestBuilding(&test.app, nullptr);
        EXPECT_TRUE(building->SetType(HashName(key)) && building->type != nullptr);
        building->Place(halfColumn * CMapTestApp::kCellSize / 2, halfRow * CMapTestApp::kCellSize / 2,
                        script);
        building->health = wholeHealth * 256;
        if (name != nullptr) building->displayName = name;
        // The map owns the building once it accepts it. After a refusal it still belongs to this
        // function, which deletes it and returns null.
        if (!map().AddBuilding(building, halfColumn, halfRow, owner)) {
            delete building;
            return nullptr;
        }
        return building;
    }

    CTestCharacter* Spawn(const char* key, int32_t halfColumn, int32_t halfRow, int32_t owner,
                          const char* script = nullptr, const char* name = nullptr) {
        SpawnInfo spawn;
        spawn.owner = owner;
        spawn.scriptTag = script;
        if (name != nullptr) spawn.displayName = name;
        // The cast holds because the fixture's factory makes CTestCharacter objects; with another
        // factory on the map it would be wrong.
        return static_cast<CTestCharacter*>(map().SpawnCharacter(HashName(key), halfColumn, halfRow, spawn));
    }

    CTestMap test;
    CTestFactory factory{&test.app};
    LevelInfo info;
};

// No level descriptor is needed for writing. Any failure, including a buffer that is too small,
// comes back as an empty vector; otherwise the stream position gives the length.
Bytes Write(CGameMap& map, int32_t capacity = 1 << 16) {
    CMemoryStream stream;
    if (!stream.AllocBuffer(capacity) || !map.SerializeLevel(&stream, nullptr, false)) return {};
    return Bytes(stream.buffer, stream.position);
}

bool Read(LevelFixture& f, const Bytes& bytes) {
    CMemoryStream stream;
    // The buffer is exactly as long as the data, so a read past the last byte meets the end of the
    // stream instead of spare room.
    if (!stream.AllocBuffer(static_cast<int32_t>(bytes.size()))) return false;
    std::copy(bytes.begin(), bytes.end(), stream.buffer);
    // The map is initialised before the level is read into it, and either step failing makes the
    // whole read fail.
    return f.test.map.Init() && f.map().SerializeLevel(&stream, &f.info, true);
}

// A tag is stored as a length of four bytes, lowest first, then its letters without a terminator:
// "EZ" becomes 2, 0, 0, 0, 'E', 'Z'.
Bytes EncodedTag(const char* tag) {
    Bytes bytes{static_cast<uint8_t>(std::strlen(tag)), 0, 0, 0};
    for (const char* c = tag; *c != '\0'; ++c)
        bytes.push_back(static_cast<uint8_t>(*c));
    return bytes;
}

// Offset of the encoded tag at or after `from`; the bytes' size when absent.
size_t FindTag(const Bytes& bytes, const char* tag, size_t from = 0) {
    const Bytes encoded = EncodedTag(tag);
    return static_cast<size_t>(std::search(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(),
                                           encoded.begin(), encoded.end()) -
                               bytes.begin());
}

// The section's bytes: from the end of the tag before it (or of the size and zone names) to its own tag.
Bytes Section(const Bytes& bytes, const char* previousTag, const char* tag) {
    // Two int16 sizes and the ten zone names "Zone0" .. "Zone9" of an unrenamed map.
    size_t start = 4 + 10 * (4 + 5);
    if (previousTag != nullptr) start = FindTag(bytes, previousTag) + EncodedTag(previousTag).size();
    const size_t end = FindTag(bytes, tag, start);
    if (start > bytes.size() || end > bytes.size()) return {};
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                 bytes.begin() + static_cast<std::ptrdiff_t>(end));
}

TEST(LevelFileRuns, SectionsAreWrittenAsRunsOfAtMostTheirLength) {
    struct Case {
        const char* what;
        int32_t columns, rows;
        std::vector<uint8_t> topLeft;  // 1-based terrain numbers per cell; the rest stay 1
        Bytes expected;
    };
    // The high four bits of a byte are the run length and the low four the terrain less one, so
    // three cells of terrain 3 give 0x32. A run holds at most 15, and the last cell gets a run of
    // its own: twenty equal cells are split 15 + 4 + 1.
    const Case cases[] = {
        {"desert x3 then water", 4, 1, {3, 3, 3, 12}, {0x32, 0x1B}},
        {"two cells that differ", 2, 1, {1, 2}, {0x10, 0x11}},
        {"twenty equal cells", 20, 1, {}, {0xF0, 0x40, 0x10}},
        {"one cell", 1, 1, {5}, {0x14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelFixture f;
        ASSERT_TRUE(f.test.Create(c.columns, c.rows));
        for (size_t i = 0; i < c.topLeft.size(); ++i)
            f.map().cellRows[0][i].corners[kCornerTopLeft] = c.topLeft[i];
        const Bytes bytes = Write(f.map());
        EXPECT_EQ(Section(bytes, nullptr, "ETL"), c.expected);
        // Whatever the runs, the written level reads back.
        LevelFixture back;
        ASSERT_TRUE(Read(back, bytes));
        for (size_t i = 0; i < c.topLeft.size(); ++i)
            EXPECT_EQ(back.map().cellRows[0][i].corners[kCornerTopLeft], c.topLeft[i]);
    }
}

TEST(LevelFileRuns, PropRunsNameTheTypeIndexOr255) {
    LevelFixture f;
    ASSERT_TRUE(f.test.Create(6, 1));
    ASSERT_TRUE(f.map().PlaceProp(7, 5, 0, false));
    // Prop runs take two bytes, the length and then the type index. Five empty cells give 0x05,
    // 0xFF, and the prop of type 7 in the last cell gives 0x01, 0x07.
    EXPECT_EQ(Section(Write(f.map()), "EZ", "EPI"), (Bytes{0x05, 0xFF, 0x01, 0x07}));

    LevelFixture empty;
    ASSERT_TRUE(empty.test.Create(20, 15));
    // The length stops at 254 here, so 300 empty cells are written as 254 + 45 + 1.
    EXPECT_EQ(Section(Write(empty.map()), "EZ", "EPI"), (Bytes{0xFE, 0xFF, 0x2D, 0xFF, 0x01, 0xFF}));
}

TEST(LevelFileRuns, ReaderTakesALengthOfZeroAsOneAndIgnoresRunsPastTheEnd) {
    LevelFixture f;
    ASSERT_TRUE(f.test.Create(2, 1));
    Bytes bytes = Write(f.map());
    const size_t at = 4 + 10 * 9;
    // Both cells must have a run of one byte each, so that the two bytes can be replaced without
    // moving the rest of the file.
    ASSERT_EQ(Section(bytes, nullptr, "ETL"), (Bytes{0x10, 0x10}));
    // A run of length 0 of terrain 2, then a run of three of terrain 12 over the one cell left.
    bytes[at] = 0x01;
    bytes[at + 1] = 0x3B;
    LevelFixture back;
    ASSERT_TRUE(Read(back, bytes));
    EXPECT_EQ(back.map().cellRows[0][0].corners[kCornerTopLeft], 2);
    EXPECT_EQ(back.map().cellRows[0][1].corners[kCornerTopLeft], 12);
}

// A small town: terrain, zones, props with a used-up amount, fog, buildings, characters, arrival points and
// the start view.
void BuildTown(LevelFixture& f) {
    // Corners number one more than cells each way, so this picture makes a map of 7 x 4 cells, and
    // the fog picture below has 14 x 8 half-cells.
    ASSERT_TRUE(f.test.CreateFromCorners(R"(
        gggggggg
        ggssssgg
        ggsswwgg
        ggggwwgg
        gggggggg)"));
    ASSERT_TRUE(SetZonePicture(f.map(), R"(
        0000000
        0110020
        0110020
        0000000)"));
    f.map().zoneNames[1] = "start";
    f.map().zoneNames[2] = "sunset";
    ASSERT_TRUE(PlacePropPicture(f.map(), R"(
        t......
        ......r
        .......
        t.....g)",
                                 {{'t', "tree1"}, {'r', "rock1"}, {'g', "goodie_crate_empty"}}));
    f.map().GetPropAt(0, 0)->amount = 17;
    ASSERT_TRUE(SetFogPicture(f.map(), R"(
        ##############
        ##############
        ######....####
        ######....####
        ..............
        ..............
        ..............
        ..............)"));
    ASSERT_NE(f.AddBuilding("bank", 2, 2, 1, 300, "bank", "ZZ_T Savings"), nullptr);
    ASSERT_NE(f.AddBuilding("well", 8, 5, 1, 50), nullptr);
    // No health, no script and a control character in the name: three cases that loading treats
    // specially.
    ASSERT_NE(f.AddBuilding("house", 10, 1, 0, 0, nullptr, "Old\tShack\x01"), nullptr);
    ASSERT_NE(f.Spawn("settler_male", 3, 6, 1, "mayor", "Amos"), nullptr);
    ASSERT_NE(f.Spawn("prospector", 12, 7, 0), nullptr);
    f.map().arrivalPoints.Add(new ArrivalPoint{0, 4});
    // The last half-cell of the map, so it also guards the upper limit for arrival points.
    f.map().arrivalPoints.Add(new ArrivalPoint{13, 7});
    f.test.host.camera = {102 * 50 * 3, 102 * 50};
}

TEST(LevelFile, ATownReadsBackWholeAndWritesTheSameBytesAgain) {
    LevelFixture f;
    BuildTown(f);
    const Bytes bytes = Write(f.map());
    ASSERT_FALSE(bytes.empty());
    // The first "EF" found must end the data, with no byte after it.
    EXPECT_EQ(bytes.size(), FindTag(bytes, "EF") + EncodedTag("EF").size());

    LevelFixture back;
    ASSERT_TRUE(Read(back, bytes));
    CGameMap& map = back.map();
    EXPECT_EQ(CornerPicture(map), CornerPicture(f.map()));
    EXPECT_TRUE(CornersAgree(map));
    EXPECT_EQ(PropPicture(map), PropPicture(f.map()));
    EXPECT_EQ(map.GetPropAt(0, 0)->amount, 17);
    EXPECT_EQ(FogPicture(map), FogPicture(f.map()));
    EXPECT_TRUE(map.IsCellInZone(1, 1, "start"));
    EXPECT_TRUE(map.IsCellInZone(5, 2, "sunset"));
    EXPECT_FALSE(map.IsCellInZone(0, 0, "start"));
    for (int32_t row = 0; row < map.rows; ++row) {
        for (int32_t column = 0; column < map.columns; ++column)
            EXPECT_GT(map.cellRows[row][column].layerCount, 0) << column << "," << row;
    }
    ASSERT_EQ(map.arrivalPoints.count, 2);
    EXPECT_EQ(map.arrivalPoints[1]->x, 13);
    EXPECT_EQ(map.arrivalPoints[1]->y, 7);
    // The view is kept at the device-free scale, which is coarser than the camera: the play state keeps
    // the camera itself.
    const size_t view = FindTag(bytes, "EPA") + EncodedTag("EPA").size();
    // Worked through: 15300 << 4 is 244800, divided by 6 is 40800, and >> 8 leaves 159, stored in
    // two bytes with the lower first. Reading multiplies by 102, so the camera comes back at 16218
    // and not at 15300.
    EXPECT_EQ(bytes[view] | bytes[view + 1] << 8, ((15300 << 4) / (102 >> 4)) >> 8);
    EXPECT_EQ(back.test.host.camera.x, (((15300 << 4) / (102 >> 4)) >> 8) * 102);

    // Loading fills in names, so from the first save of a loaded level on the bytes stay the same.
    const Bytes saved = Write(map);
    LevelFixture resumed;
    ASSERT_TRUE(Read(resumed, saved));
    // The view shifts on every trip: 16218 is saved as 168, which reads back as 17136. Without the
    // camera of the map that was saved, the two files would differ in the view alone.
    resumed.test.host.camera = back.test.host.camera;
    EXPECT_EQ(Write(resumed.map()), saved);
}

TEST(LevelFile, BuildingsComeBackWithTheirStateOwnerAndNames) {
    LevelFixture f;
    BuildTown(f);
    LevelFixture back;
    ASSERT_TRUE(Read(back, Write(f.map())));
    ASSERT_EQ(back.map().buildings.count, 3);
    // Buildings are read back in the order they were added, so the index tells which is which.
    auto* bank = static_cast<CTestBuilding*>(back.map().buildings[0]);
    auto* well = static_cast<CTestBuilding*>(back.map().buildings[1]);
    auto* house = static_cast<CTestBuilding*>(back.map().buildings[2]);

    // Full health stays intact, a hurt building loads damaged and one without health destroyed.
    EXPECT_EQ(bank->state, kBuildingIntact);
    EXPECT_EQ(well->state, kBuildingDamaged);
    EXPECT_EQ(house->state, kBuildingDestroyed);
    EXPECT_EQ(well->health, 50 * 256);
    EXPECT_EQ(bank->GetTypeIndex(), FindBuildingTypeIndex(HashName("bank")));
    EXPECT_EQ(bank->scriptName, "bank");
    EXPECT_EQ(house->GetOwner(), 0);
    EXPECT_EQ(bank->GetOwner(), 1);
    // The name was given as "ZZ_T Savings"; loading puts a word in place of ZZ_T.
    EXPECT_STREQ(bank->displayName.CStr(), "Dustwater Savings");
    // The name table fills an empty name; control characters are dropped, tabs kept.
    EXPECT_STREQ(well->displayName.CStr(), "Building19");
    EXPECT_STREQ(house->displayName.CStr(), "Old\tShack");
    // A loaded building has to be entered in the grid again, or its half-cells would count as
    // free.
    EXPECT_EQ(back.map().grid.GetEntry(8, 5)->object, well);
}

TEST(LevelFile, CharactersComeBackAndScriptedOnesStartFromTheFirstBrain) {
    LevelFixture f;
    BuildTown(f);
    LevelFixture back;
    ASSERT_TRUE(Read(back, Write(f.map())));
    ASSERT_EQ(back.map().characters.count, 2);
    auto* mayor = static_cast<CTestCharacter*>(back.map().characters[0]);
    auto* prospector = static_cast<CTestCharacter*>(back.map().characters[1]);
    EXPECT_EQ(mayor->scriptName, "mayor");
    // A character with a script tag is started once by the load, and one without a tag not at all.
    EXPECT_EQ(mayor->scriptedStarts, 1);
    EXPECT_STREQ(mayor->displayName.CStr(), "Amos");
    EXPECT_EQ(back.map().grid.GetEntry(3, 6)->character, mayor);
    EXPECT_EQ(prospector->scriptedStarts, 0);
    EXPECT_EQ(prospector->GetOwner(), 0);
    EXPECT_STREQ(prospector->displayName.CStr(), "Settler21m");
    EXPECT_EQ(back.map().grid.GetEntry(12, 7)->character, prospector);
}

TEST(LevelFile, LoadingAddsTheFilesArrivalPointsToThoseThereAndAppliesTheLevelSettings) {
    LevelFixture f;
    BuildTown(f);
    const Bytes bytes = Write(f.map());
    LevelFixture back;
    // Added before the load, so it must keep index 0 with the two from the file behind it.
    back.map().arrivalPoints.Add(new ArrivalPoint{1, 1});
    // Seconds have eight fractional bits. Ten of them become an interval of 330, which is 33 for
    // each second.
    back.info.arrivalSeconds = 10 << 8;
    ASSERT_TRUE(Read(back, bytes));
    EXPECT_EQ(back.map().arrivalPoints.count, 3);
    EXPECT_EQ(back.map().arrivalPoints[0]->x, 1);
    // The map keeps the address of the descriptor, so the descriptor has to live as long as the
    // map uses it.
    EXPECT_EQ(back.map().levelInfo, &back.info);
    EXPECT_EQ(back.map().arrivalInterval, 330);
    EXPECT_EQ(back.test.host.populationStat, 1);
}

TEST(LevelFile, EveryCutShortCopyIsRefused) {
    LevelFixture f;
    BuildTown(f);
    const Bytes bytes = Write(f.map());
    // Runs from an empty file to one that lacks just its last byte, which already spoils the
    // closing tag. Each length gets a new fixture, so what a refused load leaves behind cannot
    // affect the next.
    for (size_t length = 0; length < bytes.size(); ++length) {
        LevelFixture back;
        EXPECT_FALSE(Read(back, Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length))))
            << length;
    }
}

TEST(LevelFile, DamagedFilesAreRefused) {
    LevelFixture f;
    BuildTown(f);
    const Bytes good = Write(f.map());
    const size_t zones = FindTag(good, "EBR") + EncodedTag("EBR").size();
    const size_t props = FindTag(good, "EZ") + EncodedTag("EZ").size();
    // The start view takes four bytes after the "EPA" tag. The building count follows in another
    // four, and then the first building record.
    const size_t buildingCount = FindTag(good, "EPA") + EncodedTag("EPA").size() + 4;
    const size_t building = buildingCount + 4;
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    // Each case changes one byte. 0x1A is a run of one cell of zone 10, while the names go from 0
    // to 9. A tag's second letter lies five bytes in, behind the length and the first letter. A
    // building record has four bytes of type before its column, and column 14 is one past the last
    // half-column, 13. The count of 4 stands before three records.
    const Case cases[] = {
        {"a misspelt tag", [&](Bytes& b) { b[FindTag(b, "EZ") + 5] = 'Y'; }},
        {"a zone past the ten named ones", [&](Bytes& b) { b[zones] = 0x1A; }},
        {"a prop index past the types", [&](Bytes& b) { b[props + 1] = 124; }},
        {"a size beyond the map's limit", [&](Bytes& b) { b[0] = 200; }},
        {"a building type nobody has", [&](Bytes& b) { b[building] ^= 0x55; }},
        {"a building off the grid", [&](Bytes& b) { b[building + 4] = 14; }},
        {"more buildings than records", [&](Bytes& b) { b[buildingCount] = 4; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = good;
        c.damage(bytes);
        // Makes sure the change really altered a byte, since a case that changed nothing would be
        // testing the intact file.
        ASSERT_NE(bytes, good);
        LevelFixture back;
        EXPECT_FALSE(Read(back, bytes));
    }
    LevelFixture far;
    BuildTown(far);
    // Half-column 14 is one past the edge. The point is added to the map and goes through the
    // writer, so no byte offset has to be worked out.
    far.map().arrivalPoints.Add(new ArrivalPoint{14, 0});
    LevelFixture farBack;
    EXPECT_FALSE(Read(farBack, Write(far.map())));

    LevelFixture noDescriptor;
    CMemoryStream stream;
    ASSERT_TRUE(stream.AllocBuffer(static_cast<int32_t>(good.size())));
    std::copy(good.begin(), good.end(), stream.buffer);
    EXPECT_FALSE(noDescriptor.map().SerializeLevel(&stream, nullptr, true));
}

TEST(LevelFile, WritingFailsForANullObjectOrAStreamTooSmall) {
    LevelFixture f;
    BuildTown(f);
    const size_t size = Write(f.map()).size();
    // A buffer of exactly the file's size is enough, and one byte less must fail the write.
    EXPECT_TRUE(Write(f.map(), static_cast<int32_t>(size)).size() == size);
    EXPECT_TRUE(Write(f.map(), static_cast<int32_t>(size) - 1).empty());
    f.map().buildings.Add(nullptr);
    EXPECT_TRUE(Write(f.map()).empty());
}

// Reading a level gives the props their types, and LoadPropSprites is a separate step afterwards.
// A sprite that cannot be taken therefore does not stop the level from being read.
TEST(LevelFile, PropSpritesAreTakenAfterTheLoadAndTheFirstThatFailsFailsIt) {
    LevelFixture f;
    ASSERT_TRUE(f.test.Create(4, 2));
    ASSERT_TRUE(f.map().PlaceProp(f.map().FindPropTypeIndex("cacti1"), 0, 0, false));
    ASSERT_TRUE(f.map().PlaceProp(f.map().FindPropTypeIndex("barrel"), 3, 1, false));
    const Bytes bytes = Write(f.map());

    LevelFixture good;
    ASSERT_TRUE(Read(good, bytes));
    EXPECT_TRUE(good.map().LoadPropSprites());

    // Described but with no file behind it, so taking it fails.
    LevelFixture missing;
    ASSERT_TRUE(missing.test.app.bank.AddSheet("barrel", "props\\missing", "", 1, 1));
    ASSERT_TRUE(Read(missing, bytes));
    // Shows that the read itself succeeded with the type in place, so the failure on the next line
    // belongs to the sprites.
    EXPECT_STREQ(missing.map().GetPropAt(3, 1)->type->name, "barrel");
    EXPECT_FALSE(missing.map().LoadPropSprites());
}

TEST(LevelFile, StrippingKeepsPrintableBytesAndCutsLongNames) {
    // The bytes 0x01, 0x7F and 0xE9 are dropped, while the tab and '~', which is 0x7E, stay.
    EXPECT_STREQ(StripControlChars("a\x01\tb\x7f\xe9~").CStr(), "a\tb~");
    EXPECT_TRUE(StripControlChars("\x02\x03").IsEmpty());
    const std::string longName(300, 'x');
    EXPECT_EQ(StripControlChars(longName.c_str()).Length(), kMaxStrippedLength);
}

TEST(LevelFile, CampaignFilesAreNamedInOrderAndFoundBelowTheProgramFolder) {
    // There are 27 names, numbered 0 to 26. A number on either side of that range gives null.
    EXPECT_STREQ(GetLevelFileName(0), "tutorial1.lvl");
    EXPECT_STREQ(GetLevelFileName(26), "credits.lvl");
    EXPECT_EQ(GetLevelFileName(27), nullptr);
    EXPECT_EQ(GetLevelFileName(-1), nullptr);
    EXPECT_STREQ(GetLevelFilePath(3).CStr(), "gamedata\\levels_new\\hoperivermain.lvl");

    LevelFixture missing;
    ASSERT_TRUE(missing.test.map.Init());
    // Number 0 has a name but no file that can be read here, and 27 has no name at all; both must
    // end in a plain failure.
    EXPECT_FALSE(missing.map().SerializeLevelFile(0, &missing.info));
    EXPECT_FALSE(missing.map().SerializeLevelFile(27, &missing.info));
}

}  // namespace
