/*
 * Turns density text from outside the process into a whole number of dots per inch, or nothing.
 * Both parsers go through PlainDecimal, which trims the text and accepts only digits and dots, and
 * then through Bounded, which rounds and keeps only 48 to 768. DensityOfScale multiplies by 96
 * first, while DensityOfDpi takes the number as it is. ChooseDensity uses a readable override
 * first, then the published density, then 96.
 */
#include "platform/backend/screen_density.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace backend {

namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = text.find_first_not_of(kSpace);
    // All-whitespace or empty text has no first non-space character, so the result is an empty
    // view rather than a substr call with npos.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// Only plain decimals: no sign, no exponent, no "inf" or "nan", whatever from_chars would take.
std::optional<double> PlainDecimal(std::string_view text) {
    text = Trimmed(text);
    // The character check turns away signs, exponents, "inf" and "nan" before from_chars sees
    // them. Text such as "1.2.3" passes it, but from_chars stops at the second dot, and the end
    // check below rejects it.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> Bounded(double dotsPerInch) {
    // std::round takes halves away from zero, so "96.5" gives 97. A scale of "1.5" gives 144, but
    // "0.4" gives 38.4, which rounds to 38 and is rejected as below 48. The negated test also
    // rejects NaN.
    const double rounded = std::round(dotsPerInch);
    if (!(rounded >= kLeastPixelsPerInch && rounded <= kMostPixelsPerInch)) {
        return std::nullopt;
    }
    return static_cast<int>(rounded);
}

} // namespace

std::optional<int> DensityOfScale(std::string_view text) {
    const std::optional<double> scale = PlainDecimal(text);
    return scale ? Bounded(*scale * kStandardPixelsPerInch) : std::nullopt;
}

std::optional<int> DensityOfDpi(std::string_view text) {
    const std::optional<double> dpi = PlainDecimal(text);
    return dpi ? Bounded(*dpi) : std::nullopt;
}

int ChooseDensity(const char* scaleOverride, std::optional<int> published) {
    if (scaleOverride != nullptr) {
        // An override that does not parse or is out of range, such as "abc" or "0.1", falls
        // through to the published density instead of failing.
        if (const std::optional<int> asked = DensityOfScale(scaleOverride)) {
            return *asked;
        }
    }
    return published.value_or(kStandardPixelsPerInch);
}

const char* ScaleOverride() {
    return std::getenv("VO_SCALE");
}

} // namespace backend
