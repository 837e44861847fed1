// Names in skins compare ignoring the case of ASCII letters; sets of them hold the folded form.
#pragma once

#include <algorithm>
#include <string>

namespace skin_compiler {

[[nodiscard]] inline std::string CaseFolded(std::string text) {
    std::ranges::transform(text, text.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

} // namespace skin_compiler
