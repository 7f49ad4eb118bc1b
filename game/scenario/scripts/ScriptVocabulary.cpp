/*
 * Turns the scripts' short calls into conditions, steps and world actions on a task. Conditions go
 * straight to the task, while a wait, a line of dialogue or a journal entry becomes a step that is
 * added and then filled. World changes are written as a list of small command values, and Actions
 * puts one list into one step by handing each command to the AddTo overload for its type. If a
 * step cannot be made, its setters are skipped. The one piece of shared state is the touch screen
 * answer, which a CTouchScreenAnswer object overrides for as long as it lives.
 */
#include "game/scenario/scripts/ScriptVocabulary.h"

namespace script {

namespace {

// -1: the platform answers.
int32_t touchAnswer = -1;

// Selectors for different world action calls. Equal numbers do not mean the same thing: 0 is an
// object to AddSpawn, the first of a name to AddRemove and a reveal around an object to AddReveal.
constexpr int32_t kSpawnObject = 0;
constexpr int32_t kSpawnProp = 3;
constexpr int32_t kFirstOfName = 0;
constexpr int32_t kEveryOfName = 5;
constexpr int32_t kRemoveProp = 3;
constexpr int32_t kRevealAroundObject = 0;
constexpr int32_t kRevealZone = 1;
constexpr int32_t kRevealAroundTeam = 2;

// An 8.8 fixed-point value of a factor or of seconds, cut as the scripts' literals are.
int32_t Fixed88(double value) {
    // The cast drops the fraction toward zero: 2 becomes 512, 1.5 becomes 384, and 0.3 gives 76.8
    // and so 76. The product has to fit in 32 bits, since converting a larger double is undefined.
    return static_cast<int32_t>(value * 256.0);
}

// Common body of Say and SayOnTap, which differ in the onTap flag alone. A portrait or picture
// without a name is not set, so the step keeps what it started with.
CDialogueStep* Line(CTask& t, const char* speaker, const char* text, bool onTap, Portrait portrait,
                    Picture picture) {
    auto* line = t.Add<CDialogueStep>();
    if (line == nullptr) return nullptr;
    line->SetSpeaker(speaker);
    line->SetText(text);
    line->SetNeedsClick(onTap);
    if (portrait.name != nullptr) line->SetPortrait(portrait.name);
    if (picture.name != nullptr) line->SetPicture(picture.name);
    return line;
}

// Each command appends itself to the step.
void AddTo(CWorldActionStep& s, const CameraTo& c) {
    s.AddCameraTo(c.target);
    // A speed of 0 means none was given and leaves the step's camera speed as it is.
    if (c.speed != 0) s.SetCameraSpeed(c.speed);
}
void AddTo(CWorldActionStep& s, const Signal& c) {
    // A signal is an ordinary object owned by nobody. Its name is what ObjectExists later tests
    // and what Remove takes away.
    s.AddSpawn(kSpawnObject, "task_unit", c.at.x, c.at.y, kOwnerNobody, c.name, c.firstName, c.lastName);
}
void AddTo(CWorldActionStep& s, const Spawn& c) {
    s.AddSpawn(kSpawnObject, c.type, c.at.x, c.at.y, c.team, c.name, c.firstName, c.lastName);
}
void AddTo(CWorldActionStep& s, const Prop& c) {
    // No name is passed for a prop, so a script takes one away by its place, with RemovePropAt.
    s.AddSpawn(kSpawnProp, c.sprite, c.at.x, c.at.y, kOwnerNobody, nullptr, nullptr, nullptr);
}
void AddTo(CWorldActionStep& s, const Remove& c) {
    // Takes one object per command, the first of that name; if two share it, a second Remove is
    // needed for the other.
    s.AddRemove(kFirstOfName, c.name);
}
void AddTo(CWorldActionStep& s, const RemovePropAt& c) {
    s.AddRemoveAt(kRemoveProp, nullptr, c.at.x, c.at.y);
}
void AddTo(CWorldActionStep& s, const Walk& c) {
    // An object to walk toward wins over the cell, and c.to is then not read.
    if (c.toward != nullptr) {
        s.AddMoveToObject(c.who, c.toward);
    } else {
        s.AddMoveToCell(c.who, c.to.x, c.to.y);
    }
}
void AddTo(CWorldActionStep& s, const Give& c) {
    // Changes the owner of the first object of the name, while GiveEvery below covers all of that
    // name and GiveTeam goes by owner with no name at all.
    s.AddSetOwner(kFirstOfName, c.what, c.team);
}
void AddTo(CWorldActionStep& s, const GiveEvery& c) {
    s.AddSetOwner(kEveryOfName, c.what, c.team);
}
void AddTo(CWorldActionStep& s, const GiveTeam& c) {
    s.AddChangeTeam(c.from, c.to);
}
void AddTo(CWorldActionStep& s, const Pause& c) {
    s.AddPause(nullptr);
    // The seconds go in as the command holds them, without the Fixed88 scaling that Wait applies.
    s.SetPauseSeconds(c.seconds);
}
void AddTo(CWorldActionStep& s, const RevealZone& c) {
    // The last argument is a team, which RevealTeam alone fills; the zone and object forms pass -1
    // there, and RevealTeam passes a null name in turn.
    s.AddReveal(kRevealZone, c.zone, -1);
}
void AddTo(CWorldActionStep& s, const RevealAround& c) {
    s.AddReveal(kRevealAroundObject, c.what, -1);
}
void AddTo(CWorldActionStep& s, const RevealTeam& c) {
    s.AddReveal(kRevealAroundTeam, nullptr, c.team);
}
void AddTo(CWorldActionStep& s, const HideHalfCell& c) {
    s.AddHideCell(c.x, c.y);
}
void AddTo(CWorldActionStep& s, const ProductionRate& c) {
    // The factor is scaled to 8.8, so 1.5 is passed as 384. RaiseRate and LowerRate below pass
    // their amounts unscaled.
    s.AddProductionBonus(c.resource, Fixed88(c.factor), c.at);
}
void AddTo(CWorldActionStep& s, const RaiseRate& c) {
    s.AddRaiseRate(c.resource, c.amount, 0);
}
void AddTo(CWorldActionStep& s, const LowerRate& c) {
    s.AddLowerRate(c.resource, c.amount, 0);
}
void AddTo(CWorldActionStep& s, const Lock& c) {
    s.AddLockType(CWorldActionStep::kBuildingTypes, c.building);
}
void AddTo(CWorldActionStep& s, const Unlock& c) {
    // The unlock call has a slot for a building and one for a tool: this fills the first and
    // passes 0 for the tool, while UnlockTool passes -1 for the building. Locking uses a kind and
    // an index instead.
    s.AddUnlockType(c.building, 0);
}
void AddTo(CWorldActionStep& s, const LockTool& c) {
    s.AddLockType(CWorldActionStep::kTools, c.tool);
}
void AddTo(CWorldActionStep& s, const UnlockTool& c) {
    s.AddUnlockType(-1, c.tool);
}
void AddTo(CWorldActionStep& s, const Marker& c) {
    // The offset goes before the cell. Both are plain coordinate pairs, so swapping them would
    // still compile.
    s.AddMarker(c.kind, c.offset.x, c.offset.y, c.at.x, c.at.y);
}
void AddTo(CWorldActionStep& s, const RemoveMarker& c) {
    s.AddRemoveMarker(c.kind);
}
void AddTo(CWorldActionStep& s, const StartTrain& c) {
    s.AddStartTrain(c.train, c.track, c.stopColumn);
}
void AddTo(CWorldActionStep& s, const TrainStop& c) {
    s.AddTrainStop(c.train, c.column);
}
void AddTo(CWorldActionStep& s, const TrainGo& c) {
    s.AddTrainGo(c.train);
}
void AddTo(CWorldActionStep& s, const RetireTrain& c) {
    s.AddRemoveTrain(c.train);
}
void AddTo(CWorldActionStep& s, const AllowAlert& c) {
    s.AddAllowAlert(c.alert);
}
void AddTo(CWorldActionStep& s, const SuppressAlert& c) {
    s.AddSuppressAlert(c.alert);
}
void AddTo(CWorldActionStep& s, const PointAt& c) {
    s.AddPointTutorialStar(c.target);
}
void AddTo(CWorldActionStep& s, const HidePointer&) {
    s.AddHideTutorialStar();
}
void AddTo(CWorldActionStep& s, const DisableCommand& c) {
    s.AddDisableCommand(c.bit);
}
void AddTo(CWorldActionStep& s, const EnableCommand& c) {
    s.AddEnableCommand(c.bit);
}
void AddTo(CWorldActionStep& s, const DisableCommands& c) {
    // Both ends are included: first 2 and last 4 disable three commands, 2, 3 and 4. If first is
    // greater than last, nothing is added.
    for (int32_t bit = c.first; bit <= c.last; ++bit)
        s.AddDisableCommand(bit);
}
void AddTo(CWorldActionStep& s, const MiningFactor& c) {
    // The mining factor is the first of the three economy values, in 8.8; the other two are passed
    // as 0.
    s.AddSetEconomyValue(Fixed88(c.factor), 0, 0);
}

}  // namespace

bool TouchScreen() {
    // A negative answer leaves the question to the platform; 0 and 1 are forced answers of no and
    // yes.
    return touchAnswer < 0 ? IsTouchPlatform() : touchAnswer != 0;
}

// Saves the answer in force before replacing it, so these objects can be nested: an inner one
// gives way to the outer one's answer and not straight to the platform's.
CTouchScreenAnswer::CTouchScreenAnswer(bool touch) : previous(touchAnswer) {
    touchAnswer = touch ? 1 : 0;
}

CTouchScreenAnswer::~CTouchScreenAnswer() {
    // Puts back what was saved at construction, so overlapping objects must end in the reverse
    // order of their making, as locals in nested scopes do.
    touchAnswer = previous;
}

void ObjectExists(CTask& t, const char* name) {
    // The object condition takes a unit type and a name. This one passes -1 for the type and goes
    // by name, while PlayerHasUnit passes a type and a null name.
    t.AddObjectCondition(-1, name);
}
void PlayerHasUnit(CTask& t, int32_t unitType) {
    t.AddObjectCondition(unitType, nullptr);
}
void BuildingStands(CTask& t, int32_t buildingType) {
    t.AddBuildingStandsCondition(buildingType);
}
void Selected(CTask& t, int32_t buildingType) {
    t.AddSelectedCondition(buildingType, nullptr);
}
void SelectedNamed(CTask& t, const char* buildingName) {
    t.AddSelectedCondition(-1, buildingName);
}
void GoodieFound(CTask& t, const char* goodie) {
    t.AddGoodieCondition(goodie, 0);
}
void InZone(CTask& t, const char* name, const char* zone) {
    t.AddZoneCondition(name, -1, zone);
}
void TeamInZone(CTask& t, int32_t owner, const char* zone) {
    // Goes by owner where InZone goes by name; the slot not in use gets null or -1.
    t.AddZoneCondition(nullptr, owner, zone);
}
void Resource(CTask& t, int32_t resource, int32_t amount) {
    t.AddResourceCondition(resource, amount);
}
void BuildingCount(CTask& t, int32_t buildingType) {
    t.AddBuildingCountCondition(buildingType);
}
void IntactBuilding(CTask& t, int32_t buildingType) {
    t.AddIntactBuildingCondition(buildingType);
}
void Destroyed(CTask& t, const char* name) {
    // Goes by name with -1 for the type; DestroyedType does the reverse, with a null name.
    t.AddDestroyedCondition(name, -1);
}
void DestroyedType(CTask& t, int32_t buildingType) {
    t.AddDestroyedCondition(nullptr, buildingType);
}
void Employed(CTask& t, const char* name, int32_t buildingType) {
    // The condition takes the type before the name, the opposite of this function and of the step
    // behind WaitEmployed.
    t.AddEmployedCondition(buildingType, name);
}
void Jobless(CTask& t, const char* name) {
    t.AddJoblessCondition(name);
}
void Casualties(CTask& t, int32_t owner, int32_t count) {
    t.AddCasualtiesCondition(-1, owner, count);
}

bool Offer(CTask& t, const OfferOf& offer) {
    TaskOffer* made = t.CreateOffer();
    // Without an offer nothing is filled in, and the false result tells the script so.
    if (made == nullptr) return false;
    made->question = offer.question;
    made->giverUnitName = offer.giver;
    made->giverBuildingName = offer.giverBuilding;
    made->portrait = offer.portrait;
    made->cost = offer.cost;
    made->costResource = offer.resource;
    made->askFirst = offer.askFirst ? 1 : 0;
    return true;
}

CDialogueStep* Say(CTask& t, const char* speaker, const char* text, Portrait portrait, Picture picture) {
    return Line(t, speaker, text, false, portrait, picture);
}

CDialogueStep* SayOnTap(CTask& t, const char* speaker, const char* text, Portrait portrait, Picture picture) {
    return Line(t, speaker, text, true, portrait, picture);
}

CDialogueStep* SayAsType(CTask& t, int32_t unitType, const char* text) {
    // The speaker is given by unit type and not by name, and the line does not wait for a tap.
    // SayAsBuildingType does the same with a building type.
    auto* line = t.Add<CDialogueStep>();
    if (line == nullptr) return nullptr;
    line->SetSpeakerUnitType(unitType);
    line->SetText(text);
    line->SetNeedsClick(false);
    return line;
}

CDialogueStep* SayAsBuildingType(CTask& t, int32_t buildingType, const char* text) {
    auto* line = t.Add<CDialogueStep>();
    if (line == nullptr) return nullptr;
    line->SetSpeakerBuildingType(buildingType);
    line->SetText(text);
    line->SetNeedsClick(false);
    return line;
}

void Narrate(CTask& t, const char* text) {
    t.AddDialogueLine(text);
}

void JournalAdd(CTask& t, const char* text) {
    // Wraps the text in a JournalText, which selects the overload below and leaves the title and
    // the keep flag at their defaults.
    JournalAdd(t, JournalText{.text = text});
}

void JournalAdd(CTask& t, const JournalText& entry) {
    auto* step = t.Add<CJournalAddStep>();
    if (step == nullptr) return;
    step->SetText(entry.text);
    step->title = entry.title;
    // Removal on completion is switched off for kept entries; for others the step's own setting
    // stands.
    if (entry.keep) step->SetRemoveOnComplete(false);
}

void JournalRemove(CTask& t, const char* title) {
    if (auto* step = t.Add<CJournalRemoveStep>()) step->title = title;
}

void TextBox(CTask& t, std::initializer_list<const char*> lines) {
    auto* step = t.Add<CTextBoxStep>();
    if (step == nullptr) return;
    step->SetReplace(true);
    for (const char* line : lines)
        step->AddLine(line);
}

void ClearTextBox(CTask& t) {
    // An empty list still makes a step that replaces the box, and with no lines to add the box
    // ends up empty.
    TextBox(t, {});
}

void TextBoxAdd(CTask& t, std::initializer_list<const char*> lines) {
    // Unlike TextBox this does not ask for replacement, so that setting stays as the step has it.
    auto* step = t.Add<CTextBoxStep>();
    if (step == nullptr) return;
    for (const char* line : lines)
        step->AddLine(line);
}

void FeedMessage(CTask& t, std::initializer_list<const char*> lines, int32_t seconds) {
    auto* step = t.Add<CFeedMessageStep>();
    if (step == nullptr) return;
    // Every line gets the same number of seconds.
    for (const char* line : lines)
        step->AddLine(line, seconds);
}

void FeedMessageDone(CTask& t) {
    if (auto* step = t.Add<CFeedMessageStep>()) step->MarkDone();
}

void WaitObjects(CTask& t, const char* name, int32_t required) {
    auto* step = t.Add<CWaitObjectsStep>();
    if (step == nullptr) return;
    // WaitObjects and WaitBuildings use the same kind of step and differ in which of its two name
    // fields they fill.
    step->name = name;
    // The count is narrowed to eight bits and must not pass 127; 200 would turn into -56. The same
    // limit holds for the other int8_t casts below.
    step->required = static_cast<int8_t>(required);
}

void WaitBuildings(CTask& t, const char* buildingName, int32_t required) {
    auto* step = t.Add<CWaitObjectsStep>();
    if (step == nullptr) return;
    step->buildingName = buildingName;
    step->required = static_cast<int8_t>(required);
}

void WaitBuildingCount(CTask& t, int32_t buildingType) {
    if (auto* step = t.Add<CWaitBuildingCountStep>()) step->buildingType = static_cast<int8_t>(buildingType);
}

void WaitBuildingSelected(CTask& t, const char* name) {
    if (auto* step = t.Add<CWaitBuildingSelectedStep>()) step->name = name;
}

void WaitInZone(CTask& t, const char* unit, const char* zone) {
    if (auto* step = t.Add<CWaitInZoneStep>()) step->SetUnitAndZone(unit, zone);
}

void WaitTeamInZone(CTask& t, int32_t owner, const char* zone) {
    if (auto* step = t.Add<CWaitInZoneStep>()) step->SetOwnerAndZone(owner, zone);
}

void WaitInEitherZone(CTask& t, int32_t owner, const char* zone, const char* otherZone) {
    if (auto* step = t.Add<CWaitInEitherZoneStep>()) step->Set(owner, zone, otherZone);
}

void WaitEmployed(CTask& t, const char* name, int32_t buildingType) {
    if (auto* step = t.Add<CWaitEmployedStep>()) step->Set(name, buildingType);
}

void WaitLeftWork(CTask& t, const char* name, int32_t buildingType) {
    if (auto* step = t.Add<CWaitLeftWorkStep>()) step->Set(name, buildingType);
}

void WaitUnitCount(CTask& t, int32_t unitType, int32_t count) {
    if (auto* step = t.Add<CWaitUnitCountStep>()) step->Set(unitType, count);
}

void WaitCasualties(CTask& t, int32_t owner, int32_t count) {
    if (auto* step = t.Add<CWaitCasualtiesStep>()) step->Set(0, owner, count);
}

void WaitRepaired(CTask& t, const char* building) {
    if (auto* step = t.Add<CWaitRepairedStep>()) step->name = building;
}

void WaitBridgeBuilt(CTask& t) {
    t.Add<CWaitBridgeBuiltStep>();
}

void WaitReformed(CTask& t, const char* name) {
    if (auto* step = t.Add<CWaitReformedStep>()) step->SetUnit(name);
}

void WaitDestroyed(CTask& t, const char* name) {
    if (auto* step = t.Add<CWaitDestroyedStep>()) step->SetTarget(name);
}

void WaitResource(CTask& t, int32_t resource, int32_t amount) {
    if (auto* step = t.Add<CWaitResourceStep>()) step->Set(resource, amount);
}

void WaitToolCount(CTask& t, int32_t tool, int32_t count) {
    if (auto* step = t.Add<CWaitToolCountStep>()) step->Set(tool, count);
}

void WaitGoodies(CTask& t, const char* goodie, int32_t count) {
    if (auto* step = t.Add<CWaitGoodiesStep>()) step->Set(goodie, count);
}

void WaitSelectionCount(CTask& t, int32_t count) {
    if (auto* step = t.Add<CWaitSelectionCountStep>()) step->required = static_cast<int8_t>(count);
}

void WaitFireCountDrop(CTask& t) {
    t.Add<CWaitFireCountDropStep>();
}

void Wait(CTask& t, double seconds) {
    // Takes ordinary seconds and scales them here: 2 becomes 512 and 0.5 becomes 128.
    if (auto* step = t.Add<CWaitStep>()) step->SetSeconds(Fixed88(seconds));
}

void GrantResource(CTask& t, int32_t resource, int32_t amount) {
    if (auto* step = t.Add<CGrantResourceStep>()) step->Set(resource, amount);
}

void OrderAttack(CTask& t, int32_t attacker, int32_t target) {
    auto* step = t.Add<COrderAttackStep>();
    if (step == nullptr) return;
    // Both sides are stored in eight bits, so the two values must lie between -128 and 127.
    step->attacker = static_cast<int8_t>(attacker);
    step->target = static_cast<int8_t>(target);
}

void Travel(CTask& t, const char* mapKey) {
    if (auto* step = t.Add<CTravelStep>()) step->SetMapKey(mapKey);
}

void WinLevel(CTask& t, const char* header) {
    if (auto* step = t.Add<CWinLevelStep>()) step->SetText(header);
}

void LoseLevel(CTask& t, const char* message) {
    if (auto* step = t.Add<CLoseLevelStep>()) step->SetMessage(message);
}

CWorldActionStep* Actions(CTask& t, std::initializer_list<Command> commands) {
    auto* step = t.Add<CWorldActionStep>();
    if (step == nullptr) return nullptr;
    // The commands go into the step in the order they are listed, and std::visit picks the AddTo
    // overload for the type each one holds. A new type in Command needs an AddTo of its own, or
    // this line does not compile. An empty list still adds a step, one without actions.
    for (const Command& command : commands)
        std::visit([step](const auto& c) { AddTo(*step, c); }, command);
    return step;
}

}  // namespace script
