/*
 * Checks how a list of languages and a table of strings are parsed, and how the two combine when
 * strings are loaded: the code of the chosen language becomes part of the string file's name.
 * Parsing tests hand bytes straight to the manager, while loading tests write files into a
 * Languages folder under a scratch directory. The list has to be read before LoadStrings for its
 * codes to count; otherwise language 0 means the English file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "game/common/LanguageManager.h"
#include "tests/engine/core/ScratchFolder.h"
#include "tests/support/TestApplication.h"

namespace {

class LanguageManagerTest : public testing::Test {
protected:
    void SetUp() override {
        app.appDirectory = folder.Folder() + "/";
        mkdir(folder.Path("Languages").c_str(), 0755);
    }

    void WriteLanguageFile(const std::string& name, const std::string& text) {
        ASSERT_TRUE(
            WriteWholeFile(folder.Path("Languages/" + name), std::vector<uint8_t>(text.begin(), text.end())));
    }

    // The length passed leaves out the string's terminating zero, so the parser sees just the
    // text's own bytes.
    void ParseList(const std::string& text) {
        manager.ParseLanguageList(reinterpret_cast<const uint8_t*>(text.data()),
                                  static_cast<int32_t>(text.size()));
    }

    void ParseStrings(const std::string& text) {
        manager.ParseStrings(reinterpret_cast<const uint8_t*>(text.data()),
                             static_cast<int32_t>(text.size()));
    }

    // An empty string is turned into "" before CStr is asked, so no test depends on what CStr
    // returns for one.
    static std::string Text(const CHeapString& text) { return text.IsEmpty() ? "" : text.CStr(); }

    // Members are destroyed in reverse order, so the manager goes before the application it points
    // to.
    CScratchFolder folder;
    CTestApplication app;
    CLanguageManager manager{&app};
};

TEST_F(LanguageManagerTest, EachListLineGivesItsFourSpaceEndedFields) {
    // The fourth space closes the code, so neither the trailing words nor the carriage return end
    // up in a field.
    ParseList(
        "2\nEnglish big_eng.png small_eng.png ENG trailing words\r\nDeutsch big_deu.png small_deu.png DEU "
        "\r\n");
    ASSERT_EQ(manager.Count(), 2);
    const char* expected[2][4] = {{"English", "big_eng.png", "small_eng.png", "ENG"},
                                  {"Deutsch", "big_deu.png", "small_deu.png", "DEU"}};
    for (int i = 0; i < 2; ++i) {
        const LanguageInfo& info = *manager.languages[i];
        EXPECT_EQ(info.index, i);
        EXPECT_EQ(Text(info.name), expected[i][0]);
        EXPECT_EQ(Text(info.bigFont), expected[i][1]);
        EXPECT_EQ(Text(info.smallFont), expected[i][2]);
        EXPECT_EQ(Text(info.code), expected[i][3]);
    }
}

TEST_F(LanguageManagerTest, AFieldNeedsItsSpace) {
    struct Case {
        const char* line;
        const char* fields[4];
    };
    // A field counts only once a space closes it. In the first line a carriage return follows ENG,
    // so the code stays empty. In the second, two spaces in a row close an empty big font, and
    // "small" still lands in the third field.
    const Case cases[] = {
        {"English big small ENG\r", {"English", "big", "small", ""}},
        {"English  small ENG ", {"English", "", "small", "ENG"}},
        {"English", {"", "", "", ""}},
        {"", {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        // One manager parses every case, so each list must replace the one before for the count to
        // stay at 1.
        ParseList(std::string("1\n") + c.line + "\n");
        ASSERT_EQ(manager.Count(), 1) << c.line;
        const LanguageInfo& info = *manager.languages[0];
        EXPECT_EQ(Text(info.name), c.fields[0]) << c.line;
        EXPECT_EQ(Text(info.bigFont), c.fields[1]) << c.line;
        EXPECT_EQ(Text(info.smallFont), c.fields[2]) << c.line;
        EXPECT_EQ(Text(info.code), c.fields[3]) << c.line;
    }
}

// The count line and the lines after the counted ones describe no language.
TEST_F(LanguageManagerTest, TheListHoldsExactlyTheCountedRecords) {
    ParseList("1 Spare fields on the count line \nEnglish b s ENG \nFrancais b s FRA \nItaliano b s ITA \n");
    ASSERT_EQ(manager.Count(), 1);
    ASSERT_EQ(manager.languages.count, 1);
    EXPECT_EQ(Text(manager.languages[0]->name), "English");
    EXPECT_EQ(Text(manager.languages[0]->code), "ENG");

    // The count wins over the lines present: three records exist and those without a line stay
    // empty.
    ParseList("3\nEnglish b s ENG \n");
    ASSERT_EQ(manager.Count(), 3);
    EXPECT_TRUE(manager.languages[2]->name.IsEmpty());

    // Without a leading number the count is 0, and the valid line below it is not read.
    ParseList("no count\nEnglish b s ENG \n");
    EXPECT_EQ(manager.Count(), 0);
}

TEST_F(LanguageManagerTest, EntryNIsTheTextAfterTheNthQuote) {
    // Entries are numbered by the order of their quotes, so "12|World| is entry 1 and its id is 1.
    // An entry with no bar at all, like the last, keeps the id -1.
    ParseStrings("5\n\"0|Hello|note|\n\"12|World|\"2|\"3||\"4");
    ASSERT_EQ(manager.stringCount, 5);
    EXPECT_EQ(Text(manager.String(0)), "Hello");
    EXPECT_EQ(Text(manager.String(1)), "World") << "whatever the first field says";
    EXPECT_EQ(manager.strings[1].id, 1);
    EXPECT_EQ(Text(manager.String(2)), "") << "a single bar: no text";
    EXPECT_EQ(Text(manager.String(3)), "");
    EXPECT_EQ(manager.strings[4].id, -1);
    EXPECT_EQ(Text(manager.String(4)), "");
    // An index outside the table gives a single space, which tells it apart from an entry whose
    // text is empty.
    EXPECT_EQ(Text(manager.String(5)), " ");
    EXPECT_EQ(Text(manager.String(-1)), " ");
}

TEST_F(LanguageManagerTest, TheTableHoldsExactlyTheCountedEntries) {
    ParseStrings("Bars |before| the first quote\n2\"0|One|\"1|Two|\"2|Three|\"3|Four|");
    EXPECT_EQ(manager.stringCount, 0) << "the count comes first";
    // Bars between the count and the first quote are skipped. With a count of 2, the entries Three
    // and Four are left out and index 2 is already out of range.
    ParseStrings("2|stray|bars|\"0|One|\"1|Two|\"2|Three|\"3|Four|");
    ASSERT_EQ(manager.stringCount, 2);
    EXPECT_EQ(Text(manager.String(0)), "One");
    EXPECT_EQ(Text(manager.String(1)), "Two");
    EXPECT_EQ(Text(manager.String(2)), " ");
    // The number is far too large for a 32-bit count, while the whole text is shorter than 30
    // bytes.
    ParseStrings("99999999999999999999\"0|Only|");
    EXPECT_LE(manager.stringCount, 30) << "a count beyond the file's size is cut";
    EXPECT_EQ(Text(manager.String(0)), "Only");
}

TEST_F(LanguageManagerTest, LanguageZerosStringsComeFromItsCode) {
    // German stands first here, so index 0 means the position in the list and not a fixed default
    // language.
    WriteLanguageFile("LangInfo.def", "2\nDeutsch b s DEU \nEnglish b s ENG \n");
    WriteLanguageFile("ResourceDEU.loc", "1\"0|Hallo|");
    WriteLanguageFile("ResourceENG.loc", "1\"0|Hello|");
    ASSERT_TRUE(manager.ReadLanguageList("LangInfo.def"));
    ASSERT_TRUE(manager.LoadStrings(0));
    EXPECT_EQ(Text(manager.String(0)), "Hallo");
    ASSERT_TRUE(manager.LoadStrings(1));
    EXPECT_EQ(manager.currentLanguage, 1);
    EXPECT_EQ(Text(manager.String(0)), "Hello");
}

TEST_F(LanguageManagerTest, ANameFromTheListChoosesTheStringFile) {
    struct Case {
        const char* list;
        int32_t language;
        const char* expected;
    };
    WriteLanguageFile("ResourceENG.loc", "1\"0|from ENG|");
    WriteLanguageFile("Resource.loc", "1\"0|from the empty code|");
    WriteLanguageFile("ResourceFRA.loc", "1\"0|from FRA|");
    // The second list has no space after FRA, so the code is empty and the name becomes
    // Resource.loc. Indexes 1 and -1 lie outside a list of one and fall back to ENG, as do codes
    // that contain a path separator of either kind.
    const Case cases[] = {
        {"1\nFrancais b s FRA \n", 0, "from FRA"},  {"1\nFrancais b s FRA\n", 0, "from the empty code"},
        {"1\nFrancais b s FRA \n", 1, "from ENG"},  {"1\nFrancais b s FRA \n", -1, "from ENG"},
        {"1\nSneaky b s ../FRA \n", 0, "from ENG"}, {"1\nSneaky b s ..\\FRA \n", 0, "from ENG"},
    };
    for (const Case& c : cases) {
        WriteLanguageFile("LangInfo.def", c.list);
        ASSERT_TRUE(manager.ReadLanguageList("LangInfo.def"));
        ASSERT_TRUE(manager.LoadStrings(c.language)) << c.list;
        EXPECT_EQ(Text(manager.String(0)), c.expected) << c.list << " language " << c.language;
    }
}

TEST_F(LanguageManagerTest, MissingFilesFailAndKeepWhatWasRead) {
    EXPECT_FALSE(manager.ReadLanguageList("LangInfo.def"));
    EXPECT_EQ(manager.Count(), 1) << "one language before any list";
    EXPECT_EQ(Text(manager.String(4)), " ") << "no table yet";
    EXPECT_FALSE(manager.LoadStrings(0));

    WriteLanguageFile("ResourceENG.loc", "1\"0|Hello|");
    ASSERT_TRUE(manager.LoadStrings(0)) << "without a list language 0 reads the English strings";
    WriteLanguageFile("LangInfo.def", "1\nFrancais b s FRA \n");
    ASSERT_TRUE(manager.ReadLanguageList("LangInfo.def"));
    // The code FRA is valid but has no file. That is a failure, not a fallback to English, and the
    // strings loaded earlier stay in place.
    EXPECT_FALSE(manager.LoadStrings(0));
    EXPECT_EQ(Text(manager.String(0)), "Hello");
}

}  // namespace
