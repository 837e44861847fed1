// Every refusal of a skin folder: exit status 1, a message naming the file, the object and the
// property, and no output file.
#include "tests/tools/skin_compiler/folder_fixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace skincompilertest {
namespace {

namespace fs = std::filesystem;

struct TRefusal {
    const char* caseName;
    std::function<void(const fs::path& folder)> change;
    // Pieces the message must hold: the file, and where they apply the object and property.
    std::vector<std::string> message;
};

// Swaps the first `first` and the first `second` through a placeholder byte 0x01, which must not
// already be in the file. Replacing `first` by `second` directly would let the next Replace find
// that new copy instead of the original. For example, "SkinName =" becomes 0x01, then "SkinVersion
// =" becomes "SkinName =", then 0x01 becomes "SkinVersion =".
void Swap(const fs::path& path, const std::string& first, const std::string& second) {
    Replace(path, first, "\x01");
    Replace(path, second, first);
    Replace(path, "\x01", second);
}

void RemoveLine(const fs::path& path, const std::string& start) {
    std::string text = ReadText(path);
    const std::size_t at = text.find("\n" + start);
    ASSERT_NE(at, std::string::npos) << start << " not in " << path;
    text.erase(at + 1, text.find('\n', at + 1) - at);
    WriteText(path, text);
}

// Each case makes one change to a fresh fixture. For the margin cases, Face's 2 + 7 = 9 exceeds
// glow.png's width of 8, and Top's 4 + 9 = 13 exceeds its 12-pixel rectangle height.
const TRefusal kRefusals[] = {
    // objects.txt: image references
    {"image missing",
     [](const fs::path& f) { Replace(f / "objects.txt", "'glow.png'", "'halo.png'"); },
     {"objects.txt", "object Form\\Top\\Close", "property Bitmap.Name", "halo.png"}},
    {"rectangle right of the image",
     [](const fs::path& f) {
         // Right = 13 reaches one column past frame.bmp's 12-pixel width.
         Replace(f / "objects.txt", "Bitmap.Right = 12", "Bitmap.Right = 13");
     },
     {"objects.txt",
      "object Form\\Top:", "property Bitmap:", "leaves image \"frame.bmp\" of 12 x 12"}},
    {"rectangle below the image",
     [](const fs::path& f) {
         // Close's hot rectangle ends at 5, one row below glow.png's height of 4.
         Replace(f / "objects.txt", "BitmapHot.Bottom = 4", "BitmapHot.Bottom = 5");
     },
     {"objects.txt", "object Form\\Top\\Close", "property BitmapHot:", "leaves"}},
    {"rectangle left of the image",
     [](const fs::path& f) { Replace(f / "objects.txt", "Bitmap.Left = 0", "Bitmap.Left = -1"); },
     {"objects.txt", "object Form\\Top\\Close", "property Bitmap:", "leaves"}},
    {"inverted rectangle",
     [](const fs::path& f) {
         // Adds Top = 5 above the existing Bottom = 4, so the rectangle's top lies below its
         // bottom while Left 6 still precedes Right 8.
         Replace(f / "objects.txt", "Bitmap.Left = 0", "Bitmap.Left = 6\n      Bitmap.Top = 5");
     },
     {"objects.txt", "object Form\\Top\\Close", "property Bitmap:", "inverted"}},
    {"margins wider than the rectangle",
     [](const fs::path& f) { Replace(f / "objects.txt", "MarginRight = 2", "MarginRight = 7"); },
     {"objects.txt", "object Button\\Face", "property MarginLeft, MarginRight", "2 + 7"}},
    {"margins higher than the rectangle",
     [](const fs::path& f) { Replace(f / "objects.txt", "MarginBottom = 4", "MarginBottom = 9"); },
     {"objects.txt", "object Form\\Top", "property MarginTop, MarginBottom", "4 + 9"}},
    {"negative margin",
     [](const fs::path& f) { Replace(f / "objects.txt", "MarginTop = 4", "MarginTop = -1"); },
     {"objects.txt", "object Form\\Top", "property MarginTop", "negative"}},
    // objects.txt: names, classes, properties
    {"siblings with one name",
     [](const fs::path& f) { Replace(f / "objects.txt", "object Client:", "object TOP:"); },
     {"objects.txt", "object Form\\TOP", "same name"}},
    {"top-level objects with one name",
     [](const fs::path& f) { Replace(f / "objects.txt", "object Button:", "object form:"); },
     {"objects.txt", "object form", "same name"}},
    {"unknown class",
     [](const fs::path& f) {
         // The class name changes while the object name stays, so the message can still name
         // Button\Face.
         Replace(f / "objects.txt", "Face: TRvButtonObject", "Face: TRvPushButton");
     },
     {"objects.txt", "object Button\\Face", "unknown class TRvPushButton"}},
    {"class with another prefix",
     [](const fs::path& f) {
         Replace(f / "objects.txt", "Button: TRvSkinObject", "Button: TXxSkinObject");
     },
     {"objects.txt", "object Button", "unknown class TXxSkinObject"}},
    {"unknown property",
     [](const fs::path& f) {
         Replace(f / "objects.txt", "Color = clBtnFace", "Colour = clBtnFace");
     },
     {"objects.txt", "object Button:", "property Colour", "unknown property"}},
    {"property of another class",
     [](const fs::path& f) {
         // Action is set on the system button Close in the fixture. Here it goes on Client, whose
         // class is TRvSkinObject.
         Replace(f / "objects.txt", "Kind = skClient", "Kind = skClient\n    Action = sbaClose");
     },
     {"objects.txt", "object Form\\Client", "property Action", "unknown property"}},
    {"unknown nested property",
     [](const fs::path& f) { Replace(f / "objects.txt", "Font.Style", "Font.Styles"); },
     {"objects.txt", "object Button:", "property Font.Styles", "unknown property"}},
    {"children as a property",
     [](const fs::path& f) {
         // Objects is given as an ordinary property value, which the message must call nested.
         Replace(f / "objects.txt", "Color = clNone", "Objects = {00000F00}");
     },
     {"objects.txt", "object Form\\Client", "property Objects", "nested"}},
    {"value of the wrong kind",
     [](const fs::path& f) { Replace(f / "objects.txt", "Width = 300", "Width = 'wide'"); },
     {"objects.txt", "object Form:", "property Width"}},
    {"unknown enumeration value",
     [](const fs::path& f) {
         Replace(f / "objects.txt", "Align = saClient", "Align = saEverywhere");
     },
     {"objects.txt", "object Form\\Client", "property Align", "saEverywhere"}},
    {"line without a value",
     [](const fs::path& f) { Replace(f / "objects.txt", "Height = 250", "Height 250"); },
     {"objects.txt", "line 4"}},
    {"object not closed",
     [](const fs::path& f) {
         // Removing Face's "end" means the file runs out before every open object is closed.
         Replace(f / "objects.txt", "    TextAlign = taCenter\n  end\n",
                 "    TextAlign = taCenter\n");
     },
     {"objects.txt"}},
    {"text after the last object",
     [](const fs::path& f) {
         Replace(f / "objects.txt", "    TextAlign = taCenter\n  end\nend\n",
                 "    TextAlign = taCenter\n  end\nend\nend\n");
     },
     {"objects.txt", "'object' expected on line 50"}},
    {"inherited object",
     [](const fs::path& f) { Replace(f / "objects.txt", "object Button:", "inherited Button:"); },
     {"objects.txt", "object Button", "inherited"}},
    // tables.txt
    {"table line missing",
     [](const fs::path& f) { RemoveLine(f / "tables.txt", "clBtnText ="); },
     {"tables.txt", "property clCaptionText", "line 30", "clBtnText expected"}},
    {"table line misplaced",
     [](const fs::path& f) { Swap(f / "tables.txt", "ButtonHot =", "ButtonPressed ="); },
     {"tables.txt", "property ButtonPressed", "line 9", "ButtonHot expected"}},
    {"table line extra",
     [](const fs::path& f) {
         WriteText(f / "tables.txt", ReadText(f / "tables.txt") + "Spare = clRed\n");
     },
     {"tables.txt", "property Spare", "line 115"}},
    {"last table line missing",
     [](const fs::path& f) { RemoveLine(f / "tables.txt", "PopupMenuItemTextDisabled ="); },
     {"tables.txt", "property PopupMenuItemTextDisabled", "missing"}},
    {"table line without =",
     [](const fs::path& f) { Replace(f / "tables.txt", "Hint = ", "Hint "); },
     {"tables.txt", "line 18"}},
    {"colour that is no colour",
     [](const fs::path& f) { Replace(f / "tables.txt", "Grid = clWindow", "Grid = clPlaid"); },
     {"tables.txt", "property Grid", "clPlaid"}},
    {"font with a word for a number",
     [](const fs::path& f) {
         // A word stands where the font size number belongs.
         Replace(f / "tables.txt", "ButtonTextHot = Tahoma,8", "ButtonTextHot = Tahoma,eight");
     },
     {"tables.txt", "property ButtonTextHot", "line 61"}},
    {"font with an unknown style",
     [](const fs::path& f) {
         Replace(f / "tables.txt", "CaptionTextNormal = Tahoma,8,1,0,0,0,bold",
                 "CaptionTextNormal = Tahoma,8,1,0,0,0,bolt");
     },
     {"tables.txt", "property CaptionTextNormal", "bolt"}},
    {"font colour channel out of range",
     [](const fs::path& f) {
         // A channel of 300 cannot fit in 0..255.
         Replace(f / "tables.txt", "CaptionTextNormal = Tahoma,8,1,0,0,0",
                 "CaptionTextNormal = Tahoma,8,1,0,300,0");
     },
     {"tables.txt", "property CaptionTextNormal", "300"}},
    // images.txt and the PNGs
    {"image flag not 0 or 1",
     [](const fs::path& f) { Replace(f / "images.txt", "glow.png 1 1", "glow.png 1 2"); },
     {"images.txt", "line 2"}},
    {"image flags missing",
     [](const fs::path& f) { Replace(f / "images.txt", "glow.png 1 1", "glow.png"); },
     {"images.txt", "line 2"}},
    {"image listed twice",
     [](const fs::path& f) {
         Replace(f / "images.txt", "glow.png 1 1", "glow.png 1 1\nGlow.png 0 0");
     },
     {"images.txt", "line 3", "twice"}},
    {"two images in one file",
     [](const fs::path& f) { Replace(f / "images.txt", "glow.png 1 1", "glow.png 1 1\nglow 0 0"); },
     {"images.txt", "line 3", "glow.png"}},
    {"image name with a path",
     [](const fs::path& f) { Replace(f / "images.txt", "glow.png 1 1", "../glow.png 1 1"); },
     {"images.txt", "line 2", "path separator"}},
    {"PNG missing",
     [](const fs::path& f) { fs::remove(f / "frame.bmp.png"); },
     {"frame.bmp.png", "cannot be read"}},
    {"PNG damaged",
     [](const fs::path& f) { WriteText(f / "glow.png", "\x89PNG\r\n\x1a\nnot really"); },
     {"glow.png", "cannot be read"}},
    // header.txt and missing files
    {"header line misplaced",
     [](const fs::path& f) { Swap(f / "header.txt", "SkinName =", "SkinVersion ="); },
     {"header.txt", "property SkinVersion", "line 1", "SkinName expected"}},
    {"header line missing",
     [](const fs::path& f) { Replace(f / "header.txt", "AuthorURL = \n", ""); },
     {"header.txt", "property AuthorURL", "missing"}},
    {"objects.txt missing",
     [](const fs::path& f) { fs::remove(f / "objects.txt"); },
     {"objects.txt", "cannot be opened"}},
};

// Lets gtest print a failing parameter by its case name.
void PrintTo(const TRefusal& refusal, std::ostream* out) {
    *out << refusal.caseName;
}

class Refusal : public ::testing::TestWithParam<TRefusal> {};

TEST_P(Refusal, ExitsWithOneAndNamesWhereTheProblemIs) {
    const TScratch scratch;
    const fs::path folder = scratch / "skin";
    WriteFixtureFolder(folder);
    GetParam().change(folder);
    const fs::path out = scratch / "out.mskn";
    // The build output path is inside the scratch folder, so both it and any ".part" file can be
    // checked afterwards.
    const TRun run = RunTool({"build", folder.string(), out.string()});
    EXPECT_EQ(run.status, 1);
    for (const std::string& piece : GetParam().message) {
        EXPECT_NE(run.errors.find(piece), std::string::npos)
            << "\"" << piece << "\" missing from: " << run.errors;
    }
    // rfind with position 0 can only match at the start, so this checks that the message begins
    // with "skin-compiler: ".
    EXPECT_EQ(run.errors.rfind("skin-compiler: ", 0), 0u) << run.errors;
    EXPECT_FALSE(fs::exists(out));
    // The partial output file must be gone too, not only the final one.
    EXPECT_FALSE(fs::exists(scratch / "out.mskn.part"));
}

INSTANTIATE_TEST_SUITE_P(Folder, Refusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return TestName(info.param.caseName); });

// The unchanged fixture builds, so every refusal above comes from its one change.
TEST(Refusal, FixtureBuilds) {
    // The untouched fixture must build with status 0 and write nothing to the error stream.
    const TScratch scratch;
    WriteFixtureFolder(scratch / "skin");
    const TRun run =
        RunTool({"build", (scratch / "skin").string(), (scratch / "out.mskn").string()});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
}

} // namespace
} // namespace skincompilertest
