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
    void SetUp() override {
        vcl::RegisterStandardClasses();
        if (vcl::GetClass("TGroupBox") == nullptr) {
            vcl::RegisterClass(vcl::TGroupBox::StaticClass());
        }
    }

    [[nodiscard]] static bool UseScreen(int screenDensity) {
        return backend_host::UseBackend(std::make_unique<backend::HeadlessBackend>(
            backend::HeadlessBackend::kDefaultWidth, backend::HeadlessBackend::kDefaultHeight,
            screenDensity));
    }

    static std::unique_ptr<vcl::TForm> Read(const std::string& text) {
        const std::vector<std::uint8_t> binary = vcl::ObjectTextToBinary(text);
        vcl::TMemoryStream stream;
        stream.WriteBuffer(binary.data(), static_cast<std::int64_t>(binary.size()));
        stream.SetPosition(0);
        vcl::TReader reader(stream);
        std::unique_ptr<vcl::TComponent> root = reader.ReadRootComponent();
        return std::unique_ptr<vcl::TForm>(dynamic_cast<vcl::TForm*>(root.release()));
    }

    template <class T> static T& Find(const vcl::TForm& form, const char* name) {
        auto* found = dynamic_cast<T*>(form.FindComponent(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
};

TEST_F(FormScaling, BoundsConstraintsAndFontHeightsScaleOnceWhenRead) {
    struct Case {
        int stored;
        int screen;
        int clientWidth, clientHeight;
        int minWidth, maxHeight;
        TRect caption, box, quit; // Caption1 on the form, Quit inside Box
        int formFont, quitFont, pointedFont;
        int fontDensity; // fonts are read at 96 whatever the description says, then scaled
    };
    const Case cases[] = {
        {96,
         96,
         300,
         200,
         150,
         501,
         {7, 3, 57, 16},
         {5, 21, 296, 122},
         {207, 61, 282, 86},
         -11,
         -13,
         -12,
         96},
        {96,
         192,
         600,
         400,
         300,
         1002,
         {14, 6, 114, 32},
         {10, 42, 592, 244},
         {414, 122, 564, 172},
         -22,
         -26,
         -24,
         192},
        // Halves round away from zero, edges rather than widths, so neighbours stay neighbours.
        {96,
         144,
         450,
         300,
         225,
         752,
         {11, 5, 86, 24},
         {8, 32, 444, 183},
         {311, 92, 423, 129},
         -17,
         -20,
         -18,
         144},
        {96,
         120,
         375,
         250,
         188,
         626,
         {9, 4, 71, 20},
         {6, 26, 370, 153},
         {259, 76, 353, 108},
         -14,
         -16,
         -15,
         120},
        {120,
         192,
         480,
         320,
         240,
         802,
         {11, 5, 91, 26},
         {8, 34, 474, 195},
         {331, 98, 451, 138},
         -18,
         -21,
         -19,
         154},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " -> " + std::to_string(c.screen));
        if (!UseScreen(c.screen)) {
            GTEST_SKIP() << "a window is up: the screen cannot change in this process";
        }
        const std::unique_ptr<vcl::TForm> form = Read(Description(c.stored, true));
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(vcl::Screen->PixelsPerInch(), c.screen);
        EXPECT_EQ(form->PixelsPerInch(), c.screen);
        EXPECT_EQ(form->Left(), 100);
        EXPECT_EQ(form->Top(), 50);
        EXPECT_EQ(form->ClientWidth(), c.clientWidth);
        EXPECT_EQ(form->ClientHeight(), c.clientHeight);
        EXPECT_EQ(form->Constraints()->MinWidth(), c.minWidth);
        EXPECT_EQ(form->Constraints()->MaxHeight(), c.maxHeight);
        EXPECT_EQ(form->Constraints()->MaxWidth(), 0);

        const auto& caption = Find<vcl::TLabel>(*form, "Caption1");
        const auto& box = Find<vcl::TGroupBox>(*form, "Box");
        const auto& quit = Find<vcl::TButton>(*form, "Quit");
        const auto& pointed = Find<vcl::TLabel>(*form, "Pointed");
        EXPECT_EQ(caption.BoundsRect(), c.caption);
        EXPECT_EQ(box.BoundsRect(), c.box);
        EXPECT_EQ(quit.BoundsRect(), c.quit);
        EXPECT_EQ(box.Anchors(),
                  (vcl::TAnchors{vcl::akLeft, vcl::akTop, vcl::akRight, vcl::akBottom}));

        EXPECT_EQ(form->Font()->Height(), c.formFont);
        EXPECT_EQ(caption.Font()->Height(), c.formFont);
        EXPECT_TRUE(caption.ParentFont());
        EXPECT_EQ(quit.Font()->Height(), c.quitFont);
        EXPECT_FALSE(quit.ParentFont());
        // Points were given at the stored density and still mean the same size of letter.
        EXPECT_EQ(pointed.Font()->Height(), c.pointedFont);
        EXPECT_EQ(pointed.Font()->Size(), 9);
        EXPECT_EQ(pointed.Font()->PixelsPerInch(), c.fontDensity);
        EXPECT_EQ(caption.Font()->PixelsPerInch(), c.fontDensity);
    }
}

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

TEST_F(FormScaling, ScaleByRoundsEdgesAndRefusesNonsense) {
    vcl::TForm owner(nullptr);
    vcl::TButton button(&owner);
    button.SetBounds(3, 5, 10, 7);
    button.ScaleBy(3, 2);
    EXPECT_EQ(button.BoundsRect(), (TRect{5, 8, 20, 18}));
    for (const auto& [multiplier, divider] : {std::pair{0, 1}, {1, 0}, {-2, 1}, {4, 4}}) {
        button.ScaleBy(multiplier, divider);
        EXPECT_EQ(button.BoundsRect(), (TRect{5, 8, 20, 18})) << multiplier << "/" << divider;
    }
}

} // namespace
