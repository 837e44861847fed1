// A form holding a theme list, a Stylist and a theme link, read from its stored description in
// the text form: what subscribers hear while it is read, what is chosen afterwards, and what is
// written back.
#include "platform/vcl/filer.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/object_text.h"
#include "tests/theme/engine_fixture.h"
#include "tests/theme/test_themes.h"

#include <cstdio>

namespace vo::test {
namespace {

// Writes each byte as two uppercase hex digits with no separator, so the bytes {0x01, 0xAB} become
// "01AB", the shape the braced binary value of ThemeStream takes in Description.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (const std::uint8_t byte : bytes) {
        char digits[3];
        // The buffer holds the two digits plus the terminator snprintf always writes, so no digit
        // is cut off.
        std::snprintf(digits, sizeof digits, "%02X", byte);
        text += digits;
    }
    return text;
}

// Builds the text of a form with one list item stored as 'Aqua' whose payload is the given bytes.
// The Stylist and the link both name the list by its component name and choose index 0.
std::string Description(const std::vector<std::uint8_t>& themeStream) {
    return "object StoreForm: TForm\n"
           "  object VoThemeList1: TVoThemeList\n"
           "    Themes = <\n"
           "      item\n"
           "        ThemeStore = 'Aqua'\n"
           "        ThemeStream = {" +
           Hex(themeStream) +
           "}\n"
           "      end>\n"
           "  end\n"
           "  object VoStylist1: TVoStylist\n"
           "    DeltaHue = 0\n"
           "    DeltaBrightness = 0\n"
           "    ThemeList = VoThemeList1\n"
           "    ThemeIndex = 0\n"
           "    ThemeBuilding = 'No theme'\n"
           "    Version = '6.0'\n"
           "  end\n"
           "  object VoThemeLink1: TVoThemeLink\n"
           "    ThemeBuilding = 'No theme'\n"
           "    ThemeList = VoThemeList1\n"
           "    ThemeIndex = 0\n"
           "  end\n"
           "end\n";
}

class StoredFormTest : public EngineTest {
protected:
    // Copies the bytes into a memory stream and reads them into the given form.
    void Read(vcl::TForm& form, const std::vector<std::uint8_t>& binary) {
        vcl::TMemoryStream stream;
        stream.WriteBuffer(binary.data(), static_cast<std::int64_t>(binary.size()));
        // WriteBuffer leaves the position at the end, so the stream is rewound before
        // ReadComponentRes reads from it.
        stream.SetPosition(0);
        vcl::ReadComponentRes(stream, form);
    }
    // Text goes through ObjectTextToBinary first, because Read only takes the binary form.
    void ReadText(vcl::TForm& form, const std::vector<std::uint8_t>& themeStream) {
        Read(form, vcl::ObjectTextToBinary(Description(themeStream)));
    }
    // Uses EXPECT rather than ASSERT so that a missing component is reported and nullptr comes
    // back; callers that go on to use the pointer ASSERT on it themselves.
    template <class T> T* Find(vcl::TForm& form, const char* name) {
        auto* component = dynamic_cast<T*>(form.FindComponent(name));
        EXPECT_NE(component, nullptr) << name;
        return component;
    }
};

TEST_F(StoredFormTest, TheStylistReleasesWhileReadAndChoosesWhenLoaded) {
    // The same notes are expected whether or not a theme was current before the form is read.
    for (const bool themeBefore : {false, true}) {
        SCOPED_TRACE(themeBefore ? "a theme was current" : "no theme was current");
        if (themeBefore) {
            ChangeTheme(std::make_unique<TTestTheme>());
        }
        // Cleared here so that the notes from the ChangeTheme above do not mix with those raised
        // while the form is read.
        m_Heard.Notes.clear();
        vcl::TForm form(nullptr);
        ReadText(form, StoredEnvelope("Aqua", StreamThemeBytes("Aqua")));

        auto* stylist = Find<TVoStylist>(form, "VoStylist1");
        auto* link = Find<TVoThemeLink>(form, "VoThemeLink1");
        ASSERT_NE(stylist, nullptr);
        ASSERT_NE(link, nullptr);
        // While read: the released theme; once loaded: the Stylist's choice, then the link's.
        EXPECT_EQ(m_Heard.Notes, (std::vector<Heard>{kBefore, kReleased, kAfter, kBefore, kSet,
                                                     kAfter, LinkChanged(link)}));
        // "2,0,0,0" is the list item at index 0 with no hue or brightness shift.
        EXPECT_EQ(stylist->State(), "2,0,0,0");
        EXPECT_EQ(stylist->ThemeList(), form.FindComponent("VoThemeList1"));
        ASSERT_NE(CurrentTheme(), nullptr);
        EXPECT_EQ(CurrentTheme()->ThemeName(), "Aqua");
        ASSERT_NE(link->GetTheme(), nullptr);
        EXPECT_EQ(link->GetTheme()->ThemeName(), "Aqua");
        EXPECT_NE(link->GetTheme(), CurrentTheme()); // two instances of one stored theme
        // Released so that the next pass starts again from the state its flag describes.
        ReleaseTheme();
    }
}

