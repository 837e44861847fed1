// The skin-preview program: the sheet of "Aqua" it writes (kept as artifacts/aqua_preview.png in
// the build folder), its hue and brightness shifts, and what it says to wrong arguments and to
// files it cannot read.
#include "tests/tools/skin_preview/preview_fixture.h"
#include "tools/skin-preview/preview.h"
#include "tools/skin-preview/preview_args.h"

#include <gtest/gtest.h>

#include <fstream>

namespace skin_preview {
namespace {

using namespace vo;
using namespace skin_preview::testing;

const std::string kFrameRow = "Window qwscStandard: every caption button";

// A point inside the caption bar of the large active frame, clear of title text and buttons.
TPoint CaptionPoint(const TPreviewSheet& sheet) {
    // The point is 200 pixels across and 4 down from the large frame's corner.
    const TPlacedCell* cell = sheet.FindCell(kFrameRow, "active, buttons normal");
    EXPECT_NE(cell, nullptr);
    // On a missing cell the failure is recorded and (0, 0) returned, so the caller goes on.
    return cell != nullptr ? TPoint{cell->large.left + 200, cell->large.top + 4} : TPoint{};
}

TEST(SkinPreviewProgram, WritesTheSheetOfAquaAsTheLibraryDrawsIt) {
    std::error_code ignored;
    // artifacts is relative to the working directory; errors are ignored, and the old sheet is
    // removed so a stale file cannot pass the test.
    std::filesystem::create_directories("artifacts", ignored);
    const std::string path = "artifacts/aqua_preview.png";
    std::filesystem::remove(path, ignored);
    const TToolRun run = RunTool({kAquaSkin, path});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const std::unique_ptr<TvoBitmap> written = ReadSheet(path);
    ASSERT_NE(written, nullptr);

    const std::unique_ptr<TvoTheme> theme = LoadAqua();
    ASSERT_NE(theme, nullptr);
    // The same sheet drawn in memory, with the heading built from the same skin and path the
    // program got, so even the heading text must match.
    const TPreviewSheet drawn =
        DrawPreviewSheet(*theme, SheetHeading(*theme, TPreviewArgs{kAquaSkin, path, 0, 0}));
    ASSERT_EQ(written->Width(), drawn.picture->Width());
    ASSERT_EQ(written->Height(), drawn.picture->Height());
    const TRect whole{0, 0, written->Width(), written->Height()};
    // Every pixel must agree in RGB; alpha is not compared.
    EXPECT_EQ(DifferentPixels(*written, whole, *drawn.picture, whole), 0);
}

// The 2x skin drawn by the program; its frames differ from the 1x ones in the same cells. Kept as
// artifacts/aqua_2x_preview.png for people to look at.
TEST(SkinPreviewProgram, WritesTheSheetOfTheDoubleAqua) {
    std::error_code ignored;
    std::filesystem::create_directories("artifacts", ignored);
    const std::string path = "artifacts/aqua_2x_preview.png";
    std::filesystem::remove(path, ignored);
    const TToolRun run = RunTool({VO_AQUA_SKIN_2X, path});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const std::unique_ptr<TvoBitmap> doubled = ReadSheet(path);
    ASSERT_NE(doubled, nullptr);

    const std::unique_ptr<TvoTheme> theme = LoadAqua();
    ASSERT_NE(theme, nullptr);
    // The 1x sheet under a plain heading: only widths and the frame cell are compared, so the
    // heading text does not matter.
    const TPreviewSheet single = DrawPreviewSheet(*theme, "layout");
    ASSERT_EQ(doubled->Width(), single.picture->Width());
    const TPlacedCell* cell = single.FindCell(kFrameRow, "active, buttons normal");
    ASSERT_NE(cell, nullptr);
    // More pixels must differ than ten full rows of the cell hold, e.g. over 3000 for a cell 300
    // wide.
    EXPECT_GT(DifferentPixels(*doubled, cell->large, *single.picture, cell->large),
              (cell->large.right - cell->large.left) * 10);
}

TEST(SkinPreviewProgram, HueAndBrightnessShiftTheSkinButNotTheSheet) {
    const std::unique_ptr<TvoTheme> theme = LoadAqua();
    ASSERT_NE(theme, nullptr);
    const TPreviewSheet layout = DrawPreviewSheet(*theme, "layout");
    // Shifts change colours, not layout, so this point from an in-memory sheet also lies in the
    // caption of each written sheet.
    const TPoint caption = CaptionPoint(layout);

    const std::filesystem::path folder = ScratchFolder("shifts");
    // Every call writes the same sheet.png and reads it back before the next call overwrites it.
    const auto sheetWith = [&](const std::vector<std::string>& shift) {
        const std::string out = (folder / "sheet.png").string();
        std::vector<std::string> args{kAquaSkin, out};
        args.insert(args.end(), shift.begin(), shift.end());
        const TToolRun run = RunTool(args);
        EXPECT_EQ(run.exitStatus, 0) << run.errors;
        return ReadSheet(out);
    };
    const std::unique_ptr<TvoBitmap> plain = sheetWith({});
    const std::unique_ptr<TvoBitmap> turned = sheetWith({"--hue", "80"});
    const std::unique_ptr<TvoBitmap> brighter = sheetWith({"--brightness", "40"});
    ASSERT_TRUE(plain && turned && brighter);

    const TvoColor before = Rgb(*plain, caption.x, caption.y);
    const TvoColor afterHue = Rgb(*turned, caption.x, caption.y);
    const TvoColor afterBrightness = Rgb(*brighter, caption.x, caption.y);
    EXPECT_NE(afterHue, before);
    // A brightness step raises every channel that has room.
    EXPECT_NE(afterBrightness, before);
    // Together with the inequality above: at least one channel rose and none fell.
    EXPECT_GE(RedOf(afterBrightness), RedOf(before));
    EXPECT_GE(GreenOf(afterBrightness), GreenOf(before));
    EXPECT_GE(BlueOf(afterBrightness), BlueOf(before));
    // The paper of the sheet is not the skin's.
    EXPECT_EQ(Rgb(*turned, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(Rgb(*brighter, 0, 0), 0xFFFFFFu);
}

TEST(SkinPreviewProgram, RefusesWrongArgumentsAndFilesItCannotRead) {
    const std::filesystem::path folder = ScratchFolder("refusals");
    const std::string out = (folder / "out.png").string();
    const std::string empty = (folder / "empty.mskn").string();
    std::ofstream(empty).close();
    const std::string text = (folder / "notes.txt").string();
    std::ofstream(text) << "not a skin";
    // The first part of "Aqua": a sign and the start of a payload that ends too soon.
    const std::string cut = (folder / "cut.mskn").string();
    {
        std::ifstream in(kAquaSkin, std::ios::binary);
        std::vector<char> bytes(200);
        // Reads at most 200 bytes; gcount makes the write copy only what was read if the file is
        // shorter.
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(cut, std::ios::binary).write(bytes.data(), in.gcount());
    }
    const std::string usage = "usage: skin-preview FILE OUT.png";
    // Argument errors all give the usage line: a missing or extra argument, an output not ending
    // in .png, the files swapped, --hue without a number, with a word or with 256, --brightness
    // -300, a repeated option, an unknown option; file errors give the reader's message or the
    // file name.
    const struct {
        std::vector<std::string> Args;
        std::string Message;
    } cases[] = {
        {{}, usage},
        {{kAquaSkin}, usage},
        {{kAquaSkin, out, "extra"}, usage},
        {{kAquaSkin, (folder / "out.bmp").string()}, usage},
        {{out, kAquaSkin}, usage}, // swapped: the skin is not overwritten
        {{kAquaSkin, out, "--hue"}, usage},
        {{kAquaSkin, out, "--hue", "warm"}, usage},
        {{kAquaSkin, out, "--hue", "256"}, usage},
        {{kAquaSkin, out, "--brightness", "-300"}, usage},
        {{kAquaSkin, out, "--hue", "10", "--hue", "20"}, usage},
        {{kAquaSkin, out, "--saturation", "10"}, usage},
        {{(folder / "missing.mskn").string(), out}, "Cannot open file"},
        {{folder.string(), out}, "It is a folder"},
        {{empty, out}, empty + ": "},
        {{text, out}, "no registered theme reads this file"},
        {{cut, out}, cut + ": "},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& arg : c.Args) {
            shown += " " + arg;
        }
        const TToolRun run = RunTool(c.Args);
        // Usage and file errors share the one failure status.
        EXPECT_EQ(run.exitStatus, kExitFailure) << shown;
        EXPECT_NE(run.errors.find(c.Message), std::string::npos) << shown << ": " << run.errors;
        // No refused run creates the output file.
        EXPECT_FALSE(std::filesystem::exists(out)) << shown;
    }
    // Checked after every case has run, so no run, the swapped one included, left Aqua truncated.
    EXPECT_GT(std::filesystem::file_size(kAquaSkin), 1000u);
}

} // namespace
} // namespace skin_preview
