/*
 * Watches the map's objects and keeps one button for each alert kind that at least one of them
 * raises. Update counts the raisers of each kind, adds or removes buttons to match, then slides
 * the row towards its centred targets. Counting and picking share one walk over the map's lists,
 * VisitRaising, so a position found by counting means the same object when it is picked. Buttons,
 * kinds and targets are parallel lists sorted by kind, and must be changed together.
 */
#include "game/play/AlertBar.h"

#include <algorithm>
#include <cstring>

#include "engine/ui/Application.h"
#include "engine/ui/ReleaseUiElement.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiElement.h"
#include "game/common/BuildingType.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/map/MapBuilding.h"
#include "game/map/ToolsManager.h"
#include "game/play/GameplayAppLink.h"
#include "game/play/GameplayCamera.h"
#include "game/play/GameplayScreen.h"
#include "game/play/Hud.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"

namespace {

// Indexed by alert kind, so the order must follow the kind codes: AddButton looks a name up by
// kind, and HandleCommand takes the matching index as the kind.
constexpr const char* kButtonNames[kAlertKindCount] = {
    "btn_alert_attack",   "btn_alert_drunk", "btn_alert_employ", "btn_alert_food",   "btn_alert_hire",
    "btn_alert_homeless", "btn_alert_info",  "btn_alert_repair", "btn_alert_thirst", "btn_alert_harvest"};

bool IsKind(int32_t kind) {
    return kind >= 0 && kind < kAlertKindCount;
}

// Kinds raised by the player's characters, the others by the player's buildings, info by anything that
// speaks.
bool IsCharacterKind(int32_t kind) {
    return kind == kAlertKindAttack || kind == kAlertKindDrunk || kind == kAlertKindEmploy ||
           kind == kAlertKindFood || kind == kAlertKindHomeless;
}

bool CharacterRaises(const CMapCharacter* object, int32_t kind) {
    const auto* character = dynamic_cast<const CCharacter*>(object);
    if (character == nullptr || character->owner != kOwnerPlayer) return false;
    switch (kind) {
        case kAlertKindAttack:
            return character->IsPlayerAttacking();
        case kAlertKindDrunk:
            return character->GetAI() != nullptr && character->GetAI()->IsDrunk();
        case kAlertKindEmploy:
            return character->SeeksJob() && character->GetJob() == nullptr;
        case kAlertKindFood:
            return character->IsHungry();
        case kAlertKindHomeless:
            return character->SeeksHome() && character->GetHome() == nullptr;
        default:
            return false;
    }
}

bool BuildingRaises(const CMapBuilding* object, int32_t kind) {
    const auto* building = dynamic_cast<const CBuilding*>(object);
    if (building == nullptr || building->owner != kOwnerPlayer) return false;
    const BuildingType* type = building->GetType();
    switch (kind) {
        case kAlertKindHire:
            // A building with room for 3 workers raises this at 0 to 2 workers, but not while it
            // is still under construction.
            return type != nullptr && type->workerCapacity > 0 &&
                   building->GetWorkerCount() < type->workerCapacity &&
                   building->GetState() != kBuildingUnderConstruction;
        case kAlertKindRepair:
            return building->GetState() == kBuildingDamaged;
        case kAlertKindThirst:
            return building->lacksWater;
        case kAlertKindHarvest:
            return building->LacksResourceSource();
        default:
            return false;
    }
}

// Visits the list's objects that pass the test: the position'th is answered; every one is counted.
template <typename T, typename Test>
CWorldObject* Visit(const CDynArray<T*>& list, Test raises, int32_t position, int32_t& count) {
    for (T* object : list) {
        if (object == nullptr || !raises(object)) continue;
        // The count is compared before it grows, so position 0 is the first match. Position -1
        // matches nothing, and the whole list gets counted.
        if (count++ == position) return object;
    }
    return nullptr;
}

}  // namespace

CHudAlertBar::CHudAlertBar(CApplication* application) : app(application) {
    CGameServices* services = FindGameServices(app);
    // Stays null without the services; Layout, AddButton and the walk over the objects then refuse
    // to work.
    screen = services != nullptr ? services->GetGameplayScreen() : nullptr;
}

