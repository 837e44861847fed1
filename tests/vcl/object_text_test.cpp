// Conversion between the text and binary forms of stored descriptions.
#include "platform/vcl/filer.h"
#include "platform/vcl/object_text.h"
#include "platform/vcl/sysutils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace vcl;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each int is narrowed to a byte, so a test can mix 0xFF values and characters in one list.
Bytes bytesOf(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values) {
        out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

void append(Bytes& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
}

// A short string is a length byte followed by the characters, so the text must fit a one-byte
// count.
Bytes shortString(const std::string& text) {
    Bytes out{static_cast<std::uint8_t>(text.size())};
    append(out, text);
    return out;
}

// A description of class T named A with one property P holding `valueBytes`.
Bytes onePropertyBinary(const Bytes& valueBytes) {
    // Layout: the signature TPF0, then the class, object and property names as short strings, then
    // the value, and two zero bytes last.
    Bytes out;
    append(out, "TPF0");
    for (const char* s : {"T", "A", "P"}) {
        const Bytes part = shortString(s);
        out.insert(out.end(), part.begin(), part.end());
    }
    out.insert(out.end(), valueBytes.begin(), valueBytes.end());
    out.push_back(0);
    out.push_back(0);
    return out;
}

std::string onePropertyText(const std::string& value) {
    return "object A: T\n  P = " + value + "\nend\n";
}

// Holds at least one of each value and object form the text side accepts, for the round-trip test
// below.
const std::string everyKind = R"(object Form1: TTestForm
  Tag = -5
  Left = 200
  Width = 70000
  Big = 5000000000
  Negative = -32769
  Caption = 'It''s'#13#10'two lines'
  Title = 'Zarv M640 Firmware Upgrade Utility   '
  Chinese = '華康細圓體'#9'tab'
  Wide = 'Ab'#8364'c'#55357
  Empty = ''
  Color = clBtnFace
  Font.Charset = CHINESEBIG5_CHARSET
  Align = alClient
  Visible = False
  Enabled = True
  Next = nil
  Ratio = 1.5
  Tiny = -2.5e-20
  Single = 0.25s
  Double = 2.125d
  Font.Style = [fsBold, fsItalic]
  Anchors = []
  Lines.Strings = (
    'line one'
    ''
    12
    (
      1
      Ident))
  NoValues = ()
  Data = {
    000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F
    2021}
  NoData = {}
  Items = <
    item
      Title = 'Aqua'
      ThemeStream = {
        0204000000417175610000}
    end
    item [3]
    end>
  NoItems = <>
  object Button1: TTestControl [2]
    OnClick = Button1Click
    object Inner: TTestControl
    end
  end
  inherited Panel1: TTestControl
  end
  inline Frame1: TTestControl
  end
  object TTestLink
  end
end
)";

TEST(ObjectText, TextToBinaryToTextAndBackAreExactInverses) {
    // 300 characters exceed what one length byte can count, so this string takes the longer form,
    // as the 300-character case in the tag test shows.
    const std::string longText = "LongText = '" + std::string(300, 'x') + "'";
    const std::vector<std::string> texts = {
        everyKind,
        "object A: T\nend\n",
        "object A: T\n  " + longText + "\nend\n",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        const Bytes binary = ObjectTextToBinary(text);
        // Both directions are checked, so the text layout and the bytes are each reproduced
        // exactly.
        EXPECT_EQ(ObjectBinaryToText(binary), text);
        EXPECT_EQ(ObjectTextToBinary(ObjectBinaryToText(binary)), binary);
    }
}

