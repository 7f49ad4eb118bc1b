#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/ui/UiElement.h"
#include "game/common/BuildingType.h"
#include "game/common/HudMetric.h"
#include "game/play/GameplayCamera.h"
#include "game/world/CharacterAI.h"
#include "tests/game/play/AlertFixture.h"

namespace {

std::vector<int32_t> ShownKinds(const CHudAlertBar& bar) {
    std::vector<int32_t> kinds;
    for (uint8_t kind : bar.kinds)
        kinds.push_back(kind);
    return kinds;
}

std::vector<int32_t> ButtonXs(const CHudAlertBar& bar) {
    std::vector<int32_t> xs;
    for (CUiElement* button : bar.buttons)
        xs.push_back(button->x);
    return xs;
}

// A building whose alert kinds are set by hand: damaged (repair), short of water (thirst), hiring.
struct Town {
    explicit Town(AlertWorld& world) {
        // Characters, in list order.
        jobless = world.AddCharacter(&world.settler);
        hungry = world.AddCharacter(&world.settler);
        hungry->hunger = 3;
        employed = world.AddCharacter(&world.settler);
        house = world.AddBuilding(&world.house, 0);
        employed->home = house;
        hungry->home = house;
        world.AddCharacter(&world.animal)->hunger = 5;    // the player's animal: hungry, wants nothing
        foreign = world.AddCharacter(&world.settler, 2);  // another side's settler: jobless and homeless
        foreign->hunger = 2;
        // Buildings, in list order.
        hiring = world.AddBuilding(&world.workplace, 0);
        damaged = world.AddBuilding(&world.workplace, 1);
        damaged->workers.Add(employed);
        damaged->workers.Add(hungry);
        employed->job = damaged;
        hungry->job = damaged;
        damaged->lacksWater = true;
        world.AddBuilding(&world.workplace, 4);                        // under construction: hires nobody yet
        world.AddBuilding(&world.workplace, 1, 2)->lacksWater = true;  // another side's
        speakingUnit = world.AddTaskUnit();
        // Drunks are the AI's: the player's, another side's, and a drunk without a controller.
        for (int32_t owner : {1, 2}) {
            CCharacter* drunk = world.AddCharacter(&world.drunk, owner);
            drunk->ai = new CCharacterAI(drunk);
        }
        world.AddCharacter(&world.drunk);
    }

