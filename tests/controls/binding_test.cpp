// The theme object's bounds applied by UpdateThemeLink, the font adjustments, and the bevel
// presets.
#include "tests/controls/controls_fixture.h"

namespace vo::controls_test {
namespace {

class BindingTest : public HeadlessTest {};

TEST_F(BindingTest, ThemeBoundsApplyOnlyWithAPositiveSize) {
    struct Case {
        const char* name;
        TRect bounds;
        TRect expected;
    };
    const TRect start{10, 20, 110, 50};
    // A -1 for left or top keeps the control's own value; the resulting rectangle applies only if
    // it has positive width and height. In "no size from the own corner", the kept left 10 lies
    // past the right 8, so the bounds are left alone.
    const Case cases[] = {
        {"no rectangle", NullRect, start},
        {"no size", {10, 20, -1, -1}, start},
        {"zero width", {5, 5, 5, 40}, start},
        {"keeps left and top", {-1, -1, 120, 40}, {10, 20, 120, 40}},
        // The control's own corner lies right of and below the given right and bottom.
        {"no size from the own corner", {-1, -1, 8, 40}, start},
        {"no height from the own top", {5, -1, 120, 15}, start},
        {"whole rectangle", {3, 4, 50, 60}, {3, 4, 50, 60}},
    };
    vcl::TForm* form = NewForm();
    // Each case runs twice: once with the theme held by a private link, and once with it installed
    // through ChangeTheme and passed no link.
    for (const bool linked : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (linked ? ", linked" : ", current"));
            auto theme = std::make_unique<TStateTheme>();
            theme->Bounds = c.bounds;
            auto* control = new TFaceControl(form); // owned by the form
            control->SetParent(form);
            control->SetBoundsRect(start);
            TPrivateLink link(nullptr);
            if (linked) {
                link.Theme = std::move(theme);
            } else {
                ChangeTheme(std::move(theme));
            }
            UpdateThemeLink(control, linked ? &link : nullptr, "default", true);
            EXPECT_EQ(control->BoundsRect(), c.expected);
            // Freeing the control, and releasing the installed theme, lets the next case start
            // from a fresh control at start.
            control->Free();
            if (!linked) {
                ReleaseTheme();
            }
        }
    }
}

TEST_F(BindingTest, NoThemeLeavesTheBounds) {
    vcl::TForm* form = NewForm();
    auto* control = new TFaceControl(form); // owned by the form
    control->SetParent(form);
    control->SetBounds(1, 2, 30, 40);
    UpdateThemeLink(control, nullptr, "default", true);
    // SetBounds takes width and height, so a left of 1 and a width of 30 give a right of 31.
    EXPECT_EQ(control->BoundsRect(), (TRect{1, 2, 31, 42}));
}

TEST(FontOptionsTest, ApplyOnlyAddsToTheFont) {
    vcl::TFont font;
    font.SetSize(8);
    font.SetStyle({vcl::fsBold});
    font.SetColor(vcl::clRed);
    TVoFontOptions options;
    options.SetSizeDelta(10);
    options.SetItalic(true);
    options.ApplyOptions(&font);
    // The size delta is added to the font's 8, the italic joins the existing bold, and colour and
    // name stay as they were until set.
    EXPECT_EQ(font.Size(), 18);
    EXPECT_TRUE(font.Style().Contains(vcl::fsBold));
    EXPECT_TRUE(font.Style().Contains(vcl::fsItalic));
    EXPECT_EQ(font.Color(), vcl::clRed);
    EXPECT_EQ(font.Name(), vcl::TFont().Name());

    options.SetFontName("DejaVu Serif");
    options.SetFontColor(vcl::clBlue);
    options.ApplyOptions(&font);
    EXPECT_EQ(font.Name(), "DejaVu Serif");
    EXPECT_EQ(font.Color(), vcl::clBlue);
    // A null font is expected to be accepted without failing.
    options.ApplyOptions(nullptr);
}

TEST(FontOptionsTest, ChangesAreReportedOncePerChange) {
    int changes = 0;
    TVoFontOptions options([&changes] { ++changes; });
    options.SetBold(true);
    options.SetBold(true);
    // Setting the same value again does not count as a change.
    EXPECT_EQ(changes, 1);
    TVoFontOptions source;
    source.SetUnderline(true);
    source.SetStrikeOut(true);
    source.SetSizeDelta(3);
    options.Assign(&source);
    // Assign reports a single change though it copies several properties, and it also copies the
    // source's false Bold.
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(options.Bold());
    EXPECT_TRUE(options.Underline());
    EXPECT_TRUE(options.StrikeOut());
    EXPECT_EQ(options.SizeDelta(), 3);
}

TEST_F(BindingTest, BevelKindSetsBothBevelsAndABevelClearsIt) {
    vcl::TForm* form = NewForm();
    auto* control = new TFaceControl(form); // owned by the form
    control->SetBevelKind(qbkFlat);
    EXPECT_EQ(control->BevelInner(), qbvFlatBorder);
    EXPECT_EQ(control->BevelOuter(), qbvFlatBorder);
    // Setting one bevel directly resets the kind to qbkNone but leaves the other bevel flat.
    control->SetBevelInner(qbvRaised);
    EXPECT_EQ(control->BevelKind(), qbkNone);
    EXPECT_EQ(control->BevelOuter(), qbvFlatBorder);
}

} // namespace
} // namespace vo::controls_test
