/*
 * Runs the engine's host interface on a clock that is only a number: a wait moves it to the next
 * queued event or to the deadline, and no real time passes. Scripted input passes through the
 * desktop input translation and joins posted events in one queue, sorted by time and then by
 * arrival. Presented frames and message boxes are copied into lists for reading afterwards, and a
 * frame can be written out as a PNG.
 */
#include "engine/platform/host/headless/HeadlessHost.h"

#include <png.h>

#include <algorithm>
#include <cstdio>

namespace {

// Fills the low bits with the value's own top bits, so the full range is reached: for five bits,
// 31 gives 248 | 7 = 255, 16 gives 128 | 4 = 132, and 0 stays 0.
uint8_t Widen(uint32_t value, int bits) {
    return static_cast<uint8_t>((value << (8 - bits)) | (value >> (2 * bits - 8)));
}

void ToRgb(uint16_t pixel, uint8_t* rgb) {
    rgb[0] = Widen((pixel >> 11) & 0x1Fu, 5);
    rgb[1] = Widen((pixel >> 5) & 0x3Fu, 6);
    rgb[2] = Widen(pixel & 0x1Fu, 5);
}

}  // namespace

bool CHeadlessHost::OpenWindow(const char* windowTitle, int32_t width, int32_t height) {
    title = windowTitle != nullptr ? windowTitle : "";
    windowWidth = width;
    windowHeight = height;
    windowOpen = true;
    return true;
}

void CHeadlessHost::CloseWindow() {
    windowOpen = false;
}

void CHeadlessHost::Present(const HostFrame& frame) {
    if (frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0) return;
    Frame kept;
    if (frames.size() >= keptFrames) {
        // The oldest frame kept makes room, and its pixels' buffer takes the new one.
        kept = std::move(frames.front());
        // Leaves one place free even when the limit was lowered during the run: with ten frames
        // and a limit of 3, eight go and the new one makes three.
        frames.erase(frames.begin(), frames.end() - static_cast<ptrdiff_t>(keptFrames - 1));
    }
    kept.time = clock.load();
    kept.width = frame.width;
    kept.height = frame.height;
    kept.pixels.resize(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height));
    const auto* row = reinterpret_cast<const uint8_t*>(frame.pixels);
    // The pitch is in bytes, so the source steps as bytes, while the kept copy is packed without
    // padding.
    for (int32_t py = 0; py < frame.height; ++py, row += frame.pitch) {
        std::copy_n(reinterpret_cast<const uint16_t*>(row), frame.width,
                    kept.pixels.begin() + py * frame.width);
    }
    frames.push_back(std::move(kept));
    ++presented;
}

void CHeadlessHost::ShowMessageBox(const char* caption, const char* text) {
    MessageBox box{caption != nullptr ? caption : "", text != nullptr ? text : ""};
    std::fprintf(stderr, "%s%s%s\n", box.caption.c_str(), box.caption.empty() ? "" : ": ", box.text.c_str());
    messageBoxes.push_back(std::move(box));
}

bool CHeadlessHost::WaitEvent(HostEvent& event, uint32_t deadline) {
    std::lock_guard<std::mutex> guard(queueLock);
    // From the limit on, each wait answers Quit ahead of anything still queued.
    if (clock.load() >= timeLimit) {
        event = HostEvent{HostEventType::Quit};
        return true;
    }
    if (PopDue(event, deadline)) return true;
    // The clock stops at the limit and, when the deadline has already passed, stays where it is.
    clock.store(std::max(clock.load(), std::min(deadline, timeLimit)));
    return false;
}

bool CHeadlessHost::PopDue(HostEvent& event, uint32_t deadline) {
    // The caller holds queueLock. An event whose time has passed is still due: at clock 90, one
    // stamped 70 is delivered and the clock remains 90.
    if (queue.empty() || queue.front().time > std::max(deadline, clock.load())) return false;
    clock.store(std::max(clock.load(), queue.front().time));
    event = queue.front().event;
    queue.erase(queue.begin());
    return true;
}

void CHeadlessHost::PostEvent(const HostEvent& event) {
    // Other threads post here too, as the sleep detector does, hence the lock.
    std::lock_guard<std::mutex> guard(queueLock);
    Queue(clock.load(), event);
}

void CHeadlessHost::Queue(uint32_t time, const HostEvent& event) {
    // The caller holds queueLock. The running order number breaks ties, so events of equal time
    // leave in the order they came.
    const TimedEvent timed{time, nextOrder++, event};
    const auto later =
        std::upper_bound(queue.begin(), queue.end(), timed, [](const TimedEvent& a, const TimedEvent& b) {
            return a.time != b.time ? a.time < b.time : a.order < b.order;
        });
    queue.insert(later, timed);
}

void CHeadlessHost::QueueScripted(const CDynArray<HostEvent>& events) {
    std::lock_guard<std::mutex> guard(queueLock);
    for (int32_t i = 0; i < events.count; ++i)
        Queue(scriptTime, events[i]);
}

void CHeadlessHost::PressKey(DesktopKey key, bool shifted) {
    CDynArray<HostEvent> events(4);
    // The key's own value serves as its slot; the largest, Escape at 264, is below SlotCount.
    input.PressKey(static_cast<int32_t>(key), key, shifted, events);
    QueueScripted(events);
}

void CHeadlessHost::ReleaseKey(DesktopKey key) {
    CDynArray<HostEvent> events(4);
    input.ReleaseKey(static_cast<int32_t>(key), events);
    QueueScripted(events);
}

void CHeadlessHost::TapKey(DesktopKey key) {
    PressKey(key);
    ReleaseKey(key);
}

void CHeadlessHost::TypeText(const char* text) {
    CDynArray<HostEvent> events(8);
    input.TypeText(text, events);
    QueueScripted(events);
}

void CHeadlessHost::MouseDown(int32_t px, int32_t py) {
    CDynArray<HostEvent> events(1);
    input.MouseDown(px, py, events);
    QueueScripted(events);
}

void CHeadlessHost::MouseMove(int32_t px, int32_t py) {
    CDynArray<HostEvent> events(1);
    input.MouseMove(px, py, events);
    QueueScripted(events);
}

void CHeadlessHost::MouseUp(int32_t px, int32_t py) {
    CDynArray<HostEvent> events(1);
    input.MouseUp(px, py, events);
    QueueScripted(events);
}

void CHeadlessHost::Send(HostEventType type, int32_t code) {
    CDynArray<HostEvent> events(1);
    events.Add(HostEvent{type, code});
    QueueScripted(events);
}

bool CHeadlessHost::WriteFramePng(const Frame& frame, const char* path) const {
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    std::vector<uint8_t> row(static_cast<size_t>(frame.width) * 3);
    volatile bool written = false;
    // A libpng error jumps back here with a nonzero value, which skips the block and goes on to
    // the clean-up. The row buffer is created before this point so that the jump does not bypass
    // its destructor.
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height),
                     8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int32_t py = 0; py < frame.height; ++py) {
            for (int32_t px = 0; px < frame.width; ++px)
                ToRgb(frame.Pixel(px, py), &row[static_cast<size_t>(px) * 3]);
            png_write_row(png, row.data());
        }
        png_write_end(png, info);
        written = true;
    }
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    // Closing comes first in the condition, so the file is closed even after a failed write, and
    // an error while flushing counts as failure.
    return std::fclose(file) == 0 && written;
}