TEST(ObjectText, ValuesUseTheirTags) {
    struct Case {
        std::string text;
        Bytes value;
    };
    // The long form has a four-byte length: 300 is 0x012C, stored low byte first as 44, 1, 0, 0.
    Bytes longString = bytesOf({12, 44, 1, 0, 0});
    append(longString, std::string(300, 'y'));
    // Integers take the smallest width that holds them. -128 fits one byte, while -129 and $FF
    // (255) need two. 70000 (0x011170) needs four, stored as 0x70, 0x11, 0x01, 0x00. 5000000000
    // (0x012A05F200) needs eight.
    const std::vector<Case> cases = {
        {"5", bytesOf({2, 5})},
        {"-128", bytesOf({2, 0x80})},
        {"-129", bytesOf({3, 0x7F, 0xFF})},
        {"$FF", bytesOf({3, 0xFF, 0x00})},
        {"70000", bytesOf({4, 0x70, 0x11, 0x01, 0x00})},
        {"5000000000", bytesOf({19, 0x00, 0xF2, 0x05, 0x2A, 0x01, 0, 0, 0})},
        {"1.5", bytesOf({5, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F})},
        {"0.5s", bytesOf({15, 0, 0, 0, 0x3F})},
        {"'ab'", bytesOf({6, 2, 'a', 'b'})},
        {"'a'#200", bytesOf({6, 2, 'a', 200})},
        {"'" + std::string(300, 'y') + "'", longString},
        {"'華'", bytesOf({20, 3, 0, 0, 0, 0xE8, 0x8F, 0xAF})},
        {"#8364", bytesOf({18, 1, 0, 0, 0, 0xAC, 0x20})},
        {"'a' +\n    'b'", bytesOf({6, 2, 'a', 'b'})},
        {"clRed", bytesOf({7, 5, 'c', 'l', 'R', 'e', 'd'})},
        {"False", bytesOf({8})},
        {"true", bytesOf({9})},
        {"nil", bytesOf({13})},
        {"{0102}", bytesOf({10, 2, 0, 0, 0, 1, 2})},
        {"[fsBold]", bytesOf({11, 6, 'f', 's', 'B', 'o', 'l', 'd', 0})},
        {"(1)", bytesOf({1, 2, 1, 0})},
        {"<item T = 1 end>", bytesOf({14, 1, 1, 'T', 2, 1, 0, 0})},
    };
    // For strings: '華' is three UTF-8 bytes after a four-byte count of 3. #8364 is 0x20AC, stored
    // as 0xAC, 0x20 after a count of 1. 'a' + 'b' split over two lines gives the same bytes as
    // 'ab'. Set elements are short strings closed by a zero length.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each value is wrapped in the same one-property object on both sides, so only the value
        // bytes can differ.
        EXPECT_EQ(ObjectTextToBinary(onePropertyText(c.text)), onePropertyBinary(c.value));
    }
}

