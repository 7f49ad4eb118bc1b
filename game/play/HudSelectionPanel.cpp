/*
 * Keeps the bottom HUD in step with the selection and fills the dialogs opened for it. Refresh
 * takes down what the previous selection showed, picks the new single building or character,
 * builds its buttons and labels, and switches the bar. For a building, the type's command list is
 * filtered by IsCommandAvailable, which serves both the button row and the building dialog, so the
 * two follow the same rules. selectedBuilding and selectedCharacter are the shared state: the
 * build, resize and dialog methods read them, so they have to be set before those run and cleared
 * only after the matching removal. Buttons outside the command list are found again by their
 * layout names.
 */
#include "game/play/HudSelectionPanel.h"

#include <cstdio>
#include <cstring>

#include "engine/core/HeapString.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "engine/ui/ReleaseUiElement.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/common/BuildingCommandKind.h"
#include "game/common/BuildingType.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/CharacterType.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"
#include "game/common/LevelInfo.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/map/MapBuilding.h"
#include "game/map/MapEconomy.h"
#include "game/map/ToolsManager.h"
#include "game/play/GameplayScreen.h"
#include "game/play/Hud.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/Economy.h"

namespace {

// Indexed by the command's kind.
constexpr const char* kCaptions[kBuildingCommandKindCount] = {
    "Resume Game",         "Destroy",        "Borrow 100 Gold", "Borrow 1000 Gold", "Repay Loan",
    "Buy Irrigation Tool", "Buy Dynamite",   "Buy Bridge",      "Buy Food",         "Buy Wood",
    "Sell Food",           "Sell Wood",      "Hire a Sheriff",  "Hire a Deputy",    "Hire a Gunslinger",
    "Appoint a Mayor",     "Harvest Wood",   "Harvest Gold",    "Make Lumber Camp", "Make Mining Camp",
    "Combat Upgrade",      "Lumber Upgrade", "Mining Upgrade",  "Break Camp",       "Make Wagon Camp",
};
constexpr const char* kCancelConstruction = "Cancel Construction";
constexpr const char* kDemolishBuilding = "Demolish Building";

// Condition bits of a command; bit 0 alone, or none, means always available.
enum ConditionBit : int32_t {
    // Fails for a building under construction as well as for a destroyed one, unlike
    // kBitNotDestroyed, which lets a construction site pass.
    kBitStanding = 1,
    kBitGold50 = 2,
    kBitGold75 = 3,
    kBitGold100 = 4,
    kBitGold150 = 5,
    kBitGold400 = 6,
    kBitWood400 = 7,
    kBitStaffed = 8,
    kBitIrrigationFree = 9,
    kBitDynamiteFree = 10,
    kBitBridgeFree = 11,
    kBitNotDestroyed = 12,
};

// Tests a bit by its position, not by a mask: bits of 18 has positions 1 and 4 set, so it asks for
// a standing building and 100 gold.
bool Has(int32_t bits, int32_t bit) {
    return ((bits >> bit) & 1) != 0;
}

// The sold picture an upgrade shows once bought.
const char* SoldPicture(int32_t kind) {
    switch (kind) {
        case kBuildingCommandCombatUpgrade:
            return "img_upgrade_combat";
        case kBuildingCommandLumberUpgrade:
            return "img_upgrade_lumber";
        case kBuildingCommandMiningUpgrade:
            return "img_upgrade_mine";
        default:
            return nullptr;
    }
}

// Accepts null, for which both casts fail and nothing happens, so callers can pass the result of
// FindElement directly. A text is aligned again after its caption changes.
void SetCaption(CUiElement* element, const char* text) {
    if (auto* button = dynamic_cast<CUiButton*>(element)) {
        button->caption = text;
        return;
    }
    if (auto* label = dynamic_cast<CUiText*>(element)) {
        label->caption = text;
        label->Align();
    }
}

void HideElement(CUiElement* root, const char* name) {
    if (CUiElement* element = root != nullptr ? root->FindElement(name) : nullptr) element->Hide();
}

}  // namespace

// The two indices just past the command kinds give the captions that replace "Destroy", depending
// on whether the building is still under construction. Other indices outside the table give null.
const char* CHudSelectionPanel::CommandCaption(int32_t index) {
    if (index >= 0 && index < kBuildingCommandKindCount) return kCaptions[index];
    if (index == kBuildingCommandKindCount) return kCancelConstruction;
    if (index == kBuildingCommandKindCount + 1) return kDemolishBuilding;
    return nullptr;
}

