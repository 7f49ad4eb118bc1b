#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/PakFile.h"
#include "engine/graphics/ImageLoader.h"
#include "engine/graphics/Surface.h"
#include "game/map/LevelFiles.h"
#include "game/map/MapEconomy.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/scenario/WorldActionStep.h"
#include "game/scenario/scripts/ScriptVocabulary.h"
#include "tests/data/DeviceBank.h"
#include "tests/data/ScriptLint.h"
#include "tools/level/LevelSource.h"
#include "tools/level/ToolLevelMap.h"

namespace {

// A level map read from the built common pack, as the game reads it.
struct PackedLevelMap : CToolLevelMap {
    bool Open(int32_t level) {
        app.packsOn = true;
        app.commonPack = new CPakFile(&app);
        if (app.commonPack->Open((std::string(DV_PACK_DIR) + "\\_game_common.pak").c_str()) != kPakSuccess)
            return false;
        int32_t entry = 0;
        return Prepare() &&
               app.commonPack->FindEntry(GetLevelFilePath(level).CStr(), &entry) == kPakSuccess &&
               map.SerializeLevelFile(level, &info) && ComputePassability(map);
    }
};

// The task text dialog shows "characters\" + the name from the device's image folder: every device pack
// must hold it.
class CPackedPictures {
public:
    CPackedPictures() {
        for (const auto& [pack, folder] :
             {std::pair{"_game_qvga.pak", "q\\"}, std::pair{"_game_vga.pak", "v\\"}}) {
            devices.push_back(std::make_unique<CDeviceBankApp>(pack, folder));
            opened = devices.back()->OpenPacks() && opened;
        }
    }

    bool Holds(const std::string& name) {
        for (const auto& device : devices) {
            CHeapString folder;
            device->GetImageDirectory(folder);
            // A name may reach into folders under characters\ ("assets/graphics/props/bush.png"); the packs
            // keep their folders with backslashes.
            std::string under = name;
            std::replace(under.begin(), under.end(), '/', '\\');
            const std::string path = std::string(folder.CStr()) + "characters\\" + under;
            CSurface* picture = LoadPicture(device.get(), path.c_str(), nullptr);
            if (picture == nullptr) return false;
            delete picture;
        }
        return true;
    }

    bool opened = true;

private:
    std::vector<std::unique_ptr<CDeviceBankApp>> devices;
};

}  // namespace

// A level whose source waits in a chapter's folder under the level sources, out of the packs: compiled as
// the data build would and read back through the game's reader.
struct ChapterLevelMap : CToolLevelMap {
    bool Open(int32_t level) {
        const std::string file = std::filesystem::path(GetLevelFileName(level)).stem().string() + ".txt";
        for (const auto& entry : std::filesystem::directory_iterator(DV_LEVEL_SOURCE_DIR)) {
            if (!entry.is_directory()) continue;
            std::ifstream in(entry.path() / file, std::ios::binary);
            if (!in) continue;
            std::ostringstream text;
            text << in.rdbuf();
            LevelSource source;
            std::vector<std::string> problems;
            CToolLevelMap compiled;
            return ParseLevelSource(text.str(), source, problems) && compiled.Prepare() &&
                   compiled.Build(source, true, problems) && Prepare() && Read(compiled.Write()) &&
                   ComputePassability(map);
        }
        return false;
    }
};

// Every level the campaign has routines for, against its shipped level file (or, for a level not shipped yet,
// its source) and the data set's pictures.
TEST(ScriptLint, EveryScriptedLevelOfTheCampaignPasses) {
    CPackedPictures pictures;
    ASSERT_TRUE(pictures.opened);
    for (int32_t level = 0; level <= 26; ++level) {
        if (!LevelHasScripts(level, CampaignTaskScript)) continue;
        SCOPED_TRACE("level " + std::to_string(level));
        PackedLevelMap packed;
        ChapterLevelMap waiting;
        const bool shipped = packed.Open(level);
        ASSERT_TRUE(shipped || waiting.Open(level)) << "the level has scripts but no level file";
        // The lint keeps a reference to the names: they must outlive it.
        const LevelFileNames names = NamesOfLevelMap(shipped ? packed.map : waiting.map);
        CScriptLint lint(names, [&](const std::string& name) { return pictures.Holds(name); });
        // The manor's opening task waits for a unit no task makes, so that it and its objective stay open.
        lint.HoldsOpen("bossfound");
        // The last level's train counter waits for a unit no task makes: it never starts.
        lint.HoldsOpen("trainstart");
        // The fertilizer haul's opening task and its narrow canyon wait for units no task makes, to hold
        // their objectives open to the end of the trip.
        lint.HoldsOpen("finished");
        lint.HoldsOpen("wagonpass");
        // The flooded town's turncoat waits for gold collected by nothing: his task stays open.
        lint.HoldsOpen("banditgoldcollect");
        for (const std::string& finding : lint.Lint(level, CampaignTaskScript))
            ADD_FAILURE() << finding;
    }
}

