// The skin-file theme with the built "Aqua" skin: window geometry and hit codes, stream
// recognition, loading failures, and the element drawings whose choices the skin shows, each
// compared with the skin part it should have drawn. The frames are kept as a picture.
#include "tests/skin/frame_sheet.h"
#include "tests/skin/skin_file_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

namespace vo {
namespace {

using namespace vo::testing;

// Path of the skin file, taken from the VO_AQUA_SKIN macro.
constexpr const char* kAquaFile = VO_AQUA_SKIN;

// Collects the colours row by row, top to bottom and left to right. The right and bottom edges are
// excluded, so a rectangle with no area gives an empty vector.
std::vector<TvoColor> PixelsIn(const TvoBitmap& surface, const TRect& r) {
    std::vector<TvoColor> pixels;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            pixels.push_back(surface.GetPixel(x, y));
        }
    }
    return pixels;
}

class SkinFileAqua : public ::testing::Test {
protected:
    // A failed assertion here stops the test before its body runs. Both surfaces have the same
    // size so that ExpectDrewPart can compare them whole.
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(kAquaFile)) << kAquaFile;
        ASSERT_TRUE(m_Theme.LoadFromFile(kAquaFile));
        m_Surface = Surface(120, 120);
        m_Reference = Surface(120, 120);
    }

    // What the theme drew in `rect` equals the named part of the working skin drawn there in
    // `state` (or without a state).
    void ExpectDrewPart(const std::string& part, const TRect& rect, std::optional<TRvState> state) {
        // The part comes from the working skin, so SetState changes that object for every later
        // drawing in the same test.
        TRvSkinObject* object = m_Theme.WorkingSkin().GetObjectByName(part);
        ASSERT_NE(object, nullptr) << part;
        m_Reference->Clear(kCanvas);
        if (state) {
            object->SetState(*state);
        }
        object->SetBoundsRect(rect);
        object->Draw(*m_Reference->Canvas(), TRect{0, 0, 0, 0});
        // Makes sure the part paints something. Otherwise two untouched surfaces would pass the
        // comparison below.
        EXPECT_NE(PixelsIn(*m_Reference, rect),
                  std::vector<TvoColor>(
                      static_cast<std::size_t>((rect.right - rect.left) * (rect.bottom - rect.top)),
                      kCanvas))
            << part << " draws nothing";
        // Compares the whole 120 x 120 surfaces, not just `rect`, so anything the theme drew
        // outside the part also fails.
        EXPECT_EQ(PixelsIn(*m_Surface, {0, 0, 120, 120}), PixelsIn(*m_Reference, {0, 0, 120, 120}))
            << part;
    }

    TDefaultFilterKeeper m_Filter;
    // Its `Texts` collect each text request the theme makes; TabTextOrientationFollowsTheSide
    // reads them.
    TRecordingSkinFile m_Theme;
    std::unique_ptr<TvoBitmap> m_Surface;
    std::unique_ptr<TvoBitmap> m_Reference;
};

// An active window with the given buttons and the caption "Aqua". It is 400 x 300 unless a
// rectangle is given.
TvoWindowInfo Window(TvoWindowButtons buttons, const TRect& rect = {0, 0, 400, 300}) {
    return WindowInfo(rect, TvoWindowDrawStates{qwdsActive}, buttons, NullRect, "Aqua", false);
}

TEST_F(SkinFileAqua, WindowSubclassesWithADefaultFrame) {
    struct Case {
        TvoWindowSubclass subclass;
        bool defined;
    };
    // Only the standard, dialog and tool-window subclasses report a frame; the other four do not.
    for (const Case& c : {Case{qwscStandard, true}, Case{qwscDialog, true}, Case{qwscBorder, false},
                          Case{qwscNoBorder, false}, Case{qwscMessage, false},
                          Case{qwscTextured, false}, Case{qwscToolWindow, true}}) {
        EXPECT_EQ(m_Theme.IsWindowDefined(c.subclass, "default"), c.defined)
            << static_cast<int>(c.subclass);
    }
}

