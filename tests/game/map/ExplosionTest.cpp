/*
 * Follows a CExplosion from Init, which takes two sprite sets from the bank, through the ticks of
 * Update to the finished flag, and checks what Draw paints and what Serialize keeps. The sprites
 * are plain frames of one colour each, so the tests can count pixels by colour. Objects that are
 * updated or drawn are initialised first, while writing a record is done without that.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/MemoryStream.h"
#include "game/map/Explosion.h"
#include "tests/game/map/WorldTestApp.h"

namespace {

// The blast is 4 x 4 and the crater 6 x 6, so a crater drawn beneath shows as a rim one pixel
// wide.
bool AddBlastSprites(CWorldTestApp& app, int32_t explosionFrames, bool withCrater) {
    ColourFrame frame{4, 4, 255, 255, 0};
    bool ok = true;
    if (explosionFrames == 1) ok = app.AddSprite("Explosion", {frame});
    if (explosionFrames == 3) ok = app.AddSprite("Explosion", {frame, frame, frame});
    if (withCrater) ok = ok && app.AddSprite("Crater", {{6, 6, 90, 60, 30}});
    return ok;
}

TEST(Explosion, InitNeedsBothSpriteSetsAndHoldsThemUntilDeleted) {
    CWorldTestApp app;
    ASSERT_TRUE(AddBlastSprites(app, 3, true));
    CImageResource* blast = app.bank.Find("Explosion");
    CImageResource* crater = app.bank.Find("Crater");
    {
        CExplosion explosion(&app);
        ASSERT_TRUE(explosion.Init());
        // One reference is the bank's and the second the explosion's; leaving the scope must bring
        // the count back to 1.
        EXPECT_EQ(blast->refCount, 2);
        EXPECT_EQ(crater->refCount, 2);
    }
    EXPECT_EQ(blast->refCount, 1);
    EXPECT_EQ(crater->refCount, 1);
}

TEST(Explosion, InitFailsWithoutTheCraterOrTheBankAndGivesBackWhatItTook) {
    CWorldTestApp app;
    ASSERT_TRUE(AddBlastSprites(app, 1, false));
    {
        CExplosion explosion(&app);
        EXPECT_FALSE(explosion.Init());
    }
    // Counted after the scope has ended, so a reference taken before the crater was missed has to
    // be returned by then.
    EXPECT_EQ(app.bank.Find("Explosion")->refCount, 1);
    app.hasBank = false;
    CExplosion explosion(&app);
    EXPECT_FALSE(explosion.Init());
}

TEST(Explosion, PlaysFadesThenLetsTheCraterFadeAndFinishes) {
    CWorldTestApp app;
    ASSERT_TRUE(AddBlastSprites(app, 1, true));
    CExplosion explosion(&app);
    ASSERT_TRUE(explosion.Init());
    // A single frame stays on screen throughout and starts fading on the fourth tick.
    for (int tick = 1; tick <= 3; ++tick) {
        explosion.Update();
        EXPECT_EQ(explosion.explosionAlpha, 0) << "tick " << tick;
    }
    explosion.Update();
    // Fading takes 16 per tick, so 15 ticks reach -240 and the 16th stops at -255 instead of -256.
    EXPECT_EQ(explosion.explosionAlpha, -16);
    // The frame number has eight fractional bits and moves by 64 a tick. Four ticks would make
    // 256, the end of the one frame, so it is held one step short at 192.
    EXPECT_EQ(explosion.animFrame, 256 - 64);

    int ticks = 4;
    int craterGoneAt = 0;
    // The tick limit keeps an explosion that does not finish from hanging the test.
    while (!explosion.finished && ticks < 1000) {
        explosion.Update();
        ++ticks;
        EXPECT_EQ(explosion.animFrame >> 8, 0);
        EXPECT_GE(explosion.explosionAlpha, -255);
        EXPECT_GE(explosion.craterAlpha, -255);
        // The crater only fades once the blast is gone.
        if (explosion.craterAlpha < 0) {
            EXPECT_EQ(explosion.explosionAlpha, -255);
        }
        if (explosion.craterAlpha == -255 && craterGoneAt == 0) craterGoneAt = ticks;
    }
    ASSERT_TRUE(explosion.finished);
    // The crater's last fading tick does not set the flag; the following tick does.
    EXPECT_EQ(ticks, craterGoneAt + 1);
    // 3 ticks of play, 16 of fading blast, 64 of fading crater, then the tick that sees it gone.
    EXPECT_EQ(ticks, 3 + 16 + 63 + 1);
}

TEST(Explosion, DrawsCraterUnderTheBlastCentredOnTheObject) {
    CWorldTestApp app;
    ASSERT_TRUE(AddBlastSprites(app, 3, true));
    CExplosion explosion(&app);
    ASSERT_TRUE(explosion.Init());
    // Positions have eight fractional bits. With the offset (5, -10) the centre lands on pixel
    // (25, 20), so the blast starts at (23, 18) and the crater at (22, 17).
    explosion.CenterOn(20 << 8, 30 << 8);
    explosion.Draw(app.screen.get(), 5, -10, app.view);
    const uint16_t blast = Colour565(255, 255, 0);
    const uint16_t crater = Colour565(90, 60, 30);
    EXPECT_EQ(app.CountPixels(blast), 16);
    EXPECT_EQ(app.CountPixels(crater), 36 - 16);
    EXPECT_EQ(app.PixelAt(23, 18), blast);
    EXPECT_EQ(app.PixelAt(22, 17), crater);

    app.screen->Clear(0, 0, 0);
    explosion.finished = true;
    explosion.Draw(app.screen.get(), 5, -10, app.view);
    EXPECT_EQ(app.CountPixels(0), 64 * 64);
}

TEST(Explosion, SerializeRoundTripsAndKeepsLoadedValuesTickable) {
    CWorldTestApp app;
    ASSERT_TRUE(AddBlastSprites(app, 3, true));
    CMemoryStream stream;
    ASSERT_TRUE(stream.AllocBuffer(64));
    CExplosion saved(&app);
    saved.animFrame = 300;
    saved.explosionAlpha = -32;
    saved.bounds.Set(1, 2, 3, 4);
    ASSERT_TRUE(saved.Serialize(&stream, true));
    // One byte followed by eight values of four bytes, 33 in all.
    EXPECT_EQ(stream.Tell(), 1 + 4 * 8);

    ASSERT_TRUE(stream.Seek(0, kSeekBegin));
    CExplosion loaded(&app);
    ASSERT_TRUE(loaded.Init());
    ASSERT_TRUE(loaded.Serialize(&stream, false));
    EXPECT_EQ(loaded.animFrame, 300);
    EXPECT_EQ(loaded.animSpeed, 64);
    EXPECT_EQ(loaded.explosionAlpha, -32);
    EXPECT_EQ(loaded.bounds.h, 4);

    // A damaged record with extreme values loads as an explosion that still ends.
    CExplosion wild(&app);
    // One plain addition of this frame and speed would overflow, and a crater alpha of 1000 lies
    // far above the 0 to -255 the fade uses.
    wild.animFrame = INT_MAX;
    wild.animSpeed = INT_MAX;
    wild.explosionAlpha = INT_MIN;
    wild.craterAlpha = 1000;
    ASSERT_TRUE(stream.Seek(0, kSeekBegin));
    ASSERT_TRUE(wild.Serialize(&stream, true));
    ASSERT_TRUE(stream.Seek(0, kSeekBegin));
    CExplosion reloaded(&app);
    ASSERT_TRUE(reloaded.Init());
    ASSERT_TRUE(reloaded.Serialize(&stream, false));
    int ticks = 0;
    while (!reloaded.finished && ticks < 1000) {
        reloaded.Update();
        ++ticks;
    }
    EXPECT_TRUE(reloaded.finished);
    // The reload left the position at 33 in a buffer of 64, and the 31 bytes after it cannot hold
    // another record.
    EXPECT_FALSE(loaded.Serialize(&stream, false));
}

}  // namespace
