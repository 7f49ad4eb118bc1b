/*
 * Drives the button, check box and tuner of the UI through a small test application, then checks
 * the pixels they draw and the commands they send. A fixture puts the application, a recording
 * screen node, a description and a placement together, and each test builds its widget from these
 * and calls InitFromLayout before using it. Input enters either through the application's
 * OnPointer, which also exercises the pointer capture, or straight through the widget's own
 * methods. Commands arrive in the screen node's list, so a test can compare both their order and
 * their data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/ButtonDesc.h"
#include "engine/ui/CheckBoxDesc.h"
#include "engine/ui/TunerDesc.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCheckBox.h"
#include "engine/ui/UiTuner.h"
#include "tests/engine/ui/WidgetTestApp.h"
#include "tests/support/TestNode.h"

namespace {

// Drawn pixels are compared with these for exact equality, so a blended or half-covered pixel
// matches none of the saturated colours. Black doubles as the background that ClearScreen(0, 0, 0)
// leaves, which is how a test sees that nothing was drawn at a point.
const uint16_t kBlack = 0;
const uint16_t kGrey = Colour565(128, 128, 128);
const uint16_t kYellow = Colour565(255, 255, 0);
const uint16_t kRed = Colour565(255, 0, 0);
const uint16_t kGreen = Colour565(0, 255, 0);
const uint16_t kBlue = Colour565(0, 0, 255);
const uint16_t kCyan = Colour565(0, 255, 255);
const uint16_t kWhite = Colour565(255, 255, 255);

// The third argument of OnPointer: the stylus goes down, is lifted, or is dragged while down.
constexpr int kDown = 1;
constexpr int kUp = 2;
constexpr int kMove = 3;

// A screen with a button of three 40 x 20 frames (grey, yellow, red) at (20, 30), centred on (40, 40),
// captioned "OK" in blue; `other` can take the screen's focus from it.
struct ButtonScreen {
    // The order of these members matters: the screen is built on the application and `other` on
    // the screen, and destruction runs the opposite way. Widgets are declared after the fixture in
    // each test, so they go before the nodes they hang on.
    CWidgetTestApp app;
    CTestNode screen{&app};
    CTestNode other{&screen};
    CButtonDesc desc;
    Placement placement;

    ButtonScreen() {
        screen.SetRect(0, 0, 240, 320);
        other.SetRect(200, 300, 10, 10);
        app.AddStyle("blue", 0, 0, 255, 0);
        // Each frame is listed as width, height, red, green, blue. The frames differ only in
        // colour, so one pixel is enough to tell which of them was drawn.
        app.AddSprite("btn_ok", {{40, 20, 128, 128, 128}, {40, 20, 255, 255, 0}, {40, 20, 255, 0, 0}});
        desc.name = "btnOk";
        desc.picture.usesSet = true;
        desc.picture.set = "btn_ok";
        desc.text.caption = "OK";
        desc.text.style = "blue";
        // With 40 x 20 frames this covers columns 20 to 59 and rows 30 to 49, the limits that the
        // pixel and hit checks below probe.
        placement.x = 20;
        placement.y = 30;
    }

    // Reduces the recorded commands to their numbers, in order of arrival, so that a missing,
    // extra or swapped command fails a single comparison. Names, senders and data are read from
    // screen.commands directly.
    std::vector<int> Commands() const {
        std::vector<int> numbers;
        for (const CTestNode::Command& c : screen.commands)
            numbers.push_back(c.command);
        return numbers;
    }
};

// The smallest rectangle around the pixels inside the area that are exactly `ink`: the fully covered
// pixels of a text, whatever it is drawn over.
struct Box {
    // Starts inside out, beyond the 240 x 320 screen on one side and below zero on the other, so
    // the first matching pixel sets all four sides. If no pixel matches, right stays less than
    // left, and callers test for that before they use the box.
    int32_t left = 1000, top = 1000, right = -1, bottom = -1;
};
// x1 and y1 are exclusive, while the sides of the returned box are inclusive: a single matching
// pixel at (25, 35) gives left = right = 25 and top = bottom = 35.
Box InkBox(const CWidgetTestApp& app, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t ink) {
    Box box;
    for (int32_t py = y0; py < y1; ++py)
        for (int32_t px = x0; px < x1; ++px) {
            if (app.PixelAt(px, py) != ink) continue;
            box.left = std::min(box.left, px);
            box.right = std::max(box.right, px);
            box.top = std::min(box.top, py);
            box.bottom = std::max(box.bottom, py);
        }
    return box;
}

TEST(UiButton, DrawsTheNormalFocusedAndPressedFramesCentred) {
    ButtonScreen s;
    s.desc.text.caption = "";
    CUiButton button(&s.screen, nullptr, &s.desc, &s.placement);
    ASSERT_TRUE(button.InitFromLayout());
    EXPECT_EQ(button.stateCount, 3);
    EXPECT_EQ(button.GetCenter().x, 40);
    EXPECT_EQ(button.GetCenter().y, 40);

    struct Case {
        bool focused;
        bool pressed;
        uint16_t colour;
    };
    // The last case shows that a press outranks the focus: the red third frame appears even when
    // the focus is elsewhere.
    for (const Case& c : {Case{false, false, kGrey}, Case{true, false, kYellow}, Case{true, true, kRed},
                          Case{false, true, kRed}}) {
        s.app.ClearScreen(0, 0, 0);
        // The cast gives both branches of the conditional the common type CUiNode*; pointers to
        // two different widget classes would not convert to each other.
        s.screen.SetFocus(c.focused ? static_cast<CUiNode*>(&button) : &s.other);
        // Setting the flag directly selects the frame without going through the pointer handling,
        // so no command or capture is involved.
        button.pressed = c.pressed;
        button.Draw();
        EXPECT_EQ(s.app.PixelAt(20, 30), c.colour) << c.focused << c.pressed;
        // The far corner of the frame is 20 + 40 - 1 = 59 and 30 + 20 - 1 = 49, so column 60 must
        // still be background.
        EXPECT_EQ(s.app.PixelAt(59, 49), c.colour);
        EXPECT_EQ(s.app.PixelAt(60, 49), kBlack);
        EXPECT_EQ(s.app.PixelAt(19, 30), kBlack);
    }

    s.app.ClearScreen(0, 0, 0);
    // The last case of the loop left the button pressed, so the red frame is drawn again, now over
    // columns 21 to 60 and rows 31 to 50.
    button.pressShift = true;
    button.Draw();
    EXPECT_EQ(s.app.PixelAt(20, 30), kBlack) << "a press-shifted button moves right and down";
    EXPECT_EQ(s.app.PixelAt(21, 31), kRed);
    EXPECT_EQ(s.app.PixelAt(60, 50), kRed);
}

TEST(UiButton, DrawsItsCaptionCentredInItsStyleAndShiftsItWhilePressed) {
    ButtonScreen s;
    ASSERT_TRUE(s.app.fontLoaded);
    CUiButton button(&s.screen, nullptr, &s.desc, &s.placement);
    ASSERT_TRUE(button.InitFromLayout());
    // Keeps the button on its grey frame, so blue can come from the caption alone.
    s.screen.SetFocus(&s.other);
    button.Draw();
    const Box box = InkBox(s.app, 20, 30, 60, 50, kBlue);
    ASSERT_GE(box.right, box.left) << "the caption was drawn in its style's blue";
    // The tolerances allow for glyphs whose ink does not fill their cell evenly, and for the
    // rounding of the halves.
    EXPECT_NEAR((box.left + box.right) / 2, 40, 2);
    EXPECT_NEAR((box.top + box.bottom) / 2, 40, 3);

    s.app.ClearScreen(0, 0, 0);
    // pressShift is left off here: the caption moves by a pixel with the press even though the
    // frame itself would stay.
    button.pressed = true;
    button.Draw();
    const Box pressed = InkBox(s.app, 20, 30, 60, 50, kBlue);
    EXPECT_EQ(pressed.left, box.left + 1);
    EXPECT_EQ(pressed.top, box.top + 1);

    s.app.ClearScreen(0, 0, 0);
    // Opaque at once, and fade-blocked until its start frame a second from now.
    button.StartFadeIn(0x100, 0);
    ASSERT_TRUE(button.IsFadeBlocked());
    // The button is still marked pressed, so the fade is what suppresses the shift. Calling
    // DrawCaption directly tests the caption apart from the rest of Draw.
    button.DrawCaption();
    const Box fading = InkBox(s.app, 20, 30, 60, 50, kBlue);
    EXPECT_EQ(fading.left, box.left) << "no shift while fading";
}

TEST(UiButton, DisabledFourFrameButtonMeasuresByItsDisabledFrameButDrawsNormal) {
    ButtonScreen s;
    s.app.AddSprite(
        "btn_four",
        {{20, 10, 128, 128, 128}, {20, 10, 255, 255, 0}, {20, 10, 255, 0, 0}, {30, 12, 0, 0, 255}});
    s.desc.picture.set = "btn_four";
    s.desc.text.caption = "";
    CUiButton button(&s.screen, nullptr, &s.desc, &s.placement);
    ASSERT_TRUE(button.InitFromLayout());
    EXPECT_EQ(button.stateCount, 4);
    button.enabled = false;
    s.screen.SetFocus(&s.other);
    // The size follows the state frame, here the fourth one of 30 x 12, while Draw falls back to
    // frame 0.
    EXPECT_EQ(button.GetStateFrame(), 3);
    EXPECT_EQ(button.GetSize().w, 30);
    EXPECT_EQ(button.GetSize().h, 12);
    button.Draw();
    // The disabled frame's centre is (20 + 15, 30 + 6) = (35, 36). The 20 x 10 normal frame around
    // it covers columns 25 to 44, so column 25 is grey and column 24 is background.
    EXPECT_EQ(s.app.PixelAt(30, 36), kGrey) << "frame 0 centred on the disabled frame's centre";
    EXPECT_EQ(s.app.PixelAt(25, 36), kGrey);
    EXPECT_EQ(s.app.PixelAt(24, 36), kBlack);
}

// 601 reports the press and 600 the activation, which needs the release to land on the button.
// Between the two the button holds the capture, so it gets the events wherever the stylus goes.
TEST(UiButton, StylusPressAndReleaseInsideSend601Then600AndHoldTheCapture) {
    ButtonScreen s;
    CUiButton button(&s.screen, nullptr, &s.desc, &s.placement);
    ASSERT_TRUE(button.InitFromLayout());
    s.app.OnPointer(30, 35, kDown);
    EXPECT_TRUE(button.pressed);
    EXPECT_EQ(s.app.GetPointerCapture(), &button);
    s.app.OnPointer(40, 40, kUp);
    EXPECT_FALSE(button.pressed);
    EXPECT_EQ(s.app.GetPointerCapture(), nullptr);
    ASSERT_EQ(s.Commands(), (std::vector<int>{601, 600}));
    EXPECT_EQ(s.screen.commands[0].name, "btnOk");
    EXPECT_EQ(s.screen.commands[1].sender, &button);
}

TEST(UiButton, ReleaseOutsideSendsOnlyThePressAndMovesTrackThePoint) {
    ButtonScreen s;
    CUiButton button(&s.screen, nullptr, &s.desc, &s.placement);
    ASSERT_TRUE(button.InitFromLayout());
    s.app.OnPointer(30, 35, kDown);
    // This point is far off the button; the event still reaches it because the press took the
    // capture.
    s.app.OnPointer(100, 100, kMove);
    EXPECT_FALSE(button.pressed) << "dragged off";
    s.app.OnPointer(59, 49, kMove);
    EXPECT_TRUE(button.pressed) << "and back on";
    s.app.OnPointer(60, 49, kMove);
    EXPECT_FALSE(button.pressed) << "the right edge is outside";
    s.app.OnPointer(150, 150, kUp);
    // Sliding off and back on sends nothing: moves change the pressed flag, and the release at
    // (150, 150) gives no 600.
    EXPECT_EQ(s.Commands(), (std::vector<int>{601}));
    EXPECT_EQ(s.app.GetPointerCapture(), nullptr);
    EXPECT_FALSE(button.pressed);
}

// A button that loses its ability to take input between press and release must still give the
// capture back, or it would go on receiving the stylus. Each way of losing it gets a fresh screen,
// so the commands of one case do not add to the next.
TEST(UiButton, StylusUpAlwaysReleasesTheCapture) {
    enum Change { kDisabled, kHidden, kFading };
    for (Change change : {kDisabled, kHidden, kFading}) {
        ButtonScreen s;
        CUiButton button(&s.screen, nullptr, &s.desc, &s.placement);
        ASSERT_TRUE(button.InitFromLayout());
        s.app.OnPointer(30, 35, kDown);
        ASSERT_EQ(s.app.GetPointerCapture(), &button);
        if (change == kDisabled) button.enabled = false;
        if (change == kHidden) button.Hide();
        if (change == kFading) button.StartFadeOut(0, 0x100);
        // Runs one update between the change and the release, so the button meets the stylus-up
        // with its new state already processed.
        button.Update();
        s.app.OnPointer(30, 35, kUp);
        EXPECT_EQ(s.app.GetPointerCapture(), nullptr) << change;
        EXPECT_FALSE(button.pressed) << change;
        EXPECT_EQ(s.Commands(), (std::vector<int>{601})) << "no activation once it cannot take input";
        // A new press well outside the button must find no owner, which shows that no binding to
        // the old one was left behind.
        s.app.OnPointer(120, 120, kDown);
        EXPECT_EQ(s.app.GetPointerCapture(), nullptr) << "later taps are not bound to it";
    }
}

// Key 5 is the action key. Its press sends 601 and its release 600, while another key such as 3 is
// reported as handled but sends nothing.
TEST(UiButton, ActionKeySendsPressAndActivationAndSwallowsOtherKeys) {
    ButtonScreen s;
    CUiButton button(&s.screen, nullptr, &s.desc, &s.placement);
    ASSERT_TRUE(button.InitFromLayout());
    // The release does not check for an earlier press, so it sends the first 600 in the list
    // below.
    EXPECT_TRUE(button.OnKey(5, false)) << "a release without a press";
    EXPECT_TRUE(button.OnKey(5, true));
    EXPECT_TRUE(button.pressed);
    EXPECT_TRUE(button.OnKey(5, false));
    EXPECT_TRUE(button.OnKey(3, true));
    EXPECT_EQ(s.Commands(), (std::vector<int>{600, 601, 600}));

    button.enabled = false;
    // A refused key returns false, unlike a swallowed one, so the caller can tell the two apart.
    // The unchanged count of three at the end confirms that neither refusal sent a command.
    EXPECT_FALSE(button.OnKey(5, true));
    button.enabled = true;
    button.StartFadeIn(0, 0x100);
    EXPECT_FALSE(button.OnKey(5, true)) << "fade-blocked";
    EXPECT_FALSE(button.OnPointer(40, 40, kDown));
    EXPECT_EQ(s.Commands().size(), 3u);
}

TEST(UiButton, HitsAreInsideTheStateFrameOrTheCaption) {
    ButtonScreen s;
    ASSERT_TRUE(s.app.fontLoaded);
    CUiButton button(&s.screen, nullptr, &s.desc, &s.placement);
    ASSERT_TRUE(button.InitFromLayout());
    EXPECT_TRUE(button.HitTest(20, 30));
    EXPECT_TRUE(button.HitTest(59, 49));
    // The right and bottom edges are exclusive: 20 + 40 = 60 and 30 + 20 = 50 already miss.
    EXPECT_FALSE(button.HitTest(60, 40));
    EXPECT_FALSE(button.HitTest(40, 50));

    // No sprite was added under this name, so the button has no frames, yet InitFromLayout
    // succeeds and the caption takes over as the hit area.
    s.desc.picture.set = "btn_missing";
    CUiButton text(&s.screen, nullptr, &s.desc, &s.placement);
    ASSERT_TRUE(text.InitFromLayout());
    EXPECT_EQ(text.stateCount, 0);
    const int32_t textW = s.app.font.GetTextWidth("OK");
    const UiPoint c = text.GetCenter();
    // The caption's span is half-open like a frame's: it starts half the text width left of the
    // centre, and the column half a width to the right is outside.
    EXPECT_TRUE(text.HitTest(c.x - textW / 2, c.y));
    EXPECT_FALSE(text.HitTest(c.x + textW / 2, c.y));
    text.caption = "";
    EXPECT_FALSE(text.HitTest(c.x, c.y));
}

// Side 2 is the right shoulder, as the layout reader stores it. A container finds the button among
// its children by this number, and passes over it once it is hidden.
TEST(UiButton, ShoulderSideAndCommandNameAreTheButtonsOwn) {
    ButtonScreen s;
    s.desc.shoulder = 2;
    CUiButton button(&s.screen, nullptr, &s.desc, &s.placement);
    ASSERT_TRUE(button.InitFromLayout());
    EXPECT_EQ(button.GetShoulderSide(), 2);
    // The description's name is not copied into commandName; that stays null after the set-up.
    EXPECT_EQ(button.commandName, nullptr);
    CUiElement container(&s.screen, nullptr, nullptr, nullptr);
    CUiButton inside(&container, nullptr, &s.desc, &s.placement);
    ASSERT_TRUE(inside.InitFromLayout());
    EXPECT_EQ(container.FindShoulderButton(2), &inside);
    EXPECT_EQ(container.FindShoulderButton(1), nullptr);
    inside.Hide();
    EXPECT_EQ(container.FindShoulderButton(2), nullptr);
}

// A check box of 12 x 12 frames: unchecked grey/yellow, checked green/cyan, captioned "Mute" beside it.
struct CheckScreen : ButtonScreen {
    // Added to the inherited fixture, whose application, screen, placement and "blue" style the
    // check box tests reuse. The inherited button description is not used by them.
    CCheckBoxDesc box;

    CheckScreen() {
        app.AddSprite("chk_off", {{12, 12, 128, 128, 128}, {12, 12, 255, 255, 0}});
        app.AddSprite("chk_on", {{12, 12, 0, 255, 0}, {12, 12, 0, 255, 255}});
        box.name = "chkMute";
        box.picture.usesSet = true;
        box.picture.set = "chk_off";
        box.checkedPicture.usesSet = true;
        box.checkedPicture.set = "chk_on";
        box.text.caption = "Mute";
        box.text.style = "blue";
    }
};

TEST(UiCheckBox, DrawsItsTwoStatesWithTheCaptionBeside) {
    CheckScreen s;
    ASSERT_TRUE(s.app.fontLoaded);
    CUiCheckBox check(&s.screen, nullptr, &s.box, &s.placement);
    ASSERT_TRUE(check.InitFromLayout());
    EXPECT_TRUE(check.pressShift);
    // The gap between box and caption is as wide as one space in the loaded font, so the expected
    // sizes are computed from the font instead of written as numbers.
    const int32_t space = s.app.font.GetTextWidth(" ");
    EXPECT_EQ(check.GetTextOffset(), space);
    EXPECT_EQ(check.GetSize().w, 12 + s.app.font.GetTextWidth("Mute") + space);
    EXPECT_EQ(check.GetSize().h, std::max(12, s.app.font.GetLineHeight()));

    struct Case {
        bool checked;
        bool focused;
        uint16_t colour;
    };
    // The checked flag chooses the picture and the focus chooses the frame within it, which gives
    // four distinct colours.
    for (const Case& c : {Case{false, false, kGrey}, Case{false, true, kYellow}, Case{true, false, kGreen},
                          Case{true, true, kCyan}}) {
        s.app.ClearScreen(0, 0, 0);
        check.checked = c.checked;
        s.screen.SetFocus(c.focused ? static_cast<CUiNode*>(&check) : &s.other);
        check.Draw();
        EXPECT_EQ(s.app.PixelAt(20, 30), c.colour) << c.checked << c.focused;
        // The 12 x 12 box at (20, 30) ends at (31, 41), so row 42 is background.
        EXPECT_EQ(s.app.PixelAt(31, 41), c.colour);
        EXPECT_EQ(s.app.PixelAt(31, 42), kBlack);
    }
    // Searches from column 32, the first one right of the box, in what the last case drew. The box
    // is cyan there, so blue pixels belong to the caption. The limits below leave a pixel of play
    // for the glyphs' own margins.
    const Box caption = InkBox(s.app, 32, 0, 240, 320, kBlue);
    ASSERT_GE(caption.right, caption.left);
    EXPECT_GE(caption.left, 32 + space - 1) << "the caption stands a space beside the box";
    EXPECT_LT(caption.right, 32 + space + s.app.font.GetTextWidth("Mute") + 1);
}

// An activation sends 604 with the new state as its data, where a plain button sends 600. The
// press still sends 601 first.
TEST(UiCheckBox, EachActivationTogglesAndReports604WithTheNewState) {
    CheckScreen s;
    CUiCheckBox check(&s.screen, nullptr, &s.box, &s.placement);
    ASSERT_TRUE(check.InitFromLayout());
    s.app.OnPointer(22, 32, kDown);
    EXPECT_EQ(s.app.GetPointerCapture(), &check);
    s.app.OnPointer(22, 32, kUp);
    EXPECT_TRUE(check.checked);
    check.OnKey(5, true);
    check.OnKey(5, false);
    EXPECT_FALSE(check.checked);
    s.app.OnPointer(22, 32, kDown);
    s.app.OnPointer(200, 200, kUp);
    EXPECT_FALSE(check.checked) << "a release outside changes nothing";
    // Two full activations give 601, 604 twice, first with 1 and then with 0; the last 601 is the
    // press whose release fell outside.
    ASSERT_EQ(s.Commands(), (std::vector<int>{601, 604, 601, 604, 601}));
    EXPECT_EQ(s.screen.commands[1].data, 1);
    EXPECT_EQ(s.screen.commands[3].data, 0);
    EXPECT_EQ(s.screen.commands[3].name, "chkMute");
}

// A check box turns pressShift on by itself, so a press moves its picture to (21, 31) without the
// test asking for it.
TEST(UiCheckBox, PressedBoxShiftsByAPixel) {
    CheckScreen s;
    CUiCheckBox check(&s.screen, nullptr, &s.box, &s.placement);
    ASSERT_TRUE(check.InitFromLayout());
    s.screen.SetFocus(&s.other);
    check.pressed = true;
    check.Draw();
    EXPECT_EQ(s.app.PixelAt(20, 30), kBlack);
    EXPECT_EQ(s.app.PixelAt(21, 31), kYellow) << "two frames: a press shows the second";
}

// A slider over a 200 x 10 blue track with a red fill and a handle of three 6 x 6 frames.
struct TunerScreen {
    CWidgetTestApp app;
    CTestNode screen{&app};
    CTestNode other{&screen};
    CTunerDesc desc;
    Placement placement;

    TunerScreen() {
        screen.SetRect(0, 0, 240, 320);
        app.AddSprite("tun_track", {{200, 10, 0, 0, 255}});
        app.AddSprite("tun_fill", {{200, 10, 255, 0, 0}});
        app.AddSprite("tun_handle", {{6, 6, 0, 255, 0}, {6, 6, 255, 255, 0}, {6, 6, 255, 255, 255}});
        desc.name = "tuner_volume";
        desc.tunerId = "tun_track";
        desc.fullId = "tun_fill";
        desc.handleId = "tun_handle";
        // The value runs from 0 to 100 over 200 pixels, so one step of 10 is 20 pixels.
        desc.step = 10;
        desc.max = 100;
        placement.x = 20;
        placement.y = 100;
    }
};

// The tuner starts at 50, and 200 x 50 / 100 puts the handle 100 pixels along the track, at column
// 20 + 100 = 120. The fill covers the track up to there.
TEST(UiTuner, DrawsTheFillUpToTheHandleAndTheTrackBeyond) {
    TunerScreen s;
    CUiTuner tuner(&s.screen, nullptr, &s.desc, &s.placement);
    ASSERT_TRUE(tuner.InitFromLayout());
    EXPECT_EQ(tuner.value, 50);
    EXPECT_EQ(tuner.handlePosition, 100);
    EXPECT_EQ(tuner.GetSize().w, 200);
    EXPECT_EQ(tuner.GetSize().h, 10);
    s.screen.SetFocus(&s.other);
    tuner.Draw();
    EXPECT_EQ(s.app.PixelAt(20, 100), kRed);
    // These two points sit on row 100, above the handle, which covers columns 117 to 122 and rows
    // 102 to 107. They show the fill and the track on either side of column 120.
    EXPECT_EQ(s.app.PixelAt(116, 100), kRed);
    EXPECT_EQ(s.app.PixelAt(124, 100), kBlue);
    EXPECT_EQ(s.app.PixelAt(219, 109), kBlue);
    EXPECT_EQ(s.app.PixelAt(220, 109), kBlack);
    EXPECT_EQ(s.app.PixelAt(117, 102), kGreen) << "the handle centred on (120, 105)";
    EXPECT_EQ(s.app.PixelAt(122, 107), kGreen);
    EXPECT_EQ(s.app.PixelAt(123, 107), kBlue);

    s.screen.SetFocus(&tuner);
    tuner.Draw();
    EXPECT_EQ(s.app.PixelAt(120, 105), kYellow) << "focused";
    tuner.grabbed = true;
    tuner.Draw();
    // The shifted third frame covers columns 118 to 123 and rows 103 to 108, so this is its last
    // pixel; the unshifted handle would not reach it.
    EXPECT_EQ(s.app.PixelAt(123, 108), kWhite) << "grabbed, a pixel right and down";
    tuner.grabbed = false;
    tuner.SetAlpha(0x8000);
    tuner.Draw();
    // The tuner still has the focus, so frame 1 would be expected if it were opaque. The frame
    // number is checked because a blended pixel would match none of the plain colours.
    EXPECT_EQ(tuner.handlePicture.frame, 0) << "no focus frame while see-through";
}

TEST(UiTuner, WithoutAFillDrawsTheWholeTrack) {
    TunerScreen s;
    s.desc.fullId = "";
    CUiTuner tuner(&s.screen, nullptr, &s.desc, &s.placement);
    ASSERT_TRUE(tuner.InitFromLayout());
    tuner.Draw();
    // Both samples lie on row 100, above the handle, so it cannot hide the ends of the track.
    EXPECT_EQ(s.app.PixelAt(20, 100), kBlue);
    EXPECT_EQ(s.app.PixelAt(219, 100), kBlue);

    s.desc.tunerId = "";
    CUiTuner nothing(&s.screen, nullptr, &s.desc, &s.placement);
    EXPECT_FALSE(nothing.InitFromLayout()) << "neither track nor fill";
}

// The offset is taken off first, the rest is scaled to the value range and rounded to the nearest
// step, and the handle then moves to the rounded value. For p = 67 that is 57 pixels, 57 x 100 /
// 200 = 28.5, value 30, handle 60. A position off either end counts as that end.
TEST(UiTuner, StylusPositionsSnapToTheNearerStep) {
    struct Case {
        int32_t p;
        int32_t value;
        int32_t handle;
    };
    // Step 10, maximum 100, usable length 200 after 10 pixels at each end.
    for (const Case& c : {Case{10 + 57, 30, 60}, Case{10 + 50, 30, 60}, Case{10 + 49, 20, 40}, Case{-5, 0, 0},
                          Case{10, 0, 0}, Case{10 + 250, 100, 200}, Case{10 + 199, 100, 200},
                          Case{10 + 195, 100, 200}, Case{10 + 189, 90, 180}}) {
        TunerScreen s;
        s.app.AddSprite("tun_long", {{220, 10, 0, 0, 255}});
        s.desc.tunerId = "tun_long";
        s.desc.offsetLeft = 10;
        s.desc.offsetRight = 10;
        CUiTuner tuner(&s.screen, nullptr, &s.desc, &s.placement);
        ASSERT_TRUE(tuner.InitFromLayout());
        tuner.SetFromPosition(c.p);
        EXPECT_EQ(tuner.value, c.value) << c.p;
        EXPECT_EQ(tuner.handlePosition, c.handle) << c.p;
    }
}

// The grab itself already sets the value: 40 pixels along a track of 200 is 20. The move lies
// below the track and still counts, since the tuner has the capture and a horizontal one follows x
// alone.
TEST(UiTuner, GrabReports603AndEveryMoveAndTheRelease602) {
    TunerScreen s;
    CUiTuner tuner(&s.screen, nullptr, &s.desc, &s.placement);
    ASSERT_TRUE(tuner.InitFromLayout());
    s.app.OnPointer(20 + 40, 105, kDown);
    EXPECT_TRUE(tuner.grabbed);
    EXPECT_EQ(s.app.GetPointerCapture(), &tuner);
    s.app.OnPointer(20 + 100, 150, kMove);
    s.app.OnPointer(300, 150, kUp);
    EXPECT_FALSE(tuner.grabbed);
    EXPECT_EQ(s.app.GetPointerCapture(), nullptr);
    ASSERT_EQ(s.screen.commands.size(), 3u);
    EXPECT_EQ(s.screen.commands[0].command, 603);
    EXPECT_EQ(s.screen.commands[0].data, 20);
    EXPECT_EQ(s.screen.commands[1].command, 602);
    EXPECT_EQ(s.screen.commands[1].data, 50);
    EXPECT_EQ(s.screen.commands[2].command, 602);
    EXPECT_EQ(s.screen.commands[2].data, 100) << "released past the end";
    EXPECT_EQ(s.screen.commands[2].name, "tuner_volume");
}

TEST(UiTuner, ArrowKeysStepTheValueWithinItsRange) {
    struct Case {
        bool vertical;
        bool sideKeys;
        int increase;
        int decrease;
        int ignored;
    };
    // A horizontal tuner steps with keys 2 and 1, a vertical one with 4 and 3, unless sideKeys
    // gives it the horizontal pair.
    for (const Case& c :
         {Case{false, false, 2, 1, 4}, Case{true, false, 4, 3, 2}, Case{true, true, 2, 1, 4}}) {
        TunerScreen s;
        s.desc.vertical = c.vertical;
        CUiTuner tuner(&s.screen, nullptr, &s.desc, &s.placement);
        ASSERT_TRUE(tuner.InitFromLayout());
        tuner.sideKeys = c.sideKeys;
        // An unused key returns false from both methods and leaves the value as it was, so it
        // stays available for other handling.
        EXPECT_FALSE(tuner.FocusNext(c.ignored));
        EXPECT_FALSE(tuner.FocusPrev(c.ignored));
        EXPECT_TRUE(tuner.FocusNext(c.increase));
        EXPECT_EQ(tuner.value, 60);
        // One step of 10 up from 95 would pass 100, and one down from 5 would pass 0, so each ends
        // on the limit.
        tuner.SetValue(95);
        EXPECT_TRUE(tuner.FocusNext(c.increase));
        EXPECT_EQ(tuner.value, 100) << "not past the maximum";
        tuner.SetValue(5);
        EXPECT_TRUE(tuner.FocusPrev(c.decrease));
        EXPECT_EQ(tuner.value, 0);
        // Three accepted steps make three commands: SetValue and the ignored keys report nothing.
        ASSERT_EQ(s.screen.commands.size(), 3u);
        EXPECT_EQ(s.screen.commands[2].command, 602);
        EXPECT_EQ(s.screen.commands[2].data, 0);
    }
}

TEST(UiTuner, VerticalSliderMeasuresAndTracksAlongItsHeight) {
    TunerScreen s;
    s.app.AddSprite("tun_tall", {{10, 200, 0, 0, 255}});
    s.app.AddSprite("tun_tall_fill", {{10, 200, 255, 0, 0}});
    s.desc.tunerId = "tun_tall";
    s.desc.fullId = "tun_tall_fill";
    s.desc.vertical = true;
    CUiTuner tuner(&s.screen, nullptr, &s.desc, &s.placement);
    ASSERT_TRUE(tuner.InitFromLayout());
    // For a vertical tuner the length is the picture's height and the thickness its width, the
    // reverse of a horizontal one.
    EXPECT_EQ(tuner.trackLength, 200);
    EXPECT_EQ(tuner.trackThickness, 10);
    EXPECT_EQ(tuner.GetSize().w, 10);
    EXPECT_EQ(tuner.GetSize().h, 200);
    EXPECT_EQ(tuner.handlePosition, 100);
    s.screen.SetFocus(&s.other);
    tuner.Draw();
    EXPECT_EQ(s.app.PixelAt(20, 100), kRed);
    // The fill runs from the top down to row 100 + 100 = 200. Column 29 is clear of the handle, so
    // rows 196 and 204 show both sides of that border.
    EXPECT_EQ(s.app.PixelAt(29, 196), kRed);
    EXPECT_EQ(s.app.PixelAt(29, 204), kBlue);
    EXPECT_EQ(s.app.PixelAt(20, 299), kBlue);
    EXPECT_EQ(s.app.PixelAt(25, 200), kGreen) << "the handle centred on (25, 200)";
    tuner.OnPointer(25, 100 + 150, kDown);
    // 150 of 200 pixels is 75, half-way between two steps, which rounds up to 80.
    EXPECT_EQ(tuner.value, 80) << "the stylus counts along the height";
    tuner.OnPointer(25, 250, kUp);
}

TEST(UiTuner, ZeroMaximumOrStepNeverDividesByZero) {
    TunerScreen s;
    s.desc.max = 0;
    s.desc.step = 0;
    CUiTuner tuner(&s.screen, nullptr, &s.desc, &s.placement);
    ASSERT_TRUE(tuner.InitFromLayout());
    // A maximum below 1 is raised to 1, so scaling a position or a value has a usable divisor.
    EXPECT_EQ(tuner.maximum, 1);
    EXPECT_EQ(tuner.value, 50) << "the value stays as constructed until set";
    tuner.SetFromPosition(150);
    // With the maximum at 1, 150 of 200 pixels is 0.75 and rounds to 1, which puts the handle at
    // the end; 60 pixels is 0.3 and rounds to 0.
    EXPECT_EQ(tuner.value, 1);
    EXPECT_EQ(tuner.handlePosition, 200);
    tuner.SetFromPosition(60);
    EXPECT_EQ(tuner.value, 0);
    tuner.SetMaximum(-3);
    EXPECT_EQ(tuner.maximum, 1);
    tuner.SetValue(40);
    EXPECT_EQ(tuner.value, 1);
    tuner.SetMaximum(100);
    tuner.SetValue(70);
    // Unlike the set-up above, SetMaximum does bring the value down with it: 70 becomes 1.
    tuner.SetMaximum(0);
    EXPECT_EQ(tuner.maximum, 1);
    EXPECT_EQ(tuner.value, 1) << "a larger value becomes the maximum";
}

}  // namespace
