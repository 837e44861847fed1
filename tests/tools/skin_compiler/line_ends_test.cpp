// Line ends of the folder's text files: CR LF builds what LF builds, a carriage return that ends
// no line is refused with the file, the line and the name, and every value that builds is
// written back by unpacking and builds the same bytes again.
#include "tests/tools/skin_compiler/folder_fixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace skincompilertest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTextFiles[] = {"header.txt", "images.txt", "objects.txt", "tables.txt"};

// Rewrites each LF in the four files as CR LF and keeps every other byte.
void ToCarriageReturnLineFeeds(const fs::path& folder) {
    for (const char* name : kTextFiles) {
        std::string text;
        for (const char c : ReadText(folder / name)) {
            text += c == '\n' ? "\r\n" : std::string(1, c);
        }
        WriteText(folder / name, text);
    }
}

// SameBytesAsTheFixture means the built file must also equal a build of the unchanged fixture.
enum class TOutcome : std::uint8_t {
    SameBytesAsTheFixture,
    RoundTrips, // builds; the unpacked file holds `expected`, which builds the same bytes again
    Refused,    // exit 1, no output; the message holds every piece of `expected`
};

struct TLineEndCase {
    const char* caseName;
    std::function<void(const fs::path& folder)> change;
    TOutcome outcome;
    // For Refused these are message pieces. For RoundTrips, [0] is the file name in the unpacked
    // folder and [1] a substring it must hold. For SameBytesAsTheFixture the list is empty.
    std::vector<std::string> expected;
};

const TLineEndCase kCases[] = {
    {"CR LF everywhere", ToCarriageReturnLineFeeds, TOutcome::SameBytesAsTheFixture, {}},
    {"CR LF with a last line that has no line end",
     [](const fs::path& f) {
         ToCarriageReturnLineFeeds(f);
         // Dropping the last CR LF leaves the final header line with no line end at all.
         Replace(f / "header.txt", "AuthorURL = \r\n", "AuthorURL = ");
     },
     TOutcome::SameBytesAsTheFixture,
     {}},
    {"carriage return at the start of a table value",
     [](const fs::path& f) {
         Replace(f / "tables.txt", "PopupMenuItemTextNormal = ", "PopupMenuItemTextNormal = \r");
     },
     TOutcome::Refused,
     {"tables.txt", "property PopupMenuItemTextNormal", "line 111", "carriage return"}},
    {"carriage return inside a header value",
     [](const fs::path& f) { Replace(f / "header.txt", "Author = Us", "Author = U\rs"); },
     TOutcome::Refused,
     {"header.txt", "property Author", "line 3", "carriage return"}},
    {"two carriage returns before a line feed",
     [](const fs::path& f) {
         // Only one of the two CRs pairs with the LF, so the other ends no line.
         Replace(f / "header.txt", "SkinVersion = 1.0\n", "SkinVersion = 1.0\r\r\n");
     },
     TOutcome::Refused,
     {"header.txt", "property SkinVersion", "line 2", "carriage return"}},
    {"carriage returns alone as line ends",
     [](const fs::path& f) {
         WriteText(f / "header.txt", "SkinName = Fixture\rSkinVersion = 1.0\rAuthor = Us\r"
                                     "AuthorEMail =\rAuthorURL = \r");
     },
     TOutcome::Refused,
     {"header.txt", "property SkinName", "line 1", "carriage return"}},
    {"carriage return after an image's flags",
     [](const fs::path& f) { Replace(f / "images.txt", "glow.png 1 1\n", "glow.png 1 1\r\r\n"); },
     TOutcome::Refused,
     {"images.txt", "glow.png", "line 2", "carriage return"}},
    {"carriage return inside a quoted object value",
     [](const fs::path& f) {
         Replace(f / "objects.txt", "Bitmap.Name = 'glow.png'", "Bitmap.Name = 'glow\r.png'");
     },
     TOutcome::Refused,
     {"objects.txt", "property Bitmap.Name", "line 22", "carriage return"}},
    {"carriage return between an object's words",
     [](const fs::path& f) {
         Replace(f / "objects.txt", "Color = clBtnFace", "Color =\rclBtnFace");
     },
     TOutcome::Refused,
     {"objects.txt", "property Color", "line 38", "carriage return"}},
    {"tab inside a header value",
     [](const fs::path& f) { Replace(f / "header.txt", "Author = Us", "Author = U\ts"); },
     TOutcome::RoundTrips,
     {"header.txt", "\nAuthor = U\ts\n"}},
    {"blanks and a tab after a header value",
     [](const fs::path& f) { Replace(f / "header.txt", "Author = Us", "Author = Us \t "); },
     TOutcome::RoundTrips,
     {"header.txt", "\nAuthor = Us \t \n"}},
    {"value that starts with blanks",
     [](const fs::path& f) { Replace(f / "header.txt", "Author = Us", "Author =   Us"); },
     TOutcome::RoundTrips,
     {"header.txt", "\nAuthor =   Us\n"}},
};