CHudSelectionPanel::CHudSelectionPanel(CGameplayScreen& owner) : screen(owner) {
    nameLabel.Init(owner.owner);
    nameLabel.centerFlag = true;
    homeLabel.Init(owner.owner);
    jobLabel.Init(owner.owner);
}

CHudSelectionPanel::~CHudSelectionPanel() {
    ReleaseCommandButtons();
}

// Without services each metric is 0, so elements are still built but collect at the origin of
// their offsets.
int32_t CHudSelectionPanel::Metric(int32_t index) const {
    CGameServices* services = screen.Services();
    return services != nullptr ? services->GetHudMetric(index) : 0;
}

int32_t CHudSelectionPanel::HudTop() const {
    return screen.GetHudTop();
}

// A null name gives null instead of a lookup, so a command without a button sprite simply gets no
// element.
CUiElement* CHudSelectionPanel::Create(const char* file, const char* name) {
    return name != nullptr ? screen.CreateElementFromFile(file, name, 0, 0, 0, false, 0, 0, false, 0, 0)
                           : nullptr;
}

void CHudSelectionPanel::Release(const char* name) {
    CUiElement* element = screen.FindElement(name);
    ReleaseUiElement(element);
}

// The order matters: the old HUD is removed while its selected pointer is still set, then the
// pointer is cleared, and only then is the new selection looked at. With several objects selected
// both pointers stay null and just the action bar is shown.
void CHudSelectionPanel::Refresh() {
    const bool anySelected = screen.selection.count > 0;
    if (anySelected) {
        if (screen.tools != nullptr) screen.tools->RemoveHudButtons();
        if (screen.hud != nullptr) screen.hud->focus.ClearHudFocus();
        EndPlacementAndHarvest();
    }
    if (selectedCharacter != nullptr) {
        RemoveCharacterHud();
        selectedCharacter = nullptr;
    }
    if (selectedBuilding != nullptr) {
        RemoveBuildingHud();
        selectedBuilding = nullptr;
        // Has to follow the clearing of selectedBuilding, because ResizeView takes the building
        // panel's height off the view as long as one is set.
        ResizeView();
    }
    infoPanelPortrait = nullptr;
    // A single object without a picture shows nothing and leaves the bar as it was.
    if (screen.selection.count == 1 && !ShowSingleSelection()) return;
    if (screen.hud == nullptr) return;
    if (anySelected) {
        screen.hud->bar.ShowActionBar();
        return;
    }
    // Reached only with an empty selection; otherwise the tool buttons were already removed at the
    // top.
    if (screen.tools != nullptr) screen.tools->RemoveHudButtons();
    screen.hud->bar.ShowMenuBar();
}

// Expects exactly one selected object. Returns false only for a building or character without a
// picture; an object of another class returns true, so the action bar still appears for it. The
// selected pointer is set only once a picture is found.
bool CHudSelectionPanel::ShowSingleSelection() {
    CWorldObject* only = screen.selection[0];
    if (auto* building = dynamic_cast<CBuilding*>(only)) {
        // The building's picture is the last frame of its sprite set.
        const CImageResource* sprites = building->sprites;
        // With 5 frames this takes frame 4. The count is tested first, since an empty set would
        // ask for frame -1.
        CSurface* portrait = sprites != nullptr && sprites->frameCount > 0
                                 ? sprites->GetFrame(sprites->frameCount - 1)
                                 : nullptr;
        if (portrait == nullptr) return false;
        infoPanelPortrait = portrait;
        infoPanelWidth = portrait->GetWidth();
        infoPanelHeight = portrait->GetHeight();
        // Set before the two calls below, which both read it: one to build the buttons, the other
        // to make room for the panel.
        selectedBuilding = building;
        BuildBuildingHud();
        ResizeView();
        return true;
    }
    if (auto* character = dynamic_cast<CCharacter*>(only)) {
        CSurface* portrait = character->portrait != nullptr ? character->portrait->GetFrame(0) : nullptr;
        if (portrait == nullptr) return false;
        infoPanelPortrait = portrait;
        infoPanelWidth = portrait->GetWidth();
        infoPanelHeight = portrait->GetHeight();
        selectedCharacter = character;
        BuildCharacterHud();
    }
    return true;
}

