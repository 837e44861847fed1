// A stored description names the memo by its class: reading creates a TVoMemo with the pane's
// settings, and writing names the memo and its theme object, never its in-place bars.
#include "platform/vcl/filer.h"
#include "platform/vcl/object_text.h"
#include "platform/vcl/streams.h"
#include "tests/controls/memo_fixture.h"

namespace vo::controls_test {
namespace {

// The description places the memo at the pane's position and size (0, 17, 392 by 273) with two
// lines of text, read-only, a vertical bar and the theme object "default", and the test reads each
// of these back after loading.
constexpr const char* kDescription = "object PaneForm: TForm\n"
                                     "  object mReceive: TVoMemo\n"
                                     "    Left = 0\n"
                                     "    Top = 17\n"
                                     "    Width = 392\n"
                                     "    Height = 273\n"
                                     "    Lines.Strings = (\n"
                                     "      'first line'\n"
                                     "      'second line')\n"
                                     "    ReadOnly = True\n"
                                     "    ScrollBars = ssVertical\n"
                                     "    ThemeObject = 'default'\n"
                                     "  end\n"
                                     "end\n";

// Writes the whole component tree in binary resource form, then turns exactly stream.Size() bytes
// of it into object text, so the test can search that text for object and property lines.
std::string Written(vcl::TComponent& root) {
    vcl::TMemoryStream stream;
    vcl::WriteComponentRes(stream, root);
    const auto* bytes = static_cast<const std::uint8_t*>(stream.Memory());
    return vcl::ObjectBinaryToText(std::vector<std::uint8_t>(bytes, bytes + stream.Size()));
}

TEST_F(MemoTest, AStoredDescriptionNamesTheMemoByItsClass) {
    // The classes are registered before reading because the description names the memo only by its
    // class, TVoMemo.
    RegisterControlClasses();
    UseLook(TMemoLook::Aqua);
    auto* form = new vcl::TForm(vcl::Application); // owned by the application
    headless::ReadFormText(kDescription, *form);

    auto* memo = dynamic_cast<TVoMemo*>(form->FindComponent("mReceive"));
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->ReadOnly());
    EXPECT_EQ(memo->ScrollBars(), vcl::ssVertical);
    EXPECT_EQ(memo->Lines()->Count(), 2);
    EXPECT_EQ(memo->ThemeObject(), "default");
    // The form is shown and run idle before it is written, so the in-place vertical bar exists and
    // is visible while the form is written, yet the text must still name neither bar class.
    form->Show();
    vcl::testing::RunUntilIdle();
    EXPECT_TRUE(memo->SubScrollBar().VertScrollBar()->Visible());

    const std::string text = Written(*form);
    EXPECT_NE(text.find("object mReceive: TVoMemo"), std::string::npos) << text;
    EXPECT_NE(text.find("ThemeObject = 'default'"), std::string::npos) << text;
    EXPECT_EQ(text.find("TVoInplaceScrollBar"), std::string::npos) << text;
    EXPECT_EQ(text.find("TVoScrollBar"), std::string::npos) << text;
}

} // namespace
} // namespace vo::controls_test
