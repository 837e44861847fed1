// Reading descriptions into components through the class registry and property tables, and
// writing them back.
#include "tests/vcl/test_classes.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace vcl_test;

namespace {

class ReaderWriter : public ::testing::Test {
protected:
    // Registration lets the reader find each stored class by name.
    void SetUp() override { RegisterTestClasses(); }

    static std::unique_ptr<TTestForm> readForm(const std::string& text,
                                               TReader::TReaderError onError = nullptr) {
        // The text is turned into binary first, since the reader takes the binary form.
        const std::vector<std::uint8_t> binary = ObjectTextToBinary(text);
        TMemoryStream stream;
        stream.WriteBuffer(binary.data(), static_cast<std::int64_t>(binary.size()));
        // WriteBuffer leaves the position at the end, so the stream is rewound before reading.
        stream.SetPosition(0);
        TReader reader(stream);
        // With no handler, an error stops reading with an exception, which the ReaderErrors cases
        // rely on.
        reader.SetOnError(std::move(onError));
        std::unique_ptr<TComponent> root = reader.ReadRootComponent();
        EXPECT_TRUE(root->Is<TTestForm>());
        return std::unique_ptr<TTestForm>(static_cast<TTestForm*>(root.release()));
    }

    static std::string writeForm(TComponent& root) {
        TMemoryStream stream;
        WriteComponentRes(stream, root);
        // The written binary is turned into text, so tests compare readable descriptions.
        return ObjectBinaryToText(
            std::vector<std::uint8_t>(stream.Bytes().begin(), stream.Bytes().end()));
    }

    static TTestControl* control(TComponent& root, const char* name) {
        // Gives null when the name is unknown or names a component that is not a TTestControl.
        return dynamic_cast<TTestControl*>(root.FindComponent(name));
    }
};

// Panel1 refers to Button2, which is read after it; Button1 sits inside Panel1.
const std::string formText = R"(object Form1: TTestForm
  Caption = 'Main'
  object Panel1: TTestControl
    Left = 5
    Next = Button2
    object Button1: TTestControl
      Caption = 'Upgrade'
      Font.Height = -13
      OnClick = Button1Click
    end
  end
  object Button2: TTestControl
    Left = 207
    Color = clRed
    Visible = False
    Align = alClient
    Ratio = 0.25
    Font.Charset = CHINESEBIG5_CHARSET
    Font.Name = '華康細圓體'
    Font.Style = [fsBold, fsUnderline]
    Lines.Strings = (
      'first'
      'second  ')
    Items = <
      item
        Title = 'Aqua'
        ThemeStream = {
          0001FF}
      end
      item
      end>
    OnClick = Button2Click
  end
  object Link1: TTestLink
    Target = Button1
  end
end
)";

TEST_F(ReaderWriter, ReadsNestedComponentsThroughTheRegistry) {
    std::unique_ptr<TTestForm> form = readForm(formText);
    EXPECT_EQ(form->Name(), "Form1");
    EXPECT_EQ(form->Caption(), "Main");
    // Button1 is listed with the others: every component read is owned by the root, even one
    // stored inside Panel1, while its parent component is Panel1.
    ASSERT_EQ(form->ComponentCount(), 4);
    const char* names[] = {"Panel1", "Button1", "Button2", "Link1"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(form->Components(i)->Name(), names[i]);
        EXPECT_EQ(form->Components(i)->Owner(), form.get());
        // No component is left with a state flag once reading ends.
        EXPECT_TRUE(form->Components(i)->ComponentState().Empty());
    }
    TTestControl* panel = control(*form, "Panel1");
    TTestControl* button1 = control(*form, "Button1");
    TTestControl* button2 = control(*form, "Button2");
    EXPECT_EQ(panel->GetParentComponent(), form.get());
    EXPECT_EQ(button1->GetParentComponent(), panel);
    EXPECT_EQ(button1->Font()->Height(), -13);
    EXPECT_EQ(button1->Width(), 100); // not stored: keeps its construction default

    EXPECT_EQ(button2->Left(), 207);
    EXPECT_EQ(button2->Color(), clRed);
    EXPECT_FALSE(button2->Visible());
    EXPECT_EQ(button2->Align(), TTestAlign::alClient);
    EXPECT_DOUBLE_EQ(button2->Ratio(), 0.25);
    EXPECT_EQ(button2->Font()->Charset(), CHINESEBIG5_CHARSET);
    EXPECT_EQ(button2->Font()->Name(), "華康細圓體");
    EXPECT_EQ(button2->Font()->Style(),
              (TTestFontStyles{TTestFontStyle::fsBold, TTestFontStyle::fsUnderline}));
    // Text puts CRLF after each string, with trailing spaces kept.
    EXPECT_EQ(button2->Lines()->Text(), "first\r\nsecond  \r\n");
    ASSERT_EQ(button2->Items()->Count(), 2);
    auto* item = static_cast<TTestItem*>(button2->Items()->Items(0));
    EXPECT_EQ(item->Title(), "Aqua");
    // The hex digits 0001FF give the three bytes of the item's data.
    EXPECT_EQ(item->Data(), (std::vector<std::uint8_t>{0x00, 0x01, 0xFF}));

    // Link1's reference to Button1, stored inside Panel1, is resolved by name.
    EXPECT_EQ(static_cast<TTestLink*>(form->FindComponent("Link1"))->Target(), button1);
}

