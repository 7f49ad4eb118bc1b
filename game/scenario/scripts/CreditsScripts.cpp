/*
 * Builds the one task of the closing level as a single long list of steps. Task26 sends each entry
 * of the kStops table through Procession, then adds the farewell and the roll of names. What is
 * said and where is kept in tables, so a new line or page means new data and a matching count, not
 * new code. The order of the calls is the order on screen.
 */
#include "game/scenario/scripts/CampaignScripts.h"
#include "game/scenario/scripts/ScriptVocabulary.h"
#include "level_spots/CreditsSpots.h"

// The credits: the swindler is walked out of town along the main street with the sheriff at his heels,
// past the folks of the campaign, who say their piece; then the roll of names runs in the message feed.

using namespace script;
namespace spot = spots::credits;

namespace {

// Shared by the camera moves of the procession and of the farewell.
constexpr double kCameraSpeed = 360.0;
// How long the swindler walks ahead before the sheriff follows.
constexpr double kStride = 0.4;
constexpr int32_t kThanksSeconds = 3;
constexpr int32_t kPageSeconds = 6;
constexpr const char* kSheriff = "sheriff";
constexpr const char* kSwindler = "slick";

// The speaker is an object's name on the map; for the first line of a stop it is also the camera's
// target.
struct Line {
    const char* speaker;
    const char* text;
};

// Where the procession stops (the swindler's cell; the sheriff halts a cell behind him), and who speaks
// there; the first line waits for a tap on its speaker.
struct Stop {
    // The swindler has to enter this zone on his way to the cell below, or the procession waits
    // here for good.
    const char* zone;
    CellSpot at;
    const Line* lines;
    // Counted by hand: a number above the array's length would read past its end, a smaller one
    // would drop the last lines.
    int32_t count;
};

constexpr Line kSettlers[] = {
    {"maleset", "Well, if it ain't the fella who sold us a swamp for a homestead!"},
    {"femaleset", "We made it a town anyway. No thanks to you."},
};
constexpr Line kDiggers[] = {
    {"femaleciv", "My husband dug for a month on the claim you sold him. Not one nugget."},
    {"miner", "Salted with brass filings, it was. I know brass when I bite it."},
};
constexpr Line kSaloonFolk[] = {
    {"gun", "Keep walkin', mister. Slow and easy."},
    {"maleciv", "You owe me forty dollars and a mule."},
    {"drunk", "He owes me a drink! ...Does anybody owe me a drink?"},
};
constexpr Line kDeputies[] = {
    {"deputy1", "The road's clear to the county line, Sheriff."},
    {"deputy2", "Want us to ride along?"},
    {kSheriff, "No need, boys. This one I'll see off myself."},
};
constexpr Line kTheEnd[] = {
    {"mayor", "On behalf of the town, good riddance, Mr. Morrow."},
    {kSwindler, "You can't prove a thing, Mayor."},
    {kSheriff, "Don't have to. You're leaving."},
    {kSheriff, "And you're not coming back."},
    {kSwindler, "This town will never amount to anything!"},
    {kSheriff, "Look around you. It already has."},
    {kSwindler, "Hmph. There's always the next town."},
    {kSheriff, "Then I'll wire the next sheriff."},
};

constexpr Stop kStops[] = {
    {"Zone1", spot::kZone1Stop, kSettlers, 2},   {"Zone2", spot::kZone2Stop, kDiggers, 2},
    {"Zone3", spot::kZone3Stop, kSaloonFolk, 3}, {"Zone4", spot::kZone4Stop, kDeputies, 3},
    {"Zone5", spot::kZone5Stop, kTheEnd, 8},
};

// The credits' pages: a team's heading, then, between blank lines, each role followed by its names.
constexpr int32_t kPageCount = 8;
// Unfilled slots of a page are null, which is how Page knows them. The longest pages use 12 of the
// 13; a page with more than 13 entries does not compile.
constexpr int32_t kMostLines = 13;
constexpr const char* kPages[kPageCount][kMostLines] = {
    {"DESIGN TEAM", "", "Game Design", "Mara Quill", "", "Story", "Tobias Wren", "Mara Quill", "",
     "Level Design", "Ellis Crane", "June Marlow"},
    {"PROGRAMMING TEAM", "", "Lead Programming", "Owen Hatch", "", "Engine", "Priya Lark", "Owen Hatch", "",
     "Gameplay", "Silas Fenn", "Dora Vick"},
    {"ART TEAM", "", "Art Direction", "Rosa Tallow", "", "Characters", "Ivy Thorne", "Ben Carver", "",
     "Towns and Terrain", "Hollis Reed"},
    {"ART TEAM", "", "Interface", "Nell Archer", "", "Animation", "Gus Pruitt", "Ivy Thorne", "",
     "Maps and Props", "Clem Dawes", "Rosa Tallow"},
    {"SOUND TEAM", "", "Music", "Amos Bell", "", "Sound Effects", "Lena Frost", "Amos Bell", "",
     "Voices of the Frontier", "Kit Dawson", "Mae Lowell"},
    {"PRODUCTION TEAM", "", "Producer", "Harriet Cole", "", "Assistant Producer", "Wade Finch", "",
     "Scheduling", "Paloma Ruiz", "Wade Finch"},
    {"QUALITY TEAM", "", "Testing Lead", "Vera Stone", "", "Testers", "Joel Mercer", "Ada Brandt",
     "Cal Oakes", "", "Porting", "Finn Garrow"},
    {"THE WHOLE TEAM", "", "Special Thanks", "Our families", "Our friends", "", "Frontier Advisers",
     "Old Jeb", "", "And You", "For taming the frontier"},
};

// Plays one stop. It needs at least one line, since the first is read without a look at the count.
void Procession(CTask& t, const Stop& stop, bool cameraFollows) {
    // A walk command finishes at once while the walker is still under way, so the sheriff can set
    // out a moment later and the arrival needs its own wait below.
    Actions(t, {Walk{kSwindler, stop.at}});
    Wait(t, kStride);
    // One cell west of the swindler: for a stop at (20, 8) the sheriff is sent to (19, 8).
    Actions(t, {Walk{kSheriff, stop.at.Offset(-1, 0)}});
    if (cameraFollows) Actions(t, {CameraTo{stop.lines[0].speaker, kCameraSpeed}});
    WaitInZone(t, kSwindler, stop.zone);
    SayOnTap(t, stop.lines[0].speaker, stop.lines[0].text);
    for (int32_t i = 1; i < stop.count; ++i)
        Say(t, stop.lines[i].speaker, stop.lines[i].text);
}

// Timed by pauses instead of zones. The swindler is removed a fixed time after the last words,
// wherever he is by then, so a longer way out needs longer waits.
void SeeHimOff(CTask& t) {
    Actions(t, {Walk{kSheriff, spot::kSheriffHalt}});
    Actions(t, {Walk{kSwindler, spot::kSwindlerExit}});
    Wait(t, 2);
    Say(t, kSwindler, "So long, Sheriff. Till we meet again.");
    Say(t, kSheriff, "Not if I see you first.");
    Actions(t, {Walk{kSheriff, spot::kSheriffWatch}});
    Wait(t, 1.5);
    Actions(t, {Remove{kSwindler}});
    Wait(t, 1);
    Actions(t, {CameraTo{kSheriff, kCameraSpeed}});
    Wait(t, 0.5);
}

// A page's lines, up to its first empty slot.
void Page(CTask& t, const char* const (&page)[kMostLines]) {
    // Without memory for the step the page is left out, and the steps after it are still added.
    auto* step = t.Add<CFeedMessageStep>();
    if (step == nullptr) return;
    for (const char* line : page) {
        if (line != nullptr) step->AddLine(line, kPageSeconds);
    }
}

// Each page becomes a step of its own, in table order, between the thanks and the closing
// narration.
void RollCredits(CTask& t) {
    FeedMessage(t, {"Thank you for playing Dustvale!"}, kThanksSeconds);
    for (const auto& page : kPages)
        Page(t, page);
    Narrate(t, "And so the frontier was tamed, one town at a time. The End.");
    FeedMessageDone(t);
}

bool Task26(CTask& t) {
    t.SetKind(kWinsLevel);
    t.SetTitle("End Scene");
    ObjectExists(t, kSheriff);
    // The train has to be started before it can be told to go; the commands of a list run in
    // order.
    Actions(t, {StartTrain{"train2", 0, 0}, TrainGo{"train2"}});
    SayOnTap(t, kSheriff, "Time to go, Morrow. The whole town's come to see you off.");
    // At the first stop the camera stays where the opening line left it; from the second on it
    // moves to the stop's first speaker.
    bool first = true;
    for (const Stop& stop : kStops) {
        Procession(t, stop, !first);
        first = false;
    }
    SeeHimOff(t);
    RollCredits(t);
    return true;
}

}  // namespace

// The level has a single task, so one comparison takes the place of a table.
TaskScript CreditsScript(int32_t id) {
    return id == 26 ? Task26 : nullptr;
}