TEST_F(SkinFileAqua, ClientRectangleAndCloseButtonOfA400PixelWindow) {
    // In a 400 x 300 window the client area is inset 4 pixels at the sides and bottom and 24
    // pixels at the top.
    EXPECT_EQ(m_Theme.WindowGetClientRect(qwscStandard, {0, 0, 400, 300}, "default"),
              (TRect{4, 24, 396, 296}));
    const TRvSkinObject* stored = m_Theme.LoadedSkin().GetObjectByName("Form\\Close");
    ASSERT_NE(stored, nullptr);
    // The close button is stored at 272 in the skin but placed at 372, 100 pixels further right,
    // in a 400-pixel window. Its top and width stay as stored.
    EXPECT_EQ(stored->Left(), 272);
    const TRect close =
        m_Theme.WindowGetButtonRect(qwscStandard, Window({qwbClose}), qwbClose, "default");
    EXPECT_EQ(close.left, 372);
    EXPECT_EQ(close.top, stored->Top());
    EXPECT_EQ(close.right - close.left, stored->Width());
    // Asking for a button the window doesn't have gives NullRect.
    EXPECT_EQ(m_Theme.WindowGetButtonRect(qwscStandard, Window({qwbMin}), qwbClose, "default"),
              NullRect);
}

TEST_F(SkinFileAqua, TheTitleAreaIsTheCaption) {
    const TvoWindowInfo info = Window({qwbClose, qwbMax, qwbMin});
    const TRect title = m_Theme.WindowGetTitleRect(qwscStandard, info, "default");
    ASSERT_FALSE(IsNullRect(title));
    // The centre of the title rectangle must hit-test as caption. A point 3 pixels inside the
    // close button must hit the close button, and (200, 150) lies inside the client rectangle {4,
    // 24, 396, 296}.
    EXPECT_EQ(m_Theme.WindowGetHitTest(qwscStandard, info, (title.left + title.right) / 2,
                                       (title.top + title.bottom) / 2, "default"),
              qwhtCaption);
    const TRect close = m_Theme.WindowGetButtonRect(qwscStandard, info, qwbClose, "default");
    EXPECT_EQ(
        m_Theme.WindowGetHitTest(qwscStandard, info, close.left + 3, close.top + 3, "default"),
        qwhtCloseButton);
    EXPECT_EQ(m_Theme.WindowGetHitTest(qwscStandard, info, 200, 150, "default"), qwhtClient);
}

TEST_F(SkinFileAqua, StreamsWithAndWithoutASign) {
    vcl::TMemoryStream file;
    file.LoadFromFile(kAquaFile);
    // The file must start with this 9-byte sign before the recognition below is tested.
    ASSERT_EQ(std::memcmp(file.Memory(), "_MCT\0QMLZ", 9), 0);
    file.SetPosition(0);
    EXPECT_TRUE(TVoSkinFile::CheckStream(file));
    // Recognising a signed stream leaves its position where it started.
    EXPECT_EQ(file.Position(), 0);

    // The compression mark and a zlib stream of a standard payload, without a sign.
    std::vector<std::uint8_t> bytes =
        SaveWith(TRvSkinFilterCompressed::StaticClass(), m_Theme.LoadedSkin());
    // Drops the first 5 bytes of the compressed save; the code comment above says what the
    // remaining bytes hold.
    bytes.erase(bytes.begin(), bytes.begin() + 5);
    vcl::TMemoryStream unsigned_;
    unsigned_.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    unsigned_.SetPosition(0);
    EXPECT_TRUE(TVoSkinFile::CheckStream(unsigned_));
    // For a stream without the sign, recognition leaves the position at 4, not 0.
    EXPECT_EQ(unsigned_.Position(), 4);
    // Rewinds, because loading has to start from the first byte.
    unsigned_.SetPosition(0);
    TVoSkinFile again;
    ASSERT_TRUE(again.LoadFromStream(unsigned_));
    // The skin reloaded from the unsigned stream has 23 objects.
    EXPECT_EQ(again.LoadedSkin().GetCount(), 23);
    EXPECT_TRUE(again.IsWindowDefined(qwscStandard, "default"));
}

