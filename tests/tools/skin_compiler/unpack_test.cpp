// Files that cannot be unpacked, folders a skin cannot be unpacked into, and wrong arguments.
#include "skin/rv3/Theme_rv3objects.h"
#include "tests/skin/skin_fixture.h"
#include "tests/tools/skin_compiler/folder_fixture.h"
#include "tools/skin-compiler/image_files.h"

#include <gtest/gtest.h>
#include <png.h>

namespace skincompilertest {
namespace {

namespace fs = std::filesystem;

// A complete skin written by the library with the compressed filter, as a string so the cut-short
// case can take a prefix of it.
std::string ValidSkin() {
    const std::unique_ptr<vo::TRvSkinSource> skin = vo::testing::MakeSkin();
    const std::vector<std::uint8_t> bytes =
        vo::testing::SaveWith(vo::TRvSkinFilterCompressed::StaticClass(), *skin);
    return {bytes.begin(), bytes.end()};
}

// With `bytes` null no file is written, with an empty fileName the path is none.mskn, and an empty
// `reason` matches any message since find("") returns 0.
struct TUnreadable {
    const char* caseName;
    const char* fileName;
    std::string (*bytes)();
    const char* reason; // a piece of the reader's message
};

const TUnreadable kUnreadable[] = {
    {"missing", "", nullptr, "Cannot open"},
    {"empty", "empty.dskn", [] { return std::string(); }, ""},
    {"unknown sign and extension", "notes.txt", [] { return std::string("_XYZ\0abcdefgh", 13); },
     "No skin filter"},
    {"damaged zlib stream", "damaged.dskn",
     [] { return std::string("_DCT\0QMLZ", 9) + std::string(64, '\x5A'); }, ""},
    {"cut short", "short.dskn", [] { return ValidSkin().substr(0, 300); }, ""},
    {"image larger than the file", "huge.uskn",
     [] {
         // Zero bytes need explicit lengths: std::string("\0\0\0\0", 4) keeps four, where the
         // literal alone would stop at the first.
         std::string payload("_UCT\0", 5);
         for (int i = 0; i < 5; ++i) {
             payload += std::string("\0\0\0\0", 4);
         }
         payload += std::string("\1\0\0\0", 4) + std::string("\1\0\0\0x", 5) +
                    std::string("\xFF\xFF\0\0\xFF\xFF\0\0", 8);
         return payload;
     },
     ""},
};

// gtest finds PrintTo by argument-dependent lookup and shows the case name in failures instead of
// the struct's bytes.
void PrintTo(const TUnreadable& unreadable, std::ostream* out) {
    *out << unreadable.caseName;
}

class Unreadable : public ::testing::TestWithParam<TUnreadable> {};

TEST_P(Unreadable, ExitsWithOneAndTheReadersMessage) {
    const TScratch scratch;
    const fs::path file = scratch / (*GetParam().fileName != 0 ? GetParam().fileName : "none.mskn");
    if (GetParam().bytes != nullptr) {
        WriteText(file, GetParam().bytes());
    }
    const TRun run = RunTool({"unpack", file.string(), (scratch / "folder").string()});
    EXPECT_EQ(run.status, 1);
    // The error output must begin with the program name and the file path.
    EXPECT_EQ(run.errors.rfind("skin-compiler: " + file.string() + ": ", 0), 0u) << run.errors;
    // It must also say more than that prefix followed by a bare newline.
    EXPECT_GT(run.errors.size(), ("skin-compiler: " + file.string() + ": \n").size());
    EXPECT_NE(run.errors.find(GetParam().reason), std::string::npos) << run.errors;
    // A failed unpack leaves no folder behind.
    EXPECT_FALSE(fs::exists(scratch / "folder"));
}

INSTANTIATE_TEST_SUITE_P(Files, Unreadable, ::testing::ValuesIn(kUnreadable),
                         [](const auto& info) { return TestName(info.param.caseName); });

// An image name is a file name in the folder: one that leads out of it is refused before any
// file is written.
TEST(Unpack, RefusesImageNamesThatLeaveTheFolder) {
    // A parent step, a separator, an empty name and a leading space; each gets a fresh scratch
    // folder and skin.
    for (const char* name : {"../escape.bmp", "sub/inner.bmp", "", " padded.bmp"}) {
        const TScratch scratch;
        const std::unique_ptr<vo::TRvSkinSource> skin = vo::testing::MakeSkin();
        // The first image is renamed in memory before saving with the maximum filter, so the bad
        // name is in the file as the library writes it.
        skin->Bitmaps().GetImage(0)->SetName(name);
        const std::vector<std::uint8_t> bytes =
            vo::testing::SaveWith(vo::TRvSkinFilterMaxCompression::StaticClass(), *skin);
        WriteText(scratch / "skin.mskn", std::string(bytes.begin(), bytes.end()));
        const TRun run =
            RunTool({"unpack", (scratch / "skin.mskn").string(), (scratch / "out").string()});
        EXPECT_EQ(run.status, 1) << name;
        EXPECT_FALSE(fs::exists(scratch / "out")) << name;
        // Had ../escape.bmp been followed, its image would land at out/../escape.bmp.png, which is
        // scratch/escape.bmp.png.
        EXPECT_FALSE(fs::exists(scratch / "escape.bmp.png")) << name;
    }
}

// PNG viewers see what the skin shows: red stays red, alpha is straight.
TEST(Unpack, PngChannelsAreInTheOrderViewersRead) {
    const TScratch scratch;
    vo::TvoBitmap bitmap;
    bitmap.SetSize(2, 1);
    // Pixels are 0xAARRGGBB: opaque red, then alpha 0x80 over red 0x10, green 0x20, blue 0x30,
    // which read back as RGBA must give FF 00 00 FF and 10 20 30 80.
    bitmap.SetPixel(0, 0, 0xFFFF0000);
    bitmap.SetPixel(1, 0, 0x80102030);
    skin_compiler::WritePngFile(bitmap, scratch / "pixels.png");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, (scratch / "pixels.png").c_str()), 0);
    // Setting the format after begin_read asks libpng to convert to RGBA; row stride 0 means rows
    // are packed.
    image.format = PNG_FORMAT_RGBA;
    std::uint8_t rgba[8] = {};
    ASSERT_NE(png_image_finish_read(&image, nullptr, rgba, 0, nullptr), 0);
    const std::uint8_t expected[8] = {0xFF, 0, 0, 0xFF, 0x10, 0x20, 0x30, 0x80};
    EXPECT_EQ(std::vector<std::uint8_t>(rgba, rgba + 8),
              std::vector<std::uint8_t>(expected, expected + 8));
}

TEST(Usage, WrongArgumentsPrintTheUsageLine) {
    // Too few arguments, an output extension outside the four (.skn or none), an extra argument
    // and an unknown command all count as usage errors.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"build"},
        {"build", "folder"},
        {"build", "folder", "skin.skn"},
        {"build", "folder", "skin"},
        {"unpack", "skin.mskn"},
        {"unpack", "skin.mskn", "folder", "extra"},
        {"pack", "folder", "skin.mskn"},
    };
    for (const auto& args : cases) {
        const TRun run = RunTool(args);
        EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args);
        // Each exits with 2, and the error output opens with the usage line.
        EXPECT_EQ(run.errors.rfind("usage: skin-compiler build DIR OUT.(uskn|dskn|xskn|mskn)", 0),
                  0u)
            << run.errors;
    }
}

} // namespace
} // namespace skincompilertest
