/*
 * Turns a NodeKey back into a live AccessibleControl, lists the application's shown top-level
 * windows, and holds small helpers the adapters share for bounds, text and captions. TopLevelKeys
 * walks the top-level windows and keeps shown toolkit forms and boxes. ControlFor checks that a
 * key still names something living before wrapping it: toolkit controls by searching the shown
 * forms' control trees, platform windows by asking whether the handle is still a window. Nothing
 * is cached, so every call walks the windows again.
 */
#include "accessibility/accessible_control.h"

#include "accessibility/control_adapters.h"
#include "platform/vcl/forms.h"
#include "platform/win/controls/controls.h"
#include "platform/win/gdi/dc_savers.h"
#include "platform/win/text/text.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/window.h"

#include <algorithm>

namespace accessibility {

namespace {

// The application: its windows as children, its title as name.
class ApplicationControl final : public AccessibleControl {
public:
    [[nodiscard]] NodeKey Key() const override { return NodeKey{}; }
    // The application reports the default key as its own parent; AtspiBridge::ParentOf answers the
    // registry's desktop instead for this kind.
    [[nodiscard]] NodeKey Parent() const override { return NodeKey{}; }
    [[nodiscard]] std::vector<NodeKey> Children() const override { return TopLevelKeys(); }
    [[nodiscard]] Role GetRole() const override { return Role::Application; }
    [[nodiscard]] std::string Name() const override {
        return vcl::Application != nullptr ? vcl::Application->Title() : std::string{};
    }
    [[nodiscard]] win::RECT ScreenBounds() const override { return win::RECT{}; }
    [[nodiscard]] StateSet States() const override { return StateSet{}; }
};

vcl::TCustomForm* FormOf(win::HWND hwnd) {
    return dynamic_cast<vcl::TCustomForm*>(vcl::TWinControl::FindControl(hwnd));
}

// EnumWindows callback: always returns TRUE so enumeration runs to the end. Hidden windows, and
// windows that are neither a toolkit form nor a box, are left out.
win::BOOL CollectTopLevel(win::HWND hwnd, win::LPARAM param) {
    auto& keys = *reinterpret_cast<std::vector<NodeKey>*>(param);
    if (win::IsWindowVisible(hwnd) == win::FALSE) {
        return win::TRUE;
    }
    if (vcl::TCustomForm* form = FormOf(hwnd)) {
        keys.push_back(NodeKey{NodeKey::Kind::Control, form});
    } else if (IsBox(hwnd)) {
        keys.push_back(NodeKey{NodeKey::Kind::Window, hwnd});
    }
    return win::TRUE;
}

// Depth-first search by pointer identity through windowed controls' children. `wanted` is only
// compared, never dereferenced, so a pointer to a freed control can be tested without touching it.
bool Holds(const vcl::TControl* within, const void* wanted) {
    if (within == wanted) {
        return true;
    }
    const auto* windowed = dynamic_cast<const vcl::TWinControl*>(within);
    if (windowed == nullptr) {
        return false;
    }
    for (int i = 0; i < windowed->ControlCount(); ++i) {
        if (Holds(windowed->Controls(i), wanted)) {
            return true;
        }
    }
    return false;
}

// A control lives while one of the shown forms holds it; a pointer alone proves nothing.
vcl::TControl* LiveControl(const void* object) {
    // Only forms are searched; a control held by a hidden form, or by no form, counts as gone.
    for (const NodeKey& top : TopLevelKeys()) {
        if (top.kind == NodeKey::Kind::Control &&
            Holds(static_cast<const vcl::TControl*>(top.object), object)) {
            return static_cast<vcl::TControl*>(const_cast<void*>(object));
        }
    }
    return nullptr;
}

} // namespace

std::vector<NodeKey> TopLevelKeys() {
    std::vector<NodeKey> keys;
    // EnumWindows fills `keys` in stacking order, topmost first.
    win::EnumWindows(CollectTopLevel, reinterpret_cast<win::LPARAM>(&keys));
    // The stacking order changes with activation; a reader wants the order windows came in,
    // which for our few windows is the owner before what it owns.
    std::stable_partition(keys.begin(), keys.end(),
                          [](const NodeKey& k) { return k.kind == NodeKey::Kind::Control; });
    return keys;
}

std::unique_ptr<AccessibleControl> ControlFor(const NodeKey& key) {
    switch (key.kind) {
    case NodeKey::Kind::Application:
        return std::make_unique<ApplicationControl>();
    case NodeKey::Kind::Control:
        if (vcl::TControl* control = LiveControl(key.object)) {
            return ToolkitControl(control);
        }
        return nullptr;
    // A scroll bar lives only while its owner is a windowed control that has a window handle.
    case NodeKey::Kind::VerticalScrollBar:
        if (auto* owner = dynamic_cast<vcl::TWinControl*>(LiveControl(key.object));
            owner != nullptr && owner->WindowHandle() != nullptr) {
            return ToolkitScrollBar(owner);
        }
        return nullptr;
    case NodeKey::Kind::Window: {
        const auto hwnd = static_cast<win::HWND>(const_cast<void*>(key.object));
        return win::IsWindow(hwnd) != win::FALSE ? BoxPart(hwnd) : nullptr;
    }
    }
    // Reached only for a kind value outside the enum.
    return nullptr;
}

win::RECT WindowBounds(win::HWND hwnd) {
    win::RECT rect{};
    // A failed GetWindowRect gives an empty rectangle rather than stale data.
    if (win::GetWindowRect(hwnd, &rect) == win::FALSE) {
        return win::RECT{};
    }
    return rect;
}

// Strips trailing blanks, tabs and line ends only; leading ones stay. Example: "OK \r\n" gives
// "OK".
std::string TrimmedText(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n')) {
        text.pop_back();
    }
    return text;
}