TEST_F(SkinFileAqua, ASkinWithoutObjectsFailsToLoad) {
    // A source with no objects, saved with maximum compression, which the load below must reject.
    TRvSkinSource empty(nullptr);
    const std::vector<std::uint8_t> bytes =
        SaveWith(TRvSkinFilterMaxCompression::StaticClass(), empty);
    vcl::TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    EXPECT_FALSE(m_Theme.LoadFromStream(stream));
    // After the failed load, the "default" lookups find nothing, although the fixture loaded the
    // skin in SetUp.
    EXPECT_FALSE(m_Theme.IsButtonDefined(qbscButton, "default"));
    // Objects asked for by name still come from the skin loaded before.
    EXPECT_TRUE(m_Theme.IsButtonDefined(qbscButton, "Button"));
}

TEST_F(SkinFileAqua, FocusedHotButtonsShowTheHotFace) {
    const TRect r{10, 10, 85, 33};
    // The focused-hot draw state must paint the button face exactly as the face's hot state does.
    m_Theme.ButtonDraw(qbscButton, *m_Surface->Canvas(), ButtonInfo(r, qbdsFocusedHot), "default");
    ExpectDrewPart("Button\\Face", r, ssHot);
    const std::vector<TvoColor> hot = PixelsIn(*m_Surface, r);
    m_Surface->Clear(kCanvas);
    m_Theme.ButtonDraw(qbscButton, *m_Surface->Canvas(), ButtonInfo(r, qbdsNormal), "default");
    // The normal state must look different, which shows the hot match above is not just the only
    // face the skin draws.
    EXPECT_NE(PixelsIn(*m_Surface, r), hot);
}

TEST_F(SkinFileAqua, CheckSizesAreTheStoredSizesOfTheCheckedMarks) {
    // Check sizes come from the stored marks: 17 x 70 for the check box and 17 x 18 for the radio
    // button.
    EXPECT_EQ(m_Theme.CheckGetSize(qcscCheckBox, "default"), (TSize{17, 70}));
    EXPECT_EQ(m_Theme.CheckGetSize(qcscRadioButton, "default"), (TSize{17, 18}));
}

TEST_F(SkinFileAqua, DisabledMemoDrawsTheEditFrameDisabled) {
    const TRect r{5, 5, 105, 55};
    m_Theme.MemoDraw(qmscMemo, *m_Surface->Canvas(), MemoInfo(r, qmdsDisabled), "default");
    // Drawing a disabled memo leaves the working skin's edit frame in the disabled state.
    EXPECT_EQ(m_Theme.WorkingSkin().GetObjectByName("Edit\\Frame")->State(), ssDisabled);
    ExpectDrewPart("Edit\\Frame", r, ssDisabled);
    // The memo client is the rectangle inset by 4 pixels on each side: a 100 x 50 memo gives {4,
    // 4, 96, 46}.
    EXPECT_EQ(m_Theme.MemoGetClientRect(qmscMemo, *m_Surface->Canvas(),
                                        MemoInfo({0, 0, 100, 50}, qmdsNormal), "default"),
              (TRect{4, 4, 96, 46}));
}

TEST_F(SkinFileAqua, ToolItemsDrawTheChevronOrNothing) {
    const TRect r{10, 10, 33, 32};
    m_Theme.ToolDrawItem(qtscToolBar, *m_Surface->Canvas(),
                         ToolItemInfo(r, qticComboDropDown, mtidsNormal), "default");
    ExpectDrewPart("SpeedButton\\FlatChevron", r, ssNormal);
    m_Surface->Clear(kCanvas);
    m_Theme.ToolDrawItem(qtscToolBar, *m_Surface->Canvas(),
                         ToolItemInfo(r, qticExpandButton, mtidsNormal), "default");
    // An expand button draws nothing, so the whole surface must still be canvas colour.
    EXPECT_EQ(PixelsIn(*m_Surface, {0, 0, 120, 120}), std::vector<TvoColor>(120 * 120, kCanvas));
}

