/*
 * Owns the connection to the accessibility bus and the table that ties bus object paths to
 * NodeKeys. Connect opens the bus at the given address, publishes the interfaces and the
 * deferred-action window, embeds with the registry to learn the desktop and follows listeners.
 * Only after all that does it install the event hook and join the message loop's watch; a failed
 * step returns null and the partly built bridge is destroyed. Paths are numbered in order of first
 * use and never reused. Actions asked for over the bus are queued and run later from a posted
 * message.
 */
#include "accessibility/atspi_bridge.h"

#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"

#include <poll.h>
#include <time.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <utility>

namespace accessibility {

namespace {

constexpr std::string_view kPathPrefix = "/org/a11y/atspi/accessible/";
constexpr const char* kRootPath = "/org/a11y/atspi/accessible/root";
constexpr const char* kActionClass = "VoAccessibleActions";
// A private message number, handled only by the message-only action window.
constexpr win::UINT kRunDeferred = win::WM_APP;

// The hook's procedure has no room for our object; there is one bridge per process, as there
// is one accessibility bus per desktop.
AtspiBridge*& ListeningBridge() {
    // Set by Connect and cleared by the destructor only while it still points at that bridge.
    static AtspiBridge* bridge = nullptr;
    return bridge;
}

// The same monotonic clock in microseconds that sd_bus_get_timeout's absolute deadline uses.
std::uint64_t MonotonicMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000U +
           static_cast<std::uint64_t>(now.tv_nsec) / 1000U;
}

} // namespace

std::unique_ptr<AtspiBridge> AtspiBridge::Connect(const std::string& address) {
    std::unique_ptr<AtspiBridge> bridge(new AtspiBridge());
    sd_bus* bus = nullptr;
    if (sd_bus_new(&bus) < 0) {
        return nullptr;
    }
    *bridge->m_Bus.Out() = bus;
    const char* unique = nullptr;
    if (sd_bus_set_address(bus, address.c_str()) < 0 || sd_bus_set_bus_client(bus, 1) < 0 ||
        sd_bus_set_method_call_timeout(bus, kStartCallTimeoutUs) < 0 || sd_bus_start(bus) < 0 ||
        sd_bus_get_unique_name(bus, &unique) < 0) {
        return nullptr;
    }
    bridge->m_UniqueName = unique;
    if (!bridge->Publish() || !bridge->Embed() || !bridge->FollowListeners()) {
        return nullptr;
    }
    // Set before the hook is installed so HearEvent finds the bridge from the very first event.
    ListeningBridge() = bridge.get();
    bridge->m_Hook = win::SetWinEventHook(win::EVENT_MIN, win::EVENT_MAX, nullptr, HearEvent, 0, 0,
                                          win::WINEVENT_INCONTEXT);
    // The bus is polled only once the bridge is fully set up.
    message_loop::AddWatch(*bridge);
    return bridge;
}

AtspiBridge::~AtspiBridge() {
    // The watch and the hook go first, so no poll or event reaches a bridge being torn down.
    message_loop::RemoveWatch(*this);
    if (m_Hook != nullptr) {
        win::UnhookWinEvent(m_Hook);
    }
    if (ListeningBridge() == this) {
        ListeningBridge() = nullptr;
    }
    if (m_ActionWindow != nullptr) {
        win::DestroyWindow(m_ActionWindow);
    }
    // The slots are released here, while the bus is still held.
    m_Slots.clear();
}

bool AtspiBridge::Publish() {
    win::WNDCLASSA actions{};
    actions.lpfnWndProc = ActionWindowProc;
    actions.lpszClassName = kActionClass;
    win::RegisterClassA(&actions);
    // A message-only window: never shown, it exists only to receive kRunDeferred on this thread.
    m_ActionWindow = win::CreateWindowExA(0, kActionClass, "", 0, 0, 0, 0, 0, win::HWND_MESSAGE,
                                          nullptr, nullptr, nullptr);
    if (m_ActionWindow == nullptr) {
        return false;
    }
    // Lets the static ActionWindowProc find this bridge.
    win::SetWindowLongPtrA(m_ActionWindow, win::GWLP_USERDATA,
                           reinterpret_cast<win::LONG_PTR>(this));
    return AddInterfaces(*this, m_Slots);
}

// The registry answers with its desktop, which becomes our application's parent.
bool AtspiBridge::Embed() {
    BusError error;
    BusMessage reply;
    // A blocking call: we send our unique name and root path, and the reply is a (so) reference to
    // the desktop.
    if (sd_bus_call_method(Handle(), "org.a11y.atspi.Registry", kRootPath, "org.a11y.atspi.Socket",
                           "Embed", error.Get(), reply.Out(), "(so)", m_UniqueName.c_str(),
                           kRootPath) < 0) {
        return false;
    }
    const char* bus = nullptr;
    const char* path = nullptr;
    if (sd_bus_message_read(reply.Get(), "(so)", &bus, &path) < 0) {
        return false;
    }
    m_Desktop = ObjectReference{bus, path};
    return true;
}

