/*
 * Loads the game's data as a numbered list of steps, one per Update, while the logos fade and a
 * bar fills. Init must run first: it fills preloadNames, and both StepCount and the ranges in
 * LoadStep are worked out from its count. Update skips one frame, then sets the bar, runs LoadStep
 * for the current step and moves on. The last step only sets done, and the Update after it sends
 * the owner the main menu event. The order matters, as step 1 fills the sprite bank that the later
 * image steps search by name.
 */
#include "game/app/LoaderScreen.h"

#include <iterator>
#include <new>

#include "engine/core/SoundInterface.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/UiProgressBar.h"
#include "engine/ui/UiText.h"
#include "game/app/FailureReport.h"
#include "game/app/GameOptions.h"
#include "game/app/LoaderTips.h"
#include "game/app/PropImages.h"
#include "game/app/TheGameGame.h"
#include "game/common/AppEvent.h"
#include "game/common/CharacterSpriteAnchors.h"
#include "game/common/DeviceType.h"
#include "game/common/SoundEffectTable.h"

namespace {

constexpr int32_t kFrameRate = 33;
// The bar shows (step + 1) x 254 / steps, which the done step rounds to the full 256.
constexpr int32_t kProgressScale = 254;
constexpr int32_t kFirstPreloadStep = 3;
// The anchor table is in 480 x 640 pixels; the smaller screens show the sprites at half that size.
constexpr int32_t kVgaSpriteScale = 256;
constexpr int32_t kQvgaSpriteScale = 128;
constexpr const char* kMusicFile = "dustvale.s3m";

constexpr const char* kPreloadNames[] = {
    "terrain_dirt",
    "terrain_dryrock",
    "terrain_desert",
    "terrain_reddirt",
    "terrain_reddesert",
    "terrain_buildingdirt",
    "terrain_forestfloor",
    "terrain_prairie",
    "terrain_grass",
    "terrain_drygrass",
    "terrain_rock",
    "terrain_water",
    "terrain_drybed",
    "terrain_track",
    "terrain_trainbridge",
    "terrain_bridge",
    "terrain_fogofwar",
    "Explosion",
    "Crater",
    "5waySel",
    "dlgframeLT",
    "dlgframeT",
    "dlgframeRT",
    "dlgframeL",
    "dlgframeCenter",
    "dlgframeR",
    "dlgframeLB",
    "dlgframeB",
    "dlgframeRB",
    "button_normal",
    "i_hire_sheriff",
    "i_hire_deputy",
    "i_breakcamp",
    "i_lumbercamp",
    "i_minecamp",
    "i_sell",
    "i_sell_food",
    "i_sell_wood",
    "i_buy",
    "i_toy_irrigate",
    "i_toy_dynamite",
    "i_toy_bridge",
    "i_loan_100",
    "i_loan_1000",
    "i_loan_pay",
    "i_hire_mayor",
    "i_upgrade_combat",
    "i_upgrade_lumber",
    "i_upgrade_mine",
    "i_harvest_lumber",
    "i_harvest_gold",
    "i_buy_food",
    "i_buy_wood",
    "i_hire_gun",
    "i_destroy",
    "i_cancel",
    "i_makecamp",
    "i_quitjob",
    "i_upgrade_combat_sold",
    "i_upgrade_lumber_sold",
    "i_upgrade_mine_sold",
    "i_ratepanel",
    "char_sel_btn_housed",
    "char_sel_btn_employed",
    "bld_hud_housed",
    "bld_hud_employ",
};
// These 66 names and the 24 fixed steps make 90 counted steps, 0 to 89; the square screen's extra
// name makes 91. A new name lengthens the bar by itself, but this number must be raised with it.
static_assert(std::size(kPreloadNames) == 66);
// Only the square screen has a tasks dialog of its own.
constexpr const char* kSquarePreload = "dlgTasks";

struct LogoFade {
    const char* element;
    int32_t inDelay;
};

// Each text with its logo: in over 0.2 s, shown for a second, out over 0.2 s; delays in seconds as 24.8.
constexpr LogoFade kLogoFades[] = {
    {"txtFrom", 0},          {"imgLogoBrindle_BIG", 0},
    {"txtPresentedBy", 282}, {"imgLogoPelmora_BIG", 282},
    {"txtDevelopedBy", 563}, {"img_LogoTorvane_BIG", 563},
};
constexpr int32_t kLogoFadeLength = 51;
// Counted from the start of the fade-in, not its end, so a logo stands fully shown for 256 - 51 =
// 205 units, about 0.8 s. The first pair fades out from 256 to 307 while the second starts to fade
// in at 282, so the two overlap.
constexpr int32_t kLogoShownFor = 256;

}  // namespace

CLoaderScreen::CLoaderScreen(CTheGameGame* app) : CTheGameScreen(app) {}

bool CLoaderScreen::Init() {
    // The loader runs as fast as the device allows.
    owner->SetFrameRate(kFrameRate, false);
    CTheGameGame& game = Game();
    const int32_t width = game.backBuffer != nullptr ? game.backBuffer->GetWidth() : 0;
    const int32_t height = game.backBuffer != nullptr ? game.backBuffer->GetHeight() : 0;
    if (!LoadLayout(LayoutFileName(game.GetDeviceType(), width, height), "root_LOADER")) return false;
    progressBar = dynamic_cast<CUiProgressBar*>(FindElement("prg_LOAD_OBJECTS"));
    if (!PreloadImages()) return false;
    ShowTip();
    return StartLogoFades();
}

