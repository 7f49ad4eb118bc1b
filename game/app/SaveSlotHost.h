#pragma once

#include <cstdint>

class CRecordStoreAccess;
struct ScenarioSelection;

// What the save slots need of the application: its save store and selection, and the screens that save and
// resume their own state.
class CSaveSlotHost {
public:
    CSaveSlotHost() = default;
    CSaveSlotHost(const CSaveSlotHost&) = delete;
    CSaveSlotHost& operator=(const CSaveSlotHost&) = delete;
    virtual ~CSaveSlotHost() = default;

    // Null before the store exists; the slots then read as empty and every write fails.
    virtual CRecordStoreAccess* GetSaveStore() = 0;
    virtual ScenarioSelection* GetScenarioSelection() = 0;
    // kSlotHoldsLevel for a gameplay screen that has finished loading its level, kSlotHoldsScenarioMap for
    // the scenario map, 0 when there is nothing to save (also while a level is still loading).
    virtual int32_t GetSavableScreen() = 0;
    // The gameplay screen writes its level record for the slot.
    virtual bool SaveLevelState(int32_t slot) = 0;
    // A new gameplay screen for the scenario, which loads its level from the slot's level record.
    virtual bool ResumeLevel(int32_t scenario, int32_t slot) = 0;
    // Opens the scenario map for the scenario and flags it as resumed from a slot.
    virtual bool ResumeScenarioMap(int32_t scenario) = 0;
};