TEST(ObjectText, MalformedTextNamesTheProblem) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"", "'object' expected on line 1"},
        {"thing A: T\nend\n", "'object' expected"},
        {"object A: T\n  P = 'abc\nend\n", "Unterminated string on line 2"},
        {"object A: T\n  P = {01 2}\nend\n", "Odd number of hexadecimal digits"},
        {"object A: T\n  P = {0G}\nend\n", "Invalid binary value"},
        {"object A: T\n  P = {01", "'}' expected"},
        {"object A: T\n  P 5\nend\n", "'=' expected on line 2"},
        {"object A: T\n  P = [a b]\nend\n", "',' expected"},
        {"object A: T\n  P = <\n    x\n  >\nend\n", "'item' expected on line 3"},
        {"object A: T\n  P = 99999999999999999999\nend\n", "out of range"},
        {"object A: T\n  P = #\nend\n", "Character code expected"},
        {"object A: T\n  P = #1114112\nend\n", "Character code out of range"},
        {"object A: T\n  P = ;\nend\n", "Invalid property value"},
        {"object A: T\n  P = 5\n", "Identifier expected on line 3"},
        {"object A: T\n  P = " + std::string(200, '(') + "\nend\n", "nested too deeply"},
        {"object A: T\n  P = (\nend\n", "Invalid property value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        try {
            static_cast<void>(ObjectTextToBinary(c.text));
            ADD_FAILURE() << "no error";
        } catch (const EParserError& e) {
            // The check looks for the expected words anywhere in the message.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(ObjectText, MalformedBinaryNamesTheProblem) {
    struct Case {
        const char* name;
        Bytes binary;
        std::string message;
    };
    Bytes badSignature = onePropertyBinary(bytesOf({2, 5}));
    // Index 3 is the 0 of TPF0.
    badSignature[3] = '1';
    Bytes truncated = onePropertyBinary(bytesOf({4, 1, 2}));
    // Tag 4 takes four bytes, as the 70000 case shows. Here 1, 2 and the two closing zeros would
    // supply them, so dropping the last two bytes leaves the read short.
    truncated.resize(truncated.size() - 2);
    // Tag 1 opens a list, as in the (1) case, so 200 of them nest lists 200 deep.
    Bytes deep = onePropertyBinary(Bytes(200, 1));
    Bytes badName = onePropertyBinary(bytesOf({2, 5}));
    // Index 9: TPF0 takes 0 to 3, the class and object names take 4 to 7, and 8 is the property
    // name's length byte.
    badName[9] = '1'; // property name "1"
    // The length cases give counts far beyond the few bytes that follow, one of them made of four
    // 0xFF bytes.
    const std::vector<Case> cases = {
        {"signature", badSignature, "Invalid stream format"},
        {"truncated", truncated, "Stream read error"},
        {"long string", onePropertyBinary(bytesOf({12, 0xF0, 0xFF, 0xFF, 0x7F, 'a'})),
         "beyond the end of the stream"},
        {"negative string", onePropertyBinary(bytesOf({20, 0xFF, 0xFF, 0xFF, 0xFF})),
         "beyond the end of the stream"},
        {"wide string", onePropertyBinary(bytesOf({18, 0, 0, 0, 0x40, 'a', 0})),
         "beyond the end of the stream"},
        {"long binary", onePropertyBinary(bytesOf({10, 0xF0, 0xFF, 0xFF, 0x7F, 1})),
         "longer than the stream"},
        {"value type", onePropertyBinary(bytesOf({0x40})), "Invalid property value type 64"},
        {"no text form", onePropertyBinary(bytesOf({16, 0, 0, 0, 0, 0, 0, 0, 0})),
         "Value type 16 has no text form"},
        {"nesting", deep, "nested too deeply"},
        {"property name", badName, "Invalid property name '1'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            static_cast<void>(ObjectBinaryToText(c.binary));
            ADD_FAILURE() << "no error";
        } catch (const EReadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// The binary reader and the conversion to text read an object's header the same way.
TEST(ObjectText, BothReadersRefuseTheSameObjectHeaders) {
    struct Case {
        const char* name;
        Bytes binary;
        const char* message;
    };
    // In the last case the class T has length 1, then a name claims 9 characters with only A
    // present.
    const std::vector<Case> cases = {
        {"unknown flag", bytesOf({'T', 'P', 'F', '0', 0xF8, 1, 'T', 1, 'A', 0, 0}),
         "Invalid object flags"},
        {"inherited and inline", bytesOf({'T', 'P', 'F', '0', 0xF5, 1, 'T', 1, 'A', 0, 0}),
         "Invalid object flags"},
        {"position cut short", bytesOf({'T', 'P', 'F', '0', 0xF2, 3, 1}), "Stream read error"},
        {"name cut short", bytesOf({'T', 'P', 'F', '0', 1, 'T', 9, 'A'}),
         "beyond the end of the stream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            static_cast<void>(ObjectBinaryToText(c.binary));
            ADD_FAILURE() << "text conversion: no error";
        } catch (const EReadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // The same bytes go to ReadComponentRes after the text conversion, and both must throw
        // EReadError with the same message.
        TMemoryStream stream;
        stream.WriteBuffer(c.binary.data(), static_cast<std::int64_t>(c.binary.size()));
        // The stream is rewound after writing, so ReadComponentRes starts at the signature.
        stream.SetPosition(0);
        try {
            static_cast<void>(ReadComponentRes(stream));
            ADD_FAILURE() << "binary reader: no error";
        } catch (const EReadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// A class name's length byte stands where an object's prefix byte (0xF0 and up) may, so the
// longest class name the binary form holds is 239 characters; other names take 255.
TEST(ObjectText, NamesAtTheLimitRoundTripAndLongerOnesAreRefused) {
    struct Case {
        const char* name;
        std::string text;
        const char* refusal; // nullptr: converts both ways
    };
    // 239 characters is the longest class name and 240 is one past it. Object and property names
    // go up to 255.
    const std::string className239 = "T" + std::string(238, 'c');
    const std::string className240 = "T" + std::string(239, 'c');
    const std::string name255 = "N" + std::string(254, 'n');
    const std::string name256 = "N" + std::string(255, 'n');
    const std::vector<Case> cases = {
        {"class name of 239", "object " + className239 + "\nend\n", nullptr},
        {"class name of 240", "object " + className240 + "\nend", "longer than 239 characters"},
        {"class name of 255", "object A: T" + std::string(254, 'c') + "\nend\n",
         "longer than 239 characters"},
        {"nested class name of 240", "object A: T\n  object " + className240 + "\n  end\nend\n",
         "longer than 239 characters"},
        {"inherited class name of 240", "inherited " + className240 + "\nend\n",
         "longer than 239 characters"},
        {"object name of 255", "object " + name255 + ": T\nend\n", nullptr},
        {"object name of 256", "object " + name256 + ": T\nend\n", "longer than 255 characters"},
        {"property name of 255", "object A: T\n  " + name255 + " = 1\nend\n", nullptr},
        {"property name of 256", "object A: T\n  " + name256 + " = 1\nend\n",
         "longer than 255 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.refusal == nullptr) {
            // Accepted names must also convert back to the same text.
            const Bytes binary = ObjectTextToBinary(c.text);
            EXPECT_EQ(ObjectBinaryToText(binary), c.text);
            continue;
        }
        try {
            static_cast<void>(ObjectTextToBinary(c.text));
            ADD_FAILURE() << "no error";
        } catch (const EParserError& e) {
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
        }
    }
}

TEST(ObjectText, ExtendedFloatsKeepEveryBit) {
    for (long double value : {0.1L, -1.0L / 3.0L, 1e-4940L, 1.18973149535723176502e+4932L, -0.0L}) {
        std::uint8_t bytes[10];
        // Each value goes out to ten bytes and back.
        LongDoubleToExtended(value, bytes);
        const long double back = ExtendedToLongDouble(bytes);
        EXPECT_EQ(back, value);
        // EXPECT_EQ cannot tell -0.0 from 0.0, so the sign bit is compared on its own.
        EXPECT_EQ(std::signbit(back), std::signbit(value));
    }
}

} // namespace
