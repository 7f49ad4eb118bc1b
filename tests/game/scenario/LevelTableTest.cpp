/*
 * Pins the contents of the campaign's level table against values written out by hand. Most tests
 * walk a local array of cases, build each level afresh through Create and compare its fields,
 * covering titles, starting stock, trade prices, statistics, locked buildings and disasters. Span
 * and Mask turn inclusive number ranges into the sets and bit masks those cases need. The last
 * test joins the table to the task scripts: StoryOf gathers the text of a level's tasks, and each
 * tutorial's introduction is held against it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/scenario/LevelTable.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskCampaign.h"
#include "game/scenario/TaskScript.h"
#include "game/scenario/TaskStepKinds.h"

namespace {

using Level = std::unique_ptr<LevelInfo>;

// Takes ownership of the raw pointer from CreateLevelInfo, so every call makes a separate
// LevelInfo that is freed with its holder. The result is null for an index outside the table.
Level Create(int32_t level) {
    return Level(CreateLevelInfo(level));
}

// Widens the int8_t entries to match Span's result. As a set it ignores the order of the list and
// hides duplicates, so only membership is compared.
std::set<int32_t> Members(const CDynArray<int8_t>& list) {
    return std::set<int32_t>(list.begin(), list.end());
}

// Both ends of a range are included, so {{0, 0}, {4, 27}} gives 0 and 4 to 27, which is 25
// numbers. A single number is written as a range with equal ends.
std::set<int32_t> Span(std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
    std::set<int32_t> s;
    for (auto [first, last] : ranges)
        for (int32_t n = first; n <= last; ++n)
            s.insert(n);
    return s;
}

// Sets bit n for each number in the ranges: {{3, 3}, {10, 10}} gives 8 + 1024 = 1032. Numbers must
// stay below 32, as a wider shift of a 32-bit value is undefined; the highest used here is 18.
uint32_t Mask(std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
    uint32_t mask = 0;
    for (int32_t n : Span(ranges))
        mask |= 1u << n;
    return mask;
}

TEST(LevelTable, OnlyTheTwentySevenLevelsExist) {
    // The indexes directly outside both ends, 0 and 26, must give null from both lookups.
    EXPECT_EQ(CreateLevelInfo(-1), nullptr);
    EXPECT_EQ(CreateLevelInfo(27), nullptr);
    EXPECT_EQ(GetLevelFileName(-1), nullptr);
    EXPECT_EQ(GetLevelFileName(27), nullptr);
    // Being a set, it reaches 27 entries only if no two levels name the same file.
    std::set<std::string> files;
    for (int32_t level = 0; level < kLevelCount; ++level) {
        Level info = Create(level);
        ASSERT_NE(info, nullptr) << level;
        EXPECT_EQ(info->index, level);
        EXPECT_NE(info->title, nullptr);
        EXPECT_NE(info->areaName, nullptr);
        // Fatal because the next line builds a std::string from this pointer, which is undefined
        // for null.
        ASSERT_NE(info->introText, nullptr) << level;
        EXPECT_GT(std::string(info->introText).size(), 0u);
        // Tools are locked through lockedToolBits instead, which StartValuesTradeAndLockedTools
        // checks.
        EXPECT_EQ(info->lockedTools.count, 0);
        files.insert(GetLevelFileName(level));
    }
    EXPECT_EQ(files.size(), 27u);
}

TEST(LevelTable, TitlesFilesAndFollowingLevels) {
    struct Case {
        int32_t level;
        const char* title;
        const char* file;
        // Null means the case leaves the area name unchecked. It doesn't mean the level has none,
        // since the test above requires one for every level.
        const char* area;
        // Levels need not follow in index order: 3 leads to 10 and 17 to 22. The value -1 stands
        // where no level follows, as after the credits.
        int32_t next;
    };
    const Case cases[] = {
        {0, "Tutorial: Scene 1", "tutorial1.lvl", "Chippewa", 1},
        {2, "Tutorial: Scene 3", "tutorial3.lvl", "Chippewa Woods", 3},
        {3, "Hope River Hustle", "hoperivermain.lvl", "Hope River", 10},
        {8, "The Magnificent Six", "peddlerscanyon2.lvl", "Peddler's Canyon", -1},
        {13, "It's a Trappe!", "waldo.lvl", "Trappe Canyon", -1},
        {17, "Paradise Falls", "paradisefall.lvl", "Paradise Falls", 22},
        {19, "Getting the Posse Back Together", "possetest.lvl", nullptr, 20},
        {22, "The Mad Russian's Valley", "valleytest.lvl", nullptr, 23},
        {23, "Paradise Falls", "paradisefall2.lvl", "Paradise Falls", 24},
        {25, "Final Showdown", "finaltrain.lvl", "Russian town", 26},
        {26, "End Credits", "credits.lvl", "End Credits", -1},
    };
    for (const Case& c : cases) {
        Level info = Create(c.level);
        SCOPED_TRACE(c.level);
        // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(info->title, c.title);
        EXPECT_STREQ(GetLevelFileName(c.level), c.file);
        if (c.area != nullptr) {
            EXPECT_STREQ(info->areaName, c.area);
        }
        EXPECT_EQ(info->nextLevel, c.next);
    }
}

TEST(LevelTable, StartValuesTradeAndLockedTools) {
    struct Case {
        int32_t level;
        int32_t gold, wood, food, water, foodCap, waterCap, peopleCap;
        // The low eight bits hold the fraction, so 300 * 256 = 76800 is 300 seconds and level 18's
        // plain 256 is one second.
        int32_t arrival;  // 8.8 seconds
        // Compared as a whole mask: 7 has bits 0 to 2 set, 5 has bits 0 and 2, and 0 locks nothing
        // through this field.
        int32_t toolBits;
        // Apart from level 0, whose trade values are all zero, buying costs more than selling
        // brings in every case listed.
        int32_t woodBuy, woodSell, woodBatch, foodBuy, foodSell, foodBatch;
    };
    // Cases are filled by position, and nearly all members are int32_t, so a value left out or
    // swapped still compiles and shifts what is compared. Keep the columns in the order of the
    // struct.
    const Case cases[] = {
        {0, 0, 0, 50, 50, 50, 50, 10, 300 * 256, 7, 0, 0, 0, 0, 0, 0},
        {1, 0, 50, 35, 35, 35, 35, 2, 300 * 256, 7, 10, 5, 10, 10, 5, 10},
        {2, 150, 75, 5, 20, 35, 35, 2, 55 * 256, 7, 20, 10, 10, 20, 10, 10},
        {3, 300, 300, 25, 25, 35, 35, 3, 85 * 256, 7, 30, 15, 20, 20, 10, 10},
        {7, 350, 350, 100, 50, 100, 100, 9, 300 * 256, 7, 20, 5, 10, 20, 5, 10},
        {9, 10000, 0, 100, 100, 100, 100, 2, 300 * 256, 5, 20, 5, 10, 20, 5, 10},
        {10, 300, 300, 25, 25, 35, 35, 0, 120 * 256, 1, 35, 15, 20, 25, 10, 10},
        {13, 0, 0, 50, 0, 50, 0, 1, 300 * 256, 7, 20, 5, 10, 20, 5, 10},
        {15, 0, 0, 40, 0, 40, 35, 0, 300 * 256, 1, 20, 5, 10, 20, 5, 10},
        {16, 10000, 0, 100, 100, 100, 100, 1, 300 * 256, 5, 20, 5, 10, 20, 5, 10},
        {17, 300, 300, 25, 25, 35, 35, 2, 100 * 256, 0, 45, 25, 20, 35, 15, 10},
        {18, 0, 300, 15, 0, 50, 30, 1, 256, 1, 30, 25, 20, 25, 15, 10},
        {19, 0, 0, 35, 0, 35, 35, 2, 3000 * 256, 7, 20, 5, 10, 20, 5, 10},
        {20, 300, 300, 35, 10, 35, 35, 6, 3000 * 256, 7, 20, 5, 10, 20, 5, 10},
        {22, 0, 0, 35, 0, 35, 0, 5, 3000 * 256, 5, 20, 5, 10, 20, 5, 10},
        {23, 100, 100, 20, 25, 35, 35, 3, 100 * 256, 0, 30, 15, 20, 25, 10, 10},
        {25, 0, 20, 35, 35, 35, 35, 0, 90 * 256, 0, 40, 10, 20, 20, 5, 10},
        {26, 0, 0, 10000, 0, 10000, 0, 0, 1000 * 256, 0, 40, 10, 20, 20, 5, 10},
    };
    for (const Case& c : cases) {
        Level info = Create(c.level);
        SCOPED_TRACE(c.level);
        EXPECT_EQ(info->startGold, c.gold);
        EXPECT_EQ(info->startWood, c.wood);
        EXPECT_EQ(info->startFood, c.food);
        EXPECT_EQ(info->startWater, c.water);
        EXPECT_EQ(info->foodCap, c.foodCap);
        EXPECT_EQ(info->waterCap, c.waterCap);
        EXPECT_EQ(info->peopleCap, c.peopleCap);
        EXPECT_EQ(info->arrivalSeconds, c.arrival);
        EXPECT_EQ(info->lockedToolBits, c.toolBits);
        EXPECT_EQ(info->woodBuyPrice, c.woodBuy);
        EXPECT_EQ(info->woodSellPrice, c.woodSell);
        EXPECT_EQ(info->woodBatch, c.woodBatch);
        EXPECT_EQ(info->foodBuyPrice, c.foodBuy);
        EXPECT_EQ(info->foodSellPrice, c.foodSell);
        EXPECT_EQ(info->foodBatch, c.foodBatch);
    }
}

TEST(LevelTable, StatisticsShown) {
    struct Case {
        int32_t level;
        uint32_t mask;
    };
    // Gaps in the ranges are deliberate expectations: level 3 has bits 0 to 15, 17 and 18, giving
    // 0x6FFFF, so bit 16 must be clear. The credits show no statistics at all.
    const Case cases[] = {
        {0, Mask({{3, 3}, {10, 10}})},
        {1, Mask({{0, 1}, {4, 4}})},
        {3, Mask({{0, 15}, {17, 18}})},
        {5, Mask({{0, 2}, {4, 12}})},
        {6, Mask({{0, 6}, {11, 12}})},
        {11, Mask({{0, 12}, {14, 18}})},
        {18, Mask({{0, 2}, {4, 4}, {9, 13}})},
        {21, Mask({{11, 11}, {16, 16}})},
        {25, Mask({{0, 4}, {7, 14}, {16, 16}, {18, 18}})},
        {26, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Create(c.level)->statsMask, c.mask) << c.level;
}

// The groups of levels together name each of the 27 levels once. A new level has to be added to a
// group, or its locks go untested.
TEST(LevelTable, LockedBuildingTypes) {
    // The commonest set, shared by thirteen levels. It leaves types 1 to 3 and those above 27
    // unlocked.
    const std::set<int32_t> town = Span({{0, 0}, {4, 27}});
    struct Case {
        std::vector<int32_t> levels;
        std::set<int32_t> locked;
    };
    // An empty set, as for levels 25 and 26, demands that nothing is locked; it does not skip the
    // check.
    const Case cases[] = {
        {{0, 1}, Span({{0, 1}, {4, 27}, {31, 31}})},
        {{2, 24}, Span({{0, 0}, {4, 27}, {31, 31}})},
        {{3, 5, 7, 8, 9, 12, 13, 15, 16, 18, 19, 21, 22}, town},
        {{4}, Span({{0, 1}, {4, 18}, {20, 27}, {31, 31}})},
        {{6}, Span({{0, 0}, {4, 4}, {6, 11}, {13, 14}, {16, 16}, {18, 18}, {20, 20}, {22, 27}})},
        {{10}, Span({{7, 7}, {9, 10}, {20, 20}, {22, 26}})},
        {{11, 17}, Span({{25, 26}})},
        {{14}, Span({{0, 0}, {4, 18}, {20, 27}})},
        {{20}, Span({{0, 0}, {4, 4}, {6, 11}, {14, 14}, {16, 16}, {18, 18}, {20, 20}, {22, 27}})},
        {{23}, Span({{22, 26}})},
        {{25, 26}, {}},
    };
    for (const Case& c : cases) {
        for (int32_t level : c.levels)
            EXPECT_EQ(Members(Create(level)->lockedBuildingTypes), c.locked) << level;
    }
}

TEST(LevelTable, DisasterLimitsAndLevelsWithout) {
    struct Case {
        // Here count is the number of disaster definitions the level holds, which is separate from
        // maxDisasters: level 3 has six definitions and a maximum of one.
        int32_t level, maxDisasters, rollInterval, count;
    };
    // Levels without disasters still expect a maximum of 1, so that field can't tell whether a
    // level has them. Their zero count and zero interval do.
    const Case cases[] = {
        {3, 1, 80 * 33, 6},  {4, 1, 2 * 33, 1},   {10, 2, 80 * 33, 6}, {11, 2, 60 * 33, 4},
        {17, 3, 80 * 33, 6}, {23, 1, 80 * 33, 6}, {25, 1, 80 * 33, 5}, {0, 1, 0, 0},
        {9, 1, 0, 0},        {24, 1, 0, 0},       {26, 1, 0, 0},
    };
    for (const Case& c : cases) {
        Level info = Create(c.level);
        SCOPED_TRACE(c.level);
        EXPECT_EQ(info->maxDisasters, c.maxDisasters);
        EXPECT_EQ(info->rollInterval, c.rollInterval);
        EXPECT_EQ(info->disasters.count, c.count);
    }
}

TEST(LevelTable, DisasterDefinitionsInOrder) {
    struct Case {
        // The position is an index into the level's list, so reordering the definitions fails
        // these cases even if their values stay the same.
        int32_t level, position, kind, chance, cooldown, building, duration, value1, value2, damageInterval,
            damage;
    };
    const Case cases[] = {
        {3, 0, 0, 10, 120 * 33, 19, 30 * 33, 0, 33, 0, 0},
        {3, 1, 1, 12, 150 * 33, 17, 50 * 33, 15, 21, 0, 0},
        {3, 3, 3, 5, 220 * 33, 4, 0, 5, 0, 0, 0},
        {3, 4, 4, 5, 200 * 33, 6, 120 * 33, 0, 33, 33, 4},
        {4, 0, 5, 100, 25 * 33, 15, 0, 0, 33, 5 * 33, 1},
        {10, 2, 2, 15, 180 * 33, 33, 0, 10, 31, 0, 0},
        {11, 0, 0, 0, 10 * 33, 19, 120 * 33, 0, 33, 0, 0},
        {11, 2, 3, 95, 100 * 33, 7, 0, 0, 33, 0, 0},
        {11, 3, 5, 8, 120 * 33, 33, 0, 10, 20, 33, 2},
        {17, 5, 5, 15, 100 * 33, 33, 0, 15, 20, 4 * 33, 2},
        {23, 3, 3, 5, 180 * 33, 17, 0, 10, 0, 0, 0},
        {25, 3, 4, 2, 200 * 33, 33, 100 * 33, 0, 33, 33, 5},
    };
    for (const Case& c : cases) {
        Level info = Create(c.level);
        // Names the level and the position, as in "3/4", because a level appears in several cases.
        SCOPED_TRACE(testing::Message() << c.level << "/" << c.position);
        // Stops before the list is indexed past its end when a level has fewer definitions than
        // the case expects.
        ASSERT_LT(c.position, info->disasters.count);
        const CDisasterDefinition& d = *info->disasters[c.position];
        EXPECT_EQ(d.kind, c.kind);
        EXPECT_EQ(d.chance, c.chance);
        EXPECT_EQ(d.cooldown, c.cooldown);
        EXPECT_EQ(d.requiredBuilding, c.building);
        EXPECT_EQ(d.duration, c.duration);
        EXPECT_EQ(d.value1, c.value1);
        EXPECT_EQ(d.value2, c.value2);
        EXPECT_EQ(d.damageInterval, c.damageInterval);
        EXPECT_EQ(d.damage, c.damage);
        EXPECT_NE(d.startMessage, nullptr);
        // The end message follows the kind and not the duration: level 4's kind 5 has duration 0
        // and needs one, while level 3's kind 4 lasts 120 * 33 and must have none.
        const bool hasEnd = c.kind == 0 || c.kind == 1 || c.kind == 5;
        EXPECT_EQ(d.endMessage != nullptr, hasEnd);
    }
}

TEST(LevelTable, KindValuesOfTheDisasters) {
    // Held in a local because the references taken below must not outlive the level.
    Level hope = Create(3);
    EXPECT_EQ(hope->disasters[0]->droughtPercent, 25);
    EXPECT_EQ(hope->disasters[1]->faminePercent, 50);
    EXPECT_EQ(hope->disasters[2]->plaguePercent, 75);
    const CDisasterDefinition& tornado = *hope->disasters[4];
    EXPECT_EQ(tornado.turnInterval, 10 * 33);
    EXPECT_EQ(tornado.tornadoSpeed, 179);
    EXPECT_EQ(tornado.propChance, 5);
    EXPECT_EQ(tornado.propInterval, 5 * 33);
    EXPECT_EQ(tornado.tornadoRadius, 200);
    // The temporary level lives until the end of the whole statement, long enough to read one
    // number from it. Level 10's chance is double the 5 expected for level 3.
    EXPECT_EQ(Create(10)->disasters[4]->propChance, 10);

    Level defense = Create(11);
    // Position 3 is the kind 5 entry that DisasterDefinitionsInOrder checks for this level.
    const CDisasterDefinition& fire = *defense->disasters[3];
    EXPECT_EQ(fire.fireMaxStrength, 5);
    EXPECT_EQ(fire.fireGrowInterval, 20 * 33);
    EXPECT_EQ(fire.fireSpreadInterval, 40 * 33);
    EXPECT_EQ(fire.fireSpreadRadius, 300);
    EXPECT_EQ(fire.fireExtraValue, 1);
    // Half of level 11's interval, so the two levels can't share one set of fire values.
    EXPECT_EQ(Create(17)->disasters[5]->fireGrowInterval, 10 * 33);
}

TEST(LevelTable, BanditRaids) {
    struct Case {
        int32_t level, position, fewest, most;
        // Column first, then row, in the order the raid lists its spawn points.
        std::vector<std::pair<int32_t, int32_t>> cells;
        // Building types in list order. An empty list expects the raid to name no targets.
        std::vector<int32_t> targets;
    };
    const Case cases[] = {
        {3, 3, 1, 2, {{72, 5}, {72, 6}}, {}},
        {10, 3, 1, 3, {{38, 77}, {40, 77}, {1, 76}, {2, 50}, {33, 33}}, {}},
        {11, 2, 2, 4, {{24, 43}, {25, 42}, {40, 2}, {14, 41}, {1, 31}}, {7}},
        {17, 3, 1, 4, {{76, 55}, {74, 55}, {75, 55}, {70, 1}, {71, 1}}, {7, 4, 0}},
        {23, 3, 1, 4, {{76, 55}, {74, 55}, {70, 1}, {36, 77}, {37, 77}}, {}},
    };
    for (const Case& c : cases) {
        Level info = Create(c.level);
        SCOPED_TRACE(c.level);
        // The positions used are within the counts DisasterLimitsAndLevelsWithout expects: 2 of 4
        // for level 11, and 3 of 6 for the others.
        const CDisasterDefinition& raid = *info->disasters[c.position];
        // The raid fields are only compared on a definition of kind 3, so a moved entry is
        // reported as a wrong kind and not as a list of wrong cells.
        ASSERT_EQ(raid.kind, 3);
        EXPECT_EQ(raid.banditMin, c.fewest);
        EXPECT_EQ(raid.banditMax, c.most);
        std::vector<std::pair<int32_t, int32_t>> cells;
        for (const DisasterSpawnPoint* p : raid.spawnPoints)
            cells.emplace_back(p->column, p->row);
        // Vectors are compared in order, unlike the locked buildings, so moving a spawn point
        // within the list fails.
        EXPECT_EQ(cells, c.cells);
        EXPECT_EQ(std::vector<int32_t>(raid.targetTypes.begin(), raid.targetTypes.end()), c.targets);
    }
    // Level 25 has five disasters, and none of them may be a raid. The local keeps the level alive
    // while its list is walked.
    Level finale = Create(25);
    for (const CDisasterDefinition* d : finale->disasters)
        EXPECT_NE(d->kind, 3);
}

TEST(LevelTable, CollapsedPanelLevels) {
    // Runs one step past each end of the table, so -1 and 27 must also answer false.
    for (int32_t level = -1; level <= kLevelCount; ++level) {
        const bool collapsed =
            level == 0 || level == 4 || level == 9 || level == 16 || level == 21 || level == 26;
        EXPECT_EQ(IsCollapsedPanelLevel(level), collapsed) << level;
    }
}

// Everything the level's own tasks say and ask, lower case: dialogue, text boxes and journal texts.
std::string StoryOf(int32_t level) {
    int32_t first = 0;
    // Starts below first, so if LevelTaskRange fails and leaves both untouched, the loop runs zero
    // times and the story stays empty.
    int32_t last = -1;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and won't compile
    // in a function that returns a string.
    EXPECT_TRUE(LevelTaskRange(level, first, last)) << level;
    std::string story;
    const auto add = [&story](const char* text) {
        // Null text counts as empty. The cast to unsigned char matters because std::tolower is
        // undefined for negative values, which a plain char can hold.
        for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p)
            story += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
        // Keeps the end of one text from joining the start of the next and forming a word neither
        // contains.
        story += ' ';
    };
    for (int32_t id = first; id <= last; ++id) {
        const TaskScript script = CampaignTaskScript(id);
        // Ids in the range without a script add nothing to the story and are not an error.
        if (script == nullptr) continue;
        // The script is run straight on an empty task with no host, which is enough to fill its
        // steps; none of them are carried out.
        CTask task(nullptr);
        EXPECT_TRUE(script(task)) << "task " << id;
        // Only dialogue, text box and journal steps add text. The casts give null for other kinds,
        // which drop out.
        for (const CTaskStep* step : task.steps) {
            if (const auto* line = dynamic_cast<const CDialogueStep*>(step)) add(line->text);
            if (const auto* box = dynamic_cast<const CTextBoxStep*>(step))
                for (const char* text : box->lines)
                    add(text);
            if (const auto* note = dynamic_cast<const CJournalAddStep*>(step)) add(note->text);
        }
    }
    return story;
}

// A tutorial opens on its own scene: whatever of the lessons' matter its introduction names is what that
// level's own tasks go on to talk about, not what a later scene teaches.
TEST(LevelTable, EachTutorialsIntroductionSpeaksOfItsOwnScene) {
    // Lower-case stems searched as plain substrings, so "deput" finds both deputy and deputies and
    // "berr" finds berry and berries. Being substrings, they also match inside longer words.
    const char* const matter[] = {"wagon", "settler", "sheriff", "deput",  "bandit", "bank",
                                  "mayor", "gold",    "wood",    "timber", "vein",   "home",
                                  "job",   "house",   "food",    "water",  "berr",   "farm",
                                  "camp",  "well",    "loot",    "roof",   "work",   "newcomer"};
    for (int32_t level : {0, 1, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Level info = Create(level);
        ASSERT_NE(info, nullptr);
        std::string intro;
        for (const char* p = info->introText; *p != '\0'; ++p)
            intro += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
        const std::string story = StoryOf(level);
        int32_t named = 0;
        for (const char* word : matter) {
            // The check runs one way: a word the introduction leaves out may still occur in the
            // tasks.
            if (intro.find(word) == std::string::npos) continue;
            ++named;
            EXPECT_NE(story.find(word), std::string::npos) << "the intro speaks of \"" << word << "\"";
        }
        // Without this an introduction naming none of the words would pass with nothing compared.
        EXPECT_GE(named, 2) << info->introText;
    }
}

}  // namespace