TEST_F(StoredFormTest, AnOldFormItemIsConvertedAndItsThemeFreedOnceLoaded) {
    // The payload here is a single byte 1 followed by the theme's own bytes, without the envelope
    // StoredEnvelope builds.
    std::vector<std::uint8_t> oldForm = {1};
    const std::vector<std::uint8_t> own = StreamThemeBytes("Aqua");
    oldForm.insert(oldForm.end(), own.begin(), own.end());
    vcl::TForm form(nullptr);
    ReadText(form, oldForm);

    auto* list = Find<TVoThemeList>(form, "VoThemeList1");
    ASSERT_NE(list, nullptr);
    TVoThemeStream* item = list->Themes()->Items(0);
    EXPECT_EQ(item->ThemeStore(), "Aqua");
    // After loading, the converted item keeps only its stored payload and holds no theme object,
    // yet the Stylist still reports item 0 as chosen.
    EXPECT_EQ(item->Theme(), nullptr);
    EXPECT_EQ(Find<TVoStylist>(form, "VoStylist1")->State(), "2,0,0,0");
}

TEST_F(StoredFormTest, WrittenBackTheFormReadsTheSame) {
    // Kept so that the payload written back at the end can be compared byte for byte with what was
    // read.
    const std::vector<std::uint8_t> themeStream = StoredEnvelope("Aqua", StreamThemeBytes("Aqua"));
    vcl::TForm form(nullptr);
    ReadText(form, themeStream);
    vcl::TMemoryStream written;
    vcl::WriteComponentRes(written, form);
    const std::vector<std::uint8_t> binary(written.Bytes().begin(), written.Bytes().end());
    const std::string text = vcl::ObjectBinaryToText(binary);
    // Only the Stylist stores its version; the text form converts back to the same bytes.
    const std::size_t version = text.find("Version = '6.0'");
    EXPECT_GT(version, text.find("TVoStylist")) << text;
    EXPECT_EQ(text.find("Version", version + 1), std::string::npos) << text;
    EXPECT_EQ(vcl::ObjectTextToBinary(text), binary);
    // Released so that reading the form again does not start from the theme the first read made
    // current.
    ReleaseTheme();

    vcl::TForm again(nullptr);
    Read(again, binary);
    EXPECT_EQ(Find<TVoStylist>(again, "VoStylist1")->State(), "2,0,0,0");
    TVoThemeStream* item = Find<TVoThemeList>(again, "VoThemeList1")->Themes()->Items(0);
    vcl::TMemoryStream value;
    item->WriteThemeStream(value);
    EXPECT_EQ(std::vector<std::uint8_t>(value.Bytes().begin(), value.Bytes().end()), themeStream);
}

TEST_F(StoredFormTest, ALinkBeingReadKeepsTheThemeItAlreadyHas) {
    // The index is read after the file, before any list could be resolved.
    const std::string text = "object StoreForm: TForm\n"
                             "  object VoThemeLink1: TVoThemeLink\n"
                             "    ThemeFile = '" +
                             ThemeFilePath() +
                             "'\n"
                             "    ThemeIndex = 0\n"
                             "  end\n"
                             "end\n";
    vcl::TForm form(nullptr);
    Read(form, vcl::ObjectTextToBinary(text));
    auto* link = Find<TVoThemeLink>(form, "VoThemeLink1");
    ASSERT_NE(link, nullptr);
    ASSERT_NE(link->GetTheme(), nullptr);
    // Compares the metaclass objects by address, so a subclass of TFileTheme would not match.
    EXPECT_EQ(&link->GetTheme()->ClassType(), &TFileTheme::StaticClass());
    // Only the link's own change is heard; choosing the file raises none of the global theme
    // notes.
    EXPECT_EQ(m_Heard.Notes, std::vector<Heard>{LinkChanged(link)});
}

// The envelope's size field is raised so that it claims more bytes than the value holds; reading
// the form is expected to throw EReadError.
TEST_F(StoredFormTest, ADescriptionWhosePayloadLiesIsNotRead) {
    std::vector<std::uint8_t> lying = StoredEnvelope("Aqua", StreamThemeBytes("Aqua"));
    lying[9] = 0xFF; // size low byte: far more than the value holds
    vcl::TForm form(nullptr);
    EXPECT_THROW(ReadText(form, lying), vcl::EReadError);
}

} // namespace
} // namespace vo::test
