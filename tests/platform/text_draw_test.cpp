/*
 * Tests text output on an in-memory canvas. It covers font metrics and the sign convention for
 * heights, measuring against the ink actually drawn, DrawTextA's measuring, wrapping, prefixes,
 * alignment and ellipsis, the mapping of interface faces to Liberation fonts, and fallback faces
 * for missing glyphs. The Text fixture selects a font into the canvas DC and restores the previous
 * object on teardown. Ink and InkPixels read back what was drawn as a bounding box or a count of
 * non-white pixels. FaceCanvas does the same for tests that need several faces at once, and its
 * Shape turns drawn text into a character picture so glyphs can be compared across faces. One test
 * forks a child with a reduced fontconfig setup to capture the warning printed when a substitute
 * family is missing.
 */
#include "gdi_test_canvas.h"

#include "platform/win/gdi/gdi.h"
#include "platform/win/text/detail/face_substitutes.h"
#include "platform/win/text/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <fstream>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using gdi_test::Canvas;
using win::RECT;

// A white canvas with a 12-pixel font selected and black transparent text.
class Text : public testing::Test {
protected:
    // The default -12 asks for a 12-pixel character height, as the sign test below checks;
    // ResolvedFace passes its own face and -13.
    explicit Text(const char* face = "DejaVu Sans", int height = -12)
        : canvas(200, 60, true, 0x00FFFFFF) {
        font = win::CreateFontA(height, 0, 0, 0, win::FW_NORMAL, 0, 0, 0, win::DEFAULT_CHARSET, 0,
                                0, 0, 0, face);
        // The previous object is kept so that the destructor can reselect it before deleting the
        // font; otherwise the DC would still hold the deleted handle.
        old = win::SelectObject(canvas.Dc(), reinterpret_cast<win::HGDIOBJ>(font));
        // A transparent background with black text means only glyph pixels leave the white canvas,
        // which is what Ink and InkPixels count.
        win::SetBkMode(canvas.Dc(), win::TRANSPARENT);
        win::SetTextColor(canvas.Dc(), 0);
    }
    ~Text() override {
        win::SelectObject(canvas.Dc(), old);
        win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(font));
    }

    // Width of s in the selected font; a failed call is recorded as a test failure and yields 0.
    int Width(const std::string& s) {
        win::SIZE size{};
        EXPECT_TRUE(
            win::GetTextExtentPoint32A(canvas.Dc(), s.data(), static_cast<int>(s.size()), &size));
        return size.cx;
    }
    int LineHeight() {
        win::TEXTMETRICA tm{};
        win::GetTextMetricsA(canvas.Dc(), &tm);
        return tm.tmHeight;
    }
    // The bounding box of every pixel that is no longer white (empty when none).
    [[nodiscard]] RECT Ink() const {
        // Starts inverted (left at the width, right at 0) so that the first ink pixel sets every
        // edge. If no pixel is found, left never drops below right and an all-zero RECT is
        // returned. For example, a single dark pixel at (3,4) gives {3,4,4,5}.
        RECT box{canvas.Width(), canvas.Height(), 0, 0};
        for (int y = 0; y < canvas.Height(); ++y) {
            for (int x = 0; x < canvas.Width(); ++x) {
                if (canvas.Rgb(x, y) != 0xFFFFFF) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1);
                    box.bottom = std::max(box.bottom, y + 1);
                }
            }
        }
        return box.left < box.right ? box : RECT{};
    }
    [[nodiscard]] int InkPixels() const {
        // Total pixels minus white ones; 0 means nothing was drawn.
        return canvas.Width() * canvas.Height() - canvas.Count(0xFFFFFF);
    }

    Canvas canvas;
    win::HFONT font = nullptr;
    win::HGDIOBJ old = nullptr;
};

TEST_F(Text, HeightsFollowTheSignConvention) {
    win::TEXTMETRICA tm{};
    ASSERT_TRUE(win::GetTextMetricsA(canvas.Dc(), &tm));
    // A negative height leaves out internal leading, so the full cell is 12 plus that leading.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 12) << "negative: character height";
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_GT(tm.tmAveCharWidth, 3);

    // A positive height is the whole cell, leading included, so tmHeight comes back as exactly 20.
    win::HFONT cell =
        win::CreateFontA(20, 0, 0, 0, win::FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans");
    win::SelectObject(canvas.Dc(), reinterpret_cast<win::HGDIOBJ>(cell));
    ASSERT_TRUE(win::GetTextMetricsA(canvas.Dc(), &tm));
    EXPECT_EQ(tm.tmHeight, 20) << "positive: cell height";
    EXPECT_EQ(tm.tmWeight, win::FW_BOLD);
    // Reselects the fixture's font before deleting cell, so that the fixture's destructor restores
    // and deletes the right objects.
    win::SelectObject(canvas.Dc(), reinterpret_cast<win::HGDIOBJ>(font));
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(cell));
}

