// The window element of the skin-file theme: geometry from the laid-out frame object, caption
// buttons that follow the window's width and button set, hit codes with and without the
// non-client area, the region, and the frame, client, caption and caption buttons drawn.
#include "platform/win/gdi/objects.h"
#include "platform/win/gdi/region_api.h"
#include "skin/rv3/Theme_rv3.h"
#include "tests/skin/skin_file_fixture.h"

#include <gtest/gtest.h>

namespace vo {
namespace {

using namespace vo::testing;

// The window is 100 pixels wider than the stored frame (300 wide), which the caption-button cases
// depend on.
constexpr TRect kWindow{0, 0, 400, 300};

// Builds window info with no clip rectangle; only an active window carries qwdsActive.
TvoWindowInfo Window(TvoWindowButtons buttons, bool active = true, bool disabledNCArea = false,
                     const std::string& caption = "") {
    TvoWindowDrawStates states;
    if (active) {
        states.Include(qwdsActive);
    }
    return WindowInfo(kWindow, states, buttons, NullRect, caption, disabledNCArea);
}

class SkinFileWindow : public ::testing::Test {
protected:
    // The ASSERT in SetUp stops each test before its body runs if the theme skin fails to load.
    void SetUp() override {
        m_Theme = LoadThemeSkin();
        ASSERT_NE(m_Theme, nullptr);
    }

    TDefaultFilterKeeper m_Filter;
    std::unique_ptr<TVoSkinFile> m_Theme;
};

// The message subclass has no default object but becomes defined once it names "DialogFrame".
TEST_F(SkinFileWindow, DefinedForFramedSubclassesThatHaveADefaultObject) {
    EXPECT_TRUE(m_Theme->IsWindowDefined(qwscStandard, "default"));
    EXPECT_TRUE(m_Theme->IsWindowDefined(qwscDialog, "default"));
    EXPECT_FALSE(m_Theme->IsWindowDefined(qwscBorder, "default"));
    EXPECT_FALSE(m_Theme->IsWindowDefined(qwscToolWindow, "default"));
    EXPECT_FALSE(m_Theme->IsWindowDefined(qwscMessage, "default"));
    EXPECT_TRUE(m_Theme->IsWindowDefined(qwscMessage, "DialogFrame"));
}

TEST_F(SkinFileWindow, ClientAndTitleRectanglesComeFromTheLaidOutFrame) {
    // Margins of 4, 24, 4 and 4: 400 x 300 gives 4, 24, 396, 296.
    EXPECT_EQ(m_Theme->WindowGetClientRect(qwscStandard, kWindow, "default"),
              (TRect{4, 24, 396, 296}));
    // "DialogFrame" keeps 4 on the left and 10 on top with no right or bottom margin: 10 + 4 = 14
    // and 20 + 10 = 30.
    EXPECT_EQ(m_Theme->WindowGetClientRect(qwscStandard, {10, 20, 210, 120}, "DialogFrame"),
              (TRect{14, 30, 210, 120}));
    // No default object: the base answer.
    EXPECT_EQ(m_Theme->WindowGetClientRect(qwscTextured, kWindow, "default"),
              (TRect{4, 22, 396, 296}));
    EXPECT_EQ(m_Theme->WindowGetTitleRect(qwscStandard, Window({}), "default"),
              (TRect{10, 0, 390, 24}));
    // The margins follow the client rectangle of a 400 x 400 window.
    RegisterRv3Theme();
    // The margin is copied into a value, so the installed copy can be released before the checks
    // and a failing EXPECT does not leave it in place.
    ChangeTheme(m_Theme->CreateCopy());
    const TqtlMargin margin = m_Theme->Metrics()->GetMargin(qtmiWindowStandard);
    ReleaseTheme();
    EXPECT_EQ(margin.left, 4);
    EXPECT_EQ(margin.top, 24);
    EXPECT_EQ(margin.right, 4);
    EXPECT_EQ(margin.bottom, 4);
}

TEST_F(SkinFileWindow, CaptionButtonsFollowTheWidthAndTheButtonSet) {
    struct Case {
        TvoWindowButtons buttons;
        TvoWindowButtonClass asked;
        TRect expected;
    };
    // Close is 21 wide and 20 high at y 2; Min sits at 328, one pixel left of Max at 350, and
    // either restore button takes Max's place; the system menu is anchored left and does not move.
    const Case cases[] = {
        // 100 pixels wider than stored: the anchored buttons move 100 pixels right.
        {{qwbClose}, qwbClose, {kCloseLeft + 100, 2, kCloseLeft + 121, 22}},
        {{qwbMin}, qwbClose, NullRect},
        {{qwbClose, qwbMax, qwbMin}, qwbMax, {350, 2, 371, 22}},
        {{qwbClose, qwbMax, qwbMin}, qwbMin, {328, 2, 349, 22}},
        {{qwbClose, qwbMaxRestore}, qwbMaxRestore, {350, 2, 371, 22}},
        {{qwbClose, qwbMinRestore}, qwbMinRestore, {350, 2, 371, 22}},
        {{qwbSysMenu, qwbClose}, qwbSysMenu, {2, 2, 18, 18}},
        {{qwbHelp, qwbClose}, qwbHelp, NullRect},
        {{qwbTopmost, qwbClose}, qwbTopmost, NullRect},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_Theme->WindowGetButtonRect(qwscStandard, Window(c.buttons), c.asked, "default"),
                  c.expected)
            << static_cast<int>(c.asked);
    }
    // Narrowing again moves them back.
    TvoWindowInfo narrow = Window({qwbClose});
    // At the stored width of 300 the close button is back at its stored left, kCloseLeft.
    narrow.Rect = {0, 0, 300, 250};
    EXPECT_EQ(m_Theme->WindowGetButtonRect(qwscStandard, narrow, qwbClose, "default").left,
              kCloseLeft);
}

TEST_F(SkinFileWindow, HitTestsByTheObjectUnderThePoint) {
    const TvoWindowButtons buttons{qwbClose, qwbMin, qwbMax};
    struct Case {
        int x, y;
        bool disabledNCArea;
        TvoWindowHitTest expected;
    };
    // Each point is tried with the non-client area both enabled and disabled; where answers
    // differ, the frame's bands decide in one case and the object's kind or stacking in the other.
    const Case cases[] = {
        {150, 10, false, qwhtCaption},     // the title
        {150, 10, true, qwhtCaption},      //
        {380, 10, false, qwhtCloseButton}, // a caption button found through its place
        {335, 10, false, qwhtMinButton},   // a system button, by its action
        {360, 10, false, qwhtMaxButton},   //
        {380, 10, true, qwhtCloseButton},  // either caption-button class, by its action
        {360, 10, true, qwhtMaxButton},    //
        {335, 10, true, qwhtMinButton},    //
        {200, 150, false, qwhtClient},     //
        {200, 150, true, qwhtClient},      //
        {2, 150, false, qwhtLeft},         // the left edge, from the frame's bands
        {2, 150, true, qwhtLeft},          // or from its kind
        {398, 150, true, qwhtRight},       //
        {1, 299, false, qwhtBottomLeft},   // the corner of the bands
        {1, 299, true, qwhtBottom},        // the bottom object lies over the left one
        {6, 10, false, qwhtTop},           // the top-left corner object, a top band
        {6, 10, true, qwhtClient},         // without a frame of its own: no sizing
        {2, 10, true, qwhtTopLeft},        //
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_Theme->WindowGetHitTest(qwscStandard, Window(buttons, true, c.disabledNCArea),
                                            c.x, c.y, "default"),
                  c.expected)
            << c.x << "," << c.y << " disabled " << c.disabledNCArea;
    }
}

