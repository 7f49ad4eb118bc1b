#include "game/scenario/scripts/CampaignScripts.h"
#include "game/scenario/scripts/ScriptSteps.h"

// The credits: the swindler is walked out of town along the main street with the sheriff at his heels,
// past the folks of the campaign, who say their piece; then the roll of names runs in the message feed.

using namespace script;

namespace {

constexpr double kCameraSpeed = 360.0;
constexpr int32_t kStreetRow = 12;
// Seconds in 8.8 fixed point.
constexpr int32_t kStride = 102;
constexpr int32_t kThanksSeconds = 3;
constexpr int32_t kPageSeconds = 6;
constexpr const char* kSheriff = "sheriff";
constexpr const char* kSwindler = "slick";

struct Line {
    const char* speaker;
    const char* text;
};

// Where the procession stops, and who speaks there; the first line waits for a tap on its speaker.
struct Stop {
    const char* zone;
    int32_t column;
    const Line* lines;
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
    {"Zone1", 8, kSettlers, 2},  {"Zone2", 16, kDiggers, 2}, {"Zone3", 25, kSaloonFolk, 3},
    {"Zone4", 36, kDeputies, 3}, {"Zone5", 42, kTheEnd, 8},
};

// The credits' pages: a team's heading, then, between blank lines, each role followed by its names.
constexpr int32_t kPageCount = 8;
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

void Walk(CTask& t, const char* name, int32_t x, int32_t y) {
    if (CWorldActionStep* stage = Stage(t)) stage->AddMoveToCell(name, x, y);
}

void Feed(CTask& t, const char* text, int32_t seconds) {
    if (auto* step = t.Add<CFeedMessageStep>()) step->AddLine(text, seconds);
}

void Procession(CTask& t, const Stop& stop, bool cameraFollows) {
    Walk(t, kSwindler, stop.column, kStreetRow);
    Wait(t, kStride);
    Walk(t, kSheriff, stop.column - 1, kStreetRow);
    if (cameraFollows) CameraTo(Stage(t), stop.lines[0].speaker, kCameraSpeed);
    WaitInZone(t, kSwindler, stop.zone);
    for (int32_t i = 0; i < stop.count; ++i)
        Say(t, stop.lines[i].speaker, stop.lines[i].text, i == 0);
}

void SeeHimOff(CTask& t) {
    Walk(t, kSheriff, 40, kStreetRow);
    Walk(t, kSwindler, 46, 19);
    Wait(t, 2 << 8);
    Say(t, kSwindler, "So long, Sheriff. Till we meet again.", false);
    Say(t, kSheriff, "Not if I see you first.", false);
    Walk(t, kSheriff, 45, 17);
    Wait(t, 384);
    if (CWorldActionStep* stage = Stage(t)) stage->AddRemove(kFirstOfName, kSwindler);
    Wait(t, 1 << 8);
    CameraTo(Stage(t), kSheriff, kCameraSpeed);
    Wait(t, 128);
}

void RollCredits(CTask& t) {
    Feed(t, "Thank you for playing Dustvale!", kThanksSeconds);
    for (const auto& page : kPages) {
        auto* step = t.Add<CFeedMessageStep>();
        if (step == nullptr) continue;
        for (const char* line : page) {
            if (line != nullptr) step->AddLine(line, kPageSeconds);
        }
    }
    t.AddDialogueLine("And so the frontier was tamed, one town at a time. The End.");
    if (auto* step = t.Add<CFeedMessageStep>()) step->MarkDone();
}

bool Task26(CTask& t) {
    t.SetKind(3);
    t.SetTitle("End Scene");
    t.AddObjectCondition(-1, kSheriff);
    if (CWorldActionStep* stage = Stage(t)) {
        stage->AddStartTrain("train2", 0, 0);
        stage->AddTrainGo("train2");
    }
    Say(t, kSheriff, "Time to go, Morrow. The whole town's come to see you off.", true);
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

TaskScript CreditsScript(int32_t id) {
    return id == 26 ? Task26 : nullptr;
}
