/*
 * Holds one scripted task and carries it from its offer to its reward. The Add methods fill the
 * lists of conditions, steps and rewards, and a failed condition, step, reward or offer allocation
 * marks the task broken. RunOffer and RunSteps each advance a little per call and return; RunSteps
 * does not look at the offer or the conditions, so the caller must keep that order. Serialize
 * covers progress only, so the steps must be built again before a load.
 */
#include "game/scenario/Task.h"

#include <new>

#include "engine/core/HeapString.h"
#include "engine/core/Serializer.h"
#include "game/map/Goodies.h"
#include "game/map/MapEconomy.h"
#include "game/map/WorldObject.h"
#include "game/scenario/StartConditionKinds.h"
#include "game/scenario/TaskHost.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"

namespace {

// Indexed by resource number, 0 to kResourcePeople, so the order must follow those numbers.
const char* const kResourceNames[] = {"Gold", "Wood", "Food", "Water", "People"};

}  // namespace

CTask::CTask(CTaskHost* taskHost) : host(taskHost) {}

// The task owns its conditions, steps and offer; host is only borrowed.
CTask::~CTask() {
    conditions.DeleteAll();
    steps.DeleteAll();
    delete offer;
}

TaskOffer* CTask::CreateOffer() {
    // Calling again replaces the earlier offer, so pointers to the old one become invalid and the
    // giver must be found anew.
    delete offer;
    offer = new (std::nothrow) TaskOffer;
    if (offer == nullptr) broken = true;
    offerDone = false;
    giverUnit = nullptr;
    giverBuilding = nullptr;
    return offer;
}

// The list owns the condition once Add succeeds; if Add fails it is deleted here. Null therefore
// always comes with broken set, and callers need only skip filling in the fields.
CTaskCondition* CTask::AddCondition(int32_t conditionKind) {
    CTaskCondition* condition = NewTaskCondition(conditionKind);
    if (condition != nullptr) {
        condition->task = this;
        condition->host = host;
        if (conditions.Add(condition)) return condition;
        delete condition;
    }
    broken = true;
    return nullptr;
}

CTaskStep* CTask::AddStep(int32_t stepKind) {
    CTaskStep* step = NewTaskStep(stepKind);
    if (step != nullptr) {
        step->task = this;
        step->host = host;
        if (steps.Add(step)) return step;
        delete step;
    }
    broken = true;
    return nullptr;
}

bool CTask::AddDialogueLine(const char* text) {
    auto* line = Add<CDialogueStep>();
    if (line == nullptr) return false;
    line->SetText(text);
    return true;
}

// Stored in 8 and 16 bits, so an amount must stay within -32768 to 32767 to survive the cast.
bool CTask::AddReward(int32_t resource, int32_t amount) {
    TaskReward reward;
    reward.resource = static_cast<int8_t>(resource);
    reward.amount = static_cast<int16_t>(amount);
    if (rewards.Add(reward)) return true;
    broken = true;
    return false;
}

void CTask::Reward(CTask* task, int32_t resource, int32_t amount) {
    if (task != nullptr) task->AddReward(resource, amount);
}

void CTask::AddObjectCondition(int32_t unitType, const char* name) {
    // The cast is unchecked: code 1 must be the one NewTaskCondition maps to this class. The same
    // holds for the other Add methods below.
    if (auto* condition = static_cast<CObjectExistsCondition*>(AddCondition(1))) {
        condition->unitType = unitType;
        condition->name = name;
    }
}

void CTask::AddBuildingStandsCondition(int32_t buildingType) {
    if (auto* condition = static_cast<CBuildingStandsCondition*>(AddCondition(3))) {
        condition->buildingType = buildingType;
    }
}

void CTask::AddSelectedCondition(int32_t buildingType, const char* name) {
    if (auto* condition = static_cast<CSelectedCondition*>(AddCondition(4))) {
        condition->buildingType = buildingType;
        if (name != nullptr) condition->name = name;
    }
}

void CTask::AddGoodieCondition(const char* goodieName, int32_t /*ignored*/) {
    if (auto* condition = static_cast<CGoodieFoundCondition*>(AddCondition(5))) {
        condition->name = goodieName;
        // An index of -1 would become 255 in the uint8_t, the value IsMet takes as already found.
        condition->goodie = static_cast<uint8_t>(GetGoodieIndex(goodieName));
    }
}

