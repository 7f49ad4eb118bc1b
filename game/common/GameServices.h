#pragma once

#include <cstdint>

#include "engine/core/Rect.h"

class CApplication;
class CRecordStoreAccess;
class CGameplayScreen;
class CSurface;
struct BuildingType;
struct CharacterType;
struct SharedLayout;

// What every game folder below game/app asks of the game's application object. The application derives
// from it beside CApplication; FindGameServices reaches it from any owner pointer.
class CGameServices {
public:
    // A value in [0, n) from the game's random table; callers pass n >= 1.
    virtual int32_t Random(int32_t n) = 0;
    // An index into the effect table; an index outside it is ignored.
    virtual void PlaySoundEffect(int32_t effect) = 0;
    // The same effect repeated until stopped; the channel, or -1 when nothing plays.
    virtual int32_t PlayLoopedSoundEffect(int32_t effect) = 0;
    // Stops a channel a looped effect answered; -1 is ignored.
    virtual void StopSoundEffect(int32_t channel) = 0;
    // Loops track 0..7 of the music, going on when it plays already; any other value stops the music.
    virtual void PlayMusic(int32_t track) = 0;
    // A language string; " " when the string or the table is missing. The text stays valid until the
    // language changes.
    virtual const char* String(int32_t id) const = 0;
    // A value of the device's HUD metric table; 0 for an index outside it.
    virtual int32_t GetHudMetric(int32_t index) const = 0;
    // A value of the device's scroll metric table; 0 for an index outside it.
    virtual int32_t GetScrollMetric(int32_t index) const = 0;
    // Null outside 0..32.
    virtual const BuildingType* GetBuildingType(int32_t index) const = 0;
    // Null outside 0..31.
    virtual const CharacterType* GetCharacterType(int32_t index) const = 0;
    // The open gameplay screen, or null.
    virtual CGameplayScreen* GetGameplayScreen() = 0;
    // The gameplay view in display pixels; false when no gameplay screen is open.
    virtual bool GetGameplayView(Rect& view) = 0;
    // The cache of the layout files that many screens share: SharedLayout::kSlotCount slots, owned by the
    // application.
    virtual SharedLayout* GetSharedLayouts() = 0;
    // The one surface into which the menus' full-screen pictures are decoded; null before it is made.
    virtual CSurface* GetSharedBackground() = 0;
    // The store of saved games; null before it exists.
    virtual CRecordStoreAccess* GetSaveStore() = 0;
    // The level being played is the side level of the scenario selection.
    virtual bool IsSideLevelActive() const = 0;
    // The loading tip to show next, whose turn then passes to the one after it; null without options.
    virtual const char* TakeLoadingTip() = 0;
    // The surface the mini-map is drawn into, as large as the device's mini-map metrics; made on the first
    // call and kept; null when it cannot be made.
    virtual CSurface* GetMiniMapSurface() = 0;
    // The end-of-level joke statistic to show next, 0..23, whose turn then passes to the one after it; 0
    // without options.
    virtual int32_t TakeFunFactIndex() = 0;

protected:
    ~CGameServices() = default;
};

// Null for an application that is not the game's (as in engine tests) or a null one.
CGameServices* FindGameServices(CApplication* app);