TEST_F(ReaderWriter, FixesUpReferencesBeforeLoadedRunsOncePerComponentInStoredOrder) {
    std::unique_ptr<TTestForm> form = readForm(formText);
    // Link1 is read too but does not appear in the log.
    EXPECT_EQ(form->LoadLog, (std::vector<std::string>{"Form1", "Panel1", "Button1", "Button2"}));
    TTestControl* panel = control(*form, "Panel1");
    EXPECT_EQ(panel->Next(), control(*form, "Button2"));
    // NextAtLoaded shows that Next already pointed at Button2 when Panel1's Loaded ran, though
    // Button2 is stored after Panel1.
    EXPECT_EQ(panel->NextAtLoaded(), "Button2");
}

TEST_F(ReaderWriter, EventsBindToTheRootsPublishedMethods) {
    std::unique_ptr<TTestForm> form = readForm(formText);
    for (const char* name : {"Button1", "Button2"}) {
        TTestControl* button = control(*form, name);
        ASSERT_TRUE(button->OnClick());
        // Each handler is called with its button as sender, and logs its own name and the
        // sender's.
        button->OnClick()(button);
    }
    EXPECT_EQ(form->ClickLog,
              (std::vector<std::string>{"Button1Click:Button1", "Button2Click:Button2"}));
}

TEST_F(ReaderWriter, WritesBackExactlyTheNonDefaultProperties) {
    std::unique_ptr<TTestForm> form = readForm(formText);
    // Writing back reproduces the text exactly, so only the stored properties are written, in the
    // same order and layout.
    EXPECT_EQ(writeForm(*form), formText);
}

TEST_F(ReaderWriter, WritesNothingForDefaultsAndEachChangedProperty) {
    TTestForm form(nullptr);
    form.SetName("Form1");
    EXPECT_EQ(writeForm(form), "object Form1: TTestForm\nend\n");
    form.SetWidth(101);
    form.SetColor(0x123456);
    form.Font()->SetColor(clBtnFace);
    form.SetTag(7);
    // A colour without a name is stored as a number; the text form shows it in decimal.
    EXPECT_EQ(writeForm(form), "object Form1: TTestForm\n  Tag = 7\n  Width = 101\n"
                               "  Color = 1193046\n  Font.Color = clBtnFace\nend\n");
}

struct BadDescription {
    const char* name;
    std::string text;
    std::string message;
};

// Runs NameTheProblem once for each BadDescription listed below, with ReaderWriter's setup.
class ReaderErrors : public ReaderWriter, public ::testing::WithParamInterface<BadDescription> {};

