/*
 * Runs the gameplay screen without its loading steps or picture files and checks its services, its
 * save records and the play state it writes and reads back. ScreenWorld builds a screen on a 6 x 4
 * cell map and owns the application that the screen points to; a test must see its ready flag
 * before using the screen. The play state tests pass bytes from one world to another through
 * PlayState and ReadPlayState, then shorten or alter those bytes to see the load refused. The
 * remaining tests call the screen directly and look at its counters, its store records or the
 * pixels it draws.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <vector>

#include "engine/core/MemoryStream.h"
#include "engine/core/RecordStoreAccess.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/Surface.h"
#include "game/common/LevelInfo.h"
#include "game/common/ScreenMetrics.h"
#include "game/map/GameMap.h"
#include "game/map/MapCell.h"
#include "game/map/ToolsManager.h"
#include "game/map/Train.h"
#include "game/map/TrainManager.h"
#include "game/play/GameplayScreen.h"
#include "game/play/GrowingMemoryStream.h"
#include "game/scenario/LevelTable.h"
#include "game/world/DisasterManager.h"
#include "game/world/Economy.h"
#include "game/world/WorldFactory.h"
#include "tests/engine/core/ScratchFolder.h"
#include "tests/support/ColourSprite.h"
#include "tests/support/TestGameApplication.h"

namespace {

// The game's services with a sprite bank of pictures made in memory.
class CScreenTestApp : public CTestGameApplication {
public:
    // Whoever asks the application for its images gets this bank, so sprites added to it in a test
    // are the ones found.
    CImageResourceList* GetImageList() override { return &bank; }

    CImageResourceList bank{this, 16};
};

// A gameplay screen whose world is made by hand on a small empty map, as its loading steps make it, without
// the data set's pictures.
class ScreenWorld {
public:
    // The order matters: the metrics are in the application before the screen is created, the map
    // exists before the tools manager that takes it, and the level info exists before the economy
    // and the disasters start with it. If the metrics cannot be set up, the screen stays null and
    // ready stays false.
    ScreenWorld() {
        ScreenMetrics metrics;
        if (!SetupScreenMetrics(metrics, 240, 320, 0)) return;
        std::memcpy(app.hudMetrics, metrics.hudMetrics, sizeof(metrics.hudMetrics));
        std::memcpy(app.scrollMetrics, metrics.scrollMetrics, sizeof(metrics.scrollMetrics));
        screen = new CGameplayScreen(&app);
        screen->objectFactory = new CWorldFactory(&app);
        screen->map = new CGameMap(&app, screen);
        screen->map->objectFactory = screen->objectFactory;
        screen->economy = new CEconomy(&app, screen);
        screen->tools = new CToolsManager(&app, screen->map);
        screen->trains = new CTrainManager(&app);
        screen->disasters = new CDisasterManager(&app);
        screen->levelInfo = CreateLevelInfo(0);
        // The grid counts half-cells, two to a cell each way, so 6 x 4 cells need 12 x 8 entries.
        // The chain stops at the first failure and leaves ready false.
        ready = screen->map->AllocateCells(6, 4) && screen->map->grid.Create(12, 8) &&
                screen->economy->StartLevel(0, screen->levelInfo) &&
                screen->disasters->StartLevel(0, screen->levelInfo);
    }
    // The body runs before the members are destroyed, so the application still exists while the
    // screen is torn down. Deleting a null screen does nothing.
    ~ScreenWorld() { delete screen; }

    // An empty result means that the writing failed. The block starts at 16 bytes so that a longer
    // state has to make the stream grow, and only the bytes up to Tell are copied, not the spare
    // room behind them.
    std::vector<uint8_t> PlayState() {
        CGrowingMemoryStream out;
        if (!out.AllocBuffer(16) || !screen->SerializePlayState(&out, true)) return {};
        return {out.buffer, out.buffer + out.Tell()};
    }

    // The buffer is given the record's own length, so a shortened record really ends where it was
    // cut. The copy is skipped for an empty record, whose data pointer may be null.
    bool ReadPlayState(const std::vector<uint8_t>& bytes) {
        CMemoryStream in;
        if (!in.AllocBuffer(static_cast<int32_t>(bytes.size()))) return false;
        if (!bytes.empty()) std::memcpy(in.buffer, bytes.data(), bytes.size());
        return screen->SerializePlayState(&in, false);
    }

    CScreenTestApp app;
    CGameplayScreen* screen = nullptr;
    bool ready = false;
};

// Bounds are in 256ths of a pixel, so x and y are pixels and the size of 256 is one pixel. The
// caller deletes the object.
CWorldObject* Marker(CApplication* app, int32_t x, int32_t y) {
    auto* object = new CWorldObject(app);
    object->bounds.Set(x * 256, y * 256, 256, 256);
    return object;
}

}  // namespace

TEST(GameplayScreenStream, ARecordGrowsPastItsFirstBlockAndKeepsEveryByte) {
    // The sizes stand on both sides of the 65000-byte first block, and 300000 needs more than four
    // times that. With 0 nothing is written and the read has to return 0.
    for (const int32_t total : {0, 1, 64999, 65000, 65001, 300000}) {
        CGrowingMemoryStream stream;
        ASSERT_TRUE(stream.AllocBuffer(65000));
        std::vector<uint8_t> bytes(static_cast<size_t>(total));
        // The pattern repeats every 256 bytes. 65000 leaves 232 when divided by 256, so bytes
        // displaced by a whole first block would not match.
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<uint8_t>(i * 7 + 3);
        // Written in uneven pieces, as the serializer writes fields.
        for (int32_t at = 0; at < total;) {
            // Pieces are 1 to 13 bytes long, and the minimum keeps the last one inside the total.
            // With a total of 300000, the piece at 64998 is 1 + 11 = 12 bytes, so one write
            // straddles the end of the first block.
            const int32_t piece = std::min(total - at, 1 + at % 13);
            ASSERT_EQ(stream.Write(bytes.data() + at, piece), piece) << total;
            at += piece;
        }
        ASSERT_EQ(stream.Tell(), total);
        ASSERT_TRUE(stream.Seek(0, kSeekBegin));
        std::vector<uint8_t> back(static_cast<size_t>(total));
        EXPECT_EQ(stream.Read(back.data(), total), total);
        EXPECT_EQ(back, bytes) << total;
    }
}

TEST(GameplayScreenPlayState, ItReadsBackWhatItWroteAndRefusesCountsTheMapDoesNotHold) {
    ScreenWorld world;
    ASSERT_TRUE(world.ready);
    CGameplayScreen& screen = *world.screen;
    // Each value set here differs from what the untouched reader below starts with, so it can only
    // get there through the record.
    screen.map->AddObjectiveMarker(2, 1, 1, 0, 0);
    screen.levelStats[kStatTreesCutDown] = 5;
    screen.casualties[3] = 2;
    screen.cameraX = 1234;
    const std::vector<uint8_t> written = world.PlayState();
    ASSERT_FALSE(written.empty());

    ScreenWorld reader;
    ASSERT_TRUE(reader.ready);
    ASSERT_TRUE(reader.ReadPlayState(written));
    EXPECT_EQ(reader.screen->map->markers.count, 1);
    EXPECT_EQ(reader.screen->levelStats[kStatTreesCutDown], 5);
    EXPECT_EQ(reader.screen->casualties[3], 2);
    EXPECT_EQ(reader.screen->cameraX, 1234);
    // Writing the state again and comparing all the bytes also covers the fields that have no
    // expectation of their own.
    EXPECT_EQ(reader.PlayState(), written);

    // Every shorter record fails somewhere; none reads past its end.
    for (size_t cut = 0; cut < written.size(); ++cut) {
        // Each cut gets a new world, because a load that fails halfway may already have changed
        // the one it read into.
        ScreenWorld shortened;
        ASSERT_TRUE(shortened.ready);
        EXPECT_FALSE(shortened.ReadPlayState({written.begin(), written.begin() + static_cast<long>(cut)}))
            << "cut at " << cut;
    }
}

TEST(GameplayScreenPlayState, ASavedBuildingCountBeyondTheMapsBuildingsFailsTheLoad) {
    ScreenWorld world;
    ASSERT_TRUE(world.ready);
    std::vector<uint8_t> written = world.PlayState();
    ASSERT_FALSE(written.empty());
    // The building count follows the task units (1 byte), the markers (4), the command bits (4), the two
    // locked lists and the economy's record; find it as the first int16 after the economy by writing one.
    CGrowingMemoryStream economyOnly;
    ASSERT_TRUE(economyOnly.AllocBuffer(16));
    // Writing the economy alone gives the length of its record, which the offset below needs. The
    // two locked lists each take a count byte and one byte an entry.
    ASSERT_TRUE(world.screen->economy->Serialize(&economyOnly, true));
    const LevelInfo& info = *world.screen->levelInfo;
    const size_t at = 1 + 4 + 4 + 1 + static_cast<size_t>(info.lockedBuildingTypes.count) + 1 +
                      static_cast<size_t>(info.lockedTools.count) + static_cast<size_t>(economyOnly.Tell()) +
                      3;
    ASSERT_LT(at + 1, written.size());
    // No building was placed, so the count must still be 0 here; another value would show that the
    // offset has missed it.
    ASSERT_EQ(written[at], 0);
    written[at] = 1;
    ScreenWorld reader;
    ASSERT_TRUE(reader.ready);
    EXPECT_FALSE(reader.ReadPlayState(written)) << "the map section made no building to read into";
}

TEST(GameplayScreenPlayState, MoreTaskUnitsThanTheirCountByteHoldsAreRefusedNotCut) {
    ScreenWorld world;
    ASSERT_TRUE(world.ready);
    CGameMap& map = *world.screen->map;
    for (int32_t i = 0; i < 255; ++i) {
        // The cast gives null if the factory returns nothing or an object that is not a character,
        // and the assertion then stops the test.
        auto* unit = dynamic_cast<CMapCharacter*>(world.screen->objectFactory->Create(kKindCharacter));
        ASSERT_NE(unit, nullptr);
        ASSERT_TRUE(map.taskUnits.Add(unit));
    }
    EXPECT_FALSE(world.PlayState().empty()) << "255 units fit their byte";
    // 256 kept in one byte would become 0. The 255 units just before were written, so this one
    // unit makes the difference.
    map.taskUnits.Add(dynamic_cast<CMapCharacter*>(world.screen->objectFactory->Create(kKindCharacter)));
    EXPECT_TRUE(world.PlayState().empty()) << "the 256th would be lost from the count";
}

TEST(GameplayScreenServices, ZonesAreTheCellsOfTheObjectsCentreAndAnIndexBeyondTheNamesIsNone) {
    ScreenWorld world;
    ASSERT_TRUE(world.ready);
    CGameMap& map = *world.screen->map;
    map.zoneNames[2] = "start";
    map.GetCell(1, 1)->zone = 2;
    map.GetCell(2, 1)->zone = 200;
    map.GetCell(3, 1)->zone = 0;
    const int32_t cell = map.cellSize;
    struct Case {
        const char* what;
        int32_t x, y;
        bool inStart;
    };
    // With cells of 20 pixels the zone would begin at x = 20: 20 is in cell 1, while 19 is still
    // in cell 0. The last case lies in row 10 of a map with 4 rows.
    const Case cases[] = {
        {"inside the zone", cell + 3, cell + 3, true},
        {"on its top-left corner", cell, cell, true},
        {"one pixel left of it", cell - 1, cell + 3, false},
        {"in a cell of a zone index past the names", 2 * cell + 3, cell + 3, false},
        {"left of the map", -5, cell + 3, false},
        {"below the map", cell + 3, 10 * cell, false},
    };
    for (const Case& c : cases) {
        CWorldObject* object = Marker(&world.app, c.x, c.y);
        // Centred on the point: the bounds are one pixel, so the centre is the point itself.
        object->bounds.Set(c.x * 256, c.y * 256, 0, 0);
        EXPECT_EQ(world.screen->IsObjectInZone(object, "start"), c.inStart) << c.what;
        delete object;
    }
    CWorldObject* unnamed = Marker(&world.app, 3 * cell + 3, cell + 3);
    EXPECT_FALSE(world.screen->IsObjectInZone(unnamed, "")) << "a cell of an unnamed zone is in no zone";
    EXPECT_FALSE(world.screen->IsObjectInZone(nullptr, "start"));
    delete unnamed;
}

TEST(GameplayScreenServices, CountersKeepToTheirRanges) {
    ScreenWorld world;
    ASSERT_TRUE(world.ready);
    CGameplayScreen& screen = *world.screen;
    // Neither 20 nor -1 is an owner with a count, so both calls must be ignored.
    screen.AddCasualty(20);
    screen.AddCasualty(-1);
    // 200 casualties wrapped into a signed byte would read -56, so the count has to stop at 127.
    for (int32_t i = 0; i < 200; ++i)
        screen.AddCasualty(19);
    EXPECT_EQ(screen.GetCasualties(19), 127) << "one signed byte an owner, as the play state keeps it";
    EXPECT_EQ(screen.GetCasualties(20), 0);

    // If the second call listed the kind again, the single enable below would leave one entry
    // behind.
    screen.DisableAlert(4);
    screen.DisableAlert(4);
    screen.DisableAlert(7);
    screen.EnableAlert(4);
    EXPECT_FALSE(screen.IsAlertDisabled(4)) << "a kind is listed once however often it is disabled";
    EXPECT_TRUE(screen.IsAlertDisabled(7));

    screen.RaiseStat(kStatHighestPopulation, 9);
    screen.RaiseStat(kStatHighestPopulation, 4);
    // The stat count used as an index is one past the last stat, so this must change nothing.
    screen.AddStat(kLevelStatCount, 1);
    EXPECT_EQ(screen.GetStat(kStatHighestPopulation), 9);
}

TEST(GameplayScreenSave, ASideLevelKeepsTheCampaignLevelItWasLeftFromBesideIt) {
    struct Case {
        const char* what;
        bool side;
        int32_t slot;
        bool resumeHoldsCampaign;
        std::vector<int32_t> present;
        std::vector<int32_t> absent;
    };
    // The record ids fit 3 * slot + 2 for the campaign level and one more for the side level: 11
    // and 12 for slot 3, 2 and 3 for slot 0. Saving a side level into slot 3 fills 12 and brings
    // the campaign level from record 2 to 11. A campaign save must empty 12, which is filled
    // beforehand so that the check proves it was cleared.
    const Case cases[] = {
        {"a campaign level into slot 3", false, 3, true, {11}, {12}},
        {"a side level into slot 3", true, 3, true, {11, 12}, {}},
        {"a side level into the resume slot", true, 0, true, {3}, {}},
        {"a side level while the resume slot holds no campaign level", true, 3, false, {12}, {11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenWorld world;
        ASSERT_TRUE(world.ready);
        CScratchFolder scratch;
        CRecordStoreAccess store(&world.app);
        store.SetFile(scratch.EnginePath("saveresume.dat").c_str(), nullptr);
        world.app.saveStore = &store;
        world.app.sideLevelActive = c.side;
        // Four bytes are enough, since the checks ask only whether a record is empty.
        CMemoryStream filler;
        ASSERT_TRUE(filler.AllocBuffer(4));
        ASSERT_EQ(filler.Write("abcd", 4), 4);
        // What an earlier save left: a side level in slot 3, and the campaign level in the resume slot.
        ASSERT_TRUE(store.WriteRecord(12, &filler, "level"));
        if (c.resumeHoldsCampaign) {
            ASSERT_TRUE(store.WriteRecord(2, &filler, "level"));
        }
        EXPECT_TRUE(world.screen->SaveResume(c.slot));
        for (int32_t id : c.present)
            EXPECT_FALSE(store.IsRecordEmpty(id)) << "record " << id;
        for (int32_t id : c.absent)
            EXPECT_TRUE(store.IsRecordEmpty(id)) << "record " << id;
        // The store is declared after the world and so is destroyed first; the application must
        // not keep a pointer to it while the screen is deleted.
        world.app.saveStore = nullptr;
    }
}

// The map asks for the trains of each half-cell row before its characters: the screen draws the running
// trains on that row, and only those.
TEST(GameplayScreenServices, TheTrainsOfAHalfCellRowAreDrawnOnThatRowOnly) {
    ScreenWorld world;
    ASSERT_TRUE(world.ready);
    CImageResourceList& bank = world.app.bank;
    constexpr ColourFrame kBody{30, 16, 200, 40, 40};
    constexpr ColourFrame kWheel{6, 4, 250, 250, 250};
    ASSERT_TRUE(AddColourSprite(world.app, bank, "Train", 1, kBody) &&
                AddColourSprite(world.app, bank, "TrainWheels", 3, kWheel) &&
                AddColourSprite(world.app, bank, "TrainCarWood", 1, kBody) &&
                AddColourSprite(world.app, bank, "TrainCarPassenger", 1, kBody) &&
                AddColourSprite(world.app, bank, "TrainCarWheels", 3, kWheel));
    ASSERT_TRUE(world.screen->trains->Init(world.screen->map));
    world.screen->viewRect = Rect{0, 0, 240, 320};
    world.screen->trains->ScriptSetTrackY("train1", 40);
    CTrain* train = world.screen->trains->ScriptStartTrain("train1");
    ASSERT_NE(train, nullptr);
    // The train's x is in 256ths of a pixel. The loop waits until it has started and reached pixel
    // 60, and the tick limit makes a train that never starts fail the assertion below instead of
    // looping for ever.
    for (int tick = 0; tick < CTrain::kRestartDelay + 60 && (train->waiting || (train->x >> 8) < 60); ++tick)
        world.screen->trains->Update();
    ASSERT_FALSE(train->waiting);

    // Counts the pixels of exactly the body's colour, (25 << 11) + (10 << 5) + 5 = 51525; the
    // near-white wheels do not match. A surface that cannot be created gives -1, which fails both
    // expectations below.
    auto redPixels = [&](int32_t halfRow) {
        CSurface surface(&world.app);
        if (!surface.Create(240, 320)) return -1;
        surface.FillRect(0, 0, 240, 320, 0, 0, 0);
        world.screen->DrawTrainsOnRow(&surface, halfRow, 0, 0, world.screen->viewRect);
        // The body's colour (200, 40, 40) in 16 bits.
        const uint16_t red = static_cast<uint16_t>(((200 >> 3) << 11) | ((40 >> 2) << 5) | (40 >> 3));
        const uint16_t* pixels = surface.GetPixels16();
        int32_t count = 0;
        for (int32_t i = 0; i < 240 * 320; ++i)
            count += pixels[i] == red ? 1 : 0;
        return count;
    };
    EXPECT_GT(redPixels(train->trackHalfRow), 0);
    EXPECT_EQ(redPixels(train->trackHalfRow + 1), 0);
}
