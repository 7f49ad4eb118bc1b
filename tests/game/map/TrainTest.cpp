#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/MemoryStream.h"
#include "engine/graphics/Surface.h"
#include "game/common/HudMetric.h"
#include "game/common/SoundEffectList.h"
#include "game/map/Train.h"
#include "game/map/TrainManager.h"
#include "game/map/TrainVehicleKind.h"
#include "tests/game/map/MapPicture.h"
#include "tests/support/ColourSprite.h"

namespace {

// Six cells across with one track row (row 1, the half-rows 2 and 3): 120 pixels for a train to cross.
constexpr const char* kOneTrack = R"(
    .......
    ttttttt
    .......
    .......)";

// Sizes of the test pictures: train1 is 30 + 24 + 24 = 78 pixels long, train2 102.
constexpr ColourFrame kLocomotive{30, 16, 200, 40, 40};
constexpr ColourFrame kWoodCar{24, 14, 40, 200, 40};
constexpr ColourFrame kPassengerCar{26, 16, 40, 40, 200};
constexpr ColourFrame kWheel{6, 4, 250, 250, 250};

// 816 in 24.8 a tick on the small screens; 2550 of braking.
constexpr int32_t kSpeed = 816;
constexpr int32_t kBraking = 2550;

uint16_t Rgb565(const ColourFrame& f) {
    return static_cast<uint16_t>(((f.r >> 3) << 11) | ((f.g >> 2) << 5) | (f.b >> 3));
}

bool AddTrainSprites(CMapTestApp& app, bool withPassengerCar = true) {
    return AddColourSprite(app, app.bank, "Train", 1, kLocomotive) &&
           AddColourSprite(app, app.bank, "TrainWheels", 3, kWheel) &&
           AddColourSprite(app, app.bank, "TrainCarWood", 1, kWoodCar) &&
           (!withPassengerCar || AddColourSprite(app, app.bank, "TrainCarPassenger", 1, kPassengerCar)) &&
           AddColourSprite(app, app.bank, "TrainCarWheels", 3, kWheel);
}

// A map from a corner picture with the train sprites, the lifts of the small screens and a manager on it.
struct TrainFixture {
    explicit TrainFixture(const char* corners = kOneTrack) {
        app.hudMetrics[kHudLocomotiveLift] = 11;
        app.hudMetrics[kHudCarLift] = 9;
        ready = AddTrainSprites(app) && test.CreateFromCorners(corners) && trains.Init(&test.map);
    }

    CGameMap& map() { return test.map; }
    CTrain* Start(const char* name, int32_t track = 0) {
        trains.ScriptSetTrack(name, track);
        return trains.ScriptStartTrain(name);
    }
    void Tick(int32_t count = 1) {
        for (int32_t i = 0; i < count; ++i)
            trains.Update();
    }
    // Ticks until the condition holds; false when it does not within the limit.
    template <typename F>
    bool TickUntil(F done, int32_t limit = 5000) {
        for (int32_t i = 0; i < limit; ++i) {
            if (done()) return true;
            trains.Update();
        }
        return done();
    }
    // The track half-row as '#' blocked, '.' free or '+' passable only, west to east.
    std::string TrackRow(int32_t halfRow = 2) const {
        std::string row;
        for (int32_t x = 0; x < test.map.grid.width; ++x) {
            const uint8_t p = test.map.grid.GetEntry(x, halfRow)->passability;
            row += p == 1 || p == '1' ? '#' : (p == 2 || p == '2' ? '+' : '.');
        }
        return row;
    }

    CMapTestApp& app = test.app;
    CTestMap test;
    CTrainManager trains{&test.app};
    bool ready = false;
};