// Recomputes the view's height and the camera's lower limit; needed whenever a building panel
// appears or goes. Camera positions are in 1/256 pixel: with 50 rows of 32 pixels, a view of 480
// and a margin of 10, the limit is (1600 - 480 - 1 + 10) * 256 = 289024.
void CHudSelectionPanel::ResizeView() {
    const CSurface* buffer = screen.owner->backBuffer;
    if (buffer == nullptr || screen.map == nullptr) return;
    Rect& view = screen.viewRect;
    // A buffer 600 high with a bar of 100 and a view starting at 20 leaves 480; a building panel
    // of 60 reduces that to 420.
    view.h = buffer->GetHeight() - (screen.hudBarHeight + view.y);
    if (selectedBuilding != nullptr) view.h -= Metric(kHudBuildingPanelHeight);
    // The same margin below the map as the camera's bounds take when the level loads.
    screen.cameraMaxY =
        (screen.map->rows * screen.map->cellSize) * 256 - (view.h * 256 + 256) + screen.edgeMarginY * 256;
    // When a building panel closes the view grows and the limit drops, so a camera at the bottom
    // edge has to be pulled back up.
    if (screen.cameraY > screen.cameraMaxY) screen.cameraY = screen.cameraMaxY;
}

// Ignores a character that is not the one on show, so it can be called for whichever character
// changed. Unlike a new selection, a missing portrait does not stop the rebuild; the portrait's
// size just becomes 0.
void CHudSelectionPanel::RefreshResident(const CWorldObject* character) {
    if (character == nullptr || character != selectedCharacter) return;
    // A character that changed its type shows its new portrait; the old one's frames were released.
    const CImageResource* portraits = selectedCharacter->portrait;
    CSurface* portrait = portraits != nullptr ? portraits->GetFrame(0) : nullptr;
    infoPanelPortrait = portrait;
    infoPanelWidth = portrait != nullptr ? portrait->GetWidth() : 0;
    infoPanelHeight = portrait != nullptr ? portrait->GetHeight() : 0;
    BuildCharacterHud();
}

// Also runs again for a character already on show, which is why each button is released by name
// before it may be created anew. That also drops a button whose reason has gone, such as the home
// button after the home was lost.
void CHudSelectionPanel::BuildCharacterHud() {
    CCharacter* character = selectedCharacter;
    if (character == nullptr) return;
    const int32_t top = HudTop();
    const int32_t buttonsX = Metric(kHudCharButtonsX);
    const struct {
        const char* name;
        bool shown;
        int32_t metricY;
    } rows[] = {{"btn_char_sel_housed", character->home != nullptr, kHudCharHousedButtonY},
                {"btn_char_sel_employed", character->job != nullptr, kHudCharEmployedButtonY}};
    for (const auto& row : rows) {
        Release(row.name);
        if (!row.shown) continue;
        CUiElement* button = Create(CGameplayScreen::kHudLayoutFile, row.name);
        if (button == nullptr) continue;
        const UiSize size = button->GetSize();
        // The metrics give the button's centre, not its corner: a 20 by 16 button for the point
        // (100, 40) is moved by 90 across and top + 32 down.
        button->MoveBy(buttonsX - size.w / 2, top + Metric(row.metricY) - size.h / 2);
        if (auto* plain = dynamic_cast<CUiButton*>(button)) plain->pressShift = true;
    }
    const int32_t actionX = Metric(kHudCharActionButtonX);
    const int32_t actionY = top + Metric(kHudCharActionButtonY);
    const CharacterType* type = character->GetType();
    Release("btn_makecamp");
    Release("btn_quitjob");
    // Making camp is offered to covered wagons alone, and not where the level's disabled commands
    // include it. Quitting depends just on having a job.
    if (type != nullptr && type->index == kCharacterTypeCoveredWagon &&
        (screen.disabledCommands & BuildingCommandBit(kBuildingCommandMakeWagonCamp)) == 0)
        if (CUiElement* camp = Create(CGameplayScreen::kBuildPanelLayoutFile, "btn_makecamp"))
            camp->MoveBy(actionX, actionY);
    CUiElement* quit =
        character->job != nullptr ? Create(CGameplayScreen::kBuildPanelLayoutFile, "btn_quitjob") : nullptr;
    if (quit != nullptr) quit->MoveBy(actionX, actionY);

    CHeapString name = character->displayName;
    // A character without a name of its own is called after its type: "A " and a type shown as
    // "Settler" give "A Settler".
    if (name.IsEmpty())
        CHeapString::Concat(name, CHeapString("A "), type != nullptr ? type->displayName : CHeapString());
    const int32_t nameX = Metric(kHudNameLabelX);
    nameLabel.SetText(name.CStr(), nameX, top + Metric(kHudNameLabelY), Metric(kHudNameLabelWidth));
    const CBitmapFont* font = screen.owner->GetDefaultFont();
    // Lifts a label by half a line so that its text is centred on the y metric it shares with its
    // button; a line height of 14 moves it up 7.
    const int32_t halfLine = font != nullptr ? font->GetLineHeight() / 2 : 0;
    const int32_t labelX = Metric(kHudCharLabelX);
    const BuildingType* jobType = character->job != nullptr ? character->job->GetType() : nullptr;
    // The job's name ends 2 pixels before the quit button: with the button at 300 and the label at
    // 120 it gets 178. The 1000 is used when there is no button to stop at.
    const int32_t jobWidth = quit != nullptr ? quit->GetPosition().x - labelX - 2 : 1000;
    jobLabel.SetText(jobType != nullptr ? jobType->displayName.CStr() : "", labelX,
                     top + Metric(kHudCharEmployedButtonY) - halfLine, jobWidth);
    const BuildingType* homeType = character->home != nullptr ? character->home->GetType() : nullptr;
    // The home's name may reach as far as the right end of the name label above it, hence the
    // width counted from the label's own x.
    homeLabel.SetText(homeType != nullptr ? homeType->displayName.CStr() : "", labelX,
                      top + Metric(kHudCharHousedButtonY) - halfLine,
                      nameX + Metric(kHudNameLabelWidth) - labelX);
}