namespace {

// Routines for the first tutorial's ids that name what its shipped level file holds: its people, zones and
// crate, a signal of their own, type keys and a character portrait of the data set.
bool LessonTask(CTask& t) {
    t.SetKind(3);
    t.SetTitle("Tutorial - Scene 1");
    t.AddObjectCondition(-1, "sheriff");
    if (auto* stage = static_cast<CWorldActionStep*>(t.AddStep(18))) {
        stage->AddSpawn(0, "task_unit", 0, 0, 0, "teacher", "Ma", "Tutor");
        stage->AddMoveToCell("cryer", 4, 10);
        stage->AddCameraTo("bank");
    }
    if (auto* line = static_cast<CDialogueStep*>(t.AddStep(3))) {
        line->SetSpeaker("teacher");
        line->SetText("Howdy.");
        line->SetPortrait("sheriff_portrait");
    }
    if (auto* wait = static_cast<CWaitInZoneStep*>(t.AddStep(4))) wait->SetUnitAndZone("cryer", "start");
    if (auto* wait = static_cast<CWaitObjectsStep*>(t.AddStep(0))) wait->name = "deputy";
    return true;
}

bool CrateTask(CTask& t) {
    t.SetKind(1);
    t.SetTitle("And Me Without My Crowbar");
    t.AddGoodieCondition("goodie_crate_empty", 0);
    t.AddDialogueLine("Empty.");
    return true;
}

bool InfoTask(CTask& t) {
    t.SetKind(1);
    t.SetTitle("Info");
    t.AddSelectedCondition(-1, "sheriffsoffice");
    return true;
}

TaskScript TutorialOneRoutines(int32_t id) {
    if (id == 0) return LessonTask;
    if (id == 9) return CrateTask;
    return id > 0 && id < 9 ? InfoTask : nullptr;
}

}  // namespace

TEST(ScriptLint, RoutinesNamingWhatTheFirstTutorialHoldsPass) {
    PackedLevelMap packed;
    ASSERT_TRUE(packed.Open(0));
    CPackedPictures pictures;
    ASSERT_TRUE(pictures.opened);
    const LevelFileNames names = NamesOfLevelMap(packed.map);
    EXPECT_EQ(names.characters.count("sheriff"), 1u) << "the level file's people are read";
    CScriptLint lint(names, [&](const std::string& name) { return pictures.Holds(name); });
    const std::vector<std::string> findings = lint.Lint(0, TutorialOneRoutines);
    for (const std::string& finding : findings)
        ADD_FAILURE() << finding;
    EXPECT_FALSE(pictures.Holds("no_such_portrait"));
}