TEST(TrainManager, InitMakesTheThreeTemplatesWithTheirCarsAndFailsOnAMissingSet) {
    TrainFixture f;
    ASSERT_TRUE(f.ready);
    ASSERT_EQ(f.trains.trains.count, 3);
    struct Expect {
        const char* name;
        std::vector<int32_t> kinds;
        int32_t length;
    };
    const Expect expected[] = {
        {"train1", {1, 2, 2}, 78}, {"train2", {1, 2, 2, 2}, 102}, {"passenger2", {1, 2, 3, 3}, 106}};
    for (const Expect& e : expected) {
        const CTrain* train = f.trains.FindTrain(e.name);
        ASSERT_NE(train, nullptr) << e.name;
        std::vector<int32_t> kinds;
        for (const TrainCar* car : train->vehicles)
            kinds.push_back(car->kind->kind);
        EXPECT_EQ(kinds, e.kinds) << e.name;
        EXPECT_EQ(train->length, e.length) << e.name;
        EXPECT_EQ(train->speed, kSpeed);
        EXPECT_EQ(train->brakingDistance, kBraking);
        EXPECT_TRUE(train->waiting);
    }
    EXPECT_EQ(f.trains.GetVehicleKind(1)->lift, 11);
    EXPECT_EQ(f.trains.GetVehicleKind(3)->lift, 9);
    EXPECT_EQ(f.trains.FindTrain(""), nullptr);
    EXPECT_EQ(f.trains.FindTrain("train3"), nullptr);
    EXPECT_EQ(f.trains.CreateTrain(3), nullptr);
    EXPECT_EQ(f.trains.runningTrains.count, 0);
    // The manager holds every set while it lives and gives them back.
    EXPECT_EQ(f.app.bank.Find("TrainCarWheels")->refCount, 3);

    CTestMap other;
    ASSERT_TRUE(AddTrainSprites(other.app, false) && other.Create(4, 4));
    {
        CTrainManager missing(&other.app);
        EXPECT_FALSE(missing.Init(&other.map));
    }
    EXPECT_EQ(other.app.bank.Find("TrainCarWood")->refCount, 1);
    CTrainManager noMap(&other.app);
    EXPECT_FALSE(noMap.Init(nullptr));
}

TEST(TrainManager, ScriptsPutTrainsOnTrackRowsAndIgnoreUnknownNamesAndRows) {
    TrainFixture f(R"(
        .....
        ttttt
        .....
        ttttt
        .....)");
    ASSERT_TRUE(f.ready);
    CTrain* train = f.trains.FindTrain("train2");
    f.trains.ScriptSetTrack("train2", 1);
    EXPECT_EQ(train->y, 60 << 8);
    EXPECT_EQ(train->trackHalfRow, 6);
    for (const TrainCar* car : train->vehicles)
        EXPECT_EQ(car->y, 60 << 8);
    f.trains.ScriptSetTrack("train2", 2);
    f.trains.ScriptSetTrack("train2", -1);
    EXPECT_EQ(train->y, 60 << 8);
    f.trains.ScriptSetTrack("train2", 0);
    EXPECT_EQ(train->trackHalfRow, 2);

    f.trains.ScriptAddStop("nobody", 40);
    f.trains.ScriptDepart("nobody", true);
    f.trains.ScriptRetireTrain("nobody");
    EXPECT_EQ(f.trains.ScriptStartTrain("nobody"), nullptr);
    f.trains.ScriptAddStop("train2", 40);
    f.trains.ScriptAddStop("train2", 40);
    ASSERT_EQ(train->stops.count, 1);
    EXPECT_TRUE(train->stops[0]->hold);
    f.trains.ScriptDepart("train2", true);
    EXPECT_FALSE(train->stops[0]->hold);
    EXPECT_TRUE(train->stops[0]->removeAfterDeparture);
}

