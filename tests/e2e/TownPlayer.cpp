/*
 * Plays the game the way a person with stylus and keys would, as a queue of small gestures. The
 * town routines towards the end look at the map and the stores, choose one thing to do and queue
 * it; the routines before them turn that into taps, lassos, cursor moves and key presses. Play
 * runs the gesture at the front once a call until it returns true, and what that gesture queued
 * runs before the rest. A gesture that gives up counts a failure and lets the queue go on, so
 * callers look at the map again instead of trusting that an order took.
 */
#include "tests/e2e/TownPlayer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <utility>

#include "engine/ui/UiElement.h"
#include "game/app/MapScreen.h"
#include "game/app/StartMenuScreen.h"
#include "game/app/TheGameGame.h"
#include "game/common/BuildingType.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/CharacterType.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/GameServices.h"
#include "game/common/LevelInfo.h"
#include "game/common/Owner.h"
#include "game/map/FogOfWar.h"
#include "game/map/GameMap.h"
#include "game/map/MapEconomy.h"
#include "game/map/MapProp.h"
#include "game/map/ToolsManager.h"
#include "game/play/BuildingsDialog.h"
#include "game/play/GameplayScreen.h"
#include "game/play/Hud.h"
#include "game/play/MiniDialogList.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"
#include "game/world/Economy.h"
#include "tests/e2e/MenuPlayer.h"

namespace {

// How long a gesture may wait for what it needs before the player gives it up: a minute of play.
constexpr int32_t kPatience = 33 * 60;
// Half the side of the lasso drawn round a character, in screen pixels: past the drag threshold.
constexpr int32_t kLassoHalf = 10;
// The handheld's key 1, the HUD focus key until the player binds another.
constexpr auto kFocusKey = static_cast<DesktopKey>('1');
constexpr DesktopKey kDirections[4] = {DesktopKey::Left, DesktopKey::Right, DesktopKey::Up, DesktopKey::Down};

// A dialog or panel stands over the map: the world, the camera and the cursor wait for it.
bool WorldWaits(CGameplayScreen& screen) {
    // Any one of these is enough to stop the map. Several gestures do not count the time spent
    // here against their patience, so a long dialog does not make them fail.
    return screen.taskText.shown || screen.taskTextDialog != nullptr || screen.currentPopup != nullptr ||
           screen.openPanel != nullptr || screen.IsPopupOpen();
}

// Takes dx off the left and the right and dy off the top and the bottom: a width of 100 with dx 12
// becomes 76. Negative values grow the rectangle instead, which OneLassoTakes relies on.
Rect Inset(const Rect& rect, int32_t dx, int32_t dy) {
    return Rect{rect.x + dx, rect.y + dy, rect.w - 2 * dx, rect.h - 2 * dy};
}

// A HUD element stands over the screen point: a tap there would reach the element, not the map.
bool Covered(CGameplayScreen& screen, int32_t x, int32_t y) {
    for (CUiNode* child : screen.children)
        if (child != nullptr && child->IsVisible() && child->HitTest(x, y)) return true;
    return false;
}

// The result holds only for where the camera stands now. Gestures therefore keep the world point
// while they wait and work out the screen point just before they press.
Vec2 ScreenPoint(const CGameplayScreen& screen, Vec2 world) {
    return {screen.WorldToScreenX(world.x), screen.WorldToScreenY(world.y)};
}

Vec2 CentreOf(const CWorldObject& object) {
    return {object.CentreX(), object.CentreY()};
}

// Compares addresses only and never looks into the object, so it can be asked about one that has
// already left the map. It has to come before calls such as CentreOf, which read the object. Null,
// or a screen without a map, gives false.
bool StillThere(const CGameplayScreen& screen, const CWorldObject* object) {
    if (object == nullptr || screen.map == nullptr) return false;
    for (const CMapCharacter* character : screen.map->characters)
        if (character == object) return true;
    for (const CMapCharacter* unit : screen.map->taskUnits)
        if (unit == object) return true;
    for (const CMapBuilding* building : screen.map->buildings)
        if (building == object) return true;
    return false;
}

// The gameplay screen is searched first, then the scenario map, then the start menu, and the first
// one with a usable element of that name wins. An element that is hidden, blocked by a fade or
// still fading in counts as absent, so TapButton waits for it instead of pressing too early.
CUiElement* FindShown(CTheGameGame& game, const std::string& name) {
    for (CUiRoot* screen : {static_cast<CUiRoot*>(game.gameplay), static_cast<CUiRoot*>(game.scenarioMap),
                            static_cast<CUiRoot*>(game.startMenu)}) {
        if (screen == nullptr) continue;
        CUiElement* element = screen->FindElement(name.c_str());
        if (element != nullptr && element->IsVisible() && !element->IsFadeBlocked() && !element->IsFadingIn())
            return element;
    }
    return nullptr;
}

// With people selected a tap is their order, but a press on one of the player's people would take hold of
// him instead: the tap goes beside him, as near the point as the ground is clear.
Vec2 OrderPoint(CGameplayScreen& screen, Vec2 world) {
    if (screen.selection.count == 0) return world;
    // The rings go outwards in steps of a quarter cell: with cells of 48 pixels the step is 12,
    // and the fourth and last ring lies 48 pixels from the point.
    const int32_t step = screen.map->cellSize / 4;
    for (int32_t ring = 0; ring <= 4; ++ring) {
        for (int32_t dy = -ring; dy <= ring; ++dy) {
            for (int32_t dx = -ring; dx <= ring; ++dx) {
                // Keeps only the rim of the square, because the points inside it were tried in the
                // smaller rings: in ring 2, dx 1 with dy 1 is skipped and dx 2 with dy 1 is tried.
                if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
                const Vec2 point{world.x + dx * step, world.y + dy * step};
                const CMapCharacter* found = screen.map->FindCharacterAt(point.x, point.y);
                if (found != nullptr && found->GetOwner() == 1) continue;
                // Moved aside, the tap must not land on a building, where it would pick the building.
                const GridEntry* entry = screen.map->grid.GetEntry(screen.map->WorldToHalfCell(point.x),
                                                                   screen.map->WorldToHalfCell(point.y));
                // Ring 0 is the very point the caller asked for, so a building there is accepted:
                // the order may be meant for it. Only a point moved aside has to be free of
                // objects.
                if (ring == 0 || entry == nullptr || entry->object == nullptr) return point;
            }
        }
    }
    // Nothing within a cell's distance is clear, so the tap goes to the point asked for after all.
    return world;
}

}  // namespace

// Returns whether gestures are left, so it is called again and again until it says false. While
// the screen loads or has no map nothing runs, but the answer stays true as long as something
// waits. The game is remembered here for the gestures and for planning calls such as
// PickUpNearest, which returns false before the first Play.
bool CTownPlayer::Play(CTheGameGame& playing, CPlayerHost& host) {
    game = &playing;
    CGameplayScreen* screen = playing.gameplay;
    if (gestures.empty()) return false;
    if (screen == nullptr || screen->IsLoading() || screen->map == nullptr) return true;
    running = true;
    const bool finished = gestures.front()(*screen, host);
    running = false;
    // An unfinished gesture is run again from its top at the next call, so anything it queued this
    // time is dropped, or it would pile up frame by frame. A gesture must therefore queue its
    // follow-ups in the same call in which it returns true.
    if (!finished) {
        inserted.clear();
        return true;
    }
    gestures.pop_front();
    // What the finished gesture found still to do comes before the rest.
    while (!inserted.empty()) {
        // Taken from the back and pushed to the front, the follow-ups keep their order: A, B, C
        // are pushed as C, B, A and then run as A, B, C ahead of the older gestures.
        gestures.push_front(std::move(inserted.back()));
        inserted.pop_back();
    }
    return !gestures.empty();
}

// Does not stop anything by itself: it counts the failure and keeps the latest reason. The gesture
// that calls it then returns true, so the next one starts even though this one did not reach its
// goal.
void CTownPlayer::GiveUp(const char* why) {
    ++failures;
    lastFailure = why;
}

// The direction keys are released first, because the gesture that would have let go of them is
// dropped with the queue.
void CTownPlayer::LetGo(CPlayerHost& host) {
    HoldDirections(host, false, false, false, false);
    gestures.clear();
    inserted.clear();
}

// Only a change against held is sent to the host, so a gesture can call this every frame with what
// it wants now. The arguments, held and kDirections share the order left, right, up, down. The
// keys stay down between calls, so a gesture that used them has to release them all before it
// ends.
void CTownPlayer::HoldDirections(CPlayerHost& host, bool left, bool right, bool up, bool down) {
    const bool wanted[4] = {left, right, up, down};
    for (int32_t i = 0; i < 4; ++i) {
        if (wanted[i] == held[i]) continue;
        if (wanted[i]) {
            host.PressKey(kDirections[i]);
            ++keyPresses;
        } else {
            host.ReleaseKey(kDirections[i]);
        }
        held[i] = wanted[i];
    }
}

// --- Buttons ---------------------------------------------------------------------------------------------

void CTownPlayer::TapButton(const std::string& name) {
    // The stored point doubles as the state: a negative x means nothing is pressed yet. The press
    // goes to the middle of the element, and the lift at the next call goes to the same place
    // without looking the element up again, so it does not matter if the button has vanished
    // meanwhile.
    Then([this, name, frames = 0, at = Vec2{-1, -1}](CGameplayScreen&, CPlayerHost& host) mutable {
        if (at.x >= 0) {
            host.MouseUp(at.x, at.y);
            ++taps;
            return true;
        }
        CUiElement* element = FindShown(*game, name);
        if (element == nullptr) {
            // kPatience is 33 * 60 = 1980, so a button that never shows is given up at the 1981st
            // look.
            if (++frames > kPatience) {
                GiveUp(("no button " + name).c_str());
                return true;
            }
            return false;
        }
        const Rect box = element->GetBounds();
        at = {box.x + box.w / 2, box.y + box.h / 2};
        host.MouseDown(at.x, at.y);
        return false;
    });
}

void CTownPlayer::PressKey(DesktopKey key) {
    // The key goes down in one call and up in the next, so it is held from one frame to the next,
    // and two of these gestures in a row give two separate presses.
    Then([this, key, down = false](CGameplayScreen&, CPlayerHost& host) mutable {
        if (!down) {
            host.PressKey(key);
            ++keyPresses;
            down = true;
            return false;
        }
        host.ReleaseKey(key);
        return true;
    });
}

void CTownPlayer::Wait(int32_t frames) {
    // Wait(3) counts 2, 1, 0 and ends at its third call. Zero or a negative number still takes one
    // call.
    Then([frames](CGameplayScreen&, CPlayerHost&) mutable { return --frames <= 0; });
}

void CTownPlayer::WaitUntil(std::function<bool(CGameplayScreen&)> until) {
    Then([this, until, frames = 0](CGameplayScreen& screen, CPlayerHost&) mutable {
        // The condition is tried before the frame is counted, so one that already holds costs a
        // single call. After the wait fails the following gestures run all the same, and must cope
        // with the condition not being met.
        if (until(screen)) return true;
        if (++frames <= kPatience) return false;
        GiveUp("waited in vain");
        return true;
    });
}

// --- The view --------------------------------------------------------------------------------------------

