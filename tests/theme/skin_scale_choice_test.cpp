// Which of the skins drawn at several scales a screen uses and how much it is reduced, as a pure
// choice and through a theme list whose items of one name carry different scales.
#include "platform/vcl/filer.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/object_text.h"
#include "skin/theme/theme_choice.h"
#include "skin/theme/theme_scale.h"
#include "tests/theme/engine_fixture.h"
#include "tests/theme/test_themes.h"

#include <vector>

namespace vo::test {
namespace {

struct ChoiceCase {
    std::vector<int> scales;
    int pixelsPerInch;
    int index;
    TSkinScaleFactor reduction;
};

const ChoiceCase kChoices[] = {
    {{1, 2}, 96, 0, {}},          // the screen's own scale, as it is
    {{1, 2}, 192, 1, {}},         // the 2x skin on a 2x screen
    {{2, 1}, 192, 0, {}},         // order of the items does not matter
    {{1, 2}, 144, 1, {144, 192}}, // 1.5: the denser one reduced, never 1x enlarged
    {{1, 2}, 120, 1, {120, 192}}, // 1.25 likewise
    {{1, 2}, 100, 1, {100, 192}}, // just above 1x is still not enlarged
    {{1, 2}, 288, 1, {}},         // denser than every skin: the densest as it is
    {{1}, 192, 0, {}},            // only 1x: drawn as it is, the forms scale around it
    {{2}, 96, 0, {96, 192}},      // only 2x on a 1x screen: halved
    {{1, 2}, 72, 0, {72, 96}},    // below 1x: the 1x skin reduced
    {{1, 2, 3}, 240, 2, {240, 288}},
    {{0, 2}, 96, 0, {}},     // a scale below 1 reads as 1
    {{1, 2}, 0, 0, {1, 96}}, // a nonsense density is taken as 1 dpi, not a crash
};

TEST(SkinScaleChoice, PicksTheSkinAtOrJustAboveTheScreensScale) {
    for (const ChoiceCase& c : kChoices) {
        const TSkinScaleChoice choice = ChooseSkinScale(c.scales, c.pixelsPerInch);
        EXPECT_EQ(choice.index, c.index) << c.pixelsPerInch << " dpi";
        EXPECT_EQ(choice.reduction.IsOne(), c.reduction.IsOne()) << c.pixelsPerInch << " dpi";
        if (!c.reduction.IsOne()) {
            EXPECT_EQ(choice.reduction, c.reduction) << c.pixelsPerInch << " dpi";
        }
    }
}

TEST(SkinScaleChoice, NoSkinsNoChoice) {
    EXPECT_EQ(ChooseSkinScale({}, 96).index, -1);
}

using Bytes = std::vector<std::uint8_t>;

class ListItemForScreenTest : public EngineTest {
protected:
    // An item stored under `store` whose payload loads a test theme named `themeName`.
    TVoThemeStream* AddItem(TVoThemeList& list, const std::string& store,
                            const std::string& themeName, int scale) {
        TVoThemeStream* item = list.Themes()->Add();
        const Bytes value = StoredEnvelope(store, StreamThemeBytes(themeName));
        vcl::TMemoryStream stream;
        stream.WriteBuffer(value.data(), static_cast<std::int64_t>(value.size()));
        stream.SetPosition(0);
        item->ReadThemeStream(stream);
        item->SetScale(scale);
        return item;
    }
};

struct ItemCase {
    int asked;
    int pixelsPerInch;
    const char* loaded;
    TSkinScaleFactor reduction;
};

TEST_F(ListItemForScreenTest, NamesakesAreChosenByScaleAndReducedOnceWhenLoaded) {
    TVoThemeList& list = *new TVoThemeList(&m_Owner);
    AddItem(list, "Aqua", "Aqua at 1", 1);
    AddItem(list, "aqua", "Aqua at 2", 2);
    AddItem(list, "Other", "Other", 1);
    AddItem(list, "Aqua", "Aqua at 1 again", 1);
    const ItemCase cases[] = {
        {0, 96, "Aqua at 1", {}},
        {0, 192, "Aqua at 2", {}},
        {1, 96, "Aqua at 1", {}}, // asking for the 2x item on a 1x screen
        {0, 144, "Aqua at 2", {144, 192}},
        {0, 120, "Aqua at 2", {120, 192}},
        {2, 192, "Other", {}},          // no namesake: as it is
        {3, 96, "Aqua at 1 again", {}}, // of namesakes alike for the screen, the one asked for
        {3, 192, "Aqua at 2", {}},
    };
    for (const ItemCase& c : cases) {
        std::unique_ptr<TvoTheme> theme =
            LoadListItemForScreen(list, *list.Themes()->Items(c.asked), c.pixelsPerInch);
        auto* loaded = dynamic_cast<TStreamThemeA*>(theme.get());
        ASSERT_NE(loaded, nullptr) << c.asked << " at " << c.pixelsPerInch;
        EXPECT_EQ(loaded->ThemeName(), c.loaded) << c.asked << " at " << c.pixelsPerInch;
        const std::vector<TSkinScaleFactor> expected =
            c.reduction.IsOne() ? std::vector<TSkinScaleFactor>{} : std::vector{c.reduction};
        EXPECT_EQ(loaded->Reductions, expected) << c.asked << " at " << c.pixelsPerInch;
    }
}

// A skin gives its fonts in points; on a denser screen the loaded theme's pixel heights grow as a
// form's own fonts do, so a themed caption keeps its size beside the control's text.
TEST_F(ListItemForScreenTest, TheThemesFontsTakeTheScreensDensity) {
    TVoThemeList& list = *new TVoThemeList(&m_Owner);
    AddItem(list, "Aqua", "Aqua at 1", 1);
    const std::unique_ptr<TvoTheme> atOne =
        LoadListItemForScreen(list, *list.Themes()->Items(0), 96);
    ASSERT_NE(atOne, nullptr);
    for (const int pixelsPerInch : {192, 144, 120}) {
        const std::unique_ptr<TvoTheme> theme =
            LoadListItemForScreen(list, *list.Themes()->Items(0), pixelsPerInch);
        ASSERT_NE(theme, nullptr);
        EXPECT_EQ(theme->FontPixelsPerInch(), pixelsPerInch);
        for (int i = 0; i < kThemeFontCount; ++i) {
            const auto id = static_cast<TvoThemeFont>(i);
            const vcl::TFont* designed = atOne->Fonts()->GetFont(id);
            const vcl::TFont* font = theme->Fonts()->GetFont(id);
            EXPECT_EQ(font->Height(), vcl::MulDiv(designed->Height(), pixelsPerInch, 96))
                << "font " << i << " at " << pixelsPerInch << " dpi";
            // Points keep meaning points, but for the rounding of the scaled height.
            EXPECT_NEAR(font->Size(), designed->Size(), 1) << "font " << i;
        }
        // A copy keeps the density it was made at.
        const std::unique_ptr<TvoTheme> copy = theme->CreateCopy();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->FontPixelsPerInch(), pixelsPerInch);
    }
}

TEST_F(ListItemForScreenTest, ScaleIsStoredOnlyWhenNotOneAndReadBack) {
    vcl::TForm form(nullptr);
    TVoThemeList& list = *new TVoThemeList(&form);
    list.SetName("VoThemeList1");
    AddItem(list, "Aqua", "Aqua at 1", 1);
    AddItem(list, "Aqua", "Aqua at 2", 2);
    vcl::TMemoryStream written;
    vcl::WriteComponentRes(written, form);
    const std::vector<std::uint8_t> binary(written.Bytes().begin(), written.Bytes().end());
    const std::string text = vcl::ObjectBinaryToText(binary);
    const std::size_t first = text.find("Scale = 2");
    EXPECT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("Scale", first + 1), std::string::npos) << text;
    EXPECT_EQ(text.find("Scale = 1"), std::string::npos) << text;

    vcl::TForm again(nullptr);
    vcl::TMemoryStream stream;
    stream.WriteBuffer(binary.data(), static_cast<std::int64_t>(binary.size()));
    stream.SetPosition(0);
    vcl::ReadComponentRes(stream, again);
    auto* read = dynamic_cast<TVoThemeList*>(again.FindComponent("VoThemeList1"));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->Themes()->Count(), 2);
    EXPECT_EQ(read->Themes()->Items(0)->Scale(), 1);
    EXPECT_EQ(read->Themes()->Items(1)->Scale(), 2);
    TVoThemeStream copy(nullptr);
    copy.Assign(read->Themes()->Items(1));
    EXPECT_EQ(copy.Scale(), 2);
}

} // namespace
} // namespace vo::test
