/*
 * Runs the in-game HUD: it loads or takes over the bar pictures, updates the counters, signs and
 * labels, chooses the music, carries out trades and draws the layers over the scene. Most of the
 * work is passed to member helpers that share the screen's state. LoadBottomBar and LoadTopBar
 * supply the pictures that drawing uses, and StartPlaying brings back the menu bar once loading
 * ends. A HUD can hand its pictures to the screen's successor, which takes them instead of loading
 * them again.
 */
#include "game/play/Hud.h"

#include <utility>

#include "engine/core/HeapString.h"
#include "engine/core/ReleaseOwned.h"
#include "engine/graphics/ImageLoader.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "game/common/DeviceType.h"
#include "game/common/GameServices.h"
#include "game/common/LevelInfo.h"
#include "game/common/SoundEffectList.h"
#include "game/map/GameMap.h"
#include "game/map/MapEconomy.h"
#include "game/map/ToolsManager.h"
#include "game/play/GameplayScreen.h"
#include "game/world/Disaster.h"
#include "game/world/DisasterManager.h"
#include "game/world/Economy.h"

CHud::CHud(CGameplayScreen& owner)
    : bar(owner),
      focus(owner),
      counters(owner),
      panel(owner),
      painter(owner, panel),
      signs(owner),
      screen(owner) {}

CHud::~CHud() {
    ReleaseOwned(hudBarPicture);
    ReleaseOwned(topBarPicture);
    ReleaseOwned(buildPanelPicture);
}

// The folder ends in a separator because LoadFolderPicture joins directory, folder and name
// without adding one.
const char* CHud::PictureFolder() const {
    switch (screen.owner->GetDeviceType()) {
        case kDeviceSquare320:
            return "ui_320\\";
        case kDeviceLandscape:
            return "ui_320x240\\";
        default:
            return "ui\\";
    }
}

// The building panel's picture keeps a folder of its own on the screens that share the QVGA one.
const char* CHud::PanelFolder() const {
    const int type = screen.owner->GetDeviceType();
    return type == kDeviceSquare320 || type == kDeviceLandscape ? PictureFolder() : "build_panel\\";
}

CSurface* CHud::LoadFolderPicture(const char* folder, const char* name) const {
    CHeapString directory;
    screen.owner->GetImageDirectory(directory);
    CHeapString inFolder;
    CHeapString::Concat(inFolder, directory, CHeapString(folder));
    CHeapString path;
    CHeapString::Concat(path, inFolder, CHeapString(name));
    return LoadPicture(screen.owner, path.CStr(), nullptr);
}

CSurface* CHud::HandedOrLoaded(CSurface*& handed, const char* folder, const char* name) const {
    // Taking a handed picture empties its source, so it has one owner at a time and can't be freed
    // twice.
    if (handed != nullptr) return std::exchange(handed, nullptr);
    return LoadFolderPicture(folder, name);
}

void CHud::HandPicturesTo(HudPictures& pictures) {
    // Frees what the receiver held before it is overwritten. The HUD's own fields become null as
    // the pictures move, so its destructor no longer owns them.
    pictures.Free();
    pictures.bar = std::exchange(hudBarPicture, nullptr);
    pictures.topBar = std::exchange(topBarPicture, nullptr);
    pictures.buildPanel = std::exchange(buildPanelPicture, nullptr);
}

bool CHud::LoadBottomBar() {
    hudBarPicture = HandedOrLoaded(screen.previousHudPictures.bar, PictureFolder(), "hud");
    if (hudBarPicture == nullptr) return false;
    // The height comes from the picture itself and is set before the buttons are created and the
    // signs placed. If a later step fails, the pictures loaded so far stay in their fields for the
    // destructor.
    screen.hudBarHeight = hudBarPicture->GetHeight();
    buildPanelPicture = HandedOrLoaded(screen.previousHudPictures.buildPanel, PanelFolder(), "build_panel");
    if (buildPanelPicture == nullptr) return false;
    if (!focus.CreateHudButtons()) return false;
    signs.Place();
    return bar.ShowMenuBar();
}

bool CHud::LoadTopBar() {
    topBarPicture = HandedOrLoaded(screen.previousHudPictures.topBar, PictureFolder(), "upper");
    return topBarPicture != nullptr;
}

int32_t CHud::TopBarHeight() const {
    // A hidden or missing bar takes no height.
    return topBarPicture != nullptr && !topBarHidden ? topBarPicture->GetHeight() : 0;
}

void CHud::StartPlaying() {
    counters.Invalidate();
    bar.Forget();
    // The loading dialog took the bar's place; the menu bar comes back over the first frame of play.
    bar.ShowMenuBar();
    ChooseMusic();
}

void CHud::Update() {
    ChooseMusic();
    signs.Update();
    if (!topBarHidden) counters.Update();
    panel.UpdateLabels();
}

