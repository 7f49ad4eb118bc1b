#pragma once

#include <cstdint>

#include "engine/core/DynArray.h"
#include "engine/core/HeapString.h"
#include "game/scenario/TaskStep.h"

class CWorldObject;

// The step classes, each of its kind (TaskStepKind.h). The kinds are small and share one pair of files.

// A step that looks an object up and keeps it while it waits on it; the object leaving play makes the step
// look again.
class CCachedObjectStep : public CTaskStep {
public:
    void OnObjectRemoved(CWorldObject* object) override;
    CWorldObject* cachedObject = nullptr;
};

// A step on the named character's workplace, of one building type (-1: any).
class CWorkplaceStep : public CCachedObjectStep {
public:
    void Set(const char* newName, int32_t newBuildingType);
    const char* name = nullptr;
    int8_t buildingType = -1;
};

// A step on an amount of one resource.
class CResourceAmountStep : public CTaskStep {
public:
    void Set(int32_t newResource, int32_t newAmount);
    int8_t resource = -1;
    int16_t amount = 0;
};

// Waits until that many characters and task units bear the name (or are of the type it names), or, by
// building name, that many such buildings stand.
class CWaitObjectsStep final : public CStepOfKind<TaskStepKind::kWaitObjects> {
public:
    void Run() override;
    const char* name = nullptr;
    const char* buildingName = nullptr;
    int8_t required = 1;
};

// Waits until the player selects the named building or character (or one of the type it names).
class CWaitBuildingSelectedStep final : public CStepOfKind<TaskStepKind::kWaitBuildingSelected> {
public:
    void Run() override;
    const char* name = nullptr;
};

// Waits until the named building is back at full health; a name no building bears finishes it.
class CWaitRepairedStep final : public CStepOfKind<TaskStepKind::kWaitRepaired, CCachedObjectStep> {
public:
    void Run() override;
    const char* name = nullptr;
};

// Waits until the player has finished one more building of the type than when the step began.
class CWaitBuildingCountStep final : public CStepOfKind<TaskStepKind::kWaitBuildingCount> {
public:
    void Run() override;
    int8_t buildingType = -1;
    int32_t firstCount = 0;
    bool firstRun = true;
};

// One line of dialogue; with needsClick its speaker first shows a bubble that the player taps.
class CDialogueStep final : public CStepOfKind<TaskStepKind::kDialogue> {
public:
    void Run() override;
    bool IsDialogue() const override { return true; }
    // The line is dropped when its speaker leaves play.
    void OnObjectRemoved(CWorldObject* object) override;
    void SetText(const char* newText) { text = newText; }
    void SetPortrait(const char* name) { portrait = name; }
    void SetPicture(const char* name) { picture = name; }
    void SetStyle(int32_t newStyle) { style = static_cast<uint8_t>(newStyle); }
    void SetNeedsClick(bool flag) { needsClick = flag; }
    void SetSpeaker(const char* name) { speakerName = name; }
    void SetSpeakerKey(const char* key) { speakerName = key; }
    // The first character of the type speaks: its type key is the name looked for.
    void SetSpeakerUnitType(int32_t unitType);
    void SetSpeakerBuilding(const char* name) { speakerBuilding = name; }
    // The building of the type speaks: its type key is the building looked for.
    void SetSpeakerBuildingType(int32_t buildingType);

    bool bubblePending = true;
    CWorldObject* speaker = nullptr;
    bool shown = false;
    const char* text = nullptr;
    const char* portrait = nullptr;
    // Kept for the scripts that name them; the line shows neither.
    const char* picture = nullptr;
    uint8_t style = 0;
    bool needsClick = true;
    const char* speakerName = nullptr;
    const char* speakerBuilding = nullptr;
    // The type SetSpeakerUnitType named, -1 for a speaker named otherwise.
    int8_t speakerUnitType = -1;
    // The type SetSpeakerBuildingType named, -1 for a building named otherwise.
    int8_t speakerBuildingType = -1;
};

