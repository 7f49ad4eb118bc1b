/*
 * Sends button commands to a gameplay screen and checks what they do to its open panel, its
 * upgrade flags and the town's stock. Every case builds its own CommandWorld, so no resources or
 * flags carry over to the next. The numbered-button test opens a panel before it presses, since
 * the name to follow sits on a button there, while the purchase test sends the upgrade names
 * straight to the screen.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/ui/LayoutReader.h"
#include "engine/ui/ReleaseUiElement.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCommand.h"
#include "engine/ui/UiDialog.h"
#include "game/common/LevelInfo.h"
#include "game/common/ScreenMetrics.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/LevelTable.h"
#include "game/world/Economy.h"
#include "tests/engine/ui/TextFixture.h"
#include "tests/support/TestGameApplication.h"

namespace {

constexpr int32_t kGold = 0;
constexpr int32_t kWood = 1;

// A panel of two numbered command buttons, as the building panel shows them.
const char* const kPanel = R"(
dialog = dlgPanel
    size = 100, 100
    child = btn_3
        position = 0, 0
    end
    child = btn_2
        position = 0, 40
    end
end
button = btn_3
    caption = three
end
button = btn_2
    caption = two
end
)";

// A gameplay screen with a town economy, and no level loaded.
class CommandWorld {
public:
    // If the metrics cannot be set up, this returns with screen still null and ready false, so a
    // test must assert ready before it touches screen.
    CommandWorld() {
        ScreenMetrics metrics;
        if (!SetupScreenMetrics(metrics, 240, 320, 0)) return;
        std::memcpy(app.hudMetrics, metrics.hudMetrics, sizeof(metrics.hudMetrics));
        screen = new CGameplayScreen(&app);
        screen->levelInfo = CreateLevelInfo(0);
        screen->economy = new CEconomy(&app, screen);
        ready = screen->economy->StartLevel(0, screen->levelInfo);
    }
    // The body runs before the members are destroyed, so the screen goes while app, layout and the
    // carried names still exist.
    ~CommandWorld() { delete screen; }

    // The panel becomes the screen's open panel; its buttons carry the given command names.
    bool OpenPanel(const char* three, const char* two) {
        // The dialog is built on a raw pointer to the layout, so a member keeps the layout alive
        // after this call returns.
        layout.reset(LayoutReader().ReadLayout(*StreamOver(kPanel)));
        if (layout == nullptr) return false;
        auto* panel = new CUiDialog(screen, layout.get(), layout->FindElement("dlgPanel"), nullptr);
        if (!panel->InitFromLayout()) return false;
        carried[0] = three;
        carried[1] = two;
        dynamic_cast<CUiButton*>(panel->FindElement("btn_3"))->commandName = carried[0].c_str();
        dynamic_cast<CUiButton*>(panel->FindElement("btn_2"))->commandName = carried[1].c_str();
        screen->openPanel = panel;
        return true;
    }

    // Calls the handler directly with the screen as sender, so no pointer input or button state
    // takes part.
    void Press(const char* name) { screen->OnCommand(screen, kCommandActivated, name, 0, 0); }

    CTestGameApplication app;
    CGameplayScreen* screen = nullptr;
    std::unique_ptr<CScreenLayout> layout;
    // The carried names outlive the panel only here: the screen must copy what it follows.
    std::string carried[2];
    bool ready = false;
};

}  // namespace

TEST(GameplayCommands, ANumberedButtonIsFollowedOnceUnderTheNameItCarries) {
    struct Case {
        const char* pressed;
        const char* three;
        const char* two;
        bool upgraded;
    };
    // In the third row btn_3 leads to btn_2, whose own name would buy the upgrade; following stops
    // after one step, so nothing is bought.
    const Case cases[] = {
        {"btn_3", "btn_upgrade_combat", "", true},
        // A button carrying its own name, or another numbered button's, is not followed round.
        {"btn_3", "btn_3", "", false},
        {"btn_3", "btn_2", "btn_upgrade_combat", false},
        {"btn_2", "btn_3", "btn_3", false},
    };
    for (const Case& c : cases) {
        CommandWorld world;
        ASSERT_TRUE(world.ready);
        // This covers the price of 400 in every row, so a flag left false means the name was not
        // followed, not that money was short.
        world.screen->economy->Add(kGold, 1000);
        ASSERT_TRUE(world.OpenPanel(c.three, c.two));
        const int32_t gold = world.screen->economy->GetAmount(kGold);
        world.Press(c.pressed);
        EXPECT_EQ(world.screen->openPanel, nullptr) << c.pressed << " " << c.three << ": the panel goes";
        EXPECT_EQ(world.screen->children.count, 0) << "and is deleted";
        EXPECT_EQ(world.screen->combatUpgrade, c.upgraded) << c.pressed << " " << c.three;
        EXPECT_EQ(world.screen->economy->GetAmount(kGold), c.upgraded ? gold - 400 : gold);
    }
}

TEST(GameplayCommands, AnUpgradeIsBoughtOnceAndOnlyWithTheMoneyForIt) {
    struct Case {
        const char* command;
        // A pointer to member lets one loop check a different flag in each row.
        bool CGameplayScreen::*flag;
        int32_t resource;
    };
    const Case cases[] = {
        {"btn_upgrade_combat", &CGameplayScreen::combatUpgrade, kGold},
        {"btn_upgrade_lumber", &CGameplayScreen::lumberUpgrade, kGold},
        {"btn_upgrade_mine", &CGameplayScreen::miningUpgrade, kWood},
    };
    for (const Case& c : cases) {
        CommandWorld world;
        ASSERT_TRUE(world.ready);
        CEconomy& economy = *world.screen->economy;
        // Adding the difference, which may be negative, gives exactly 399 whatever the level
        // starts with: one short of the price.
        economy.Add(c.resource, 399 - economy.GetAmount(c.resource));
        world.Press(c.command);
        EXPECT_FALSE(world.screen->*c.flag) << c.command;
        EXPECT_EQ(economy.GetAmount(c.resource), 399);

        // 399 + 601 = 1000, enough for two purchases. One leaves 600 and a second would leave 200,
        // so the check below shows that the repeat is refused though it could be paid for.
        economy.Add(c.resource, 601);
        world.Press(c.command);
        world.Press(c.command);
        EXPECT_TRUE(world.screen->*c.flag) << c.command;
        EXPECT_EQ(economy.GetAmount(c.resource), 600) << c.command << ": charged once";
    }
}