// Stored descriptions can ask for any height: the metrics stay those of the largest size drawn,
// consistent with each other, whatever the sign.
TEST_F(Text, HeightsBeyondTheLargestSizeAreHeldToIt) {
    // Large heights of both signs and the int extremes, including INT_MIN, whose negation does not
    // fit in an int; each must give a finite cell no taller than 1500.
    for (const int height : {1130201001, -1130201001, 2147483647, -2147483647 - 1}) {
        SCOPED_TRACE(height);
        win::HFONT huge =
            win::CreateFontA(height, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans");
        win::SelectObject(canvas.Dc(), reinterpret_cast<win::HGDIOBJ>(huge));
        win::TEXTMETRICA tm{};
        ASSERT_TRUE(win::GetTextMetricsA(canvas.Dc(), &tm));
        EXPECT_GT(tm.tmHeight, 0);
        EXPECT_LE(tm.tmHeight, 1500);
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        // A non-zero width shows that glyphs are still measured at the limited size.
        EXPECT_GT(Width("W"), 0);
        win::SelectObject(canvas.Dc(), reinterpret_cast<win::HGDIOBJ>(font));
        win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(huge));
    }
}

TEST_F(Text, MeasuringAgreesWithDrawing) {
    const std::string s = "Hello, World";
    const int width = Width(s);
    // Measuring is additive: the whole string is as wide as its two halves measured apart.
    EXPECT_EQ(width, Width("Hello, ") + Width("World"));
    win::TextOutA(canvas.Dc(), 10, 5, s.data(), static_cast<int>(s.size()));
    const RECT ink = Ink();
    // Ink stays within the measured cell (glyph overhang of a pixel allowed).
    EXPECT_GE(ink.left, 10);
    // Ink may pass the measured width by one pixel of overhang, and may stop up to three pixels
    // short where the last glyph has blank space on its right.
    EXPECT_LE(ink.right, 10 + width + 1);
    EXPECT_GT(ink.right, 10 + width - 4);
    EXPECT_GE(ink.top, 5);
    EXPECT_LE(ink.bottom, 5 + LineHeight());
}

TEST_F(Text, DrawTextMeasuresAndWraps) {
    const int line = LineHeight();
    const int ave = [&] {
        win::TEXTMETRICA tm{};
        win::GetTextMetricsA(canvas.Dc(), &tm);
        return tm.tmAveCharWidth;
    }();
    struct Case {
        std::string text;
        win::UINT format;
        int rectWidth;
        int lines;
        int width; // expected right - left after DT_CALCRECT
    };
    const std::string longWord = "Supercalifragilistic";
    // Each case gives the line count and width expected after DT_CALCRECT. Both \n and \r\n end a
    // line unless DT_SINGLELINE joins them. DT_WORDBREAK wraps at spaces, and one pixel less than
    // "alpha beta" forces three lines. A single word wider than the rectangle stays whole and
    // widens it. A lone '&' is dropped as a prefix while '&&' shows one '&', and a tab becomes
    // eight average character widths.
    const Case cases[] = {
        {"Hello world", win::DT_SINGLELINE, 500, 1, Width("Hello world")},
        {"one\ntwo\r\nthree", 0, 500, 3, std::max({Width("one"), Width("two"), Width("three")})},
        {"one\ntwo", win::DT_SINGLELINE, 500, 1, Width("onetwo")},
        {"alpha beta gamma", win::DT_WORDBREAK, Width("alpha beta"), 2, Width("alpha beta")},
        {"alpha beta gamma", win::DT_WORDBREAK, Width("alpha beta") - 1, 3,
         std::max({Width("alpha"), Width("beta"), Width("gamma")})},
        {longWord + " x", win::DT_WORDBREAK, 30, 2, Width(longWord)},
        {"&File", 0, 500, 1, Width("File")},
        {"&File", win::DT_NOPREFIX, 500, 1, Width("&File")},
        {"a&&b", 0, 500, 1, Width("a&b")},
        {"a\tb", win::DT_EXPANDTABS, 500, 1, 8 * ave + Width("b")},
        {"", 0, 500, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " format " + std::to_string(c.format));
        // Bottom is passed as top + 1: DT_CALCRECT must replace it with the text's height, while
        // left and top stay as passed.
        RECT r{5, 7, 5 + c.rectWidth, 8};
        const int height =
            win::DrawTextA(canvas.Dc(), c.text.data(), static_cast<int>(c.text.size()), &r,
                           c.format | win::DT_CALCRECT);
        EXPECT_EQ(height, c.lines * line);
        EXPECT_EQ(r.bottom - r.top, c.lines * line);
        EXPECT_EQ(r.right - r.left, c.width);
        EXPECT_EQ(r.left, 5);
        EXPECT_EQ(r.top, 7);
    }
    // Checked after all cases, so that none of the measuring calls may have put ink on the canvas.
    EXPECT_EQ(InkPixels(), 0) << "DT_CALCRECT draws nothing";

    // With DT_EDITCONTROL a word longer than the line is broken inside the rectangle.
    RECT r{0, 0, 30, 0};
    const int height = win::DrawTextA(canvas.Dc(), longWord.data(), -1, &r,
                                      win::DT_WORDBREAK | win::DT_EDITCONTROL | win::DT_CALCRECT);
    // More than one line within width 30 shows the word was broken. Without DT_EDITCONTROL, the
    // same word widened the rectangle instead.
    EXPECT_GT(height, line);
    EXPECT_LE(r.right, 30);
}

