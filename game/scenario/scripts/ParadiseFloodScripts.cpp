/*
 * Sixteen task scripts and the lookup that hands them out by number. Each script lays out one task
 * on the CTask it is given: an opening condition, then speech, actions and waits in order. Tasks
 * hand over to one another through named signals: "supplies" leads from Task297 to Task299, the
 * three barrels report through Task300, "suppliestwo" brings on the bandit in Task311, and
 * "banditone" opens the winning Task312. The sheriff's loss, the surviving buildings and the lost
 * deputy stand outside that chain.
 */
#include "game/common/Owner.h"
#include "game/map/MapEconomy.h"
#include "game/scenario/scripts/CampaignScripts.h"
#include "game/scenario/scripts/ScriptVocabulary.h"
#include "level_spots/Paradisefall2Spots.h"

// Level 23, Paradise Falls after the flood (tasks 297 to 312): the Russian has burst the dam above the town,
// and the sheriff comes back to find it washed away. The Ashby brothers ride in, and the town's stores are
// laid up again in three barrels on the bank: wood, gold and food. What the flood left standing is handed
// back as the sheriff looks it over, a lost deputy and a gunslinger turn up, and a bandit who has had enough
// of the Russian sells the way to his hideout. The sheriff's death loses the level.

using namespace script;

