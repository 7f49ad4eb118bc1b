/*
 * Checks the reader that turns sprite list text into entries of an image resource list. The
 * fixture's Read parses a string into a new list and copies the result into plain Entry values,
 * which can be compared and printed after the list is gone. The cases cover how set/end blocks
 * open and close, how frame numbers are inherited, and which file name patterns are accepted. The
 * last test goes through a real file and an application object, where repeated loads add to one
 * shared bank.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextFixture.h"
#include "engine/graphics/ImageHost.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/ui/ImageListFile.h"
#include "tests/engine/core/ScratchFolder.h"
#include "tests/support/TestApplication.h"

namespace {

// Declaring entries needs a host but loads nothing from it.
class CDeclaringHost : public CImageHost {
public:
    CSurfaceHost* GetSurfaceHost() override { return nullptr; }
    CFileContext* GetFileContext() override { return nullptr; }
    void GetImageDirectory(CHeapString& out) override { out = ""; }
    CImageResourceList* GetImageList() override { return nullptr; }
};

// Copy of one declared resource. In these cases kind is 1 for a sheet, 2 for "multi" and 3 for
// "multi_optional"; param holds the second number of a file line. The field order matters because
// the tables fill entries by position.
struct Entry {
    std::string name;
    int32_t kind;
    std::string file;
    std::string afile;
    int32_t frameCount;
    int32_t param;

    bool operator==(const Entry&) const = default;
};

// Lets the test library print readable entries on a mismatch. It has to stay in the same namespace
// as Entry to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Entry& e) {
    return out << e.name << " kind " << e.kind << " '" << e.file << "' '" << e.afile << "' " << e.frameCount
               << "/" << e.param;
}

std::vector<Entry> Entries(const CImageResourceList& list) {
    std::vector<Entry> entries;
    for (const CImageResource* r : list.items) {
        entries.push_back(
            {Text(r->name), r->kind, Text(r->colorFile), Text(r->alphaFile), r->frameCount, r->param});
    }
    return entries;
}

class ImageListFile : public ::testing::Test {
protected:
    // Each call uses its own list, so entries from one case cannot leak into the next. The
    // reader's return value is checked here too; with the default argument, even input that
    // declares nothing must be reported as success.
    std::vector<Entry> Read(const std::string& file, bool expected = true) {
        CImageResourceList list(&host, 10);
        auto stream = StreamOver(file);
        EXPECT_EQ(ReadImageList(*stream, list), expected) << file;
        return Entries(list);
    }

    CDeclaringHost host;
};

TEST_F(ImageListFile, DeclaresSheetsAndNumberedFiles) {
    EXPECT_EQ(Read("set = btn_play\nfile = menu_buttons.png, 4, 2\nafile = menu_buttons_a.png\nend\n"
                   "set = smoke, multi\nfile = smoke_%d.png, 8, 1\nend\n"),
              (std::vector<Entry>{{"btn_play", 1, "menu_buttons.png", "menu_buttons_a.png", 4, 2},
                                  {"smoke", 2, "smoke_%d.png", "", 8, 1}}));
    struct Case {
        const char* file;
        Entry entry;
    };
    // Without numbers the count is 1. A missing second number copies the count for a sheet (6
    // gives 6/6) but stays 0 for numbered files (3 gives 3/0). An unknown word after the name,
    // like "foo", still declares a sheet. In the last row the stray "end" and the nameless "set"
    // open nothing, or "set = a" would have been ignored as nested.
    const Case cases[] = {
        {"set = x\nend", {"x", 1, "", "", 1, 1}},
        {"set = a\nfile = a.png, 6\nend", {"a", 1, "a.png", "", 6, 6}},
        {"set = a\nfile = a.png, 6, 3\nend", {"a", 1, "a.png", "", 6, 3}},
        {"set = y, multi\nfile = y%02d.png, 5, 10\nend", {"y", 2, "y%02d.png", "", 5, 10}},
        {"set = y, multi_optional\nafile = y%d_a.png, 3\nend", {"y", 3, "", "y%d_a.png", 3, 0}},
        {"set = z, foo\nfile = z.png, 2\nend", {"z", 1, "z.png", "", 2, 2}},
        {"set = \"q q\", multi\nfile = \"q %d.png\"\nend", {"q q", 2, "q %d.png", "", 1, 0}},
        // Numbers stand on either line; the later one wins, and "afile" may come first.
        {"set = a\nafile = a_a.png, 4, 2\nfile = a.png\nend", {"a", 1, "a.png", "a_a.png", 4, 2}},
        {"set = a\nfile = a.png, 4, 2\nafile = a_a.png, 9\nend", {"a", 1, "a.png", "a_a.png", 9, 9}},
        // A "set" inside an open block does not close it; other keys are ignored.
        {"set = a\nset = b, multi\nframes = 7\nfile = a.png, 3\nend", {"a", 1, "a.png", "", 3, 3}},
        {"end\nset =\nset = a\nfile =\nend", {"a", 1, "", "", 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.file), std::vector<Entry>{c.entry}) << c.file;
}

// An entry is added only when its "end" is reached, so a block cut off by the end of the text
// vanishes while earlier ones stay. The read still succeeds.
TEST_F(ImageListFile, BlocksLeftOpenAreDropped) {
    EXPECT_TRUE(Read("set = a\nfile = a.png\n").empty());
    EXPECT_EQ(Read("set = a\nend\nset = b\nfile = b.png\n").size(), 1U);
    EXPECT_TRUE(Read("// comments only\n").empty());
}

// A pattern is formatted with one int, so conversions needing another type or a second argument
// are refused; "%*d", for example, takes an extra int for its width. The second check pairs a good
// file with a bad afile to show that either one drops the whole entry.
TEST_F(ImageListFile, PatternsThatFormatMoreThanOneIntegerAreNotDeclared) {
    const char* patterns[] = {"f_%s.png",  "f_%n.png", "f_%d_%d.png", "f_%ld.png",
                              "f_%*d.png", "f_%.png",  "f_%",         "f_%5.2f.png"};
    for (const char* pattern : patterns) {
        EXPECT_TRUE(Read(std::string("set = f, multi\nfile = ") + pattern + "\nend\n").empty()) << pattern;
        EXPECT_TRUE(
            Read(std::string("set = f, multi_optional\nfile = ok%d.png\nafile = ") + pattern + "\nend\n")
                .empty())
            << pattern;
    }
    // No conversion at all is allowed too, as are flags, width and precision. "%%" prints a
    // percent sign and uses no argument, so "100%%_%i.png" has just one conversion.
    for (const char* pattern : {"f.png", "f_%d.png", "f_%03d.png", "f_%-2.1x%%.png", "100%%_%i.png"}) {
        EXPECT_TRUE(IsFramePattern(pattern)) << pattern;
        EXPECT_EQ(Read(std::string("set = f, multi\nfile = ") + pattern + "\nend\n").size(), 1U) << pattern;
    }
    // Sheet file names are never formatted.
    EXPECT_EQ(Read("set = s\nfile = s_%s.png\nend\n").size(), 1U);
    EXPECT_FALSE(IsFramePattern(nullptr));
}

// An application with a sprite bank whose UI files lie in a scratch folder.
class CSpriteBankApplication : public CTestApplication {
public:
    CSpriteBankApplication() : bank(&host, 10) { packsOn = false; }
    CImageResourceList* GetImageList() override { return withBank ? &bank : nullptr; }

    // Must be declared before bank: members are built in declaration order, and bank receives this
    // host's address in the constructor.
    CDeclaringHost host;
    CImageResourceList bank;
    bool withBank = true;
};

TEST(ImageListFiles, LoadFromAPathIntoTheApplicationsSpriteBank) {
    CScratchFolder folder;
    const std::string text = "set = a\nend\nset = b, multi\nfile = b%d.png, 2\nend\n";
    ASSERT_TRUE(WriteWholeFile(folder.Path("sprites.txt"), std::vector<uint8_t>(text.begin(), text.end())));
    CSpriteBankApplication app;
    const CHeapString path(folder.EnginePath("sprites.txt").c_str());

    EXPECT_TRUE(LoadImageListFile(&app, path));
    EXPECT_EQ(app.bank.GetCount(), 2);
    // Each load appends; names are not checked for repeats.
    EXPECT_TRUE(LoadImageListFile(&app, path));
    EXPECT_EQ(app.bank.GetCount(), 4);
    // After the second load "b" exists at positions 1 and 3, and Find returns the earlier one.
    EXPECT_EQ(app.bank.Find("b"), app.bank.items[1]);

    // Three separate ways to fail: no such file, no application, and an application without a
    // bank.
    EXPECT_FALSE(LoadImageListFile(&app, folder.EnginePath("absent.txt").c_str()));
    EXPECT_FALSE(LoadImageListFile(nullptr, path));
    app.withBank = false;
    EXPECT_FALSE(LoadImageListFile(&app, path));
}

}  // namespace