// The direction keys held until the point stands in the middle of the view and the camera has come to
// rest; at an edge of the map, where the camera stops short, anywhere well inside the view will do.
void CTownPlayer::BringIntoView(std::function<bool(CGameplayScreen&, Vec2&)> where) {
    // What the gesture remembers between frames: how many in a row the view has stood still, how
    // many it has spent scrolling, and where the camera and cursor were last time.
    struct Look {
        int32_t still = 0;
        int32_t frames = 0;
        Vec2 camera{-1, -1};
        Vec2 cursor{-1, -1};
    };
    Then([this, where, look = Look{}](CGameplayScreen& screen, CPlayerHost& host) mutable {
        // The keys are let go while something covers the map, and the frame is not counted, so
        // scrolling resumes with its patience untouched.
        if (WorldWaits(screen)) {
            HoldDirections(host, false, false, false, false);
            return false;
        }
        Vec2 point;
        // The point is asked for anew every frame, so the view follows somebody who walks. A false
        // answer means the target is gone and ends the gesture as a failure.
        if (!where(screen, point)) {
            HoldDirections(host, false, false, false, false);
            GiveUp("nothing to bring into view");
            return true;
        }
        const Vec2 at = ScreenPoint(screen, point);
        // The middle half of the view in each direction: in a view 400 pixels wide starting at 0,
        // a point from 100 to 299 needs no scrolling sideways.
        const Rect inner = Inset(screen.viewRect, screen.viewRect.w / 4, screen.viewRect.h / 4);
        bool left = at.x < inner.x, right = at.x >= inner.x + inner.w;
        bool up = at.y < inner.y, down = at.y >= inner.y + inner.h;
        const Vec2 camera{screen.cameraX, screen.cameraY};
        const Vec2 cursor = screen.cameraControl.cursorPos;
        // The cursor is compared as well as the camera, because in cursor mode the direction keys
        // can move the cursor while the camera stands. Any movement of either starts the count
        // again at 0.
        look.still = camera.x == look.camera.x && camera.y == look.camera.y && cursor.x == look.cursor.x &&
                             cursor.y == look.cursor.y
                         ? look.still + 1
                         : 0;
        look.camera = camera;
        look.cursor = cursor;
        // Nothing has moved for eight frames although a key may be held, so the camera is taken to
        // have reached the edge of the map. The point is then good enough if it lies at least 12
        // pixels inside the view; otherwise the keys stay down until patience runs out.
        if (look.still >= 8 && PointInRect(at.x, at.y, Inset(screen.viewRect, 12, 12)))
            left = right = up = down = false;
        HoldDirections(host, left, right, up, down);
        if (left || right || up || down) {
            if (++look.frames <= kPatience) return false;
            HoldDirections(host, false, false, false, false);
            GiveUp("could not scroll there");
            return true;
        }
        // No key is wanted any more, but the camera may still be gliding. Three frames of rest are
        // asked for, so that the next gesture's screen point does not slide away from under its
        // press.
        return look.still >= 3;
    });
}

void CTownPlayer::TapWorld(Vec2 world) {
    // Two gestures: the view is brought to the point first, then the point is pressed in one call
    // and lifted in the next.
    BringIntoView([world](CGameplayScreen&, Vec2& point) {
        point = world;
        return true;
    });
    Then([this, world, at = Vec2{-1, -1}](CGameplayScreen& screen, CPlayerHost& host) mutable {
        if (at.x >= 0) {
            host.MouseUp(at.x, at.y);
            ++taps;
            return true;
        }
        // OrderPoint is asked only now, at the press, because it depends on who is selected and
        // who stands there at this moment.
        at = ScreenPoint(screen, OrderPoint(screen, world));
        host.MouseDown(at.x, at.y);
        return false;
    });
}

void CTownPlayer::TapObject(const CWorldObject* object) {
    // The view follows the object while it scrolls, so a walking person stays the goal and not the
    // place where he stood when the tap was queued.
    BringIntoView([object](CGameplayScreen& screen, Vec2& point) {
        if (!StillThere(screen, object)) return false;
        point = CentreOf(*object);
        return true;
    });
    Then([this, object, at = Vec2{-1, -1}](CGameplayScreen& screen, CPlayerHost& host) mutable {
        if (at.x >= 0) {
            host.MouseUp(at.x, at.y);
            ++taps;
            return true;
        }
        // The object can leave the map between the scrolling and this frame, so it is looked up
        // again before its centre is read. Once pressed, the lift uses the stored point and does
        // not need the object.
        if (!StillThere(screen, object)) {
            GiveUp("it went before the tap");
            return true;
        }
        at = ScreenPoint(screen, CentreOf(*object));
        host.MouseDown(at.x, at.y);
        return false;
    });
}

// --- Characters ------------------------------------------------------------------------------------------

namespace {

// A point on the character where a press takes hold of him and no other, clear of the HUD, of bubbles and of
// anything lying there to pick up; false while none is (someone stands over him).
bool PointOnCharacter(CGameplayScreen& screen, const CWorldObject& character, Vec2& at) {
    // Tries the centre first, then a quarter cell above, left, right and below it. Another person
    // may cover the centre while one of these still finds the right one.
    const int32_t quarter = screen.map->cellSize / 4;
    const Vec2 centre = CentreOf(character);
    for (const Vec2 offset :
         {Vec2{0, 0}, Vec2{0, -quarter}, Vec2{-quarter, 0}, Vec2{quarter, 0}, Vec2{0, quarter}}) {
        const Vec2 world{centre.x + offset.x, centre.y + offset.y};
        const Vec2 point = ScreenPoint(screen, world);
        if (!PointInRect(point.x, point.y, Inset(screen.viewRect, 4, 4)) || Covered(screen, point.x, point.y))
            continue;
        const int32_t half = screen.map->cellSize / 2;
        // The map itself is asked who would be found at the point, since that decides whom a press
        // takes. The pickup is looked up by whole cell: with a half-cell of 24, x 100 gives 100 /
        // 24 / 2 = 2.
        if (screen.map->FindCharacterAt(world.x, world.y) != &character ||
            screen.FindBubbleAt(world.x, world.y) != nullptr ||
            screen.map->HasPickupAt(world.x / half / 2, world.y / half / 2))
            continue;
        at = point;
        return true;
    }
    return false;
}

}  // namespace

// A press on a person who is not selected makes him the only selection, and lifted in place it orders
// nothing. Selected among others he would be their target instead: the next-unit button first takes one
// person alone.
void CTownPlayer::Select(const CWorldObject* character) {
    BringIntoView([character](CGameplayScreen& screen, Vec2& point) {
        if (!StillThere(screen, character)) return false;
        point = CentreOf(*character);
        return true;
    });
    Then([this, character, tries = 0, frames = 0, at = Vec2{-1, -1}](CGameplayScreen& screen,
                                                                     CPlayerHost& host) mutable {
        // Only the press on the next-unit button leaves a lift for the next call. The point is
        // then cleared and the gesture goes on, because that tap took somebody, not necessarily
        // the person wanted.
        if (at.x >= 0) {
            host.MouseUp(at.x, at.y);
            ++taps;
            at = {-1, -1};
            return false;
        }
        if (!StillThere(screen, character)) {
            GiveUp("he went before the tap");
            return true;
        }
        // Looked at before the limits below, so a success brought about by the last allowed try
        // still counts. A person who is already the only selection needs no tap at all.
        if (screen.selection.count == 1 && screen.selection[0] == character) return true;
        if (WorldWaits(screen)) return false;
        if (++frames > kPatience || tries >= 8) {
            GiveUp("never took him alone");
            return true;
        }
        // Decides between the two ways: one person taken out of a group by the next-unit button,
        // or a direct press on somebody who is not selected.
        const bool amongOthers =
            std::find(screen.selection.begin(), screen.selection.end(), character) != screen.selection.end();
        ++tries;
        if (amongOthers) {
            CUiElement* next = FindShown(*game, "btn_next_unit");
            if (next == nullptr) return false;
            const Rect box = next->GetBounds();
            at = {box.x + box.w / 2, box.y + box.h / 2};
            host.MouseDown(at.x, at.y);
            return false;
        }
        Vec2 on;
        // While no point on him is clear nothing is pressed, and the next call looks again at
        // where he stands then.
        if (!PointOnCharacter(screen, *character, on)) return false;
        // Pressed and lifted within one frame: a walking person is still under the point when the lift is
        // read, which would otherwise order the selection to whatever stands there.
        host.MouseDown(on.x, on.y);
        host.MouseUp(on.x, on.y);
        ++taps;
        return false;
    });
}

namespace {

// The group's box on the map, in world pixels; false once one of them has left.
bool GroupBox(const CGameplayScreen& screen, const std::vector<const CWorldObject*>& group, Rect& box) {
    // The box runs through the members' centres, not round their pictures, so a single person
    // gives a box of no width and no height. Callers add their own margin.
    int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    for (const CWorldObject* member : group) {
        if (!StillThere(screen, member)) return false;
        left = std::min(left, member->CentreX());
        right = std::max(right, member->CentreX());
        top = std::min(top, member->CentreY());
        bottom = std::max(bottom, member->CentreY());
    }
    box = Rect{left, top, right - left, bottom - top};
    return !group.empty();
}

// Turns the lasso's corners so that it begins where a press finds neither a bubble nor a person.
bool ClearCorner(CGameplayScreen& screen, Vec2& from, Vec2& to) {
    const auto clear = [&screen](Vec2 point) {
        const int32_t wx = screen.ScreenToWorldX(point.x), wy = screen.ScreenToWorldY(point.y);
        return screen.FindBubbleAt(wx, wy) == nullptr && screen.map->FindCharacterAt(wx, wy) == nullptr;
    };
    // The corners are tried in the order top left, bottom left, top right, bottom right. Each turn
    // flips from and to vertically, and after the second turn they are also flipped sideways, so
    // the two always stay opposite corners of the same box. If none is clear the caller has to set
    // them again.
    for (int32_t turn = 0; turn < 4; ++turn) {
        if (clear(from)) return true;
        std::swap(from.y, to.y);
        if (turn == 1) std::swap(from.x, to.x);
    }
    return false;
}

// The order of the selection does not matter. Equal counts together with every member found mean
// that nobody else is selected, provided the group names nobody twice.
bool SelectionIs(const CGameplayScreen& screen, const std::vector<const CWorldObject*>& group) {
    if (screen.selection.count != static_cast<int32_t>(group.size())) return false;
    for (const CWorldObject* member : group)
        if (std::find(screen.selection.begin(), screen.selection.end(), member) == screen.selection.end())
            return false;
    return true;
}

}  // namespace

void CTownPlayer::Lasso(std::vector<const CWorldObject*> group, bool orOneByOne) {
    // The view is centred on the middle of the group's box, worked out again each frame, so it
    // follows a group on the move.
    BringIntoView([group](CGameplayScreen& screen, Vec2& point) {
        Rect box;
        if (!GroupBox(screen, group, box)) return false;
        point = {box.x + box.w / 2, box.y + box.h / 2};
        return true;
    });
    Then([this, group, orOneByOne, phase = 0, tries = 0, waits = 0, from = Vec2{}, to = Vec2{}](
             CGameplayScreen& screen, CPlayerHost& host) mutable {
        Rect box;
        if (!GroupBox(screen, group, box)) {
            GiveUp("one of them went");
            return true;
        }
        // The phase is already advanced when a case runs, so each case leads to the next one by
        // itself, and a case that must be repeated sets the phase back to 0.
        switch (phase++) {
            case 0: {
                if (WorldWaits(screen)) {
                    phase = 0;
                    return false;
                }
                // A margin of 10 pixels goes round the box, with a world pixel taken as a screen
                // pixel: a box of 40 by 30 whose corner is at (100, 80) gives a lasso from (90,
                // 70) to (150, 120). Even one person standing alone gets a lasso of 20 by 20.
                const Vec2 corner = ScreenPoint(screen, {box.x, box.y});
                from = {corner.x - kLassoHalf, corner.y - kLassoHalf};
                to = {corner.x + box.w + kLassoHalf, corner.y + box.h + kLassoHalf};
                // A lasso begun on a bubble would press the bubble, and one begun on a person would aim his
                // order: it is drawn from whichever corner is clear of both.
                if (!ClearCorner(screen, from, to)) {
                    phase = 0;
                    if (++waits >= kPatience) {
                        GiveUp("no clear corner for the lasso");
                        return true;
                    }
                    return false;
                }
                host.MouseDown(from.x, from.y);
                return false;
            }
            case 1:
                // The drag passes the threshold a third of the way, where the lasso starts; the rest of it
                // stretches.
                host.MouseMove(from.x + (to.x - from.x) / 3, from.y + (to.y - from.y) / 3);
                return false;
            case 2:
                host.MouseMove(from.x + 2 * (to.x - from.x) / 3, from.y + 2 * (to.y - from.y) / 3);
                return false;
            case 3:
                host.MouseMove(to.x, to.y);
                return false;
            case 4:
                host.MouseUp(to.x, to.y);
                ++drags;
                return false;
            default:
                // Looked at one call after the lift. The corners were fixed when the drag began,
                // so people who walked out of the box or into it since make this fail, and the
                // lasso is drawn again round where they stand now.
                if (SelectionIs(screen, group)) return true;
                if (++tries >= 5) {
                    // With orOneByOne the end after five tries is not a failure: the caller checks
                    // the selection itself and takes the people singly.
                    if (!orOneByOne) GiveUp("the lasso never took them alone");
                    return true;
                }
                phase = 0;
                return false;
        }
    });
}