namespace {

namespace spot = spots::paradisefall2;

const char* const kSheriff = "sheriff";
const char* const kBrother1 = "brother1";
const char* const kBrother2 = "brother2";
const char* const kTurncoat = "bandit1";
const char* const kBarrelPortrait = "assets/graphics/props/barrels3_alpha.png";
const char* const kBanditTraitor = "bandittraitor";
// The amounts here are only words. What is charged are the numbers Tasks 301 to 303 pass to
// Barrel, so both places must change together.
const char* const kSuppliesObjective = "Gather 300 Gold, 300 Wood and 30 Food for the barrels.";

bool Task297(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("After the Flood");
    ObjectExists(t, kSheriff);
    Say(t, kSheriff, "The Russian blew the dam. Half of Paradise Falls went down the river.");
    Wait(t, 2);
    // Spawned in one step and sent walking in the next, because Walk finds the brothers by the
    // names Spawn gives them.
    Actions(t, {Spawn{"settler_male", kBrother1, spot::kBrother1In, kOwnerPlayer, "Jonah", "Ashby"},
                Spawn{"settler_male", kBrother2, spot::kBrother2In, kOwnerPlayer, "Caleb", "Ashby"}});
    Actions(t, {Walk{.who = kBrother1, .to = spot::kBrother1To},
                Walk{.who = kBrother2, .to = spot::kBrother2To}});
    SayOnTap(t, kBrother2, "Sheriff! We came as soon as we heard. Where do we start?");
    Say(t, kSheriff, "With whatever the water left us. Let's get the stores laid up again.");
    Actions(t, {Signal{"supplies"}});
    return true;
}

bool Task298(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Lose");
    Destroyed(t, kSheriff);
    LoseLevel(t, "The Sheriff has fallen in the ruins of Paradise Falls. Try again.");
    return true;
}

bool Task299(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Bobbing for Crates");
    ObjectExists(t, "supplies");
    Actions(t, {Remove{"supplies"}});
    Actions(t, {Signal{"woodsupplies"}, Signal{"goldsupplies"}, Signal{"foodsupplies"}});
    Say(t, kBrother1, "We fished three barrels out of the river. Fill them and the town can start over.");
    Actions(t, {Prop{"barrels3", spot::kWoodBarrel}, Prop{"barrels3", spot::kGoldBarrel},
                Prop{"barrels3", spot::kFoodBarrel}});
    // All three props are of the one type "barrels3". A named signal on the same spot tells each
    // barrel apart, and those names are what Tasks 301 to 303 open on.
    Actions(t, {Signal{"woodbarrel", spot::kWoodBarrel}, Signal{"goldbarrel", spot::kGoldBarrel},
                Signal{"foodbarrel", spot::kFoodBarrel}});
    JournalAdd(t, "Sheriff must stay alive.");
    JournalAdd(t, kSuppliesObjective);
    TextBox(t, {kSuppliesObjective});
    // Holds until Task300 has seen all three barrels filled. Without it the brother would announce
    // the stores laid up as soon as the barrels appeared.
    WaitObjects(t, "suppliesdone");
    Actions(t, {Signal{"suppliestwo"}});
    Actions(t, {Remove{"suppliesdone"}});
    ClearTextBox(t);
    Say(t, kBrother1, "That's the stores laid up. Paradise Falls will stand again.");
    return true;
}

bool Task300(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Bobbing for Crates");
    // The marks may come in any order; the task opens when all three stand, then swaps them for
    // the single "suppliesdone" that Task299 waits for.
    ObjectExists(t, "wooddone");
    ObjectExists(t, "fooddone");
    ObjectExists(t, "golddone");
    Actions(t, {Remove{"wooddone"}, Remove{"fooddone"}, Remove{"golddone"}});
    Actions(t, {Signal{"suppliesdone"}});
    return true;
}

// A barrel on the bank, selected: the offer to store its share of the town's supplies in it.
bool Barrel(CTask& t, const char* title, const char* barrel, const char* question, int32_t amount,
            int32_t resource, const char* done) {
    t.SetKind(kObjective);
    t.SetTitle(title);
    ObjectExists(t, barrel);
    // If Offer fails, neither the barrel's removal nor the done signal is laid out. A done signal
    // without the offer would let Task300 count a barrel nobody had paid for.
    if (!Offer(t, {.giver = barrel,
                   .question = question,
                   .cost = amount,
                   .resource = resource,
                   .portrait = kBarrelPortrait}))
        return false;
    Actions(t, {Remove{barrel}});
    Actions(t, {Signal{done}});
    return true;
}

bool Task301(CTask& t) {
    return Barrel(t, "Wood Hunt", "woodbarrel", "Store the 300 Wood here.", 300, kResourceWood, "wooddone");
}

bool Task302(CTask& t) {
    return Barrel(t, "Food Hunt", "foodbarrel", "Store the 30 Food here.", 30, kResourceFood, "fooddone");
}

bool Task303(CTask& t) {
    return Barrel(t, "Gold Hunt", "goldbarrel", "Store the 300 Gold here.", 300, kResourceGold, "golddone");
}

// A building the flood left standing, selected: it speaks for itself and is the town's again.
bool Survivor(CTask& t, const char* title, const char* building, const char* line) {
    t.SetKind(kObjective);
    t.SetTitle(title);
    SelectedNamed(t, building);
    // The line has no named speaker, so the building is set on the step that Say returns. That
    // pointer is checked first because it may be null.
    if (CDialogueStep* said = Say(t, kNoSpeaker, line)) said->SetSpeakerBuilding(building);
    Actions(t, {Give{building, kOwnerPlayer}});
    return true;
}

bool Task304(CTask& t) {
    return Survivor(t, "Ohh... a General Store", "gstore",
                    "Wet shelves, but the store still stands. It's yours.");
}

bool Task305(CTask& t) {
    return Survivor(t, "Ohh... a House", "house",
                    "Muddy floors, sound roof. A family could live here again.");
}

bool Task306(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Ohh... a Saloon");
    SelectedNamed(t, "saloon");
    if (CDialogueStep* said = Say(t, kNoSpeaker, "The saloon rode out the flood. The bar's still dry!"))
        said->SetSpeakerBuilding("saloon");
    Actions(t, {Give{"saloon", kOwnerPlayer}});
    // Each Say makes a step of its own, so the saloon has to be set as speaker again.
    if (CDialogueStep* said = Say(t, kNoSpeaker, "Somebody's been hiding upstairs the whole time."))
        said->SetSpeakerBuilding("saloon");
    // Spawned ahead of his first line, which looks for a speaker called "lostgun".
    Actions(t, {Spawn{"gunslinger", "lostgun", spot::kLostGun, kOwnerPlayer}});
    Say(t, "lostgun", "I rode out the water on the bar. Point me at the Russian, Sheriff.");
    return true;
}

bool Task307(CTask& t) {
    return Survivor(t, "Ohh... a Windmill", "windmill", "The sails are torn, but the mill still grinds.");
}

bool Task308(CTask& t) {
    return Survivor(t, "Ohh... a Lumber Camp", "woodcamp",
                    "The camp's saws are rusty, but there's timber to cut.");
}

bool Task309(CTask& t) {
    return Survivor(t, "Ohh... a Trading Post", "post", "The trading post is open for business again.");
}

bool Task310(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Lost Deputy");
    TeamInZone(t, kOwnerPlayer, "deputyzone");
    SayOnTap(t, "lostdeputy", "Sheriff! The water swept me clean out of town. I'm with you again.");
    // Handed over, not spawned: the deputy has to be in the level already under this name.
    Actions(t, {Give{"lostdeputy", kOwnerPlayer}});
    return true;
}

bool Task311(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("The Good Bad Guys");
    ObjectExists(t, "suppliestwo");
    // He belongs to nobody when he arrives, and the walk below aims at the sheriff by name, not at
    // a fixed spot as the brothers' walks do.
    Actions(t, {Spawn{"bandit", kTurncoat, spot::kTurncoatIn, kOwnerNobody}});
    Actions(t, {Walk{.who = kTurncoat, .toward = kSheriff}});
    SayOnTap(t, kTurncoat, "Easy, Sheriff, I ain't drawing. I've had my fill of the Russian and his floods.");
    Say(t, kSheriff, "Then tell me where he's hiding.");
    Say(t, kTurncoat, "For 400 Gold I'll tell you, and where to find the one who'll take you to him.");
    JournalAdd(t, "Collect 400 Gold to make the bandit talk.");
    Actions(t, {Signal{"banditone"}});
    WaitObjects(t, "banditgoldcollect");
    return true;
}

bool Task312(CTask& t) {
    t.SetKind(kWinsLevel);
    t.SetTitle("The Good Badguys");
    ObjectExists(t, "banditone");
    // The cost field sets the price; the 400 in the question and in Task311's dialogue and journal
    // is text that has to agree with it. If Offer fails, the whole ending is left out, WinLevel
    // included.
    if (!Offer(t, {.giver = kTurncoat,
                   .question = "400 Gold and I'll tell you where the Russian hides.",
                   .cost = 400,
                   .resource = kResourceGold}))
        return false;
    Say(t, kTurncoat, "Copperhead Canyon. Ask for Belle; she wants out as bad as I did.");
    Actions(t, {Remove{kTurncoat}});
    Say(t, kBrother1, "Copperhead Canyon it is. Go get him, Sheriff. We'll rebuild while you're gone.");
    WinLevel(t, "Paradise Fell.");
    Narrate(t, "The sheriff rode for Copperhead Canyon, where an outlaw woman waited to change sides.");
    Travel(t, kBanditTraitor);
    return true;
}

constexpr int32_t kFirstTask = 297;
// An entry's position is its task number less 297, so the order must hold without gaps: Task312
// sits at index 15.
constexpr TaskScript kScripts[] = {Task297, Task298, Task299, Task300, Task301, Task302, Task303, Task304,
                                   Task305, Task306, Task307, Task308, Task309, Task310, Task311, Task312};

}  // namespace

// Gives nullptr for a number outside the table, which the caller has to expect: 296 yields index
// -1, and 313 yields 16, one past the last entry.
TaskScript ParadiseFloodScript(int32_t id) {
    const int32_t index = id - kFirstTask;
    if (index < 0 || index >= static_cast<int32_t>(sizeof(kScripts) / sizeof(kScripts[0]))) return nullptr;
    return kScripts[index];
}
