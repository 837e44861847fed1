// The "ThemeStream" envelope of a stored theme: what is read and written back, the old form's
// conversion, values that lie about their size, and copying items.
#include "platform/vcl/sysutils.h"
#include "tests/theme/engine_fixture.h"
#include "tests/theme/test_themes.h"

namespace vo::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Returns what WriteThemeStream produces, the form most expectations compare.
Bytes Written(const TVoThemeStream& item) {
    vcl::TMemoryStream stream;
    item.WriteThemeStream(stream);
    const auto bytes = stream.Bytes();
    return {bytes.begin(), bytes.end()};
}

void Read(TVoThemeStream& item, const Bytes& value) {
    vcl::TMemoryStream stream;
    stream.WriteBuffer(value.data(), static_cast<std::int64_t>(value.size()));
    stream.SetPosition(0);
    item.ReadThemeStream(stream);
}

Bytes Payload(const TVoThemeStream& item) {
    const auto bytes = item.Stream().Bytes();
    return {bytes.begin(), bytes.end()};
}

Bytes Concat(Bytes head, const Bytes& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

class ThemeStreamTest : public EngineTest {
protected:
    // A named item is filled through SetTheme from a TStreamThemeA, so its payload is that class's
    // output: a 'T' byte and the name. An unnamed item stays empty.
    TVoThemeStream* NewItem(const std::string& themeName = "") {
        TVoThemeStream* item = m_Themes.Add();
        if (!themeName.empty()) {
            TStreamThemeA theme;
            theme.SetThemeName(themeName);
            item->SetTheme(&theme);
        }
        return item;
    }

    TVoThemeCollection m_Themes{nullptr};
};

TEST_F(ThemeStreamTest, AnEmptyItemIsTheSingleByteZero) {
    TVoThemeStream* item = NewItem();
    EXPECT_EQ(item->ThemeStore(), "(empty)");
    EXPECT_EQ(Written(*item), Bytes{0});

    Read(*item, {0});
    EXPECT_EQ(item->ThemeStore(), "(empty)");
    EXPECT_EQ(item->DisplayName(), "(empty)");
    EXPECT_EQ(item->Stream().Size(), 0);
    EXPECT_EQ(item->GetTheme(), nullptr);
    EXPECT_EQ(Written(*item), Bytes{0});
}

TEST_F(ThemeStreamTest, AStoredItemRoundTripsExceptTheIgnoredSizeBytes) {
    const Bytes payload = StreamThemeBytes("Aqua");
    // The highWord written into the envelope is ignored on reading, and for all three values
    // writing puts 0 in its place.
    for (const std::uint32_t highWord : {0x02005B1Au, 0u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(highWord);
        TVoThemeStream* item = NewItem();
        Read(*item, StoredEnvelope("Aqua", payload, highWord));
        EXPECT_EQ(item->ThemeStore(), "Aqua");
        EXPECT_EQ(Payload(*item), payload);
        EXPECT_EQ(Written(*item), StoredEnvelope("Aqua", payload, 0));

        // GetTheme returns a new theme owned by the caller, built from the payload; here it is a
        // TStreamThemeA carrying the stored name.
        std::unique_ptr<TvoTheme> theme = item->GetTheme();
        ASSERT_NE(theme, nullptr);
        EXPECT_EQ(&theme->ClassType(), &TStreamThemeA::StaticClass());
        EXPECT_EQ(theme->ThemeName(), "Aqua");
    }
}

TEST_F(ThemeStreamTest, AnOldFormItemIsConvertedToTheStoredForm) {
    TVoThemeStream* item = NewItem();
    // Kind 1 is followed directly by a theme stream, with no name or size. The item loads it and
    // afterwards writes the stored form, named after the loaded theme.
    Read(*item, Concat({1}, StreamThemeBytes("Old")));
    EXPECT_EQ(item->ThemeStore(), "Old");
    ASSERT_NE(item->Theme(), nullptr);
    EXPECT_EQ(item->Theme()->ThemeName(), "Old");
    EXPECT_EQ(Written(*item), StoredEnvelope("Old", StreamThemeBytes("Old")));

    // No class accepts this one: the item stays empty.
    TVoThemeStream* unknown = NewItem();
    // TStreamThemeA::CheckStream wants a leading 'T', and this payload starts with 'x'.
    Read(*unknown, {1, 'x', 'y', 'z'});
    EXPECT_EQ(unknown->ThemeStore(), "(empty)");
    EXPECT_EQ(unknown->Theme(), nullptr);
    EXPECT_EQ(Written(*unknown), Bytes{0});
}

TEST_F(ThemeStreamTest, KindsThatCarryNothingLeaveTheItemAsItWas) {
    // Kind 0, the unknown kind 7 with its trailing bytes, and kind 255 all leave an already filled
    // item as it was.
    for (const Bytes& value : {Bytes{0}, Bytes{7, 1, 2, 3}, Bytes{255}}) {
        TVoThemeStream* item = NewItem("Kept");
        const Bytes before = Written(*item);
        Read(*item, value);
        EXPECT_EQ(item->ThemeStore(), "Kept");
        EXPECT_EQ(Written(*item), before);
    }
}

TEST_F(ThemeStreamTest, ValuesThatLieAboutTheirSizeAreRefused) {
    const Bytes good = StoredEnvelope("Aqua", StreamThemeBytes("Aqua"));
    const Bytes shortPayload(good.begin(), good.end() - 1);
    Bytes hugeSize = good;
    // After the kind byte, the four-byte name length and "Aqua", bytes 9 to 12 start the size
    // field; setting all of them to 0xFF announces 4294967295 bytes.
    hugeSize[9] = hugeSize[10] = hugeSize[11] = hugeSize[12] = 0xFF;
    struct Case {
        const char* name;
        Bytes value;
    };
    const Case cases[] = {
        {"nothing at all", {}},
        {"payload one byte short", shortPayload},
        {"size 4 GiB - 1", hugeSize},
        {"name longer than the value", {2, 0x00, 0x00, 0x00, 0x10, 'A'}},
        {"negative name length", {2, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"cut inside the size field", {2, 0, 0, 0, 0, 5, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVoThemeStream* item = NewItem("Kept");
        const Bytes before = Written(*item);
        // A refused value leaves the item's name and written bytes as they were before the read.
        EXPECT_THROW(Read(*item, c.value), vcl::EReadError);
        EXPECT_EQ(item->ThemeStore(), "Kept");
        EXPECT_EQ(Written(*item), before);
    }
    // Refused before anything is made for it: the message names what the value announced.
    try {
        Read(*NewItem(), hugeSize);
        ADD_FAILURE() << "read";
    } catch (const vcl::EReadError& error) {
        EXPECT_NE(error.Message().find("4294967295"), std::string::npos) << error.Message();
    }
}

TEST_F(ThemeStreamTest, SetThemeStoresWhatTheClassSavesAndTellsTheCallback) {
    TVoThemeStream* item = NewItem();
    int changes = 0;
    item->SetOnChange([&](vcl::TObject* sender) {
        EXPECT_EQ(sender, item);
        ++changes;
    });
    item->SetTheme(nullptr);
    // Clearing an already empty item fires no change.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(item->ThemeStore(), "(empty)");

    TStreamThemeA theme;
    theme.SetThemeName("Blue");
    item->SetTheme(&theme);
    // A real change calls back once, with the item as sender, and the payload is the class's
    // SaveToStream output.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(item->ThemeStore(), "Blue");
    EXPECT_EQ(Payload(*item), StreamThemeBytes("Blue"));

    // A class that cannot save leaves the payload empty, so the item gives no theme.
    TvoTheme unsaved;
    item->SetTheme(&unsaved);
    // The store name follows the theme's name, "Default theme", even though the payload stays
    // empty.
    EXPECT_EQ(item->ThemeStore(), "Default theme");
    EXPECT_EQ(item->GetTheme(), nullptr);
}

TEST_F(ThemeStreamTest, CopiesCarryThePayloadAndTheName) {
    TVoThemeStream* source = NewItem("Copied");
    source->SetTag(7);
    TVoThemeStream* copy = NewItem();
    // SetItems(1, source) copies the source into the second item, which was empty, tag and payload
    // included.
    m_Themes.SetItems(1, source);
    EXPECT_EQ(copy->ThemeStore(), "Copied");
    EXPECT_EQ(copy->Tag(), 7);
    EXPECT_EQ(Payload(*copy), Payload(*source));

    TVoThemeCollection other(nullptr);
    // Assign copies every item, and the first copy writes the same bytes as the source.
    other.Assign(&m_Themes);
    ASSERT_EQ(other.Count(), 2);
    EXPECT_EQ(Written(*other.Items(0)), Written(*source));

    vcl::TComponent notAnItem(nullptr);
    // Assigning from an object that is not a theme-stream item raises EConvertError.
    EXPECT_THROW(copy->Assign(&notAnItem), vcl::EConvertError);
}

} // namespace
} // namespace vo::test
