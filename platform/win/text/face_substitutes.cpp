#include "platform/win/text/detail/face_substitutes.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace win::detail {

namespace {

constexpr std::string_view kArialMetrics = "Liberation Sans";

constexpr std::pair<std::string_view, std::string_view> kSubstitutes[] = {
    {"MS Sans Serif", kArialMetrics},
    {"Tahoma", kArialMetrics},
    {"Arial", kArialMetrics},
};

bool SameFace(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::string_view SubstituteFace(std::string_view face) {
    for (const auto& [name, substitute] : kSubstitutes) {
        if (SameFace(face, name)) {
            return substitute;
        }
    }
    return face;
}

} // namespace win::detail
