/*
 * Inline helpers that append steps to a task, where the order of the calls is the order of the
 * steps. Most make a step of their own, but camera moves, signals and props are added to a world
 * action step that the caller first gets from Stage, so several of them can share one step.
 * Numbers pass through as given: times must already be in fixed point, and the constants below
 * supply the type, alert and pointer codes.
 */
#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/graphics/PlatformQueries.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/scenario/WorldActionStep.h"

// The small builders the later tutorials' and the credits' scripts share: each adds one step of its kind to
// the task and fills it. A step that cannot be made marks the task broken, so the builders only skip their
// setters then.
namespace script {

// Building types by their index in the type table; -1 is any type.
inline constexpr int32_t kAnyBuilding = -1;
inline constexpr int32_t kWagonCamp = 1;
inline constexpr int32_t kBank = 7;
inline constexpr int32_t kLumberCamp = 12;
inline constexpr int32_t kMiningCamp = 13;
inline constexpr int32_t kHouse = 15;
inline constexpr int32_t kHotel = 16;
inline constexpr int32_t kFarm = 17;
inline constexpr int32_t kWell = 19;

// HUD alert kinds.
inline constexpr int32_t kAlertEmploy = 2;
inline constexpr int32_t kAlertFood = 3;
inline constexpr int32_t kAlertHomeless = 5;

// What the tutorial pointer points at.
inline constexpr int32_t kPointAtMap = 2;
inline constexpr int32_t kPointAtBuild = 3;
inline constexpr int32_t kPointAtMakeCamp = 4;
inline constexpr int32_t kPointAtHomeless = 5;
inline constexpr int32_t kPointAtNextUnit = 6;
inline constexpr int32_t kPointAtGold = 7;
inline constexpr int32_t kPointAtWood = 8;
inline constexpr int32_t kPointAtFood = 9;
inline constexpr int32_t kPointAtWater = 10;
inline constexpr int32_t kPointAtPeople = 11;

inline constexpr int32_t kArrowMarker = 2;
inline constexpr int32_t kNobody = 0;
inline constexpr int32_t kPlayer = 1;
// First argument of AddSpawn: Signal passes kSpawnObject and Prop passes kSpawnProp.
inline constexpr int32_t kSpawnObject = 0;
inline constexpr int32_t kSpawnProp = 3;
// Choose between one object of a name and all that bear it; the command builders in
// ScriptVocabulary.cpp use the same two values for removing and for changing owner.
inline constexpr int32_t kFirstOfName = 0;
inline constexpr int32_t kEveryOfName = 5;
inline constexpr int32_t kRevealZone = 1;

// Chooses once, when the script calls it, and returns one of the two pointers as it is. It asks
// the platform directly, so an answer forced through CTouchScreenAnswer does not reach it.
inline const char* ByInput(const char* touch, const char* keys) {
    return IsTouchPlatform() ? touch : keys;
}

// The result is null if the step cannot be made. CameraTo, Signal and Prop accept that null and do
// nothing, so a script can pass the result on without testing it.
inline CWorldActionStep* Stage(CTask& t) {
    return t.Add<CWorldActionStep>();
}

// Returns the line so that a caller can set more on it, as SayWithPortrait does, or null if there
// is no step.
inline CDialogueStep* Say(CTask& t, const char* speaker, const char* text, bool waitForTap) {
    auto* line = t.Add<CDialogueStep>();
    if (line == nullptr) return nullptr;
    line->SetSpeaker(speaker);
    line->SetText(text);
    line->SetNeedsClick(waitForTap);
    return line;
}

inline CDialogueStep* SayWithPortrait(CTask& t, const char* speaker, const char* portrait, const char* text,
                                      bool waitForTap) {
    CDialogueStep* line = Say(t, speaker, text, waitForTap);
    if (line != nullptr) line->SetPortrait(portrait);
    return line;
}

inline void Journal(CTask& t, const char* text) {
    if (auto* step = t.Add<CJournalAddStep>()) step->SetText(text);
}

inline void JournalDone(CTask& t) {
    t.Add<CJournalRemoveStep>();
}

// Replaces the text box with the lines; no lines clears it.
inline void TextBox(CTask& t, std::initializer_list<const char*> lines) {
    auto* step = t.Add<CTextBoxStep>();
    if (step == nullptr) return;
    step->SetReplace(true);
    for (const char* line : lines)
        step->AddLine(line);
}

inline void WaitInZone(CTask& t, const char* unit, const char* zone) {
    if (auto* step = t.Add<CWaitInZoneStep>()) step->SetUnitAndZone(unit, zone);
}

inline void WaitGoodies(CTask& t, const char* goodie, int32_t count) {
    if (auto* step = t.Add<CWaitGoodiesStep>()) step->Set(goodie, count);
}

inline void WaitResource(CTask& t, int32_t resource, int32_t amount) {
    if (auto* step = t.Add<CWaitResourceStep>()) step->Set(resource, amount);
}

inline void WaitBuildingCount(CTask& t, int32_t buildingType) {
    // The type is narrowed to eight bits, so it must lie between -128 and 127; kAnyBuilding, being
    // -1, fits.
    if (auto* step = t.Add<CWaitBuildingCountStep>()) step->buildingType = static_cast<int8_t>(buildingType);
}

inline void WaitEmployed(CTask& t, const char* name, int32_t buildingType) {
    if (auto* step = t.Add<CWaitEmployedStep>()) step->Set(name, buildingType);
}

// Seconds in 8.8 fixed point.
inline void Wait(CTask& t, int32_t seconds88) {
    // The value is handed on unscaled: two seconds is 512, and a plain 2 would be 2/256 of a
    // second. The Wait in ScriptVocabulary.cpp takes ordinary seconds and scales them itself.
    if (auto* step = t.Add<CWaitStep>()) step->SetSeconds(seconds88);
}

inline void CameraTo(CWorldActionStep* stage, const char* name, double speed) {
    // The speed is set on every call with a stage, 0 included, whereas the CameraTo command in
    // ScriptVocabulary.cpp treats 0 as no speed given.
    if (stage == nullptr) return;
    stage->AddCameraTo(name);
    stage->SetCameraSpeed(speed);
}

inline void PointAt(CTask& t, int32_t target) {
    // Makes a step of its own for the one pointer change, so it comes after whatever the task has
    // already been given.
    if (CWorldActionStep* stage = Stage(t)) stage->AddPointTutorialStar(target);
}

inline void HidePointer(CTask& t) {
    if (CWorldActionStep* stage = Stage(t)) stage->AddHideTutorialStar();
}

// A task unit named as the signal, owned by nobody.
inline void Signal(CWorldActionStep* stage, const char* name, int32_t x, int32_t y) {
    // The name is what later conditions look for; the unit's two further name arguments stay null.
    if (stage != nullptr) stage->AddSpawn(kSpawnObject, "task_unit", x, y, kNobody, name, nullptr, nullptr);
}

inline void Prop(CWorldActionStep* stage, const char* sprite, int32_t x, int32_t y) {
    if (stage != nullptr) stage->AddSpawn(kSpawnProp, sprite, x, y, kNobody, nullptr, nullptr, nullptr);
}

inline void Win(CTask& t, const char* header) {
    if (auto* step = t.Add<CWinLevelStep>()) step->SetText(header);
}

inline void Travel(CTask& t, const char* mapKey) {
    if (auto* step = t.Add<CTravelStep>()) step->SetMapKey(mapKey);
}

}  // namespace script
