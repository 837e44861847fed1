// The command line of skin-preview: FILE OUT.png [--hue H] [--brightness B].
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace skin_preview {

inline constexpr char kUsage[] = "usage: skin-preview FILE OUT.png [--hue H] [--brightness B]\n"
                                 "       skin-preview --help | --version\n"
                                 "  H and B are whole steps from -255 to 255 (0: unchanged)\n";

// Hue steps wrap once and brightness steps are clamped per channel, so nothing beyond one
// turn means anything.
inline constexpr int kShiftLimit = 255;

struct TPreviewArgs {
    std::string skinFile;
    std::string outFile;
    int hue = 0;
    int brightness = 0;
};

// `args` without the program name. Nothing for a wrong count, an unknown or repeated option, a
// shift that is not a whole number within the limit, or an output name not ending in ".png"
// (which also keeps swapped arguments from overwriting the skin).
[[nodiscard]] std::optional<TPreviewArgs> ParsePreviewArgs(const std::vector<std::string>& args);

} // namespace skin_preview
