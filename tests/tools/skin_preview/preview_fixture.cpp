/*
 * Test helpers for the skin-preview program: loading "Aqua" through the theme registry, running
 * the program through the shell with its standard error caught in a file, reading the PNG sheets
 * it writes back into bitmaps, and comparing regions by RGB alone. Scratch folders are per process
 * and emptied on each request, so every RunTool call wipes and reuses the same "tool_run" folder
 * for its error file.
 */
#include "tests/tools/skin_preview/preview_fixture.h"

#include "skin/rv3/Theme_rv3.h"
#include "tools/skin-preview/preview.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace skin_preview::testing {

namespace {

// POSIX single quoting: each ' inside becomes '\'' (close, escaped quote, reopen), so it's turns
// into 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

} // namespace

std::unique_ptr<vo::TvoTheme> LoadAqua() {
    // Registration comes first so the registry has the rv3 theme when the skin is loaded.
    vo::RegisterRv3Theme();
    return LoadSkinTheme(kAquaSkin);
}

TToolRun RunTool(const std::vector<std::string>& args) {
    const std::filesystem::path errors = ScratchFolder("tool_run") / "errors.txt";
    std::string command = Quoted(VO_SKIN_PREVIEW);
    for (const std::string& arg : args) {
        command += " " + Quoted(arg);
    }
    command += " 2> " + Quoted(errors.string());
    const int status = std::system(command.c_str());
    TToolRun run;
    // A program ended by a signal rather than an exit gives -1.
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errors);
    std::ostringstream text;
    text << in.rdbuf();
    run.errors = text.str();
    return run;
}

std::unique_ptr<vo::TvoBitmap> ReadSheet(const std::filesystem::path& path) {
    // Sheets are larger than the skin compiler's reader takes images.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        ADD_FAILURE() << path << ": " << image.message;
        return nullptr;
    }
    // libpng converts to four bytes per pixel and writes straight into Bits(), so the bitmap is
    // sized first; stride 0 means packed rows.
    image.format = PNG_FORMAT_BGRA;
    auto picture = std::make_unique<vo::TvoBitmap>();
    picture->SetSize(static_cast<int>(image.width), static_cast<int>(image.height));
    if (png_image_finish_read(&image, nullptr, picture->Bits(), 0, nullptr) == 0) {
        ADD_FAILURE() << path << ": " << image.message;
        png_image_free(&image);
        return nullptr;
    }
    return picture;
}

int DifferentPixels(const vo::TvoBitmap& pictureA, const vo::TRect& a,
                    const vo::TvoBitmap& pictureB, const vo::TRect& b) {
    int different = 0;
    // Only `a` sets the size, and Rgb masks alpha away.
    for (int y = 0; y < a.bottom - a.top; ++y) {
        for (int x = 0; x < a.right - a.left; ++x) {
            if (Rgb(pictureA, a.left + x, a.top + y) != Rgb(pictureB, b.left + x, b.top + y)) {
                ++different;
            }
        }
    }
    return different;
}

std::filesystem::path ScratchFolder(const std::string& name) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("skin_preview_tests_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace skin_preview::testing
