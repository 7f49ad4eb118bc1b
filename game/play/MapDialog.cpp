#include "game/play/MapDialog.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/OrientedDrawing.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "engine/ui/UiCommand.h"
#include "engine/ui/UiText.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"
#include "game/common/LevelInfo.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/world/Character.h"

namespace {

constexpr int32_t kUnit = 1 << 16;

int32_t CeilDiv(int64_t a, int64_t b) {
    return static_cast<int32_t>((a + b - 1) / b);
}

// Picture pixels of the map pixel p at a 16.16 scale.
int32_t Scaled(int32_t p, int32_t scale) {
    return static_cast<int32_t>((static_cast<int64_t>(p) * scale) >> 16);
}

}  // namespace

CMapDialog::~CMapDialog() {
    FreeScratch();
}

void CMapDialog::FreeScratch() {
    delete scratch;
    scratch = nullptr;
}

bool CMapDialog::Init() {
    if (!LoadPage("root_MiniDlgMap")) return false;
    CGameplayScreen* screen = Screen();
    if (screen == nullptr || screen->map == nullptr || owner->backBuffer == nullptr) return false;
    const int32_t side = owner->backBuffer->GetWidth() / 4;
    scratch = NewSurfaceOriented(owner, side, side, false);
    if (scratch == nullptr || !RenderStep()) return false;
    auto* header = dynamic_cast<CUiText*>(FindElement("txtDumbHeader"));
    if (header != nullptr && screen->levelInfo != nullptr) {
        header->caption = screen->levelInfo->areaName;
        header->Align();
    }
    return true;
}

void CMapDialog::Update() {
    CMiniDialog::Update();
    if (!done && !RenderStep()) {
        // A map that cannot be drawn now keeps what is drawn so far.
        FreeScratch();
        done = true;
    }
}

bool CMapDialog::RenderStep() {
    CGameplayScreen* screen = Screen();
    CGameMap* map = screen != nullptr ? screen->map : nullptr;
    if (map == nullptr || scratch == nullptr) return false;
    const int32_t mapWidth = map->columns * map->cellSize;
    const int32_t mapHeight = map->rows * map->cellSize;
    const int32_t chunkWidth = scratch->GetWidth();
    const int32_t chunkHeight = scratch->GetHeight();
    if (mapWidth <= 0 || mapHeight <= 0 || chunkWidth <= 0 || chunkHeight <= 0) return false;
    const int32_t maxWidth = Metric(kHudMiniMapMaxWidth);
    const int32_t maxHeight = Metric(kHudMiniMapMaxHeight);
    // Rounded up, so that the limiting side fills its whole length; the other is cut to its own limit.
    scale = std::min(CeilDiv(static_cast<int64_t>(maxWidth) * kUnit, mapWidth),
                     CeilDiv(static_cast<int64_t>(maxHeight) * kUnit, mapHeight));
    usedWidth = std::min(Scaled(mapWidth, scale), maxWidth);
    usedHeight = std::min(Scaled(mapHeight, scale), maxHeight);
    if (usedWidth <= 0 || usedHeight <= 0) return false;
    scaleX = static_cast<int32_t>(static_cast<int64_t>(usedWidth) * kUnit / mapWidth);
    scaleY = static_cast<int32_t>(static_cast<int64_t>(usedHeight) * kUnit / mapHeight);
    if (picture == nullptr) {
        CGameServices* services = Services();
        picture = services != nullptr ? services->GetMiniMapSurface() : nullptr;
        if (picture == nullptr || picture->GetWidth() < usedWidth || picture->GetHeight() < usedHeight)
            return false;
        picture->FillRect(0, 0, usedWidth, usedHeight, 128, 128, 128);
    }
    const int32_t chunkColumns = CeilDiv(mapWidth, chunkWidth);
    const int32_t chunkRows = CeilDiv(mapHeight, chunkHeight);
    for (int32_t column = 0; column < chunkColumns && nextChunkRow < chunkRows; ++column) {
        if (!DrawChunk(column, nextChunkRow, mapWidth, mapHeight)) return false;
    }
    if (++nextChunkRow >= chunkRows) {
        FreeScratch();
        done = true;
    }
    PlaceView();
    return true;
}

// The back buffer is the canvas: the chunk is drawn at its corner, kept in the scratch surface and scaled
// into its place on the picture. The frame is drawn whole again before it is shown.
bool CMapDialog::DrawChunk(int32_t column, int32_t row, int32_t mapWidth, int32_t mapHeight) {
    CGameMap* map = Screen()->map;
    CSurface* buffer = owner->backBuffer;
    const int32_t left = column * scratch->GetWidth();
    const int32_t top = row * scratch->GetHeight();
    const int32_t width = std::min(scratch->GetWidth(), mapWidth - left);
    const int32_t height = std::min(scratch->GetHeight(), mapHeight - top);
    const Rect camera{left, top, width, height};
    if (!map->RefreshTileCache(buffer, 0, 0, camera)) return false;
    DrawChunkObjects(buffer, camera);
    CopySurfaceOriented(owner, buffer, scratch, 0, 0, width, height);
    const int32_t x0 = Scaled(left, scaleX);
    const int32_t y0 = Scaled(top, scaleY);
    // The last column and row reach the picture's edges, which the rounded-down scales fall short of.
    const int32_t x1 =
        left + width >= mapWidth ? usedWidth : std::min(Scaled(left + width, scaleX), usedWidth);
    const int32_t y1 =
        top + height >= mapHeight ? usedHeight : std::min(Scaled(top + height, scaleY), usedHeight);
    if (x1 > x0 && y1 > y0)
        StretchDrawOriented(picture, scratch, x0, y0, x1 - x0, y1 - y0, 0, 0, width, height);
    return true;
}