TEST_F(SkinFileWindow, RegionLeavesOutColourKeyedPixels) {
    // The caller owns the returned region, hence the DeleteObject at the end.
    win::HRGN region = m_Theme->WindowGetRegion(qwscStandard, kWindow, "default");
    ASSERT_NE(region, nullptr);
    EXPECT_FALSE(win::PtInRegion(region, 0, 0));
    EXPECT_FALSE(win::PtInRegion(region, 4, 0)); // the key repeats where the image is tiled
    EXPECT_TRUE(win::PtInRegion(region, 1, 0));
    EXPECT_TRUE(win::PtInRegion(region, 200, 150));
    EXPECT_TRUE(win::PtInRegion(region, 399, 299));
    // x = 400 lies just past the 400-wide window.
    EXPECT_FALSE(win::PtInRegion(region, 400, 150));
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(region));
    // The textured subclass has no default object and so no region.
    EXPECT_EQ(m_Theme->WindowGetRegion(qwscTextured, kWindow, "default"), nullptr);
}

TEST_F(SkinFileWindow, FrameIsDrawnWithoutCaptionButtonsAroundAnUntouchedClient) {
    std::unique_ptr<TvoBitmap> surface = Surface(400, 300);
    for (bool active : {true, false}) {
        // The same surface is reused, so it is cleared for each activity state.
        surface->Clear(kCanvas);
        m_Theme->WindowDraw(qwscStandard, *surface->Canvas(), Window({qwbClose}, active),
                            "default");
        EXPECT_EQ(surface->GetPixel(5, 5), kTopColour);
        EXPECT_EQ(surface->GetPixel(0, 0), kCanvas); // colour key
        EXPECT_EQ(surface->GetPixel(200, 10), active ? kTitleActive : kTitleInactive);
        // Point (380, 10), where the close button sits, still shows the title colour: WindowDraw
        // leaves the caption buttons out.
        EXPECT_EQ(surface->GetPixel(380, 10), active ? kTitleActive : kTitleInactive);
        EXPECT_EQ(surface->GetPixel(2, 150), kEdgeColour);
        EXPECT_EQ(surface->GetPixel(200, 298), kEdgeColour);
        // The client centre keeps the canvas colour because the transparent client replaces the
        // real one.
        EXPECT_EQ(surface->GetPixel(200, 150), kCanvas);
    }
    // A clip rectangle keeps the drawing to the parts it meets.
    surface->Clear(kCanvas);
    TvoWindowInfo clipped = Window({});
    // The clip rectangle meets only the left edge band, so the title at (200, 10) stays undrawn.
    clipped.ClipRect = {0, 100, 10, 110};
    m_Theme->WindowDraw(qwscStandard, *surface->Canvas(), clipped, "default");
    EXPECT_EQ(surface->GetPixel(2, 105), kEdgeColour);
    EXPECT_EQ(surface->GetPixel(200, 10), kCanvas);
}

