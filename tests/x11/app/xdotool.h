// xdotool on one display: the test's hands on the keyboard and the pointer, and its eyes for
// finding windows.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace x11test {

struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const WindowGeometry&) const = default;
};

// As xdotool and X geometry strings write it: "400x406+380+116".
std::ostream& operator<<(std::ostream& out, const WindowGeometry& geometry);

class Xdotool {
public:
    explicit Xdotool(const std::string& display);

    [[nodiscard]] static bool Installed();

    // The command's standard output; nothing when it failed or took longer than `limit`.
    [[nodiscard]] std::optional<std::string> Run(const std::vector<std::string>& arguments,
                                                 std::chrono::steady_clock::duration limit) const;
    // Every visible window whose name or class matches, as xdotool lists them.
    [[nodiscard]] std::vector<Window> SearchVisible(const std::string& what,
                                                    const std::string& pattern) const;
    [[nodiscard]] std::optional<Window> Focused() const;
    [[nodiscard]] std::optional<WindowGeometry> Geometry(Window window) const;
    bool Keys(const std::vector<std::string>& keys) const;
    bool ClickAt(int x, int y) const;

private:
    std::vector<std::string> m_Environment;
};

} // namespace x11test
