#pragma once

#include <cstdint>

#include "engine/core/DynArray.h"
#include "engine/ui/ScrollingLabel.h"

class CBuilding;
class CCharacter;
class CGameplayScreen;
class CSurface;
class CUiElement;
class CWorldObject;
struct BuildingCommand;

// The widgets of the bottom HUD for the one selected character or building: the command buttons in their
// slots, the resident and worker buttons, the home and job buttons and the name labels; and the full panels
// the action button opens for the selection and for the terrain tools.
class CHudSelectionPanel {
public:
    explicit CHudSelectionPanel(CGameplayScreen& screen);
    ~CHudSelectionPanel();
    CHudSelectionPanel(const CHudSelectionPanel&) = delete;
    CHudSelectionPanel& operator=(const CHudSelectionPanel&) = delete;

    // Every caption the building panel's command buttons can show, in command order, then the two a
    // demolition button shows; null past the last.
    static const char* CommandCaption(int32_t index);

    // After every change of the selection: the widgets of the single selected object, the bar's mode and
    // the view's height.
    void Refresh();
    // The character's home or job changed while it is the one shown.
    void RefreshResident(const CWorldObject* character);
    void BuildCharacterHud();
    void RemoveCharacterHud();
    void BuildBuildingHud();
    void RemoveBuildingHud();
    void CreateCommandButtons();
    // After a command changed what is available; the focused button keeps the focus by its name.
    void RebuildCommandButtons();
    bool IsCommandAvailable(const CBuilding* building, const BuildingCommand& command) const;
    // The panel of the selection: the building's, else the character's or the group's.
    void ShowSelectionPanel();
    void ShowToolPanel();
    void ShowCharacterPanel();
    void ShowBuildingPanel();
    // The labels scroll once a frame.
    void UpdateLabels();

    CBuilding* selectedBuilding = nullptr;
    CCharacter* selectedCharacter = nullptr;
    // Not owned: a frame of the selected object's picture.
    CSurface* infoPanelPortrait = nullptr;
    int32_t infoPanelWidth = 0;
    int32_t infoPanelHeight = 0;
    // The building's command widgets in the order of its command list.
    CDynArray<CUiElement*> commandButtons{4};
    // The entries of commandButtons in slots 7 and 8.
    CUiElement* leftCommandButton = nullptr;
    CUiElement* rightCommandButton = nullptr;
    CScrollingLabel nameLabel;
    CScrollingLabel homeLabel;
    CScrollingLabel jobLabel;
    // The panel opened last from the action button, or null.
    CUiElement* openPanel = nullptr;

private:
    int32_t Metric(int32_t index) const;
    int32_t HudTop() const;
    // Null when the layout file lacks the element.
    CUiElement* Create(const char* file, const char* name);
    void Release(const char* name);
    void ReleaseCommandButtons();
    // The first selection as a building or a character when exactly one object is selected; false when it
    // has no picture to show.
    bool ShowSingleSelection();
    // The view loses the building panel's height while a building is selected; the camera keeps to the map.
    void ResizeView();
    void PlaceCommand(CUiElement* element, const BuildingCommand& command);
    bool ConditionsHold(const CBuilding* building, int32_t bits) const;
    bool TradeAllowed(int32_t kind) const;
    int32_t Amount(int32_t resource) const;
    bool UpgradeBought(int32_t kind) const;
    void FillBuildingPanel(CUiElement* panel);
    // A trading post's buy and sell headers stand only over trades on offer.
    void ShowTradeHeaders();
    void EndPlacementAndHarvest();
    void EndHarvest();

    CGameplayScreen& screen;
};