TEST_F(Text, AlignmentPlacesTheInk) {
    const std::string s = "Mid";
    const int width = Width(s);
    struct Case {
        win::UINT format;
        int left; // expected ink left, within a pixel or two
        int top;  // expected cell top
    };
    const int line = LineHeight();
    // Expected ink left and cell top in a 200 by 60 rectangle; for example, DT_CENTER starts the
    // text at (200 - width) / 2 and DT_VCENTER at (60 - line) / 2.
    const Case cases[] = {
        {win::DT_LEFT | win::DT_SINGLELINE, 0, 0},
        {win::DT_RIGHT | win::DT_SINGLELINE, 200 - width, 0},
        {win::DT_CENTER | win::DT_SINGLELINE, (200 - width) / 2, 0},
        {win::DT_BOTTOM | win::DT_SINGLELINE, 0, 60 - line},
        {win::DT_VCENTER | win::DT_SINGLELINE, 0, (60 - line) / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // Each case starts on a white canvas so that Ink sees only its own text.
        canvas.Fill(0x00FFFFFF);
        RECT r{0, 0, 200, 60};
        const int result = win::DrawTextA(canvas.Dc(), s.data(), -1, &r, c.format);
        // The result expected is the text's offset from the rectangle's top plus one line, so
        // DT_BOTTOM returns 60 for a 60-pixel rectangle.
        EXPECT_EQ(result, c.top + line);
        const RECT ink = Ink();
        EXPECT_NEAR(ink.left, c.left, 2);
        EXPECT_GE(ink.top, c.top);
        EXPECT_LE(ink.bottom, c.top + line);
    }
}

TEST_F(Text, EndEllipsisFitsTheRectangle) {
    const std::string s = "A rather long caption that does not fit";
    RECT r{0, 0, 80, 20};
    // With DT_CALCRECT the rectangle shrinks to the shortened text. It must still fit in 80 pixels
    // and give up less than the dots plus one wide glyph.
    win::DrawTextA(canvas.Dc(), s.data(), -1, &r,
                   win::DT_SINGLELINE | win::DT_END_ELLIPSIS | win::DT_CALCRECT);
    EXPECT_LE(r.right, 80);
    EXPECT_GT(r.right, 80 - Width("...") - Width("W"));

    // Drawn with and without the ellipsis: the same start, dots instead of a cut glyph.
    RECT clipped{0, 0, 80, 20};
    win::DrawTextA(canvas.Dc(), s.data(), -1, &clipped, win::DT_SINGLELINE | win::DT_END_ELLIPSIS);
    const RECT ink = Ink();
    EXPECT_LE(ink.right, 80);
    EXPECT_GT(ink.right, 60);
    // The last column of ink holds a dot: a short vertical run near the baseline.
    int run = 0;
    // Counts ink in the rightmost inked column over the 20 rows; a dot gives a few pixels, whereas
    // a glyph cut through its stem would run taller.
    for (int y = 0; y < 20; ++y) {
        run += canvas.Rgb(ink.right - 1, y) != 0xFFFFFF ? 1 : 0;
    }
    EXPECT_LE(run, 3);
}

TEST_F(Text, PrefixUnderlinesUnlessHidden) {
    RECT r{0, 0, 200, 30};
    win::DrawTextA(canvas.Dc(), "&File", -1, &r, win::DT_SINGLELINE);
    const int withPrefix = InkPixels();
    const RECT prefixInk = Ink();
    canvas.Fill(0x00FFFFFF);
    win::DrawTextA(canvas.Dc(), "&File", -1, &r, win::DT_SINGLELINE | win::DT_HIDEPREFIX);
    const int hidden = InkPixels();
    // The visible prefix adds an underline about as wide as 'F', with one pixel of slack, compared
    // with the DT_HIDEPREFIX drawing.
    EXPECT_GE(withPrefix - hidden, Width("F") - 1) << "an underline as wide as 'F'";
    // The underline makes the ink reach at least as low as it does in the hidden-prefix drawing.
    EXPECT_GT(prefixInk.bottom, Ink().bottom - 1);
}

TEST_F(Text, OpaqueModeFillsTheCell) {
    win::SetBkMode(canvas.Dc(), win::OPAQUE);
    win::SetBkColor(canvas.Dc(), win::RGB(255, 0, 0));
    win::SetTextColor(canvas.Dc(), win::RGB(0, 0, 255));
    win::TextOutA(canvas.Dc(), 3, 4, "ab", 2);
    const RECT ink = Ink();
    // Opaque mode paints the whole cell in the background colour, so the ink box is exactly the
    // measured width by one line height from the start point.
    EXPECT_EQ(ink, (RECT{3, 4, 3 + Width("ab"), 4 + LineHeight()}));
    EXPECT_GT(canvas.Count(0x0000FF), 0) << "solid glyph pixels in the text colour";
}

// The Windows build asks only for the label faces' substitute: the interface faces it leaves to
// the system, which draws them itself.
TEST(FaceSubstitutes, InterfaceFacesGetArialMetricsLabelFacesTheNarrowCutOthersStayAsNamed) {
    struct Case {
        const char* face;
        const char* asked;
        const char* windowsAsks;
    };
    // Two label faces given as UTF-8 bytes; both map to the narrow cut in both lookups.
    const char* const kThin = "\xE8\x8F\xAF\xE5\xBA\xB7\xE7\xB4\xB0\xE5\x9C\x93\xE9\xAB\x94";
    const char* const kBold = "\xE8\x8F\xAF\xE5\xBA\xB7\xE7\xB2\x97\xE5\x9C\x93\xE9\xAB\x94";
    // SubstituteFace maps the interface faces, in any letter case, to Liberation Sans, while
    // SubstituteNonSystemFace leaves them as named. Longer names such as "MS Sans Serif Bold" and
    // "Arial Black" show that the whole name must match, and unlisted faces and the empty string
    // pass through unchanged.
    const Case cases[] = {
        {"MS Sans Serif", "Liberation Sans", "MS Sans Serif"},
        {"Tahoma", "Liberation Sans", "Tahoma"},
        {"Arial", "Liberation Sans", "Arial"},
        {"ms sans serif", "Liberation Sans", "ms sans serif"},
        {"TAHOMA", "Liberation Sans", "TAHOMA"},
        {kThin, "Liberation Sans Narrow", "Liberation Sans Narrow"},
        {kBold, "Liberation Sans Narrow", "Liberation Sans Narrow"},
        {"MS Sans Serif Bold", "MS Sans Serif Bold", "MS Sans Serif Bold"},
        {"Arial Black", "Arial Black", "Arial Black"},
        {"DejaVu Sans", "DejaVu Sans", "DejaVu Sans"},
        {"\xE5\xAE\x8B\xE4\xBD\x93", "\xE5\xAE\x8B\xE4\xBD\x93", "\xE5\xAE\x8B\xE4\xBD\x93"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(win::detail::SubstituteFace(c.face), c.asked) << c.face;
        EXPECT_EQ(win::detail::SubstituteNonSystemFace(c.face), c.windowsAsks) << c.face;
    }
}

// The face a logical font ends with: the interface faces draw with Liberation Sans, the labels'
// round faces with its narrow cut; faces that are not installed (a CJK face here) take
// fontconfig's sans choice.
class ResolvedFace : public Text,
                     public testing::WithParamInterface<std::pair<const char*, const char*>> {
protected:
    // Builds the Text fixture with the parameter's face at a 13-pixel character height.
    ResolvedFace() : Text(GetParam().first, -13) {}
};

TEST_P(ResolvedFace, DrawsWithTheExpectedFaceAndStillShowsEveryCharacter) {
    char face[64] = {};
    // Reports the face actually used after substitution, not the one that was asked for.
    ASSERT_GT(win::GetTextFaceA(canvas.Dc(), sizeof(face), face), 0);
    EXPECT_STREQ(face, GetParam().second);
    RECT r{0, 0, 200, 60};
    // The non-ASCII characters after the word need not be in the resolved face; ink beyond the
    // width of "Upgrade " shows they were drawn from some face.
    win::DrawTextA(canvas.Dc(), "Upgrade \xE2\x96\xB2\xE2\x96\xBC\xE2\x97\x8F", -1, &r,
                   win::DT_SINGLELINE);
    EXPECT_GT(InkPixels(), 60);
    EXPECT_GT(Ink().right, Width("Upgrade "));
}

INSTANTIATE_TEST_SUITE_P(
    Faces, ResolvedFace,
    testing::Values(std::pair{"MS Sans Serif", "Liberation Sans"},
                    std::pair{"Tahoma", "Liberation Sans"}, std::pair{"Arial", "Liberation Sans"},
                    std::pair{"\xE8\x8F\xAF\xE5\xBA\xB7\xE7\xB4\xB0\xE5\x9C\x93\xE9\xAB\x94",
                              "Liberation Sans Narrow"},
                    std::pair{"\xE8\x8F\xAF\xE5\xBA\xB7\xE7\xB2\x97\xE5\x9C\x93\xE9\xAB\x94",
                              "Liberation Sans Narrow"},
                    std::pair{"\xE5\xAE\x8B\xE4\xBD\x93", "DejaVu Sans"}));

// A white canvas with one face selected, for tests that compare faces.
struct FaceCanvas {
    // Same setup as Text but free-standing, on a 100 by 40 canvas, so that one test can hold two
    // faces at once.
    FaceCanvas(const char* face, int height) : canvas(100, 40, true, 0x00FFFFFF) {
        font = win::CreateFontA(height, 0, 0, 0, win::FW_NORMAL, 0, 0, 0, win::DEFAULT_CHARSET, 0,
                                0, 0, 0, face);
        old = win::SelectObject(canvas.Dc(), reinterpret_cast<win::HGDIOBJ>(font));
        win::SetBkMode(canvas.Dc(), win::TRANSPARENT);
        win::SetTextColor(canvas.Dc(), 0);
    }
    ~FaceCanvas() {
        win::SelectObject(canvas.Dc(), old);
        win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(font));
    }
    // The ink of `text` drawn at the top left, cropped to its bounding box.
    std::string Shape(const std::string& text) {
        // Below the top edge, so that a fallback glyph taller than the face's cell is whole.
        win::TextOutA(canvas.Dc(), 2, 8, text.data(), static_cast<int>(text.size()));
        int left = canvas.Width();
        int top = canvas.Height();
        int right = 0;
        int bottom = 0;
        for (int y = 0; y < canvas.Height(); ++y) {
            for (int x = 0; x < canvas.Width(); ++x) {
                if (canvas.Rgb(x, y) != 0xFFFFFF) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x + 1);
                    bottom = std::max(bottom, y + 1);
                }
            }
        }
        // One text row per pixel row of the ink box, '#' for ink and '.' for white, so two
        // pictures are equal only when the glyphs match pixel for pixel. With no ink the box is
        // empty and so is the picture.
        std::string picture;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                picture += canvas.Rgb(x, y) == 0xFFFFFF ? '.' : '#';
            }
            picture += '\n';
        }
        return picture;
    }

    Canvas canvas;
    win::HFONT font = nullptr;
    win::HGDIOBJ old = nullptr;
};

