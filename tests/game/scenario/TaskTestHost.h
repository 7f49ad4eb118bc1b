/*
 * Answers a task's questions from plain fields and a small real map, and writes down what the task
 * orders. Spawn and Build put objects into the map, where the character and building lookups
 * search; other world state is whatever a test assigns to the fields. Orders mostly end up as text
 * in lists such as calls, journal and feed, in the order they came. Dialogue, offers and end
 * statistics also raise dialogOpen, which no method lowers, so a test clears it to play the player
 * closing the dialog.
 */
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/HashName.h"
#include "game/common/BuildingType.h"
#include "game/map/WorldObject.h"
#include "game/scenario/TaskHost.h"
#include "tests/game/map/MapObjectKinds.h"
#include "tests/game/map/MapPicture.h"

// A level for the tasks: a small test map with real map objects, and a screen that records what the tasks
// ask of it.
class CTaskTestHost : public CTaskHost {
public:
    // A map of 6 x 4 cells, or of the size a test's spawns need.
    explicit CTaskTestHost(int32_t columns = 6, int32_t rows = 4) {
        created = test.Create(columns, rows);
        test.map.objectFactory = &factory;
        // The map takes over the names, but only points at the factory and the economy, which stay
        // members of this host.
        test.map.names = std::make_unique<CTestNames>();
        test.host.economy = &economy;
        economy.caps[4] = 50;
    }
    virtual ~CTaskTestHost() = default;

    // Returns null when the map refuses the spawn; a null name leaves the character's name alone.
    // The cast relies on the test factory making CTestCharacter objects.
    CTestCharacter* Spawn(const char* key, const char* name, int32_t owner = 1) {
        SpawnInfo info;
        info.owner = owner;
        auto* c = static_cast<CTestCharacter*>(test.map.SpawnCharacter(HashName(key), 1, 1, info));
        if (c != nullptr && name != nullptr) c->displayName = name;
        return c;
    }
    // State 0 is a finished building. Returns null if the map refuses it.
    CTestBuilding* Build(const char* key, int32_t state = 0, const char* name = nullptr, int32_t owner = 1) {
        auto* b = new CTestBuilding(&test.app, FindGameBuildingType(HashName(key)), state);
        // The name goes in before the map gets the building; the real position is passed to
        // AddBuilding.
        if (name != nullptr) b->Place(0, 0, name);
        // Spaces buildings two apart by the count before the add: the first goes to 0, the fourth
        // to 6. On success the map keeps the building; on refusal it is still ours and must be
        // deleted.
        if (!test.map.AddBuilding(b, 2 * static_cast<int32_t>(test.map.buildings.count), 4, owner)) {
            delete b;
            return nullptr;
        }
        return b;
    }