TEST_F(SkinFileAqua, TabTextOrientationFollowsTheSide) {
    const TvoTextInfo request =
        TextInfo({0, 0, 20, 60}, "Tab", qtxaMiddleCenter, {}, qtxoHorizontal);
    struct Case {
        TvoTabItemClass item;
        TvoTextOrientation orientation;
    };
    for (const Case& c :
         {Case{qtisLeftFirst, qtxoVerticalBottom}, Case{qtisRightLast, qtxoVerticalTop},
          Case{qtisBottomMiddle, qtxoHorizontal}}) {
        // Cleared before each case so that exactly one text request is recorded for it.
        m_Theme.Texts.clear();
        m_Theme.TabDrawText(qtscTab, *m_Surface->Canvas(),
                            TabItemInfo({0, 0, 20, 60}, c.item, qtidsNormal), request, "default");
        ASSERT_EQ(m_Theme.Texts.size(), 1u);
        // The request asks for horizontal text, but the side decides the result: left tabs give
        // vertical-bottom text, right tabs give vertical-top text, and bottom tabs stay
        // horizontal.
        EXPECT_EQ(m_Theme.Texts[0].Orientation, c.orientation) << static_cast<int>(c.item);
    }
}

TEST_F(SkinFileAqua, TabButtonsOtherThanLeftDrawTheRightButton) {
    const TRect r{10, 10, 30, 30};
    for (TvoTabButtonClass button : {qtbcClose, qtbcUp, qtbcDown, qtbcRight, qtbcCustom}) {
        // Cleared each time, because ExpectDrewPart compares the whole surface and would otherwise
        // see the previous button.
        m_Surface->Clear(kCanvas);
        m_Theme.TabDrawButton(qtscTab, *m_Surface->Canvas(), TabButtonInfo(r, button, qtbdsNormal),
                              "default");
        ExpectDrewPart("Tabs\\RightButton", r, ssNormal);
    }
    m_Surface->Clear(kCanvas);
    m_Theme.TabDrawButton(qtscTab, *m_Surface->Canvas(), TabButtonInfo(r, qtbcLeft, qtbdsNormal),
                          "default");
    // Only the left class draws the left button.
    ExpectDrewPart("Tabs\\LeftButton", r, ssNormal);
}

TEST_F(SkinFileAqua, FramesAreKeptAsAPicture) {
    const TvoWindowButtons buttons{qwbSysMenu, qwbClose, qwbMax, qwbMin};
    const std::vector<TFrameShot> shots = {
        {true, buttons, qwbClose, qwbdsHot, "M640 Upgrade (close hot)"},
        {true, buttons, qwbClose, qwbdsPressed, "M640 Upgrade (close pressed)"},
        {false, buttons, qwbClose, qwbdsInactive, "M640 Upgrade (inactive)"},
        {true,
         {qwbClose, qwbMaxRestore, qwbMin},
         qwbMaxRestore,
         qwbdsHot,
         "M640 Upgrade (maximised, restore hot)"},
    };
    TvoBitmap sheet;
    DrawFrameSheet(m_Theme, shots, sheet);
    // The close button's face differs by state; the client is the skin's client colour.
    const TRect close =
        m_Theme.WindowGetButtonRect(qwscStandard, Window(buttons), qwbClose, "default");
    const auto face = [&](int shot) {
        const TRect s = ShotRect(shot);
        return PixelsIn(sheet, {s.left + close.left, s.top + close.top, s.left + close.right,
                                s.top + close.bottom});
    };
    // The hot close face must differ from both the pressed face and the inactive one.
    EXPECT_NE(face(0), face(1));
    EXPECT_NE(face(0), face(2));
    // (200, 150) lies in the client area of shot 0, whose cell starts at the sheet origin. The
    // alpha byte is masked off before comparing.
    EXPECT_EQ(sheet.GetPixel(200, 150) & 0x00FFFFFF, 0xEEF3F9u);
    const std::string path = ArtifactPath("skin_file_aqua_frames.png");
    ASSERT_TRUE(WriteBitmapPng(sheet, path));
}

} // namespace
} // namespace vo