// One press of a direction key moves the resting cursor one half-cell; a key held carries it faster.
void CTownPlayer::SteerCursorTo(Vec2 world) {
    Then([this, world, frames = 0, tapped = -1](CGameplayScreen& screen, CPlayerHost& host) mutable {
        // The cursor does not move while a dialog is up, so the keys are released and the frame is
        // not counted.
        if (WorldWaits(screen)) {
            HoldDirections(host, false, false, false, false);
            return false;
        }
        CGameplayCamera& cursor = screen.cameraControl;
        if (!cursor.IsCursorMode()) {
            // The action key, released outside cursor mode, brings the cursor back.
            host.TapKey(DesktopKey::Enter);
            ++keyPresses;
            return false;
        }
        // A HUD button that holds the focus takes the direction keys: the focus key hands them back.
        if (screen.hud != nullptr && screen.hud->focus.GetFocusedHudButton() >= 0) {
            HoldDirections(host, false, false, false, false);
            // The focus key is tapped on one frame in ten, which leaves the HUD time to answer
            // before the next tap.
            if (frames++ % 10 == 0) {
                host.TapKey(kFocusKey);
                ++keyPresses;
            }
            return false;
        }
        if (++frames > kPatience) {
            HoldDirections(host, false, false, false, false);
            GiveUp("the cursor never got there");
            return true;
        }
        // The goal and the cursor are compared in whole half-cells: with a half-cell of 24, a goal
        // at x 250 is half-cell 10, and a cursor in half-cell 7 gives dx 3, to be covered
        // rightwards.
        const int32_t half = screen.map->cellSize / 2;
        const int32_t dx = world.x / half - cursor.cursorCellX;
        const int32_t dy = world.y / half - cursor.cursorCellY;
        const bool restingX = cursor.cursorVelocity.x == 0;
        const bool restingY = cursor.cursorVelocity.y == 0;
        // A short press was made at the last call, so its key is released here before anything
        // else is decided; otherwise it would turn into a held key and overshoot.
        if (tapped >= 0) {
            // A short press lasts one frame.
            HoldDirections(host, false, false, false, false);
            tapped = -1;
            return false;
        }
        // Being over the goal is not enough: a cursor still moving would slide on, so both
        // directions must have come to rest.
        if (dx == 0 && dy == 0 && restingX && restingY) {
            HoldDirections(host, false, false, false, false);
            return true;
        }
        const auto axis = [](int32_t d, bool resting, bool& negative, bool& positive) {
            // Three half-cells or more away, the key is held. Closer than that, it is pressed only
            // when the cursor rests in that direction: at 5 away it stays down, at 2 it is let go
            // until the cursor stops, then pressed once more.
            negative = d <= -3 || (d < 0 && resting);
            positive = d >= 3 || (d > 0 && resting);
        };
        bool left = false, right = false, up = false, down = false;
        axis(dx, restingX, left, right);
        axis(dy, restingY, up, down);
        // Near the goal the player taps rather than holds, and waits for the cursor to stop between taps.
        const bool shortPress = std::abs(dx) < 3 && std::abs(dy) < 3;
        if (shortPress && (!restingX || !restingY)) {
            HoldDirections(host, false, false, false, false);
            return false;
        }
        HoldDirections(host, left, right, up, down);
        // Marks the press as a short one, so that the next call releases it.
        if (shortPress) tapped = 1;
        return false;
    });
}

namespace {

// The half-cell of the building nearest its centre on which nobody stands: the action key pressed over a
// person of the player's would take hold of that person instead.
bool FreeCellOf(const CGameplayScreen& screen, const CWorldObject& building, Vec2& world) {
    const CGameMap& map = *screen.map;
    const int32_t half = map.cellSize / 2;
    const Vec2 centre = CentreOf(building);
    // A negative distance stands for nothing found yet, which is also how the result tells that no
    // half-cell of the building is free.
    int64_t best = -1;
    for (int32_t hy = 0; hy < 2 * map.rows; ++hy) {
        for (int32_t hx = 0; hx < 2 * map.columns; ++hx) {
            const GridEntry* entry = map.grid.GetEntry(hx, hy);
            // A building can cover an uneven set of half-cells, so the whole grid is asked which
            // ones carry it, rather than a rectangle being worked out.
            if (entry == nullptr || entry->object != &building || entry->character != nullptr) continue;
            const int64_t dx = hx * half + half / 2 - centre.x;
            const int64_t dy = hy * half + half / 2 - centre.y;
            // Squared distances are enough to compare. Among equally near half-cells the first in
            // row order stays.
            if (best >= 0 && dx * dx + dy * dy >= best) continue;
            best = dx * dx + dy * dy;
            world = {hx * half + half / 2, hy * half + half / 2};
        }
    }
    return best >= 0;
}

}  // namespace

// The half-cell is chosen only when this gesture's turn comes, from where people stand then. It
// queues the steering and then a check that presses the action key, and both run before anything
// queued after AimAt.
void CTownPlayer::AimAt(const CWorldObject* building, int32_t tries) {
    Then([this, building, tries](CGameplayScreen& screen, CPlayerHost&) {
        Vec2 cell;
        if (!StillThere(screen, building) || !FreeCellOf(screen, *building, cell)) {
            GiveUp("nowhere free to aim at");
            return true;
        }
        SteerCursorTo(cell);
        Then([this, building, tries](CGameplayScreen& now, CPlayerHost&) {
            const GridEntry* entry =
                now.map->grid.GetEntry(now.cameraControl.cursorCellX, now.cameraControl.cursorCellY);
            // Somebody walked under the cursor meanwhile: the player moves it on.
            if (entry != nullptr && entry->character != nullptr) {
                // Aims anew with one try less, and the new aim picks a fresh half-cell. With tries
                // at 2 the player aims three times at most.
                if (tries > 0)
                    AimAt(building, tries - 1);
                else
                    GiveUp("somebody always stood there");
                return true;
            }
            PressKey(DesktopKey::Enter);
            return true;
        });
        return true;
    });
}

void CTownPlayer::TapBubble(const CWorldObject* object) {
    // The view goes to the object's centre, not to its bubble. An object without a bubble by then
    // ends this gesture as a failure.
    BringIntoView([object](CGameplayScreen& screen, Vec2& point) {
        if (!StillThere(screen, object) || !object->HasSpeechBubble()) return false;
        point = CentreOf(*object);
        return true;
    });
    Then([this, object, at = Vec2{-1, -1}](CGameplayScreen& screen, CPlayerHost& host) mutable {
        if (at.x >= 0) {
            host.MouseUp(at.x, at.y);
            ++taps;
            return true;
        }
        // The bubble may have been answered or have gone while the view moved. That is no failure,
        // as there is nothing left to tap.
        if (!StillThere(screen, object) || !object->HasSpeechBubble()) return true;
        // The player looks for the bubble on the screen. One that lies wholly under another bubble is reached
        // by tapping the one on top first: answered, that one comes back beneath.
        const Rect view = screen.viewRect;
        Vec2 under{-1, -1};
        // Every second pixel of the view is asked which bubble lies on top there, leaving out the
        // points under the HUD. The first point that shows this object's bubble ends both loops,
        // the inner one by the break and the outer by its condition.
        for (int32_t y = view.y; y < view.y + view.h && at.x < 0; y += 2) {
            for (int32_t x = view.x; x < view.x + view.w; x += 2) {
                if (Covered(screen, x, y)) continue;
                const int32_t wx = screen.ScreenToWorldX(x), wy = screen.ScreenToWorldY(y);
                const CWorldObject* top = screen.FindBubbleAt(wx, wy);
                if (top == object) {
                    at = {x, y};
                    break;
                }
                // Remembers the first point where another bubble lies over this one. The object's
                // own hit test tells that its bubble is there although the screen finds the other.
                if (top != nullptr && under.x < 0 && const_cast<CWorldObject*>(object)->HitTestBubble(wx, wy))
                    under = {x, y};
            }
        }
        // The fallback taps the other object's bubble, and the gesture ends with that tap. The
        // caller has to ask for this bubble again once the upper one is answered.
        if (at.x < 0) at = under;
        if (at.x < 0) {
            GiveUp("no bubble in view");
            return true;
        }
        host.MouseDown(at.x, at.y);
        return false;
    });
}

// --- Building --------------------------------------------------------------------------------------------

void CTownPlayer::Build(int32_t typeIndex, Vec2 near) {
    // Opens the list, walks to the type's row, presses the select button and then leaves the rest
    // to PlaceFootprint. The select and placing steps are queued only once the row is reached.
    TapButton("btn_hud_build");
    // The list opens on its first row; the direction keys walk it down to the type's.
    Then([this, typeIndex, near, frames = 0, pressed = false](CGameplayScreen& screen,
                                                              CPlayerHost& host) mutable {
        auto* dialog = dynamic_cast<CBuildingsDialog*>(screen.currentPopup);
        CMiniDialogList* list = nullptr;
        // The dialog is found by its class and the list among its children. Without such a dialog
        // the loop does not run and the list stays null, so the dialog is not touched in the test
        // that follows.
        for (int32_t i = 0; dialog != nullptr && i < dialog->children.count && list == nullptr; ++i)
            list = dynamic_cast<CMiniDialogList*>(dialog->children[i]);
        if (list == nullptr || dialog->IsFadingIn()) {
            if (++frames <= kPatience) return false;
            GiveUp("no build list");
            return true;
        }
        // Each step down the list takes two calls, the press and the release, so that every step
        // is a key press of its own.
        if (pressed) {
            host.ReleaseKey(DesktopKey::Down);
            pressed = false;
            return false;
        }
        int32_t wanted = -1;
        // The row is searched by type each time, and rows that carry no type are passed over.
        for (int32_t i = 0; i < dialog->GetRowCount(); ++i)
            if (dialog->GetRow(i).type != nullptr && dialog->GetRow(i).type->index == typeIndex) wanted = i;
        // A type that is missing or cannot be built now ends the gesture as a failure, and the
        // list is closed again so that it does not stay over the map for what follows.
        if (wanted < 0 || !dialog->GetRow(wanted).buildable) {
            GiveUp("the type cannot be built now");
            TapButton("btnClose");
            return true;
        }
        if (list->selectedIndex >= wanted) {
            TapButton("btnSelect");
            PlaceFootprint(near);
            return true;
        }
        host.PressKey(DesktopKey::Down);
        ++keyPresses;
        pressed = true;
        return false;
    });
}

