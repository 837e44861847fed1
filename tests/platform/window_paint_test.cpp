/*
 * Exercises painting on the headless screen: how invalidations merge into one WM_PAINT, when a
 * parent's invalidation reaches its children, how the classic frame, caption and stacked children
 * come out on screen and in a PNG screenshot, how window regions clip both drawing and
 * hit-testing, and that drawing through GetDC shows once the DC is released. Each test builds
 * windows through the WindowTest fixture, puts its own painting into a Recorder's answer, and runs
 * the queue until idle before it reads pixels or counts. Pixel puts colours in the 0xRRGGBB form
 * that the screen checks compare against.
 */
#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/user_draw.h"
#include "platform/win/system/sys_colors.h"
#include "platform/win/windowing/paint.h"
#include "window_test_support.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace win;
using window_test::Recorder;
using window_test::WindowTest;

using PaintWindowTest = WindowTest;

// Packs a COLORREF as 0xRRGGBB so it can be compared with screen pixels; RGB(255, 0, 0) gives
// 0xFF0000.
std::uint32_t Pixel(COLORREF c) {
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

// A WM_PAINT answer that fills the whole client with one colour.
void PaintSolid(Recorder& r, COLORREF colour) {
    // The colour is captured by value, so the answer stays valid after PaintSolid returns. Any
    // message other than WM_PAINT returns false and falls through to DefWindowProcA.
    r.answer = [colour](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        if (msg != WM_PAINT) {
            return false;
        }
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        // The brush is created for each paint and deleted right after FillRect, so repeated
        // repaints hold no GDI objects.
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &client, brush);
        DeleteObject(reinterpret_cast<HGDIOBJ>(brush));
        EndPaint(hwnd, &ps);
        *result = 0;
        return true;
    };
}

// gapInUpdate starts true, so a run that never sees WM_PAINT fails the exactness check instead of
// passing it by default.
struct PaintRecord {
    int paints = 0;
    int erases = 0;
    RECT rcPaint{};
    RECT clipBox{};
    BOOL fErase = FALSE;
    bool gapInUpdate = true;
};

TEST_F(PaintWindowTest, InvalidationGivesOnePaintWithTheUpdateRegionAndErasesOnlyWhenAsked) {
    // Only the first invalidation carries the erase flag and the second always passes FALSE, so
    // the erase count depends on that one request alone.
    for (const BOOL erase : {FALSE, TRUE}) {
        Recorder r;
        HWND hwnd = MakeTopLevel(&r, WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 10, 310, 210});
        automation::RunUntilIdle();
        PaintRecord seen;
        r.answer = [&seen](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* result) {
            if (msg == WM_ERASEBKGND) {
                ++seen.erases;
                // Returning false hands the erase to DefWindowProcA, which clears the background
                // with the class brush. That is why BeginPaint later reports fErase as FALSE.
                return false;
            }
            if (msg != WM_PAINT) {
                return false;
            }
            ++seen.paints;
            HRGN update = CreateRectRgn(0, 0, 0, 0);
            // The update region is read before BeginPaint, because BeginPaint validates it. The
            // point (40,15) lies between the two rectangles (x 10..30 and x 50..70) but inside
            // their bounds, so it is set only if the region had been widened to a box.
            GetUpdateRgn(h, update, FALSE);
            seen.gapInUpdate = PtInRegion(update, 40, 15) != FALSE;
            DeleteObject(reinterpret_cast<HGDIOBJ>(update));
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            seen.rcPaint = ps.rcPaint;
            seen.fErase = ps.fErase;
            GetClipBox(dc, &seen.clipBox);
            EndPaint(h, &ps);
            *result = 0;
            return true;
        };
        const RECT first{10, 10, 30, 20};
        const RECT second{50, 12, 70, 40};
        InvalidateRect(hwnd, &first, erase);
        InvalidateRect(hwnd, &second, FALSE);
        automation::RunUntilIdle();
        EXPECT_EQ(seen.paints, 1) << "erase " << erase;
        // The bounds of the union: left 10, top min(10,12)=10, right 70, bottom max(20,40)=40.
        EXPECT_EQ(seen.rcPaint, (RECT{10, 10, 70, 40}));
        EXPECT_EQ(seen.clipBox, (RECT{10, 10, 70, 40}));
        EXPECT_FALSE(seen.gapInUpdate) << "the update region is exact, not its bounds";
        EXPECT_EQ(seen.erases, erase ? 1 : 0);
        EXPECT_FALSE(seen.fErase) << "DefWindowProc erased with the class brush";
        DestroyWindow(hwnd);
    }
}