// Runs on each update, so the track follows the game's state. An attack on the player comes before
// disasters, and a tornado or fire before drought or famine: with both a tornado and a drought,
// the storm track plays. With endMusic set, the calm track stays whatever happens.
void CHud::ChooseMusic() {
    CGameServices* services = screen.Services();
    if (screen.IsLoading() || services == nullptr || screen.map == nullptr) return;
    constexpr int32_t kFightTrack = 3;
    constexpr int32_t kStormTrack = 1;
    constexpr int32_t kDroughtTrack = 4;
    int32_t track = screen.calmMusicTrack;
    if (!endMusic && screen.map->IsPlayerUnderAttack()) {
        track = kFightTrack;
    } else if (!endMusic) {
        // The salute plays once the attack is over, if the fighting had reached level 2. Resetting
        // the level right after keeps it from repeating on the next update.
        if (screen.map->combatLevel >= 2) services->PlaySoundEffect(kSfxSalute);
        screen.map->combatLevel = 0;
        const CDisasterManager* disasters = screen.disasters;
        const auto running = [disasters](int32_t kind) {
            return disasters != nullptr && disasters->CountActive(kind) > 0;
        };
        if (running(kDisasterTornado) || running(kDisasterFire))
            track = kStormTrack;
        else if (running(kDisasterDrought) || running(kDisasterFamine))
            track = kDroughtTrack;
    }
    services->PlayMusic(track);
}

namespace {

struct TradeTerms {
    int32_t batch = 0;
    int32_t buyPrice = 0;
    int32_t sellPrice = 0;
    const char* name = nullptr;
};

// False for a resource the post does not trade.
bool TermsOf(const LevelInfo* level, int32_t resource, TradeTerms& terms) {
    if (level == nullptr) return false;
    if (resource == kResourceWood) {
        terms = {level->woodBatch, level->woodBuyPrice, level->woodSellPrice, "Wood"};
        return true;
    }
    if (resource == kResourceFood) {
        terms = {level->foodBatch, level->foodBuyPrice, level->foodSellPrice, "Food"};
        return true;
    }
    return false;
}

}  // namespace

void CHud::SellResource(int32_t resource) {
    TradeTerms terms;
    CEconomy* economy = screen.economy;
    if (economy == nullptr || !TermsOf(screen.levelInfo, resource, terms)) return;
    // The stock is checked before either change, so a trade happens whole or not at all. With a
    // batch of 20 at a price of 30, a stock of 50 drops to 30 and gold rises by 30; a stock of
    // exactly 20 may still be sold.
    if (economy->GetAmount(resource) < terms.batch) return;
    economy->Add(resource, -terms.batch);
    economy->Add(kResourceGold, terms.sellPrice);
    CHeapString line;
    line.Format("Sold %d %s for %d Gold", terms.batch, terms.name, terms.sellPrice);
    screen.PostMessage(line.CStr());
    // Commands that can no longer be paid go at once.
    panel.RebuildCommandButtons();
}

void CHud::BuyResource(int32_t resource) {
    TradeTerms terms;
    CEconomy* economy = screen.economy;
    if (economy == nullptr || !TermsOf(screen.levelInfo, resource, terms)) return;
    // The price covers the whole batch, not one unit, and gold equal to it is enough.
    if (economy->GetAmount(kResourceGold) < terms.buyPrice) return;
    economy->Add(kResourceGold, -terms.buyPrice);
    economy->Add(resource, terms.batch);
    CHeapString line;
    line.Format("Bought %d %s for %d Gold", terms.batch, terms.name, terms.buyPrice);
    screen.PostMessage(line.CStr());
    // Gold and stock have both changed, so the commands on offer are worked out again, as after a
    // sale.
    panel.RebuildCommandButtons();
}

void CHud::DrawOverScene() {
    if (CSurface* surface = screen.owner->backBuffer) painter.RedrawSelectedCharacters(surface);
}

void CHud::DrawBottomHud() {
    CSurface* surface = screen.owner->backBuffer;
    if (surface == nullptr) return;
    // Later calls paint over earlier ones, so the bar's background goes first and the portrait,
    // panel and texts follow. Moving it down would cover them.
    if (hudBarPicture != nullptr) hudBarPicture->Draw(surface, 0, screen.GetHudTop(), 0, 0, 0, 0);
    painter.DrawPortrait(surface);
    painter.DrawBuildingPanel(surface, buildPanelPicture);
    painter.DrawCharacterTexts(surface);
    painter.DrawMultiSelection(surface);
    if (screen.tools != nullptr) screen.tools->Draw();
    painter.DrawCameraCursor(surface);
    DrawTopBar(surface);
    signs.DrawFlipSigns(surface);
    signs.DrawLoanIndicator(surface);
}

void CHud::DrawFocusedCommandHighlight() {
    if (CSurface* surface = screen.owner->backBuffer) painter.DrawFocusedCommandHighlight(surface);
}

void CHud::DrawTopBar(CSurface* surface) {
    if (topBarHidden || topBarPicture == nullptr) return;
    topBarPicture->Draw(surface, screen.viewRect.x, 0, 0, 0, 0, 0);
    // The counters go on after the bar's picture, which would otherwise hide them.
    counters.Draw(surface);
}
