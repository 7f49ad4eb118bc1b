/*
 * Connects the level's task scripts to the running game. The task manager is built with the screen
 * as its host and is stepped through RunTasks. The calls here answer questions about the world,
 * move characters and the camera, fill the HUD texts and pass campaign requests to the
 * application. Texts put up for the tasks share one request record, taskText, so a new text
 * replaces the previous one, and CloseTaskText turns the player's choice into offerAnswer. Helpers
 * that may be absent are tested first, so a call without one does nothing or returns a neutral
 * value.
 */
#include <new>

#include "engine/graphics/BitmapFont.h"
#include "engine/ui/Application.h"
#include "game/common/AppEvent.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"
#include "game/common/LevelInfo.h"
#include "game/common/MessageFeed.h"
#include "game/map/GameMap.h"
#include "game/map/MapEconomy.h"
#include "game/map/ToolsManager.h"
#include "game/play/GameplayScreen.h"
#include "game/play/TextBox.h"
#include "game/play/TutorialPointer.h"
#include "game/scenario/TaskCampaignHost.h"
#include "game/scenario/TaskJournal.h"
#include "game/scenario/TaskManager.h"
#include "game/world/BehaviourTable.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"
#include "game/world/Disaster.h"
#include "game/world/DisasterManager.h"
#include "game/world/Economy.h"

namespace {

constexpr int32_t kResourceCount = 5;

// The application takes part in a campaign only if it also implements the task campaign interface.
// Otherwise the cast gives null, and callers must test for it: actions are then dropped and
// queries use a fallback.
CTaskCampaignHost* Campaign(CApplication* app) {
    return dynamic_cast<CTaskCampaignHost*>(app);
}

}  // namespace

// --- The level's tasks
// ---------------------------------------------------------------------------------------

bool CGameplayScreen::CreateTaskServices() {
    // Without services the width is 0, and without a font the bullet takes no room, so creation
    // still goes ahead with those values.
    CGameServices* services = Services();
    // The journal wraps to the width of the tasks dialog's text, less the bullet's column.
    const int32_t width = services != nullptr ? services->GetHudMetric(kHudStepsViewWidth) : 0;
    CBitmapFont* font = owner->GetDefaultFont();
    const int32_t bullet = font != nullptr ? 2 * font->GetCellWidth() : 0;
    // The bullet's column is two character cells. With a width of 200 and cells of 8 the text
    // wraps at 184; with a width of 10 the subtraction would go negative, so the full 10 is kept.
    journal = new (std::nothrow) CTaskJournal(width > bullet ? width - bullet : width, font);
    taskManager = new (std::nothrow) CTaskManager(this, taskScripts);
    // Both allocations can give null, and the tests run left to right, so the level's tasks are
    // loaded only once the journal and the manager exist. A false result can therefore mean a
    // failed allocation as well as failed loading.
    return journal != nullptr && taskManager != nullptr && taskManager->LoadLevelTasks(levelIndex);
}

bool CGameplayScreen::RunTasks() {
    return taskManager != nullptr && taskManager->Update();
}

// Closes whichever task text is up. Only an offer records an answer: 1 needs both the player's
// acceptance and an offer that could be accepted, so accepting one with canAccept false still
// gives 0. Clearing shown before the popups close makes a repeated call return at the first test.
void CGameplayScreen::CloseTaskText(bool accept) {
    if (!taskText.shown) return;
    if (taskText.kind == TaskTextRequest::kOffer) offerAnswer = accept && taskText.canAccept ? 1 : 0;
    taskText.shown = false;
    ClosePopups();
}

// The request waits here for the player's answer, which the task text dialog gives.
void CGameplayScreen::ShowOfferText(const char* speaker, const char* portrait, const char* text,
                                    int32_t costResource, int32_t cost, bool canAccept) {
    // Starting from a fresh record keeps the fields of an earlier text, such as its cost or
    // canAccept, from leaking into this one.
    taskText = TaskTextRequest{};
    taskText.kind = TaskTextRequest::kOffer;
    taskText.shown = true;
    taskText.speaker = speaker;
    taskText.portrait = portrait;
    taskText.text = text;
    taskText.costResource = costResource;
    taskText.cost = cost;
    taskText.canAccept = canAccept;
    ShowTaskText(speaker, portrait, text, true, costResource, cost);
}

// Uses the same dialog as an offer, but passes false and a zero cost. The record's kind is what
// stops CloseTaskText from writing an answer for it.
void CGameplayScreen::ShowDialogueText(const char* speaker, const char* portrait, const char* text) {
    taskText = TaskTextRequest{};
    taskText.kind = TaskTextRequest::kDialogue;
    taskText.shown = true;
    taskText.speaker = speaker;
    taskText.portrait = portrait;
    taskText.text = text;
    ShowTaskText(speaker, portrait, text, false, 0, 0);
}

