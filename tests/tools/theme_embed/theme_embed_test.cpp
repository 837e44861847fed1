// theme-embed: the item it fills reads back through the theme list as the named skin's bytes,
// every other line of the description stays as written, and what it cannot do it refuses.
#include "tools/theme-embed/theme_embed.h"

#include "platform/vcl/forms.h"
#include "platform/vcl/object_text.h"
#include "platform/vcl/streams.h"
#include "skin/theme/Vo_engine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

using theme_embed::EmbedError;
using theme_embed::EmbedThemeItem;

const std::string kHead = "object StoreForm: TForm\n"
                          "  Caption = 'item'\n"
                          "  object VoThemeList1: TVoThemeList\n"
                          "    Themes = <\n";
// The item that must survive untouched. Its Tag of 3 is what later identifies it after reading
// back.
const std::string kOther = "      item\n"
                           "        ThemeStore = 'Other'\n"
                           "        Tag = 3\n"
                           "        ThemeStream = {00}\n"
                           "      end";
const std::string kTail = ">\n"
                          "  end\n"
                          "end\n";

// The item text comes without a trailing newline. For example, an item ending "      end" yields "
// end>" followed by the closing lines, which is what the layout test searches for.
std::string Description(const std::string& aquaItem) {
    return kHead + kOther + "\n" + aquaItem + kTail;
}

// Byte i is i*7+1, cut to 8 bits by the cast. So bytes 0, 1 and 2 are 01, 08 and 0F, and byte 37
// gives 260, which wraps to 04. Neighbouring bytes always differ by 7 modulo 256, so a shifted or
// dropped byte changes the comparison.
std::vector<std::uint8_t> Payload(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    }
    return bytes;
}

class ThemeEmbedTest : public ::testing::Test {
protected:
    // Runs once before any test in the suite reads a description back into a form.
    static void SetUpTestSuite() { vo::RegisterEngineClasses(); }

    // The items of the filled description as the theme list reads them.
    static std::vector<vo::TVoThemeStream*> ReadItems(vcl::TForm& form, const std::string& text) {
        // The filled text is turned into binary form and written to a memory stream. The stream is
        // rewound before reading, because writing leaves the position at the end.
        const std::vector<std::uint8_t> binary = vcl::ObjectTextToBinary(text);
        vcl::TMemoryStream stream;
        stream.WriteBuffer(binary.data(), static_cast<std::int64_t>(binary.size()));
        stream.SetPosition(0);
        vcl::ReadComponentRes(stream, form);
        // If no component of that name is a TVoThemeList, the list stays empty and the callers'
        // size assertions fail. The pointers are reached through `form`, so each caller keeps its
        // form in scope while it uses them.
        auto* list = dynamic_cast<vo::TVoThemeList*>(form.FindComponent("VoThemeList1"));
        std::vector<vo::TVoThemeStream*> items;
        for (int i = 0; list != nullptr && i < list->Themes()->Count(); ++i) {
            items.push_back(list->Themes()->Items(i));
        }
        return items;
    }
};