// Lets gtest print a failing parameter by its case name.
void PrintTo(const TLineEndCase& lineEndCase, std::ostream* out) {
    *out << lineEndCase.caseName;
}

class LineEnds : public ::testing::TestWithParam<TLineEndCase> {};

// Each case writes a fresh fixture into its own scratch folder, applies one change and builds it
// into out.mskn.
TEST_P(LineEnds, BuildAndUnpackAgree) {
    const TLineEndCase& param = GetParam();
    const TScratch scratch;
    WriteFixtureFolder(scratch / "skin");
    param.change(scratch / "skin");
    const fs::path out = scratch / "out.mskn";
    const TRun build = RunTool({"build", (scratch / "skin").string(), out.string()});

    if (param.outcome == TOutcome::Refused) {
        EXPECT_EQ(build.status, 1);
        for (const std::string& piece : param.expected) {
            EXPECT_NE(build.errors.find(piece), std::string::npos)
                << "\"" << piece << "\" missing from: " << build.errors;
        }
        // A refused build must leave no output file behind.
        EXPECT_FALSE(fs::exists(out));
        return;
    }

    ASSERT_EQ(build.status, 0) << build.errors;
    // Unpacking and building again must give the same bytes as the first build, so every accepted
    // value survives being written back out.
    const TRun unpack = RunTool({"unpack", out.string(), (scratch / "unpacked").string()});
    ASSERT_EQ(unpack.status, 0) << unpack.errors;
    const fs::path again = scratch / "again.mskn";
    const TRun rebuild = RunTool({"build", (scratch / "unpacked").string(), again.string()});
    ASSERT_EQ(rebuild.status, 0) << rebuild.errors;
    EXPECT_EQ(ReadBytes(out), ReadBytes(again));

    if (param.outcome == TOutcome::SameBytesAsTheFixture) {
        // A second, unchanged fixture in "plain" shows that the CR LF variants build exactly the
        // LF bytes.
        WriteFixtureFolder(scratch / "plain");
        const fs::path plain = scratch / "plain.mskn";
        ASSERT_EQ(RunTool({"build", (scratch / "plain").string(), plain.string()}).status, 0);
        EXPECT_EQ(ReadBytes(out), ReadBytes(plain));
    } else {
        const std::string unpacked = ReadText(scratch / "unpacked" / param.expected[0]);
        // The expected text starts and ends with "\n", so it matches the whole Author line,
        // including any blanks and tab around the value.
        EXPECT_NE(unpacked.find(param.expected[1]), std::string::npos) << unpacked;
    }
}

// Case names pass through TestName because gtest names allow only letters, digits and '_'.
INSTANTIATE_TEST_SUITE_P(Folder, LineEnds, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return TestName(info.param.caseName); });

} // namespace
} // namespace skincompilertest
