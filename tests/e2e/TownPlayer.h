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
class CBuilding;
class CTheGameGame;
class CWorldObject;

// How the town player uses the trading post: by default only while it is intact, its hand one of the
// jobless or else the citizen nearest it aimed at it. With `quitJob` a worker quits his job first, for the
// post hires only the jobless; with `damaged` a damaged post trades too, as the game lets it.
struct PostUse {
    bool quitJob = false;
    bool damaged = false;
};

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
    // The hands taken off the keypad, as when a level ends under them: the direction keys held are
    // released and the gestures not yet made are dropped.
    void LetGo(CPlayerHost& host);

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
    // Given up after a few tries, or, `orOneByOne`, left for the caller to take them one by one.
    void Lasso(std::vector<const CWorldObject*> group, bool orOneByOne = false);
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

    // --- Town --------------------------------------------------------------------------------------------
    // What several levels ask of a town, set about as a player does. Each call looks at the town as the
    // screen shows it (the counters, the build list, the map and its people), gives the next orders towards
    // its goal through the intentions above and answers whether the goal stands. Orders take a while to carry
    // out: call again once the hand is idle, not every frame.

    // A building of the type is the player's, standing or going up; if not, one is built: picked from the
    // build list and put on the free lot nearest the point where it fits (a camp where its trees or its vein
    // lie, a mine on a vein). False while it is not there, also while the list does not offer it yet.
    bool BuildWhereItFits(CGameplayScreen& screen, int32_t typeIndex, Vec2 near);
    // One more building of the type, on the free lot nearest the point where it fits, unless one of the type
    // is going up already; false when none could be ordered.
    bool BuildAnother(CGameplayScreen& screen, int32_t typeIndex, Vec2 near);
    // The person taken and aimed at the building: there he takes a job (or moves in, with a home to give).
    void Employ(const CWorldObject* person, const CWorldObject* building);
    // A citizen without work (and not building) put to the nearest building of the player's of the first of
    // the types, in order, that has a free job, while more than `idle` of them are without work (those are
    // left to build); false when nobody or no job is free.
    bool PutToWork(CGameplayScreen& screen, const std::vector<int32_t>& jobs, int32_t idle = 0);
    // The town grown to `people`: a newcomer without a roof sent into a building with room, a house put up
    // near the point while the town has no room or no roof for the next newcomer, and the jobless put to
    // work at `jobs` (see PutToWork).
    bool GrowTown(CGameplayScreen& screen, int32_t people, Vec2 near, const std::vector<int32_t>& jobs,
                  int32_t idle = 0);
    // `amount` of the resource (Gold, Wood or Food) in store. Until then its camp stands and is staffed: a
    // mining camp by the gold vein nearest the point, a lumber camp by the trees nearest it, a farm (with the
    // well it needs) near it; a camp whose source ran dry harvests the next in its reach. The jobless are put
    // to the camps as PutToWork does.
    bool Gather(CGameplayScreen& screen, int32_t resource, int32_t amount, Vec2 near, int32_t idle = 0);
    // The camp's harvest moved, when its own trees or vein ran dry, to the nearest of the resource within
    // its reach: the camp tapped, its Harvest button, the tree or vein tapped and the bar's Harvest button.
    // False while the camp has nothing left in reach.
    bool Harvest(CGameplayScreen& screen, const CWorldObject* camp, int32_t resource);
    // A building site of the player's that waits for a builder gets one: a citizen without work, not
    // building and on no errand, sent onto the site, where it takes him on; with `workersToo`, when nobody is
    // free, the worker nearest it leaves his job for it. A site with a man of the other sides within
    // `clearOfHostiles` cells (0: anywhere) waits. One site a call; false when no site waits or nobody is
    // free.
    bool StaffSites(CGameplayScreen& screen, bool workersToo = false, int32_t clearOfHostiles = 0);
    // A damaged building of the player's that nobody mends taken in hand, the cheapest to mend first of those
    // whose next repair step the stores can pay: the citizen nearest it, at work or not, aimed at it. False
    // when nothing is to mend or nobody can go. Buildings of the type `passOver` are left to the caller.
    bool RepairTown(CGameplayScreen& screen, int32_t passOver = -1);
    // A burning building of the player's doused: the citizen nearest it, at work or not, sent onto it with
    // the aimed order (he fetches water from a well). False when nothing burns or nobody can go.
    bool DouseFires(CGameplayScreen& screen);
    // Wood or Food bought with Gold at the player's trading post, a few batches a visit, until `amount` is in
    // store; the town's Gold is never taken below `keepGold`. A post without a hand gets one first (see
    // PostUse). True once the amount is in store.
    bool Buy(CGameplayScreen& screen, int32_t resource, int32_t amount, int32_t keepGold = 0,
             PostUse use = PostUse());
    // Wood or Food sold for Gold at the player's trading post, a few batches a visit, while more than `keep`
    // of it is in store. A post without a hand gets one first, as Buy does. True once no more than `keep` is
    // left.
    bool Sell(CGameplayScreen& screen, int32_t resource, int32_t keep, PostUse use = PostUse());
    // `count` men of the type (sheriff, deputy, gunslinger or mayor) the player's: the building that hires
    // them tapped and its hire button pressed once the town can pay. False while fewer stand.
    bool Hire(CGameplayScreen& screen, int32_t characterType, int32_t count);

    // --- Posse and fights ---------------------------------------------------------------------------------
    // The group taken (a tap on one alone, a lasso round several) and sent by an aimed order: the keypad
    // cursor steered onto a clear half-cell near the point and the action key pressed there. A group that one
    // lasso cannot take alone (spread past the view, or others of the player's among them) goes one by one.
    void SendGroup(std::vector<const CWorldObject*> group, Vec2 to);
    // The group taken and the target tapped: its fighters set on a person of a hostile side, or on a
    // hostile building.
    void AttackWith(std::vector<const CWorldObject*> group, const CWorldObject* target);
    // The unit taken alone and aimed at the damaged building, which it goes to repair.
    void Repair(const CWorldObject* unit, const CWorldObject* building);
    // The lawman taken alone, the keypad cursor steered onto the drunk and the action key pressed: he sobers
    // the drunk up and leads him to the Sheriff's Office.
    void Reform(const CWorldObject* lawman, const CWorldObject* drunk);
    // The unit taken alone and sent to wait at the point, out of the fight.
    void KeepBack(const CWorldObject* unit, Vec2 at) { SendGroup({unit}, at); }
    // The living fighters of the group who are not shooting already set on the living man of the sides
    // nearest the group's middle, as a player picks the next target of a fight. False when nobody of the
    // sides or of the group is left standing.
    bool FightNearest(CGameplayScreen& screen, const std::vector<const CWorldObject*>& group,
                      const std::vector<int32_t>& sides);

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
    // Posse and fights: the group taken as SendGroup says, then `then` for each one taken (null: all at
    // once).
    // In a fight, where the player's own walk about, a lasso spoiled by another of them stepping into it is
    // given up for taking the group one by one (`inAFight`).
    void TakeGroup(const std::vector<const CWorldObject*>& group,
                   const std::function<void(const CWorldObject*)>& then, bool inAFight = false);
    void AimAtPoint(Vec2 world, int32_t tries = 3);
    void AimAtCharacter(const CWorldObject* character, int32_t tries = 4);
    // The player's trading post when it stands with a hand behind its counter; else one is sent there (see
    // Buy) and null.
    const CBuilding* StaffedPost(CGameplayScreen& screen, PostUse use = PostUse());

    std::deque<Gesture> gestures;
    std::deque<Gesture> inserted;
    bool running = false;
    CTheGameGame* game = nullptr;
    // The direction keys the player holds down now: left, right, up, down.
    bool held[4] = {};
};
