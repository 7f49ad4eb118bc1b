/*
 * Builds the steps of a scripted task from their kind numbers and gives each its behaviour. A
 * step's Run reads or changes the game through host and reports its end by setting done: acting
 * steps set it at once, while waiting steps leave it false and test again on the next Run. Setters
 * fill a step before it runs, narrowing 32-bit script values into small fields and keeping text
 * mostly as bare pointers. Steps that look for objects by name or type share the matching helpers
 * at the top. A step that holds an object between runs forgets it in OnObjectRemoved.
 */
#include "game/scenario/TaskStepKinds.h"

#include <cstring>
#include <new>

#include "engine/core/HashName.h"
#include "game/common/BuildingType.h"
#include "game/common/BuildingTypeTable.h"
#include "game/common/CharacterTypeTable.h"

#include "game/map/GameMap.h"
#include "game/map/Goodies.h"
#include "game/map/MapBuilding.h"
#include "game/map/MapCharacter.h"
#include "game/map/MapEconomy.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskHost.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/WorldActionStep.h"

namespace {

constexpr int32_t kPlayer = 1;
constexpr int32_t kStateDestroyed = 3;
constexpr int32_t kDrunkType = 18;
// Scales script seconds to Run calls, as CWaitStep counts one tick for each Run.
constexpr int32_t kTicksPerSecond = 33;

// Accepts null and non-characters, so callers can pass a cached object unchecked. The IsCharacter
// test has to come before the cast.
const CMapBuilding* JobOf(const CWorldObject* object) {
    if (object == nullptr || !object->IsCharacter()) return nullptr;
    return static_cast<const CMapCharacter*>(object)->GetJob();
}

bool SameText(const char* a, const char* b) {
    return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

// A script names an object by its instance name or by its type's key; the key is only tried when the
// instance name's hash differs from the name's, as a type key never doubles as a person's name.
bool NamesObject(const char* instanceName, int32_t typeHash, const char* name, int32_t nameHash) {
    if (SameText(instanceName, name)) return true;
    // A missing or empty instance name counts as hash 0, so an unnamed object can still match
    // through its type.
    const int32_t instanceHash = instanceName != nullptr && instanceName[0] != 0 ? HashName(instanceName) : 0;
    // Equal hashes at this point mean two different texts that hash alike; the type is then not
    // tried and the answer is false.
    return instanceHash != nameHash && typeHash == nameHash;
}

// The script name is compared first, so a character that also has a display name still answers to
// it. The display name, when set, is the instance name for the second test. GetTypeId is compared
// with a name hash here, unlike GetTypeIndex, which other steps compare with small type numbers.
bool NamesCharacter(const CMapCharacter* character, const char* name, int32_t nameHash) {
    const char* instanceName =
        !character->displayName.IsEmpty() ? character->displayName.CStr() : character->GetScriptName();
    return SameText(character->GetScriptName(), name) ||
           NamesObject(instanceName, character->GetTypeId(), name, nameHash);
}

// A building without a type passes hash 0, which leaves its script name as the way to match unless
// the name itself hashes to 0.
bool NamesBuilding(const CMapBuilding* building, const char* name, int32_t nameHash) {
    const BuildingType* type = building->GetType();
    return NamesObject(building->GetScriptName(), type != nullptr ? type->idHash : 0, name, nameHash);
}

// The caller hashes the name once for the whole list. Empty slots are skipped.
int32_t CountNamedCharacters(const COwningArray<CMapCharacter>& list, const char* name, int32_t nameHash) {
    int32_t count = 0;
    for (int32_t i = 0; i < list.count; ++i) {
        if (list[i] != nullptr && NamesCharacter(list[i], name, nameHash)) ++count;
    }
    return count;
}

// The step classes the factory makes. Each brings its own kind, so no code pairs a kind with the wrong class.
template <typename... Steps>
struct StepClasses {
    // The fold tries the classes in order and stops at the first whose kind matches. The comma
    // expression yields true even when the allocation gave null, so no later class is tried. The
    // result is null for an unknown kind or when memory runs out.
    static CTaskStep* Make(int32_t kind) {
        CTaskStep* made = nullptr;
        (void)((static_cast<int32_t>(Steps::kKind) == kind && (made = new (std::nothrow) Steps, true)) ||
               ...);
        return made;
    }
    // Compares each pair of kinds at compile time. With a duplicate, Make would stop at the
    // earlier class and could not reach the later one.
    static constexpr bool KindsDiffer() {
        const TaskStepKind kinds[] = {Steps::kKind...};
        for (size_t i = 0; i < sizeof...(Steps); ++i) {
            for (size_t j = i + 1; j < sizeof...(Steps); ++j) {
                if (kinds[i] == kinds[j]) return false;
            }
        }
        return true;
    }
};

using TaskStepClasses =
    StepClasses<CWaitObjectsStep, CWaitBuildingCountStep, CWaitBuildingSelectedStep, CDialogueStep,
                CWaitInZoneStep, CWaitEmployedStep, CWaitLeftWorkStep, CWaitUnitCountStep, COrderAttackStep,
                CWaitCasualtiesStep, CWaitRepairedStep, CWaitBridgeBuiltStep, CWorldActionStep,
                CJournalAddStep, CJournalRemoveStep, CWaitReformedStep, CTextBoxStep, CWaitDestroyedStep,
                CGrantResourceStep, CWaitResourceStep, CWaitToolCountStep, CWaitGoodiesStep, CTravelStep,
                CLoseLevelStep, CNoticeStep, CWinLevelStep, CWaitSelectionCountStep, CWaitStep,
                CFeedMessageStep, CWaitFireCountDropStep, CWaitInEitherZoneStep>;

static_assert(TaskStepClasses::KindsDiffer(), "two step classes claim one kind");

}  // namespace

// The step comes from plain new and belongs to the caller, who must test for null before using it.
// A new step class has to be added to TaskStepClasses to be made here.
CTaskStep* NewTaskStep(int32_t kind) {
    return TaskStepClasses::Make(kind);
}

// Leaves done alone; the next Run of a derived step finds the pointer empty and looks the name up
// again.
void CCachedObjectStep::OnObjectRemoved(CWorldObject* object) {
    if (object == cachedObject) cachedObject = nullptr;
}

// Keeps the pointer and does not copy the text, so the name must outlive the step. The type has to
// fit in 8 bits.
void CWorkplaceStep::Set(const char* newName, int32_t newBuildingType) {
    name = newName;
    buildingType = static_cast<int8_t>(newBuildingType);
}

// The amount is stored in 16 bits, so it has to lie between -32768 and 32767.
void CResourceAmountStep::Set(int32_t newResource, int32_t newAmount) {
    resource = static_cast<int8_t>(newResource);
    amount = static_cast<int16_t>(newAmount);
}

void CWaitBuildingCountStep::Run() {
    const CGameMap* map = host->GetMap();
    const int32_t count =
        map != nullptr && buildingType >= 0 ? map->CountPlayerBuildingsOfType(buildingType) : 0;
    // The first run only takes the baseline, so buildings that already stand don't finish the
    // step. A negative type has nothing to count and finishes here.
    if (firstRun) {
        firstRun = false;
        if (buildingType < 0) {
            done = true;
        } else {
            firstCount = count;
        }
        return;
    }
    // With 2 buildings at the first run, the step finishes at 3. If one is lost meanwhile, the
    // baseline stays 2 and the count must still climb to 3.
    done = count > firstCount;
}

// Name and type change together: a type without a key leaves a null name and -1, and Run then
// looks for no speaker.
void CDialogueStep::SetSpeakerUnitType(int32_t unitType) {
    speakerName = CharacterTypeKey(unitType);
    speakerUnitType = speakerName != nullptr ? static_cast<int8_t>(unitType) : int8_t{-1};
}

void CDialogueStep::SetSpeakerBuildingType(int32_t buildingType) {
    speakerBuilding = BuildingTypeKey(buildingType);
    speakerBuildingType = speakerBuilding != nullptr ? static_cast<int8_t>(buildingType) : int8_t{-1};
}

// Moves on by at most one stage per run: bubble, answer, text, end. The first test serves twice:
// before the line is shown it waits for earlier task text to close, afterwards for the step's own.
void CDialogueStep::Run() {
    if (host->IsTaskTextShown()) return;
    if (bubblePending) {
        bubblePending = false;
        // The speaker is looked up once only. If nobody is found, the run falls through and shows
        // the text without a bubble.
        if (needsClick && speakerName != nullptr) speaker = host->FindCharacterByName(speakerName);
        if (speaker != nullptr) {
            speaker->ShowSpeechBubble(true);
            return;
        }
    }
    // Holds the text back until the bubble is answered.
    if (needsClick && speaker != nullptr && !speaker->IsBubbleAnswered()) return;
    if (!shown) {
        host->ShowDialogueText(speakerName, portrait, text);
        shown = true;
        return;
    }
    // Reached only after the text was shown and the host no longer reports any on screen.
    done = true;
}

void CDialogueStep::OnObjectRemoved(CWorldObject* object) {
    // The null test keeps a null argument from matching a step that has no speaker, which would
    // end it early.
    if (object != speaker || object == nullptr) return;
    speaker = nullptr;
    done = true;
}

void CWaitInZoneStep::SetUnitAndZone(const char* name, const char* newZone) {
    unitName = name;
    zone = newZone;
}

// Run looks at the owner only when no unit name is set.
void CWaitInZoneStep::SetOwnerAndZone(int32_t newOwner, const char* newZone) {
    owner = static_cast<int8_t>(newOwner);
    zone = newZone;
}

void CWaitInZoneStep::Run() {
    if (unitName != nullptr) {
        // The lookup repeats until it succeeds, so a character who appears later is still picked
        // up.
        if (cachedObject == nullptr) cachedObject = host->FindCharacterByName(unitName);
        done = cachedObject != nullptr && host->IsObjectInZone(cachedObject, zone);
        return;
    }
    // Owner -1 means none was set and keeps the step waiting, whereas CWaitInEitherZoneStep
    // finishes on it.
    done = owner != -1 && host->IsOwnerInZone(owner, zone);
}

void CWaitEmployedStep::Run() {
    if (cachedObject == nullptr) cachedObject = host->FindCharacterByName(name);
    // A missing character ends the wait, as it could otherwise hold up the task for good.
    if (cachedObject == nullptr) {
        done = true;
        return;
    }
    const CMapBuilding* job = JobOf(cachedObject);
    done = job != nullptr && (buildingType == -1 || job->GetTypeIndex() == buildingType);
}

// Three cases finish the step: no such character, no job, or a job in another type of building.
// JobOf takes the null of a failed lookup.
void CWaitLeftWorkStep::Run() {
    if (cachedObject == nullptr) cachedObject = host->FindCharacterByName(name);
    const CMapBuilding* job = JobOf(cachedObject);
    done = cachedObject == nullptr || job == nullptr || job->GetTypeIndex() != buildingType;
}

// Both values are cut to 8 bits, so a count above 127 does not fit.
void CWaitUnitCountStep::Set(int32_t newUnitType, int32_t count) {
    unitType = static_cast<int8_t>(newUnitType);
    required = static_cast<int8_t>(count);
}

void CWaitUnitCountStep::Run() {
    const CGameMap* map = host->GetMap();
    done = map != nullptr && map->CountCharactersOfType(kPlayer, unitType) >= required;
}

void CWaitCasualtiesStep::Set(int32_t value, int32_t newOwner, int32_t newCount) {
    extra = value;
    owner = newOwner;
    count = newCount;
}

// No baseline is taken, so deaths already in the tally count too. The tally is cleared only once
// the number is reached, so that a later wait starts from zero.
void CWaitCasualtiesStep::Run() {
    if (host->GetCasualties(owner) < count) return;
    host->ClearCasualties();
    done = true;
}

void CWaitBridgeBuiltStep::Run() {
    done = host->IsBridgeBuilt();
}

// The title falls back to the task's own, as in CJournalRemoveStep, so both steps mean the same
// entry when neither names one. Without a text nothing is added, yet the step finishes.
void CJournalAddStep::Run() {
    if (text != nullptr)
        host->AddJournalText(title != nullptr ? title : task->title, text, removeOnComplete != 0);
    done = true;
}

void CJournalRemoveStep::Run() {
    host->RemoveJournalEntry(title != nullptr ? title : task->title);
    done = true;
}

// Looks the character up on each run and keeps no pointer, so it needs no removal handling. A
// missing name or character also finishes it.
void CWaitReformedStep::Run() {
    const CWorldObject* character = name != nullptr ? host->FindCharacterByName(name) : nullptr;
    done = character == nullptr || !character->IsCharacter() ||
           static_cast<const CMapCharacter*>(character)->GetTypeIndex() != kDrunkType;
}

void CWaitDestroyedStep::Run() {
    // The name is resolved once, characters before buildings, and again only after a removal. A
    // character found here keeps the step waiting until it is removed; the next lookup then
    // finishes the step or picks up another object of that name.
    if (lookupPending && name != nullptr) {
        lookupPending = false;
        cachedObject = host->FindCharacterByName(name);
        if (cachedObject == nullptr) cachedObject = host->FindBuildingByName(name);
        if (cachedObject == nullptr) {
            done = true;
            return;
        }
    }
    done = cachedObject != nullptr && cachedObject->IsBuilding() &&
           static_cast<const CMapBuilding*>(cachedObject)->GetState() == kStateDestroyed;
}

void CWaitDestroyedStep::OnObjectRemoved(CWorldObject* object) {
    // Without the null test, a null argument would match an empty cachedObject and start a
    // needless lookup.
    if (object != cachedObject || object == nullptr) return;
    cachedObject = nullptr;
    lookupPending = true;
}

void CGrantResourceStep::Run() {
    // The upper bound is inclusive, so people can be granted too. A resource out of range pays
    // nothing and the step still finishes.
    if (resource >= 0 && resource <= kResourcePeople) host->AddResource(resource, amount);
    done = true;
}

// People are counted on the map, and the resources below kResourcePeople come from the host. A
// resource of -1 means none was set and finishes at once.
void CWaitResourceStep::Run() {
    if (resource == -1) {
        done = true;
    } else if (resource == kResourcePeople) {
        const CGameMap* map = host->GetMap();
        done = map != nullptr && map->CountPopulation(kPlayer) >= amount;
    } else if (resource >= 0 && resource < kResourcePeople) {
        done = host->GetResourceAmount(resource) >= amount;
    }
}

void CWaitGoodiesStep::Set(const char* goodieName, int32_t count) {
    name = goodieName;
    required = static_cast<int8_t>(count);
    // The goodie's index is resolved here and not in Run. An index of -1 becomes 255 in the cast,
    // the value Run takes as no goodie.
    goodie = static_cast<uint8_t>(GetGoodieIndex(goodieName));
}

void CWaitGoodiesStep::Run() {
    if (goodie == 255) {
        done = true;
        return;
    }
    const CGameMap* map = host->GetMap();
    if (map == nullptr) return;
    int32_t found = 0;
    for (int32_t i = 0; i < map->GetFoundGoodieCount(); ++i) {
        // The found list may hold the same goodie several times, and each entry counts. The cast
        // matches the 8-bit form that Set stored.
        if (static_cast<uint8_t>(map->GetFoundGoodie(i)) == goodie) ++found;
    }
    // The first test makes a required count of 0 still need one find.
    done = found > 0 && found >= required;
}

void CTravelStep::Run() {
    // Only passes the target on; without a manager the step finishes with no travel.
    if (task->manager != nullptr) task->manager->SetTravelTarget(mapKey);
    done = true;
}

void CWaitStep::SetSeconds(int32_t seconds) {
    // Multiplying before the shift keeps the fraction: 1.5 seconds is 384, times 33 gives 12672,
    // and shifted right by 8 gives 49 ticks.
    duration = seconds * kTicksPerSecond >> 8;
    elapsed = 0;
}

// done is set on the run after the last counted tick, so a duration of 49 takes 50 runs and a
// duration of 0 takes one.
void CWaitStep::Run() {
    if (elapsed < duration) {
        ++elapsed;
    } else {
        done = true;
    }
}

void COrderAttackStep::Run() {
    host->OrderAttack(attacker, target);
    done = true;
}

void CTextBoxStep::Run() {
    // Element 0 is not touched when the array is empty; the host then gets null with a count of 0.
    host->SetTextBoxLines(replace, lines.count > 0 ? &lines[0] : nullptr, lines.count);
    done = true;
}

void CWaitToolCountStep::Set(int32_t newTool, int32_t count) {
    tool = static_cast<int8_t>(newTool);
    required = static_cast<int16_t>(count);
}

void CWaitToolCountStep::Run() {
    // Tools are numbered 0 to 2. Anything else becomes -1, which finishes the step because there
    // is nothing to wait for.
    const int32_t count = tool >= 0 && tool <= 2 ? host->GetToolCount(tool) : -1;
    done = count < 0 || count >= required;
}

// Leaves done unset, so a further Run asks the host for the dialog again.
void CLoseLevelStep::Run() {
    host->ShowLostDialog(message);
}

void CWinLevelStep::SetText(const char* text) {
    header = text;
    shown = false;
}

// The first run opens the statistics and returns; later runs finish once the host reports no task
// text on screen.
void CWinLevelStep::Run() {
    if (!shown) {
        host->ShowLevelEndStats(header);
        shown = true;
        return;
    }
    done = !host->IsTaskTextShown();
}

void CWaitSelectionCountStep::Run() {
    // Needs an exact match: selecting more than required does not finish the step, and 0 waits for
    // an empty selection.
    done = host->GetSelectionCount() == required;
}

void CFeedMessageStep::AddLine(const char* line, int32_t seconds) {
    if (line == nullptr) return;
    if (text.IsEmpty()) {
        text = line;
    } else {
        CHeapString joined;
        // Joined in a separate string because text is itself an argument of the format.
        joined.Format("%s\n%s", text.CStr(), line);
        text = joined;
    }
    // Whole seconds here, not the 8.8 form of CWaitStep: 5 gives 165 ticks. The last positive
    // value wins, and a null line is ignored along with its seconds.
    if (seconds > 0) lifetime = seconds * kTicksPerSecond;
}

void CFeedMessageStep::Run() {
    if (skip || text.IsEmpty()) {
        done = true;
        return;
    }
    // Lifetime and box are set ahead of the message they are meant for. A lifetime of 0 leaves the
    // feed's own in place.
    if (!posted) {
        posted = true;
        if (lifetime > 0) host->SetFeedLifetime(lifetime);
        host->SetFeedBoxed(true);
        host->PostMessage(text.CStr());
        return;
    }
    // Counts all lines in the feed, so other messages also delay the end. Only then are the feed's
    // shared settings put back.
    if (host->GetFeedLineCount() > 0) return;
    host->ResetFeedLifetime();
    host->SetFeedBoxed(false);
    done = true;
}

void CWaitFireCountDropStep::Run() {
    const int32_t fires = host->CountActiveFires();
    // The baseline is taken again until a fire burns. Counts of 0, 0, 3 fix it at 3, and the step
    // finishes at 2; a rise to 5 in between does not move it.
    if (firstCount <= 0) {
        firstCount = fires;
        return;
    }
    done = fires < firstCount;
}

void CWaitInEitherZoneStep::Set(int32_t newOwner, const char* newZone, const char* newOtherZone) {
    owner = static_cast<int8_t>(newOwner);
    zone = newZone;
    otherZone = newOtherZone;
}

void CWaitInEitherZoneStep::Run() {
    // Owner -1 finishes at once, as there is nobody to wait for.
    done = owner == -1 || host->IsOwnerInZone(owner, zone) || host->IsOwnerInZone(owner, otherZone);
}

// A character name takes precedence over a building name. Without a map or any name the count
// stays 0, which finishes only a step that requires none.
void CWaitObjectsStep::Run() {
    const CGameMap* map = host->GetMap();
    int32_t count = 0;
    if (map != nullptr && name != nullptr) {
        const int32_t nameHash = HashName(name);
        // Task units are kept in a list apart from the other characters, so both are added up.
        count = CountNamedCharacters(map->characters, name, nameHash) +
                CountNamedCharacters(map->taskUnits, name, nameHash);
    } else if (map != nullptr && buildingName != nullptr) {
        const int32_t nameHash = HashName(buildingName);
        for (int32_t i = 0; i < map->buildings.count; ++i) {
            const CMapBuilding* building = map->buildings[i];
            if (building != nullptr && building->IsStanding() &&
                NamesBuilding(building, buildingName, nameHash)) {
                ++count;
            }
        }
    }
    done = count >= required;
}

void CWaitBuildingSelectedStep::Run() {
    if (name == nullptr) {
        done = true;
        return;
    }
    // The selection is not judged while the pointer is down, so it counts only after release.
    if (host->IsPointerHeld()) return;
    const int32_t nameHash = HashName(name);
    for (int32_t i = 0; i < host->GetSelectionCount(); ++i) {
        const CWorldObject* object = host->GetSelectedObject(i);
        if (object == nullptr) continue;
        if ((object->IsBuilding() &&
             NamesBuilding(static_cast<const CMapBuilding*>(object), name, nameHash)) ||
            (object->IsCharacter() &&
             NamesCharacter(static_cast<const CMapCharacter*>(object), name, nameHash))) {
            done = true;
            return;
        }
    }
}

void CWaitRepairedStep::Run() {
    // Looks again after the building was removed; if no other bears the name, the step finishes.
    if (cachedObject == nullptr) cachedObject = host->FindBuildingByName(name);
    if (cachedObject == nullptr || !cachedObject->IsBuilding()) {
        done = true;
        return;
    }
    const BuildingType* type = static_cast<const CMapBuilding*>(cachedObject)->GetType();
    // Health is held in 1/256 points while the type's maximum is in whole ones: a maximum of 100
    // is reached at 25600.
    done = type == nullptr || cachedObject->health >= type->maxHealth * 256;
}
