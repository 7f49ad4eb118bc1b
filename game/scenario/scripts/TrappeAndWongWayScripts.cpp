/*
 * Builds the tasks of two levels, one function a task: a call fills in the task's row and queues
 * its steps. Stages hand over through signals, named units that one task makes and another tests
 * for, so both must spell the name alike. In the canyon they run onedone, twodone, mayorfinal,
 * after which either claimant's offer can win. At the manor two routes meet: goonsbeat from the
 * front gate, or sheriffdown and bossfled from the back, both ending in bossdone. The lookup at
 * the end turns a task id into its function.
 */
#include "game/common/BuildingTypeIndex.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/Owner.h"
#include "game/map/MapEconomy.h"
#include "game/scenario/scripts/CampaignScripts.h"
#include "game/scenario/scripts/ScriptVocabulary.h"
#include "level_spots/WaldoSpots.h"
#include "level_spots/WongwaymapSpots.h"

// Two of the side levels Lightning Bluff opens: the sheriff's search for the town's kidnapped mayor through
// Trappe Canyon (level 13, tasks 178 to 185) and the townswoman's and the reverend's visit, in bandits'
// clothes, to the crooked boss's manor (level 15, tasks 189 to 204). Both travel back to the town when won.

using namespace script;

namespace {

const char* const kHomeTown = "lightningbluff";

// --- Level 13, Trappe Canyon -----------------------------------------------------------------------------

namespace trappe {

namespace spot = spots::waldo;

const char* const kSheriff = "sheriff";
const char* const kFirstMayor = "mayorone";
const char* const kSecondMayor = "mayortwo";
// The two who both claim to be Lightning Bluff's mayor, in the blue coat and the red.
const char* const kBlueMayor = "bluemayor";
const char* const kRedMayor = "redmayor";
// One string names two things: the building that is given away and destroyed, and the zone around
// it that is revealed and tested.
const char* const kHouse = "house";
// The title the three stages of the search share, and with it their journal entry.
const char* const kSearch = "Missing Mayor";
const char* const kFound = "Find the Mayor";
// A side of its own for each camp's fight, so that the casualties counted in one (three, four,
// then five) cannot include the dead of another. The three values must stay different.
constexpr int32_t kFirstGang = kOwnerFirstSide;
constexpr int32_t kSecondGang = 3;
constexpr int32_t kThirdGang = 4;

// First stage of the search. It starts from the sheriff alone and leaves the signal onedone, on
// which the second stage and both remarks about the house depend.
bool Task178(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle(kSearch);
    ObjectExists(t, kSheriff);
    Say(t, kSheriff, "Bandits took our mayor into this canyon. We'll comb every gulch till we find him.");
    TextBox(t, {"Search the camp for the Mayor."});
    // Both texts go under the task's title, which the later stages share, so a JournalRemove in
    // one of those clears the same entry.
    JournalAdd(t, "Keep your Sheriff alive.");
    JournalAdd(t, "Find the camp where the bandits are holding the Mayor.");
    WaitTeamInZone(t, kOwnerPlayer, "Zone2");
    Actions(t, {RevealZone{"Zone2"}});
    // The gunmen are made once the player's team has entered the zone. They carry no names, so the
    // bandit's line below has to find its speaker by type, and this step must come before it.
    Actions(t, {Spawn{.type = "bandit", .at = spot::kCamp1Gunman1, .team = kFirstGang},
                Spawn{.type = "bandit", .at = spot::kCamp1Gunman2, .team = kFirstGang},
                Spawn{.type = "banditmale_f", .at = spot::kCamp1Gunman3, .team = kFirstGang}});
    SayAsType(t, kCharacterTypeDeputy, "Sheriff, their camp! They've seen us.");
    SayAsType(t, kCharacterTypeBandit, "Lawmen! Fill 'em full of lead, boys!");
    ClearTextBox(t);
    // Three, as many as the step above spawns. Change the two together: a higher number could
    // leave the task waiting here, and a lower one would bring the captive out while a gunman
    // still stands.
    WaitCasualties(t, kFirstGang, 3);
    Actions(t, {Spawn{.type = "mayor",
                      .name = kFirstMayor,
                      .at = spot::kMayoroneAt,
                      .team = kOwnerNobody,
                      .firstName = "Percival",
                      .lastName = "Oakes"}});
    SayOnTap(t, kSheriff, "There's a man tied up behind the tents. Mayor? That you?");
    Say(t, kFirstMayor, "Mayor, yes, but of Dry Fork, not your town. They've grabbed every mayor for miles!");
    Actions(t, {Give{"campone", kOwnerPlayer}});
    Actions(t, {Remove{kFirstMayor}});
    Say(t, kSheriff, "Get yourself home, friend. We'll keep their camp, and keep looking.");
    // Comes last, so the next stage cannot open before the camp has changed hands and the captive
    // has left.
    Actions(t, {Signal{"onedone"}});
    return true;
}

// Second stage: the trail, the fight at the house and the release of its captive. It ends by
// making twodone, which opens the third stage.
bool Task179(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle(kSearch);
    ObjectExists(t, "onedone");
    // The house belongs to nobody until the fight for it opens; the step after the sheriff's
    // challenge hands it to the second gang.
    Actions(t, {Give{kHouse, kOwnerNobody}});
    JournalAdd(t, "Follow the bandits' trail north, deeper into the canyon.");
    Actions(t, {Remove{"onedone"}});
    Actions(t, {Give{"camp1", kFirstGang}});
    WaitTeamInZone(t, kOwnerPlayer, "Zone1");
    Say(t, kSheriff, "Fresh tracks, and a lot of them. There's a second camp up ahead.");
    Actions(t, {RevealZone{"Zone3"}, RevealZone{kHouse}});
    JournalRemove(t);
    WaitTeamInZone(t, kOwnerPlayer, "Zone3");
    Actions(t, {Spawn{.type = "bandit", .at = spot::kCamp2Gunman1, .team = kSecondGang},
                Spawn{.type = "bandit", .at = spot::kCamp2Gunman2, .team = kSecondGang},
                Spawn{.type = "banditmale_f", .at = spot::kCamp2Gunman3, .team = kSecondGang},
                Spawn{.type = "banditmale_f", .at = spot::kCamp2Gunman4, .team = kSecondGang}});
    SayAsType(t, kCharacterTypeFemaleBandit, "Nobody gets near that house. Not while I'm breathing.");
    Say(t, kSheriff, "Then I reckon you'll stop breathing. Take cover, men!");
    Actions(t, {Give{kHouse, kSecondGang}});
    JournalAdd(t, "Defeat the bandits and break the Mayor out of the house.");
    TextBox(t, {"Beat the bandits, then free the Mayor in the house."});
    WaitCasualties(t, kSecondGang, 4);
    // Both waits have to be met, the four guards and then the house, before the captive is spawned
    // where the script can speak through him.
    WaitDestroyed(t, kHouse);
    Actions(t, {Spawn{.type = "mayor",
                      .name = kSecondMayor,
                      .at = spot::kMayortwoAt,
                      .team = kOwnerNobody,
                      .firstName = "Bertram",
                      .lastName = "Huxley"}});
    JournalRemove(t);
    ClearTextBox(t);
    SayOnTap(t, kSecondMayor, "Bless you, lawmen! I thought I'd be buried in that shack.");
    Say(t, kSheriff, "You ain't our mayor either, are you?");
    Say(t, kSecondMayor,
        "Mayor of Coyote Wells. But I heard them say the last one's held to the north-east.");
    Say(t, kSheriff, "Then north-east we go. Take this purse they left; it's yours by rights.");
    Actions(t, {Signal{"twodone"}});
    // Set in the task's row with the conditions and the title, not queued as a step; it is the
    // purse the sheriff has just spoken of.
    Reward(t, kResourceGold, 200);
    return true;
}

// A hint with no bearing on the search: no signal comes out of it. Its twin below has the same
// title but is set off by selecting the house instead of walking up to it.
bool Task180(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Mayor House");
    ObjectExists(t, "onedone");
    // Without this condition the advice to knock the house down could still be given after it had
    // fallen.
    BuildingStands(t, kBuildingTypeHouse);
    TeamInZone(t, kOwnerPlayer, kHouse);
    Say(t, kSheriff, "Someone's locked in that house. We'll have to knock it down to get him out.");
    return true;
}

bool Task181(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Mayor House");
    ObjectExists(t, "onedone");
    SelectedNamed(t, kHouse);
    // The step comes back as a pointer because the voice has to be tied to the building
    // afterwards. It is tested first since a step that cannot be made gives nothing to call; the
    // helper has already marked the task broken in that case.
    if (CDialogueStep* line = Say(t, kNoSpeaker, "Help! Get me out of here! The door's nailed shut!")) {
        line->SetSpeakerBuilding(kHouse);
    }
    return true;
}

// Third stage, opened by twodone. It ends with two men claiming to be the mayor and leaves the
// choice between them to the two offer tasks.
bool Task182(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle(kSearch);
    ObjectExists(t, "twodone");
    JournalAdd(t, "Head north-east up the canyon to find the Mayor.");
    WaitTeamInZone(t, kOwnerPlayer, "Zone4");
    Actions(t, {RevealZone{"Zone4"}, RevealZone{"Zone5"}});
    // The camps change sides before the gunmen appear, so the buildings and their five defenders
    // stand on one side when the fight starts.
    Actions(t, {Give{"camp2", kThirdGang}, Give{"camp3", kThirdGang}});
    Actions(t, {Remove{"twodone"}});
    Say(t, kSheriff, "Their main camp. If our mayor's anywhere, he's here.");
    Actions(t, {Spawn{.type = "bandit", .at = spot::kCamp3Gunman1, .team = kThirdGang},
                Spawn{.type = "bandit", .at = spot::kCamp3Gunman2, .team = kThirdGang},
                Spawn{.type = "bandit", .at = spot::kCamp3Gunman3, .team = kThirdGang},
                Spawn{.type = "banditmale_f", .at = spot::kCamp3Gunman4, .team = kThirdGang},
                Spawn{.type = "banditmale_f", .at = spot::kCamp3Gunman5, .team = kThirdGang}});
    SayAsType(t, kCharacterTypeBandit, "You've come a long way to die, tin star.");
    Say(t, kSheriff, "Last camp, boys. Finish it.");
    TextBox(t, {"Defeat the bandits and rescue the Mayor."});
    JournalAdd(t, "Defeat the last of the bandits and free the Mayor.");
    WaitCasualties(t, kThirdGang, 5);
    // The two share a display name on purpose of the plot, so what the player reads does not tell
    // them apart. The script does so by the inner names, which the lines and the offers use.
    Actions(t, {Spawn{.type = "mayor",
                      .name = kBlueMayor,
                      .at = spot::kBluemayorAt,
                      .team = kOwnerNobody,
                      .firstName = "Horace",
                      .lastName = "Pettibone"},
                Spawn{.type = "mayor",
                      .name = kRedMayor,
                      .at = spot::kRedmayorAt,
                      .team = kOwnerNobody,
                      .firstName = "Horace",
                      .lastName = "Pettibone"}});
    JournalRemove(t);
    ClearTextBox(t);
    SayOnTap(t, kBlueMayor, "Sheriff! Thank heaven. I'm Horace Pettibone, your mayor. Take me home.");
    SayOnTap(t, kRedMayor, "Don't listen to him! I'm Horace Pettibone. That's a bandit in my coat!");
    Say(t, kSheriff, "Two of you, same face, same name. One of you's a liar.");
    SayOnTap(t, kBlueMayor, "Ask me anything about Lightning Bluff. Anything!");
    Say(t, kRedMayor, "I signed your badge myself, Sheriff. You know me.");
    // Made after the last of the quarrel, so neither offer can be put while the two are still
    // arguing.
    Actions(t, {Signal{"mayorfinal"}});
    return true;
}

// The two claimants' offers; the first one accepted ends the level.
bool Claimant(CTask& t, const char* title, const char* giver, const char* question, const char* verdict) {
    // Nothing here tells a true mayor from a false one: both callers win with the same header and
    // travel to the same town, and differ in title, giver, question and verdict.
    t.SetKind(kWinsLevel);
    t.SetTitle(title);
    ObjectExists(t, "mayorfinal");
    // The one helper whose answer the script has to pass on: without an offer the function stops
    // before it queues the verdict and the win.
    if (!Offer(t, {.giver = giver, .question = question})) return false;
    Say(t, kSheriff, verdict);
    WinLevel(t, kFound);
    Travel(t, kHomeTown);
    return true;
}

bool Task183(CTask& t) {
    return Claimant(t, "Blue Mayor", kBlueMayor, "I'm the real mayor. Will you take me home?",
                    "You, in the blue coat. You're coming home with us, Mayor.");
}

bool Task184(CTask& t) {
    return Claimant(t, "Red Mayor", kRedMayor, "Trust me, Sheriff. Will you take me home?",
                    "You, in the red coat. Let's get you back to Lightning Bluff, Mayor.");
}

// Stands apart from the chain of signals, so the sheriff's death loses the level at whichever
// stage the search has reached.
bool Task185(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Lose");
    Destroyed(t, kSheriff);
    LoseLevel(t, "The sheriff is dead. A town needs both its mayor and its lawman.");
    return true;
}

}  // namespace trappe

// --- Level 15, the Wong family's manor ------------------------------------------------------------------

namespace wongway {

namespace spot = spots::wongwaymap;

const char* const kTownswoman = "ruth";
const char* const kReverend = "reverend";
const char* const kBoss = "boss";
// The crooked sheriff, the only one of his type on the map.
const char* const kSheriff = "sheriff";
const char* const kGangLeader = "dude";
// The manor: the town hall the boss hides in.
const char* const kManor = "townhall";
const char* const kTitle = "Wong Way";
const char* const kFreeHelp = "Free Help";
// Used twice: first for the two sentries on the overlook, later for the manor and for the boss
// when he is driven out of it.
constexpr int32_t kSentryTeam = kOwnerFirstSide;
constexpr int32_t kGang = 5;
// A side for the crooked sheriff alone, so his fall is not counted among the gang's seven
// casualties.
constexpr int32_t kTurnedSheriff = 7;
// Camera speeds of the look at the gang and back (28 and 31 pixels a tick).
constexpr double kGangPan = 450.0;
constexpr double kReturnPan = 500.0;

// Opens the level and leads past the sentries. Its title is shared with the look at the courtyard
// and the back way, so the journal texts written under it belong to one entry.
bool Task189(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle(kTitle);
    ObjectExists(t, kTownswoman);
    SayOnTap(t, kTownswoman,
             "Nobody will know us in these rags, Reverend. Boss Wong has bullied our town long enough.");
    JournalAdd(t, "Keep Ruth and the Reverend alive.");
    JournalAdd(t, "Teach Boss Wong a lesson he won't forget.");
    Say(t, kReverend, "The Lord forgive me the disguise. The manor's up this road, past his lookouts.");
    WaitTeamInZone(t, kOwnerPlayer, "overlook");
    Actions(t, {RevealZone{"overlook"}});
    Say(t, kTownswoman,
        "Sentries on the overlook. We take them quick and quiet, before they sound the alarm.");
    JournalAdd(t, "Defeat the sentries on the overlook quietly.");
    WaitCasualties(t, kSentryTeam, 2);
    Wait(t, 0.5);
    Say(t, kReverend, "Two down, and not a shout between them.");
    Say(t, kTownswoman, "Hush! Somebody's coming up the path.");
    Say(t, kNoSpeaker, "Jeb? Lou? You boys asleep up there?", Portrait{"deputy_portrait.jpg"});
    Say(t, kTownswoman, "Just us, Deputy. All quiet. Go on back down.");
    Say(t, kReverend, "Another lie on my account. Come, the manor's near.");
    JournalRemove(t);
    JournalAdd(t, "Find Boss Wong at his manor and confront him.");
    // Lets the look at the courtyard begin, but not until the sentries are dead and the talk with
    // the deputy is over.
    Actions(t, {Signal{"trailclear"}});
    WaitObjects(t, "bossfound");
    JournalRemove(t);
    return true;
}

bool Task190(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Boom Stick");
    TeamInZone(t, kOwnerPlayer, "zone2");
    Actions(t, {RevealZone{"zone2"}});
    Say(t, kTownswoman, "A general store out here. I'll wager they sell dynamite, if we find the gold.");
    return true;
}

bool Task191(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Boom Stick");
    SelectedNamed(t, "store");
    if (CDialogueStep* line =
            Say(t, kNoSpeaker, "Dynamite, fifty gold a stick. No questions asked, none answered.")) {
        line->SetSpeakerBuilding("store");
    }
    return true;
}

// Starts on the signal but then waits for the zone as a step, so the order is fixed: sentries
// first, then the view of the courtyard. It shows both routes and forces neither.
bool Task192(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle(kTitle);
    ObjectExists(t, "trailclear");
    WaitTeamInZone(t, kOwnerPlayer, "zone4");
    Actions(t, {RevealZone{"zone5"}, RevealAround{kGangLeader}});
    // One step, so the commands keep their order: out to the gang's leader, a pause of one second
    // that holds back the next command, then back to the townswoman.
    Actions(t, {CameraTo{kGangLeader, kGangPan}, Pause{1}, CameraTo{kTownswoman, kReturnPan}});
    Wait(t, 0.5);
    Say(t, kTownswoman, "Look at them all in the courtyard. That's his whole gang.");
    Say(t, kReverend, "Too many to face head on, unless we find help. There's a house on the west side.");
    Say(t, kTownswoman, "Then it's through the front gate, or round the back by that house.");
    return true;
}

// The front route. The zone is a condition of the row here, so the task needs no signal and starts
// as soon as one of the player's characters steps in.
bool Task193(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Through the Front Gate");
    TeamInZone(t, kOwnerPlayer, "zone5");
    SayAsType(t, kCharacterTypeDeputy, "Hold it! You ain't of this outfit. Boys, we got company!");
    Say(t, kTownswoman, "So much for the disguise. Fight!");
    Actions(t, {Walk{.who = kSheriff, .to = spot::kSheriffTo}, Walk{.who = kBoss, .to = spot::kBossTo}});
    JournalAdd(t, "Defeat the boss's gang in the courtyard.");
    // Nothing in these scripts spawns the gang, so the seven must agree with the characters the
    // map itself places on this side.
    WaitCasualties(t, kGang, 7);
    Actions(t, {RevealAround{kBoss}, RevealAround{kSheriff}, RevealAround{kManor}});
    Actions(t, {Signal{"goonsbeat"}});
    JournalRemove(t);
    return true;
}

// The front route's end: the sheriff deserts, and bossdone is made without a siege of the manor.
bool Task194(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Bought and Paid For");
    ObjectExists(t, "goonsbeat");
    // If the sheriff has already fallen on the back route, this scene has nobody to play it, and
    // the boss is reached through sheriffdown instead.
    ObjectExists(t, kSheriff);
    SayOnTap(t, kBoss, "Sheriff! Do something! What do I pay you for?");
    Say(t, kSheriff, "Not enough to die for, Wong. I'm done with you.");
    Actions(t, {Walk{.who = kSheriff, .to = spot::kSheriffGate}});
    // A walk does not hold up the script, so without this wait the sheriff would vanish as he set
    // off. In 8.8 fixed point 0.7 is 179.
    Wait(t, 0.7);
    Actions(t, {Remove{kSheriff}});
    Actions(t, {Signal{"bossdone"}});
    return true;
}

// The back route, set off by nearing the house on the west side.
bool Task195(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle(kTitle);
    TeamInZone(t, kOwnerPlayer, "house");
    // A wait and not a condition: if the sheriff has deserted and been removed, the task stops
    // here, and his lines and the journal text never come.
    WaitObjects(t, kSheriff);
    Actions(t, {Signal{"shortcut"}});
    Say(t, kTownswoman, "The back way. And look who's guarding it: the boss's bought sheriff.");
    Say(t, kReverend, "He wears a star he has no right to.");
    Say(t, kSheriff, "I know you two. You're from Lightning Bluff. Nobody leaves here alive!");
    JournalAdd(t, "Take the crooked sheriff down before he raises the alarm.");
    Actions(t, {Give{kSheriff, kTurnedSheriff}});
    // The signal is made by the next task, when the sheriff dies. Until then this one stays open
    // and its journal text stands.
    WaitObjects(t, "sheriffdown");
    JournalRemove(t);
    return true;
}

// Watches for the sheriff's death by itself, whatever route led to it. Its signal releases the
// task above and opens the scene with the boss.
bool Task196(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Tin Star Down");
    Destroyed(t, kSheriff);
    Say(t, kTownswoman, "That's the end of the boss's tin star.");
    Say(t, kReverend, "May he find more mercy than he showed.");
    Say(t, kTownswoman, "Now for Wong himself. The manor door is right there.");
    Actions(t, {Signal{"sheriffdown"}});
    return true;
}

bool Task197(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Face to Face");
    ObjectExists(t, "sheriffdown");
    SayOnTap(t, kBoss, "Bandits at my back door? Where's that fool of a sheriff?");
    Say(t, kTownswoman, "Dead, Wong. Lightning Bluff sends its regards.");
    Say(t, kBoss, "You'll never take me! This manor's walls are a foot thick!");
    Actions(t, {Walk{.who = kBoss, .toward = kManor}});
    // Takes the boss out of play while he is inside. This also frees his name, which the siege
    // gives to the man it spawns once the manor is down.
    Actions(t, {Remove{kBoss}});
    Actions(t, {Signal{"bossfled"}});
    return true;
}

bool Task198(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Round the Back");
    ObjectExists(t, "bossfled");
    SayOnTap(t, kReverend, "He's bolted himself inside his manor.");
    // The sheriff is dead by this point in the chain, so he cannot be the speaker; the line has
    // none and shows a portrait.
    Say(t, kNoSpeaker, "Wong keeps his men in the house and his gold in the hall. Mind the both of them.",
        Portrait{"sheriff_portrait.jpg"});
    Say(t, kTownswoman, "The sheriff told us as much, before he fell. The walls won't save him.");
    Say(t, kReverend, "Then we'll bring the walls down around him.");
    Actions(t, {RevealAround{kManor}});
    if (CDialogueStep* line = SayOnTap(t, kNoSpeaker, "Go away! I'm not coming out! I have lawyers!")) {
        line->SetSpeakerBuilding(kManor);
    }
    Say(t, kTownswoman, "Have it your way, Wong. Down it comes.");
    JournalAdd(t, "Destroy the manor and drive Boss Wong out of it.");
    TextBox(t, {"Destroy the manor."});
    Actions(t, {Give{kManor, kSentryTeam}});
    WaitDestroyed(t, kManor);
    // The signal follows the spawn within one step and so runs a frame later: the boss is there by
    // the time the confession looks him up by name.
    Actions(t, {Spawn{.type = "civilian_male",
                      .name = kBoss,
                      .at = spot::kBossOut,
                      .team = kSentryTeam,
                      .firstName = "Thaddeus",
                      .lastName = "Wong"},
                Signal{"bossdone"}});
    return true;
}

// Where both routes meet. The boss is either the one who never left the map, after the front gate,
// or the one spawned from the ruins; the shared name makes the scene work for both.
bool Task199(CTask& t) {
    t.SetKind(kWinsLevel);
    t.SetTitle("The Boss Confesses");
    ObjectExists(t, "bossdone");
    Actions(t, {RevealAround{kBoss}});
    SayOnTap(t, kBoss, "All right! All right! I give up. Don't shoot!");
    Say(t, kTownswoman, "You'll leave Lightning Bluff be, and pay back every cent you squeezed from it.");
    Say(t, kBoss, "Every cent. You have my word.");
    Say(t, kTownswoman, "Your word's worth nothing. Your gold will do.");
    Say(t, kBoss, "Take it, take it all. Just let me be.");
    WinLevel(t, kTitle);
    Narrate(t,
            "Boss Wong paid back every cent, and Lightning Bluff breathed easy for the first time in years.");
    Travel(t, kHomeTown);
    return true;
}

// The pens of captive gunslingers, who join the player when reached.
bool Task200(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle(kFreeHelp);
    TeamInZone(t, kOwnerPlayer, "zone6");
    Actions(t, {RevealAround{"gun1"}, RevealAround{"gun2"}});
    SayOnTap(t, "gun2", "Cut us loose and we'll ride with you. Wong owes us a month's pay.");
    // Comes after a line that waits for a tap, so the prisoners change sides when the player has
    // answered them, not on entering the zone. The other two pens work alike.
    Actions(t, {Give{"gun1", kOwnerPlayer}, Give{"gun2", kOwnerPlayer}});
    return true;
}

bool Task201(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle(kFreeHelp);
    TeamInZone(t, kOwnerPlayer, "zone8");
    Actions(t, {RevealAround{"gun3"}, RevealAround{"gun4"}});
    SayOnTap(t, "gun3", "Bandits or not, you're a sight for sore eyes. Count us in.");
    Actions(t, {Give{"gun3", kOwnerPlayer}, Give{"gun4", kOwnerPlayer}});
    return true;
}

bool Task202(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle(kFreeHelp);
    TeamInZone(t, kOwnerPlayer, "zone7");
    Actions(t, {RevealAround{"gun5"}, RevealAround{"gun6"}, RevealAround{"gun7"}});
    SayOnTap(t, "gun5", "Wong locked us up for asking our wages. Let's go and collect.");
    Actions(t, {Give{"gun5", kOwnerPlayer}, Give{"gun6", kOwnerPlayer}, Give{"gun7", kOwnerPlayer}});
    return true;
}

// Two losing tasks, one for each of the pair, so either death is enough to end the level.
bool Task203(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Lose");
    Destroyed(t, kTownswoman);
    LoseLevel(t, "Ruth has fallen, and without her there is no one to lead the way.");
    return true;
}

bool Task204(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Lose");
    Destroyed(t, kReverend);
    LoseLevel(t, "The reverend is down. Carry him home to Lightning Bluff and try again.");
    return true;
}

}  // namespace wongway

// The id of the table's first entry. The two must move together, or every id would find a
// neighbour's script.
constexpr int32_t kFirstTask = 178;
// The place in the table is the id less 178, so the three empty entries hold the places of ids 186
// to 188. Without them 189 would find the script of 192.
constexpr TaskScript kScripts[] = {
    trappe::Task178,  trappe::Task179,  trappe::Task180,  trappe::Task181,  trappe::Task182,
    trappe::Task183,  trappe::Task184,  trappe::Task185,  nullptr,          nullptr,
    nullptr,          wongway::Task189, wongway::Task190, wongway::Task191, wongway::Task192,
    wongway::Task193, wongway::Task194, wongway::Task195, wongway::Task196, wongway::Task197,
    wongway::Task198, wongway::Task199, wongway::Task200, wongway::Task201, wongway::Task202,
    wongway::Task203, wongway::Task204,
};

}  // namespace

// Null has two meanings that a caller cannot tell apart: an id outside the table, or one of its
// gaps. For example 177 gives index -1 and 205 gives 27, past the last entry at 26, while 186
// gives 8 and reads a null entry.
TaskScript TrappeAndWongWayScript(int32_t id) {
    const int32_t index = id - kFirstTask;
    if (index < 0 || index >= static_cast<int32_t>(sizeof(kScripts) / sizeof(kScripts[0]))) return nullptr;
    return kScripts[index];
}