// The list has to match the names BuildCharacterHud creates; a button added there and not here
// would stay on screen after the selection changes.
void CHudSelectionPanel::RemoveCharacterHud() {
    for (const char* name : {"btn_char_sel_housed", "btn_char_sel_employed", "btn_makecamp", "btn_quitjob"})
        Release(name);
}

// The resident and worker buttons appear only for types with room for residents or workers, even
// if nobody is inside yet. A building without a type gets no buttons and no new name text.
void CHudSelectionPanel::BuildBuildingHud() {
    CBuilding* building = selectedBuilding;
    const BuildingType* type = building != nullptr ? building->GetType() : nullptr;
    if (type == nullptr) return;
    CreateCommandButtons();
    const int32_t top = HudTop();
    const struct {
        const char* name;
        bool shown;
        int32_t metricX;
    } rows[] = {{"btn_bldg_housed", type->residentCapacity > 0, kHudBldgHousedButtonX},
                {"btn_bldg_employ", type->workerCapacity > 0, kHudBldgEmployButtonX}};
    for (const auto& row : rows) {
        Release(row.name);
        if (!row.shown) continue;
        if (CUiElement* button = Create(CGameplayScreen::kHudLayoutFile, row.name)) {
            // Each y metric follows its x.
            button->MoveBy(Metric(row.metricX), top + Metric(row.metricX + 1));
            if (auto* plain = dynamic_cast<CUiButton*>(button)) plain->pressShift = true;
        }
    }
    const char* name = building->displayName.IsEmpty() ? " " : building->displayName.CStr();
    nameLabel.SetText(name, Metric(kHudNameLabelX), top + Metric(kHudNameLabelY), Metric(kHudNameLabelWidth));
}

// The list holds the elements themselves, so each is released before the list is emptied. The left
// and right pointers refer to elements of the same list and are cleared with it, or they would
// point at released buttons.
void CHudSelectionPanel::ReleaseCommandButtons() {
    for (int32_t i = commandButtons.count - 1; i >= 0; --i) {
        CUiElement* element = commandButtons[i];
        ReleaseUiElement(element);
    }
    commandButtons.RemoveAll();
    leftCommandButton = nullptr;
    rightCommandButton = nullptr;
}

