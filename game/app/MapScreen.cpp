/*
 * Shows the campaign map for one scenario and turns its two buttons into commands for the game.
 * Init loads the layout, takes a reference on each picture along with its position, starts the
 * menu music and saves. Draw then picks the pictures and frames from the scenario number alone.
 * The destructor gives the references back, also after an Init that stopped half way, because
 * entries not taken stay null.
 */
#include "game/app/MapScreen.h"

#include <cstring>

#include "engine/core/GameKey.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/UiCommand.h"
#include "engine/ui/UiElement.h"
#include "game/app/MenuLayouts.h"
#include "game/app/MusicTrack.h"
#include "game/app/TheGameGame.h"
#include "game/common/AppEvent.h"

namespace {

// The pictures are laid out for a screen 480 wide; a wide screen 320 high shows them shifted.
constexpr int32_t kPictureWidth = 480;
constexpr int32_t kWideScreenShift = 80;

bool Is(const char* name, const char* expected) {
    return name != nullptr && std::strcmp(name, expected) == 0;
}

}  // namespace

CMapScreen::CMapScreen(CTheGameGame* app, int32_t mode) : CTheGameScreen(app), scenario(mode) {}

CMapScreen::~CMapScreen() {
    for (CImageResource* picture : stagePictures)
        if (picture != nullptr) picture->Release();
    for (CImageResource* picture : markers)
        if (picture != nullptr) picture->Release();
    playButton = nullptr;
    menuButton = nullptr;
}

bool CMapScreen::Init() {
    CTheGameGame& game = Game();
    if (!LoadLayout(MapLayoutFile(game), "root_MAP")) return false;
    playButton = FindElement("btn_mapscreen_play");
    menuButton = FindElement("btn_mapscreen_menu");
    if (playButton != nullptr && playButton->parent != nullptr) playButton->parent->SetFocus(playButton);
    if (!TakePictures(kMapStages, kMapStageCount, stagePictures, stagePositions)) return false;
    if (!TakePictures(kMapMarkers, kMapMarkerCount, markers, markerPositions)) return false;
    game.PlayMusic(kMenuMusicTrack);
    // The map is the open screen now, so the resume slot says so.
    game.SaveResume();
    return true;
}

bool CMapScreen::TakePictures(const MapPicture* entries, int32_t count, CImageResource** pictures,
                              UiPoint* positions) {
    CTheGameGame& game = Game();
    if (game.spriteBank == nullptr || game.backBuffer == nullptr) return false;
    const int32_t width = game.backBuffer->GetWidth();
    const bool shifted = width > 400 && game.backBuffer->GetHeight() == 320;
    for (int32_t i = 0; i < count; ++i) {
        CImageResource* picture = game.spriteBank->Find(entries[i].name);
        if (picture == nullptr || !picture->Acquire()) return false;
        // Stored only after Acquire has succeeded, so the destructor never releases a picture that
        // was not taken.
        pictures[i] = picture;
        positions[i].x = game.GetHudMetric(entries[i].xMetric);
        positions[i].y = game.GetHudMetric(entries[i].yMetric);
        // A screen 480 wide shifts by 80 - 0 = 80 pixels, one 432 wide by 80 - ((480 - 432) >> 1)
        // = 56.
        if (shifted) positions[i].x += kWideScreenShift - ((kPictureWidth - width) >> 1);
    }
    return true;
}

void CMapScreen::Draw() {
    CGameScreen::Draw();
    if (!visible) return;
    // Markers go first, so the stage pictures lie over them where they meet. Scenario 5 draws the
    // map_done_cc marker, both frames of map_stage_cc and frame 0 of map_stage_hr; the other two
    // regions still show 0 frames.
    for (int32_t i = 0; i < kMapMarkerCount; ++i)
        if (MarkerShown(kMapMarkers[i], scenario)) DrawFrame(markers[i], 0, markerPositions[i]);
    for (int32_t i = 0; i < kMapStageCount; ++i) {
        const int32_t frames = StageFramesShown(kMapStages[i], scenario);
        for (int32_t frame = 0; frame < frames; ++frame)
            DrawFrame(stagePictures[i], frame, stagePositions[i]);
    }
}

void CMapScreen::DrawFrame(const CImageResource* picture, int32_t frame, const UiPoint& at) {
    CSurface* surface = picture != nullptr ? picture->GetFrame(frame) : nullptr;
    CSurface* target = Game().backBuffer;
    if (surface == nullptr || target == nullptr) return;
    surface->Draw(target, at.x, at.y, surface->GetWidth(), surface->GetHeight(), 0, 0);
}

bool CMapScreen::OnKey(int key, bool down) {
    if (key == kGameKeyLeft || key == kGameKeyRight) {
        // The release is swallowed as well, so the base screen never sees one half of a key press.
        if (down) SwapFocus();
        return true;
    }
    if (key == kGameKeyUp || key == kGameKeyDown) return true;
    return CGameScreen::OnKey(key, down);
}

void CMapScreen::SwapFocus() {
    if (playButton == nullptr || menuButton == nullptr) return;
    // Focus goes to the play button unless it already has it, so play is also the choice when
    // neither button is focused.
    CUiElement* next = playButton->parent != nullptr && playButton->parent->GetFocus() == playButton
                           ? menuButton
                           : playButton;
    if (next->parent != nullptr) next->parent->SetFocus(next);
}

int CMapScreen::OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) {
    if (command == kCommandActivated && Is(name, "btn_mapscreen_play")) {
        // Both events carry the scenario number; the resumed flag alone decides which of them is
        // sent.
        SendCommand(&Game(), resumed ? kEventStartLevel : kEventStartLevelRequest, name, scenario);
        return 1;
    }
    if (command == kCommandActivated && Is(name, "btn_mapscreen_menu")) {
        // A new game's map holds nothing worth continuing from.
        if (scenario != 0) Game().SaveResume();
        SendCommand(&Game(), kEventMainMenu, name, 0);
        return 1;
    }
    return CGameScreen::OnCommand(sender, command, name, data, extra);
}