    CGameMap* GetMap() override { return &test.map; }
    int32_t GetResourceAmount(int32_t resource) override { return economy.amounts[resource]; }
    // Adds straight to the amount and does not look at the economy's caps.
    void AddResource(int32_t resource, int32_t amount) override { economy.amounts[resource] += amount; }
    void PostMessage(const char* text) override { feed.emplace_back(text); }
    // The first match in the map's order wins, and null means no character has the name.
    CWorldObject* FindCharacterByName(const char* name) override {
        for (int32_t i = 0; i < test.map.characters.count; ++i) {
            if (test.map.characters[i]->displayName.Equals(name)) return test.map.characters[i];
        }
        return nullptr;
    }
    // Looks only in taskUnits, which a test fills itself; Spawn does not add to it.
    CWorldObject* FindObjectByName(const char* name) override {
        auto it = taskUnits.find(name);
        return it != taskUnits.end() ? it->second : nullptr;
    }
    CWorldObject* FindBuildingByName(const char* name) override {
        for (int32_t i = 0; i < test.map.buildings.count; ++i) {
            const char* own = test.map.buildings[i]->GetScriptName();
            // Buildings without a name are skipped first, because a std::string must not be made
            // from null.
            if (own != nullptr && std::string(own) == name) return test.map.buildings[i];
        }
        return nullptr;
    }
    // An owner without an entry gets an empty one, which matches no named zone. Objects work the
    // same way below.
    bool IsOwnerInZone(int32_t owner, const char* zone) override { return ownersInZone[owner] == zone; }
    bool IsObjectInZone(CWorldObject* object, const char* zone) override {
        return objectsInZone[object] == zone;
    }
    CWorldObject* GetFocusObject() override { return focus; }
    void SetFocusObject(CWorldObject* object) override { focus = object; }
    int32_t GetCasualties(int32_t owner) override { return casualties[owner]; }
    void ClearCasualties() override { casualties.clear(); }
    bool IsBridgeBuilt() override { return bridgeBuilt; }
    // -1 tells the task that there are no tools at all. Otherwise tool must be 0 to 2, the size of
    // the array.
    int32_t GetToolCount(int32_t tool) override { return hasTools ? tools[tool] : -1; }
    int32_t CountActiveFires() override { return fires; }
    void OrderAttack(int32_t attacker, int32_t target) override {
        calls.push_back("attack " + std::to_string(attacker) + " on " + std::to_string(target));
    }
    int32_t GetSelectionCount() override {
        // Real objects in selection take precedence; selectionCount serves tests that need just a
        // number.
        return selection.empty() ? selectionCount : static_cast<int32_t>(selection.size());
    }
    // Index must be below selection.size(), so a test that sets only selectionCount must not lead
    // a step here.
    CWorldObject* GetSelectedObject(int32_t index) override { return selection[static_cast<size_t>(index)]; }
    bool IsPointerHeld() override { return pointerHeld; }
    void ShowLostDialog(const char* message) override { lostDialogs.emplace_back(message); }
    void ShowLevelEndStats(const char* header) override {
        statsHeaders.emplace_back(header);
        // Keeps the win step waiting until the test closes the dialog.
        dialogOpen = true;
    }
    void SetTextBoxLines(bool replace, const char* const* lines, int32_t count) override {
        // Replacing with a count of 0 leaves the box empty.
        if (replace) textBox.clear();
        for (int32_t i = 0; i < count; ++i)
            textBox.emplace_back(lines[i]);
    }
    void SetFeedLifetime(int32_t ticks) override { feedLifetime = ticks; }
    void SetFeedBoxed(bool boxed) override { feedBoxed = boxed; }
    int32_t GetFeedLineCount() override { return static_cast<int32_t>(feed.size()); }
    void ResetFeedLifetime() override { feedLifetime = 99; }
    // A null speaker gives an empty name, so the entry begins with the colon.
    void ShowDialogueText(const char* speaker, const char* /*portrait*/, const char* text) override {
        dialogue.push_back(std::string(speaker != nullptr ? speaker : "") + ": " + text);
        dialogOpen = true;
    }
    // The " (goes): " mark lets a test see the flag in the recorded text.
    void AddJournalText(const char* title, const char* text, bool removeOnComplete) override {
        journal.push_back(std::string(title) + (removeOnComplete ? " (goes): " : ": ") + text);
    }
    void RemoveJournalEntry(const char* title) override {
        // Appended as an entry of its own instead of erasing one, so the journal list is a log of
        // calls in order.
        journal.push_back(std::string("removed ") + title);
    }
    // One flag serves dialogue, offers and statistics alike.
    bool IsTaskTextShown() override { return dialogOpen; }
    void ShowOfferText(const char* speaker, const char* /*portrait*/, const char* text, int32_t /*resource*/,
                       int32_t /*cost*/, bool canAccept) override {
        offers.push_back({std::string(speaker != nullptr ? speaker : "") + ": " + text, canAccept});
        dialogOpen = true;
    }
    // Stays the same until the test changes it; showing an offer does not reset it.
    int32_t GetOfferAnswer() override { return answer; }
    void RemoveFlaggedJournalEntry(const char* title) override { journalRemovals.emplace_back(title); }
    int32_t GetDescriptorNextLevel() override { return descriptorNext; }
    int32_t GetActiveLevel() override { return activeLevel; }
    // Recorded only: activeLevel keeps its value, so GetActiveLevel does not follow these calls.
    void SetActiveLevel(int32_t level) override { calls.push_back("active " + std::to_string(level)); }
    void SelectPrimaryLevel(int32_t level) override { calls.push_back("primary " + std::to_string(level)); }
    void SelectSideLevel(int32_t level) override { calls.push_back("side " + std::to_string(level)); }
    void SaveResume() override { calls.emplace_back("save resume"); }
    void RewriteResumeHeader() override { calls.emplace_back("rewrite header"); }
    bool HasResumedPrimaryLevel() override { return resumeHoldsPrimary; }
    bool OpenMainMenu() override {
        calls.emplace_back("main menu");
        return true;
    }
    void RequestQuit(int32_t code) override { calls.push_back("quit " + std::to_string(code)); }
    void SendLevelEvent(int32_t event, int32_t data) override { events.emplace_back(event, data); }

    CTestMap test;
    // Takes the address of test.app, so test must stay declared above it.
    CTestFactory factory{&test.app};
    CTestEconomy economy;
    bool created = false;
    std::map<std::string, CWorldObject*> taskUnits;
    std::map<int32_t, std::string> ownersInZone;
    std::map<CWorldObject*, std::string> objectsInZone;
    CWorldObject* focus = nullptr;
    std::map<int32_t, int32_t> casualties;
    bool dialogOpen = false;
    bool bridgeBuilt = false;
    bool hasTools = true;
    int32_t tools[3] = {};
    int32_t fires = 0;
    int32_t selectionCount = 0;
    std::vector<CWorldObject*> selection;
    bool pointerHeld = false;
    std::vector<std::string> lostDialogs;
    std::vector<std::string> statsHeaders;
    std::vector<std::string> textBox;
    int32_t feedLifetime = 0;
    bool feedBoxed = false;
    std::vector<std::string> dialogue;
    std::vector<std::string> journal;
    int32_t answer = 0;
    std::vector<std::pair<std::string, bool>> offers;
    std::vector<std::string> feed;
    std::vector<std::string> journalRemovals;
    int32_t descriptorNext = -1;
    int32_t activeLevel = 0;
    bool resumeHoldsPrimary = false;
    std::vector<std::string> calls;
    std::vector<std::pair<int32_t, int32_t>> events;
};
