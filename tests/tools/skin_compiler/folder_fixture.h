// A small valid skin folder written by the tests, scratch folders, and helpers to run the
// compiler and change the folder's files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace skincompilertest {

// A scratch folder removed with its contents when it goes.
class TScratch {
public:
    TScratch();
    ~TScratch();
    TScratch(const TScratch&) = delete;
    TScratch& operator=(const TScratch&) = delete;
    [[nodiscard]] const std::filesystem::path& Path() const { return m_Path; }
    [[nodiscard]] std::filesystem::path operator/(const std::string& name) const {
        return m_Path / name;
    }

private:
    std::filesystem::path m_Path;
};

// The pixels of "frame.bmp" (12 x 12: a magenta ring around blue, a (127, 0, 127) pixel at
// (6, 6)) and "glow.png" (8 x 4, white with alpha 32 * x, one key pixel of alpha 0 at (7, 3)).
[[nodiscard]] std::uint32_t FramePixel(int x, int y);
[[nodiscard]] std::uint32_t GlowPixel(int x, int y);

// header.txt, images.txt with both PNGs, objects.txt (a "Form" with "Top" (a TRvBitmapObject
// on frame.bmp with margins 4, 4, 4, 4), "Client" and "Close" (a TRvSystemButton), a "Button"
// with "Face" (a TRvButtonObject on glow.png)) and tables.txt (CaptionNormal 0x00C08040, Grid
// clWindow, CaptionTextNormal "Tahoma,8,1,0,0,0,bold").
void WriteFixtureFolder(const std::filesystem::path& folder);

struct TRun {
    int status = 0;
    std::string errors;
};
[[nodiscard]] TRun RunTool(const std::vector<std::string>& args);

// A case description as a test name: letters and digits, the rest '_'.
[[nodiscard]] std::string TestName(const std::string& description);

[[nodiscard]] std::string ReadText(const std::filesystem::path& path);
[[nodiscard]] std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteText(const std::filesystem::path& path, const std::string& text);
// Replaces the first `from` in the file; fails the test when it is not there.
void Replace(const std::filesystem::path& path, const std::string& from, const std::string& to);

} // namespace skincompilertest
