/*
 * Builds a small gameplay screen in memory on which a test can try the HUD's alert bar and
 * tutorial pointer. CAlertTestApp prepares the metrics, back buffer, plain pictures and font
 * first, since AlertWorld hangs its screen and map on it and stops at once if it is not ready. A
 * generated layout text then names those same pictures, and the bar is laid out last. An early
 * return leaves ready false, so a test has to check ready before it uses the world.
 */
#include "tests/game/play/AlertFixture.h"

#include <cstring>

#include "engine/core/MemoryStream.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScreenLayout.h"
#include "game/common/DeviceType.h"
#include "game/common/ScreenMetrics.h"
#include "tests/support/ColourSprite.h"

namespace {

const char* const kAlertNames[] = {"attack",   "drunk", "employ", "food",   "hire",
                                   "homeless", "info",  "repair", "thirst", "harvest"};
const char* const kHudButtons[] = {"btn_hud_task", "btn_hud_map", "btn_hud_build", "btn_makecamp",
                                   "btn_next_unit"};

// Gives each alert button a picture set of its own name, "attack" becoming btn_alert_attack on
// both lines, while the other HUD buttons share hud_button. The set names must match the sprites
// CAlertTestApp adds.
std::string HudLayout() {
    std::string text;
    for (const char* name : kAlertNames)
        text += std::string("button = btn_alert_") + name + "\n    set = btn_alert_" + name + "\nend\n";
    for (const char* name : kHudButtons)
        text += std::string("button = ") + name + "\n    set = hud_button\nend\n";
    return text;
}

}  // namespace

CAlertTestApp::CAlertTestApp(int32_t width, int32_t height) {
    ScreenMetrics metrics;
    if (!::SetupScreenMetrics(metrics, width, height, 0)) return;
    std::memcpy(hudMetrics, metrics.hudMetrics, sizeof(metrics.hudMetrics));
    std::memcpy(scrollMetrics, metrics.scrollMetrics, sizeof(metrics.scrollMetrics));
    deviceType = ::ComputeDeviceType(width, height, 0);
    backBuffer = NewSurface();
    if (backBuffer == nullptr || !backBuffer->Create(width, height)) return;
    backBuffer->FreeAlpha();
    backBuffer->Clear(0, 0, 0);
    // Badges are 28 pixels square from a width of 480 on and 14 below; hud_button is twice as
    // wide, so 56 by 28 or 28 by 14.
    const int32_t badge = width >= 480 ? 28 : 14;
    for (const char* name : kAlertNames) {
        if (!AddColourSprite(*this, bank, (std::string("btn_alert_") + name).c_str(), 3,
                             ColourFrame{badge, badge, 200, 40, 40}))
            return;
    }
    if (!AddColourSprite(*this, bank, "hud_button", 3, ColourFrame{2 * badge, badge, 40, 40, 200})) return;
    const std::string folder = width >= 480 ? DV_VGA_FONT_DIR : DV_FONT_DIR;
    fontLoaded = font.Load((folder + "/font_main.jpg").c_str());
    ready = fontLoaded;
}

AlertWorld::AlertWorld(int32_t width, int32_t height) : app(width, height) {
    if (!app.ready) return;
    screen = new CGameplayScreen(&app);
    app.gameplayScreen = screen;
    screen->map = new CGameMap(&app, screen);
    if (!screen->map->AllocateCells(6, 4) || !screen->map->grid.Create(12, 8)) return;
    const std::string text = HudLayout();
    CMemoryStream stream;
    if (!stream.AllocBuffer(static_cast<int32_t>(text.size()))) return;
    std::memcpy(stream.buffer, text.data(), text.size());
    LayoutReader reader;
    // The parsed layout is filed under the name AddHudButton asks for later, and before the bar is
    // created and laid out.
    SharedLayout& slot = app.sharedLayouts[1];
    slot.layout = reader.ReadLayout(stream);
    slot.fileName = CHudAlertBar::kLayoutFile;
    if (slot.layout == nullptr) return;
    bar = new CHudAlertBar(&app);
    pointer = new CTutorialPointer(&app);
    screen->alertBar = bar;
    screen->tutorialPointer = pointer;
    settler.seeksJob = 1;
    settler.seeksHome = 1;
    drunk.displayName = "drunk";
    workplace.workerCapacity = 2;
    ready = bar->Layout();
}

AlertWorld::~AlertWorld() {
    // Runs before the members are destroyed, so the app and the type objects that characters and
    // buildings point to outlive the screen.
    delete screen;
}

CCharacter* AlertWorld::AddCharacter(const CharacterType* type, int32_t owner) {
    auto* character = new CCharacter(&app);
    character->type = type;
    character->owner = owner;
    screen->map->characters.Add(character);
    return character;
}

CBuilding* AlertWorld::AddBuilding(const BuildingType* type, int32_t state, int32_t owner) {
    auto* building = new CBuilding(&app);
    building->type = type;
    building->state = state;
    building->owner = owner;
    screen->map->buildings.Add(building);
    return building;
}

CCharacter* AlertWorld::AddTaskUnit() {
    auto* unit = new CCharacter(&app);
    screen->map->taskUnits.Add(unit);
    return unit;
}

CUiElement* AlertWorld::AddHudButton(const char* name, int32_t x, int32_t y) {
    return screen->CreateElementFromFile(CHudAlertBar::kLayoutFile, name, x, y, 0, false, 0, 0, false, 0, 0);
}
