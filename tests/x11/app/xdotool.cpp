/*
 * Drives the xdotool program against one X display and turns its printed output into values the
 * tests can compare. Each query builds an argument list, runs /usr/bin/xdotool through
 * RunForOutput with the environment built once in the constructor, and parses the captured
 * standard output into window ids or a geometry. A command that fails or outlives its limit comes
 * back as an empty optional or false, and every helper here uses the same 30-second bound.
 */
#include "tests/x11/app/xdotool.h"

#include "tests/support/child_process.h"

#include <unistd.h>

#include <sstream>

namespace x11test {

namespace {

constexpr const char* kXdotool = "/usr/bin/xdotool";
// One xdotool command is quick; the bound only keeps a wedged one from hanging the test.
constexpr auto kCommandLimit = std::chrono::seconds(30);

// Reads whitespace-separated unsigned numbers and stops at the first token that doesn't parse. For
// example, "4194312\n4194330\n" gives two ids, and empty text gives an empty list.
std::vector<Window> ParseIds(const std::string& text) {
    std::vector<Window> ids;
    std::istringstream lines(text);
    unsigned long id = 0;
    while (lines >> id) {
        ids.push_back(id);
    }
    return ids;
}

} // namespace

std::ostream& operator<<(std::ostream& out, const WindowGeometry& geometry) {
    return out << geometry.width << "x" << geometry.height << "+" << geometry.x << "+"
               << geometry.y;
}

Xdotool::Xdotool(const std::string& display)
    : m_Environment(EnvironmentWith({}, {"DISPLAY=" + display})) {}

bool Xdotool::Installed() {
    return access(kXdotool, X_OK) == 0;
}

std::optional<std::string> Xdotool::Run(const std::vector<std::string>& arguments,
                                        std::chrono::steady_clock::duration limit) const {
    std::vector<std::string> argv{kXdotool};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunForOutput(argv, m_Environment, limit);
}

std::vector<Window> Xdotool::SearchVisible(const std::string& what,
                                           const std::string& pattern) const {
    // xdotool search exits with 1 when nothing matches: that is an empty list, not a failure.
    const std::optional<std::string> found =
        Run({"search", "--onlyvisible", what, pattern}, kCommandLimit);
    return found ? ParseIds(*found) : std::vector<Window>{};
}

// Exactly one id counts as a focused window; empty output or more than one number gives nothing.
std::optional<Window> Xdotool::Focused() const {
    const std::optional<std::string> found = Run({"getwindowfocus"}, kCommandLimit);
    if (!found) {
        return std::nullopt;
    }
    const std::vector<Window> ids = ParseIds(*found);
    if (ids.size() != 1) {
        return std::nullopt;
    }
    return ids[0];
}

// With --shell, xdotool prints NAME=value lines. For example,
// "WINDOW=4194312\nX=380\nY=116\nWIDTH=400\nHEIGHT=406\nSCREEN=0" gives 400x406+380+116: WINDOW
// and SCREEN are parsed but match no key. A geometry comes back only when four of the lines
// matched.
std::optional<WindowGeometry> Xdotool::Geometry(Window window) const {
    const std::optional<std::string> shell =
        Run({"getwindowgeometry", "--shell", std::to_string(window)}, kCommandLimit);
    if (!shell) {
        return std::nullopt;
    }
    WindowGeometry geometry;
    int seen = 0;
    std::istringstream lines(*shell);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        const std::string name = line.substr(0, equals);
        const int value = std::stoi(line.substr(equals + 1));
        for (auto [key, field] :
             {std::pair{"X", &geometry.x}, std::pair{"Y", &geometry.y},
              std::pair{"WIDTH", &geometry.width}, std::pair{"HEIGHT", &geometry.height}}) {
            if (name == key) {
                *field = value;
                ++seen;
            }
        }
    }
    if (seen != 4) {
        return std::nullopt;
    }
    return geometry;
}

bool Xdotool::Keys(const std::vector<std::string>& keys) const {
    // The 50 ms between keys gives the receiving client time to see each key apart; the names are
    // passed through in order.
    std::vector<std::string> arguments{"key", "--delay", "50"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    return Run(arguments, kCommandLimit).has_value();
}

bool Xdotool::ClickAt(int x, int y) const {
    // --sync makes the move wait until the pointer has arrived, so "click 1" presses and releases
    // the first button at (x, y) and not on the way there.
    return Run({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"},
               kCommandLimit)
        .has_value();
}

} // namespace x11test