// Replaces the whole row of command buttons for the selected building. A command that is not
// available gets no button, rather than a disabled one, so the row has to be rebuilt when gold,
// stock, staff or debt changes what is on offer.
void CHudSelectionPanel::CreateCommandButtons() {
    const BuildingType* type = selectedBuilding != nullptr ? selectedBuilding->GetType() : nullptr;
    if (type == nullptr) return;
    ReleaseCommandButtons();
    for (const BuildingCommand* command : type->commands) {
        if (command == nullptr) continue;
        // Asked before availability, because IsCommandAvailable refuses an upgrade already bought
        // and its sold picture would never be shown.
        const bool bought = UpgradeBought(command->commandId);
        if (!bought && !IsCommandAvailable(selectedBuilding, *command)) continue;
        CUiElement* element =
            bought ? Create(CGameplayScreen::kBuildPanelLayoutFile, SoldPicture(command->commandId))
                   : nullptr;
        // Covers the ordinary command and also a bought upgrade whose sold picture could not be
        // created, which then shows its normal button.
        if (element == nullptr)
            element = Create(CGameplayScreen::kBuildPanelLayoutFile, command->buttonSprite);
        if (element == nullptr) continue;
        // An element the list did not take would have nobody to release it later, so it is
        // released at once and left out.
        if (!commandButtons.Add(element)) {
            ReleaseUiElement(element);
            continue;
        }
        PlaceCommand(element, *command);
    }
    // Rebuilt after a trade too, so that a header never stands over trades that went away.
    if (type->index == kBuildingTypeTradingPost) ShowTradeHeaders();
}

// Has to run after all command buttons exist, since it looks for the trades by name. With only
// "btn_sell_wood" on offer, the sell header shows and the buy header hides.
void CHudSelectionPanel::ShowTradeHeaders() {
    const struct {
        const char* header;
        const char* first;
        const char* second;
    } headers[] = {{"btn_sell", "btn_sell_food", "btn_sell_wood"},
                   {"btn_buy", "btn_buy_food", "btn_buy_wood"}};
    for (const auto& header : headers) {
        CUiElement* element = screen.FindElement(header.header);
        if (element == nullptr) continue;
        if (screen.FindElement(header.first) != nullptr || screen.FindElement(header.second) != nullptr)
            element->Show();
        else
            element->Hide();
    }
}

// Slots 1 to 6 form the row, 7 sits at the panel's left and 8 against the right edge of the
// screen. An element with another slot stays where it was created. One that is not a button is
// placed too, but never becomes the left or right command.
void CHudSelectionPanel::PlaceCommand(CUiElement* element, const BuildingCommand& command) {
    const int32_t top = HudTop();
    const int32_t slot = command.slot;
    auto* button = dynamic_cast<CUiButton*>(element);
    if (button != nullptr && slot != 7 && slot != 8) button->pressShift = true;
    if (button != nullptr && slot == 7) leftCommandButton = element;
    if (button != nullptr && slot == 8) rightCommandButton = element;
    if (slot >= 1 && slot <= 6) {
        // The x metrics of the six slots follow one another, so slot 3 reads kHudCommandSlotX + 2.
        element->MoveBy(Metric(kHudCommandSlotX + slot - 1), top + Metric(kHudCommandRowY));
    } else if (slot == 7) {
        element->MoveBy(Metric(kHudBuildPanelX), top + Metric(kHudBuildPanelY));
    } else if (slot == 8) {
        // Right-aligned by the element's own width: on a screen 800 wide, a button of 50 is moved
        // to 750.
        element->MoveBy(screen.owner->screenWidth - element->GetSize().w, top + Metric(kHudBuildPanelY));
    }
}

void CHudSelectionPanel::RemoveBuildingHud() {
    EndHarvest();
    ReleaseCommandButtons();
    Release("btn_bldg_housed");
    Release("btn_bldg_employ");
}

// Used when the offer may have changed while the selection has not. The focus is remembered by
// name because the button objects are replaced; if the command is no longer offered, the search
// finds nothing and no focus is set here.
void CHudSelectionPanel::RebuildCommandButtons() {
    if (selectedBuilding == nullptr) return;
    CHeapString focusedName;
    if (auto* focused = dynamic_cast<CUiElement*>(screen.focus);
        focused != nullptr && focused->GetName() != nullptr)
        focusedName = focused->GetName();
    ReleaseCommandButtons();
    CreateCommandButtons();
    if (focusedName.IsEmpty()) return;
    if (CUiElement* again = screen.FindElement(focusedName.CStr())) screen.SetFocus(again);
}

