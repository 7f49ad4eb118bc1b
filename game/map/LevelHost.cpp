/*
 * Finds the open level's host through the application and supplies the default answers for hosts
 * that lack a screen or HUD.
 */
#include "game/map/LevelHost.h"

#include "engine/core/RememberedCast.h"
#include "engine/ui/Application.h"
#include "engine/ui/ReleaseUiElement.h"
#include "engine/ui/UiElement.h"

// The application may be of another type, so the cast's result is tested before it is asked for
// the host.
CLevelHost* FindLevelHost(CApplication* app) {
    auto* source = RememberedCast<CLevelHostSource>(app);
    return source != nullptr ? source->GetLevelHost() : nullptr;
}

bool CLevelHost::IsSelected(const CWorldObject* /*object*/) {
    return false;
}

bool CLevelHost::IsAlertDisabled(int32_t /*alertKind*/) {
    return false;
}

void CLevelHost::DrawSpeechBubbles(CSurface* /*surface*/, int32_t /*offsetX*/, int32_t /*offsetY*/) {}

void CLevelHost::DrawTrainsOnRow(CSurface* /*surface*/, int32_t /*halfRow*/, int32_t /*offsetX*/,
                                 int32_t /*offsetY*/, const Rect& /*clip*/) {}

// A view with y 40 and height 600 gives 640.
int32_t CLevelHost::GetHudTop() const {
    const Rect view = GetViewRect();
    return view.y + view.h;
}

// Ownership of both buttons passes to this call, so without a bar to hold them they must be
// released here or they would leak.
void CLevelHost::ReplaceBottomBarButtons(CUiElement* left, CUiElement* right) {
    ReleaseUiElement(left);
    ReleaseUiElement(right);
}