void CTask::AddZoneCondition(const char* name, int32_t owner, const char* zone) {
    if (auto* condition = static_cast<CInZoneCondition*>(AddCondition(6))) {
        // Only the pointers for name and zone are kept, so both strings must live as long as the
        // condition.
        condition->name = name;
        condition->owner = owner;
        condition->zone = zone;
    }
}

void CTask::AddResourceCondition(int32_t resource, int32_t amount) {
    if (auto* condition = static_cast<CResourceCondition*>(AddCondition(8))) {
        condition->resource = resource;
        condition->amount = amount;
    }
}

void CTask::AddBuildingCountCondition(int32_t buildingType) {
    if (auto* condition = static_cast<CBuildingCountCondition*>(AddCondition(9))) {
        condition->buildingType = buildingType;
    }
}

void CTask::AddIntactBuildingCondition(int32_t buildingType) {
    if (auto* condition = static_cast<CIntactBuildingCondition*>(AddCondition(10))) {
        condition->buildingType = static_cast<int8_t>(buildingType);
    }
}

void CTask::AddDestroyedCondition(const char* name, int32_t buildingType) {
    if (auto* condition = static_cast<CDestroyedCondition*>(AddCondition(11))) {
        // The name is tested before the type, so buildingType matters only while the name is
        // empty.
        if (name != nullptr) condition->name = name;
        condition->buildingType = static_cast<int8_t>(buildingType);
    }
}

void CTask::AddEmployedCondition(int32_t buildingType, const char* name) {
    if (auto* condition = static_cast<CEmployedCondition*>(AddCondition(12))) {
        condition->buildingType = static_cast<int8_t>(buildingType);
        if (name != nullptr) condition->name = name;
    }
}

void CTask::AddJoblessCondition(const char* name) {
    if (auto* condition = static_cast<CJoblessCondition*>(AddCondition(13))) {
        if (name != nullptr) condition->name = name;
    }
}

void CTask::AddCasualtiesCondition(int32_t extra, int32_t owner, int32_t count) {
    if (auto* condition = static_cast<CCasualtiesCondition*>(AddCondition(14))) {
        condition->extra = extra;
        condition->owner = owner;
        condition->count = count;
    }
}

void CTask::SetAccepted(bool flag) {
    accepted = flag;
    // Only accepting blocks the linked task; withdrawing the acceptance does not unblock it. An id
    // of -1 means no link.
    if (!flag || linkedTaskId == -1 || manager == nullptr) return;
    if (CTask* linked = manager->FindTask(linkedTaskId)) linked->blocked = true;
}

// True means a giver was found and this call of RunOffer is finished. A first find or the same
// giver gets the bubble; a different object under the same name counts as the giver being lost,
// which stops the offer.
bool CTask::GreetGiver(CWorldObject* previous, CWorldObject* found) {
    if (found == nullptr) return false;
    if (previous == nullptr || previous == found) {
        found->ShowSpeechBubble(!offerDeclined);
    } else {
        giverLost = true;
    }
    return true;
}

void CTask::RunOffer() {
    if (offer == nullptr) {
        offerDone = true;
        return;
    }
    // Waiting for the text to close means AnswerOffer reads the reply only after the question has
    // left the screen.
    if (host->IsTaskTextShown()) return;
    if (offer->askFirst == 0 && offerDeclined) return;
    if (giverLost) return;
    // The lookup runs once per request, not every call. Finding a giver ends the call, so the
    // bubble is shown before its answer is tested.
    if (giverLookupPending) {
        giverLookupPending = false;
        if (offer->askFirst != 0) {
            CWorldObject* previousUnit = giverUnit;
            CWorldObject* previousBuilding = giverBuilding;
            ResolveGiver();
            if (GreetGiver(previousUnit, giverUnit)) return;
            if (GreetGiver(previousBuilding, giverBuilding)) return;
        }
    }
    if (offer->askFirst != 0) {
        CWorldObject* giver = giverUnit != nullptr ? giverUnit : giverBuilding;
        // With no giver found there is no bubble to wait for, and the question is shown directly.
        if (giver != nullptr && !giver->IsBubbleAnswered()) return;
    }
    if (!offerAsked) {
        const char* speaker =
            offer->giverUnitName != nullptr ? offer->giverUnitName : offer->giverBuildingName;
        host->ShowOfferText(speaker, offer->portrait, offer->question, offer->costResource, offer->cost,
                            CanPayOffer());
        offerAsked = true;
        return;
    }
    AnswerOffer();
}