bool CHudAlertBar::Layout() {
    CGameServices* services = FindGameServices(app);
    if (app == nullptr || screen == nullptr || services == nullptr) return false;
    y = screen->GetHudTop() + services->GetHudMetric(kHudAlertBarY);
    centre = services->GetHudMetric(kHudNameLabelX) + services->GetHudMetric(kHudNameLabelWidth) / 2;
    spacing = services->GetHudMetric(kHudAlertSpacing);
    return true;
}

int32_t CHudAlertBar::SlideSpeed() const {
    const CGameServices* services = FindGameServices(app);
    // The metric is shifted down to whole pixels: 1024 gives 4 a frame, and anything from 0 to 255
    // gives 0, which leaves the buttons standing.
    return services != nullptr ? services->GetScrollMetric(kScrollAlertSlideSpeed) >> 8 : 0;
}

CUiElement* CHudAlertBar::FindButton(int32_t kind) const {
    for (int32_t i = 0; i < kinds.count; ++i)
        if (kinds[i] == kind) return buttons[i];
    return nullptr;
}

bool CHudAlertBar::AddButton(int32_t kind) {
    if (!IsKind(kind) || screen == nullptr) return false;
    // Making an element gives it the focus; the player's focus stays where it was.
    CUiNode* focused = screen->focus;
    // Created at x 0, because its place is known only after the targets are computed again with
    // the new button among them.
    CUiElement* button = screen->CreateElementFromFile(kLayoutFile, kButtonNames[kind], 0, y, 0, true, 0,
                                                       kFadeInDuration, false, 0, 0);
    screen->SetFocus(focused);
    if (button == nullptr) return false;
    if (auto* pressable = dynamic_cast<CUiButton*>(button)) pressable->pressShift = true;
    int32_t at = 0;
    // Finds the first kind not below the new one: with 1, 4 and 7 shown, kind 5 goes in at index
    // 2.
    while (at < kinds.count && kinds[at] < kind)
        ++at;
    if (!buttons.InsertAt(at, button)) {
        ReleaseUiElement(button);
        return false;
    }
    // The three lists stay in step: what was inserted goes again with the button.
    if (!kinds.InsertAt(at, static_cast<uint8_t>(kind))) {
        buttons.RemoveAt(at);
        ReleaseUiElement(button);
        return false;
    }
    // The 0 only makes room; ComputeTargets overwrites it together with the targets of the
    // neighbours.
    if (!targets.InsertAt(at, 0)) {
        kinds.RemoveAt(at);
        buttons.RemoveAt(at);
        ReleaseUiElement(button);
        return false;
    }
    ComputeTargets();
    // The new button goes straight to its target, while the ones already shown keep their x and
    // reach their new targets through Slide.
    button->MoveBy(targets[at], 0);
    SetHudSlot(kind, button);
    return true;
}

void CHudAlertBar::RemoveButton(int32_t kind) {
    for (int32_t i = 0; i < kinds.count; ++i) {
        if (kinds[i] != kind) continue;
        // The pointer is kept aside because the list entry goes before the element is released.
        CUiElement* button = buttons[i];
        buttons.RemoveAt(i);
        kinds.RemoveAt(i);
        targets.RemoveAt(i);
        ReleaseUiElement(button);
        ComputeTargets();
        // Clears the slot so that the HUD's focus does not keep a pointer to the released button.
        SetHudSlot(kind, nullptr);
        return;
    }
}

// The HUD's focus walks the alert buttons through their slots.
void CHudAlertBar::SetHudSlot(int32_t kind, CUiElement* button) {
    if (screen->hud != nullptr) screen->hud->focus.hudButtons[kind] = button;
}

void CHudAlertBar::ComputeTargets() {
    // With centre 400, spacing 40 and three buttons, left is 400 - 60 = 340 and the targets are
    // 340, 380 and 420.
    const int32_t left = centre - (targets.count * spacing) / 2;
    for (int32_t i = 0; i < targets.count; ++i)
        targets[i] = left + i * spacing;
}

void CHudAlertBar::Slide() {
    const int32_t speed = SlideSpeed();
    for (int32_t i = buttons.count - 1; i >= 0; --i) {
        const int32_t d = targets[i] - buttons[i]->x;
        // The last step is shortened to land exactly: 7 pixels to the left at speed 3 are covered
        // as -3, -3 and -1.
        if (d != 0) buttons[i]->MoveBy(std::clamp(d, -speed, speed), 0);
    }
}

