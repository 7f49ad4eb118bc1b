/*
 * Handles slot 0, the resume slot; a level can be resumed from it only when both the slot and its
 * gameplay record exist.
 */
#include "game/app/SaveSlots.h"
#include "game/app/TheGameGame.h"

void CTheGameGame::SaveLevelToResumeSlot() {
    SaveResume();
}

void CTheGameGame::RewriteResumeHeader() {
    saveSlots.EraseScenarioRecord(0);
    saveSlots.WriteSlotHeader(0, kSlotHoldsLevel);
}

bool CTheGameGame::HasResumedPrimaryLevel() {
    return saveSlots.HasSaveSlot(0) && saveSlots.HasGameplayRecord(0);
}
