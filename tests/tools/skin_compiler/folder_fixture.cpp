/*
 * Builds the on-disk skin folder that the skin-compiler tests start from, plus the helpers they
 * share. WriteFixtureFolder writes the four text files and two PNGs, whose pixels come from
 * FramePixel and GlowPixel through MakeImage. A test then changes one file with Replace or
 * WriteText and hands the folder to RunTool, which calls the compiler in-process and keeps what it
 * writes to its error stream. Each TScratch gets its own folder under the temp directory, named
 * from the process id and a counter shared by all instances, and removes it when destroyed.
 * ReadText and WriteText use binary mode, so carriage returns pass through untouched.
 */
#include "tests/tools/skin_compiler/folder_fixture.h"

#include "skin/rv3/Theme_rv3objects.h"
#include "tools/skin-compiler/compiler.h"
#include "tools/skin-compiler/image_files.h"
#include "tools/skin-compiler/table_text.h"

#include <atomic>
#include <cctype>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace skincompilertest {
namespace {

// Calls `pixel` once for every (x, y), row by row, and hands ownership of the filled bitmap to the
// caller.
std::unique_ptr<vo::TvoBitmap> MakeImage(int width, int height,
                                         std::uint32_t (*pixel)(int x, int y)) {
    auto bitmap = std::make_unique<vo::TvoBitmap>();
    bitmap->SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap->SetPixel(x, y, pixel(x, y));
        }
    }
    return bitmap;
}

constexpr char kObjects[] = R"(object Form: TRvSkinObject
  Kind = skForm
  Width = 300
  Height = 250
  object Top: TRvBitmapObject
    Align = saTop
    Height = 24
    MarginLeft = 4
    MarginTop = 4
    MarginRight = 4
    MarginBottom = 4
    Bitmap.Name = 'frame.bmp'
    Bitmap.Right = 12
    Bitmap.Bottom = 12
    TileStyle = tsStretch
    object Close: TRvSystemButton
      Align = saTopRight
      Left = 272
      Width = 8
      Height = 4
      Action = sbaClose
      Bitmap.Name = 'glow.png'
      Bitmap.Left = 0
      Bitmap.Right = 8
      Bitmap.Bottom = 4
      BitmapHot.Name = 'GLOW.PNG'
      BitmapHot.Right = 4
      BitmapHot.Bottom = 4
    end
  end
  object Client: TRvSkinObject
    Align = saClient
    Kind = skClient
    Color = clNone
  end
end
object Button: TRvSkinObject
  Color = clBtnFace
  Font.Style = [fsBold]
  object Face: TRvButtonObject
    Align = saClient
    MarginLeft = 2
    MarginRight = 2
    Bitmap.Name = 'glow.png'
    Bitmap.Right = 8
    Bitmap.Bottom = 4
    TextAlign = taCenter
  end
end
)";

} // namespace

// The counter is static, so each TScratch in the process gets a new suffix, and the pid keeps
// parallel test processes apart. remove_all first clears any leftover folder with the same name.
TScratch::TScratch() {
    static std::atomic<int> counter{0};
    m_Path = std::filesystem::temp_directory_path() /
             ("skin-compiler-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(m_Path);
    std::filesystem::create_directories(m_Path);
}

// The error_code overload makes a failed removal throw nothing out of the destructor.
TScratch::~TScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
}

// The (6, 6) check runs before the ring test. The ring is column or row 0 and 11, the outer edge
// of the 12 x 12 image.
std::uint32_t FramePixel(int x, int y) {
    if (x == 6 && y == 6) {
        return 0xFF7F007F;
    }
    const bool ring = x == 0 || y == 0 || x == 11 || y == 11;
    return ring ? 0xFFFF00FF : 0xFF2040C0;
}

std::uint32_t GlowPixel(int x, int y) {
    if (x == 7 && y == 3) {
        return 0x007F007F;
    }
    // Alpha sits in the top byte as 32 * x, so x = 0..7 gives 0..224 and never carries past the
    // byte. The earlier branch overrides (7, 3) with alpha 0.
    return (static_cast<std::uint32_t>(32 * x) << 24) | 0x00FFFFFF;
}

void WriteFixtureFolder(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    WriteText(folder / "header.txt", "SkinName = Fixture\nSkinVersion = 1.0\nAuthor = Us\n"
                                     "AuthorEMail =\nAuthorURL = \n");
    // images.txt names "frame.bmp", but its pixels are stored as "frame.bmp.png", while glow.png
    // keeps its own name.
    WriteText(folder / "images.txt", "frame.bmp 1 0\nglow.png 1 1\n");
    skin_compiler::WritePngFile(*MakeImage(12, 12, FramePixel), folder / "frame.bmp.png");
    skin_compiler::WritePngFile(*MakeImage(8, 4, GlowPixel), folder / "glow.png");
    WriteText(folder / "objects.txt", kObjects);
    // tables.txt comes from TablesText on a source with three entries changed, so every other
    // table line is written in the compiler's own layout.
    vo::TRvSkinSource tables(nullptr);
    tables.Colors().SetColor(vo::qtcCaptionNormal, 0x00C08040);
    tables.Colors().SetColor(vo::qtcGrid, vcl::clWindow);
    vcl::TFont& caption = *tables.Fonts().GetFont(vo::qtfCaptionTextNormal);
    caption.SetSize(8);
    caption.SetColor(vcl::clBlack);
    caption.SetStyle({vcl::fsBold});
    WriteText(folder / "tables.txt", skin_compiler::TablesText(tables));
}

// The status is whatever RunCompiler returns, and errors holds everything it wrote to the stream
// passed in.
TRun RunTool(const std::vector<std::string>& args) {
    std::ostringstream errors;
    TRun run;
    run.status = skin_compiler::RunCompiler(args, errors);
    run.errors = errors.str();
    return run;
}

// For example, "CR LF everywhere" becomes "CR_LF_everywhere". The cast to unsigned char keeps
// isalnum defined for bytes above 0x7F.
std::string TestName(const std::string& description) {
    std::string name;
    for (const char c : description) {
        name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
    }
    return name;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // EXPECT rather than ASSERT because the function returns a value: a missing file fails the
    // test and yields an empty string.
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    const std::string text = ReadText(path);
    return {text.begin(), text.end()};
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    // trunc replaces the whole file, so a shorter text leaves no old tail behind.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // An ASSERT failure here returns only from this helper, and the calling test goes on running.
    ASSERT_TRUE(out) << path;
}

void Replace(const std::filesystem::path& path, const std::string& from, const std::string& to) {
    std::string text = ReadText(path);
    // Only the first match is replaced. If there is none, the ASSERT returns before anything is
    // written, so the file stays as it was.
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " not in " << path;
    text.replace(at, from.size(), to);
    WriteText(path, text);
}

} // namespace skincompilertest
