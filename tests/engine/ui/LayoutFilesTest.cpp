/*
 * Loads layouts, single elements and single actions from real files in a temporary UI folder, and
 * checks what the reader returns when a file or an argument is missing. The application supplies
 * the folder, and the reader takes a file name relative to it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "TextFixture.h"
#include "engine/ui/LayoutReader.h"
#include "tests/support/TestApplication.h"

namespace {

// An application whose UI folder is a temporary folder of plain files.
class CUiFolderApplication : public CTestApplication {
public:
    CUiFolderApplication() {
        packsOn = false;
        // The process id keeps test processes that run at the same time out of each other's
        // folders, which matters because the destructor deletes the whole folder.
        folder = std::filesystem::temp_directory_path() / ("dv_layout_files_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    ~CUiFolderApplication() override { std::filesystem::remove_all(folder); }

    void GetUiDirectory(CHeapString& out) override { out = (folder.string() + "/").c_str(); }

    // The stream is a temporary, so the file is flushed and closed before a reader opens it.
    void Write(const char* name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
    }

    std::filesystem::path folder;
};

TEST(LayoutFiles, LoadsLayoutsElementsAndActionsFromTheUiFolder) {
    CUiFolderApplication app;
    app.Write("menu_ui.txt",
              "root = root_MENU\nchild = btnPlay\nend\nend\nbutton = \"btnPlay\"\ncaption = Play\nend\n"
              "action = \"showHelp\"\ndestroy = pnlMenu\nend\n");
    LayoutReader reader;

    std::unique_ptr<CScreenLayout> layout(reader.LoadScreenLayout(&app, "menu_ui.txt"));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->descriptions.count, 2);
    EXPECT_NE(layout->FindAction("showHelp"), nullptr);

    // The quotes are part of the name asked for, and the file writes the name with them; the
    // loaded element has them removed.
    std::unique_ptr<CElementDesc> button(reader.LoadElementFromFile(&app, "menu_ui.txt", "\"btnPlay\""));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(Text(button->name), "btnPlay");

    std::unique_ptr<LayoutAction> action(reader.LoadActionFromFile(&app, "menu_ui.txt", "\"showHelp\""));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->steps.count, 1);
}

TEST(LayoutFiles, MissingFilesAndArgumentsGiveNull) {
    CUiFolderApplication app;
    app.Write("empty.txt", "// nothing\n");
    LayoutReader reader;
    EXPECT_EQ(reader.LoadScreenLayout(&app, "absent.txt"), nullptr);
    EXPECT_EQ(reader.LoadScreenLayout(nullptr, "empty.txt"), nullptr);
    EXPECT_EQ(reader.LoadElementFromFile(&app, nullptr, "\"x\""), nullptr);
    EXPECT_EQ(reader.LoadElementFromFile(&app, "absent.txt", "\"x\""), nullptr);
    EXPECT_EQ(reader.LoadActionFromFile(&app, "empty.txt", nullptr), nullptr);
    EXPECT_EQ(reader.LoadActionFromFile(&app, "absent.txt", "\"x\""), nullptr);

    // A file with nothing but comments is a valid, empty layout, in contrast to the null for a
    // missing file.
    std::unique_ptr<CScreenLayout> empty(reader.LoadScreenLayout(&app, "empty.txt"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->descriptions.count, 0);
}

}  // namespace