TEST(FaceSubstitutes, ThePanesLineFitsItsTextAreaInThePanesFace) {
    // The introduction's longest line in the pane's 13-pixel face, against its ~370-pixel text
    // area: in DejaVu Sans it is ~389 pixels wide and wrapped.
    FaceCanvas pane("MS Sans Serif", -13);
    win::SIZE size{};
    const std::string line = "Welcome to the Firmware Upgrade Utility of the ZARV M640 ";
    ASSERT_TRUE(win::GetTextExtentPoint32A(pane.canvas.Dc(), line.data(),
                                           static_cast<int>(line.size()), &size));
    // These bounds accept the substitute's width and reject DejaVu Sans's wider measure.
    EXPECT_GE(size.cx, 330);
    EXPECT_LE(size.cx, 360);
}

TEST(FaceSubstitutes, AGlyphTheSubstituteLacksComesFromDejaVuSans) {
    // U+2603 is in DejaVu Sans but not in Liberation Sans.
    const std::string snowman = "\xE2\x98\x83";
    // More than 20 characters means real ink was drawn. An identical picture under MS Sans Serif
    // shows that its substitute took the glyph from DejaVu Sans.
    const std::string fromDejaVu = FaceCanvas("DejaVu Sans", -13).Shape(snowman);
    EXPECT_GT(fromDejaVu.size(), 20u);
    EXPECT_EQ(FaceCanvas("MS Sans Serif", -13).Shape(snowman), fromDejaVu);
}

