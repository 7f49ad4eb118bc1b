#include <cstdint>
#include <cstdlib>

#include "engine/core/RecordStoreAccess.h"
#include "fuzz/core/FuzzFile.h"
#include "game/app/SaveSlotHost.h"
#include "game/app/SaveSlots.h"
#include "game/app/ScenarioSelection.h"
#include "game/scenario/LevelTable.h"

// Reads the input as the save store and asks every slot what it holds and to be resumed; whatever a header
// says, nothing may be opened for a scenario outside the campaign, nor of a kind the game does not write.
namespace {

bool IsLevel(int32_t index) {
    return index >= 0 && index < kLevelCount;
}

void Require(bool condition) {
    if (!condition) std::abort();
}

class CCheckingSlotHost : public CSaveSlotHost {
public:
    explicit CCheckingSlotHost(CRecordStoreAccess* saveStore) : store(saveStore) {}

    CRecordStoreAccess* GetSaveStore() override { return store; }
    ScenarioSelection* GetScenarioSelection() override { return &selection; }
    int32_t GetSavableScreen() override { return 0; }
    bool SaveLevelState(int32_t /*slot*/) override { return false; }
    bool ResumeLevel(int32_t scenario, int32_t /*slot*/) override {
        Require(IsLevel(scenario) && scenario == selection.ActiveIndex());
        return true;
    }
    bool ResumeScenarioMap(int32_t scenario) override {
        Require(IsLevel(scenario) && scenario == selection.ActiveIndex());
        return true;
    }

    CRecordStoreAccess* store;
    ScenarioSelection selection;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CFuzzFile input("saveresume.dat");
    if (!input.Write(data, size)) return 0;
    CRecordStoreAccess store(nullptr);
    store.SetFile(input.path.c_str(), nullptr);
    CCheckingSlotHost host(&store);
    CSaveSlots slots(&host);
    for (int32_t slot = 0; slot < CSaveSlots::kSlotCount; ++slot) {
        int32_t whatWasOpen = 0;
        ScenarioSelection read;
        if (slots.ReadSlotHeader(slot, &whatWasOpen, &read)) {
            Require(IsLevel(read.ActiveIndex()));
            Require(whatWasOpen == kSlotHoldsLevel || whatWasOpen == kSlotHoldsScenarioMap);
        }
        slots.HasSaveSlot(slot);
        slots.SlotDescription(slot);
        slots.LoadResumeFromSlot(slot);
    }
    return 0;
}
