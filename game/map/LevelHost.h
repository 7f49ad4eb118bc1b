#pragma once

#include <cstdint>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "game/common/AlertKind.h"

class CApplication;
class CImageResource;
class CMapEconomy;
class CSurface;
class CUiElement;
class CWorldObject;
struct MapProp;

// What the map and the objects on it ask of the screen on which the level is played. That screen lives in
// a folder above the map and implements this interface.
class CLevelHost {
public:
    // The gameplay view on the screen, in screen pixels.
    virtual Rect GetViewRect() const = 0;
    // Lists a speaking object for the bubble pass; an object already listed stays listed once.
    virtual void AddSpeechBubble(CWorldObject* object) = 0;
    // One of the sprite sets the screen loads for the level ("MoveArrow", "BubbleHero", ...); null when it
    // has none of that name.
    virtual CImageResource* GetLevelSprites(const char* name) = 0;
    // A prop is leaving the map: every building but the given one (null: every building) drops it from its
    // resource sources and finds its gather point again.
    virtual void RemoveEntryPointFromBuildings(CWorldObject* building, MapProp* prop) = 0;
    // The town's economy; null while the level has none.
    virtual CMapEconomy* GetEconomy() = 0;
    // A line for the screen's message feed; nothing happens without one.
    virtual void PostMessage(const char* text) = 0;
    // Takes the object out of the selection and the followed object, and rebuilds the selection panels.
    virtual void Deselect(CWorldObject* object) = 0;
    // Takes the first occurrence of the object out of the selection and rebuilds the selection panels.
    virtual void RemoveFromSelection(CWorldObject* object) = 0;
    // The object the HUD follows, or null.
    virtual CWorldObject* GetFocusObject() = 0;
    virtual void SetFocusObject(CWorldObject* object) = 0;
    // Raises a level statistic to the value when the value is larger.
    virtual void RaiseStat(int32_t stat, int32_t value) = 0;
    virtual void SetPopulationStat(int32_t value) = 0;
    // Every task drops what it holds of an object that leaves play; called before the object is deleted.
    virtual void NotifyObjectRemoved(CWorldObject* object) = 0;

    // --- What the map view's drawing asks ---------------------------------------------------------------
    // A host without a screen (a tool, a test) answers these as nothing selected, every alert shown and
    // nothing more to draw.
    virtual bool IsSelected(const CWorldObject* object);
    // The player switched off the alerts of that kind (kAlertKindEmploy, kAlertKindFood, kAlertKindHomeless).
    virtual bool IsAlertDisabled(int32_t alertKind);
    // The bubbles of the listed speakers; screen position = world position - offset.
    virtual void DrawSpeechBubbles(CSurface* surface, int32_t offsetX, int32_t offsetY);
    // Every running train whose track lies on the half-cell row, drawn before the characters of that row.
    virtual void DrawTrainsOnRow(CSurface* surface, int32_t halfRow, int32_t offsetX, int32_t offsetY,
                                 const Rect& clip);
    // The camera's top-left in 24.8 display pixels; level files and saved games keep it.
    virtual Vec2 GetCamera() const = 0;
    virtual void SetCamera(const Vec2& camera) = 0;

    // --- What the terrain tools ask of the screen. A host without a HUD (the level compiler, map tests)
    // keeps these answers: no HUD elements are made, nothing is drawn or spawned.
    // The y where the bottom HUD bar begins; without a bar, the bottom of the view.
    virtual int32_t GetHudTop() const;
    // The bottom bar's buttons for tool mode.
    virtual void ShowToolBar() {}
    // An element of the HUD's layout file, made as a child of the screen at (x, y) with that horizontal
    // alignment; null when it cannot be made.
    virtual CUiElement* CreateHudElement(const char* /*name*/, int32_t /*x*/, int32_t /*y*/,
                                         int8_t /*alignment*/) {
        return nullptr;
    }
    // Deletes the bottom bar's two buttons and keeps these in their places; a host without a bar deletes
    // the new ones.
    virtual void ReplaceBottomBarButtons(CUiElement* left, CUiElement* right);
    // A pattern of half-cell squares from the half-cell: 0 green, 'e' nothing, anything else red; rows lie
    // 16 characters apart.
    virtual void DrawCellGrid(const char* /*pattern*/, int32_t /*columns*/, int32_t /*rows*/,
                              int32_t /*halfColumn*/, int32_t /*halfRow*/) {}
    // An explosion object at the world pixel, among the screen's effects.
    virtual void SpawnExplosion(int32_t /*x*/, int32_t /*y*/) {}
    // A bridge reached dry land; the play state keeps the flag and a task waits for it.
    virtual void SetBridgeCompleted() {}

protected:
    ~CLevelHost() = default;
};

// The game's application derives from this beside CApplication, so that anything holding the application
// reaches the open level.
class CLevelHostSource {
public:
    // The screen of the open level, or null.
    virtual CLevelHost* GetLevelHost() = 0;

protected:
    ~CLevelHostSource() = default;
};

// Null for a null application, one that is not the game's, or while no level is open.
CLevelHost* FindLevelHost(CApplication* app);
