// The platform's accessibility events turned into the bus's: what a reader speaks when focus
// moves, a window comes or goes, a box appears, the pane gets lines or the bar moves.
#include "accessibility/atspi_bridge.h"
#include "accessibility/control_adapters.h"
#include "accessibility/reader_text.h"
#include "platform/vcl/controls.h"
#include "platform/win/windowing/window.h"

#include <algorithm>

namespace accessibility {

namespace {

constexpr const char* kObject = kEventObject;
constexpr const char* kWindow = kEventWindow;
constexpr const char* kFocus = kEventFocus;

// Toolkit controls are looked up first. A platform window qualifies only if it is a box or a
// direct child of one; events for other windows yield no key and are dropped.
std::optional<NodeKey> KeyOfWindow(win::HWND hwnd) {
    if (hwnd == nullptr) {
        return std::nullopt;
    }
    if (vcl::TWinControl* control = vcl::TWinControl::FindControl(hwnd)) {
        return NodeKey{NodeKey::Kind::Control, control};
    }
    const win::HWND parent = win::GetParent(hwnd);
    if (IsBox(hwnd) || (parent != nullptr && IsBox(parent))) {
        return NodeKey{NodeKey::Kind::Window, hwnd};
    }
    return std::nullopt;
}

// Any window without WS_CHILD counts, including popups and owned windows.
bool IsTopLevel(win::HWND hwnd) {
    return (win::GetWindowLongA(hwnd, win::GWL_STYLE) & win::WS_CHILD) == 0;
}

int IndexIn(const std::vector<NodeKey>& keys, const NodeKey& key) {
    const auto it = std::find(keys.begin(), keys.end(), key);
    // -1 when the key is not listed, for example for a window TopLevelKeys skips as hidden.
    return it == keys.end() ? -1 : static_cast<int>(it - keys.begin());
}

} // namespace

void AtspiBridge::OnWinEvent(win::DWORD event, win::HWND hwnd, win::LONG idObject) {
    switch (event) {
    case win::EVENT_OBJECT_FOCUS:
        OnFocus(hwnd);
        break;
    case win::EVENT_SYSTEM_FOREGROUND:
        OnForeground(hwnd);
        break;
    case win::EVENT_OBJECT_SHOW:
    case win::EVENT_OBJECT_HIDE:
        // Only the window itself; show and hide of its caret, cursor or other parts are ignored.
        if (idObject == win::OBJID_WINDOW) {
            OnShown(hwnd, event == win::EVENT_OBJECT_SHOW);
        }
        break;
    case win::EVENT_OBJECT_STATECHANGE:
        OnStateChange(hwnd);
        break;
    case win::EVENT_OBJECT_VALUECHANGE:
        OnValueChange(hwnd);
        break;
    case win::EVENT_OBJECT_NAMECHANGE:
        OnNameChange(hwnd);
        break;
    case win::EVENT_OBJECT_LOCATIONCHANGE:
        if (idObject == win::OBJID_CARET) {
            OnCaretMove(hwnd);
        } else if (idObject == win::OBJID_WINDOW) {
            OnBoundsChange(hwnd);
        }
        break;
    case win::EVENT_OBJECT_DESTROY:
        // A destroyed handle's cached text and window facts are forgotten, so a handle reused
        // later starts fresh.
        m_Texts.erase(hwnd);
        m_Windows.erase(hwnd);
        break;
    default:
        break;
    }
}

void AtspiBridge::OnFocus(win::HWND hwnd) {
    const std::optional<NodeKey> key = KeyOfWindow(hwnd);
    // The old control loses focus only if it differs from the new one and still lives; a destroyed
    // control gets no event.
    if (m_Focus && m_Focus != key && ControlFor(*m_Focus) != nullptr) {
        Emit(*m_Focus, kObject, "StateChanged", "focused", 0, 0);
    }
    // Updated even when the new window has no key, so a later focus does not report a stale loss.
    m_Focus = key;
    if (key) {
        Emit(*key, kObject, "StateChanged", "focused", 1, 0);
        Emit(*key, kFocus, "Focus", "", 0, 0);
    }
}

void AtspiBridge::OnForeground(win::HWND hwnd) {
    const std::optional<NodeKey> key = KeyOfWindow(hwnd);
    // Deactivate carries the previous window's name; a window gone since gets neither event.
    if (m_Active && m_Active != key) {
        if (auto previous = ControlFor(*m_Active)) {
            EmitString(*m_Active, kWindow, "Deactivate", "", 0, 0, previous->Name());
            Emit(*m_Active, kObject, "StateChanged", "active", 0, 0);
        }
    }
    m_Active = key;
    if (!key) {
        return;
    }
    if (auto control = ControlFor(*key)) {
        Emit(*key, kObject, "StateChanged", "active", 1, 0);
        EmitString(*key, kWindow, "Activate", "", 0, 0, control->Name());
    }
}

void AtspiBridge::OnShown(win::HWND hwnd, bool shown) {
    const std::optional<NodeKey> key = KeyOfWindow(hwnd);
    if (!key) {
        return;
    }
    if (IsTopLevel(hwnd)) {
        // The window's place in TopLevelKeys, or -1 when it is not listed there.
        const int index = IndexIn(TopLevelKeys(), *key);
        if (shown) {
            EmitReference(NodeKey{}, kObject, "ChildrenChanged", "add", index, *key);
            const auto window = ControlFor(*key);
            EmitString(*key, kWindow, "Create", "", 0, 0, window ? window->Name() : "");
        } else {
            EmitReference(NodeKey{}, kObject, "ChildrenChanged", "remove", index, *key);
        }
    }
    // Child windows get only the showing and visible changes.
    Emit(*key, kObject, "StateChanged", "showing", shown ? 1 : 0, 0);
    Emit(*key, kObject, "StateChanged", "visible", shown ? 1 : 0, 0);
}

void AtspiBridge::OnStateChange(win::HWND hwnd) {
    const std::optional<NodeKey> key = KeyOfWindow(hwnd);
    if (!key) {
        return;
    }
    const WindowFacts now{win::IsWindowEnabled(hwnd) != win::FALSE,
                          win::IsIconic(hwnd) != win::FALSE, win::IsZoomed(hwnd) != win::FALSE};
    // A window seen for the first time is compared against the defaults (enabled, not iconic, not
    // zoomed). So a first event for a minimized window reports iconified 1 and Minimize.
    const auto [it, first] = m_Windows.try_emplace(hwnd, WindowFacts{});
    const WindowFacts before = it->second;
    it->second = now;
    if (now.enabled != before.enabled) {
        Emit(*key, kObject, "StateChanged", "enabled", now.enabled ? 1 : 0, 0);
        Emit(*key, kObject, "StateChanged", "sensitive", now.enabled ? 1 : 0, 0);
    }
    if (now.iconic != before.iconic) {
        Emit(*key, kObject, "StateChanged", "iconified", now.iconic ? 1 : 0, 0);
        EmitString(*key, kWindow, now.iconic ? "Minimize" : "Restore", "", 0, 0, "");
    }
    if (now.zoomed != before.zoomed) {
        EmitString(*key, kWindow, now.zoomed ? "Maximize" : "Restore", "", 0, 0, "");
    }
}

// The pane's lines: what changed since last time, as a removal and an insertion a reader can
// speak line by line.
void AtspiBridge::OnValueChange(win::HWND hwnd) {
    // Once a block: with nobody listening, no work at all.
    if (!m_TextWanted && !Wants(kObject, "PropertyChange", "accessible-value")) {
        return;
    }
    const std::optional<NodeKey> key = KeyOfWindow(hwnd);
    if (!key) {
        return;
    }
    const std::unique_ptr<AccessibleControl> control = ControlFor(*key);
    // Range controls report their value; EmitDouble still checks that value changes are wanted.
    if (const auto* range = dynamic_cast<const RangeControl*>(control.get())) {
        EmitDouble(*key, kObject, "PropertyChange", "accessible-value", range->Current());
        return;
    }
    const auto* text = dynamic_cast<const TextControl*>(control.get());
    // Text changes need m_TextWanted even when value changes are wanted.
    if (text == nullptr || !m_TextWanted) {
        return;
    }
    std::u32string now = ReaderText(text->Text());
    // A window with no stored text starts from an empty one, so its whole text is reported as
    // inserted.
    std::u32string& before = m_Texts[hwnd];
    const TextChange change = Difference(before, now);
    if (change.removed > 0) {
        // Taken from the old text before it is replaced below; offsets count characters of the
        // UTF-32 text, not bytes.
        const std::u32string removed = before.substr(static_cast<std::size_t>(change.start),
                                                     static_cast<std::size_t>(change.removed));
        EmitString(*key, kObject, "TextChanged", "delete", change.start, change.removed,
                   ToUtf8(removed));
    }
    // The deletion is sent before the insertion, both at the same start.
    if (!change.inserted.empty()) {
        EmitString(*key, kObject, "TextChanged", "insert", change.start,
                   static_cast<int>(change.inserted.size()), ToUtf8(change.inserted));
    }
    before = std::move(now);
}

// A window's text is its name: the frame's title, a box's caption.
void AtspiBridge::OnNameChange(win::HWND hwnd) {
    // No control is built unless someone listens for name changes.
    if (!Wants(kObject, "PropertyChange", "accessible-name")) {
        return;
    }
    const std::optional<NodeKey> key = KeyOfWindow(hwnd);
    if (const auto control = key ? ControlFor(*key) : nullptr) {
        EmitString(*key, kObject, "PropertyChange", "accessible-name", 0, 0, control->Name());
    }
}

// Moved or sized, by a drag, a maximize or the layout: the new box on the screen.
void AtspiBridge::OnBoundsChange(win::HWND hwnd) {
    if (!Wants(kObject, "BoundsChanged", "")) {
        return;
    }
    const std::optional<NodeKey> key = KeyOfWindow(hwnd);
    if (const auto control = key ? ControlFor(*key) : nullptr) {
        EmitRect(*key, kObject, "BoundsChanged", control->ScreenBounds());
    }
}

// The caret's new offset, where a magnifier asks for the character's extents. Only the focused
// control's: a caret placed as the focus arrives, told before the focus, would take the focus's
// place in a reader, which then says nothing of the control it came to.
void AtspiBridge::OnCaretMove(win::HWND hwnd) {
    if (!Wants(kObject, "TextCaretMoved", "")) {
        return;
    }
    const std::optional<NodeKey> key = KeyOfWindow(hwnd);
    // Focus is compared by key, so only the caret of the control that last took focus is told.
    if (!key || m_Focus != key) {
        return;
    }
    const std::unique_ptr<AccessibleControl> control = key ? ControlFor(*key) : nullptr;
    const auto* text = dynamic_cast<const TextControl*>(control.get());
    const int caretByte = text != nullptr ? text->CaretByte() : -1;
    if (caretByte >= 0) {
        // The caret's byte offset into Text() is turned into the offset a reader counts in.
        Emit(*key, kObject, "TextCaretMoved", "",
             ReaderOffset(text->Text(), static_cast<std::size_t>(caretByte)), 0);
    }
}

namespace {

// Every event carries (kind, detail1, detail2, any_data, properties); ours sends no properties.
int OpenEvent(sd_bus* bus, sd_bus_message** m, const std::string& path, const char* iface,
              const char* member, const char* detail, int detail1, int detail2) {
    int r = sd_bus_message_new_signal(bus, m, path.c_str(), iface, member);
    if (r >= 0) {
        // Signal body so far: detail string, then detail1 and detail2.
        r = sd_bus_message_append(*m, "sii", detail, detail1, detail2);
    }
    return r;
}

int CloseEvent(sd_bus* bus, sd_bus_message* m) {
    // The empty property dictionary closes every event.
    int r = sd_bus_message_open_container(m, 'a', "{sv}");
    if (r >= 0) {
        r = sd_bus_message_close_container(m);
    }
    if (r >= 0) {
        r = sd_bus_send(bus, m, nullptr);
    }
    return r;
}

} // namespace

void AtspiBridge::Emit(const NodeKey& key, const char* iface, const char* member,
                       const char* detail, int detail1, int detail2) {
    // Checked before PathOf, so an unwanted event never assigns a path number.
    if (!Wants(iface, member, detail)) {
        return;
    }
    BusMessage m;
    if (OpenEvent(Handle(), m.Out(), PathOf(key), iface, member, detail, detail1, detail2) >= 0 &&
        sd_bus_message_append(m.Get(), "v", "i", 0) >= 0) {
        static_cast<void>(CloseEvent(Handle(), m.Get()));
    }
}

void AtspiBridge::EmitString(const NodeKey& key, const char* iface, const char* member,
                             const char* detail, int detail1, int detail2,
                             const std::string& value) {
    if (!Wants(iface, member, detail)) {
        return;
    }
    BusMessage m;
    // The bus carries valid UTF-8 only.
    const std::string valid = ToUtf8(ReaderText(value));
    if (OpenEvent(Handle(), m.Out(), PathOf(key), iface, member, detail, detail1, detail2) >= 0 &&
        sd_bus_message_append(m.Get(), "v", "s", valid.c_str()) >= 0) {
        static_cast<void>(CloseEvent(Handle(), m.Get()));
    }
}

void AtspiBridge::EmitReference(const NodeKey& key, const char* iface, const char* member,
                                const char* detail, int detail1, const NodeKey& child) {
    if (!Wants(iface, member, detail)) {
        return;
    }
    BusMessage m;
    // Naming the child also gives it a path if it had none.
    const ObjectReference reference = ReferenceOf(child);
    if (OpenEvent(Handle(), m.Out(), PathOf(key), iface, member, detail, detail1, 0) >= 0 &&
        sd_bus_message_append(m.Get(), "v", "(so)", reference.bus.c_str(),
                              reference.path.c_str()) >= 0) {
        static_cast<void>(CloseEvent(Handle(), m.Get()));
    }
}

void AtspiBridge::EmitDouble(const NodeKey& key, const char* iface, const char* member,
                             const char* detail, double value) {
    if (!Wants(iface, member, detail)) {
        return;
    }
    BusMessage m;
    if (OpenEvent(Handle(), m.Out(), PathOf(key), iface, member, detail, 0, 0) >= 0 &&
        sd_bus_message_append(m.Get(), "v", "d", value) >= 0) {
        static_cast<void>(CloseEvent(Handle(), m.Get()));
    }
}

void AtspiBridge::EmitRect(const NodeKey& key, const char* iface, const char* member,
                           const win::RECT& r) {
    if (!Wants(iface, member, "")) {
        return;
    }
    BusMessage m;
    if (OpenEvent(Handle(), m.Out(), PathOf(key), iface, member, "", 0, 0) >= 0 &&
        sd_bus_message_append(m.Get(), "v", "(iiii)", r.left, r.top, r.right - r.left,
                              r.bottom - r.top) >= 0) {
        static_cast<void>(CloseEvent(Handle(), m.Get()));
    }
}

} // namespace accessibility
