// A form laid out at one density shown on a screen of another: bounds, constraints and font
// heights scale once, when the description is read, with MulDiv's rounding; anchors and places
// on the screen stay; points keep meaning points.
#include "platform/backend/headless/headless_backend.h"
#include "platform/vcl/filer.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/object_text.h"
#include "platform/vcl/stdctrls.h"
#include "platform/vcl/streams.h"
#include "platform/win/windowing/backend_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using vcl::TRect;

// Builds the text description of a 300 x 200 form holding a label and a group box, with a
// point-sized label and a button inside the box. Only the stored PixelsPerInch and the Scaled flag
// vary between calls. Font.Height values are pixels at the stored density, while Pointed's
// Font.Size is in points.
std::string Description(int storedDensity, bool scaled) {
    return R"(object ScaledForm: TForm
  Left = 100
  Top = 50
  ClientHeight = 200
  ClientWidth = 300
  Constraints.MinWidth = 150
  Constraints.MaxHeight = 501
  Font.Height = -11
  Font.Name = 'DejaVu Sans'
  PixelsPerInch = )" +
           std::to_string(storedDensity) + R"(
  Scaled = )" +
           (scaled ? "True" : "False") +
           R"(
  object Caption1: TLabel
    Left = 7
    Top = 3
    Width = 50
    Height = 13
    AutoSize = False
    Caption = 'Parent font'
  end
  object Box: TGroupBox
    Left = 5
    Top = 21
    Width = 291
    Height = 101
    Anchors = [akLeft, akTop, akRight, akBottom]
    Caption = 'Box'
    object Pointed: TLabel
      Left = 9
      Top = 17
      Width = 81
      Height = 15
      AutoSize = False
      Font.Name = 'DejaVu Sans'
      Font.Size = 9
      ParentFont = False
      Caption = 'Nine points'
    end
    object Quit: TButton
      Left = 207
      Top = 61
      Width = 75
      Height = 25
      Font.Height = -13
      Font.Name = 'DejaVu Sans'
      ParentFont = False
      Caption = 'Quit'
    end
  end
end
)";
}

// Shows the description on a fresh in-memory screen of `screenDensity`; each test runs in its
// own process, so the screen is free to choose unless a window is already up.
class FormScaling : public ::testing::Test {
protected:
    // Registers the classes the reader looks up by name. TGroupBox is added only when the standard
    // set has not already registered it.
    void SetUp() override {
        vcl::RegisterStandardClasses();
        if (vcl::GetClass("TGroupBox") == nullptr) {
            vcl::RegisterClass(vcl::TGroupBox::StaticClass());
        }
    }

    // Installs a headless backend of the default size at `screenDensity`. It returns false when
    // the backend cannot be swapped, and the tests take that as a reason to skip.
    [[nodiscard]] static bool UseScreen(int screenDensity) {
        return backend_host::UseBackend(std::make_unique<backend::HeadlessBackend>(
            backend::HeadlessBackend::kDefaultWidth, backend::HeadlessBackend::kDefaultHeight,
            screenDensity));
    }

    // Converts the text to the binary stream format and rewinds the memory stream to 0 so that the
    // reader starts at the header. It then reads the root and casts it to TForm. A root that is
    // not a TForm yields null, which the callers assert against.
    static std::unique_ptr<vcl::TForm> Read(const std::string& text) {
        const std::vector<std::uint8_t> binary = vcl::ObjectTextToBinary(text);
        vcl::TMemoryStream stream;
        stream.WriteBuffer(binary.data(), static_cast<std::int64_t>(binary.size()));
        stream.SetPosition(0);
        vcl::TReader reader(stream);
        std::unique_ptr<vcl::TComponent> root = reader.ReadRootComponent();
        return std::unique_ptr<vcl::TForm>(dynamic_cast<vcl::TForm*>(root.release()));
    }