namespace {

// EM_POSFROMCHAR's answer: the client point packed in a word each, or -1 for none.
std::optional<win::POINT> EditPoint(win::HWND edit, std::size_t offset) {
    const win::LRESULT packed = win::SendMessageA(edit, win::EM_POSFROMCHAR, offset, 0);
    if (packed == -1) {
        return std::nullopt;
    }
    // Each half is sign-extended through short, so a point left of or above the client area stays
    // negative. Example: 0x0014FFFE gives x = -2, y = 20.
    const auto word = [](win::LRESULT v) {
        return static_cast<int>(static_cast<short>(v & 0xFFFF));
    };
    return win::POINT{word(packed), word(packed >> 16)};
}

win::TEXTMETRICA EditFontMetrics(win::HWND edit) {
    win::TEXTMETRICA metrics{};
    const win::HDC dc = win::GetDC(edit);
    if (dc == nullptr) {
        return metrics;
    }
    {
        // The edit's own font is selected so the metrics match what the edit draws, not the device
        // context's default font.
        const auto font =
            reinterpret_cast<win::HGDIOBJ>(win::SendMessageA(edit, win::WM_GETFONT, 0, 0));
        // The inner block ends the selection before ReleaseDC. When GetDC fails, the zeroed
        // metrics give a rectangle of zero width and height.
        const gdi_scope::SelectedObject selected(dc, font);
        win::GetTextMetricsA(dc, &metrics);
    }
    win::ReleaseDC(edit, dc);
    return metrics;
}

} // namespace

// The character's left edge is where the edit puts it; its right edge where the next one starts
// on the same line, or an average character's width further for the last one on a line.
std::optional<win::RECT> EditCharacterBounds(win::HWND edit, std::size_t start, std::size_t end) {
    const std::optional<win::POINT> at = edit != nullptr ? EditPoint(edit, start) : std::nullopt;
    if (!at) {
        return std::nullopt;
    }
    const win::TEXTMETRICA metrics = EditFontMetrics(edit);
    const std::optional<win::POINT> next = EditPoint(edit, end);
    // Example: start at (10,0) and end at (17,0) gives width 7. An end at (0,16), on the next
    // line, falls back to tmAveCharWidth.
    const int width =
        next && next->y == at->y && next->x > at->x ? next->x - at->x : metrics.tmAveCharWidth;
    win::POINT screen = *at;
    win::ClientToScreen(edit, &screen);
    return win::RECT{screen.x, screen.y, screen.x + width, screen.y + metrics.tmHeight};
}

std::string SpokenCaption(const std::string& caption) {
    std::string spoken;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // An ampersand is dropped and the character after it kept, so "&Open" becomes "Open" and
        // "A&&B" becomes "A&B". A final lone ampersand stays.
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
        }
        spoken.push_back(caption[i]);
    }
    return TrimmedText(std::move(spoken));
}

} // namespace accessibility