TEST(Train, NearestStopTakesTheFirstOfEqualsAndNoneFromAfar) {
    TrainFixture f;
    ASSERT_TRUE(f.ready);
    CTrain& train = *f.trains.FindTrain("train1");
    EXPECT_EQ(train.NearestStop(), nullptr);
    train.x = 100 << 8;
    train.AddStop(60, false);
    train.AddStop(140, true);
    EXPECT_EQ(train.NearestStop(), train.stops[0]);
    train.AddStop(99, false);
    EXPECT_EQ(train.NearestStop(), train.stops[2]);
    CTrain& far = *f.trains.FindTrain("train2");
    far.AddStop(60050, false);
    EXPECT_EQ(far.NearestStop(), nullptr);
}

TEST(Train, EntersAfterTheRestartDelayFromTheWestEdgeAndLeavesAtTheEast) {
    TrainFixture f;
    ASSERT_TRUE(f.ready);
    CTrain* train = f.Start("train1");
    ASSERT_NE(train, nullptr);
    f.Tick(CTrain::kRestartDelay - 1);
    EXPECT_TRUE(train->waiting);
    EXPECT_EQ(train->x, 0);
    EXPECT_EQ(f.TrackRow(), "++++++++++++");
    f.Tick();
    EXPECT_FALSE(train->waiting);
    EXPECT_EQ(train->x, kSpeed);
    // Only the locomotive's front has come onto the map.
    EXPECT_EQ(train->vehicles[1]->x, kSpeed - 30 * 256);
    EXPECT_EQ(train->vehicles[2]->x, kSpeed - 54 * 256);
    EXPECT_EQ(f.TrackRow(), "#+++++++++++");

    // The last car passes the east edge: back to entering, from the west edge again.
    ASSERT_TRUE(f.TickUntil([&] { return train->waiting; }));
    EXPECT_GE((train->x >> 8), 0);
    EXPECT_EQ(train->x, 0);
    EXPECT_EQ(train->restartCounter, 0);
    EXPECT_EQ(f.trains.runningTrains.count, 1);
    EXPECT_EQ(f.TrackRow(), "++++++++++++");
}

TEST(Train, HaltsAtAHoldingStopUntilReleasedThenDwellsAndDropsTheStop) {
    TrainFixture f;
    ASSERT_TRUE(f.ready);
    CTrain* train = f.Start("train1");
    f.trains.ScriptAddStop("train1", 80);
    f.Tick(CTrain::kRestartDelay);
    std::vector<int32_t> speeds;
    int32_t last = train->x;
    ASSERT_TRUE(f.TickUntil([&] {
        speeds.push_back(train->x - last);
        last = train->x;
        return train->atStop;
    }));
    EXPECT_LT(std::abs(train->x - (80 << 8)), 128);
    // Full speed until the braking distance, then slower every tick.
    EXPECT_EQ(speeds[1], kSpeed);
    for (size_t i = 2; i + 1 < speeds.size(); ++i) {
        if (speeds[i] < kSpeed) {
            EXPECT_LE(speeds[i + 1], speeds[i]) << "tick " << i;
        }
    }
    EXPECT_LT(speeds.back(), kSpeed / 4);
    EXPECT_EQ(f.app.playedEffects, std::vector<int32_t>{kSfxTrainArrive});

    const int32_t stoppedAt = train->x;
    f.Tick(2000);
    EXPECT_EQ(train->x, stoppedAt);
    EXPECT_EQ(train->dwellCounter, 0);

    f.trains.ScriptDepart("train1", true);
    f.Tick(CTrain::kDwell - 1);
    EXPECT_EQ(train->x, stoppedAt);
    f.Tick();
    EXPECT_EQ(train->x, (80 << 8) + 128);
    f.Tick();
    EXPECT_GT(train->x, (80 << 8) + 128);
    EXPECT_EQ(f.app.playedEffects, (std::vector<int32_t>{kSfxTrainArrive, kSfxTrainLeave}));
    // A braking distance past the stop it is at full speed and the stop is gone.
    ASSERT_TRUE(f.TickUntil([&] { return train->x - (80 << 8) >= kBraking; }));
    f.Tick();
    EXPECT_EQ(train->stops.count, 0);
    EXPECT_FALSE(train->brakingSoundPlayed || train->departureSoundPlayed);

    // The next run passes the old stop at full speed.
    ASSERT_TRUE(f.TickUntil([&] { return train->waiting; }));
    ASSERT_TRUE(f.TickUntil([&] { return train->x > (80 << 8); }));
    EXPECT_FALSE(train->atStop);
}