namespace {

// A small level of the lint's own for level 1 (ids 10 and 11), on a map of 8 x 8 cells with a rock on
// half-cell (2, 2) and water in cell (7, 7): task 10 wins it, task 11 raises the signal "posse" and spawns a
// prop. Each fault bends one thing.
enum class Fault {
    None,
    Unit,
    Building,
    Prop,
    Zone,
    Signal,
    Portrait,
    Picture,
    NoWinner,
    OneSidedLink,
    BrokenTask,
    WalkOffTheMap,
    SpawnOnTheRock,
    MarkerInTheWater,
    TravelNowhere,
    JournalLeftStanding,
    LineWithoutText,
    TouchWordingMisnamed,
};

Fault fault = Fault::None;

const char* When(Fault bent, const char* good, const char* bad) {
    return fault == bent ? bad : good;
}

CellSpot When(Fault bent, CellSpot good, CellSpot bad) {
    return fault == bent ? bad : good;
}

bool WinningTask(CTask& t) {
    using namespace script;
    t.SetKind(fault == Fault::NoWinner ? kObjective : kWinsLevel);
    t.SetTitle("Win");
    ObjectExists(t, When(Fault::Unit, "sheriff", "sherif"));
    SelectedNamed(t, When(Fault::Building, "bank", "bnak"));
    LinkedWith(t, 11);
    WaitGoodies(t, When(Fault::Prop, "goodie_woodpile", "goodie_bush"), 1);
    WaitInZone(t, "banker", When(Fault::Zone, "start", "gotozone"));
    WaitObjects(t, When(Fault::Signal, "posse", "poss"));
    Say(t, "mayor", When(Fault::LineWithoutText, "Well done.", ""),
        Portrait{When(Fault::Portrait, "tut_task.jpg", "tut_tusk.jpg")},
        Picture{When(Fault::Picture, "up_alpha.png", "up_alfa.png")});
    if (TouchScreen()) Say(t, When(Fault::TouchWordingMisnamed, "mayor", "mayr"), "Tap the bank.");
    Actions(t, {
                   Walk{"banker", When(Fault::WalkOffTheMap, CellSpot{3, 1}, CellSpot{9, 1})},
                   Marker{When(Fault::MarkerInTheWater, CellSpot{6, 6}, CellSpot{7, 7})},
               });
    // An entry under a title of its own stays unless it is kept on purpose or removed.
    JournalAdd(t,
               {.text = "Keep the ledger.", .title = "Ledger", .keep = fault != Fault::JournalLeftStanding});
    JournalAdd(t, "Win the town over.");
    Travel(t, When(Fault::TravelNowhere, "tutorial3", "nowhere"));
    return true;
}

bool SignalTask(CTask& t) {
    using namespace script;
    t.SetKind(kSideTask);
    t.SetTitle("Signal");
    Resource(t, kResourceGold, 10);
    if (fault != Fault::OneSidedLink) LinkedWith(t, 10);
    Actions(t, {
                   Signal{"posse", {3, 3}},
                   Spawn{.type = "mayor",
                         .name = "banker",
                         .at = When(Fault::SpawnOnTheRock, CellSpot{5, 5}, CellSpot{1, 1}),
                         .firstName = "Silas",
                         .lastName = "Penny"},
                   Prop{"goodie_woodpile", {6, 6}},
               });
    return fault != Fault::BrokenTask;
}

TaskScript SmallLevel(int32_t id) {
    if (id == 10) return WinningTask;
    return id == 11 ? SignalTask : nullptr;
}

LevelFileNames SmallLevelFile() {
    LevelFileNames names;
    names.characters = {"sheriff"};
    names.buildings = {"bank"};
    names.zones = {"start"};
    names.columns = 8;
    names.rows = 8;
    names.cellSize = 20;
    names.standable.assign(16 * 16, true);
    names.walkableGround.assign(16 * 16, true);
    names.walkableTerrain.assign(16 * 16, true);
    names.standable[2 * 16 + 2] = false;
    for (int32_t y = 14; y < 16; ++y) {
        for (int32_t x = 14; x < 16; ++x) {
            const auto at = static_cast<size_t>(y * 16 + x);
            names.standable[at] = false;
            names.walkableGround[at] = false;
            names.walkableTerrain[at] = false;
        }
    }
    return names;
}

}  // namespace

TEST(ScriptLint, EachMisnamedThingBadCellLeftoverEntryMissingTextAndBrokenTaskIsFound) {
    const std::set<std::string> pictures = {"tut_task.jpg", "up_alpha.png"};
    const LevelFileNames file = SmallLevelFile();
    const struct {
        Fault fault;
        const char* finding;
    } cases[] = {
        {Fault::None, nullptr},
        {Fault::Unit, "task 10: unit \"sherif\" is not in the level file"},
        {Fault::Building, "task 10: building \"bnak\" is not in the level file"},
        {Fault::Prop, "task 10: prop \"goodie_bush\" is not in the level file"},
        {Fault::Zone, "task 10: zone \"gotozone\" is not in the level file"},
        {Fault::Signal, "task 10: unit \"poss\" is not in the level file"},
        {Fault::Portrait, "task 10: picture \"tut_tusk.jpg\" is not in the data set"},
        {Fault::Picture, "task 10: picture \"up_alfa.png\" is not in the data set"},
        {Fault::NoWinner, "level 1 has no level-winning task"},
        {Fault::OneSidedLink, "task 10 links task 11, which does not name it back"},
        {Fault::BrokenTask, "task 11 does not build"},
        {Fault::WalkOffTheMap, "task 10: the walk at half-cell (18, 2) lies outside the map"},
        {Fault::SpawnOnTheRock, "task 11: the spawn at half-cell (2, 2) is not ground a person can stand on"},
        {Fault::MarkerInTheWater, "task 10: the marker at half-cell (14, 14) is not over land"},
        {Fault::TravelNowhere, "task 10: the travel key \"nowhere\" names no level"},
        {Fault::JournalLeftStanding, "task 10: the journal entry \"Ledger\" is never removed"},
        {Fault::LineWithoutText, "task 10: a line of dialogue has no text"},
        {Fault::TouchWordingMisnamed,
         "task 10: unit \"mayr\" is not in the level file, not a type key and not "
         "spawned by a task (with a touch screen)"},
    };
    for (const auto& c : cases) {
        fault = c.fault;
        SCOPED_TRACE(c.finding != nullptr ? c.finding : "no fault");
        CScriptLint lint(file, [&](const std::string& name) { return pictures.count(name) > 0; });
        const std::vector<std::string> findings = lint.Lint(1, SmallLevel);
        if (c.finding == nullptr) {
            EXPECT_TRUE(findings.empty()) << findings.front();
            continue;
        }
        ASSERT_FALSE(findings.empty());
        EXPECT_EQ(findings.front().rfind(c.finding, 0), 0u) << findings.front();
    }
    fault = Fault::None;
}