// A new selection ends a placement and a harvest targeting in progress.
void CHudSelectionPanel::EndPlacementAndHarvest() {
    screen.placement.CancelPlacement();
    screen.placement.EndHarvest();
}

// The harvest target belongs to the building whose panel goes; the bar stays as it is.
void CHudSelectionPanel::EndHarvest() {
    screen.placement.harvestResource = -1;
}

// Without an economy the stock counts as 0, so conditions asking for gold or wood fail.
int32_t CHudSelectionPanel::Amount(int32_t resource) const {
    return screen.economy != nullptr ? screen.economy->GetAmount(resource) : 0;
}

// The flags belong to the screen and not to a building, so an upgrade bought in one building
// counts as bought in every other that offers it.
bool CHudSelectionPanel::UpgradeBought(int32_t kind) const {
    switch (kind) {
        case kBuildingCommandCombatUpgrade:
            return screen.combatUpgrade;
        case kBuildingCommandLumberUpgrade:
            return screen.lumberUpgrade;
        case kBuildingCommandMiningUpgrade:
            return screen.miningUpgrade;
        default:
            return false;
    }
}

// The building must not be null. Each set bit adds a condition and the first that fails ends the
// test; clear bits ask nothing.
bool CHudSelectionPanel::ConditionsHold(const CBuilding* building, int32_t bits) const {
    const int32_t state = building->GetState();
    // Tools are numbered 0 for irrigation, 1 for dynamite and 2 for a bridge. Without a level none
    // is locked.
    const auto toolLocked = [this](int8_t tool) {
        const LevelInfo* level = screen.levelInfo;
        if (level == nullptr) return false;
        for (int8_t locked : level->lockedTools)
            if (locked == tool) return true;
        return false;
    };
    if (Has(bits, kBitStanding) && (state == kBuildingUnderConstruction || state == kBuildingDestroyed))
        return false;
    const int32_t gold = Amount(kResourceGold);
    const struct {
        int32_t bit;
        int32_t need;
    } goldNeeds[] = {
        {kBitGold50, 50}, {kBitGold75, 75}, {kBitGold100, 100}, {kBitGold150, 150}, {kBitGold400, 400}};
    // Exactly the needed amount is enough. If several gold bits are set, the largest decides: with
    // 100 gold, bits for 75 and 150 together fail.
    for (const auto& need : goldNeeds)
        if (Has(bits, need.bit) && gold < need.need) return false;
    if (Has(bits, kBitWood400) && Amount(kResourceWood) < 400) return false;
    // Workers are asked for only in the player's own buildings; one with another owner passes with
    // nobody at work.
    if (Has(bits, kBitStaffed) && building->GetOwner() == kOwnerPlayer && building->GetWorkerCount() < 1)
        return false;
    if (Has(bits, kBitIrrigationFree) && toolLocked(0)) return false;
    if (Has(bits, kBitDynamiteFree) && toolLocked(1)) return false;
    if (Has(bits, kBitBridgeFree) && toolLocked(2)) return false;
    return !(Has(bits, kBitNotDestroyed) && state == kBuildingDestroyed);
}

bool CHudSelectionPanel::TradeAllowed(int32_t kind) const {
    const LevelInfo* level = screen.levelInfo;
    // Without a level there are no batches or prices, so the four trades are refused and other
    // kinds pass. The range test needs those four kinds to stay next to each other, with buying
    // food first and selling wood last.
    if (level == nullptr) return kind < kBuildingCommandBuyFood || kind > kBuildingCommandSellWood;
    switch (kind) {
        case kBuildingCommandSellFood:
            // Only whole batches are sold: with a batch of 20, a stock of 19 hides the sale and 20
            // allows it. Buying compares the gold with the price in the same way.
            return Amount(kResourceFood) >= level->foodBatch;
        case kBuildingCommandSellWood:
            return Amount(kResourceWood) >= level->woodBatch;
        case kBuildingCommandBuyFood:
            return Amount(kResourceGold) >= level->foodBuyPrice;
        case kBuildingCommandBuyWood:
            return Amount(kResourceGold) >= level->woodBuyPrice;
        default:
            return true;
    }
}

