#pragma once

#include <cstdint>

class CGameMap;
class CWorldObject;

// What the tasks of a level ask of the screen on which the level is played. That screen lives in a folder
// above and implements this interface; tests implement it over a small map.
class CTaskHost {
public:
    // --- The world ---------------------------------------------------------------------------------------
    // Null while the level has none.
    virtual CGameMap* GetMap() = 0;
    virtual int32_t GetResourceAmount(int32_t resource) = 0;
    // A negative amount takes.
    virtual void AddResource(int32_t resource, int32_t amount) = 0;
    // A line for the status feed.
    virtual void PostMessage(const char* text) = 0;
    // Searches by name the way the screen's services do; null when nothing bears the name.
    virtual CWorldObject* FindCharacterByName(const char* name) = 0;
    // Among the task units.
    virtual CWorldObject* FindObjectByName(const char* name) = 0;
    virtual CWorldObject* FindBuildingByName(const char* name) = 0;
    // Some character of the owner stands on a cell of the zone.
    virtual bool IsOwnerInZone(int32_t owner, const char* zone) = 0;
    // The cell under the object's centre lies in the zone.
    virtual bool IsObjectInZone(CWorldObject* object, const char* zone) = 0;
    // The object the HUD follows, or null.
    virtual CWorldObject* GetFocusObject() = 0;
    virtual void SetFocusObject(CWorldObject* object) = 0;
    // Characters of the owner that died in this level.
    virtual int32_t GetCasualties(int32_t owner) = 0;
    // Every owner's count starts again from 0.
    virtual void ClearCasualties() = 0;
    // A bridge tool's bridge reached dry land in this level.
    virtual bool IsBridgeBuilt() = 0;
    // Uses left of a terrain tool (0 irrigation, 1 dynamite, 2 bridge); -1 while the level has no tools.
    virtual int32_t GetToolCount(int32_t tool) = 0;
    // Fires burning now.
    virtual int32_t CountActiveFires() = 0;
    // Every available character of the attacking owner goes for the target owner's people and buildings.
    virtual void OrderAttack(int32_t attacker, int32_t target) = 0;
    // Objects in the player's selection.
    virtual int32_t GetSelectionCount() = 0;
    // 0 .. count - 1.
    virtual CWorldObject* GetSelectedObject(int32_t index) = 0;
    // The player holds the action key or the stylus down.
    virtual bool IsPointerHeld() = 0;

    // --- The offer's dialog and the journal ------------------------------------------------------------
    // The task text dialog is open.
    virtual bool IsTaskTextShown() = 0;
    // Opens the task text dialog with its accept and refuse buttons; without canAccept only refusing is
    // possible.
    virtual void ShowOfferText(const char* speaker, const char* portrait, const char* text,
                               int32_t costResource, int32_t cost, bool canAccept) = 0;
    // Opens the task text dialog with one line of dialogue and its close button.
    virtual void ShowDialogueText(const char* speaker, const char* portrait, const char* text) = 0;
    // The answer of the last offer dialog: 1 accepted, 0 refused.
    virtual int32_t GetOfferAnswer() = 0;
    // Removes the journal entry of that title when it was added to go when its task completes.
    virtual void RemoveFlaggedJournalEntry(const char* title) = 0;
    // The level-lost dialog with its message.
    virtual void ShowLostDialog(const char* message) = 0;
    // The end-of-level statistics under the header; the task text dialog stays open until the player closes
    // it.
    virtual void ShowLevelEndStats(const char* header) = 0;
    // The text box: the old lines go only with replace; then the new lines and their layout.
    virtual void SetTextBoxLines(bool replace, const char* const* lines, int32_t count) = 0;
    // The status feed for a message step: a line lifetime in ticks (0: keep the feed's own), a box behind
    // the lines, how many lines it still shows, and its usual lifetime again.
    virtual void SetFeedLifetime(int32_t ticks) = 0;
    virtual void SetFeedBoxed(bool boxed) = 0;
    virtual int32_t GetFeedLineCount() = 0;
    virtual void ResetFeedLifetime() = 0;
    virtual void AddJournalText(const char* title, const char* text, bool removeOnComplete) = 0;
    virtual void RemoveJournalEntry(const char* title) = 0;

    // --- The campaign --------------------------------------------------------------------------------------
    // The level that the open level's descriptor names to follow it; -1 for none.
    virtual int32_t GetDescriptorNextLevel() = 0;
    // The scenario selection: the level being played (the side level when there is one).
    virtual int32_t GetActiveLevel() = 0;
    // A side level being played is replaced by the level as the side level; otherwise the level becomes
    // the primary level.
    virtual void SetActiveLevel(int32_t level) = 0;
    // The level is primary, with no side level.
    virtual void SelectPrimaryLevel(int32_t level) = 0;
    virtual void SelectSideLevel(int32_t level) = 0;
    // Saves the running level into the resume slot.
    virtual void SaveResume() = 0;
    // Drops the side level's play state from the resume slot and writes the slot's header again for the
    // current selection.
    virtual void RewriteResumeHeader() = 0;
    // The resume slot holds a valid header and the primary level's play state.
    virtual bool HasResumedPrimaryLevel() = 0;
    // False when the start menu cannot be opened.
    virtual bool OpenMainMenu() = 0;
    virtual void RequestQuit(int32_t code) = 0;
    // A level-changing event for the application (1001 start menu, 1004 start level, 1005 scenario map,
    // 1006 continue from the resume slot). The screen performs it after its frame has ended, so the caller
    // may still return through objects the switch will delete.
    virtual void SendLevelEvent(int32_t event, int32_t data) = 0;

protected:
    ~CTaskHost() = default;
};