TEST_P(ReaderErrors, NameTheProblem) {
    try {
        static_cast<void>(readForm(GetParam().text));
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// Each case's name field becomes the name of its test.
INSTANTIATE_TEST_SUITE_P(
    Reader, ReaderErrors,
    ::testing::Values(
        BadDescription{"UnknownProperty", "object F: TTestForm\n  Bogus = 1\nend\n",
                       "Error reading F.Bogus: property Bogus does not exist"},
        BadDescription{"UnknownNested", "object F: TTestForm\n  Caption.Height = 1\nend\n",
                       "property Caption does not exist"},
        BadDescription{"WrongKind", "object F: TTestForm\n  Left = 'x'\nend\n",
                       "Invalid value for property Left"},
        BadDescription{"UnknownEnum", "object F: TTestForm\n  Align = alMiddle\nend\n",
                       "Invalid value alMiddle for property Align"},
        BadDescription{"UnknownColour", "object F: TTestForm\n  Color = clPink\nend\n",
                       "Invalid value clPink for property Color"},
        BadDescription{"UnknownSetElement", "object F: TTestForm\n  Font.Style = [fsWide]\nend\n",
                       "Invalid set element fsWide"},
        BadDescription{"UnknownClass", "object F: TTestForm\n  object X: TNope\n  end\nend\n",
                       "Class TNope not found"},
        BadDescription{"DuplicateName",
                       "object F: TTestForm\n  object X: TTestControl\n  end\n"
                       "  object X: TTestControl\n  end\nend\n",
                       "A component named X already exists"},
        BadDescription{"UnresolvedReference", "object F: TTestForm\n  Next = Ghost\nend\n",
                       "Unresolved reference Ghost"},
        BadDescription{"MissingMethod", "object F: TTestForm\n  OnClick = NoSuch\nend\n",
                       "Method NoSuch not found"},
        BadDescription{"WrongMethodType", "object F: TTestForm\n  OnClick = WrongSignature\nend\n",
                       "does not fit event OnClick"}),
    [](const auto& info) { return std::string(info.param.name); });

// Components whose class names sit at the longest the binary form holds, and one past it.
template <int Length> class TLongNamed : public TComponent {
    VCL_DECLARE_CLASS(TLongNamed)
public:
    explicit TLongNamed(TComponent* owner) : TComponent(owner) {}
};

template <int Length> const TMetaClass& TLongNamed<Length>::StaticClass() {
    // Each instantiation gets its own metaclass, named T followed by Length - 1 c's, so the class
    // name is Length characters long.
    static const TClassOf<TLongNamed> meta("T" + std::string(Length - 1, 'c'),
                                           &TComponent::StaticClass());
    return meta;
}

TEST_F(ReaderWriter, WriterRefusesNamesTheBinaryFormCannotHold) {
    TLongNamed<239> fits(nullptr);
    fits.SetName("N" + std::string(254, 'n'));
    // A 239-character class name and a 255-character object name are both written and converted.
    EXPECT_EQ(writeForm(fits), "object " + fits.Name() + ": " + fits.ClassName() + "\nend\n");

    TLongNamed<240> classTooLong(nullptr);
    EXPECT_THROW(
        {
            try {
                static_cast<void>(writeForm(classTooLong));
            } catch (const EWriteError& e) {
                EXPECT_NE(std::string(e.what()).find("longer than 239 characters"),
                          std::string::npos)
                    << e.what();
                // Rethrowing after the message check lets EXPECT_THROW still see the EWriteError.
                throw;
            }
        },
        EWriteError);

    fits.SetName("N" + std::string(255, 'n'));
    // An object name one character past 255 is refused too.
    EXPECT_THROW(static_cast<void>(writeForm(fits)), EWriteError);
}

TEST_F(ReaderWriter, AnErrorHandlerSkipsUnknownPropertiesAndReadingGoesOn) {
    std::vector<std::string> messages;
    std::unique_ptr<TTestForm> form = readForm(
        "object F: TTestForm\n  Bogus = (\n    1\n    'x')\n  Left = 'wrong'\n  Width = 50\n"
        "end\n",
        [&](const std::string& message, bool& handled) {
            messages.push_back(message);
            // Setting handled lets reading go on past the bad property.
            handled = true;
        });
    // Bogus is skipped along with its whole list value. Left keeps 0 after its string is refused,
    // and Width is still read.
    EXPECT_EQ(form->Width(), 50);
    EXPECT_EQ(form->Left(), 0);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("Bogus"), std::string::npos);
    EXPECT_NE(messages[1].find("Left"), std::string::npos);
}

TEST_F(ReaderWriter, ReadsIntoAnExistingRoot) {
    TTestForm form(nullptr);
    const std::vector<std::uint8_t> binary = ObjectTextToBinary(formText);
    TMemoryStream stream;
    stream.WriteBuffer(binary.data(), static_cast<std::int64_t>(binary.size()));
    stream.SetPosition(0);
    // Reads into the given form rather than making a new root; the form takes its name from the
    // description.
    ReadComponentRes(stream, form);
    EXPECT_EQ(form.Name(), "Form1");
    EXPECT_EQ(form.ComponentCount(), 4);
    // Loaded runs on the existing root as well.
    EXPECT_EQ(form.LoadLog.front(), "Form1");
}

TEST_F(ReaderWriter, ReadsTheDescriptionEmbeddedInTheExecutable) {
    TResourceStream stream("EMBEDDEDFORM"); // resource names ignore case
    std::unique_ptr<TComponent> root = ReadComponentRes(stream);
    auto* label = control(*root, "Label1");
    ASSERT_NE(label, nullptr);
    // The trailing spaces survive.
    EXPECT_EQ(label->Caption(), "Execute   ");
    EXPECT_EQ(label->Font()->Name(), "華康粗圓體");
    EXPECT_EQ(label->Font()->Charset(), CHINESEBIG5_CHARSET);
    EXPECT_TRUE(control(*root, "Button1")->OnClick());
    EXPECT_THROW(TResourceStream("NoSuchResource"), EResNotFound);
    // The resource stream refuses writing.
    EXPECT_THROW(stream.Write("x", 1), EStreamError);
}

} // namespace