TEST_F(PaintWindowTest, ParentInvalidationReachesChildrenUnlessItClipsThem) {
    struct Case {
        DWORD parentStyle;
        int childPaints;
    };
    for (const Case c : {Case{0, 1}, Case{WS_CLIPCHILDREN, 0}}) {
        Recorder parentRecorder;
        Recorder childRecorder;
        HWND parent = MakeTopLevel(
            &parentRecorder, WS_OVERLAPPEDWINDOW | WS_VISIBLE | c.parentStyle, {0, 0, 300, 200});
        MakeChild(&childRecorder, parent, WS_VISIBLE, {10, 10, 60, 60});
        automation::RunUntilIdle();
        // The child's first paint is dropped here, so only a paint caused by the parent's
        // invalidation is counted.
        childRecorder.messages.clear();
        InvalidateRect(parent, nullptr, TRUE);
        automation::RunUntilIdle();
        EXPECT_EQ(childRecorder.Count(WM_PAINT), c.childPaints) << c.parentStyle;
        DestroyWindow(parent);
    }
}

bool ReadPngPixel(const std::string& path, int x, int y, std::uint32_t* rgb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return false;
    }
    image.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        return false;
    }
    *rgb = pixels[static_cast<std::size_t>(y) * image.width + x] & 0x00FFFFFF;
    return true;
}

TEST_F(PaintWindowTest, ClassicFrameCaptionAndOverlappingChildrenRenderHeadless) {
    Recorder frame;
    Recorder red;
    Recorder blue;
    Recorder yellow;
    // WS_CLIPCHILDREN keeps the parent's later green fill off its children. The window is 300×200
    // at (100,100).
    HWND top = MakeTopLevel(&frame, WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                            {100, 100, 400, 300}, "Pixels");
    PaintSolid(red, RGB(255, 0, 0));
    PaintSolid(blue, RGB(0, 0, 255));
    PaintSolid(yellow, RGB(255, 255, 0));
    // Created first, so stacked above the later siblings.
    MakeChild(&red, top, WS_VISIBLE | WS_CLIPSIBLINGS, {20, 20, 120, 100}, 1);
    // Blue spans (80,60)-(180,140) and overlaps red's (20,20)-(120,100) in x 80..120, y 60..100.
    // The point (100,80) checked below lies in that overlap and must be red.
    MakeChild(&blue, top, WS_VISIBLE | WS_CLIPSIBLINGS, {80, 60, 180, 140}, 2);
    // Yellow reaches x=350, past the client's right edge of 292, so part of it must be cut off.
    MakeChild(&yellow, top, WS_VISIBLE | WS_CLIPSIBLINGS, {250, 120, 350, 160}, 3);
    automation::RunUntilIdle();
    // The parent paints green over its whole client afterwards; its children stay clipped out.
    PaintSolid(frame, RGB(0, 255, 0));
    InvalidateRect(top, nullptr, TRUE);
    automation::RunUntilIdle();

    RECT client{};
    GetClientRect(top, &client);
    // Turns client coordinates of top into screen points for ScreenPixel.
    const auto at = [top](int x, int y) { return automation::ClientPoint(top, x, y); };
    const auto screen = [](POINT p) { return automation::ScreenPixel(p); };
    // The sizing frame: a raised edge, then the border colour.
    EXPECT_EQ(screen({100, 100}), Pixel(GetSysColor(COLOR_3DLIGHT)));
    EXPECT_EQ(screen({399, 299}), Pixel(GetSysColor(COLOR_3DDKSHADOW)));
    EXPECT_EQ(screen({102, 200}), Pixel(GetSysColor(COLOR_ACTIVEBORDER)));
    // The caption starts in the active caption colour; the close button has a face.
    EXPECT_EQ(screen({104, 105}), Pixel(GetSysColor(COLOR_ACTIVECAPTION)));
    EXPECT_EQ(screen({100 + 281, 100 + 9}), Pixel(GetSysColor(COLOR_3DFACE)));
    // Client: the parent's own paint, each child, the overlap belonging to the upper child.
    EXPECT_EQ(screen(at(5, 5)), 0x00FF00u);
    EXPECT_EQ(screen(at(30, 30)), 0xFF0000u);
    EXPECT_EQ(screen(at(150, 120)), 0x0000FFu);
    EXPECT_EQ(screen(at(100, 80)), 0xFF0000u);
    EXPECT_EQ(screen(at(260, 130)), 0xFFFF00u);
    // The child reaching past the client is cut off by it: the frame is untouched there.
    EXPECT_EQ(screen({100 + 300 - 3, 100 + 23 + 130}), Pixel(GetSysColor(COLOR_ACTIVEBORDER)));
    // This is 300 less 8 for the left and right frame, matching the 4-pixel left offset used in
    // the screenshot reads.
    EXPECT_EQ(client.right, 292);

    const std::string path =
        (std::filesystem::temp_directory_path() / "window_paint_test.png").string();
    ASSERT_TRUE(automation::ScreenshotWindow(top, path));
    std::uint32_t rgb = 0;
    // Window-image point (104,103) is client (100,80) with the client origin at (4,23), which is
    // the red-over-blue overlap. The point (4,5) that follows lies in the caption.
    ASSERT_TRUE(ReadPngPixel(path, 4 + 100, 23 + 80, &rgb));
    EXPECT_EQ(rgb, 0xFF0000u);
    ASSERT_TRUE(ReadPngPixel(path, 4, 5, &rgb));
    EXPECT_EQ(rgb, Pixel(GetSysColor(COLOR_ACTIVECAPTION)));
    std::filesystem::remove(path);
}