// Waits until the named character, or any character of the owner, stands in the zone.
class CWaitInZoneStep final : public CStepOfKind<TaskStepKind::kWaitInZone, CCachedObjectStep> {
public:
    void Run() override;
    void SetUnitAndZone(const char* name, const char* newZone);
    void SetOwnerAndZone(int32_t newOwner, const char* newZone);
    void SetFlag(int32_t value) { flag = static_cast<uint8_t>(value); }
    const char* unitName = nullptr;
    const char* zone = nullptr;
    int8_t owner = -1;
    uint8_t flag = 0;
};

// Waits until the named character works (in a building of the type); a name nobody bears finishes it.
class CWaitEmployedStep final : public CStepOfKind<TaskStepKind::kWaitEmployed, CWorkplaceStep> {
public:
    void Run() override;
};

// Waits until the named character no longer works in a building of the type.
class CWaitLeftWorkStep final : public CStepOfKind<TaskStepKind::kWaitLeftWork, CWorkplaceStep> {
public:
    void Run() override;
};

// Waits until the player has that many characters of the type.
class CWaitUnitCountStep final : public CStepOfKind<TaskStepKind::kWaitUnitCount> {
public:
    void Run() override;
    void Set(int32_t newUnitType, int32_t count);
    int8_t unitType = -1;
    int8_t required = 0;
};

// Waits for the owner's deaths, then starts every owner's count again.
class CWaitCasualtiesStep final : public CStepOfKind<TaskStepKind::kWaitCasualties> {
public:
    void Run() override;
    void Set(int32_t value, int32_t newOwner, int32_t newCount);
    int32_t extra = 0;
    int32_t owner = 0;
    int32_t count = 0;
};

// Waits for a finished bridge.
class CWaitBridgeBuiltStep final : public CStepOfKind<TaskStepKind::kWaitBridgeBuilt> {
public:
    void Run() override;
};

// Adds a journal entry (titled as the task unless it names its own).
class CJournalAddStep final : public CStepOfKind<TaskStepKind::kJournalAdd> {
public:
    void Run() override;
    void SetText(const char* newText) { text = newText; }
    void SetRemoveOnComplete(bool flag) { removeOnComplete = flag ? 1 : 0; }
    const char* title = nullptr;
    const char* text = nullptr;
    int8_t removeOnComplete = 1;
};

// Removes a journal entry (titled as the task unless it names its own).
class CJournalRemoveStep final : public CStepOfKind<TaskStepKind::kJournalRemove> {
public:
    void Run() override;
    const char* title = nullptr;
};

// Waits while the named character is a drunk.
class CWaitReformedStep final : public CStepOfKind<TaskStepKind::kWaitReformed> {
public:
    void Run() override;
    void SetUnit(const char* newName) { name = newName; }
    const char* name = nullptr;
};

// Waits until the named building lies destroyed, or nothing of the name is left.
class CWaitDestroyedStep final : public CStepOfKind<TaskStepKind::kWaitDestroyed> {
public:
    void Run() override;
    void OnObjectRemoved(CWorldObject* object) override;
    void SetTarget(const char* newName) { name = newName; }
    const char* name = nullptr;
    bool lookupPending = true;
    CWorldObject* cachedObject = nullptr;
};

// Pays (or, negative, takes) an amount at once.
class CGrantResourceStep final : public CStepOfKind<TaskStepKind::kGrantResource, CResourceAmountStep> {
public:
    void Run() override;
};

// Waits until the town holds the amount (resource 4: the player's population).
class CWaitResourceStep final : public CStepOfKind<TaskStepKind::kWaitResource, CResourceAmountStep> {
public:
    void Run() override;
};

// Waits until the goodie has been found that many times (at least once).
class CWaitGoodiesStep final : public CStepOfKind<TaskStepKind::kWaitGoodies> {
public:
    void Run() override;
    void Set(const char* goodieName, int32_t count);
    const char* name = nullptr;
    int8_t required = 0;
    uint8_t goodie = 255;
};