bool CLoaderScreen::PreloadImages() {
    for (const char* name : kPreloadNames)
        if (!AddPreloadName(name)) return false;
    // LoadPropImages takes dlgTasks out of the bank on the other devices, so preloading it there
    // would fail the loader.
    return Game().GetDeviceType() != kDeviceSquare || AddPreloadName(kSquarePreload);
}

// The array owns the copy once Add succeeds; if Add fails, the copy still belongs to this method
// and is deleted. After a failed allocation the delete gets null, which does nothing.
bool CLoaderScreen::AddPreloadName(const char* name) {
    auto* copy = new (std::nothrow) CHeapString(name);
    if (copy != nullptr && preloadNames.Add(copy)) return true;
    delete copy;
    return false;
}

void CLoaderScreen::ShowTip() {
    CUiElement* element = FindElement("txtTip");
    CGameOptions* options = Game().GetGameOptions();
    if (element == nullptr || options == nullptr) return;
    auto* tip = dynamic_cast<CUiText*>(element);
    const char* text = GetTipText(options->tipIndex);
    if (tip != nullptr && text != nullptr) {
        tip->caption = text;
        tip->Align();
    }
    // Moves on even when no text was shown, so a tipIndex of 200, for which GetTipText gives null,
    // becomes 0 instead of staying stuck.
    AdvanceTipIndex(*options);
}

bool CLoaderScreen::StartLogoFades() {
    for (const LogoFade& logo : kLogoFades) {
        CUiElement* element = FindElement(logo.element);
        if (element == nullptr) return false;
        element->StartFadeIn(logo.inDelay, kLogoFadeLength);
        element->StartFadeOut(logo.inDelay + kLogoShownFor, kLogoFadeLength);
    }
    return true;
}

void CLoaderScreen::Update() {
    CGameScreen::Update();
    if (skipFrame) {
        skipFrame = false;
        return;
    }
    if (done) {
        owner->SetFrameRate(kFrameRate, true);
        SendCommand(owner, kEventMainMenu, nullptr, 0);
        return;
    }
    // Set before the work, so the bar already counts the step about to run. With 90 steps, step 0
    // gives 254 / 90 = 2, step 89 gives 254 and the done step 91 x 254 / 90 = 256. The product
    // comes first because (step + 1) / 90 alone would be 0 in integers until step 89.
    if (progressBar != nullptr) progressBar->SetProgress((step + 1) * kProgressScale / StepCount());
    if (!LoadStep(step)) {
        CHeapString text;
        text.Format("Dustvale could not load its data: a data pack is missing or damaged (loading step %d).",
                    step);
        ReportFailure(text.CStr());
        owner->RequestQuit(1);
    }
    ++step;
}

bool CLoaderScreen::LoadStep(int32_t index) {
    CTheGameGame& game = Game();
    const int32_t firstEffect = kFirstPreloadStep + preloadNames.count;
    if (index == 0) return LoadMusic();
    if (index == 1) {
        game.InitRandomTable();
        return LoadPropImages(game);
    }
    if (index == 2) {
        SetCharacterSpriteAnchors(game.characterTypes,
                                  game.GetDeviceType() == kDeviceVga ? kVgaSpriteScale : kQvgaSpriteScale);
        return true;
    }
    // With 66 preloads these are steps 3 to 68, and the 21 effects follow as steps 69 to 89.
    if (index >= kFirstPreloadStep && index < firstEffect) return PreloadImage(index - kFirstPreloadStep);
    if (index >= firstEffect && index < firstEffect + kSfxCount) return LoadEffect(index - firstEffect);
    // The done index is 90 here. It meets the end of the effects only while kFixedSteps equals
    // kFirstPreloadStep + kSfxCount.
    if (index != StepCount()) return false;
    done = true;
    return true;
}

bool CLoaderScreen::LoadMusic() {
    CTheGameGame& game = Game();
    // Without a sound device the game runs silent.
    if (game.soundManager == nullptr) return true;
    CHeapString folder;
    game.GetSoundDirectory(folder);
    CHeapString path;
    CHeapString::Concat(path, folder, CHeapString(kMusicFile));
    if (game.soundManager->LoadMusic(path.CStr()) != 0) return false;
    game.musicLoaded = 1;
    return true;
}

bool CLoaderScreen::PreloadImage(int32_t index) {
    CImageResourceList* bank = Game().spriteBank;
    // A name the bank does not know fails the step and so ends the program; each preload name must
    // be one that step 1 has put there.
    CImageResource* image = bank != nullptr ? bank->Find(preloadNames[index]->CStr()) : nullptr;
    // The reference is kept for the whole run.
    return image != nullptr && image->Acquire();
}

bool CLoaderScreen::LoadEffect(int32_t index) {
    CSoundEffectTable* effects = Game().soundEffects;
    return effects != nullptr && effects->AcquireByIndex(index);
}