    // Looks a component up by name, casts it to T, and reports the name when the lookup or the
    // cast fails.
    template <class T> static T& Find(const vcl::TForm& form, const char* name) {
        auto* found = dynamic_cast<T*>(form.FindComponent(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
};

// Each case reads the same description stored at one density and shown on a screen of another.
// Every edge, constraint and font height is multiplied by screen / stored, with halves rounded
// away from zero, and compared with values worked out by hand.
TEST_F(FormScaling, BoundsConstraintsAndFontHeightsScaleOnceWhenRead) {
    struct Case {
        struct {
            int stored, screen;
        } dpi;
        struct {
            int clientWidth, clientHeight, minWidth, maxHeight;
        } form;
        struct {
            TRect caption, box, quit; // Caption1 on the form, Quit inside Box
        } bounds;
        struct {
            int form, quit, pointed;
            // For stored 120 and screen 192, the density is 96 * 192 / 120 = 153.6, which rounds
            // to 154.
            int density; // fonts are read at 96 whatever the description says, then scaled
        } fonts;
    };
    // Worked example for 96 to 144, a factor of 1.5. Box's edges 5, 21, 296, 122 become 7.5, 31.5,
    // 444, 183 and round to 8, 32, 444, 183, so its width is 436 where 291 * 1.5 would give 436.5.
    // The form font -11 becomes -16.5 and rounds to -17. MaxHeight 501 becomes 751.5 and rounds to
    // 752. Pointed's 9 points at 144 per inch is 9 * 144 / 72 = 18 pixels. For 120 to 192, Pointed
    // is read as -12 and scaled by 1.6 to -19.2, which gives -19.
    const Case cases[] = {
        {.dpi = {.stored = 96, .screen = 96},
         .form = {.clientWidth = 300, .clientHeight = 200, .minWidth = 150, .maxHeight = 501},
         .bounds = {.caption = {7, 3, 57, 16},
                    .box = {5, 21, 296, 122},
                    .quit = {207, 61, 282, 86}},
         .fonts = {.form = -11, .quit = -13, .pointed = -12, .density = 96}},
        {.dpi = {.stored = 96, .screen = 192},
         .form = {.clientWidth = 600, .clientHeight = 400, .minWidth = 300, .maxHeight = 1002},
         .bounds = {.caption = {14, 6, 114, 32},
                    .box = {10, 42, 592, 244},
                    .quit = {414, 122, 564, 172}},
         .fonts = {.form = -22, .quit = -26, .pointed = -24, .density = 192}},
        // Halves round away from zero, edges rather than widths, so neighbours stay neighbours.
        {.dpi = {.stored = 96, .screen = 144},
         .form = {.clientWidth = 450, .clientHeight = 300, .minWidth = 225, .maxHeight = 752},
         .bounds = {.caption = {11, 5, 86, 24},
                    .box = {8, 32, 444, 183},
                    .quit = {311, 92, 423, 129}},
         .fonts = {.form = -17, .quit = -20, .pointed = -18, .density = 144}},
        {.dpi = {.stored = 96, .screen = 120},
         .form = {.clientWidth = 375, .clientHeight = 250, .minWidth = 188, .maxHeight = 626},
         .bounds = {.caption = {9, 4, 71, 20},
                    .box = {6, 26, 370, 153},
                    .quit = {259, 76, 353, 108}},
         .fonts = {.form = -14, .quit = -16, .pointed = -15, .density = 120}},
        {.dpi = {.stored = 120, .screen = 192},
         .form = {.clientWidth = 480, .clientHeight = 320, .minWidth = 240, .maxHeight = 802},
         .bounds = {.caption = {11, 5, 91, 26},
                    .box = {8, 34, 474, 195},
                    .quit = {331, 98, 451, 138}},
         .fonts = {.form = -18, .quit = -21, .pointed = -19, .density = 154}},
    };
    // The backend can change for each case only while no window exists in the process. The forms
    // read here are never shown.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dpi.stored) + " -> " + std::to_string(c.dpi.screen));
        if (!UseScreen(c.dpi.screen)) {
            GTEST_SKIP() << "a window is up: the screen cannot change in this process";
        }
        const std::unique_ptr<vcl::TForm> form = Read(Description(c.dpi.stored, true));
        ASSERT_NE(form, nullptr);
        // After scaling, the form reports the screen's density rather than the stored one.
        EXPECT_EQ(vcl::Screen->PixelsPerInch(), c.dpi.screen);
        EXPECT_EQ(form->PixelsPerInch(), c.dpi.screen);
        // The position on the screen is not scaled, only the size.
        EXPECT_EQ(form->Left(), 100);
        EXPECT_EQ(form->Top(), 50);
        EXPECT_EQ(form->ClientWidth(), c.form.clientWidth);
        EXPECT_EQ(form->ClientHeight(), c.form.clientHeight);
        EXPECT_EQ(form->Constraints()->MinWidth(), c.form.minWidth);
        EXPECT_EQ(form->Constraints()->MaxHeight(), c.form.maxHeight);
        // MaxWidth was not stored and stays 0 after scaling.
        EXPECT_EQ(form->Constraints()->MaxWidth(), 0);

        const auto& caption = Find<vcl::TLabel>(*form, "Caption1");
        const auto& box = Find<vcl::TGroupBox>(*form, "Box");
        const auto& quit = Find<vcl::TButton>(*form, "Quit");
        const auto& pointed = Find<vcl::TLabel>(*form, "Pointed");
        EXPECT_EQ(caption.BoundsRect(), c.bounds.caption);
        EXPECT_EQ(box.BoundsRect(), c.bounds.box);
        EXPECT_EQ(quit.BoundsRect(), c.bounds.quit);
        // Scaling leaves the anchors as they were stored.
        EXPECT_EQ(box.Anchors(),
                  (vcl::TAnchors{vcl::akLeft, vcl::akTop, vcl::akRight, vcl::akBottom}));

        EXPECT_EQ(form->Font()->Height(), c.fonts.form);
        EXPECT_EQ(caption.Font()->Height(), c.fonts.form);
        // Caption1 keeps ParentFont, so its height follows the already scaled form font instead of
        // being scaled a second time.
        EXPECT_TRUE(caption.ParentFont());
        EXPECT_EQ(quit.Font()->Height(), c.fonts.quit);
        EXPECT_FALSE(quit.ParentFont());
        // Points were given at the stored density and still mean the same size of letter.
        EXPECT_EQ(pointed.Font()->Height(), c.fonts.pointed);
        EXPECT_EQ(pointed.Font()->Size(), 9);
        EXPECT_EQ(pointed.Font()->PixelsPerInch(), c.fonts.density);
        EXPECT_EQ(caption.Font()->PixelsPerInch(), c.fonts.density);
    }
}

// Shown on a 192 screen, each case must keep the 96-density layout unchanged. The cases are Scaled
// = False and stored densities of 1, 0, a negative value and one far too large.
TEST_F(FormScaling, AnUnscaledOrDamagedDescriptionKeepsItsLayout) {
    if (!UseScreen(192)) {
        GTEST_SKIP() << "a window is up: the screen cannot change in this process";
    }
    struct Case {
        const char* name;
        int stored;
        bool scaled;
    };
    const Case cases[] = {{"not scaled", 96, false},
                          {"density 1", 1, true},
                          {"density 0", 0, true},
                          {"density negative", -96, true},
                          {"density huge", 1000000, true}};
    for (const Case& c : cases) {
        const std::unique_ptr<vcl::TForm> form = Read(Description(c.stored, c.scaled));
        ASSERT_NE(form, nullptr) << c.name;
        EXPECT_EQ(form->ClientWidth(), 300) << c.name;
        EXPECT_EQ(form->ClientHeight(), 200) << c.name;
        EXPECT_EQ(form->Font()->Height(), -11) << c.name;
        EXPECT_EQ(Find<vcl::TButton>(*form, "Quit").BoundsRect(), (TRect{207, 61, 282, 86}))
            << c.name;
    }
}

// SetBounds(3, 5, 10, 7) gives edges 3, 5, 13, 12. Times 3 / 2 these become 4.5, 7.5, 19.5, 18 and
// round to 5, 8, 20, 18. The width of 15 and height of 10 come from the rounded edges.
TEST_F(FormScaling, ScaleByRoundsEdgesAndRefusesNonsense) {
    vcl::TForm owner(nullptr);
    vcl::TButton button(&owner);
    button.SetBounds(3, 5, 10, 7);
    button.ScaleBy(3, 2);
    EXPECT_EQ(button.BoundsRect(), (TRect{5, 8, 20, 18}));
    // A zero multiplier, a zero divider and a negative multiplier leave the bounds unchanged. So
    // does 4 / 4, a factor of one.
    for (const auto& [multiplier, divider] : {std::pair{0, 1}, {1, 0}, {-2, 1}, {4, 4}}) {
        button.ScaleBy(multiplier, divider);
        EXPECT_EQ(button.BoundsRect(), (TRect{5, 8, 20, 18})) << multiplier << "/" << divider;
    }
}

} // namespace
