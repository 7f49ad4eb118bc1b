/*
 * Takes a screen from its layout text to the pixels a player would see. The application writes the
 * layout into a scratch folder and supplies solid-coloured sprites, a font and a text style; the
 * fixture opens the platform and loads the page from that file. Key and stylus events then go in
 * through WindowProc, and the tests check both the commands the application recorded and single
 * pixels of the last presented frame while a panel fades in and out.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/HandheldKey.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/Surface.h"
#include "engine/platform/Platform.h"
#include "engine/platform/host/headless/HeadlessHost.h"
#include "engine/ui/ReleaseUiElement.h"
#include "engine/ui/StyleSheet.h"
#include "engine/ui/UiRoot.h"
#include "tests/engine/core/ScratchFolder.h"
#include "tests/support/ColourSprite.h"
#include "tests/support/TestApplication.h"

namespace {

// A page on dark blue with a red logo, a white title and a button that opens a white panel with a back
// button; the panel fades in and out over half a second.
const char* const kDemoLayout = R"(
root = root_DEMO
    color = 0, 0, 64
    child = imgLogo
        position = 20, 20
    end
    child = txtTitle
        position = 20, 80
    end
    child = btnOpen
        position = 20, 120
    end
    actions
        onCommand = btnOpen, openPanel
        onCommand = btnBack, actionBack
    end
end
image = imgLogo
    set = spr_logo
end
text = txtTitle
    caption = "Dustvale"
    style = plain
end
button = btnOpen
    set = spr_btn
end
dialog = pnlInfo
    modal = position
    size_method = 1
    background = imgPanel
    child = btnBack
        position = 10, 60
    end
end
image = imgPanel
    set = spr_panel
end
button = btnBack
    set = spr_btn
    shoulder = left
end
action = openPanel
    create = pnlInfo, 100, 150, left, 1, 0, 0.5, 1, 0.5
end
)";

// The layout's blue of 64 keeps its top five bits in a 16-bit pixel: 64 / 8 = 8.
constexpr uint16_t kPageBlue = 0x0008;
constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kWhite = 0xFFFF;

// The engine's application with a sprite bank of solid pictures, one text style and a UI folder of the
// test's own layout files.
class CScreenApp : public CTestApplication {
public:
    // The layout refers to these sprites and to the style by name, so they must exist before the
    // page is loaded. The sizes fix the coordinates used in the tests: a 120x100 panel at (100,
    // 150) covers x 100 to 219 and y 150 to 249.
    bool Startup(int32_t width, int32_t height) override {
        if (!CTestApplication::Startup(width, height)) return false;
        AddSprite("spr_logo", {{40, 40, 255, 0, 0}});
        AddSprite("spr_panel", {{120, 100, 255, 255, 255}});
        AddSprite("spr_btn", {{60, 20, 128, 128, 128}, {60, 20, 255, 255, 0}, {60, 20, 0, 255, 0}});
        if (!font.Load(DV_FONT_DIR "/font_small.jpg")) return false;
        TextStyle* style = styles.AddStyle();
        if (style == nullptr) return false;
        style->name = "plain";
        style->r = style->g = style->b = 255;
        style->font = &font;
        // The length leaves out the terminating zero, so the file holds the layout text alone.
        return WriteWholeFile(
            folder.Path("demo_ui.txt"),
            std::vector<uint8_t>(kDemoLayout, kDemoLayout + std::char_traits<char>::length(kDemoLayout)));
    }
    // Key 6 for the left soft key is needed by the button that the layout binds with "shoulder =
    // left".
    int TranslateKey(int32_t keyCode) override {
        if (keyCode >= 37 && keyCode <= 40) return keyCode - 36;
        if (keyCode == kKeyCodeSoftLeft) return 6;
        return keyCode == kKeyCodeAction ? 5 : -1;
    }
    void GetUiDirectory(CHeapString& out) override { out = (folder.Folder() + "/").c_str(); }
    CImageResourceList* GetImageList() override { return &bank; }
    CStyleSheet* GetStyleSheet() override { return &styles; }

    // Returns the names recorded with one command number, oldest first, so back() is the latest.
    std::vector<std::string> Names(int command) const {
        std::vector<std::string> names;
        for (const Command& c : commands)
            if (c.command == command) names.push_back(c.name);
        return names;
    }

    CScratchFolder folder;
    CImageResourceList bank{this, 4};
    CStyleSheet styles{this};
    CBitmapFont font{this};

private:
    void AddSprite(const char* name, std::initializer_list<ColourFrame> frames) {
        AddColourSprite(*this, bank, name, frames);
    }
};

class ScreenFromLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        // The path holds the process id but no test name, so tests in one process share it and
        // depend on TearDown closing the platform.
        settings.lockPath =
            (std::filesystem::temp_directory_path() / ("dv_screen_" + std::to_string(getpid()) + ".lock"))
                .c_str();
        ASSERT_TRUE(platform.Open(&app));
        // The page can only be built after Open, since the application's Startup writes the file
        // that LoadLayout reads.
        page = new CUiRoot(&app);
        ASSERT_TRUE(page->LoadLayout("demo_ui.txt", nullptr));
        Tick();
    }
    void TearDown() override {
        // The page was built on the application, so it is released before the platform closes.
        ReleaseUiElement(page);
        platform.Close();
    }

    void Tick() {
        // 40 ms is longer than the 30 ms frame period, so each tick yields a frame. A fade of half
        // a second takes 12.5 ticks and is complete on the 13th.
        host.AdvanceClock(40);
        platform.OnFrameTimer();
    }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            Tick();
    }
    void Deliver(HostEventType type, int32_t code, int32_t px = 0, int32_t py = 0) {
        platform.WindowProc(HostEvent{type, code, px, py});
    }
    // Needs at least one presented frame; the Tick in SetUp provides it.
    uint16_t Pixel(int32_t px, int32_t py) const { return host.Frames().back().Pixel(px, py); }

    CHeadlessHost host;
    CHostSettings settings;
    CScreenApp app;
    CPlatform platform{host, settings};
    CUiRoot* page = nullptr;
};

TEST_F(ScreenFromLayoutTest, APanelOpensByKeyFadesInAndFadesOutOnItsBackButton) {
    ASSERT_FALSE(host.Frames().empty());
    EXPECT_EQ(Pixel(0, 0), kPageBlue) << "the page's fill";
    EXPECT_EQ(Pixel(30, 30), kRed) << "the logo";
    // Counts only fully white pixels in the title's area, so blended glyph edges do not matter and
    // the exact letter shapes are not fixed.
    int32_t ink = 0;
    for (int32_t py = 80; py < 100; ++py)
        for (int32_t px = 20; px < 120; ++px)
            ink += Pixel(px, py) == kWhite ? 1 : 0;
    EXPECT_GT(ink, 20) << "the title";
    EXPECT_NE(Pixel(25, 125), kPageBlue) << "the button";

    // The right arrow has no other button to move to, so the action key that follows must still
    // press btnOpen.
    Deliver(HostEventType::KeyDown, kKeyCodeRight);
    Deliver(HostEventType::KeyUp, kKeyCodeRight);
    Deliver(HostEventType::KeyDown, kKeyCodeAction);
    Deliver(HostEventType::KeyUp, kKeyCodeAction);
    EXPECT_EQ(app.Names(601), std::vector<std::string>{"btnOpen"}) << "the only button keeps the focus";
    EXPECT_EQ(app.Names(605), std::vector<std::string>{"openPanel"});
    EXPECT_TRUE(app.Names(600).empty()) << "the bound 600 became the action";

    Tick();
    EXPECT_NE(Pixel(105, 155), kWhite) << "the panel has only begun to fade in";
    // Eight ticks have now passed, 320 of the 500 ms, so the pixel must be a blend of panel and
    // page.
    Ticks(7);
    const uint16_t halfWay = Pixel(105, 155);
    EXPECT_NE(halfWay, kWhite);
    EXPECT_NE(halfWay, kPageBlue);
    // This makes 17 ticks or 680 ms, well past the end of the fade.
    Ticks(9);
    EXPECT_EQ(Pixel(105, 155), kWhite) << "opaque after half a second";
    EXPECT_EQ(Pixel(99, 155), kPageBlue) << "left of the panel";

    // The back button lies at (10, 60) inside the panel at (100, 150), so it starts at (110, 210)
    // on the screen and this tap falls inside it.
    Deliver(HostEventType::StylusDown, 0, 115, 215);
    Deliver(HostEventType::StylusUp, 0, 115, 215);
    EXPECT_EQ(app.Names(601).back(), "btnBack");
    EXPECT_EQ(app.Names(605).back(), "actionBack");
    Ticks(8);
    const uint16_t fading = Pixel(105, 155);
    EXPECT_NE(fading, kWhite);
    EXPECT_NE(fading, kPageBlue);
    Ticks(9);
    EXPECT_EQ(Pixel(105, 155), kPageBlue) << "faded out";
    EXPECT_TRUE(app.Names(606).empty()) << "removed one frame after its alpha reached 0";
    // The element is removed on the frame after the one that reached alpha 0; only then is command
    // 606 recorded, and the page no longer finds the panel.
    Tick();
    EXPECT_EQ(app.Names(606), std::vector<std::string>{"pnlInfo"});
    EXPECT_EQ(page->FindElement("pnlInfo"), nullptr);
    EXPECT_EQ(page->backStack.count, 0);
}

TEST_F(ScreenFromLayoutTest, ATapOpensThePanelAndTheLeftSoftKeyPressesItsBackButton) {
    Deliver(HostEventType::StylusDown, 0, 25, 125);
    Deliver(HostEventType::StylusUp, 0, 25, 125);
    EXPECT_EQ(app.Names(605), std::vector<std::string>{"openPanel"});
    Ticks(17);
    EXPECT_EQ(Pixel(105, 155), kWhite);

    // The stylus opened the panel and a key closes it, so the two input paths are mixed the other
    // way round from the test above.
    Deliver(HostEventType::KeyDown, kKeyCodeSoftLeft);
    Deliver(HostEventType::KeyUp, kKeyCodeSoftLeft);
    EXPECT_EQ(app.Names(601).back(), "btnBack") << "the soft key pressed the button bound to it";
    EXPECT_EQ(app.Names(605).back(), "actionBack");
    // 17 ticks carry the fade past its end and one more leaves room for the removal.
    Ticks(18);
    EXPECT_EQ(Pixel(105, 155), kPageBlue);
    EXPECT_EQ(app.Names(606), std::vector<std::string>{"pnlInfo"});
}

}  // namespace
