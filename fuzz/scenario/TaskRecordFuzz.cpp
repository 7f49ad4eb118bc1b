#include <cstdint>
#include <vector>

#include "engine/core/MemoryStream.h"
#include "fuzz/core/FuzzRecord.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskHost.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"

namespace {

// A level without a world: every search finds nothing and the offer's dialog answers yes.
class CFuzzHost final : public CTaskHost {
public:
    CGameMap* GetMap() override { return nullptr; }
    int32_t GetResourceAmount(int32_t /*resource*/) override { return 1000; }
    void AddResource(int32_t /*resource*/, int32_t /*amount*/) override {}
    void PostMessage(const char* /*text*/) override {}
    CWorldObject* FindCharacterByName(const char* /*name*/) override { return nullptr; }
    CWorldObject* FindObjectByName(const char* /*name*/) override { return nullptr; }
    CWorldObject* FindBuildingByName(const char* /*name*/) override { return nullptr; }
    bool IsOwnerInZone(int32_t /*owner*/, const char* /*zone*/) override { return false; }
    bool IsObjectInZone(CWorldObject* /*object*/, const char* /*zone*/) override { return false; }
    CWorldObject* GetFocusObject() override { return nullptr; }
    void SetFocusObject(CWorldObject* /*object*/) override {}
    int32_t GetCasualties(int32_t /*owner*/) override { return 0; }
    void ClearCasualties() override {}
    bool IsBridgeBuilt() override { return true; }
    int32_t GetToolCount(int32_t /*tool*/) override { return -1; }
    int32_t CountActiveFires() override { return 0; }
    void OrderAttack(int32_t /*attacker*/, int32_t /*target*/) override {}
    int32_t GetSelectionCount() override { return 0; }
    CWorldObject* GetSelectedObject(int32_t /*index*/) override { return nullptr; }
    bool IsPointerHeld() override { return false; }
    void ShowLostDialog(const char* /*message*/) override {}
    void ShowLevelEndStats(const char* /*header*/) override {}
    void SetTextBoxLines(bool /*replace*/, const char* const* /*lines*/, int32_t /*count*/) override {}
    void SetFeedLifetime(int32_t /*ticks*/) override {}
    void SetFeedBoxed(bool /*boxed*/) override {}
    int32_t GetFeedLineCount() override { return 0; }
    void ResetFeedLifetime() override {}
    void ShowDialogueText(const char* /*speaker*/, const char* /*portrait*/, const char* /*text*/) override {}
    void AddJournalText(const char* /*title*/, const char* /*text*/, bool /*removeOnComplete*/) override {}
    void RemoveJournalEntry(const char* /*title*/) override {}
    bool IsTaskTextShown() override { return false; }
    void ShowOfferText(const char* /*speaker*/, const char* /*portrait*/, const char* /*text*/,
                       int32_t /*costResource*/, int32_t /*cost*/, bool /*canAccept*/) override {}
    int32_t GetOfferAnswer() override { return 1; }
    void RemoveFlaggedJournalEntry(const char* /*title*/) override {}
    int32_t GetDescriptorNextLevel() override { return -1; }
    int32_t GetActiveLevel() override { return 0; }
    void SetActiveLevel(int32_t /*level*/) override {}
    void SelectPrimaryLevel(int32_t /*level*/) override {}
    void SelectSideLevel(int32_t /*level*/) override {}
    void SaveResume() override {}
    void RewriteResumeHeader() override {}
    bool HasResumedPrimaryLevel() override { return false; }
    bool OpenMainMenu() override { return true; }
    void RequestQuit(int32_t /*code*/) override {}
    void SendLevelEvent(int32_t /*event*/, int32_t /*data*/) override { ++events; }
    int32_t events = 0;
};

// Every task has an offer, three steps and a link to the next id, so that a loaded record can point at all
// of them.
bool FuzzScript(CTask& task) {
    task.SetKind(task.id % 4);
    task.AddResourceCondition(0, 0);
    if (TaskOffer* offer = task.CreateOffer()) offer->question = "?";
    task.linkedTaskId = static_cast<int16_t>(task.id + 1);
    if (auto* step = static_cast<CGrantResourceStep*>(task.AddStep(25))) step->Set(0, 1);
    if (auto* step = static_cast<CWaitResourceStep*>(task.AddStep(26))) step->Set(1, 1);
    task.AddDialogueLine("!");
    task.Reward(&task, 0, 1);
    return true;
}

TaskScript FuzzScripts(int32_t /*id*/) {
    return FuzzScript;
}

std::vector<uint8_t> Write(CTaskManager& manager) {
    CMemoryStream out;
    if (!out.AllocBuffer(8 + 16 * 400) || !manager.Serialize(&out, true)) __builtin_trap();
    return {out.buffer, out.buffer + out.Tell()};
}

}  // namespace

// Reads a task manager's saved record: whatever the bytes, reading stays inside the level's tasks and their
// steps, a record read whole writes and reads back to the same bytes, and the loaded tasks tick safely.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192) return 0;
    CFuzzHost host;
    CMemoryStream stream;
    if (!fuzz::Over(stream, data, size)) return 0;
    CTaskManager manager(&host, FuzzScripts);
    if (!manager.Serialize(&stream, false)) return 0;
    const std::vector<uint8_t> first = Write(manager);
    CTaskManager again(&host, FuzzScripts);
    CMemoryStream in;
    if (!fuzz::Over(in, first.data(), first.size()) || !again.Serialize(&in, false)) __builtin_trap();
    if (Write(again) != first) __builtin_trap();
    for (int32_t frame = 0; frame < 8 && !manager.Update(); ++frame) {
    }
    return 0;
}
