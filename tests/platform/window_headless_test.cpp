// The headless screen on its own: composition, input routing and read-back.
#include "platform/backend/headless/headless_backend.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace {

using backend::Event;
using backend::EventKind;
using backend::HeadlessBackend;
using backend::PixelView;
using backend::Rect;

// Presents a solid width by height image as the whole content of window id, with the row stride
// equal to the width.
void Fill(HeadlessBackend& screen, backend::TopLevelId id, int width, int height,
          std::uint32_t colour) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, colour);
    screen.Present(id, PixelView{pixels.data(), width, height, width}, {0, 0, width, height});
}

// A zero-timeout poll: true only if the descriptor is readable right now.
bool Readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) == 1;
}

TEST(HeadlessBackend, ComposesShownTopLevelsInStackingOrderWithTheirShapes) {
    HeadlessBackend screen(200, 100);
    // The two 50-pixel windows overlap over 40 to 60, so (45,45) lies in both; once both are
    // shown, upper, created later, is on top.
    const auto lower = screen.CreateTopLevel({10, 10, 60, 60});
    const auto upper = screen.CreateTopLevel({40, 40, 90, 90});
    Fill(screen, lower, 50, 50, 0x112233);
    Fill(screen, upper, 50, 50, 0x445566);
    EXPECT_EQ(screen.ScreenPixel(45, 45), HeadlessBackend::kDesktopColour) << "hidden";
    screen.Show(lower, true);
    screen.Show(upper, true);
    EXPECT_EQ(screen.ScreenPixel(45, 45), 0x445566u);
    EXPECT_EQ(screen.ScreenPixel(15, 15), 0x112233u);
    // After this call lower is the window seen at (45,45), so it now stacks above upper.
    screen.PlaceAbove(lower, 0);
    EXPECT_EQ(screen.ScreenPixel(45, 45), 0x112233u);
    const Rect corner{0, 0, 10, 10};
    // The shape is in window coordinates: {0,0,10,10} keeps screen 10 to 20 of lower, so (15,15)
    // hits it and (25,25) hits nothing.
    screen.SetShape(lower, {&corner, 1});
    EXPECT_EQ(screen.ScreenPixel(45, 45), 0x445566u) << "outside the shape shows what is below";
    EXPECT_EQ(screen.TopLevelAt({15, 15}), lower);
    EXPECT_EQ(screen.TopLevelAt({25, 25}), 0u);
    // An iconified window is no longer composed, and the work area leaves out the task bar at the
    // bottom.
    screen.Iconify(upper);
    EXPECT_EQ(screen.ScreenPixel(80, 80), HeadlessBackend::kDesktopColour);
    EXPECT_EQ(screen.WorkArea(), (Rect{0, 0, 200, 100 - HeadlessBackend::kTaskBarHeight}));
}

TEST(HeadlessBackend, PointerEventsFollowTheHeldButtonAndSignalTheDescriptor) {
    HeadlessBackend screen(200, 100);
    const auto left = screen.CreateTopLevel({0, 0, 50, 50});
    const auto right = screen.CreateTopLevel({100, 0, 150, 50});
    screen.Show(left, true);
    screen.Show(right, true);
    EXPECT_FALSE(Readable(screen.EventFd()));
    // Moving over a window queues an event and keeps the descriptor readable until NextEvent has
    // drained the queue.
    screen.MovePointer({10, 10});
    EXPECT_TRUE(Readable(screen.EventFd()));
    screen.PressButton(backend::PointerButton::Left);
    screen.MovePointer({120, 10}); // still the left window's: the button is held
    screen.ReleaseButton(backend::PointerButton::Left);
    // Crossing to the other window after the release yields a leave for left followed by a move
    // for right.
    screen.MovePointer({130, 10});
    std::vector<std::pair<EventKind, backend::TopLevelId>> seen;
    Event e;
    while (screen.NextEvent(e)) {
        seen.emplace_back(e.kind, e.window);
    }
    EXPECT_FALSE(Readable(screen.EventFd()));
    EXPECT_EQ(seen, (std::vector<std::pair<EventKind, backend::TopLevelId>>{
                        {EventKind::PointerMove, left},
                        {EventKind::ButtonDown, left},
                        {EventKind::PointerMove, left},
                        {EventKind::ButtonUp, left},
                        {EventKind::PointerLeave, left},
                        {EventKind::PointerMove, right}}));
}

TEST(HeadlessBackend, WritesTheScreenAndAWindowAsPng) {
    HeadlessBackend screen(64, 48);
    const auto id = screen.CreateTopLevel({8, 8, 24, 24});
    Fill(screen, id, 16, 16, 0xABCDEF);
    screen.Show(id, true);
    const auto dir = std::filesystem::temp_directory_path();
    const std::string whole = (dir / "headless_screen_test.png").string();
    const std::string one = (dir / "headless_window_test.png").string();
    ASSERT_TRUE(screen.WriteScreenPng(whole));
    ASSERT_TRUE(screen.WriteWindowPng(id, one));
    // The 64 by 48 screen's file is expected to be larger than the 16 by 16 window's.
    EXPECT_GT(std::filesystem::file_size(whole), std::filesystem::file_size(one));
    // An id that names no window makes the write fail.
    EXPECT_FALSE(screen.WriteWindowPng(id + 100, one));
    std::filesystem::remove(whole);
    std::filesystem::remove(one);
}

} // namespace
