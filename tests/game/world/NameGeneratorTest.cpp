#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "game/common/LevelInfo.h"
#include "game/map/GameMap.h"
#include "game/world/NameGenerator.h"

namespace {

// An empty string is answered without calling CStr, so the helpers do not depend on what that
// returns for one.
std::string Text(const CHeapString& text) {
    return text.IsEmpty() ? std::string() : text.CStr();
}

std::string Quoted(const CHeapString& text) {
    std::string quoted(1, '"');
    quoted.append(Text(text));
    quoted.push_back('"');
    return quoted;
}

// ReplacePlaceholders edits its argument in place, so the text is copied into a local string
// first.
std::string Replaced(CNameGenerator& names, const char* text) {
    CHeapString value(text);
    names.ReplacePlaceholders(value);
    return Text(value);
}

}  // namespace

TEST(NameGenerator, HumansGetFirstAndLastNamesAndBanditsANicknameInstead) {
    CNameGenerator names(nullptr);
    std::srand(7);
    // Types 7, 8 and 11 are the ones without a nickname; the others here must get one.
    for (const int32_t type : {0, 1, 13, 22, 23, 24, 25, 31, 7, 8, 11}) {
        for (const bool female : {false, true}) {
            SCOPED_TRACE(std::to_string(type) + (female ? " female" : " male"));
            PersonName record;
            // Stale text shows that filling a record clears both fields. Otherwise a reused record
            // could carry an old prefix or full name over to the next person.
            record.overrideName = "stale";
            record.fullName = "stale";
            names.FillNameRecord(type, female, record);
            EXPECT_TRUE(record.overrideName.IsEmpty());
            EXPECT_TRUE(record.fullName.IsEmpty());
            ASSERT_FALSE(record.firstName.IsEmpty());
            ASSERT_FALSE(record.lastName.IsEmpty());
            const bool bandit = type != 7 && type != 8 && type != 11;
            EXPECT_EQ(record.nickname.IsEmpty(), !bandit);
            CNameGenerator::ComposeFullName(record);
            // Bandits still receive a first name, but the quoted nickname takes its place in the
            // full name.
            const std::string expected = bandit ? Quoted(record.nickname) + " " + Text(record.lastName)
                                                : Text(record.firstName) + " " + Text(record.lastName);
            EXPECT_EQ(Text(record.fullName), expected);
        }
    }
}

TEST(NameGenerator, AnimalsGetOnlyAPetName) {
    CNameGenerator names(nullptr);
    for (const int32_t type : {26, 27, 28, 29, 30}) {
        SCOPED_TRACE(type);
        PersonName record;
        record.lastName = "Kept";
        record.nickname = "Kept too";
        names.FillNameRecord(type, false, record);
        EXPECT_FALSE(record.firstName.IsEmpty());
        EXPECT_EQ(Text(record.lastName), "Kept");
        EXPECT_EQ(Text(record.nickname), "Kept too");
        // A second, blank record is needed: the first still holds a last name and nickname, and
        // both would end up in the composed name.
        PersonName pet;
        names.FillNameRecord(type, false, pet);
        CNameGenerator::ComposeFullName(pet);
        EXPECT_EQ(Text(pet.fullName), Text(pet.firstName));
    }
}