// The people, the trains and the marks over the chunk's cells as the map draws them in play. The people are
// drawn once a frame and clipped to the view; while the dialog holds the world still they were drawn in the
// last frame of play, and the chunk stands at the back buffer's corner rather than in the view. So for the
// chunk each one may be drawn again, and the view is the chunk.
void CMapDialog::DrawChunkObjects(CSurface* buffer, const Rect& camera) {
    CGameplayScreen* screen = Screen();
    CGameMap* map = screen->map;
    for (CMapCharacter* listed : map->characters) {
        if (auto* character = dynamic_cast<CCharacter*>(listed)) character->drawnThisFrame = 0;
    }
    const Rect playView = screen->viewRect;
    screen->viewRect = Rect{0, 0, camera.w, camera.h};
    map->Draw(buffer, 0, 0, camera);
    screen->viewRect = playView;
}

// The picture is centred across the screen; the outline is the view as it stands, kept inside, and closing
// without a tap leaves the camera where it was.
void CMapDialog::PlaceView() {
    CGameplayScreen* screen = Screen();
    const CSurface* buffer = owner->backBuffer;
    pictureX = (buffer->GetWidth() - usedWidth) / 2;
    pictureY = Metric(kHudMiniMapTop) + (buffer->GetHeight() - GetSize().h) / 2;
    const Rect shown = screen->GetViewRect();
    view.w = Scaled(shown.w, scaleX);
    view.h = Scaled(shown.h, scaleY);
    view.x = Scaled(screen->cameraX / 256, scaleX);
    view.y = Scaled(screen->cameraY / 256, scaleY);
    MoveViewTo(pictureX + view.x + view.w / 2, pictureY + view.y + view.h / 2);
    targetX = screen->cameraX / 256;
    targetY = screen->cameraY / 256;
}

void CMapDialog::MoveViewTo(int32_t px, int32_t py) {
    int32_t left = std::max(px - view.w / 2 - pictureX, 0);
    if (left >= usedWidth - view.w) left = usedWidth - view.w - 1;
    int32_t top = std::max(py - view.h / 2 - pictureY, 0);
    if (top >= usedHeight - view.h) top = usedHeight - view.h - 1;
    // A view larger than the picture starts at its corner rather than before it.
    view.x = std::max(left, 0);
    view.y = std::max(top, 0);
    if (scaleX > 0) targetX = static_cast<int32_t>(static_cast<int64_t>(view.x) * kUnit / scaleX);
    if (scaleY > 0) targetY = static_cast<int32_t>(static_cast<int64_t>(view.y) * kUnit / scaleY);
}

void CMapDialog::Draw() {
    CMiniDialog::Draw();
    CSurface* surface = owner->backBuffer;
    if (surface == nullptr || picture == nullptr) return;
    picture->DrawRegion(surface, pictureX, pictureY, usedWidth, usedHeight, 0, 0, 0);
    const int32_t left = pictureX + view.x;
    const int32_t top = pictureY + view.y;
    surface->DrawRect(left, top, view.w, view.h, 200, 0, 0);
    surface->DrawRect(left + 1, top + 1, view.w - 2, view.h - 2, 255, 30, 30);
}

bool CMapDialog::OnPointer(int32_t px, int32_t py, int kind) {
    const bool onPicture =
        px >= pictureX && px < pictureX + usedWidth && py >= pictureY && py < pictureY + usedHeight;
    if (!onPicture) return CMiniDialog::OnPointer(px, py, kind);
    if (done) MoveViewTo(px, py);
    return true;
}

void CMapDialog::MoveCameraToTarget() {
    Screen()->SetCamera({targetX * 256, targetY * 256});
}

int CMapDialog::OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) {
    CGameplayScreen* screen = Screen();
    if (command == kCommandActivated && name != nullptr && screen != nullptr) {
        const bool close = std::strcmp(name, "btnClose") == 0;
        const bool info = std::strcmp(name, "btnInfo") == 0;
        if (close || info) {
            MoveCameraToTarget();
            // The dialog leaves the tree here; only the screen is touched after it.
            screen->ClosePopups();
            if (info) screen->OnCommand(screen, kCommandActivated, "btn_hud_info", 0, 0);
            return 1;
        }
    }
    return CMiniDialog::OnCommand(sender, command, name, data, extra);
}