// The one test for offering a command. A level's disabled commands win over everything else, then
// come the command's own condition bits, and last the rules tied to particular kinds.
bool CHudSelectionPanel::IsCommandAvailable(const CBuilding* building, const BuildingCommand& command) const {
    if (building == nullptr) return false;
    const int32_t kind = command.commandId;
    if ((screen.disabledCommands & BuildingCommandBit(kind)) != 0) return false;
    // A copy, because the command belongs to the building type and must not change for the other
    // buildings. For destroying, bits of 2 become 4096: position 1 is cleared and position 12 set.
    int32_t bits = command.value;
    // A site can be pulled down, rubble cannot.
    if (kind == kBuildingCommandDestroy) bits = (bits & ~(1 << kBitStanding)) | (1 << kBitNotDestroyed);
    if (!ConditionsHold(building, bits)) return false;
    if (kind == kBuildingCommandDestroy && building->GetOwner() != kOwnerPlayer) return false;
    if (UpgradeBought(kind)) return false;
    if (!TradeAllowed(kind)) return false;
    // Hiring and appointing work in buildings of the player or of nobody, not in those of another
    // owner. The range relies on these kinds staying consecutive, from the sheriff to the mayor.
    if (kind >= kBuildingCommandHireSheriff && kind <= kBuildingCommandAppointMayor &&
        building->GetOwner() != kOwnerNobody && building->GetOwner() != kOwnerPlayer)
        return false;
    const int32_t debt = screen.economy != nullptr ? screen.economy->GetDebt() : 0;
    if (kind == kBuildingCommandRepayLoan) return debt > 0;
    // Borrowing needs the debt to be cleared and repaying needs one, so the two are never offered
    // together. Without an economy the debt counts as 0.
    if (kind == kBuildingCommandBorrow100 || kind == kBuildingCommandBorrow1000) return debt <= 0;
    return true;
}

// A selected building comes first; several selected objects share the character dialog. With
// nothing selected, no dialog is opened.
void CHudSelectionPanel::ShowSelectionPanel() {
    if (selectedBuilding != nullptr) {
        ShowBuildingPanel();
        return;
    }
    if (selectedCharacter != nullptr || screen.selection.count > 1) ShowCharacterPanel();
}

void CHudSelectionPanel::ShowToolPanel() {
    // The dialog is looked up only after the action has run. If it is not found, openPanel keeps
    // its previous value.
    screen.RunAction("SHOW_TOOLS");
    CUiElement* panel = screen.FindElement("dlg_Tool");
    if (panel == nullptr) return;
    const char* const places[] = {"btnPlaceIrrigation", "btnPlaceDynamite", "btnPlaceBridge"};
    // The index serves both arrays, so the order of the button names has to match the tool
    // numbers: irrigation, dynamite, bridge. A tool with no uses left loses its button.
    for (int32_t tool = 0; tool < 3; ++tool)
        if (screen.tools == nullptr || screen.tools->uses[tool] < 1) HideElement(panel, places[tool]);
    // Where the dialog has the long resume button, the short one is hidden so that the two do not
    // appear together.
    if (panel->FindElement("btnResumeGameLong") != nullptr) HideElement(panel, "btnResumeGame");
    openPanel = panel;
}

void CHudSelectionPanel::ShowCharacterPanel() {
    screen.RunAction("SHOW_CHAR");
    CUiElement* panel = screen.FindElement("dlg_Sel_Character");
    if (panel == nullptr) return;
    if (selectedCharacter != nullptr) {
        const CCharacter& character = *selectedCharacter;
        if (character.home == nullptr) HideElement(panel, "btn_ACh_House");
        if (character.job == nullptr) HideElement(panel, "btn_ACh_Work");
        const CharacterType* type = character.GetType();
        // The special button has two roles. A covered wagon gets it as "Make Camp", with or
        // without a job, unless that command is disabled; for other characters it stays only while
        // they have a job and keeps the layout's caption.
        if (type != nullptr && type->index == kCharacterTypeCoveredWagon) {
            if ((screen.disabledCommands & BuildingCommandBit(kBuildingCommandMakeWagonCamp)) != 0)
                HideElement(panel, "btn_ACh_Special");
            else
                SetCaption(panel->FindElement("btn_ACh_Special"), "Make Camp");
        } else if (character.job == nullptr) {
            HideElement(panel, "btn_ACh_Special");
        }
        if (!character.displayName.IsEmpty())
            SetCaption(panel->FindElement("txt_Character"), character.displayName.CStr());
    } else {
        // Several objects have no single home, job or position to go to, so the buttons meant for
        // one character are hidden.
        for (const char* name : {"btn_ACh_House", "btn_ACh_Work", "btn_ACh_Special", "btn_ACh_Camera"})
            HideElement(panel, name);
        SetCaption(panel->FindElement("txt_Character"), "Units");
    }
    openPanel = panel;
}