TEST_F(PaintWindowTest, WindowRegionsClipChildrenAndShapeTopLevels) {
    Recorder frame;
    Recorder red;
    // The popup has no frame, so client and window coincide and the screen points below are simply
    // 200 plus the client offset.
    HWND top = MakeTopLevel(&frame, WS_POPUP | WS_VISIBLE, {200, 200, 400, 350}, "Shaped");
    PaintSolid(frame, RGB(0, 255, 0));
    HWND child = MakeChild(&red, top, WS_VISIBLE, {10, 10, 110, 110});
    PaintSolid(red, RGB(255, 0, 0));
    // SetWindowRgn takes ownership of the region, so the created region is not deleted here.
    ASSERT_NE(SetWindowRgn(child, CreateRectRgn(0, 0, 50, 50), TRUE), 0);
    ASSERT_NE(SetWindowRgn(top, CreateRectRgn(0, 0, 150, 100), TRUE), 0);
    automation::RunUntilIdle();
    EXPECT_EQ(automation::ScreenPixel({200 + 20, 200 + 20}), 0xFF0000u);
    // The child sits at 10..110, but its region covers only its own 0..50, which is parent 10..60.
    // Point 80 therefore shows the parent's green.
    EXPECT_EQ(automation::ScreenPixel({200 + 80, 200 + 80}), 0x00FF00u)
        << "outside the child's region";
    // (370,320) is inside the window rectangle but outside the 150×100 region. The desktop shows
    // through there, and WindowFromPoint returns nullptr at the same point.
    EXPECT_EQ(automation::ScreenPixel({200 + 170, 200 + 120}),
              backend::HeadlessBackend::kDesktopColour)
        << "outside the top-level's region";
    EXPECT_EQ(WindowFromPoint({200 + 170, 200 + 120}), nullptr);
    EXPECT_EQ(WindowFromPoint({200 + 20, 200 + 20}), child);
    EXPECT_EQ(WindowFromPoint({200 + 80, 200 + 80}), top);
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies into a region the caller made. SIMPLEREGION means a single rectangle.
    EXPECT_EQ(GetWindowRgn(child, copy), SIMPLEREGION);
    RECT box{};
    GetRgnBox(copy, &box);
    EXPECT_EQ(box, (RECT{0, 0, 50, 50}));
    DeleteObject(reinterpret_cast<HGDIOBJ>(copy));
}

TEST_F(PaintWindowTest, DrawingThroughGetDcReachesTheScreenWhenReleased) {
    Recorder r;
    HWND top = MakeTopLevel(&r, WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, "Direct");
    automation::RunUntilIdle();
    HDC dc = GetDC(top);
    ASSERT_NE(dc, nullptr);
    const RECT square{10, 10, 20, 20};
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    FillRect(dc, &square, brush);
    DeleteObject(reinterpret_cast<HGDIOBJ>(brush));
    EXPECT_EQ(ReleaseDC(top, dc), 1);
    // Releasing the same DC a second time returns 0.
    EXPECT_EQ(ReleaseDC(top, dc), 0);
    // The window sits at (0,0), so client (15,15) is screen (15,15). RGB(1,2,3) packs to 0x010203.
    EXPECT_EQ(automation::ScreenPixel({15, 15}), 0x010203u);
}

} // namespace