void CGameplayScreen::ShowLostDialog(const char* message) {
    // A repeated loss report leaves the open panel and its first message alone. A text of another
    // kind is replaced.
    if (taskText.shown && taskText.kind == TaskTextRequest::kLost) return;
    taskText = TaskTextRequest{};
    taskText.kind = TaskTextRequest::kLost;
    taskText.shown = true;
    taskText.text = message;
    OpenLostPanel(message);
}

void CGameplayScreen::ShowLevelEndStats(const char* header) {
    statsShown = true;
    taskText = TaskTextRequest{};
    taskText.kind = TaskTextRequest::kLevelEnd;
    taskText.shown = true;
    taskText.text = header;
    ShowLevelEndStatsDialog(header);
}

// --- The world, as the tasks see it
// -----------------------------------------------------------------------------

int32_t CGameplayScreen::GetResourceAmount(int32_t resource) {
    if (economy == nullptr || resource < 0 || resource >= kResourceCount) return 0;
    return economy->GetAmount(resource);
}

void CGameplayScreen::AddResource(int32_t resource, int32_t amount) {
    if (economy != nullptr && resource >= 0 && resource < kResourceCount) economy->Add(resource, amount);
}

CWorldObject* CGameplayScreen::FindCharacterByName(const char* name) {
    return FindCharacterByName(name, false);
}

CWorldObject* CGameplayScreen::FindObjectByName(const char* name) {
    // The cast selects the const overload, which does the search. Without it the call would pick
    // this same method again and recurse without end. The zone and casualty queries below rely on
    // the same cast.
    return static_cast<const CGameplayScreen*>(this)->FindObjectByName(name);
}

CWorldObject* CGameplayScreen::FindBuildingByName(const char* name) {
    // The second argument selects the two-parameter overload, so this call does not come back
    // here.
    return FindBuildingByName(name, false);
}

bool CGameplayScreen::IsOwnerInZone(int32_t side, const char* zone) {
    return static_cast<const CGameplayScreen*>(this)->IsOwnerInZone(side, zone);
}

bool CGameplayScreen::IsObjectInZone(CWorldObject* object, const char* zone) {
    return static_cast<const CGameplayScreen*>(this)->IsObjectInZone(object, zone);
}

int32_t CGameplayScreen::GetCasualties(int32_t side) {
    return static_cast<const CGameplayScreen*>(this)->GetCasualties(side);
}

// Gives -1 when there is no tools manager or the index is out of range, which lets a caller tell
// that apart from a real count of 0.
int32_t CGameplayScreen::GetToolCount(int32_t tool) {
    if (tools == nullptr || tool < 0 || tool >= CToolsManager::kToolCount) return -1;
    return tools->GetToolCount(tool);
}

int32_t CGameplayScreen::CountActiveFires() {
    return disasters != nullptr ? disasters->CountActive(kDisasterFire) : 0;
}

// An index past the end of the selection gives null, so a caller can walk the selection from 0
// until nothing comes back.
CWorldObject* CGameplayScreen::GetSelectedObject(int32_t index) {
    return index >= 0 && index < selection.count ? selection[index] : nullptr;
}

CWorldObject* CGameplayScreen::FindCharacterNotOwnedBy(const char* name, int32_t notOwner) {
    return FindCharacterByNameNotOwnedBy(name, notOwner);
}

CWorldObject* CGameplayScreen::FindBuildingNotOwnedBy(const char* name, int32_t notOwner) {
    return FindBuildingByNameNotOwnedBy(name, notOwner);
}

// Attacker and target are passed as numbers, not objects, and the behaviour table resolves them.
// With no table the order is dropped.
void CGameplayScreen::OrderAttack(int32_t attacker, int32_t target) {
    if (behaviours != nullptr) behaviours->OrderAttack(attacker, 0, target);
}

// A walk is the character's controller's move order; what has no controller stays where it is.
void CGameplayScreen::WalkTo(CWorldObject* character, int32_t worldX, int32_t worldY) {
    // The cast also gives null for a null character, so a failed name search can be passed
    // straight in and nothing happens.
    auto* walker = dynamic_cast<CCharacter*>(character);
    if (walker != nullptr && walker->GetAI() != nullptr) walker->GetAI()->MoveTo(worldX, worldY);
}

// Hands the controller the target object itself instead of a fixed point, which is why it goes
// through the general order call with the move action and not through MoveTo.
void CGameplayScreen::WalkToObject(CWorldObject* character, CWorldObject* target) {
    constexpr int32_t kMoveAction = 2;
    auto* walker = dynamic_cast<CCharacter*>(character);
    if (walker != nullptr && walker->GetAI() != nullptr) walker->GetAI()->Order(kMoveAction, target);
}