void CTask::AnswerOffer() {
    // A refusal rearms the offer: with askFirst set the giver is looked up and greeted again,
    // otherwise RunOffer stops at its declined test.
    if (host->GetOfferAnswer() <= 0) {
        offerAsked = false;
        giverLookupPending = true;
        offerDeclined = true;
        return;
    }
    // An accepted offer the town cannot pay yet is paid as soon as it can.
    if (!CanPayOffer()) return;
    if (offer->costResource != -1 && offer->cost > 0) host->AddResource(offer->costResource, -offer->cost);
    offerDone = true;
}

// A unit name is tried as a character first, then as another object. A failed lookup overwrites
// the old pointer with null.
void CTask::ResolveGiver() {
    if (offer == nullptr) return;
    if (offer->giverUnitName != nullptr) {
        giverUnit = host->FindCharacterByName(offer->giverUnitName);
        if (giverUnit == nullptr) giverUnit = host->FindObjectByName(offer->giverUnitName);
    }
    if (offer->giverBuildingName != nullptr)
        giverBuilding = host->FindBuildingByName(offer->giverBuildingName);
}

bool CTask::CanPayOffer() const {
    // No offer, no resource or a cost of 0 or less counts as payable, so such an offer needs only
    // a yes.
    if (offer == nullptr || offer->costResource == -1 || offer->cost <= 0) return true;
    if (offer->costResource < 0 || offer->costResource > kResourcePeople) return false;
    return host->GetResourceAmount(offer->costResource) >= offer->cost;
}

void CTask::RunSteps() {
    if (done) return;
    // Steps already done are passed over in one go, but at most one step runs per call. With 2
    // steps, when the second finishes currentStep becomes 2 and the next call completes the task.
    // A task without steps completes at once.
    while (true) {
        if (currentStep >= steps.count) {
            Complete();
            return;
        }
        if (currentStep < 0) return;
        CTaskStep* step = steps[currentStep];
        if (step == nullptr) return;
        if (step->IsDone()) {
            ++currentStep;
            continue;
        }
        step->Run();
        if (step->IsDone()) ++currentStep;
        return;
    }
}

void CTask::Complete() {
    // Set first, so RunSteps returns early from now on and the rewards are paid once.
    done = true;
    host->RemoveFlaggedJournalEntry(title);
    for (int32_t i = rewards.count - 1; i >= 0; --i) {
        const TaskReward& reward = rewards[i];
        if (reward.resource < 0 || reward.resource > kResourcePeople) continue;
        host->AddResource(reward.resource, reward.amount);
        CHeapString line;
        line.Format("You received a reward of %d %s", reward.amount, kResourceNames[reward.resource]);
        host->PostMessage(line.CStr());
    }
}

void CTask::NotifyObjectRemoved(CWorldObject* object) {
    for (int32_t i = 0; i < conditions.count; ++i) {
        if (conditions[i] != nullptr) conditions[i]->OnObjectRemoved(object);
    }
    // Only the current step is told; steps before or after it do not hear of the removal.
    if (currentStep >= 0 && currentStep < steps.count && steps[currentStep] != nullptr) {
        steps[currentStep]->OnObjectRemoved(object);
    }
    // Once the question has been shown the giver is no longer needed, so losing it then does not
    // stop the offer.
    if (!offerDone && !offerAsked && (object == giverUnit || object == giverBuilding)) {
        giverLost = true;
        giverLookupPending = true;
    }
}

// One sequence serves both reading and writing, so the order and widths of the fields are the save
// format. False after a read leaves the fields partly overwritten.
bool CTask::Serialize(Serializer& ser) {
    int8_t acceptedByte = accepted ? 1 : 0;
    ser.Int(&kind);
    ser.Char(&acceptedByte);
    ser.Bool(&offerDone);
    ser.Bool(&done);
    ser.Int(&currentStep);
    ser.Bool(&offerDeclined);
    ser.Bool(&giverLost);
    ser.Bool(&blocked);
    ser.Short(&linkedTaskId);
    if (!ser.ok) return false;
    if (ser.writing) return true;
    accepted = acceptedByte != 0;
    // A step index past the task's own steps would run a step that does not exist.
    if (currentStep < 0 || currentStep > steps.count) return false;
    // Giver pointers are not saved, so they are looked up again, and a question still open at the
    // save is asked anew.
    giverLookupPending = true;
    offerAsked = false;
    return true;
}