    CCharacter* jobless;
    CCharacter* hungry;
    CCharacter* employed;
    CCharacter* foreign;
    CBuilding* house;
    CBuilding* hiring;
    CBuilding* damaged;
    CCharacter* speakingUnit;
};

TEST(AlertCount, EachKindCountsThePlayersObjectsThatRaiseIt) {
    AlertWorld world;
    ASSERT_TRUE(world.ready);
    Town town(world);
    CHudAlertBar& bar = *world.bar;
    struct Case {
        int32_t kind;
        int32_t count;
        const char* why;
    };
    const Case cases[] = {
        {kAlertKindAttack, 0, "nobody fights"},
        {kAlertKindDrunk, 1, "the player's drunk, not the other side's"},
        {kAlertKindEmploy, 1, "the jobless settler; the hungry one works, the other side's is not ours"},
        {kAlertKindFood, 2, "both hungry characters of the player, the animal among them"},
        {kAlertKindHire, 1, "the empty workplace; the full one and the site under construction do not hire"},
        {kAlertKindHomeless, 1, "the jobless settler has no home either"},
        {kAlertKindInfo, 0, "nothing speaks"},
        {kAlertKindRepair, 1, "the player's damaged building only"},
        {kAlertKindThirst, 1, "the player's building short of water only"},
        {kAlertKindHarvest, 0, "no building gathers"},
        {-1, 0, "below the kinds"},
        {kAlertKindCount, 0, "past the kinds"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bar.CountAlert(c.kind), c.count) << c.kind << ": " << c.why;

    // Anything that speaks, whoever owns it, raises info: characters, buildings and task units.
    town.foreign->ShowSpeechBubble(false);
    town.house->ShowSpeechBubble(false);
    town.speakingUnit->ShowSpeechBubble(false);
    EXPECT_EQ(bar.CountAlert(kAlertKindInfo), 3);

    // A gatherer with no source left raises harvest while it stands.
    ProductionRecord record{};
    town.hiring->gatherRecord = &record;
    EXPECT_EQ(bar.CountAlert(kAlertKindHarvest), 1);
    town.hiring->state = 3;
    EXPECT_EQ(bar.CountAlert(kAlertKindHarvest), 0) << "a destroyed building gathers nothing";
}

TEST(AlertCount, SwitchedOffKindsCountNothingAndOnlyThePeoplesKindsCanBeSwitchedOff) {
    AlertWorld world;
    ASSERT_TRUE(world.ready);
    Town town(world);
    CHudAlertBar& bar = *world.bar;
    for (int32_t kind :
         {kAlertKindEmploy, kAlertKindFood, kAlertKindHomeless, kAlertKindRepair, kAlertKindThirst}) {
        const int32_t before = bar.CountAlert(kind);
        ASSERT_GT(before, 0) << kind;
        world.screen->DisableAlert(kind);
        const bool peoplesKind =
            kind == kAlertKindEmploy || kind == kAlertKindFood || kind == kAlertKindHomeless;
        EXPECT_EQ(bar.CountAlert(kind), peoplesKind ? 0 : before) << kind;
        world.screen->EnableAlert(kind);
        EXPECT_EQ(bar.CountAlert(kind), before) << kind;
    }
}

TEST(AlertCycle, APressPicksTheNextObjectOfItsKindAndAKindWithNoneDoesNothing) {
    AlertWorld world;
    ASSERT_TRUE(world.ready);
    CHudAlertBar& bar = *world.bar;

    // No object: nothing is picked and the cycle stays where it was, however often it is pressed.
    bar.alertCycle[kAlertKindRepair] = 3;
    for (int32_t press = 0; press < 3; ++press)
        EXPECT_EQ(bar.NextAlertObject(kAlertKindRepair), nullptr);
    EXPECT_EQ(bar.alertCycle[kAlertKindRepair], 3);
    EXPECT_EQ(bar.NextAlertObject(-1), nullptr);
    EXPECT_EQ(bar.NextAlertObject(kAlertKindCount), nullptr);

    // One object: every press picks it.
    CBuilding* only = world.AddBuilding(&world.workplace, 1);
    for (int32_t press = 0; press < 3; ++press)
        EXPECT_EQ(bar.NextAlertObject(kAlertKindRepair), only);

    // Several: the first press picks the second, then on round in the map's order.
    CBuilding* second = world.AddBuilding(&world.workplace, 1);
    world.AddBuilding(&world.workplace, 0);
    CBuilding* third = world.AddBuilding(&world.workplace, 1);
    bar.alertCycle[kAlertKindRepair] = 0;
    const std::vector<CWorldObject*> expected = {second, third, only, second};
    for (CWorldObject* object : expected)
        EXPECT_EQ(bar.NextAlertObject(kAlertKindRepair), object);

    // When the objects become fewer than the cycle's place, the cycle starts again from the first.
    bar.alertCycle[kAlertKindRepair] = 2;
    third->state = 0;
    second->state = 0;
    EXPECT_EQ(bar.NextAlertObject(kAlertKindRepair), only);
}

TEST(AlertCycle, InfoVisitsCharactersThenBuildingsThenTaskUnits) {
    AlertWorld world;
    ASSERT_TRUE(world.ready);
    CCharacter* unit = world.AddTaskUnit();
    CBuilding* building = world.AddBuilding(&world.house, 0, 0);
    CCharacter* character = world.AddCharacter(&world.animal, 3);
    for (CWorldObject* speaker : std::vector<CWorldObject*>{unit, building, character})
        speaker->ShowSpeechBubble(false);
    const std::vector<CWorldObject*> expected = {building, unit, character, building};
    for (CWorldObject* object : expected)
        EXPECT_EQ(world.bar->NextAlertObject(kAlertKindInfo), object);
}

// Updates the bar until its buttons stand at the places; each step moves a button by at most the speed and
// never away from its place. The number of updates it took.
int32_t SlideUntilPlaced(CHudAlertBar& bar, const std::vector<int32_t>& places, int32_t speed) {
    int32_t updates = 0;
    std::vector<int32_t> previous = ButtonXs(bar);
    while (previous != places && updates < 1000) {
        bar.Update();
        ++updates;
        const std::vector<int32_t> now = ButtonXs(bar);
        for (size_t i = 0; i < now.size(); ++i) {
            EXPECT_LE(std::abs(now[i] - previous[i]), speed) << "button " << i;
            EXPECT_LE(std::abs(now[i] - places[i]), std::abs(previous[i] - places[i])) << "button " << i;
        }
        previous = now;
    }
    EXPECT_EQ(previous, places);
    return updates;
}

TEST(AlertCycle, APressSelectsTheNextObjectOrOnlyLooksAtASpeakerAndCentresTheCamera) {
    AlertWorld world;
    ASSERT_TRUE(world.ready);
    CGameplayScreen& screen = *world.screen;
    screen.cameraMinX = screen.cameraMinY = -100000 * 256;
    screen.cameraMaxX = screen.cameraMaxY = 100000 * 256;
    // The camera glides towards the object's centre.
    const auto centredOn = [&screen](const CWorldObject* object) {
        const CGameplayCamera& camera = screen.cameraControl;
        return camera.panning && camera.panTargetX == (object->CentreX() - screen.viewRect.w / 2) * 256 &&
               camera.panTargetY == (object->CentreY() - screen.viewRect.h / 2) * 256;
    };
    CBuilding* first = world.AddBuilding(&world.house, 1);
    CBuilding* second = world.AddBuilding(&world.house, 1);
    first->bounds.Set(10 * 256, 20 * 256, 40 * 256, 30 * 256);
    second->bounds.Set(300 * 256, 200 * 256, 40 * 256, 30 * 256);

    EXPECT_FALSE(world.bar->HandleCommand("btn_hud_build"));
    EXPECT_FALSE(world.bar->HandleCommand(nullptr));
    EXPECT_TRUE(world.bar->HandleCommand("btn_alert_repair"));
    ASSERT_EQ(screen.selection.count, 1);
    EXPECT_EQ(screen.selection[0], second) << "the first press of several picks the second";
    EXPECT_TRUE(centredOn(second));

    // A kind with nothing to show leaves the selection and the camera alone.
    world.bar->CycleAlert(kAlertKindThirst);
    EXPECT_EQ(screen.selection.count, 1);
    EXPECT_TRUE(centredOn(second));

    // Info only looks: the camera goes to the speaker, the selection stays as it was.
    first->ShowSpeechBubble(false);
    world.bar->CycleAlert(kAlertKindInfo);
    EXPECT_TRUE(centredOn(first));
    ASSERT_EQ(screen.selection.count, 1);
    EXPECT_EQ(screen.selection[0], second);
}

struct BarScreen {
    int32_t width;
    int32_t height;
    int32_t speed;
};

class AlertBarScreens : public testing::TestWithParam<BarScreen> {};

INSTANTIATE_TEST_SUITE_P(SmallAndLarge, AlertBarScreens,
                         testing::Values(BarScreen{240, 320, 1}, BarScreen{480, 640, 2}),
                         [](const testing::TestParamInfo<BarScreen>& param) {
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

TEST_P(AlertBarScreens, ButtonsKeepKindOrderAndSlideToStayCentred) {
    AlertWorld world(GetParam().width, GetParam().height);
    ASSERT_TRUE(world.ready);
    CHudAlertBar& bar = *world.bar;
    const int32_t* metrics = world.app.hudMetrics;
    const int32_t centre = metrics[kHudNameLabelX] + metrics[kHudNameLabelWidth] / 2;
    const int32_t spacing = metrics[kHudAlertSpacing];
    EXPECT_EQ(bar.y, world.screen->GetHudTop() + metrics[kHudAlertBarY]);

    // Food and harvest: two buttons centred on the name label, the newest made at its place.
    world.AddCharacter(&world.animal)->hunger = 1;
    ProductionRecord record{};
    world.AddBuilding(&world.house, 0)->gatherRecord = &record;
    bar.Update();
    ASSERT_EQ(ShownKinds(bar), (std::vector<int32_t>{kAlertKindFood, kAlertKindHarvest}));
    const std::vector<int32_t> two = {centre - spacing, centre};
    EXPECT_EQ(ButtonXs(bar)[1], two[1]);
    EXPECT_EQ(bar.buttons[0]->y, bar.y);
    SlideUntilPlaced(bar, two, GetParam().speed);

    // Repair comes between them; the others slide to their new places at the device's speed, and the
    // update that added it slid them once already.
    world.AddBuilding(&world.house, 1);
    bar.Update();
    ASSERT_EQ(ShownKinds(bar), (std::vector<int32_t>{kAlertKindFood, kAlertKindRepair, kAlertKindHarvest}));
    const int32_t left = centre - (3 * spacing) / 2;
    const std::vector<int32_t> three = {left, left + spacing, left + 2 * spacing};
    EXPECT_EQ(ButtonXs(bar)[1], three[1]);
    EXPECT_EQ(1 + SlideUntilPlaced(bar, three, GetParam().speed),
              std::abs(three[0] - two[0]) / GetParam().speed);
}

TEST(AlertBar, AButtonGoesAtOnceWhenItsCountFallsToZeroAndFadesInAgainWhenItRises) {
    AlertWorld world;
    ASSERT_TRUE(world.ready);
    CHudAlertBar& bar = *world.bar;
    CBuilding* damaged = world.AddBuilding(&world.house, 1);
    bar.Update();
    CUiElement* first = bar.FindButton(kAlertKindRepair);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsFadeBlocked()) << "it fades in";
    EXPECT_EQ(first->parent, world.screen) << "the buttons are the screen's children";
    const int32_t children = world.screen->children.count;

    damaged->state = 0;
    bar.Update();
    EXPECT_EQ(bar.FindButton(kAlertKindRepair), nullptr);
    EXPECT_EQ(bar.buttons.count, 0);
    EXPECT_EQ(world.screen->children.count, children - 1) << "the button left the screen";

    damaged->state = 1;
    bar.Update();
    CUiElement* again = bar.FindButton(kAlertKindRepair);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsFadeBlocked());
}

TEST(AlertBar, MakingAButtonKeepsThePlayersFocusAndBadKindsMakeNone) {
    AlertWorld world;
    ASSERT_TRUE(world.ready);
    CUiElement* build = world.AddHudButton("btn_hud_build", 10, 10);
    ASSERT_NE(build, nullptr);
    world.screen->SetFocus(build);
    ASSERT_TRUE(world.bar->AddButton(kAlertKindInfo));
    EXPECT_EQ(world.screen->focus, build);
    EXPECT_FALSE(world.bar->AddButton(-1));
    EXPECT_FALSE(world.bar->AddButton(kAlertKindCount));
    EXPECT_EQ(world.bar->buttons.count, 1);
    world.bar->RemoveButton(kAlertKindRepair);
    EXPECT_EQ(world.bar->buttons.count, 1) << "a kind not shown removes nothing";
}

int32_t ChildIndex(const CUiNode& parent, const CUiNode* child) {
    for (int32_t i = 0; i < parent.children.count; ++i)
        if (parent.children[i] == child) return i;
    return -1;
}

// A task text or a pop-up list is open when an alert is raised (a level's opening dialogue, say): the
// alert's button joins the screen below the page, which stays on top of everything the screen draws.
TEST(AlertBar, AButtonMadeWhileAPageIsOpenLiesBelowThePage) {
    for (const bool taskText : {true, false}) {
        SCOPED_TRACE(taskText ? "task text" : "pop-up");
        AlertWorld world;
        ASSERT_TRUE(world.ready);
        CGameplayScreen& screen = *world.screen;
        CUiElement* page = world.AddHudButton("btn_hud_build", 10, 10);
        ASSERT_NE(page, nullptr);
        (taskText ? screen.taskTextDialog : screen.currentPopup) = page;

        world.AddBuilding(&world.house, 1);
        world.bar->Update();
        CUiElement* repair = world.bar->FindButton(kAlertKindRepair);
        ASSERT_NE(repair, nullptr);
        EXPECT_EQ(repair->parent, &screen);
        EXPECT_LT(ChildIndex(screen, repair), ChildIndex(screen, page));
        EXPECT_EQ(ChildIndex(screen, page), screen.children.count - 1) << "the page is drawn last";

        // Closed, the page no longer holds the top: a later button is drawn over the earlier ones.
        (taskText ? screen.taskTextDialog : screen.currentPopup) = nullptr;
        world.AddCharacter(&world.animal)->hunger = 1;
        world.bar->Update();
        CUiElement* food = world.bar->FindButton(kAlertKindFood);
        ASSERT_NE(food, nullptr);
        EXPECT_EQ(ChildIndex(screen, food), screen.children.count - 1);
    }
}

}  // namespace