int AtspiBridge::Fd() const {
    return sd_bus_get_fd(Handle());
}

short AtspiBridge::Events() const {
    const int events = sd_bus_get_events(Handle());
    // When sd-bus reports no events or an error, the descriptor is still watched for input.
    return static_cast<short>(events > 0 ? events : POLLIN);
}

int AtspiBridge::TimeoutMs() const {
    std::uint64_t due = 0;
    // -1 means no deadline, for UINT64_MAX or for a failed query.
    if (sd_bus_get_timeout(Handle(), &due) < 0 || due == UINT64_MAX) {
        return -1;
    }
    const std::uint64_t now = MonotonicMicroseconds();
    // Rounded up so the poll never wakes before the deadline. Example: 1500 µs left gives (1500 +
    // 999) / 1000 = 2 ms; the result is clamped to INT_MAX.
    return due <= now
               ? 0
               : static_cast<int>(std::min<std::uint64_t>((due - now + 999) / 1000, INT_MAX));
}

void AtspiBridge::Service() {
    // Drains everything queued; sd_bus_process returns 0 when idle and a negative value on error.
    while (sd_bus_process(Handle(), nullptr) > 0) {
    }
}

// Linear search. A new key is appended, so the first key seen gets ".../1", the next ".../2", and
// a key keeps its number thereafter.
std::string AtspiBridge::PathOf(const NodeKey& key) {
    if (key.kind == NodeKey::Kind::Application) {
        return kRootPath;
    }
    auto it = std::find(m_Paths.begin(), m_Paths.end(), key);
    if (it == m_Paths.end()) {
        m_Paths.push_back(key);
        it = m_Paths.end() - 1;
    }
    return std::string(kPathPrefix) + std::to_string(it - m_Paths.begin() + 1);
}

// Inverse of PathOf: ".../3" gives m_Paths[2]. Trailing characters, 0, an empty number and numbers
// past the table are rejected. The key is not checked for life here; ControlFor does that.
std::optional<NodeKey> AtspiBridge::KeyAt(std::string_view path) const {
    if (path == kRootPath) {
        return NodeKey{};
    }
    if (!path.starts_with(kPathPrefix)) {
        return std::nullopt;
    }
    const std::string_view number = path.substr(kPathPrefix.size());
    std::size_t id = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), id);
    if (error != std::errc{} || end != number.data() + number.size() || id == 0 ||
        id > m_Paths.size()) {
        return std::nullopt;
    }
    return m_Paths[id - 1];
}

ObjectReference AtspiBridge::ReferenceOf(const NodeKey& key) {
    return ObjectReference{m_UniqueName, PathOf(key)};
}

ObjectReference AtspiBridge::ParentOf(const AccessibleControl& control) {
    if (control.Key().kind == NodeKey::Kind::Application) {
        return m_Desktop;
    }
    return ReferenceOf(control.Parent());
}

void AtspiBridge::Defer(const NodeKey& key, int action) {
    m_Pending.push_back(PendingAction{key, action});
    win::PostMessageA(m_ActionWindow, kRunDeferred, 0, 0);
}

void AtspiBridge::RunDeferred() {
    // The queue is taken first, so an action that defers more, or runs a modal loop that
    // dispatches another kRunDeferred, adds to a fresh vector instead of the one being walked.
    const std::vector<PendingAction> pending = std::exchange(m_Pending, {});
    for (const PendingAction& p : pending) {
        // Keys are resolved again when run; a control gone since, or one that is not an
        // ActingControl, is skipped.
        auto control = ControlFor(p.key);
        if (auto* acting = dynamic_cast<ActingControl*>(control.get())) {
            acting->Perform(p.action);
        }
    }
}

win::LRESULT AtspiBridge::ActionWindowProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                           win::LPARAM lParam) {
    // Several Defer calls post several messages; the first runs the whole queue and the rest find
    // it empty.
    if (msg == kRunDeferred) {
        if (auto* bridge =
                reinterpret_cast<AtspiBridge*>(win::GetWindowLongPtrA(hwnd, win::GWLP_USERDATA))) {
            bridge->RunDeferred();
        }
        return 0;
    }
    return win::DefWindowProcA(hwnd, msg, wParam, lParam);
}

void AtspiBridge::HearEvent(win::HWINEVENTHOOK /*hook*/, win::DWORD event, win::HWND hwnd,
                            win::LONG idObject, win::LONG /*idChild*/, win::DWORD /*thread*/,
                            win::DWORD /*time*/) {
    // Events arriving while no bridge is listening are dropped.
    if (AtspiBridge* bridge = ListeningBridge()) {
        bridge->OnWinEvent(event, hwnd, idObject);
    }
}

} // namespace accessibility
