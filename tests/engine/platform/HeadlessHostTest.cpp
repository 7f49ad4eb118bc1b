/*
 * Checks the host that runs without a screen, on a clock that moves when told to or when something
 * waits. Input is scripted with At and then delivered by WaitEvent, which takes an absolute
 * deadline and advances the clock to the event or to that deadline. Output is kept for inspection:
 * presented frames, message boxes and, on request, a PNG of a frame.
 */
#include "engine/platform/host/headless/HeadlessHost.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

TEST(HeadlessHostTest, WaitingWithoutEventsJumpsToTheDeadline) {
    CHeadlessHost host;
    HostEvent event;
    EXPECT_FALSE(host.WaitEvent(event, 30));
    EXPECT_EQ(host.GetTicks(), 30u);
    // A deadline already in the past returns at once and must not turn the clock back from 30 to
    // 10.
    EXPECT_FALSE(host.WaitEvent(event, 10));
    EXPECT_EQ(host.GetTicks(), 30u);
}

TEST(HeadlessHostTest, ScriptedInputArrivesAtItsTimeInOrder) {
    CHeadlessHost host;
    // At sets the time for the inputs that follow it. The script is given out of order on purpose:
    // the event at 50 must overtake the one at 100, while the two at 100 keep the order they were
    // scripted in.
    host.At(100);
    host.PressKey(DesktopKey::Left);
    host.At(50);
    host.Send(HostEventType::FocusLost);
    host.At(100);
    host.ReleaseKey(DesktopKey::Left);

    HostEvent event;
    EXPECT_FALSE(host.WaitEvent(event, 40));
    ASSERT_TRUE(host.WaitEvent(event, 1000));
    EXPECT_EQ(event.type, HostEventType::FocusLost);
    EXPECT_EQ(host.GetTicks(), 50u);
    ASSERT_TRUE(host.WaitEvent(event, 1000));
    EXPECT_EQ(event.type, HostEventType::KeyDown);
    EXPECT_EQ(event.code, 37);
    EXPECT_EQ(host.GetTicks(), 100u);
    // The deadline 0 has long passed, but an event due at the current time is still delivered.
    ASSERT_TRUE(host.WaitEvent(event, 0));
    EXPECT_EQ(event.type, HostEventType::KeyUp);
}

TEST(HeadlessHostTest, PostedEventsAreDueAtOnce) {
    CHeadlessHost host;
    host.At(500);
    host.Send(HostEventType::Quit);
    host.AdvanceClock(20);
    // Takes the current time, 20, and so comes ahead of the Quit scripted for 500.
    host.PostEvent(HostEvent{HostEventType::Slept});
    HostEvent event;
    ASSERT_TRUE(host.WaitEvent(event, 0));
    EXPECT_EQ(event.type, HostEventType::Slept);
    EXPECT_EQ(host.GetTicks(), 20u);
}

TEST(HeadlessHostTest, ARunThatNothingEndsIsClosedAtTheTimeLimit) {
    CHeadlessHost host;
    host.SetTimeLimit(1000);
    HostEvent event;
    // An endless wait with nothing scripted would hang a test. The limit makes this call return
    // empty at 1000, and the next one delivers Quit.
    EXPECT_FALSE(host.WaitEvent(event, 0xFFFFFFFFu));
    EXPECT_EQ(host.GetTicks(), 1000u);
    ASSERT_TRUE(host.WaitEvent(event, 0xFFFFFFFFu));
    EXPECT_EQ(event.type, HostEventType::Quit);
}

TEST(HeadlessHostTest, KeepsEveryFrameWithItsPitchRemoved) {
    CHeadlessHost host;
    // Two rows of three pixels, stored with one spare pixel per row.
    const uint16_t pixels[] = {1, 2, 3, 0xDEAD, 4, 5, 6, 0xBEEF};
    host.AdvanceClock(7);
    // The pitch is in bytes: 8 bytes are four 16-bit pixels, of which three are shown. The fourth,
    // 0xDEAD or 0xBEEF, must not reach the stored frame.
    host.Present(HostFrame{pixels, 8, 3, 2});
    host.Present(HostFrame{pixels + 4, 8, 3, 1});
    ASSERT_EQ(host.Frames().size(), 2u);
    const auto& first = host.Frames()[0];
    EXPECT_EQ(first.time, 7u);
    EXPECT_EQ(first.pixels, (std::vector<uint16_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(first.Pixel(2, 1), 6);
    EXPECT_EQ(host.Frames()[1].pixels, (std::vector<uint16_t>{4, 5, 6}));
}

TEST(HeadlessHostTest, ALongRunCanKeepOnlyItsNewestFrames) {
    CHeadlessHost host;
    host.KeepLastFrames(2);
    for (uint16_t value = 1; value <= 5; ++value) {
        // This array dies at the end of each turn, so the host has to copy the pixels rather than
        // keep the pointer.
        const uint16_t pixel[] = {value};
        host.AdvanceClock(10);
        host.Present(HostFrame{pixel, 2, 1, 1});
    }
    // The count covers dropped frames too: five presented, with the fourth and fifth kept.
    EXPECT_EQ(host.PresentedCount(), 5u);
    ASSERT_EQ(host.Frames().size(), 2u);
    EXPECT_EQ(host.Frames()[0].Pixel(0, 0), 4);
    EXPECT_EQ(host.Frames()[1].Pixel(0, 0), 5);
    EXPECT_EQ(host.Frames()[1].time, 50u);
}

TEST(HeadlessHostTest, MessageBoxesAreKept) {
    CHeadlessHost host;
    host.ShowMessageBox("Caption", "Text");
    // A null caption is accepted and the box is still recorded.
    host.ShowMessageBox(nullptr, "Only text");
    ASSERT_EQ(host.MessageBoxes().size(), 2u);
    EXPECT_EQ(host.MessageBoxes()[0].caption, "Caption");
    EXPECT_EQ(host.MessageBoxes()[1].text, "Only text");
}

TEST(HeadlessHostTest, WritesAFrameAsAnRgbPng) {
    CHeadlessHost host;
    const uint16_t pixels[] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
    host.Present(HostFrame{pixels, 4, 2, 2});
    const std::string path =
        (std::filesystem::temp_directory_path() / ("dv_headless_frame_" + std::to_string(getpid()) + ".png"))
            .string();
    ASSERT_TRUE(host.WriteFramePng(host.Frames()[0], path.c_str()));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    // Has to be set between the two read calls: the first fills in the file's own format, and
    // PNG_IMAGE_SIZE depends on this one, here 2 * 2 * 3 = 12 bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    std::remove(path.c_str());
    EXPECT_EQ(image.width, 2u);
    // Full 565 channels must widen to 255; a plain shift of 31 by three bits would give 248.
    EXPECT_EQ(rgb, (std::vector<uint8_t>{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}));
    EXPECT_FALSE(host.WriteFramePng(host.Frames()[0], "/nonexistent-folder/frame.png"));
}

}  // namespace