// The lots round the point, nearest first, one half-cell apart, up to eight half-cells away.
struct CTownPlayer::LotSearch {
    // The point the lots are laid round, how many have been handed out, and the latest one. The
    // count alone tells where in the rings the search stands, so it can be interrupted between
    // lots.
    Vec2 near;
    int32_t tried = 0;
    Vec2 lot;

    bool Next(const CGameplayScreen& screen) {
        const int32_t half = screen.map->cellSize / 2;
        const BuildingType* type = screen.placement.placementType;
        // The lot is centred on the point by half the footprint, so the footprint's size is
        // needed. Without a known type two by two half-cells are assumed.
        const int32_t w = type != nullptr ? type->footprint.columns : 2;
        const int32_t h = type != nullptr ? type->footprint.rows : 2;
        int32_t index = tried++;
        for (int32_t ring = 0; ring <= 8; ++ring) {
            // Ring 0 holds one lot and ring r holds 8 * r, so all nine rings hold 1 + 8 * 36 = 289
            // lots. TryNextLot stops at the same number.
            const int32_t count = ring == 0 ? 1 : 8 * ring;
            if (index >= count) {
                index -= count;
                continue;
            }
            int32_t dx = 0, dy = 0;
            if (ring > 0) {
                // Each ring is walked clockwise from its top left corner: the top edge, the right,
                // the bottom, the left. The fifth lot has index 4, less the one of ring 0 is 3,
                // which in ring 1 means edge 1 and step 1, so dx 1 and dy 0: one half-cell to the
                // right.
                const int32_t edge = index / (2 * ring);
                const int32_t step = index % (2 * ring);
                dx = edge == 0 ? -ring + step : edge == 1 ? ring : edge == 2 ? ring - step : -ring;
                dy = edge == 0 ? -ring : edge == 1 ? -ring + step : edge == 2 ? ring : ring - step;
            }
            // The point lies two pixels inside the lot's top left half-cell. With a half-cell of
            // 24, a near.x of 250 and a footprint 4 wide: 250 / 24 - 2 = 8, and 8 * 24 + 2 = 194.
            lot = {(near.x / half - w / 2 + dx) * half + 2, (near.y / half - h / 2 + dy) * half + 2};
            return true;
        }
        return false;
    }
};

void CTownPlayer::PlaceFootprint(Vec2 near) {
    // The search reads the placement's type, so it must not begin before the game is placing.
    WaitUntil([](CGameplayScreen& screen) { return screen.placement.IsPlacing(); });
    // Shared, because each lot is tried by new gestures that hold their own copies of what they
    // capture; the count of lots tried has to carry over from one to the next.
    auto search = std::make_shared<LotSearch>();
    search->near = near;
    Then([this, search](CGameplayScreen&, CPlayerHost&) {
        TryNextLot(search);
        return true;
    });
}

void CTownPlayer::TryNextLot(const std::shared_ptr<LotSearch>& search) {
    // The view asks for its point every frame, so the flag lets the search advance only at the
    // first question; without it a single scroll would run through many lots.
    BringIntoView([search, first = true](CGameplayScreen& screen, Vec2& point) mutable {
        if (first && !search->Next(screen)) return false;
        first = false;
        point = search->lot;
        return true;
    });
    // The footprint is picked up where it stands and let go over the lot; the player looks at its colour.
    Then([this, search, phase = 0](CGameplayScreen& screen, CPlayerHost& host) mutable {
        CPlacement& placement = screen.placement;
        // Placing may have ended while the view moved, and then there is no footprint left to
        // drag.
        if (!placement.IsPlacing()) return true;
        const int32_t half = screen.map->cellSize / 2;
        const Vec2 from =
            ScreenPoint(screen, {placement.placementCellX * half + 2, placement.placementCellY * half + 2});
        const Vec2 to = ScreenPoint(screen, search->lot);
        switch (phase++) {
            case 0:
                host.MouseDown(from.x, from.y);
                return false;
            case 1:
                host.MouseMove(to.x, to.y);
                return false;
            case 2:
                host.MouseUp(to.x, to.y);
                ++drags;
                return false;
            // Two frames pass untouched after the lift, so that the placement's verdict is read
            // for the new lot and not for the drag.
            case 3:
            case 4:
                return false;
            default:
                break;
        }
        // A lot that is not blocked is confirmed at once. Otherwise the next one is tried until
        // all 289 are used up, and then the placing is cancelled so that the screen does not stay
        // in it.
        if (!placement.placementBlocked) {
            TapButton("btn_bottom_build");
        } else if (search->tried < 1 + 8 * 36) {
            TryNextLot(search);
        } else {
            GiveUp("no green lot");
            TapButton("btn_bottom_cancel");
        }
        return true;
    });
}

// --- Tools and errands -----------------------------------------------------------------------------------

namespace {

// A half-cell without an entry counts as not free, so callers need no check of their own.
bool FreeHalfCell(const CGameMap& map, int32_t hx, int32_t hy) {
    const GridEntry* entry = map.grid.GetEntry(hx, hy);
    return entry != nullptr && entry->IsFree();
}

// The free half-cell of the zone nearest the middle of its cells, in world pixels; false for a zone the map
// does not hold.
bool ZoneMiddle(const CGameMap& map, const std::string& zone, Vec2& world) {
    // The first pass finds the middle of the zone's cells and the second the free half-cell of the
    // zone nearest to it. The middle itself may be built on, or lie outside a bent zone.
    int64_t sumX = 0, sumY = 0, cells = 0;
    for (int32_t row = 0; row < map.rows; ++row) {
        for (int32_t column = 0; column < map.columns; ++column) {
            if (!map.IsCellInZone(column, row, zone.c_str())) continue;
            sumX += column;
            sumY += row;
            ++cells;
        }
    }
    if (cells == 0) return false;
    const int32_t half = map.cellSize / 2;
    // Twice the mean column plus one, times the half-cell, is the middle of the mean cell in
    // pixels. Columns 3 and 5 with a half-cell of 24: (2 * 8 + 2) * 24 / 2 = 216, the middle of
    // column 4.
    const int64_t middleX = (2 * sumX + cells) * half / cells;
    const int64_t middleY = (2 * sumY + cells) * half / cells;
    int64_t best = -1;
    for (int32_t hy = 0; hy < 2 * map.rows; ++hy) {
        for (int32_t hx = 0; hx < 2 * map.columns; ++hx) {
            if (!map.IsCellInZone(hx / 2, hy / 2, zone.c_str()) || !FreeHalfCell(map, hx, hy)) continue;
            const int64_t dx = int64_t{hx} * half + half / 2 - middleX;
            const int64_t dy = int64_t{hy} * half + half / 2 - middleY;
            if (best >= 0 && dx * dx + dy * dy >= best) continue;
            best = dx * dx + dy * dy;
            world = {hx * half + half / 2, hy * half + half / 2};
        }
    }
    return best >= 0;
}

// The names of the tool bar's buttons, by tool.
const char* const kToolButtons[] = {"btn_tool_irrigation", "btn_tool_dynamite", "btn_tool_bridge"};
// The handheld's key 3: cancel the selection, until the player binds another.
constexpr auto kCancelKey = static_cast<DesktopKey>('3');

}  // namespace

void CTownPlayer::SendInto(const CWorldObject* unit, const std::string& zone) {
    Select(unit);
    // The zone's point is worked out only after the person has been taken, because which
    // half-cells are free changes meanwhile. The tap then acts as an order to the selection.
    Then([this, zone](CGameplayScreen& screen, CPlayerHost&) {
        Vec2 world;
        if (!ZoneMiddle(*screen.map, zone, world)) {
            GiveUp(("no zone " + zone).c_str());
            return true;
        }
        TapWorld(world);
        return true;
    });
}

void CTownPlayer::Deselect() {
    Then([this, frames = 0, pressed = false](CGameplayScreen& screen, CPlayerHost& host) mutable {
        if (pressed) {
            host.ReleaseKey(kCancelKey);
            pressed = false;
            return false;
        }
        // Looked at before any key is pressed, so with nobody selected this costs one call and no
        // key press.
        if (screen.selection.count == 0) return true;
        if (++frames > kPatience) {
            GiveUp("the selection never went");
            return true;
        }
        // The key is pressed on frames 1, 11, 21 and so on, which gives the game time to drop the
        // selection before it is asked again.
        if (WorldWaits(screen) || frames % 10 != 1) return false;
        host.PressKey(kCancelKey);
        ++keyPresses;
        pressed = true;
        return false;
    });
}

void CTownPlayer::BuyAt(const CWorldObject* building, const std::string& button, int32_t count) {
    // A tap on a building with people selected would send them there.
    Deselect();
    // The tap opens the building's buttons, and then each purchase is a tap of its own on the same
    // button. TapButton waits if the button is not shown at first.
    TapObject(building);
    for (int32_t i = 0; i < count; ++i)
        TapButton(button);
}

void CTownPlayer::UseTool(int32_t tool, Vec2 world) {
    // An unknown tool fails at the call itself, and nothing is queued for it.
    if (tool < 0 || tool >= static_cast<int32_t>(std::size(kToolButtons))) {
        GiveUp("no such tool");
        return;
    }
    // An aim the game refused leaves its tool taken and the tool buttons hidden: cancelled, the bar shows
    // them again.
    const CGameplayScreen* playing = game != nullptr ? game->gameplay : nullptr;
    if (playing != nullptr && playing->tools != nullptr && playing->tools->GetSelectedTool() >= 0)
        TapButton("btn_bottom_cancel");
    BringIntoView([world](CGameplayScreen&, Vec2& point) {
        point = world;
        return true;
    });
    TapButton("btn_hud_tools");
    TapButton(kToolButtons[tool]);
    // The aim follows the stylus over the map: a tap on the point leaves it there.
    Then([this, world, frames = 0](CGameplayScreen& screen, CPlayerHost& host) mutable {
        const Vec2 at = ScreenPoint(screen, world);
        // The point must be at least 4 pixels inside the view and clear of the HUD, or the tap
        // would not set the aim. The tool buttons may still stand over it for some frames, so the
        // gesture waits.
        if (!PointInRect(at.x, at.y, Inset(screen.viewRect, 4, 4)) || Covered(screen, at.x, at.y)) {
            if (++frames <= kPatience) return false;
            GiveUp("the point never stood clear on the screen");
            return true;
        }
        host.MouseDown(at.x, at.y);
        host.MouseUp(at.x, at.y);
        ++taps;
        return true;
    });
    // The tap only sets the aim; this button uses the tool there.
    TapButton("btn_bottom_use");
}

void CTownPlayer::Attack(const CWorldObject* unit, const CWorldObject* target) {
    // The person is taken first, because with him selected the tap on the target becomes his order
    // to attack.
    Select(unit);
    BringIntoView([target](CGameplayScreen& screen, Vec2& point) {
        if (!StillThere(screen, target)) return false;
        point = CentreOf(*target);
        return true;
    });
    // Pressed and lifted within one frame, on the target where it stands then: a running bird is still under
    // the stylus as the lift is read.
    Then([this, target, frames = 0](CGameplayScreen& screen, CPlayerHost& host) mutable {
        if (!StillThere(screen, target)) {
            GiveUp("the target went before the tap");
            return true;
        }
        const Vec2 world = CentreOf(*target);
        const Vec2 at = ScreenPoint(screen, world);
        // The map must find the target itself at its centre: with somebody standing over it, the
        // tap would be an order about that other one. While this does not hold nothing is pressed
        // and the frame is counted.
        if (WorldWaits(screen) || !PointInRect(at.x, at.y, Inset(screen.viewRect, 4, 4)) ||
            Covered(screen, at.x, at.y) || screen.map->FindCharacterAt(world.x, world.y) != target) {
            if (++frames <= kPatience) return false;
            GiveUp("the target never stood clear on the screen");
            return true;
        }
        host.MouseDown(at.x, at.y);
        host.MouseUp(at.x, at.y);
        ++taps;
        return true;
    });
}