TEST_F(SkinFileWindow, ANamedFrameHidesItsClientOnlyWhileDrawing) {
    std::unique_ptr<TvoBitmap> surface = Surface(400, 300);
    m_Theme->WindowDraw(qwscStandard, *surface->Canvas(), Window({}), "DialogFrame");
    EXPECT_EQ(surface->GetPixel(200, 150), kCanvas);
    EXPECT_EQ(surface->GetPixel(2, 150), kEdgeColour);
    EXPECT_EQ(surface->GetPixel(200, 5), kEdgeColour);
    TRvSkinObject* client =
        m_Theme->WorkingSkin().GetObjectByName("DialogFrame")->FindObjectByKind(skClient);
    // The named frame's client is visible again after the draw, so it was hidden only while the
    // frame was drawn.
    EXPECT_TRUE(client->Visible());
    // Drawing the client on its own paints the client colour the frame drawing left out.
    m_Theme->WindowDrawClient(qwscStandard, *surface->Canvas(), {4, 10, 396, 296}, "DialogFrame");
    EXPECT_EQ(surface->GetPixel(200, 150), kClientColour);
}

TEST_F(SkinFileWindow, ClientAndGripperDrawTheLoadedClient) {
    std::unique_ptr<TvoBitmap> surface = Surface(100, 100);
    m_Theme->WindowDrawClient(qwscStandard, *surface->Canvas(), {10, 10, 90, 90}, "default");
    EXPECT_EQ(surface->GetPixel(50, 50), kClientColour);
    // Outside the given rectangle the surface is untouched.
    EXPECT_EQ(surface->GetPixel(5, 5), kCanvas);
    surface->Clear(kCanvas);
    // The border subclass has no default object, so nothing is drawn.
    m_Theme->WindowDrawClient(qwscBorder, *surface->Canvas(), {10, 10, 90, 90}, "default");
    EXPECT_EQ(surface->GetPixel(50, 50), kCanvas);
    // The surface is not cleared first; the gripper's centre pixel (88, 88) changes from canvas to
    // the client colour.
    m_Theme->WindowDrawGripper(qwscStandard, *surface->Canvas(),
                               WindowGripperInfo({80, 80, 96, 96}, true), "default");
    EXPECT_EQ(surface->GetPixel(88, 88), kClientColour);
}