TEST(Train, StandsTheDwellTimeAtAStopThatDoesNotHold) {
    TrainFixture f;
    ASSERT_TRUE(f.ready);
    CTrain* train = f.Start("train1");
    train->AddStop(60, false);
    int32_t ticksAtStop = 0;
    ASSERT_TRUE(f.TickUntil([&] {
        if (train->atStop) ++ticksAtStop;
        return train->x > (61 << 8);
    }));
    EXPECT_EQ(ticksAtStop, CTrain::kDwell);
    EXPECT_EQ(train->stops.count, 1);
}

TEST(Train, BlocksTheHalfCellsItCoversAndGivesBackWhatStoodThere) {
    // A water point on the track: the half-cells beside it are blocked by the ground, not by the train.
    TrainFixture f(R"(
        .......
        tttwttt
        .......
        .......)");
    ASSERT_TRUE(f.ready);
    const std::string before = GridPicture(f.map());
    ASSERT_EQ(f.TrackRow(), "+++++##+++++");
    CTrain* train = f.Start("train1");
    f.Tick(CTrain::kRestartDelay);
    ASSERT_TRUE(f.TickUntil([&] { return (train->x >> 8) >= 110; }));
    // Head at 110 and tail at 32: the half-cells up to the tail's are set free, the water's still covered.
    EXPECT_EQ(f.TrackRow(), "++++########");
    ASSERT_TRUE(f.TickUntil([&] { return train->waiting; }));
    EXPECT_EQ(GridPicture(f.map()), before);
}

TEST(Train, ATailSetFreeStaysBlockedUnderAnotherTrain) {
    TrainFixture f;
    ASSERT_TRUE(f.ready);
    f.Start("train1");
    CTrain* longer = f.Start("train2");
    f.Tick(CTrain::kRestartDelay);
    ASSERT_TRUE(f.TickUntil([&] { return (longer->x >> 8) >= 115; }));
    // train2's tail lies at 13, train1's at 37: the half-cells train1 set free are still under train2.
    EXPECT_EQ(f.TrackRow(), "++##########");
}

TEST(Train, StartedTwiceItRunsTwiceAsFastAndARetiredTrainLeavesAtTheEnd) {
    TrainFixture f;
    ASSERT_TRUE(f.ready);
    CTrain* train = f.Start("train1");
    EXPECT_EQ(f.Start("train1"), train);
    EXPECT_EQ(f.trains.runningTrains.count, 2);
    f.Tick(CTrain::kRestartDelay / 2);
    EXPECT_EQ(train->x, 2 * kSpeed - kSpeed);
    f.Tick();
    EXPECT_EQ(train->x, 3 * kSpeed);

    f.trains.ScriptRetireTrain("train1");
    EXPECT_TRUE(train->retire);
    ASSERT_TRUE(f.TickUntil([&] { return f.trains.runningTrains.count < 2; }));
    // Its other place keeps it running: it entered again from the west edge on the same tick.
    EXPECT_EQ(f.trains.runningTrains.count, 1);
    EXPECT_FALSE(train->retire);
    EXPECT_FALSE(train->waiting);
    EXPECT_EQ(train->x, kSpeed);
    f.trains.ScriptRetireTrain("train1");
    ASSERT_TRUE(f.TickUntil([&] { return f.trains.runningTrains.count == 0; }));
    EXPECT_EQ(train->x, 0);
    f.Tick(10);
    EXPECT_EQ(train->x, 0);
}