// Chooses the pickup at the moment of the call, not when the gestures run. The answer is false,
// with nothing queued, when there is no such character, no map or no pickup; true means only that
// the walk has been queued.
bool CTownPlayer::PickUpNearest(const CWorldObject* character) {
    const CGameplayScreen* screen = game != nullptr ? game->gameplay : nullptr;
    if (character == nullptr || screen == nullptr || screen->map == nullptr) return false;
    const CGameMap& map = *screen->map;
    const Vec2 from = CentreOf(*character);
    int64_t best = -1;
    Vec2 goal;
    for (int32_t row = 0; row < map.rows; ++row) {
        for (int32_t column = 0; column < map.columns; ++column) {
            if (!map.HasPickupAt(column, row)) continue;
            const Vec2 centre{column * map.cellSize + map.cellSize / 2,
                              row * map.cellSize + map.cellSize / 2};
            const int64_t dx = centre.x - from.x;
            const int64_t dy = centre.y - from.y;
            if (best >= 0 && dx * dx + dy * dy >= best) continue;
            best = dx * dx + dy * dy;
            goal = centre;
        }
    }
    if (best < 0) return false;
    Select(character);
    TapWorld(goal);
    return true;
}

// The same two steps as Employ and Repair: the person is taken and the action key pressed over the
// building. What he then does there is the game's choice.
void CTownPlayer::DouseFire(const CWorldObject* person, const CWorldObject* building) {
    Select(person);
    AimAt(building);
}

// --- Town ------------------------------------------------------------------------------------------------

namespace {

constexpr int32_t kGoldVeinKind = 2;
// How far from the point the player looks for a lot, in half-cells.
constexpr int32_t kLotReach = 60;

// Null when the services are not to be had, so callers check the result before they read the type.
const BuildingType* TypeOf(const CGameplayScreen& screen, int32_t typeIndex) {
    const CGameServices* services = FindGameServices(screen.owner);
    return services != nullptr ? services->GetBuildingType(typeIndex) : nullptr;
}

// A building going up or damaged still counts as the player's; only a destroyed one does not.
// Callers that need a finished or intact one test the state themselves.
bool Builds(const CMapBuilding* building, int32_t typeIndex) {
    return building != nullptr && building->GetOwner() == kOwnerPlayer &&
           building->GetTypeIndex() == typeIndex && building->GetState() != kBuildingDestroyed;
}

int32_t CountBuildings(const CGameMap& map, int32_t typeIndex, bool goingUpOnly) {
    int32_t count = 0;
    for (const CMapBuilding* building : map.buildings)
        if (Builds(building, typeIndex) &&
            (!goingUpOnly || building->GetState() == kBuildingUnderConstruction))
            ++count;
    return count;
}

// Somebody who is already the builder of a building must not be sent elsewhere. The character
// passed in has to be a real one, since a building that has no builder would match null.
bool IsBuilder(const CGameMap& map, const CMapCharacter* character) {
    for (const CMapBuilding* listed : map.buildings) {
        const auto* building = dynamic_cast<const CBuilding*>(listed);
        if (building != nullptr && building->GetBuilder() == character) return true;
    }
    return false;
}

// Relies on the settler types being numbered in one unbroken run between these two.
bool IsSettler(const CMapCharacter* character) {
    const int32_t type = character->GetTypeIndex();
    return type >= kCharacterTypeMaleSettler && type <= kCharacterTypeFemaleSettler2;
}

// The squares are kept in 64 bits: a distance of 50000 pixels gives 2500000000, which 32 signed
// bits cannot hold.
int64_t Distance2(Vec2 a, Vec2 b) {
    const int64_t dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The player's finished building of the types nearest the point with a free place of the kind.
CBuilding* NearestWithRoom(const CGameMap& map, const std::vector<int32_t>& types, Vec2 from, bool home) {
    // The order of the types is a preference that comes before distance: the nearest building of
    // the first type with room wins even if one of a later type stands closer.
    for (const int32_t typeIndex : types) {
        CBuilding* best = nullptr;
        for (CMapBuilding* listed : map.buildings) {
            auto* building = dynamic_cast<CBuilding*>(listed);
            if (!Builds(building, typeIndex) || building->GetState() == kBuildingUnderConstruction) continue;
            const BuildingType* type = building->GetType();
            if (type == nullptr) continue;
            const bool room = home ? building->GetResidentCount() < type->residentCapacity
                                   : building->GetWorkerCount() < type->workerCapacity;
            if (room &&
                (best == nullptr || Distance2(CentreOf(*building), from) < Distance2(CentreOf(*best), from)))
                best = building;
        }
        if (best != nullptr) return best;
    }
    return nullptr;
}

// Whether the type's footprint shows green with its top-left half-cell there, as the placement judges it
// (buildable ground in view, nothing standing there, the camp's resource in reach of every corner, a mine
// on its vein), and with a half-cell of ground free of buildings round it so that the streets stay open.
bool LotFits(const CGameplayScreen& screen, const BuildingType& type, int32_t cx, int32_t cy) {
    const CGameMap& map = *screen.map;
    const int32_t w = type.footprint.columns, h = type.footprint.rows;
    // Leaves room for the free border of one half-cell. On a map of 40 half-cells a footprint 4
    // wide may begin at 35 at most, covering 35 to 38 with the border at 39.
    if (cx < 1 || cy < 1 || cx + w + 1 > 2 * map.columns || cy + h + 1 > 2 * map.rows) return false;
    const bool mine = type.index == kBuildingTypeMine;
    for (int32_t y = cy - 1; y <= cy + h; ++y) {
        for (int32_t x = cx - 1; x <= cx + w; ++x) {
            const GridEntry* entry = map.grid.GetEntry(x, y);
            if (entry == nullptr || entry->object != nullptr) return false;
            const bool inside = x >= cx && x < cx + w && y >= cy && y < cy + h;
            // The border and the half-cells the footprint does not mark need only be free of
            // objects. The tests below are for the marked ones.
            if (!inside || type.footprint.rowPointers[y - cy][x - cx] != '1') continue;
            // Each cell has one bit for each of its four half-cells: 1 top left, 2 top right, 4
            // bottom left, 8 bottom right. Half-cell (7, 4) is the top right one of cell (3, 2),
            // so the bit is 2.
            if (!map.IsCornerBuildable(x / 2, y / 2, 1 << ((x & 1) | ((y & 1) << 1)))) return false;
            if (screen.fog != nullptr && screen.fog->IsHidden(x, y)) return false;
            // Only a mine wants a prop beneath it, the vein. For other types what grows there must
            // be of the sort that can be cleared away.
            if (mine ? map.FindPropOfKindAt(x / 2, y / 2, kGoldVeinKind) == nullptr
                     : !map.CanClearCoveringProps(x, y))
                return false;
        }
    }
    if (mine) return true;
    // All four corners are asked, as one of them out of reach is enough to turn the lot down.
    for (const Vec2 corner :
         {Vec2{cx, cy}, Vec2{cx + w - 1, cy}, Vec2{cx, cy + h - 1}, Vec2{cx + w - 1, cy + h - 1}})
        if (!map.HasResourceNearSite(corner.x, corner.y, &type)) return false;
    return true;
}

// The world point over the middle of the nearest lot round the point where the type fits, nearest first.
bool FreeLot(const CGameplayScreen& screen, const BuildingType& type, Vec2 near, Vec2& point) {
    const int32_t half = screen.map->cellSize / 2;
    const int32_t w = type.footprint.columns, h = type.footprint.rows;
    const int32_t x0 = near.x / half - w / 2, y0 = near.y / half - h / 2;
    // The map is read as it is now, without moving the view or the footprint. Reaching 60
    // half-cells out, this finds lots well beyond those LotSearch would try round the same point.
    for (int32_t ring = 0; ring <= kLotReach; ++ring) {
        for (int32_t dy = -ring; dy <= ring; ++dy) {
            for (int32_t dx = -ring; dx <= ring; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != ring || !LotFits(screen, type, x0 + dx, y0 + dy))
                    continue;
                // The point is chosen so that LotSearch comes back to this very lot first. With a
                // half-cell of 24, a lot at half-cell 8 and a footprint 4 wide, it is (8 + 2) * 24
                // + 12 = 252, and there 252 / 24 - 2 is 8 again.
                point = {(x0 + dx + w / 2) * half + half / 2, (y0 + dy + h / 2) * half + half / 2};
                return true;
            }
        }
    }
    return false;
}

// The person stands on the map where a tap can take him, not inside a building.
bool OnTheMap(const CGameMap& map, const CMapCharacter& character) {
    // Also false while another person is found at his centre, so somebody who is covered is passed
    // over until he stands clear.
    return map.FindCharacterAt(character.CentreX(), character.CentreY()) == &character;
}

// The person goes about an order (to build, mend or douse, or still walking where he was sent): he is not to
// be pulled off it for another. Arrived where he was sent, he waits for orders again.
bool OnAnErrand(const CCharacter& person) {
    const CCharacterAI* ai = person.GetAI();
    if (ai == nullptr || ai->mode != kAiModeAction) return false;
    switch (ai->currentAction) {
        case kAiActionBuild:
        case kAiActionRepair:
        case kAiActionFightFire:
            return ai->actions[ai->currentAction].target != nullptr;
        case kAiActionMove:
            return person.IsMoving();
        default:
            return false;
    }
}

// The person carries water to a fire.
bool Dousing(const CMapCharacter& person) {
    // The action alone counts here, whether or not it has a target, unlike in OnAnErrand.
    const auto* character = dynamic_cast<const CCharacter*>(&person);
    const CCharacterAI* ai = character != nullptr ? character->GetAI() : nullptr;
    return ai != nullptr && ai->mode == kAiModeAction && ai->currentAction == kAiActionFightFire;
}

// What the building brings in of the resource each round, as its panel shows it.
int32_t Flow(const CBuilding& building, int32_t resource) {
    // The building fills in all four resources at once; the array is indexed by resource so that
    // the one asked for can be picked out.
    int32_t flow[CEconomy::kResourceCount] = {};
    building.GetResourceFlow(flow[kResourceFood], flow[kResourceWater], flow[kResourceGold],
                             flow[kResourceWood]);
    return flow[resource];
}

// The building that hires the type, and its button.
const char* HireButton(int32_t characterType, std::vector<int32_t>& offices) {
    // The offices are listed in the order in which Hire tries them: a deputy is hired at the
    // sheriff's office if there is one, or else at the base camp. A type nobody hires gives null
    // and leaves the list as it was.
    switch (characterType) {
        case kCharacterTypeSheriff:
            offices = {kBuildingTypeSheriffsOffice};
            return "btn_hire_sheriff";
        case kCharacterTypeDeputy:
            offices = {kBuildingTypeSheriffsOffice, kBuildingTypeBaseCamp};
            return "btn_hire_deputy";
        case kCharacterTypeGunslinger:
            offices = {kBuildingTypeSaloon, kBuildingTypeBaseCamp};
            return "btn_hire_gun";
        case kCharacterTypeMayor:
            offices = {kBuildingTypeTownHall};
            return "btn_hire_mayor";
        default:
            return nullptr;
    }
}

}  // namespace

// The person has to be the only selection before the action key is pressed over the building, or
// others would get the order too.
void CTownPlayer::Employ(const CWorldObject* person, const CWorldObject* building) {
    Select(person);
    AimAt(building);
}

