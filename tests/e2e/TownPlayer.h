#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/platform/host/DesktopKey.h"

class CGameplayScreen;
class CPlayerHost;
class CTheGameGame;
class CWorldObject;

// A player of the gameplay screen who acts only as a person at the handheld can: through the host's keys
// and stylus, one event or two a frame. The tests give it intentions (tap this button, take this settler,
// send him there, build this here) and it turns each into the taps, drags and held keys that do it: a point
// of the world is first brought into view with the direction keys, a character is taken with a tap on him, an
// aimed order goes through the keypad cursor and the action key. It reads the screen's state only as a player
// reads the screen, to see where things stand and whether a gesture took; it never changes the world itself.
class CTownPlayer {
public:
    // One look per presented frame: carries on with the gesture under way. True while gestures remain.
    bool Play(CTheGameGame& game, CPlayerHost& host);
    bool Busy() const { return !gestures.empty(); }

    // --- Intentions, carried out in the order given ------------------------------------------------------
    // A HUD or dialog element, tapped once it stands still on the screen.
    void TapButton(const std::string& name);
    // The point of the world, brought into view and tapped: a plain tap (select a building, send the
    // selection there, pick up what lies there).
    void TapWorld(Vec2 world);
    // The same at an object (a building, a bandit), tapped where it stands as the tap is made.
    void TapObject(const CWorldObject* object);
    // The character alone selected, by a tap on him (after the next-unit button when others are selected with
    // him); nobody is ordered. Given up after a few tries.
    void Select(const CWorldObject* character);
    // Just these characters selected, by a lasso round them all begun where no person or bubble stands.
    void Lasso(std::vector<const CWorldObject*> group);
    // The keypad cursor steered onto a half-cell of the building where nobody stands and the action key
    // pressed there: the aimed order of the selection (move in, take the job, repair).
    void AimAt(const CWorldObject* building, int32_t tries = 3);
    // The building picked from the build list, its footprint dragged to the first lot near the point that
    // shows green, and the bar's Build button tapped.
    void Build(int32_t typeIndex, Vec2 near);
    // The footprint of a placement already started (a wagon's camp), placed the same way.
    void PlaceFootprint(Vec2 near);
    // The speech bubble over the object tapped, once its object has been brought into view.
    void TapBubble(const CWorldObject* object);
    void PressKey(DesktopKey key);
    void Wait(int32_t frames);
    // Waits, a minute of play at most, until the screen shows what the player waits for.
    void WaitUntil(std::function<bool(CGameplayScreen&)> until);

    // --- Tools and errands ------------------------------------------------------------------------------
    // The unit alone selected and sent into the named zone of the map, to its free half-cell nearest the
    // zone's middle.
    void SendInto(const CWorldObject* unit, const std::string& zone);
    // Nobody selected any more: the cancel key pressed until the selection is empty.
    void Deselect();
    // The building taken by a tap and its purchase button (a tool, a hire) tapped once for each buy.
    void BuyAt(const CWorldObject* building, const std::string& button, int32_t count = 1);
    // The tool taken from the HUD's tool bar, its aim tapped onto the point of the world and the tool used
    // there (a charge of dynamite laid on the cell).
    void UseTool(int32_t tool, Vec2 world);
    // The unit alone selected and the target tapped where it stands: a fighter or a hunter goes for it.
    void Attack(const CWorldObject* unit, const CWorldObject* target);
    // The character sent to the nearest thing lying about to be picked up, by a tap on it; false when
    // nothing lies about.
    bool PickUpNearest(const CWorldObject* character);
    // The person taken and directed onto the burning building with the keypad's aimed order: he fetches
    // water from a well and throws it on the fire.
    void DouseFire(const CWorldObject* person, const CWorldObject* building);

    // What the player sent, for the tests to see that the play was real.
    int32_t taps = 0;
    int32_t drags = 0;
    int32_t keyPresses = 0;
    // Gestures given up (the element never showed, the lot was never green...), and why the last one was.
    int32_t failures = 0;
    std::string lastFailure;

private:
    using Gesture = std::function<bool(CGameplayScreen&, CPlayerHost&)>;
    struct LotSearch;
    // A gesture given while another runs comes right after it, before the rest.
    void Then(Gesture gesture) { (running ? inserted : gestures).push_back(std::move(gesture)); }
    void GiveUp(const char* why);
    void HoldDirections(CPlayerHost& host, bool left, bool right, bool up, bool down);
    void BringIntoView(std::function<bool(CGameplayScreen&, Vec2&)> where);
    void SteerCursorTo(Vec2 world);
    void TryNextLot(const std::shared_ptr<LotSearch>& search);

    std::deque<Gesture> gestures;
    std::deque<Gesture> inserted;
    bool running = false;
    CTheGameGame* game = nullptr;
    // The direction keys the player holds down now: left, right, up, down.
    bool held[4] = {};
};
