/*
 * Turns the argument list into TPreviewArgs in one pass. Options take the next argument as their
 * value, anything else not starting with "--" is positional, and the two positionals are checked
 * at the end.
 */
#include "tools/skin-preview/preview_args.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace skin_preview {

namespace {

std::optional<int> ParseShift(std::string_view text) {
    int value = 0;
    // from_chars refuses a leading "+" or space, and the end check refuses trailing text, so "12x"
    // fails; values beyond int report an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < -kShiftLimit ||
        value > kShiftLimit) {
        return std::nullopt;
    }
    return value;
}

bool EndsWithPng(std::string_view name) {
    constexpr std::string_view kExtension = ".png";
    // The name must be longer than ".png", so ".png" alone is refused; only the name's characters
    // are lowered, so "OUT.PNG" passes.
    if (name.size() <= kExtension.size()) {
        return false;
    }
    const std::string_view tail = name.substr(name.size() - kExtension.size());
    return std::equal(tail.begin(), tail.end(), kExtension.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

} // namespace

std::optional<TPreviewArgs> ParsePreviewArgs(const std::vector<std::string>& args) {
    TPreviewArgs parsed;
    std::vector<std::string> positional;
    bool hueGiven = false;
    bool brightnessGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg != "--hue" && arg != "--brightness") {
            if (arg.starts_with("--")) {
                return std::nullopt;
            }
            positional.push_back(arg);
            continue;
        }
        bool& given = arg == "--hue" ? hueGiven : brightnessGiven;
        // A second --hue or --brightness, or either one as the last argument with no value after
        // it, refuses the whole line.
        if (given || i + 1 == args.size()) {
            return std::nullopt;
        }
        const std::optional<int> value = ParseShift(args[++i]);
        if (!value) {
            return std::nullopt;
        }
        given = true;
        (arg == "--hue" ? parsed.hue : parsed.brightness) = *value;
    }
    if (positional.size() != 2 || positional[0].empty() || !EndsWithPng(positional[1])) {
        return std::nullopt;
    }
    parsed.skinFile = positional[0];
    parsed.outFile = positional[1];
    return parsed;
}

} // namespace skin_preview