TEST(TrainManager, PassingSoundPlaysWhileASeenTrainRunsFreely) {
    TrainFixture f;
    ASSERT_TRUE(f.ready);
    CTrain* train = f.Start("train1");
    train->AddStop(70, false);
    ASSERT_TRUE(f.TickUntil([&] { return !f.app.loopedEffects.empty(); }));
    ASSERT_EQ(f.app.loopedEffects, std::vector<int32_t>{kSfxTrainPassing});
    // It starts on the tick after the locomotive's centre came onto the map.
    EXPECT_GE((train->x >> 8) - 15, 0);
    EXPECT_LT((train->x >> 8) - 15, 7);
    EXPECT_EQ(f.trains.passingChannel, f.app.loopChannelBase);
    // Braking into the stop silences it; pulling out keeps it silent until the train is clear.
    ASSERT_TRUE(f.TickUntil([&] { return train->brakingSoundPlayed; }));
    EXPECT_EQ(f.app.stoppedChannels, std::vector<int32_t>{f.app.loopChannelBase});
    EXPECT_EQ(f.trains.passingChannel, -1);
    ASSERT_TRUE(f.TickUntil([&] { return train->departureSoundPlayed; }));
    EXPECT_EQ(f.app.loopedEffects.size(), 1u);
    ASSERT_TRUE(f.TickUntil([&] { return !train->departureSoundPlayed; }));
    f.Tick();
    EXPECT_EQ(f.app.loopedEffects.size(), 2u);

    // A train hidden by fog makes no sound.
    TrainFixture fogged;
    ASSERT_TRUE(fogged.ready);
    for (int32_t column = 0; column < fogged.map().columns; ++column)
        fogged.map().GetCell(column, 1)->fogMask = 0x0F;
    fogged.Start("train1");
    fogged.Tick(CTrain::kRestartDelay + 20);
    EXPECT_TRUE(fogged.app.loopedEffects.empty());
}

TEST(Train, DrawsItsVisibleCarsLiftedWithTheirWheelsClippedToTheView) {
    TrainFixture f;
    ASSERT_TRUE(f.ready);
    std::unique_ptr<CSurface> screen{f.app.NewSurface()};
    ASSERT_TRUE(screen->Create(160, 80));
    f.test.host.view = Rect{10, 5, 100, 60};
    f.test.host.camera = Vec2{0, 0};
    CTrain* train = f.Start("train1");
    auto pixel = [&](int32_t x, int32_t y) { return screen->GetPixels16()[y * 160 + x]; };
    auto clear = [&] { std::fill(screen->GetPixels16(), screen->GetPixels16() + 160 * 80, uint16_t{0}); };
    clear();
    f.trains.DrawTrainsOnRow(screen.get(), 0);
    EXPECT_EQ(pixel(12, 20), 0) << "nothing while entering";

    f.Tick(CTrain::kRestartDelay);
    train->x = 90 << 8;
    train->PlaceCars();
    clear();
    f.trains.DrawTrainsOnRow(screen.get(), 0);
    // The locomotive spans world x 60..89, its top at 20 - 8 less a lift of 11: screen y 6 on the view.
    EXPECT_EQ(pixel(10 + 60 + 15, 5 + 1 + 2), Rgb565(kLocomotive));
    EXPECT_EQ(pixel(10 + 60 + 15, 5), 0);
    // Its wheel at the bottom left; the wood cars carry one at each end.
    EXPECT_EQ(pixel(10 + 60 + 1, 5 + 1 + 15), Rgb565(kWheel));
    EXPECT_EQ(pixel(10 + 60 + 28, 5 + 1 + 15), Rgb565(kLocomotive));
    EXPECT_EQ(pixel(10 + 36 + 1, 5 + 20 - 7 - 9 + 13), Rgb565(kWheel));
    EXPECT_EQ(pixel(10 + 36 + 22, 5 + 20 - 7 - 9 + 13), Rgb565(kWheel));
    EXPECT_EQ(pixel(10 + 36 + 12, 5 + 20 - 7 - 9 + 5), Rgb565(kWoodCar));
    // The last car reaches world x 12..35; the view's left edge at screen x 10 clips nothing there, but the
    // camera moved east pushes it past the edge.
    f.test.host.camera = Vec2{20 << 8, 0};
    clear();
    f.trains.DrawTrainsOnRow(screen.get(), 0);
    EXPECT_EQ(pixel(9, 5 + 20 - 7 - 9 + 5), 0);
    EXPECT_EQ(pixel(10, 5 + 20 - 7 - 9 + 5), Rgb565(kWoodCar));
    EXPECT_EQ(pixel(10 + 60 - 20 + 15, 5 + 8), Rgb565(kLocomotive));

    // Retiring: gone at once.
    f.trains.ScriptRetireTrain("train1");
    clear();
    f.trains.DrawTrainsOnRow(screen.get(), 0);
    EXPECT_EQ(pixel(10 + 60 - 20 + 15, 5 + 8), 0);
}