TEST_F(SkinFileWindow, CaptionButtonsByDrawState) {
    std::unique_ptr<TvoBitmap> surface = Surface(60, 30);
    struct Case {
        TvoWindowButtonClass button;
        TvoWindowButtonDrawState state;
        TvoColor expected;
    };
    // Close draws its normal look when inactive, Min swaps colours between normal and inactive,
    // both restore buttons share one look, and topmost draws nothing.
    const Case cases[] = {
        {qwbClose, qwbdsNormal, kClose},      {qwbClose, qwbdsHot, kCloseHot},
        {qwbClose, qwbdsPressed, kCloseDown}, {qwbClose, qwbdsInactive, kClose},
        {qwbMin, qwbdsNormal, kMinActive},    {qwbMin, qwbdsInactive, kMin},
        {qwbMax, qwbdsNormal, kMax},          {qwbMaxRestore, qwbdsNormal, kRestore},
        {qwbMinRestore, qwbdsHot, kRestore},  {qwbTopmost, qwbdsNormal, kCanvas},
    };
    for (const Case& c : cases) {
        surface->Clear(kCanvas);
        m_Theme->WindowDrawButton(qwscStandard, *surface->Canvas(),
                                  WindowButtonInfo({10, 5, 31, 25}, c.button, c.state, nullptr),
                                  "default");
        EXPECT_EQ(surface->GetPixel(20, 15), c.expected)
            << static_cast<int>(c.button) << " " << static_cast<int>(c.state);
        // Point (5, 15) lies left of the rectangle starting at x 10, so the button stays inside
        // its rectangle.
        EXPECT_EQ(surface->GetPixel(5, 15), kCanvas);
    }
    // The system menu shows the window's icon, which the record carries.
    TvoBitmap glyph;
    glyph.SetSize(6, 6);
    glyph.Clear(kRed);
    surface->Clear(kCanvas);
    // The 6 x 6 red glyph covers the centre (20, 15) of the 20 x 20 rectangle.
    m_Theme->WindowDrawButton(qwscStandard, *surface->Canvas(),
                              WindowButtonInfo({10, 5, 30, 25}, qwbSysMenu, qwbdsNormal, &glyph),
                              "default");
    EXPECT_EQ(surface->GetPixel(20, 15), kRed);
}

// The caption's leftmost text pixel: the first column of the title bar that is not the title's
// own colour.
int FirstTextColumn(const TvoBitmap& surface, const TRect& title) {
    // Scans column by column from the left and returns the first column holding any non-title
    // pixel, or -1 if there is none; only meaningful for an active caption.
    for (int x = title.left; x < title.right; ++x) {
        for (int y = title.top; y < title.bottom; ++y) {
            if (surface.GetPixel(x, y) != kTitleActive) {
                return x;
            }
        }
    }
    return -1;
}

TEST_F(SkinFileWindow, CaptionTextShiftsForTheSystemMenuAndStopsAtTheButtons) {
    const TRect title = m_Theme->WindowGetTitleRect(qwscStandard, Window({}), "default");
    std::unique_ptr<TvoBitmap> surface = Surface(400, 30);
    m_Theme->WindowDrawText(qwscStandard, *surface->Canvas(), Window({}, true, false, "Caption"),
                            title, "default");
    const int plain = FirstTextColumn(*surface, title);
    // The text must start right of the title's left edge so that a later shift can be measured.
    ASSERT_GT(plain, title.left);
    surface->Clear(kCanvas);
    m_Theme->WindowDrawText(qwscStandard, *surface->Canvas(),
                            Window({qwbSysMenu}, true, false, "Caption"), title, "default");
    // The system menu moves the text exactly 20 pixels to the right.
    EXPECT_EQ(FirstTextColumn(*surface, title), plain + 20);

    // The right text margin reaches to the leftmost caption button.
    m_Theme->WindowDrawText(qwscStandard, *surface->Canvas(),
                            Window({qwbClose, qwbMin}, true, false, "Caption"), title, "default");
    TRvSkinObject* text = m_Theme->ElementObject(TVoSkinFile::kSlotForm)->FindObjectByKind(skTitle);
    // The title rectangle's right edge is 390 and Min starts at 328, so the right margin is 62;
    // the surface is not cleared because only the title object is checked here.
    EXPECT_EQ(text->TextMarginRight(), title.right - 328);
    EXPECT_EQ(text->TextMarginLeft(), 4);
    // The title object does not keep the caption text after drawing.
    EXPECT_EQ(text->Text(), "");
}

TEST_F(SkinFileWindow, CaptionTextTakesTheThemeFontByActivity) {
    const TRect title = m_Theme->WindowGetTitleRect(qwscStandard, Window({}), "default");
    std::unique_ptr<TvoBitmap> surface = Surface(400, 30);
    m_Theme->WindowDrawText(qwscStandard, *surface->Canvas(), Window({}, true, false, "MMMM"),
                            title, "default");
    TRvSkinObject* text = m_Theme->ElementObject(TVoSkinFile::kSlotForm)->FindObjectByKind(skTitle);
    // The title object's font is white while the window is active and silver while it is inactive,
    // read after each draw.
    EXPECT_EQ(text->Font()->Color(), vcl::clWhite);
    m_Theme->WindowDrawText(qwscStandard, *surface->Canvas(), Window({}, false, false, "MMMM"),
                            title, "default");
    EXPECT_EQ(text->Font()->Color(), vcl::clSilver);
}

} // namespace
} // namespace vo
