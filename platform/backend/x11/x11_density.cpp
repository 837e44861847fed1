#include "platform/backend/x11/x11_density.h"

#include "platform/backend/screen_density.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

// The resource text is read here rather than by Xlib's resource manager: any client may write the
// root window's RESOURCE_MANAGER, and libX11's quark table reads past its own blocks on some
// hostile texts. Toolkits read this one resource themselves for the same reason; the rules kept
// are the resource manager's: continued lines, comments, tight and loose bindings, "?" and class
// names, and its precedence between entries.

namespace backend::x11 {

namespace {

constexpr std::array<std::string_view, 2> kNames = {"Xft", "dpi"};
constexpr std::array<std::string_view, 2> kClasses = {"Xft", "Dpi"};
constexpr std::size_t kLevels = kNames.size();

// How well an entry matches each level of the name, compared level by level from the left: a
// matching component beats an elided level, a name beats a class beats "?", and a tight binding
// beats a loose one.
using TPrecedence = std::array<int, kLevels>;

struct TComponent {
    bool loose = false;
    std::string_view text;
};

bool IsComponentChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '?';
}

// "Xft*dpi" -> {tight "Xft", loose "dpi"}; empty when the resource name is malformed.
std::vector<TComponent> Components(std::string_view pattern) {
    std::vector<TComponent> components;
    std::size_t at = 0;
    while (at < pattern.size()) {
        TComponent component;
        while (at < pattern.size() && (pattern[at] == '.' || pattern[at] == '*')) {
            component.loose = component.loose || pattern[at] == '*';
            ++at;
        }
        const std::size_t start = at;
        while (at < pattern.size() && IsComponentChar(pattern[at])) {
            ++at;
        }
        if (at == start || (at < pattern.size() && pattern[at] != '.' && pattern[at] != '*')) {
            return {};
        }
        component.text = pattern.substr(start, at - start);
        components.push_back(component);
    }
    return components;
}

int KindOfMatch(std::string_view component, std::size_t level) {
    if (component == kNames[level]) {
        return 3;
    }
    if (component == kClasses[level]) {
        return 2;
    }
    return component == "?" ? 1 : 0;
}

// The best precedence with which components[index...] match the name from `level` on.
std::optional<TPrecedence> BestMatch(const std::vector<TComponent>& components, std::size_t index,
                                     std::size_t level, TPrecedence precedence) {
    if (index == components.size()) {
        return level == kLevels ? std::optional(precedence) : std::nullopt;
    }
    const TComponent& component = components[index];
    std::optional<TPrecedence> best;
    // A loose binding may elide any number of levels before its component; those score 0.
    const std::size_t lastLevel = component.loose ? kLevels : level + 1;
    for (std::size_t at = level; at < std::min(lastLevel, kLevels); ++at) {
        const int kind = KindOfMatch(component.text, at);
        if (kind == 0) {
            continue;
        }
        TPrecedence candidate = precedence;
        candidate[at] = 100 + kind * 10 + (component.loose ? 0 : 1);
        const std::optional<TPrecedence> match =
            BestMatch(components, index + 1, at + 1, candidate);
        if (match && (!best || *match > *best)) {
            best = match;
        }
    }
    return best;
}

// The text's lines with continued lines (a backslash before the line end) joined.
std::vector<std::string> LogicalLines(std::string_view text) {
    std::vector<std::string> lines(1);
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\\' && at + 1 < text.size() && text[at + 1] == '\n') {
            ++at;
        } else if (text[at] == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += text[at];
        }
    }
    return lines;
}

std::string_view WithoutBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

std::optional<int> XftDpiOf(const char* resources) {
    if (resources == nullptr) {
        return std::nullopt;
    }
    std::optional<TPrecedence> bestPrecedence;
    std::string bestValue;
    for (const std::string& line : LogicalLines(resources)) {
        const std::string_view entry = WithoutBlanks(line);
        const std::size_t colon = entry.find(':');
        if (entry.empty() || entry.front() == '!' || entry.front() == '#' ||
            colon == std::string_view::npos) {
            continue;
        }
        const std::vector<TComponent> components =
            Components(WithoutBlanks(entry.substr(0, colon)));
        const std::optional<TPrecedence> precedence = BestMatch(components, 0, 0, {});
        // Equal precedence means the same entry written again: the later line replaces it.
        if (precedence && (!bestPrecedence || *precedence >= *bestPrecedence)) {
            bestPrecedence = precedence;
            bestValue = WithoutBlanks(entry.substr(colon + 1));
        }
    }
    return bestPrecedence ? DensityOfDpi(bestValue) : std::nullopt;
}

std::optional<int> PublishedDensity(const Connection& connection) {
    return XftDpiOf(XResourceManagerString(connection.GetDisplay()));
}

} // namespace backend::x11