TEST(TrainManager, SavedMidRunItResumesToTheSameStateWithItsTrackBlocked) {
    TrainFixture f;
    ASSERT_TRUE(f.ready);
    CTrain* train = f.Start("passenger2");
    f.trains.ScriptAddStop("passenger2", 100);
    f.Start("train1");
    ASSERT_TRUE(f.TickUntil([&] { return train->brakingSoundPlayed; }));
    const std::string blocked = f.TrackRow();

    CMemoryStream saved;
    ASSERT_TRUE(saved.AllocBuffer(4096));
    ASSERT_TRUE(f.trains.Serialize(&saved, true));
    const int32_t size = saved.Tell();

    TrainFixture resumed;
    ASSERT_TRUE(resumed.ready);
    ASSERT_TRUE(saved.Seek(0, kSeekBegin));
    ASSERT_TRUE(resumed.trains.Serialize(&saved, false));
    EXPECT_EQ(saved.Tell(), size);
    ASSERT_EQ(resumed.trains.runningTrains.count, 2);
    EXPECT_EQ(resumed.trains.runningTrains[0], resumed.trains.FindTrain("passenger2"));
    EXPECT_EQ(resumed.TrackRow(), blocked);

    f.Tick(400);
    resumed.Tick(400);
    CMemoryStream a;
    CMemoryStream b;
    ASSERT_TRUE(a.AllocBuffer(4096) && b.AllocBuffer(4096));
    ASSERT_TRUE(f.trains.Serialize(&a, true));
    ASSERT_TRUE(resumed.trains.Serialize(&b, true));
    ASSERT_EQ(a.Tell(), b.Tell());
    EXPECT_EQ(std::vector<uint8_t>(a.buffer, a.buffer + a.Tell()),
              std::vector<uint8_t>(b.buffer, b.buffer + b.Tell()));
    EXPECT_EQ(resumed.TrackRow(), f.TrackRow());
    EXPECT_EQ(resumed.trains.runningTrains[1]->vehicles[2]->x, f.trains.runningTrains[1]->vehicles[2]->x);
}