TEST(NameGenerator, FullNamesAreComposedFromTheSetParts) {
    struct Case {
        const char* overrideName;
        const char* firstName;
        const char* nickname;
        const char* lastName;
        const char* expected;
    };
    // The override goes in front of the name and does not replace it. A nickname displaces the
    // first name, and missing parts leave no stray spaces, so all parts unset give an empty
    // string.
    const Case cases[] = {
        {"Mayor", "Amos", nullptr, "Crabtree", "Mayor Amos Crabtree"},
        {"Old", "Amos", "Rattler", "Crabtree", "Old \"Rattler\" Crabtree"},
        {nullptr, nullptr, "Rattler", nullptr, "\"Rattler\""},
        {nullptr, nullptr, nullptr, "Crabtree", "Crabtree"},
        {nullptr, nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        PersonName record;
        if (c.overrideName != nullptr) record.overrideName = c.overrideName;
        if (c.firstName != nullptr) record.firstName = c.firstName;
        if (c.nickname != nullptr) record.nickname = c.nickname;
        if (c.lastName != nullptr) record.lastName = c.lastName;
        CNameGenerator::ComposeFullName(record);
        EXPECT_EQ(Text(record.fullName), c.expected);
    }
}

TEST(NameGenerator, PlacesComeFromTheLevelOrStandInWithoutOne) {
    CNameGenerator loose(nullptr);
    EXPECT_EQ(Replaced(loose, "ZZ_T and ZZ_R"), "Town and Region");
    CGameMap map(nullptr, nullptr);
    LevelInfo info;
    info.areaName = "Hope River";
    // The map holds only a pointer, so `info` has to stay alive while names are generated. Both
    // placeholders then resolve to the same area name.
    map.levelInfo = &info;
    CNameGenerator names(&map);
    EXPECT_EQ(Replaced(names, "ZZ_T Bank, ZZ_R Savings"), "Hope River Bank, Hope River Savings");
    EXPECT_EQ(Replaced(names, "No places here"), "No places here");
}

TEST(NameGenerator, EachPersonPlaceholderGetsItsOwnDraw) {
    CNameGenerator names(nullptr);
    std::srand(11);
    bool differed = false;
    // Two separate draws can match by chance, so one equal pair proves nothing. The loop stops at
    // the first difference and fails only if all 50 pairs are equal.
    for (int32_t i = 0; i < 50 && !differed; ++i) {
        const std::string text = Replaced(names, "ZZ_FN|ZZ_FN");
        const size_t bar = text.find('|');
        ASSERT_NE(bar, std::string::npos);
        // Together with the check on the far side of the bar, this rules out an empty name
        // counting as a difference.
        ASSERT_GT(bar, 0u);
        ASSERT_LT(bar + 1, text.size());
        differed = text.substr(0, bar) != text.substr(bar + 1);
    }
    EXPECT_TRUE(differed);
}

TEST(NameGenerator, FilledInNamesAreNotSearchedAgain) {
    // A place whose name reads like placeholders used to be replaced over and over without end.
    CGameMap map(nullptr, nullptr);
    LevelInfo info;
    info.areaName = "ZZ_T ZZ_R";
    map.levelInfo = &info;
    CNameGenerator names(&map);
    // Only the placeholder from the original text is replaced; the ones brought in by the area
    // name stay as plain text.
    EXPECT_EQ(Replaced(names, "ZZ_T Saloon"), "ZZ_T ZZ_R Saloon");
}

TEST(NameGenerator, TypesWithoutTemplatesGetASpace) {
    CNameGenerator names(nullptr);
    // The list includes -1, so a negative type must be caught before it is used as an index.
    for (const int32_t type : {2, 3, 19, 20, 21, 24, 32, -1, 33}) {
        CHeapString name;
        names.MakeBuildingName(name, type);
        EXPECT_EQ(Text(name), " ") << type;
    }
    CHeapString hideout;
    names.MakeBuildingName(hideout, 22);
    EXPECT_EQ(Text(hideout), "Bandit Hideout");
}

// Every template of the data set names only placeholders that are filled in, and every type that has
// templates gets names from them.
TEST(NameGenerator, EveryShippedTemplateIsFilledInWhole) {
    CNameGenerator names(nullptr);
    int32_t files = 0;
    // The path is joined at compile time, so DV_NAMES_DIR has to be defined as a string literal.
    for (const auto& entry : std::filesystem::directory_iterator(DV_NAMES_DIR "/buildings")) {
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            SCOPED_TRACE(entry.path().filename().string() + ": " + line);
            const std::string filled = Replaced(names, line.c_str());
            EXPECT_EQ(filled.find("ZZ_"), std::string::npos);
            // A blank line in a template file fails here, as it would produce a building without a
            // name.
            EXPECT_FALSE(filled.empty());
        }
        // The first two characters of each file name are the building type, so 07 at the front
        // means type 7; std::stoi throws if they are not a number.
        const int32_t type = std::stoi(entry.path().filename().string().substr(0, 2));
        CHeapString name;
        names.MakeBuildingName(name, type);
        EXPECT_NE(Text(name), " ") << type;
    }
    // Guards against an empty folder, where the loop would check nothing and pass. Adding or
    // removing a template file means changing this number.
    EXPECT_EQ(files, 19);
}