void CHudSelectionPanel::ShowBuildingPanel() {
    screen.RunAction("SHOW_BLDG");
    CUiElement* panel = screen.FindElement("dlg_Sel_Building");
    if (selectedBuilding == nullptr || panel == nullptr) return;
    FillBuildingPanel(panel);
    if (!selectedBuilding->displayName.IsEmpty())
        SetCaption(panel->FindElement("txt_Building"), selectedBuilding->displayName.CStr());
    openPanel = panel;
}

// The panel's buttons "btn_1", "btn_2", ... in order: residents, workers, then every command on offer; the
// rest are hidden. Each carries the name of the command it stands for.
void CHudSelectionPanel::FillBuildingPanel(CUiElement* panel) {
    // The caller has made sure that a building is selected. The dialog is filled once, when it
    // opens, so its counts and commands are those of that moment.
    const CBuilding& building = *selectedBuilding;
    const BuildingType* type = building.GetType();
    if (type == nullptr) return;
    int32_t next = 1;
    // Each call uses up a number, even if no such button exists. For a type with residents but no
    // workers, btn_1 shows the housed count and btn_2 the first command.
    const auto nextButton = [panel, &next]() {
        char name[16];
        std::snprintf(name, sizeof name, "btn_%d", next++);
        return dynamic_cast<CUiButton*>(panel->FindElement(name));
    };
    CHeapString text;
    if (type->residentCapacity > 0) {
        if (CUiButton* button = nextButton()) {
            text.Format("Housed: %d/%d", building.GetResidentCount(), type->residentCapacity);
            button->caption = text;
            button->commandName = "btn_bldg_housed";
        }
    }
    if (type->workerCapacity > 0) {
        if (CUiButton* button = nextButton()) {
            text.Format("Employed: %d/%d", building.GetWorkerCount(), type->workerCapacity);
            button->caption = text;
            button->commandName = "btn_bldg_employ";
        }
    }
    for (const BuildingCommand* command : type->commands) {
        if (command == nullptr || command->buttonSprite == nullptr) continue;
        // The trade headers are in the command list too, but they are headings and not something
        // to choose, so they take no button here.
        if (std::strcmp(command->buttonSprite, "btn_buy") == 0 ||
            std::strcmp(command->buttonSprite, "btn_sell") == 0)
            continue;
        if (!IsCommandAvailable(&building, *command)) continue;
        CUiButton* button = nextButton();
        // The dialog has run out of buttons; the remaining commands are left out.
        if (button == nullptr) break;
        const int32_t kind = command->commandId;
        const char* caption = kind >= 0 && kind < kBuildingCommandKindCount ? kCaptions[kind] : "";
        // Destroying a building under construction is worded as a cancellation, so the caption
        // depends on the state and not just on the kind.
        if (kind == kBuildingCommandDestroy)
            caption =
                building.GetState() == kBuildingUnderConstruction ? kCancelConstruction : kDemolishBuilding;
        button->caption = caption;
        button->commandName = command->buttonSprite;
    }
    // Hides from the first unused number up to the first number without a button, so the layout's
    // numbering must have no gaps.
    for (CUiButton* button = nextButton(); button != nullptr; button = nextButton())
        button->Hide();
}

// The name serves buildings and characters alike, while the job and home labels need a character
// that has them. With several objects selected both pointers are null and no label is updated.
void CHudSelectionPanel::UpdateLabels() {
    if (selectedBuilding == nullptr && selectedCharacter == nullptr) return;
    nameLabel.Update();
    if (selectedCharacter == nullptr) return;
    if (selectedCharacter->job != nullptr) jobLabel.Update();
    if (selectedCharacter->home != nullptr) homeLabel.Update();
}