TEST(TrainManager, ADamagedRecordFails) {
    TrainFixture f;
    ASSERT_TRUE(f.ready);
    f.Start("train2");
    f.trains.ScriptAddStop("train2", 50);
    CMemoryStream saved;
    ASSERT_TRUE(saved.AllocBuffer(4096));
    ASSERT_TRUE(f.trains.Serialize(&saved, true));
    const int32_t size = saved.Tell();
    const std::vector<uint8_t> good(saved.buffer, saved.buffer + size);
    auto put = [](std::vector<uint8_t>& bytes, size_t at, int32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    };
    struct Damage {
        const char* what;
        size_t at;
        int32_t value;
    };
    // Running count, train index, then the train: speed first, stops count after 12 ints and 6 flags.
    const size_t train = 8;
    const Damage cases[] = {{"negative running count", 0, -1},
                            {"huge running count", 0, 1 << 30},
                            {"index past the trains", 4, 3},
                            {"negative index", 4, -1},
                            {"negative speed", train, -5},
                            {"braking beyond any map", train + 4, 1 << 30},
                            {"length beyond any train", train + 32, 1 << 30},
                            {"head beyond any map", train + 36, INT32_MAX},
                            {"negative stop count", train + 54, -1},
                            {"stop count past the record", train + 54, 1000},
                            {"stop beyond any map", train + 58, 1 << 30}};
    for (const Damage& d : cases) {
        std::vector<uint8_t> bytes = good;
        put(bytes, d.at, d.value);
        CMemoryStream stream;
        ASSERT_TRUE(stream.AllocBuffer(size));
        std::copy(bytes.begin(), bytes.end(), stream.buffer);
        TrainFixture loaded;
        ASSERT_TRUE(loaded.ready);
        EXPECT_FALSE(loaded.trains.Serialize(&stream, false)) << d.what;
    }
    for (int32_t cut : {0, 3, 20, size - 1}) {
        CMemoryStream stream;
        ASSERT_TRUE(stream.AllocBuffer(cut > 0 ? cut : 1));
        std::copy(good.begin(), good.begin() + cut, stream.buffer);
        if (cut == 0) {
            ASSERT_TRUE(stream.Seek(0, kSeekEnd));
        }
        TrainFixture loaded;
        ASSERT_TRUE(loaded.ready);
        EXPECT_FALSE(loaded.trains.Serialize(&stream, false)) << "cut at " << cut;
    }
}

}  // namespace

// A waiting train whose count already stands past its delay (as a saved record may hold it) sets off at once
// and its count stays where the reader still takes it: saved again, it reads back.
TEST(Train, ACountPastTheDelaySetsOffAtOnceAndStillSavesARecordThatReads) {
    TrainFixture f;
    ASSERT_TRUE(f.ready);
    CTrain* train = f.Start("train1");
    ASSERT_NE(train, nullptr);
    ASSERT_TRUE(train->waiting);
    train->restartCounter = 1 << 20;
    f.Tick();
    EXPECT_FALSE(train->waiting);
    EXPECT_EQ(train->restartCounter, 1 << 20);

    CMemoryStream saved;
    ASSERT_TRUE(saved.AllocBuffer(4096));
    ASSERT_TRUE(f.trains.Serialize(&saved, true));
    TrainFixture resumed;
    ASSERT_TRUE(resumed.ready);
    ASSERT_TRUE(saved.Seek(0, kSeekBegin));
    EXPECT_TRUE(resumed.trains.Serialize(&saved, false));
}

// The longest train a record may hold, at the highest speed, runs on until its tail has left the map, its
// head far past the east edge: saved on its last tick of the run, it still reads back.
TEST(Train, TheLongestTrainSavedOnItsLastTickStillReads) {
    TrainFixture f;
    ASSERT_TRUE(f.ready);
    CTrain* train = f.Start("train1");
    ASSERT_NE(train, nullptr);
    train->waiting = false;
    train->length = 1 << 16;
    train->speed = 1 << 16;
    const int32_t east = f.map().cellSize * f.map().columns;
    // The next tick ends the run.
    ASSERT_TRUE(f.TickUntil([&] { return (train->x >> 8) - train->length >= east; }));
    ASSERT_EQ(f.trains.runningTrains.count, 1);

    CMemoryStream saved;
    ASSERT_TRUE(saved.AllocBuffer(4096));
    ASSERT_TRUE(f.trains.Serialize(&saved, true));
    TrainFixture resumed;
    ASSERT_TRUE(resumed.ready);
    ASSERT_TRUE(saved.Seek(0, kSeekBegin));
    EXPECT_TRUE(resumed.trains.Serialize(&saved, false));
}