// Starts the camera's move and returns; a script that must wait for the end polls
// IsScriptPanRunning.
void CGameplayScreen::StartScriptPan(CWorldObject* object, int32_t speed) {
    CenterOnObject(object, speed);
}

bool CGameplayScreen::IsScriptPanRunning() {
    return cameraControl.IsPanning();
}

// Target 0 is reserved for hiding the pointer, so it can't be used as a place to point at.
void CGameplayScreen::PointTutorialStar(int32_t target) {
    if (tutorialPointer == nullptr) return;
    if (target == 0) {
        tutorialPointer->Hide();
    } else {
        tutorialPointer->PointAt(target);
    }
}

// --- The HUD's texts
// -------------------------------------------------------------------------------------------

void CGameplayScreen::SetTextBoxLines(bool replace, const char* const* lines, int32_t count) {
    if (textBox == nullptr) return;
    // The order matters: old lines are cleared first, in the way the replace flag asks, then the
    // new ones are added, and the layout is made once over the finished set. A count of 0 adds
    // nothing and never reads the array.
    textBox->Clear(replace);
    for (int32_t i = 0; i < count; ++i)
        textBox->AddLine(lines[i]);
    textBox->Layout();
}

void CGameplayScreen::SetFeedLifetime(int32_t ticks) {
    // Zero and negative lifetimes are ignored, so the feed keeps the one it has.
    if (feed != nullptr && ticks > 0) feed->lifetime = ticks;
}

void CGameplayScreen::SetFeedBoxed(bool boxed) {
    if (feed != nullptr) feed->boxed = boxed ? 1 : 0;
}

int32_t CGameplayScreen::GetFeedLineCount() {
    return feed != nullptr ? feed->GetLineCount() : 0;
}

void CGameplayScreen::ResetFeedLifetime() {
    if (feed != nullptr) feed->ResetLifetime();
}

void CGameplayScreen::AddJournalText(const char* title, const char* text, bool removeOnComplete) {
    if (journal != nullptr) journal->AddText(title, text, removeOnComplete ? 1 : 0);
}

void CGameplayScreen::RemoveJournalEntry(const char* title) {
    if (journal != nullptr) journal->RemoveEntry(title);
}

void CGameplayScreen::RemoveFlaggedJournalEntry(const char* title) {
    if (journal != nullptr) journal->RemoveFlaggedEntry(title);
}

// --- The campaign
// ---------------------------------------------------------------------------------------------

int32_t CGameplayScreen::GetDescriptorNextLevel() {
    // Without a level description there is no next level to name, and -1 says so.
    return levelInfo != nullptr ? levelInfo->nextLevel : -1;
}

int32_t CGameplayScreen::GetActiveLevel() {
    CTaskCampaignHost* campaign = Campaign(owner);
    // Outside a campaign the level this screen was opened with stands in for the active one.
    return campaign != nullptr ? campaign->GetActiveLevel() : levelIndex;
}

void CGameplayScreen::SetActiveLevel(int32_t level) {
    if (CTaskCampaignHost* campaign = Campaign(owner)) campaign->SetActiveLevel(level);
}

void CGameplayScreen::SelectPrimaryLevel(int32_t level) {
    if (CTaskCampaignHost* campaign = Campaign(owner)) campaign->SelectPrimaryLevel(level);
}

void CGameplayScreen::SelectSideLevel(int32_t level) {
    if (CTaskCampaignHost* campaign = Campaign(owner)) campaign->SelectSideLevel(level);
}

void CGameplayScreen::SaveResume() {
    if (CTaskCampaignHost* campaign = Campaign(owner)) campaign->SaveLevelToResumeSlot();
}

void CGameplayScreen::RewriteResumeHeader() {
    if (CTaskCampaignHost* campaign = Campaign(owner)) campaign->RewriteResumeHeader();
}

bool CGameplayScreen::HasResumedPrimaryLevel() {
    CTaskCampaignHost* campaign = Campaign(owner);
    return campaign != nullptr && campaign->HasResumedPrimaryLevel();
}

// Every switch the tasks ask for is an event the application carries out after the frame: the screen and its
// tasks are still there while the manager's update returns through them.
bool CGameplayScreen::OpenMainMenu() {
    SendLevelEvent(kEventMainMenu, 0);
    return true;
}

void CGameplayScreen::RequestQuit(int32_t code) {
    owner->RequestQuit(code);
}

void CGameplayScreen::SendLevelEvent(int32_t event, int32_t data) {
    // The flag is set before the command goes out, so whatever handles the command already finds
    // the level marked as ended. RequestQuit above does not set it.
    levelEnded = true;
    SendCommand(owner, event, nullptr, data);
}
