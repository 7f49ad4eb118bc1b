#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <variant>

#include "engine/graphics/PlatformQueries.h"
#include "game/common/AlertKind.h"
#include "game/common/BuildingCommandKind.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/Owner.h"
#include "game/common/PointerTarget.h"
#include "game/map/MapEconomy.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/scenario/WorldActionStep.h"
#include "game/scenario/scripts/CellSpot.h"

// The words the campaign's task scripts are written in. A script reads as its task's row of the script
// tables, cell by cell and step by step: the helpers carry the names the rows give (ObjectExists, Say,
// JournalAdd, WaitInZone, WinLevel ...), and a world-action step is one call, Actions(t, {...}), whose
// commands run one a frame in the order written. Cells are spots of the level source (CellSpot); spawns,
// markers and walks take named fields. A helper whose step or condition cannot be made marks the task broken
// (CTask), so the scripts test nothing and CreateTask drops a broken task.
namespace script {

// --- Numbers the rows give by name
// ---------------------------------------------------------------------------

// Task kinds.
inline constexpr int32_t kSideTask = 1;
inline constexpr int32_t kObjective = 2;
inline constexpr int32_t kWinsLevel = 3;

// Owners (game/common/Owner.h), building types (BuildingTypeIndex.h), HUD alert kinds (AlertKind.h), the
// tutorial pointer's targets (PointerTarget.h) and the building-command kinds whose bits DisableCommand and
// EnableCommand switch (BuildingCommandKind.h) go by the names of game/common.

// Any building type, for a workplace or a production rate.
inline constexpr int32_t kAnyBuilding = -1;

// The objective marker the map draws (the red arrow); markers of other kinds show nothing.
inline constexpr int32_t kArrowMarker = 2;

// --- The task's row: kind, title, conditions, offer, link, rewards
// -------------------------------------------

void ObjectExists(CTask& t, const char* name);
// ObjectExists(player unit of type "key"): the player has a character of the type.
void PlayerHasUnit(CTask& t, int32_t unitType);
void BuildingStands(CTask& t, int32_t buildingType);
void Selected(CTask& t, int32_t buildingType);
void SelectedNamed(CTask& t, const char* buildingName);
void GoodieFound(CTask& t, const char* goodie);
// The named character stands in the zone.
void InZone(CTask& t, const char* name, const char* zone);
// Any character of the owner stands in the zone.
void TeamInZone(CTask& t, int32_t owner, const char* zone);
void Resource(CTask& t, int32_t resource, int32_t amount);
void BuildingCount(CTask& t, int32_t buildingType);
void IntactBuilding(CTask& t, int32_t buildingType);
void Destroyed(CTask& t, const char* name);
// Destroyed(building type "key"): a building of the type has fallen.
void DestroyedType(CTask& t, int32_t buildingType);
void Employed(CTask& t, const char* name, int32_t buildingType);
void Jobless(CTask& t, const char* name);
void Casualties(CTask& t, int32_t owner, int32_t count);

// An offer put by a giver: its question, the giver unit (or building), a portrait, and its price.
struct OfferOf {
    const char* giver = nullptr;
    const char* question = nullptr;
    int32_t cost = 0;
    int32_t resource = -1;
    const char* portrait = nullptr;
    const char* giverBuilding = nullptr;
    // False: the offer is put as soon as the task starts, without the giver being selected first.
    bool askFirst = true;
};
// False when the offer cannot be made; the script then answers false.
bool Offer(CTask& t, const OfferOf& offer);

// The alternative task that is blocked once this one is accepted (each of a pair names the other).
inline void LinkedWith(CTask& t, int32_t taskId) {
    t.linkedTaskId = static_cast<int16_t>(taskId);
}

inline void Reward(CTask& t, int32_t resource, int32_t amount) {
    CTask::Reward(&t, resource, amount);
}

// --- Texts -------------------------------------------------------------------------------------------------

// The platform's touch-screen query; the lines and the pointer only a touch screen gets go under it.
bool TouchScreen();

// While one stands, TouchScreen answers as told, so that the script lint can build and check the touch
// wording too. The game never makes one.
class CTouchScreenAnswer {
public:
    explicit CTouchScreenAnswer(bool touch);
    CTouchScreenAnswer(const CTouchScreenAnswer&) = delete;
    CTouchScreenAnswer& operator=(const CTouchScreenAnswer&) = delete;
    ~CTouchScreenAnswer();

private:
    int32_t previous;
};

// One of a text's two wordings, by the touch-screen query. Both are literals and neither may be empty.
template <size_t TouchLength, size_t KeysLength>
const char* ByInput(const char (&touch)[TouchLength], const char (&keys)[KeysLength]) {
    static_assert(TouchLength > 1 && KeysLength > 1, "both wordings of a touch-screen query are written");
    return TouchScreen() ? touch : keys;
}

// --- Steps, one helper a step, named as the rows name them
// ---------------------------------------------------

// A line without a speaker: the tutor's portrait shows alone.
inline constexpr const char* kNoSpeaker = nullptr;

struct Portrait {
    const char* name = nullptr;
};
struct Picture {
    const char* name = nullptr;
};

// A line of dialogue that opens at once: Dialogue ("speaker").
CDialogueStep* Say(CTask& t, const char* speaker, const char* text, Portrait portrait = {},
                   Picture picture = {});
// A line that waits until the player has tapped its speaker's bubble: Dialogue ("speaker"^).
CDialogueStep* SayOnTap(CTask& t, const char* speaker, const char* text, Portrait portrait = {},
                        Picture picture = {});
// A line spoken by the first character of the type, whoever bears it: Dialogue (a "sheriff").
CDialogueStep* SayAsType(CTask& t, int32_t unitType, const char* text);
// A line spoken for a building of the type: Dialogue (the "church" building).
CDialogueStep* SayAsBuildingType(CTask& t, int32_t buildingType, const char* text);
// A closing narration: Dialogue (narration^).
void Narrate(CTask& t, const char* text);

// The journal entry of the task's title (or of the title given): JournalAdd, JournalRemove. A kept text
// leaves the entry standing when the task completes ("kept on completion").
struct JournalText {
    const char* text = nullptr;
    const char* title = nullptr;
    bool keep = false;
};
void JournalAdd(CTask& t, const char* text);
void JournalAdd(CTask& t, const JournalText& entry);
void JournalRemove(CTask& t, const char* title = nullptr);

// Replaces the text box with the lines ("" is a blank line): TextBox; ClearTextBox: TextBox cleared.
void TextBox(CTask& t, std::initializer_list<const char*> lines);
void ClearTextBox(CTask& t);
// Adds the lines under those the text box shows: TextBox adds.
void TextBoxAdd(CTask& t, std::initializer_list<const char*> lines);

// A feed message: its lines posted as one text that stays the seconds given (0: the feed's own time).
void FeedMessage(CTask& t, std::initializer_list<const char*> lines, int32_t seconds);
// FeedMessage marked done: it finishes at once without posting.
void FeedMessageDone(CTask& t);

void WaitObjects(CTask& t, const char* name, int32_t required = 1);
// WaitObjects(building "name"): that many standing buildings of the name.
void WaitBuildings(CTask& t, const char* buildingName, int32_t required = 1);
void WaitBuildingCount(CTask& t, int32_t buildingType);
void WaitBuildingSelected(CTask& t, const char* name);
void WaitInZone(CTask& t, const char* unit, const char* zone);
void WaitTeamInZone(CTask& t, int32_t owner, const char* zone);
void WaitInEitherZone(CTask& t, int32_t owner, const char* zone, const char* otherZone);
void WaitEmployed(CTask& t, const char* name, int32_t buildingType);
void WaitLeftWork(CTask& t, const char* name, int32_t buildingType);
void WaitUnitCount(CTask& t, int32_t unitType, int32_t count);
void WaitCasualties(CTask& t, int32_t owner, int32_t count);
void WaitRepaired(CTask& t, const char* building);
void WaitBridgeBuilt(CTask& t);
void WaitReformed(CTask& t, const char* name);
void WaitDestroyed(CTask& t, const char* name);
void WaitResource(CTask& t, int32_t resource, int32_t amount);
void WaitToolCount(CTask& t, int32_t tool, int32_t count);
void WaitGoodies(CTask& t, const char* goodie, int32_t count);
void WaitSelectionCount(CTask& t, int32_t count);
void WaitFireCountDrop(CTask& t);
// Waits the seconds (kept in 8.8 fixed point, so 0.4 is 102, 13 ticks).
void Wait(CTask& t, double seconds);
void GrantResource(CTask& t, int32_t resource, int32_t amount);
void OrderAttack(CTask& t, int32_t attacker, int32_t target);
void Travel(CTask& t, const char* mapKey);
void WinLevel(CTask& t, const char* header);
void LoseLevel(CTask& t, const char* message);

// --- World actions: the commands of one step, each run in a frame of its own
// ---------------------------------

// Pixels, as a marker's offset from its cell.
struct PixelOffset {
    int32_t x = 0;
    int32_t y = 0;
};

// camera to "target": pans to the character, building or task unit; speed 0 keeps the screen's own pace.
struct CameraTo {
    const char* target = nullptr;
    double speed = 0;
};
// signal "name": a task unit others wait for, owned by nobody; at the spot given (else the cell (0, 0)), with
// a fixed display name when one is given (the tutor "teacher").
struct Signal {
    const char* name = nullptr;
    CellSpot at{};
    const char* firstName = nullptr;
    const char* lastName = nullptr;
};
// spawn "type" "name" at (x, y) team n; a fixed display name when first and last names are given.
struct Spawn {
    const char* type = nullptr;
    const char* name = nullptr;
    CellSpot at{};
    int32_t team = kOwnerNobody;
    const char* firstName = nullptr;
    const char* lastName = nullptr;
};
// prop "sprite" at (x, y), in place of any prop there.
struct Prop {
    const char* sprite = nullptr;
    CellSpot at{};
};
// remove "name": the first character (else task unit) of the name leaves play.
struct Remove {
    const char* name = nullptr;
};
// remove the prop at (x, y), whatever it is.
struct RemovePropAt {
    CellSpot at{};
};
// "who" walks to (x, y), or towards the object named; the command does not wait for the walk.
struct Walk {
    const char* who = nullptr;
    CellSpot to{};
    const char* toward = nullptr;
};
// "what" to team n: the first character (else building) of the name.
struct Give {
    const char* what = nullptr;
    int32_t team = kOwnerNobody;
};
// every "what" to team n.
struct GiveEvery {
    const char* what = nullptr;
    int32_t team = kOwnerNobody;
};
// every object of team a to team b.
struct GiveTeam {
    int32_t from = kOwnerNobody;
    int32_t to = kOwnerNobody;
};
// pause: the next command waits the seconds.
struct Pause {
    double seconds = 1.0;
};
struct RevealZone {
    const char* zone = nullptr;
};
struct RevealAround {
    const char* what = nullptr;
};
struct RevealTeam {
    int32_t team = kOwnerPlayer;
};
struct HideHalfCell {
    int32_t x = 0;
    int32_t y = 0;
};
// production rate Resource xF at "building": the factor is kept in 8.8 (x2 is 512).
struct ProductionRate {
    int32_t resource = -1;
    double factor = 1.0;
    int32_t at = kAnyBuilding;
};
struct RaiseRate {
    int32_t resource = -1;
    int32_t amount = 0;
};
struct LowerRate {
    int32_t resource = -1;
    int32_t amount = 0;
};
// lock "type" / unlock "type": building types the player may (not) place.
struct Lock {
    int32_t building = kAnyBuilding;
};
struct Unlock {
    int32_t building = kAnyBuilding;
};
// Tools: 0 irrigation, 1 dynamite, 2 bridge.
struct LockTool {
    int32_t tool = -1;
};
struct UnlockTool {
    int32_t tool = -1;
};
// marker 2 at (x, y), offset (px, py).
struct Marker {
    CellSpot at{};
    PixelOffset offset{};
    int32_t kind = kArrowMarker;
};
// remove marker 2: every arrow goes.
struct RemoveMarker {
    int32_t kind = kArrowMarker;
};
struct StartTrain {
    const char* train = nullptr;
    int32_t track = 0;
    int32_t stopColumn = 0;
};
struct TrainStop {
    const char* train = nullptr;
    int32_t column = 0;
};
struct TrainGo {
    const char* train = nullptr;
};
struct RetireTrain {
    const char* train = nullptr;
};
struct AllowAlert {
    int32_t alert = 0;
};
struct SuppressAlert {
    int32_t alert = 0;
};
struct PointAt {
    int32_t target = 0;
};
struct HidePointer {};
// Building-panel commands by their bit: disable command n, enable command n.
struct DisableCommand {
    int32_t bit = 0;
};
struct EnableCommand {
    int32_t bit = 0;
};
// disable commands a-b: one command a bit, from the first to the last.
struct DisableCommands {
    int32_t first = 0;
    int32_t last = 0;
};
// mining factor, kept in 8.8.
struct MiningFactor {
    double factor = 1.0;
};

using Command =
    std::variant<CameraTo, Signal, Spawn, Prop, Remove, RemovePropAt, Walk, Give, GiveEvery, GiveTeam, Pause,
                 RevealZone, RevealAround, RevealTeam, HideHalfCell, ProductionRate, RaiseRate, LowerRate,
                 Lock, Unlock, LockTool, UnlockTool, Marker, RemoveMarker, StartTrain, TrainStop, TrainGo,
                 RetireTrain, AllowAlert, SuppressAlert, PointAt, HidePointer, DisableCommand, EnableCommand,
                 DisableCommands, MiningFactor>;

// World actions: one step whose commands run one a frame, in the order written.
CWorldActionStep* Actions(CTask& t, std::initializer_list<Command> commands);

}  // namespace script