// Each case starts the Aqua item in a different shape: an empty value, no ThemeStream line, the
// value before the name, and a value spread over two lines. Every shape must come out holding
// exactly the payload.
TEST_F(ThemeEmbedTest, TheNamedItemHoldsTheSkinWhateverItsValueWas) {
    struct Case {
        const char* name;
        std::string item;
        std::size_t size;
    };
    const Case cases[] = {
        {"an empty item",
         "      item\n        ThemeStore = 'Aqua'\n        ThemeStream = {00}\n      end", 100},
        {"no value yet", "      item\n        ThemeStore = 'Aqua'\n      end", 32},
        {"the value first",
         "      item\n        ThemeStream = {00}\n        ThemeStore = 'Aqua'\n      end", 1},
        {"a value over lines",
         "      item\n        ThemeStore = 'Aqua'\n        ThemeStream = {\n          0204000000\n"
         "          41717561}\n      end",
         65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> payload = Payload(c.size);
        const std::string text = EmbedThemeItem(Description(c.item), "Aqua", payload);
        vcl::TForm form(nullptr);
        const std::vector<vo::TVoThemeStream*> items = ReadItems(form, text);
        // Item 0 is the untouched 'Other' item and item 1 is the filled one.
        ASSERT_EQ(items.size(), 2u);
        // The untouched item is checked as the list reads it back: a tag of 3 and no stream bytes.
        EXPECT_EQ(items[0]->ThemeStore(), "(empty)");
        EXPECT_EQ(items[0]->Tag(), 3);
        EXPECT_EQ(items[0]->Stream().Size(), 0);
        EXPECT_EQ(items[1]->ThemeStore(), "Aqua");
        const std::span<const std::uint8_t> stored = items[1]->Stream().Bytes();
        EXPECT_EQ(std::vector<std::uint8_t>(stored.begin(), stored.end()), payload);
        // Written back by the list, the value is the envelope the tool made.
        vcl::TMemoryStream written;
        // Writing the stream back through the list must give the same bytes as
        // StoredThemeEnvelope. So the envelope wraps the payload, and the raw payload alone is not
        // what is stored.
        items[1]->WriteThemeStream(written);
        EXPECT_EQ(std::vector<std::uint8_t>(written.Bytes().begin(), written.Bytes().end()),
                  theme_embed::StoredThemeEnvelope("Aqua", payload));
        // The lines around the item are those of the description.
        EXPECT_TRUE(text.starts_with(kHead + kOther + "\n      item\n")) << text;
        EXPECT_TRUE(text.ends_with("      end" + kTail)) << text;
    }
}

TEST_F(ThemeEmbedTest, TheValueIsLaidOutAsTheDescriptionWriterLaysItOut) {
    // In the expected value the first line holds 32 bytes and the second 25, 57 in all. So the
    // envelope puts 17 bytes ahead of the 40 payload bytes. The payload starts 01 08 0F, and byte
    // 37 wraps to 04 on the second line.
    const std::string text = EmbedThemeItem(
        Description("      item\n        ThemeStore = 'Aqua'\n      end"), "Aqua", Payload(40));
    // Each line of the value holds 32 bytes, two columns deeper than the property.
    const std::string expected = "        ThemeStream = {\n"
                                 "          020400000041717561280000000000000001080F161D242B32"
                                 "3940474E555C63\n"
                                 "          6A71787F868D949BA2A9B0B7BEC5CCD3DAE1E8EFF6FD040B12}\n";
    // The value must sit directly after the ThemeStore line and directly before the item's "end>".
    EXPECT_NE(text.find("        ThemeStore = 'Aqua'\n" + expected + "      end>"),
              std::string::npos)
        << text;
}

// Each case must throw rather than fill anything. The cases are: no Aqua item, two Aqua items, a
// zero-length skin, an item with no "end", a quoted string as the value, and a brace that never
// closes.
TEST_F(ThemeEmbedTest, RefusesWhatItCannotFillExactlyOnce) {
    const std::string aqua = "      item\n        ThemeStore = 'Aqua'\n      end";
    struct Case {
        const char* name;
        std::string description;
        std::size_t size;
    };
    const Case cases[] = {
        {"no item of that name", Description("      item\n        ThemeStore = 'Blue'\n      end"),
         8},
        {"two items of that name", Description(aqua + "\n" + aqua), 8},
        {"an empty skin", Description(aqua), 0},
        {"an unclosed item", kHead + "      item\n        ThemeStore = 'Aqua'\n", 8},
        {"a value that is not binary",
         Description(
             "      item\n        ThemeStore = 'Aqua'\n        ThemeStream = 'x'\n      end"),
         8},
        {"an unclosed value",
         Description(
             "      item\n        ThemeStore = 'Aqua'\n        ThemeStream = {02\n      end"),
         8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The result is cast to void because only the EmbedError matters here.
        EXPECT_THROW(static_cast<void>(EmbedThemeItem(c.description, "Aqua", Payload(c.size))),
                     EmbedError);
    }
}

// Two items of one name drawn at different scales: --scale chooses which one is filled, and an
// item without a Scale line is the one at scale 1.
TEST_F(ThemeEmbedTest, TheScaleChoosesAmongItemsOfOneName) {
    // The item with no Scale line counts as scale 1. The doubled item states Scale = 2.
    const std::string single = "      item\n        ThemeStore = 'Aqua'\n      end";
    const std::string doubled =
        "      item\n        ThemeStore = 'Aqua'\n        Scale = 2\n      end";
    const std::string description = Description(single + "\n" + doubled);
    const std::vector<std::uint8_t> small = Payload(10);
    const std::vector<std::uint8_t> large = Payload(20);
    // The inner call, without a scale, fills the scale-1 item with 10 bytes. The outer call works
    // on that output and fills the scale-2 item with 20 bytes, so both fills appear in the final
    // text.
    const std::string text =
        EmbedThemeItem(EmbedThemeItem(description, "Aqua", small), "Aqua", large, 2);
    vcl::TForm form(nullptr);
    const std::vector<vo::TVoThemeStream*> items = ReadItems(form, text);
    // Three items are read back: 'Other', the scale-1 item and the scale-2 item.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1]->Scale(), 1);
    EXPECT_EQ(items[1]->Stream().Size(), 10);
    EXPECT_EQ(items[2]->Scale(), 2);
    EXPECT_EQ(items[2]->Stream().Size(), 20);

    // Scale 3 matches neither item, so the call is refused.
    EXPECT_THROW(static_cast<void>(EmbedThemeItem(description, "Aqua", small, 3)), EmbedError);
    // Two items at scale 1 are as ambiguous as two items of one name, so this is refused too.
    EXPECT_THROW(
        static_cast<void>(EmbedThemeItem(Description(single + "\n" + single), "Aqua", small, 1)),
        EmbedError);
    std::ostringstream errors;
    // An out-of-range --scale is a usage error and exits with 2. The message quotes the rejected
    // text and states the range 1 to 4.
    EXPECT_EQ(
        theme_embed::RunThemeEmbed({"--scale", "5", "in.dfm", "Aqua", "skin", "out.dfm"}, errors),
        2);
    EXPECT_EQ(errors.str(), "theme-embed: --scale takes a whole number from 1 to 4, not \"5\"\n");
}

TEST_F(ThemeEmbedTest, TheProgramWritesNothingWhenItFails) {
    // The directory name carries the process id, so concurrent runs of the suite do not share
    // files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("theme-embed-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "in.dfm") << Description(
        "      item\n        ThemeStore = 'Aqua'\n      end");
    // The skin file only has to exist and be readable for the run to succeed.
    std::ofstream(dir / "skin.mskn") << "_MCT skin";
    std::ostringstream errors;
    // With four arguments and readable files, the run exits 0 and creates the output file.
    EXPECT_EQ(theme_embed::RunThemeEmbed({(dir / "in.dfm").string(), "Aqua",
                                          (dir / "skin.mskn").string(), (dir / "out.dfm").string()},
                                         errors),
              0)
        << errors.str();
    EXPECT_TRUE(std::filesystem::exists(dir / "out.dfm"));

    // The input file is missing in one case and the skin file in the other. Each run must exit 1,
    // print a "theme-embed: " message and leave no output file.
    for (const auto& [input, skin] :
         {std::pair{"missing.dfm", "skin.mskn"}, std::pair{"in.dfm", "missing.mskn"}}) {
        // The error stream is cleared so that each message is checked on its own.
        errors.str("");
        EXPECT_EQ(theme_embed::RunThemeEmbed({(dir / input).string(), "Blue", (dir / skin).string(),
                                              (dir / "refused.dfm").string()},
                                             errors),
                  1);
        EXPECT_NE(errors.str().find("theme-embed: "), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(dir / "refused.dfm"));
    }
    // A wrong argument count exits 2, like the bad --scale, which sets it apart from the run
    // failures that exit 1.
    EXPECT_EQ(theme_embed::RunThemeEmbed({"only", "three", "args"}, errors), 2);
    std::filesystem::remove_all(dir);
}

} // namespace
