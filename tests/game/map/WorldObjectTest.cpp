/*
 * Checks what world objects share (ageing, damage, hit tests, distances, saving, speech bubbles,
 * drawing) and which kinds the object factory makes by itself. Each test gives its objects a
 * CWorldTestApp in place of the open level: a bubble shown lands in the app's list, and drawing
 * lands on its 64 x 64 surface, where pixels are read back. Positions, sizes and health are 24.8
 * fixed point, so 256 is one pixel or one point. The app is declared before the objects that use
 * it, so it outlives them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "engine/core/MemoryStream.h"
#include "game/map/Explosion.h"
#include "game/map/ObjectiveMarker.h"
#include "game/map/WorldObject.h"
#include "game/map/WorldObjectFactory.h"
#include "tests/game/map/WorldTestApp.h"

namespace {

// A plain object of a kind of its own, as later kinds derive.
class CTestObject : public CWorldObject {
public:
    explicit CTestObject(CApplication* application) : CWorldObject(application) {}
    int32_t GetKind() const override { return 3; }
    bool HasSpeechBubble() const override { return hasBubble && visible; }
    bool visible = true;
};

void SetBounds(CWorldObject& object, int32_t x, int32_t y, int32_t w, int32_t h) {
    object.bounds.Set(x << 8, y << 8, w << 8, h << 8);
}

TEST(WorldObject, StartsSilentAtFullHealthWithoutOwner) {
    CWorldTestApp app;
    CWorldObject object(&app);
    EXPECT_EQ(object.GetKind(), -1);
    EXPECT_EQ(object.tag, -1);
    EXPECT_EQ(object.GetOwner(), 0);
    int32_t health = 0;
    object.GetHealth(&health);
    // Full health is 100 points: 100 x 256 = 25600.
    EXPECT_EQ(health, 25600);
    EXPECT_FALSE(object.HasSpeechBubble());
    EXPECT_TRUE(object.IsBubbleAnswered());
    EXPECT_TRUE(object.Init());
    EXPECT_TRUE(object.AcquireSprites());
}

TEST(WorldObject, AgeStopsAtItsLimit) {
    CWorldTestApp app;
    CWorldObject object(&app);
    object.Update();
    EXPECT_EQ(object.age, 1);
    // One step short of the limit: the first of the three updates reaches it and the other two
    // must leave it there.
    object.age = CWorldObject::kMaxAge - 1;
    for (int i = 0; i < 3; ++i)
        object.Update();
    EXPECT_EQ(object.age, CWorldObject::kMaxAge);
}

TEST(WorldObject, DamageIsInWholePoints) {
    struct Case {
        int32_t amount;
        int32_t health;
    };
    // Each point takes 256 from 25600, so 10 leaves 25600 - 2560 = 23040. Neither end is clamped:
    // -5 raises health above its starting value and 150 drives it below zero.
    for (const Case& c :
         {Case{0, 25600}, Case{10, 23040}, Case{-5, 26880}, Case{100, 0}, Case{150, -12800}}) {
        CWorldTestApp app;
        CWorldObject object(&app);
        object.Damage(c.amount);
        EXPECT_EQ(object.health, c.health) << "damage " << c.amount;
    }
}

TEST(WorldObject, HitTestCountsBothEdges) {
    CWorldTestApp app;
    CWorldObject object(&app);
    SetBounds(object, 10, 20, 5, 4);
    struct Case {
        int32_t x, y;
        bool hit;
    };
    // The box spans 10 to 15 across and 20 to 24 down with both ends included, so a width of 5
    // accepts six columns; 9 and 16 are the first misses.
    for (const Case& c : {Case{10, 20, true}, Case{15, 24, true}, Case{12, 22, true}, Case{9, 22, false},
                          Case{16, 22, false}, Case{12, 19, false}, Case{12, 25, false}})
        EXPECT_EQ(object.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST(WorldObject, CenterOnAndDistanceUseHalvedSizes) {
    CWorldTestApp app;
    CWorldObject a(&app);
    CWorldObject b(&app);
    // An odd 24.8 size halves by an arithmetic shift.
    a.bounds.w = 5 * 256 + 1;
    a.bounds.h = 3 * 256;
    a.CenterOn(100 * 256, -50 * 256);
    // 1281 / 2 = 640, so x is 25600 - 640 = 24960; adding the same 640 back gives a centre of
    // exactly 100.
    EXPECT_EQ(a.bounds.x, 100 * 256 - (5 * 256 + 1) / 2);
    EXPECT_EQ(a.bounds.y, -50 * 256 - 384);
    EXPECT_EQ(a.CentreX(), 100);
    EXPECT_EQ(a.CentreY(), -50);
    b.bounds.w = 2 * 256;
    b.bounds.h = 2 * 256;
    b.CenterOn(103 * 256, -46 * 256);
    EXPECT_EQ(a.DistanceSq(b), 3 * 3 + 4 * 4);
    EXPECT_EQ(b.DistanceSq(a), 25);
    // Centres are truncated to whole pixels before they are subtracted.
    b.CenterOn(103 * 256 + 255, -46 * 256);
    EXPECT_EQ(a.DistanceSq(b), 25);
    // Objects too far apart for 32 bits (as a damaged saved game can place them) are as far as can be.
    b.bounds.x = INT32_MAX;
    b.bounds.y = INT32_MIN;
    // The gap is over eight million pixels each way, whose square far exceeds 32 bits, so the
    // result must saturate instead of wrapping.
    EXPECT_EQ(a.DistanceSq(b), INT32_MAX);
}

TEST(WorldObject, SerializeWritesKindHeaderAndReadsFieldsBack) {
    CWorldTestApp app;
    CMemoryStream stream;
    ASSERT_TRUE(stream.AllocBuffer(64));
    CTestObject saved(&app);
    saved.bounds.Set(-300, 400, 512, 1024);
    saved.ShowSpeechBubble(false);
    ASSERT_TRUE(saved.Serialize(&stream, true));
    // Kind and version take a byte each, the four bounds four bytes each and the two bubble flags
    // a byte each: 20 bytes.
    EXPECT_EQ(stream.Tell(), 2 + 16 + 2);

    // Saving writes the two header bytes but loading does not read them, so the caller must
    // consume them first; otherwise the bounds would be read two bytes too early.
    ASSERT_TRUE(stream.Seek(0, kSeekBegin));
    uint8_t kind = 0;
    uint8_t version = 0;
    stream.ReadByte(&kind);
    stream.ReadByte(&version);
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(version, 1);
    CTestObject loaded(&app);
    ASSERT_TRUE(loaded.Serialize(&stream, false));
    EXPECT_EQ(loaded.bounds.x, -300);
    EXPECT_EQ(loaded.bounds.y, 400);
    EXPECT_EQ(loaded.bounds.w, 512);
    EXPECT_EQ(loaded.bounds.h, 1024);
    EXPECT_TRUE(loaded.hasBubble);
    EXPECT_FALSE(loaded.bubbleAnswered);

    // A stream that ends inside the record fails the read.
    stream.size = 12;
    // Cut to 12 bytes and read from 2, the record has 10 bytes left, enough for two bounds and
    // half of the third.
    ASSERT_TRUE(stream.Seek(2, kSeekBegin));
    EXPECT_FALSE(loaded.Serialize(&stream, false));
}

TEST(WorldObject, SpeechBubbleIsListedAndHeardOnlyWhenTheSpeakerShows) {
    CWorldTestApp app;
    CTestObject speaker(&app);
    speaker.ShowSpeechBubble(true);
    EXPECT_TRUE(speaker.HasSpeechBubble());
    EXPECT_FALSE(speaker.IsBubbleAnswered());
    ASSERT_EQ(app.bubbles.size(), 1u);
    EXPECT_EQ(app.bubbles[0], &speaker);
    EXPECT_EQ(app.playedEffects, std::vector<int32_t>{10});

    speaker.AnswerSpeechBubble();
    EXPECT_FALSE(speaker.hasBubble);
    EXPECT_TRUE(speaker.IsBubbleAnswered());

    // Hidden or asked to keep quiet: listed, not heard.
    speaker.visible = false;
    speaker.ShowSpeechBubble(true);
    speaker.visible = true;
    speaker.ShowSpeechBubble(false);
    EXPECT_EQ(app.playedEffects.size(), 1u);
    // The speaker asked three times but is listed once, because the app's AddSpeechBubble skips an
    // object it already holds.
    EXPECT_EQ(app.bubbles.size(), 1u);

    // Without an open level the bubble state still changes.
    app.levelOpen = false;
    CTestObject other(&app);
    other.ShowSpeechBubble(true);
    EXPECT_TRUE(other.hasBubble);
    EXPECT_EQ(app.bubbles.size(), 1u);
}

TEST(WorldObject, DrawOutlinesTheBoundsInWhite) {
    CWorldTestApp app;
    CWorldObject object(&app);
    SetBounds(object, 20, 30, 6, 4);
    object.Draw(app.screen.get(), 10, 20, app.view);
    const uint16_t white = Colour565(255, 255, 255);
    EXPECT_EQ(app.PixelAt(10, 10), white);
    EXPECT_EQ(app.PixelAt(15, 13), white);
    EXPECT_EQ(app.PixelAt(12, 11), 0);
    // Two full rows of 6, then the 2 rows between them add one pixel at each side: 16 in all.
    EXPECT_EQ(app.CountPixels(white), 2 * 6 + 2 * 2);
}

TEST(WorldObject, OverheadImageShowsForThePlayerOrASpeaker) {
    struct Case {
        int32_t owner;
        bool speaking;
        bool inPanel;
        bool drawn;
    };
    // The player is owner 1. Owner 2 shows the image only while speaking, and inPanel hides it
    // even for a speaking object of the player's.
    for (const Case& c :
         {Case{0, false, false, false}, Case{2, false, false, false}, Case{2, true, false, true},
          Case{1, false, false, true}, Case{1, true, true, false}}) {
        CWorldTestApp app;
        ASSERT_TRUE(app.AddSprite("BubbleHero", {{4, 4, 255, 0, 0}}));
        CTestObject object(&app);
        object.owner = c.owner;
        object.hasBubble = c.speaking;
        object.inPanel = c.inPanel;
        object.DrawOverheadImage(app.screen.get(), 10, 10, 0, app.bank.Find("BubbleHero")->GetFrame(0), 20,
                                 20);
        EXPECT_EQ(app.CountPixels(Colour565(255, 0, 0)), c.drawn ? 16 : 0)
            << "owner " << c.owner << " speaking " << c.speaking << " in panel " << c.inPanel;
        if (c.drawn) {
            EXPECT_EQ(app.PixelAt(10, 10), Colour565(255, 0, 0));
        }
    }
}

TEST(WorldObject, OverheadImageIsClippedToTheViewAndTintedWhilePressed) {
    CWorldTestApp app;
    ASSERT_TRUE(app.AddSprite("BubbleHero", {{4, 4, 255, 255, 255}}));
    CSurface* image = app.bank.Find("BubbleHero")->GetFrame(0);
    CTestObject object(&app);
    object.owner = 1;
    app.view = {0, 0, 12, 12};
    object.DrawOverheadImage(app.screen.get(), 0, 0, 0, image, 10, 10);
    // Drawn at (10, 10) in a view ending at 12, the picture keeps only a 2 x 2 corner.
    EXPECT_EQ(app.CountPixels(Colour565(255, 255, 255)), 4);

    app.screen->Clear(0, 0, 0);
    app.view = {0, 0, 64, 64};
    object.SetTinted(true);
    object.DrawOverheadImage(app.screen.get(), 0, 0, 0, image, 30, 30);
    // Modulated by (200, 200, 255): red and green darken more than blue.
    const uint16_t tinted = app.PixelAt(31, 31);
    EXPECT_NE(tinted, Colour565(255, 255, 255));
    // Red and blue both have 5 bits in this format, so they compare directly: red drops to about
    // 24 of 31 while blue stays near 31.
    EXPECT_LT(tinted >> 11, tinted & 0x1F);
}

class CConcreteFactory : public CWorldObjectFactory {
public:
    using CWorldObjectFactory::CWorldObjectFactory;

protected:
    CWorldObject* NewBuilding() override { return new CTestObject(app); }
};

TEST(WorldObjectFactory, MakesMarkersAndExplosionsAndLeavesTheRestToItsHeir) {
    CWorldTestApp app;
    CWorldObjectFactory factory(&app);
    CConcreteFactory concrete(&app);
    EXPECT_EQ(CWorldObjectFactory::GetKindCount(), 8);
    // With a count of 8, the value 8 is already out of range, like -1 and 100. The unique_ptr
    // frees an object made by mistake, so a failing check leaks nothing.
    for (int32_t kind : {-1, 0, 3, 4, 5, 8, 100})
        EXPECT_EQ(std::unique_ptr<CWorldObject>(factory.Create(kind)), nullptr) << "kind " << kind;
    for (int32_t kind : {kKindObjectiveMarker, kKindExplosion}) {
        std::unique_ptr<CWorldObject> made(factory.Create(kind));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetKind(), kind);
        EXPECT_EQ(made->app, &app);
    }
    std::unique_ptr<CWorldObject> building(concrete.Create(kKindBuilding));
    ASSERT_NE(building, nullptr);
    // Only NewBuilding is overridden, so a character still comes back null.
    EXPECT_EQ(std::unique_ptr<CWorldObject>(concrete.Create(kKindCharacter)), nullptr);
}

}  // namespace
