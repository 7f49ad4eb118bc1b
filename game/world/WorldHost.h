#pragma once

#include <cstdint>

#include "game/map/LevelHost.h"

class CApplication;
class CEconomy;
class CGameMap;
class CResourcePopupList;

// What the buildings, the economy and the resource pop-ups ask of the screen on which the level is played,
// beyond what the map asks of it. That screen lives in a folder above and implements this interface in
// place of CLevelHost.
class CWorldHost : public CLevelHost {
public:
    // Null while the level has none.
    virtual CGameMap* GetMap() = 0;
    virtual CEconomy* GetTownEconomy() = 0;
    virtual CResourcePopupList* GetResourcePopups() = 0;
    // Adds the amount to a level statistic (LevelStat).
    virtual void AddStat(int32_t stat, int32_t amount) = 0;
    virtual void ClearStat(int32_t stat) = 0;
    virtual bool IsLumberUpgradeBought() const = 0;
    virtual bool IsMiningUpgradeBought() const = 0;
    // Rebuilds the panel of the current selection.
    virtual void RefreshSelectionPanel() = 0;
    // The resident panel shows that character: it is built again.
    virtual void RefreshResidentPanel(const CWorldObject* character) = 0;
    // The HUD counters show the economy again at the next frame.
    virtual void InvalidateCounters() = 0;
    // A character of that owner died in this level.
    virtual void AddCasualty(int32_t owner) = 0;

protected:
    ~CWorldHost() = default;
};

// Null for a null application, one that is not the game's, while no level is open, or when the open
// level's screen offers only CLevelHost.
CWorldHost* FindWorldHost(CApplication* app);