// Asks the task manager to travel to the level of the map key at the end of this frame.
class CTravelStep final : public CStepOfKind<TaskStepKind::kTravel> {
public:
    void Run() override;
    void SetMapKey(const char* key) { mapKey = key; }
    const char* mapKey = nullptr;
};

// A notice the game shows nothing of.
class CNoticeStep final : public CStepOfKind<TaskStepKind::kNotice> {
public:
    void SetStyle(int32_t /*style*/) {}
    void SetText(const char* /*text*/) {}
};

// Waits a number of ticks.
class CWaitStep final : public CStepOfKind<TaskStepKind::kWait> {
public:
    void Run() override;
    // Seconds in 8.8 fixed point.
    void SetSeconds(int32_t seconds);
    int32_t duration = 0;
    int32_t elapsed = 0;
};

// Sends the attacking owner against the target owner, at once.
class COrderAttackStep final : public CStepOfKind<TaskStepKind::kOrderAttack> {
public:
    void Run() override;
    int8_t attacker = 0;
    int8_t target = 0;
};

// Puts its lines in the text box (replacing the old ones only when asked).
class CTextBoxStep final : public CStepOfKind<TaskStepKind::kTextBox> {
public:
    CTextBoxStep() = default;
    CTextBoxStep(const CTextBoxStep&) = delete;
    CTextBoxStep& operator=(const CTextBoxStep&) = delete;
    void Run() override;
    void SetReplace(bool flag) { replace = replace || flag; }
    // The text must outlive the step, as the scripts' literals do.
    bool AddLine(const char* text) { return lines.Add(text); }
    bool replace = false;
    CDynArray<const char*> lines{1};
};

// Waits until the tool has that many uses.
class CWaitToolCountStep final : public CStepOfKind<TaskStepKind::kWaitToolCount> {
public:
    void Run() override;
    void Set(int32_t newTool, int32_t count);
    int8_t tool = -1;
    int16_t required = 0;
};

// Shows the level-lost dialog; the level ends there, so the step never finishes.
class CLoseLevelStep final : public CStepOfKind<TaskStepKind::kLoseLevel> {
public:
    void Run() override;
    void SetMessage(const char* text) { message = text; }
    const char* message = nullptr;
};

// Shows the end-of-level statistics and finishes once they are closed.
class CWinLevelStep final : public CStepOfKind<TaskStepKind::kWinLevel> {
public:
    void Run() override;
    void SetText(const char* text);
    bool shown = false;
    const char* header = nullptr;
};

// Waits until exactly that many objects are selected.
class CWaitSelectionCountStep final : public CStepOfKind<TaskStepKind::kWaitSelectionCount> {
public:
    void Run() override;
    int8_t required = 0;
};

// A boxed message in the status feed, shown until it has faded out.
class CFeedMessageStep final : public CStepOfKind<TaskStepKind::kFeedMessage> {
public:
    void Run() override;
    // Lines join with a newline; positive seconds set how long they stay.
    void AddLine(const char* line, int32_t seconds);
    void MarkDone() { skip = true; }
    bool skip = false;
    CHeapString text;
    bool posted = false;
    int32_t lifetime = 0;
};

// Waits until fewer fires burn than when the first fire was seen.
class CWaitFireCountDropStep final : public CStepOfKind<TaskStepKind::kWaitFireCountDrop> {
public:
    void Run() override;
    int32_t firstCount = -1;
};

// Waits until a character of the owner stands in either zone.
class CWaitInEitherZoneStep final : public CStepOfKind<TaskStepKind::kWaitInEitherZone> {
public:
    void Run() override;
    void Set(int32_t newOwner, const char* newZone, const char* newOtherZone);
    void SetFlag(int32_t value) { flag = static_cast<uint8_t>(value); }
    const char* zone = nullptr;
    const char* otherZone = nullptr;
    int8_t owner = -1;
    uint8_t flag = 0;
};
