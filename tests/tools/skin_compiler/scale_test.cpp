// build --scale N: the object tree's geometry multiplied, everything else as at scale 1, and the
// scales and folders it refuses.
#include "skin/bitmap/Vo_bitmap.h"
#include "tests/tools/skin_compiler/folder_fixture.h"
#include "tools/skin-compiler/image_files.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

namespace skincompilertest {
namespace {

// The properties of the fixture's objects that hold positions, sizes and margins.
const std::set<std::string> kGeometry = {
    "Left",           "Top",           "Width",           "Height",
    "MarginLeft",     "MarginTop",     "MarginRight",     "MarginBottom",
    "Bitmap.Left",    "Bitmap.Top",    "Bitmap.Right",    "Bitmap.Bottom",
    "BitmapHot.Left", "BitmapHot.Top", "BitmapHot.Right", "BitmapHot.Bottom",
};

// Nearest-neighbour enlargement: each source pixel fills a scale-by-scale block, since at scale 2
// x / scale maps x 0 and 1 to 0 and x 2 and 3 to 1; a 12 by 12 image comes out 24 by 24.
std::unique_ptr<vo::TvoBitmap> Enlarged(int width, int height, std::uint32_t (*pixel)(int, int),
                                        int scale) {
    auto bitmap = std::make_unique<vo::TvoBitmap>();
    bitmap->SetSize(width * scale, height * scale);
    for (int y = 0; y < bitmap->Height(); ++y) {
        for (int x = 0; x < bitmap->Width(); ++x) {
            bitmap->SetPixel(x, y, pixel(x / scale, y / scale));
        }
    }
    return bitmap;
}

// The fixture folder with its two images at twice the size.
void WriteDoubleFolder(const std::filesystem::path& folder) {
    // The enlarged images are then written under the fixture's image file names, so at scale 2
    // they fit the object tree's doubled rectangles.
    WriteFixtureFolder(folder);
    skin_compiler::WritePngFile(*Enlarged(12, 12, FramePixel, 2), folder / "frame.bmp.png");
    skin_compiler::WritePngFile(*Enlarged(8, 4, GlowPixel, 2), folder / "glow.png");
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops each newline, and the text's final newline yields no empty last line.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// objects.txt of `folder` built with `args` into a skin file and unpacked again.
std::string BuiltObjects(const TScratch& scratch, const std::vector<std::string>& args,
                         const std::string& name) {
    const std::string skin = (scratch / (name + ".uskn")).string();
    // The command is build, then `args` (options and the folder), then the skin file, always a
    // .uskn.
    std::vector<std::string> build = {"build"};
    build.insert(build.end(), args.begin(), args.end());
    build.push_back(skin);
    const TRun built = RunTool(build);
    // ASSERT cannot be used in a helper that returns a value, so failures are recorded with EXPECT
    // and the text is read regardless.
    EXPECT_EQ(built.status, 0) << built.errors;
    const TRun unpacked = RunTool({"unpack", skin, (scratch / (name + "-out")).string()});
    EXPECT_EQ(unpacked.status, 0) << unpacked.errors;
    return ReadText(scratch / (name + "-out") / "objects.txt");
}

TEST(Scale, DoublesEveryGeometryPropertyAndNothingElse) {
    TScratch scratch;
    WriteFixtureFolder(scratch / "single");
    WriteDoubleFolder(scratch / "double");
    const std::vector<std::string> single =
        Lines(BuiltObjects(scratch, {(scratch / "single").string()}, "single"));
    const std::vector<std::string> doubled =
        Lines(BuiltObjects(scratch, {"--scale", "2", (scratch / "double").string()}, "double"));
    // Scaling changes numbers but not lines, so the two texts are paired line by line.
    ASSERT_EQ(single.size(), doubled.size());
    // Matches an indented line with a dotted property name and a signed integer, e.g. "
    // Bitmap.Right = 12" gives groups "  ", "Bitmap.Right" and "12".
    const std::regex property(R"(^(\s*)([A-Za-z.]+) = (-?[0-9]+)$)");
    int scaled = 0;
    for (std::size_t i = 0; i < single.size(); ++i) {
        std::smatch one;
        std::smatch two;
        // Only integer lines naming a geometry property must double; every other line,
        // non-geometry integers included, must be identical.
        if (std::regex_match(single[i], one, property) && kGeometry.count(one[2].str()) != 0) {
            ASSERT_TRUE(std::regex_match(doubled[i], two, property)) << doubled[i];
            EXPECT_EQ(two[2].str(), one[2].str());
            // E.g. the close button's "Left = 272" at scale 1 must read "Left = 544" here.
            EXPECT_EQ(std::stoi(two[3].str()), 2 * std::stoi(one[3].str())) << single[i];
            ++scaled;
        } else {
            EXPECT_EQ(doubled[i], single[i]);
        }
    }
    // At least 20 doubled lines, so the comparison cannot pass by matching almost nothing.
    EXPECT_GE(scaled, 20);
    // Spot checks on the text itself: the close button's place and the frame's margins.
    const std::string text = ReadText(scratch / "double-out" / "objects.txt");
    EXPECT_NE(text.find("Left = 544"), std::string::npos) << text;
    EXPECT_NE(text.find("MarginLeft = 8"), std::string::npos) << text;
    EXPECT_NE(text.find("Bitmap.Right = 24"), std::string::npos) << text;
}

// Scale 1 must be indistinguishable in the output file from leaving the option out.
TEST(Scale, ScaleOneBuildsTheSameBytesAsNoScale) {
    TScratch scratch;
    WriteFixtureFolder(scratch / "folder");
    const std::string folder = (scratch / "folder").string();
    ASSERT_EQ(RunTool({"build", folder, (scratch / "a.mskn").string()}).status, 0);
    ASSERT_EQ(RunTool({"build", "--scale", "1", folder, (scratch / "b.mskn").string()}).status, 0);
    EXPECT_EQ(ReadBytes(scratch / "a.mskn"), ReadBytes(scratch / "b.mskn"));
}

TEST(Scale, RefusesScalesThatAreNotWholeNumbersFromOneToFour) {
    TScratch scratch;
    WriteDoubleFolder(scratch / "folder");
    // Zero and five lie outside 1 to 4; 1.5, two, -2, the empty string and 2x are not plain whole
    // numbers.
    for (const std::string scale : {"0", "5", "1.5", "two", "-2", "", "2x"}) {
        const TRun run = RunTool({"build", "--scale", scale, (scratch / "folder").string(),
                                  (scratch / "out.mskn").string()});
        // Status 2, as for usage errors, and the message must open the error output: rfind(..., 0)
        // == 0 tests for a prefix.
        EXPECT_EQ(run.status, 2) << scale;
        EXPECT_EQ(
            run.errors.rfind("skin-compiler: --scale takes a whole number from 1 to 4, not \"" +
                                 scale + "\"\n",
                             0),
            0u)
            << run.errors;
        // The same out.mskn is named every time, so this also shows no earlier refused run left it
        // behind.
        EXPECT_FALSE(std::filesystem::exists(scratch / "out.mskn"));
    }
}

// The fixture's 12 by 12 images with --scale 2: the doubled rectangle (0, 0, 24, 24) does not fit,
// and this content error exits with 1, not the 2 of a bad argument.
TEST(Scale, RefusesImagesNotDrawnAtTheScale) {
    TScratch scratch;
    WriteFixtureFolder(scratch / "folder");
    const TRun run = RunTool(
        {"build", "--scale", "2", (scratch / "folder").string(), (scratch / "out.mskn").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("rectangle (0, 0, 24, 24) leaves"), std::string::npos) << run.errors;
}

TEST(Scale, HelpAndManualPageDescribeTheOption) {
    // With no arguments the program prints its usage and option help to standard error.
    const TRun run = RunTool({});
    EXPECT_NE(run.errors.find("skin-compiler build --scale N DIR"), std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("--scale N  the images in DIR are drawn at N times the size"),
              std::string::npos)
        << run.errors;
    const std::string page = ReadText(VO_SOURCE_DIR "/packaging/skin-compiler.1");
    // The manual page is troff: \fB and \fI switch to bold and italic, \fR back to roman, and .BI
    // alternates bold and italic.
    EXPECT_NE(page.find("[\\fB\\-\\-scale\\fR \\fIN\\fR]"), std::string::npos);
    EXPECT_NE(page.find(".BI \\-\\-scale \" N\""), std::string::npos);
}

} // namespace
} // namespace skincompilertest