// Puts up one building of a type at a time: while one is still going up, or the placement does not
// allow the type, it returns false and queues nothing. True means the gestures are queued, not
// that the building stands.
bool CTownPlayer::BuildAnother(CGameplayScreen& screen, int32_t typeIndex, Vec2 near) {
    const BuildingType* type = TypeOf(screen, typeIndex);
    if (type == nullptr || !screen.placement.CanPlaceType(type) ||
        CountBuildings(*screen.map, typeIndex, true) > 0)
        return false;
    Vec2 lot;
    // Having no fitting lot counts as a failure, unlike the two quiet refusals above.
    if (!FreeLot(screen, *type, near, lot)) {
        GiveUp(("no lot where a " + std::string(type->displayName.CStr()) + " fits").c_str());
        return false;
    }
    // A person selected would take the build list's place on the bar.
    Deselect();
    Build(typeIndex, lot);
    return true;
}

bool CTownPlayer::BuildWhereItFits(CGameplayScreen& screen, int32_t typeIndex, Vec2 near) {
    // A building still going up is enough for true. Otherwise one is asked for and the answer is
    // false, so the caller comes back until it finds one.
    if (CountBuildings(*screen.map, typeIndex, false) > 0) return true;
    BuildAnother(screen, typeIndex, near);
    return false;
}

// Sends one person a call. The map is looked at afresh next time, so two people are not sent on
// the strength of one free place counted twice.
bool CTownPlayer::PutToWork(CGameplayScreen& screen, const std::vector<int32_t>& jobs, int32_t idle) {
    const CGameMap& map = *screen.map;
    std::vector<const CCharacter*> jobless;
    for (const CMapCharacter* listed : map.characters) {
        const auto* citizen = dynamic_cast<const CCharacter*>(listed);
        if (citizen != nullptr && citizen->GetOwner() == kOwnerPlayer && citizen->SeeksJob() &&
            citizen->GetJob() == nullptr)
            jobless.push_back(citizen);
    }
    // The number to be left idle is taken from all the jobless, even those who cannot be taken
    // just now. With idle at 2 and three jobless one is sent, and with two left nobody is.
    if (static_cast<int32_t>(jobless.size()) <= idle) return false;
    for (const CCharacter* citizen : jobless) {
        // Passes over people who have something to say, who are building, or who cannot be tapped
        // where they are.
        if (citizen->HasSpeechBubble() || IsBuilder(map, citizen) || !OnTheMap(map, *citizen)) continue;
        const CBuilding* work = NearestWithRoom(map, jobs, CentreOf(*citizen), false);
        // Whether there is room does not depend on who asks, so when the first has nowhere to go
        // the others need not be tried.
        if (work == nullptr) return false;
        Employ(citizen, work);
        return true;
    }
    return false;
}

// Takes one step a call towards the wanted population: a home for someone without one, or else a
// new house, or else work for the jobless. It is true only when the number has been reached.
bool CTownPlayer::GrowTown(CGameplayScreen& screen, int32_t people, Vec2 near,
                           const std::vector<int32_t>& jobs, int32_t idle) {
    const CGameMap& map = *screen.map;
    const int32_t population = map.CountPopulation(kOwnerPlayer);
    if (population >= people) return true;
    // Roofs the town has for newcomers, finished or going up.
    int32_t roofs = 0;
    for (const CMapBuilding* listed : map.buildings) {
        const auto* building = dynamic_cast<const CBuilding*>(listed);
        if (building == nullptr || building->GetOwner() != kOwnerPlayer || building->GetType() == nullptr)
            continue;
        // The larger of 0 and the difference, so that a building with too many residents does not
        // use up places that stand free elsewhere.
        roofs += std::max(0, building->GetType()->residentCapacity - building->GetResidentCount());
    }
    for (const CMapCharacter* listed : map.characters) {
        if (listed == nullptr || listed->GetOwner() != kOwnerPlayer || !IsSettler(listed) ||
            listed->GetHome() != nullptr || listed->HasSpeechBubble() || !OnTheMap(map, *listed))
            continue;
        // Each settler without a home takes up one of the counted places, so below zero means
        // people waiting with no roof even planned. Three free places and two waiting settlers
        // leave 1.
        --roofs;
        if (const CBuilding* home = NearestWithRoom(
                map,
                {kBuildingTypeHouse, kBuildingTypeHotel, kBuildingTypeFarm, kBuildingTypeLumberCamp,
                 kBuildingTypeMiningCamp, kBuildingTypeRanch, kBuildingTypeWagonCamp},
                CentreOf(*listed), true)) {
            Employ(listed, home);
            return false;
        }
    }
    // The town's room for people grows by the first building of each kind only: a full town gets a house
    // when it has none, and another only for someone already waiting for a roof; a town with room, one
    // for the next newcomer.
    const CEconomy* economy = screen.economy;
    const bool full = economy != nullptr && population >= economy->GetCap(kResourcePeople);
    // With roofs at 0 a town with room builds for the next newcomer, while a full town that
    // already has a house does not; it builds again only at -1, when somebody really waits.
    const bool house = full ? roofs < 0 || CountBuildings(map, kBuildingTypeHouse, false) == 0 : roofs <= 0;
    // When no house can be begun, the call is still put to use by giving somebody work.
    if (house && BuildAnother(screen, kBuildingTypeHouse, near)) return false;
    PutToWork(screen, jobs, idle);
    return false;
}

bool CTownPlayer::Gather(CGameplayScreen& screen, int32_t resource, int32_t amount, Vec2 near, int32_t idle) {
    // Returns true as soon as the stores hold the amount. Every other way out is false, including
    // those that have just queued something, so the caller keeps asking.
    if (screen.economy != nullptr && screen.economy->GetAmount(resource) >= amount) return true;
    // The buildings that bring the resource in, and the one the player puts up when none stands.
    std::vector<int32_t> camps;
    int32_t camp = -1;
    switch (resource) {
        case kResourceGold:
            camps = {kBuildingTypeMine, kBuildingTypeMiningCamp};
            camp = kBuildingTypeMiningCamp;
            break;
        case kResourceWood:
            camps = {kBuildingTypeLumberMill, kBuildingTypeLumberCamp};
            camp = kBuildingTypeLumberCamp;
            break;
        case kResourceFood:
            camps = {kBuildingTypeFarm, kBuildingTypeRanch};
            camp = kBuildingTypeFarm;
            // Food waits until there is a well, standing or going up, and the farm is asked for
            // only after that.
            if (!BuildWhereItFits(screen, kBuildingTypeWell, near)) return false;
            break;
        default:
            return false;
    }
    bool standing = false;
    for (const int32_t type : camps)
        standing = standing || CountBuildings(*screen.map, type, false) > 0;
    if (!standing) {
        BuildAnother(screen, camp, near);
        return false;
    }
    for (const CMapBuilding* listed : screen.map->buildings) {
        const auto* building = dynamic_cast<const CBuilding*>(listed);
        // Looks for a camp that is whole and has workers but brings nothing in: it has no place to
        // gather from. Harvest then shows it one. Camps that already earn are left alone.
        if (building == nullptr || building->GetState() != kBuildingIntact ||
            building->GetWorkerCount() == 0 ||
            std::find(camps.begin(), camps.end(), building->GetTypeIndex()) == camps.end() ||
            Flow(*building, resource) > 0)
            continue;
        if (resource != kResourceFood && Harvest(screen, building, resource)) return false;
    }
    // Reached when no idle camp could be given a new place, so more hands are the way to bring in
    // more.
    PutToWork(screen, camps, idle);
    return false;
}

bool CTownPlayer::Harvest(CGameplayScreen& screen, const CWorldObject* camp, int32_t resource) {
    const auto* building = dynamic_cast<const CBuilding*>(camp);
    const CGameMap& map = *screen.map;
    const int32_t kind = resource == kResourceWood ? 1 : resource == kResourceGold ? kGoldVeinKind : 0;
    // Only wood and gold are gathered from props, so for any other resource there is nothing to
    // point the camp at.
    if (building == nullptr || kind == 0) return false;
    // The camp's range in cells plus half a cell, in pixels. With cells of 48 and a range of 3 the
    // reach is 24 + 144 = 168: a prop 3 cells across and 1 down, about 152 away, is in reach,
    // while 3 across and 2 down, about 173, is not.
    const int64_t reach = map.cellSize / 2 + int64_t{building->GetGatherRange(resource)} * map.cellSize;
    const int32_t column0 = map.WorldToCell(building->CentreX()), row0 = map.WorldToCell(building->CentreY());
    const MapProp* nearest = nullptr;
    Vec2 at{};
    int64_t best = 0;
    for (int32_t row = 0; row < map.rows; ++row) {
        for (int32_t column = 0; column < map.columns; ++column) {
            const MapProp* prop = map.FindPropOfKindAt(column, row, kind);
            // A prop with nothing left in it, or one still hidden by the fog, cannot be chosen by
            // the player and is passed over.
            if (prop == nullptr || prop->amount <= 0 ||
                (screen.fog != nullptr && screen.fog->IsHidden(2 * column, 2 * row)))
                continue;
            const int64_t dx = int64_t{column - column0} * map.cellSize,
                          dy = int64_t{row - row0} * map.cellSize;
            const int64_t d = dx * dx + dy * dy;
            if (d > reach * reach || (nearest != nullptr && d >= best)) continue;
            nearest = prop;
            best = d;
            at = {column * map.cellSize + map.cellSize / 2, row * map.cellSize + map.cellSize / 2};
        }
    }
    if (nearest == nullptr) return false;
    // The order matters: with nobody selected the tap opens the building, its button starts the
    // choice of a place, the tap on the map makes it, and the last button confirms it.
    Deselect();
    TapObject(building);
    TapButton(resource == kResourceWood ? "btn_harvest_lumber" : "btn_harvest_gold");
    TapWorld(at);
    TapButton("btn_bottom_harvest");
    return true;
}

// Sends one builder to one site a call, taking the sites in the map's order. Sites that have a
// builder, or that build themselves, need nobody. False means there was no site to staff or nobody
// to send.
bool CTownPlayer::StaffSites(CGameplayScreen& screen, bool workersToo, int32_t clearOfHostiles) {
    const CGameMap& map = *screen.map;
    // The distance is given in cells: 6 cells of 48 pixels make 288. Zero turns the test for
    // hostile people off.
    const int64_t clearance = int64_t{clearOfHostiles} * map.cellSize;
    for (const CMapBuilding* listed : map.buildings) {
        const auto* site = dynamic_cast<const CBuilding*>(listed);
        if (site == nullptr || site->GetOwner() != kOwnerPlayer ||
            site->GetState() != kBuildingUnderConstruction || site->GetBuilder() != nullptr ||
            site->selfBuilding)
            continue;
        // A builder sent where the other sides' men stand would only run from them and drop the site.
        bool threatened = false;
        for (const CMapCharacter* character : map.characters)
            threatened =
                threatened || (clearance > 0 && character != nullptr && !character->IsDead() &&
                               IsHostileOwner(character->GetOwner()) &&
                               Distance2(CentreOf(*character), CentreOf(*site)) <= clearance * clearance);
        if (threatened) continue;
        // A site somebody is on his way to build is left to him. One without work goes first; where the
        // caller lets workers go too, the worker nearest the site leaves his job for it when nobody is free.
        bool sent = false;
        const CCharacter* best = nullptr;
        const CCharacter* worker = nullptr;
        for (const CMapCharacter* character : map.characters) {
            const auto* citizen = dynamic_cast<const CCharacter*>(character);
            if (citizen == nullptr || citizen->GetOwner() != kOwnerPlayer || !citizen->SeeksJob()) continue;
            const CCharacterAI* ai = citizen->GetAI();
            // Noted before the person is judged fit to be sent, because the one on his way here is
            // among those the next test leaves out. He has not become the site's builder yet, so
            // only his order shows it.
            sent =
                sent || (ai != nullptr && ai->mode == kAiModeAction && ai->currentAction == kAiActionBuild &&
                         ai->actions[kAiActionBuild].target == site);
            if (citizen->HasSpeechBubble() || IsBuilder(map, citizen) || !OnTheMap(map, *citizen) ||
                OnAnErrand(*citizen) || (citizen->GetJob() != nullptr && !workersToo))
                continue;
            // Picks which of the two candidates this person competes with, so one comparison keeps
            // both the nearest jobless and the nearest worker.
            const CCharacter*& nearest = citizen->GetJob() != nullptr ? worker : best;
            if (nearest == nullptr || Distance2(CentreOf(*citizen), CentreOf(*site)) <
                                          Distance2(CentreOf(*nearest), CentreOf(*site)))
                nearest = citizen;
        }
        if (best == nullptr) best = worker;
        // Goes on to the next site, as another one may still lack a builder.
        if (sent || best == nullptr) continue;
        Deselect();
        Select(best);
        AimAt(site);
        return true;
    }
    return false;
}