// Without the Liberation fonts the labels lose their narrow face and are cut short: the user is
// told once per missing family, with the package that brings it. Run in a child whose fontconfig
// knows only DejaVu; it writes what it said on stderr to a file.
TEST(FaceSubstitutes, AMissingSubstituteIsSaidOnceWithThePackageToInstall) {
    // A folder per process keeps parallel runs apart. It holds a fontconfig file naming only the
    // DejaVu directory, plus the file the child's stderr is sent to.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fonts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
           "<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir></fontconfig>\n";
    const std::filesystem::path said = folder / "stderr.txt";

    // Forking lets the child change FONTCONFIG_FILE and reinitialise fontconfig without touching
    // this process's font setup.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int out = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::setenv("FONTCONFIG_FILE", (folder / "fonts.conf").c_str(), 1);
        // Exit code 10 marks a failed setup, which the parent sees as a non-zero status.
        if (out < 0 || ::dup2(out, STDERR_FILENO) < 0 || !FcInitReinitialize()) {
            ::_exit(10);
        }
        // Heights no other test uses, so that each font is resolved afresh here.
        for (int round = 0; round < 2; ++round) {
            for (const char* face :
                 {"Arial", "Tahoma", "\xE8\x8F\xAF\xE5\xBA\xB7\xE7\xB4\xB0\xE5\x9C\x93\xE9\xAB\x94",
                  "DejaVu Sans", "MS Sans Serif"}) {
                (void)FaceCanvas(face, -17 - round).Shape("Upgrade \xE2\x96\xB2");
            }
        }
        // _exit skips stdio's flushing, so stderr is flushed by hand first.
        std::fflush(stderr);
        ::_exit(0);
    }
    int status = 0;
    // The file is read only after the child has exited with status 0, and the folder is removed
    // afterwards.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(said);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    std::filesystem::remove_all(folder);

    // Every line must match this message; the first group captures the family named.
    const std::regex told(".*: the font \"(Liberation Sans( Narrow)?)\" is not installed "
                          "\\(fontconfig offers \"DejaVu[^\"]*\" instead\\), so text may be cut "
                          "short or missing; install the package fonts-liberation");
    std::vector<std::string> families;
    for (const std::string& line : lines) {
        std::smatch match;
        EXPECT_TRUE(std::regex_match(line, match, told)) << line;
        families.push_back(match[1]);
    }
    // Sorted so that order does not matter: exactly one line per family, two lines in all.
    std::ranges::sort(families);
    EXPECT_EQ(families, (std::vector<std::string>{"Liberation Sans", "Liberation Sans Narrow"}));
}

TEST_F(Text, MissingGlyphComesFromAFallbackFace) {
    // U+1D49C is not in DejaVu Sans but is in another installed face; U+E000 is in none.
    const std::string script = "\xF0\x9D\x92\x9C";
    const std::string privateUse = "\xEE\x80\x80";
    RECT r{0, 0, 100, 30};
    win::DrawTextA(canvas.Dc(), script.data(), -1, &r, win::DT_SINGLELINE);
    const std::string fallback = canvas.Picture(gdi_test::BlackWhite);
    EXPECT_GT(InkPixels(), 10);
    canvas.Fill(0x00FFFFFF);
    // The private-use character has no glyph in any face and draws the missing-glyph box; the
    // first character's picture must differ from it, which shows it came from a real fallback
    // glyph.
    win::DrawTextA(canvas.Dc(), privateUse.data(), -1, &r, win::DT_SINGLELINE);
    EXPECT_NE(canvas.Picture(gdi_test::BlackWhite), fallback) << "not the missing-glyph box";
}

} // namespace