void CHudAlertBar::Update() {
    for (int32_t kind = 0; kind < kAlertKindCount; ++kind) {
        const bool raised = CountAlert(kind) > 0;
        const bool shown = FindButton(kind) != nullptr;
        // When the button cannot be made, FindButton still answers null on the next frame, and the
        // attempt is repeated.
        if (raised && !shown) AddButton(kind);
        if (!raised && shown) RemoveButton(kind);
    }
    Slide();
}

bool CHudAlertBar::IsDisabled(int32_t kind) const {
    // Only character kinds can be switched off. The screen is used without a check, so callers
    // must have tested it, as VisitRaising does.
    return IsCharacterKind(kind) && screen->IsAlertDisabled(kind);
}

CWorldObject* CHudAlertBar::VisitRaising(int32_t kind, int32_t position, int32_t& count) const {
    // Visit only adds to the count, so it starts from 0 here; the early return below therefore
    // reports no raisers.
    count = 0;
    if (!IsKind(kind) || screen == nullptr || screen->map == nullptr || IsDisabled(kind)) return nullptr;
    const CGameMap& map = *screen->map;
    if (IsCharacterKind(kind))
        return Visit(
            map.characters, [kind](const CMapCharacter* c) { return CharacterRaises(c, kind); }, position,
            count);
    if (kind != kAlertKindInfo)
        return Visit(
            map.buildings, [kind](const CMapBuilding* b) { return BuildingRaises(b, kind); }, position,
            count);
    const auto speaks = [](const CWorldObject* object) { return object->HasSpeechBubble(); };
    // The count carries on from list to list. With 3 speaking characters, position 4 passes all of
    // them and picks the second speaking building.
    CWorldObject* found = Visit(map.characters, speaks, position, count);
    if (found == nullptr) found = Visit(map.buildings, speaks, position, count);
    if (found == nullptr) found = Visit(map.taskUnits, speaks, position, count);
    return found;
}

int32_t CHudAlertBar::CountAlert(int32_t kind) const {
    int32_t count = 0;
    VisitRaising(kind, -1, count);
    return count;
}

// The index advances before it is used. A kind that nothing raises leaves its cycle alone: there is no
// object to land on, and a count of 0 must never become a divisor or a bound.
CWorldObject* CHudAlertBar::NextAlertObject(int32_t kind) {
    const int32_t count = CountAlert(kind);
    if (count <= 0) return nullptr;
    // With three raisers and a stored 0, presses pick positions 1, 2, 0 and so on.
    int32_t next = alertCycle[kind] + 1;
    // The objects may have become fewer since the last press.
    if (next >= count) next = 0;
    alertCycle[kind] = static_cast<uint8_t>(next);
    int32_t visited = 0;
    // Walks the lists again with the same tests, so next, being below count, lands on an object as
    // long as nothing changed since the counting.
    return VisitRaising(kind, next, visited);
}

void CHudAlertBar::CycleAlert(int32_t kind) {
    if (screen == nullptr || !IsKind(kind)) return;
    if (screen->tools != nullptr && screen->tools->AreButtonsShown()) {
        screen->tools->RemoveHudButtons();
        if (screen->hud != nullptr) screen->hud->bar.ShowMenuBar();
    }
    // Done before an object is looked for, so a press cancels the placement even when nothing
    // raises the kind any more.
    screen->placement.CancelPlacement();
    CWorldObject* object = NextAlertObject(kind);
    if (object == nullptr) return;
    // For info the current selection stays as it is and only the camera moves.
    if (kind != kAlertKindInfo) screen->selector.SelectOnly(object);
    CentreCameraOn(object);
}

bool CHudAlertBar::HandleCommand(const char* name) {
    if (name == nullptr) return false;
    for (int32_t kind = 0; kind < kAlertKindCount; ++kind) {
        if (std::strcmp(name, kButtonNames[kind]) != 0) continue;
        CycleAlert(kind);
        // The name alone decides the answer: the command counts as handled even when the cycle
        // found no object.
        return true;
    }
    return false;
}

// The camera glides to the object, or jumps there when the player's options ask for it.
void CHudAlertBar::CentreCameraOn(const CWorldObject* object) {
    const CGameplayAppLink* link = FindGameplayAppLink(app);
    const bool jump = link != nullptr && link->IsInstantJumpOn();
    screen->CenterOnObject(object, jump ? CGameplayCamera::kInstantSpeed : kCentreSpeed);
}