// Sends one citizen a call to the damaged building that costs least to mend. Buildings of the type
// passOver are left as they are, and those somebody already works on are skipped.
bool CTownPlayer::RepairTown(CGameplayScreen& screen, int32_t passOver) {
    const CGameMap& map = *screen.map;
    const CEconomy* economy = screen.economy;
    if (economy == nullptr) return false;
    // The cheapest mending first, among those the stores can pay the next step of.
    const CBuilding* mend = nullptr;
    int64_t cheapest = 0;
    for (const CMapBuilding* listed : map.buildings) {
        const auto* building = dynamic_cast<const CBuilding*>(listed);
        if (building == nullptr || building->GetOwner() != kOwnerPlayer ||
            building->GetState() != kBuildingDamaged || building->GetBuilder() != nullptr ||
            building->GetTypeIndex() == passOver)
            continue;
        const BuildingType* type = building->GetType();
        // Only the price of a single step has to be in the stores, not that of the whole repair,
        // so mending can begin before everything is saved up.
        if (type == nullptr || type->repairAmount <= 0 ||
            economy->GetAmount(kResourceGold) < type->repairGold ||
            economy->GetAmount(kResourceWood) < type->repairWood)
            continue;
        int32_t health = 0;
        building->GetHealth(&health);
        // The health is counted in 256ths of a point. With a maximum of 100, a health of 15360 (60
        // points) and 15 mended a step: 10240 / 256 / 15 + 1 = 3 steps. The figure serves to rank
        // the buildings against one another.
        const int64_t steps =
            (int64_t{building->GetMaxHealth()} * 256 - health) / 256 / type->repairAmount + 1;
        const int64_t cost = steps * (type->repairGold + type->repairWood);
        if (mend != nullptr && cost >= cheapest) continue;
        mend = building;
        cheapest = cost;
    }
    if (mend == nullptr) return false;
    const CCharacter* best = nullptr;
    for (const CMapCharacter* character : map.characters) {
        const auto* citizen = dynamic_cast<const CCharacter*>(character);
        // People with a job are taken as well as those without; only the distance to the building
        // decides between them.
        if (citizen == nullptr || citizen->GetOwner() != kOwnerPlayer || !citizen->SeeksJob() ||
            citizen->HasSpeechBubble() || IsBuilder(map, citizen) || !OnTheMap(map, *citizen))
            continue;
        if (best == nullptr ||
            Distance2(CentreOf(*citizen), CentreOf(*mend)) < Distance2(CentreOf(*best), CentreOf(*mend)))
            best = citizen;
    }
    if (best == nullptr) return false;
    Deselect();
    Repair(best, mend);
    return true;
}

// Sends one more person a call until there are enough. Existing bucket carriers are counted over
// the whole town and not by building, since they move between the fires.
bool CTownPlayer::DouseFires(CGameplayScreen& screen) {
    const CGameMap& map = *screen.map;
    // A man with a bucket goes on from fire to fire by himself: two to each burning building are enough.
    int32_t fires = 0, dousing = 0;
    for (const CMapBuilding* listed : map.buildings) {
        const auto* building = dynamic_cast<const CBuilding*>(listed);
        fires += building != nullptr && building->GetOwner() == kOwnerPlayer && building->burning ? 1 : 0;
    }
    for (const CMapCharacter* listed : map.characters)
        dousing += listed != nullptr && listed->GetOwner() == kOwnerPlayer && Dousing(*listed) ? 1 : 0;
    // With two fires and three people dousing, one more is sent; with four it stops.
    if (fires == 0 || dousing >= 2 * fires) return false;
    for (const CMapBuilding* listed : map.buildings) {
        const auto* building = dynamic_cast<const CBuilding*>(listed);
        if (building == nullptr || building->GetOwner() != kOwnerPlayer || !building->burning) continue;
        const CCharacter* best = nullptr;
        for (const CMapCharacter* candidate : map.characters) {
            const auto* citizen = dynamic_cast<const CCharacter*>(candidate);
            if (citizen == nullptr || citizen->GetOwner() != kOwnerPlayer || !citizen->SeeksJob() ||
                citizen->HasSpeechBubble() || Dousing(*citizen) || !OnTheMap(map, *citizen))
                continue;
            if (best == nullptr || Distance2(CentreOf(*citizen), CentreOf(*building)) <
                                       Distance2(CentreOf(*best), CentreOf(*building)))
                best = citizen;
        }
        // Who can be sent does not depend on the building, so when nobody is found for the first
        // fire the others are not tried.
        if (best == nullptr) return false;
        Deselect();
        DouseFire(best, building);
        return true;
    }
    return false;
}

// True only when the stores already hold the amount. A call that orders a purchase returns false,
// and the goods are seen at a later call. keepGold is the gold that must be left over.
bool CTownPlayer::Buy(CGameplayScreen& screen, int32_t resource, int32_t amount, int32_t keepGold,
                      PostUse use) {
    const CEconomy* economy = screen.economy;
    const LevelInfo* level = screen.levelInfo;
    if (economy == nullptr || level == nullptr) return false;
    const int32_t stock = economy->GetAmount(resource);
    if (stock >= amount) return true;
    const bool wood = resource == kResourceWood;
    if (!wood && resource != kResourceFood) return false;
    const int32_t batch = wood ? level->woodBatch : level->foodBatch;
    const int32_t price = wood ? level->woodBuyPrice : level->foodBuyPrice;
    if (batch <= 0 || price <= 0) return false;
    // Rounded up to whole batches and at most five at a time. For 100 wanted, 30 in stock and
    // batches of 25: (70 + 24) / 25 = 3. A cap of 90 leaves room for 60 / 25 = 2.
    int32_t batches = std::min((amount - stock + batch - 1) / batch, 5);
    // What a capped store has no room for would be lost.
    if (const int32_t cap = economy->GetCap(resource); cap > 0)
        batches = std::min(batches, (cap - stock) / batch);
    // Only the gold above what is to be kept is spent: 130 gold with 50 kept and a price of 30
    // pays for 80 / 30 = 2. Less gold than is to be kept gives nothing to buy, which the next test
    // catches.
    batches = std::min(batches, (economy->GetAmount(kResourceGold) - keepGold) / price);
    if (batches <= 0) return false;
    // Without a worker at the post nothing is bought this time, but StaffedPost may have sent one,
    // so a later call can go through.
    if (const CBuilding* post = StaffedPost(screen, use))
        BuyAt(post, wood ? "btn_buy_wood" : "btn_buy_food", batches);
    return false;
}

bool CTownPlayer::Sell(CGameplayScreen& screen, int32_t resource, int32_t keep, PostUse use) {
    const CEconomy* economy = screen.economy;
    const LevelInfo* level = screen.levelInfo;
    if (economy == nullptr || level == nullptr) return false;
    const int32_t stock = economy->GetAmount(resource);
    // Nothing above what is to be kept, so the selling is done.
    if (stock <= keep) return true;
    const bool wood = resource == kResourceWood;
    if (!wood && resource != kResourceFood) return false;
    const int32_t batch = wood ? level->woodBatch : level->foodBatch;
    if (batch <= 0 || (wood ? level->woodSellPrice : level->foodSellPrice) <= 0) return false;
    // Rounded down, so a sale does not go below keep: 90 in stock with 30 kept and batches of 25
    // sells 2 and leaves 40. A surplus smaller than one batch counts as done.
    const int32_t batches = std::min((stock - keep) / batch, 5);
    if (batches <= 0) return true;
    if (const CBuilding* post = StaffedPost(screen, use))
        BuyAt(post, wood ? "btn_sell_wood" : "btn_sell_food", batches);
    return false;
}

// Returns the post only when it can trade now. Otherwise it returns null and, where it can, queues
// sending somebody there, so the same call both answers and prepares the next one. The first
// fitting post on the map is used.
const CBuilding* CTownPlayer::StaffedPost(CGameplayScreen& screen, PostUse use) {
    const CBuilding* post = nullptr;
    for (const CMapBuilding* building : screen.map->buildings)
        if (post == nullptr && Builds(building, kBuildingTypeTradingPost) &&
            (building->GetState() == kBuildingIntact ||
             (use.damaged && building->GetState() == kBuildingDamaged)))
            post = dynamic_cast<const CBuilding*>(building);
    if (post == nullptr) return nullptr;
    if (post->GetWorkerCount() > 0) return post;
    // The post trades only with a hand behind its counter: one of the jobless, or else the citizen nearest.
    if (PutToWork(screen, {kBuildingTypeTradingPost})) return nullptr;
    const CCharacter* hand = nullptr;
    for (const CMapCharacter* character : screen.map->characters) {
        const auto* citizen = dynamic_cast<const CCharacter*>(character);
        // Citizens at work are among the candidates too, since the jobless have already been tried
        // just above.
        if (citizen == nullptr || citizen->GetOwner() != kOwnerPlayer || !citizen->SeeksJob() ||
            citizen->HasSpeechBubble() || IsBuilder(*screen.map, citizen) || !OnTheMap(*screen.map, *citizen))
            continue;
        if (hand == nullptr ||
            Distance2(CentreOf(*citizen), CentreOf(*post)) < Distance2(CentreOf(*hand), CentreOf(*post)))
            hand = citizen;
    }
    if (hand != nullptr) {
        Deselect();
        // The post does not hire a man with a job: one at work elsewhere is taken, where the caller lets him,
        // once he has quit.
        if (use.quitJob && hand->GetJob() != nullptr) {
            // He has to be the selection for the quit button to be his; Employ then takes him
            // again and sends him to the post.
            Select(hand);
            TapButton("btn_quitjob");
        }
        Employ(hand, post);
    }
    return nullptr;
}

// Counts the living of this type and hires one a call while they are too few. The result stays
// false after a hire has been queued, and turns true once the new one is seen on the map.
bool CTownPlayer::Hire(CGameplayScreen& screen, int32_t characterType, int32_t count) {
    const CGameMap& map = *screen.map;
    int32_t standing = 0;
    for (const CMapCharacter* character : map.characters)
        if (character != nullptr && !character->IsDead() && character->GetOwner() == kOwnerPlayer &&
            character->GetTypeIndex() == characterType)
            ++standing;
    if (standing >= count) return true;
    std::vector<int32_t> offices;
    const char* button = HireButton(characterType, offices);
    const CGameServices* services = FindGameServices(screen.owner);
    const CharacterType* type = services != nullptr ? services->GetCharacterType(characterType) : nullptr;
    // Refuses before any tap when the type cannot be hired or the gold is short, so no panel is
    // opened for nothing.
    if (button == nullptr || type == nullptr || screen.economy == nullptr ||
        screen.economy->GetAmount(kResourceGold) < type->hireCost)
        return false;
    const CBuilding* office = nullptr;
    // The order of the offices decides first and the map's order second. A damaged office will do,
    // but one still going up will not.
    for (const int32_t officeType : offices)
        for (const CMapBuilding* building : map.buildings)
            if (office == nullptr && Builds(building, officeType) &&
                building->GetState() != kBuildingUnderConstruction)
                office = dynamic_cast<const CBuilding*>(building);
    if (office == nullptr) return false;
    Deselect();
    TapObject(office);
    TapButton(button);
    return false;
}

// --- Posse and fights ------------------------------------------------------------------------------------

namespace {

// The corner of the half-cell, where the keypad's order lands.
Vec2 HalfCellCorner(const CGameMap& map, int32_t hx, int32_t hy) {
    // Order points are tested here and not in the middle of the half-cell, because this is the
    // point the game asks about when the action key is pressed.
    const int32_t half = map.cellSize / 2;
    return {hx * half, hy * half};
}

// A half-cell near the point where an aimed order is a plain move: no building, person, bubble or pickup
// there. Rings of half-cells round the point, nearest first.
bool ClearHalfCellNear(const CGameplayScreen& screen, Vec2 world, Vec2& found) {
    const CGameMap& map = *screen.map;
    const int32_t half = map.cellSize / 2;
    const int32_t cx = world.x / half, cy = world.y / half;
    for (int32_t ring = 0; ring <= 6; ++ring) {
        for (int32_t dy = -ring; dy <= ring; ++dy) {
            for (int32_t dx = -ring; dx <= ring; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
                const int32_t hx = cx + dx, hy = cy + dy;
                const GridEntry* entry = map.grid.GetEntry(hx, hy);
                if (entry == nullptr || !entry->IsFree()) continue;
                const Vec2 corner = HalfCellCorner(map, hx, hy);
                // The grid entry being free is not enough: a person or bubble can reach over the
                // corner from a neighbouring half-cell, so the point itself is asked about too.
                if (map.FindCharacterAt(corner.x, corner.y) != nullptr ||
                    screen.FindBubbleAt(corner.x, corner.y) != nullptr || map.HasPickupAt(hx / 2, hy / 2))
                    continue;
                // One pixel inside the corner, so that dividing by the half-cell in SteerCursorTo
                // gives this same half-cell back.
                found = {corner.x + 1, corner.y + 1};
                return true;
            }
        }
    }
    return false;
}

// A half-cell whose corner, where the keypad's order lands, finds the character and no other.
bool HalfCellOnCharacter(const CGameplayScreen& screen, const CWorldObject& character, Vec2& found) {
    const CGameMap& map = *screen.map;
    const int32_t half = map.cellSize / 2;
    // Adding half of the half-cell rounds to the nearest corner instead of the one before. With a
    // half-cell of 24 and a centre at 115: (115 + 12) / 24 = 5, the corner at 120, which is nearer
    // than 96.
    const int32_t cx = (character.CentreX() + half / 2) / half, cy = (character.CentreY() + half / 2) / half;
    for (int32_t ring = 0; ring <= 2; ++ring) {
        for (int32_t dy = -ring; dy <= ring; ++dy) {
            for (int32_t dx = -ring; dx <= ring; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
                const Vec2 corner = HalfCellCorner(map, cx + dx, cy + dy);
                // The corner must find this very person. Somebody who stands between the corners
                // may be found at none of them, and then the caller waits until he has moved.
                if (map.FindCharacterAt(corner.x, corner.y) != &character ||
                    screen.FindBubbleAt(corner.x, corner.y) != nullptr)
                    continue;
                found = {corner.x + 1, corner.y + 1};
                return true;
            }
        }
    }
    return false;
}

// One lasso takes the group alone: they stand within the view's middle, and none else of the player's
// stands inside the lasso's box.
bool OneLassoTakes(const CGameplayScreen& screen, const std::vector<const CWorldObject*>& group,
                   const Rect& box) {
    // At most half the view in each direction, since a group near the edge of the map may not come
    // to stand in the middle of the view.
    if (box.w > screen.viewRect.w / 2 || box.h > screen.viewRect.h / 2) return false;
    // Grown by 20 pixels a side, twice the margin of the lasso as drawn, which leaves 10 pixels
    // for somebody who walks towards it meanwhile.
    const Rect lasso = Inset(box, -2 * kLassoHalf, -2 * kLassoHalf);
    for (const CMapCharacter* character : screen.map->characters) {
        if (character == nullptr || character->GetOwner() != 1) continue;
        if (std::find(group.begin(), group.end(), character) != group.end()) continue;
        if (PointInRect(character->CentreX(), character->CentreY(), lasso)) return false;
    }
    return true;
}

}  // namespace

// Takes the group by one lasso when that is possible and otherwise one person after another, and
// has the order queued by the function passed in. That function gets null when the whole group is
// selected and the person when he is taken alone, so it runs once or once for each.
void CTownPlayer::TakeGroup(const std::vector<const CWorldObject*>& group,
                            const std::function<void(const CWorldObject*)>& then, bool inAFight) {
    Then([this, group, then, inAFight](CGameplayScreen& screen, CPlayerHost&) {
        // One who fell since the order was planned can be taken by neither a lasso nor a tap.
        std::vector<const CWorldObject*> living;
        for (const CWorldObject* member : group) {
            const auto* character = dynamic_cast<const CMapCharacter*>(member);
            if (StillThere(screen, member) && (character == nullptr || !character->IsDead()))
                living.push_back(member);
        }
        Rect box;
        // One person alone is quicker to tap than to lasso. When nobody is left neither way
        // applies and no order is queued.
        if (living.size() > 1 && GroupBox(screen, living, box) && OneLassoTakes(screen, living, box)) {
            if (!inAFight) {
                Lasso(living);
                then(nullptr);
                return true;
            }
            // Another of the player's may walk into the lasso as it is drawn: then they are taken one by one.
            Lasso(living, true);
            Then([this, living, then](CGameplayScreen& now, CPlayerHost&) {
                // The lasso was allowed to fail quietly, so whether it took the group is read from
                // the selection. Only if it did does one order serve all; otherwise each is taken
                // and ordered by himself.
                if (SelectionIs(now, living)) {
                    then(nullptr);
                    return true;
                }
                for (const CWorldObject* member : living) {
                    Select(member);
                    then(member);
                }
                return true;
            });
            return true;
        }
        // Each order is queued straight after its selection, because selecting the next person
        // lets go of the one before.
        for (const CWorldObject* member : living) {
            Select(member);
            then(member);
        }
        return true;
    });
}

void CTownPlayer::AimAtPoint(Vec2 world, int32_t tries) {
    // Works as AimAt does, but for open ground: the half-cell is chosen when the turn comes, the
    // cursor is steered there, and the action key is pressed only if the place is still clear on
    // arrival.
    Then([this, world, tries](CGameplayScreen& screen, CPlayerHost&) {
        Vec2 cell;
        if (!ClearHalfCellNear(screen, world, cell)) {
            GiveUp("no clear ground to aim at");
            return true;
        }
        SteerCursorTo(cell);
        Then([this, world, tries](CGameplayScreen& now, CPlayerHost&) {
            // The cursor's own pixel position is tested, as that is where the order will land, and
            // not the point the steering was given.
            const Vec2 at{now.cameraControl.CursorPixelX(), now.cameraControl.CursorPixelY()};
            const GridEntry* entry =
                now.map->grid.GetEntry(now.cameraControl.cursorCellX, now.cameraControl.cursorCellY);
            if (entry == nullptr || !entry->IsFree() || now.map->FindCharacterAt(at.x, at.y) != nullptr) {
                if (tries > 0)
                    AimAtPoint(world, tries - 1);
                else
                    GiveUp("the ground was never clear");
                return true;
            }
            PressKey(DesktopKey::Enter);
            return true;
        });
        return true;
    });
}

void CTownPlayer::AimAtCharacter(const CWorldObject* character, int32_t tries) {
    // The cursor takes time to arrive and he may walk meanwhile, so his place is checked again
    // before the key is pressed. Each miss starts over from where he is then, with one try less.
    Then([this, character, tries, frames = 0](CGameplayScreen& screen, CPlayerHost&) mutable {
        if (!StillThere(screen, character)) {
            GiveUp("he went before the order");
            return true;
        }
        Vec2 cell;
        // Nothing is steered until some half-cell corner finds him, and the search is repeated
        // each frame while he moves or is covered.
        if (!HalfCellOnCharacter(screen, *character, cell)) {
            if (++frames <= kPatience) return false;
            GiveUp("never found a point on him");
            return true;
        }
        SteerCursorTo(cell);
        Then([this, character, tries](CGameplayScreen& now, CPlayerHost&) {
            const Vec2 at{now.cameraControl.CursorPixelX(), now.cameraControl.CursorPixelY()};
            if (!StillThere(now, character) || now.map->FindCharacterAt(at.x, at.y) != character) {
                // He walked on meanwhile: the player follows him with the cursor.
                if (tries > 0)
                    AimAtCharacter(character, tries - 1);
                else
                    GiveUp("he never stood still under the cursor");
                return true;
            }
            PressKey(DesktopKey::Enter);
            return true;
        });
        return true;
    });
}

void CTownPlayer::SendGroup(std::vector<const CWorldObject*> group, Vec2 to) {
    // When the people are sent singly, each has his ground looked for at his own turn, so one who
    // already stands at the goal makes the next aim beside him.
    TakeGroup(group, [this, to](const CWorldObject*) { AimAtPoint(to); });
}

void CTownPlayer::AttackWith(std::vector<const CWorldObject*> group, const CWorldObject* target) {
    // The tap finds the target where it is when its turn comes. If it has left the map by then,
    // that counts as a failure.
    TakeGroup(group, [this, target](const CWorldObject*) { TapObject(target); });
}

// Meant to be called again and again during a fight: true while both a living fighter of the group
// and a living opponent from the given sides are on the map, even if nothing had to be ordered.
// False tells the caller that the fight is over or nobody is left to fight it.
bool CTownPlayer::FightNearest(CGameplayScreen& screen, const std::vector<const CWorldObject*>& group,
                               const std::vector<int32_t>& sides) {
    const auto standing = [](const CMapCharacter* character) {
        return character != nullptr && !character->IsDead();
    };
    std::vector<const CMapCharacter*> fighters;
    for (const CMapCharacter* character : screen.map->characters)
        if (standing(character) && std::find(group.begin(), group.end(), character) != group.end())
            fighters.push_back(character);
    if (fighters.empty()) return false;
    Vec2 middle{0, 0};
    for (const CMapCharacter* fighter : fighters)
        middle = {middle.x + fighter->CentreX(), middle.y + fighter->CentreY()};
    const auto count = static_cast<int32_t>(fighters.size());
    // One target is chosen for the whole group by the distance from the middle of its living
    // members, so that they strike together and not each at his own nearest.
    middle = {middle.x / count, middle.y / count};
    const CMapCharacter* target = nullptr;
    int64_t nearest = INT64_MAX;
    for (const CMapCharacter* man : screen.map->characters) {
        if (!standing(man) || std::find(sides.begin(), sides.end(), man->GetOwner()) == sides.end()) continue;
        const int64_t dx = man->CentreX() - middle.x, dy = man->CentreY() - middle.y;
        if (dx * dx + dy * dy >= nearest) continue;
        nearest = dx * dx + dy * dy;
        target = man;
    }
    if (target == nullptr) return false;
    std::vector<const CWorldObject*> idle;
    // Those already attacking keep their target. Ordering them again at every call would interrupt
    // them, and only the idle ones are taken and sent.
    for (const CMapCharacter* fighter : fighters)
        if (!fighter->IsAttacking()) idle.push_back(fighter);
    if (!idle.empty())
        TakeGroup(
            idle, [this, target](const CWorldObject*) { TapObject(target); }, true);
    return true;
}

void CTownPlayer::Repair(const CWorldObject* unit, const CWorldObject* building) {
    Select(unit);
    AimAt(building);
}

void CTownPlayer::Reform(const CWorldObject* lawman, const CWorldObject* drunk) {
    // The other person may be walking, so the cursor follows him; AimAt would look for a
    // building's half-cells.
    Select(lawman);
    AimAtCharacter(drunk);
}
