// Who listens: the registry tells which events its listeners asked for when the bridge joins and
// signals each registration added or taken away; an event nobody asked for is not made at all.
#include "accessibility/atspi_bridge.h"
#include "accessibility/reader_text.h"

#include <cstring>
#include <functional>

namespace accessibility {

namespace {

constexpr const char* kRegistry = "org.a11y.atspi.Registry";
constexpr const char* kRegistryPath = "/org/a11y/atspi/registry";
constexpr const char* kRegistered = "EventListenerRegistered";
constexpr const char* kDeregistered = "EventListenerDeregistered";

// "org.a11y.atspi.Event.Object" as the registry names its kind, "Object".
std::string_view KindOf(const char* iface) {
    const std::string_view name(iface);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

// The listener's bus name and its event, the first two strings of either signal.
bool ReadRegistration(sd_bus_message* m, const char** listener, const char** event) {
    return sd_bus_message_read(m, "ss", listener, event) >= 0 && *listener != nullptr &&
           *event != nullptr;
}

void ChildTexts(const NodeKey& key, const std::function<void(const TextControl&)>& visit) {
    const std::unique_ptr<AccessibleControl> control = ControlFor(key);
    if (control == nullptr) {
        return;
    }
    if (const auto* text = dynamic_cast<const TextControl*>(control.get())) {
        visit(*text);
    }
    for (const NodeKey& child : control->Children()) {
        ChildTexts(child, visit);
    }
}

} // namespace

bool AtspiBridge::FollowListeners() {
    // Subscribed before asking, so a listener registering in between is not missed.
    for (const char* member : {kRegistered, kDeregistered}) {
        auto slot = std::make_unique<BusSlot>();
        if (sd_bus_match_signal(Handle(), slot->Out(), kRegistry, kRegistryPath, kRegistry, member,
                                OnListenerChanged, this) < 0) {
            return false;
        }
        m_Slots.push_back(std::move(slot));
    }
    BusError error;
    BusMessage reply;
    if (sd_bus_call_method(Handle(), kRegistry, kRegistryPath, kRegistry, "GetRegisteredEvents",
                           error.Get(), reply.Out(), "") < 0 ||
        sd_bus_message_enter_container(reply.Get(), 'a', "(ss)") < 0) {
        return false;
    }
    const char* listener = nullptr;
    const char* event = nullptr;
    while (sd_bus_message_read(reply.Get(), "(ss)", &listener, &event) > 0) {
        m_Interest.Add(listener, event);
    }
    InterestChanged();
    return true;
}

// Either of the registry's signals: a registration added, or taken away.
int AtspiBridge::OnListenerChanged(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    auto* bridge = static_cast<AtspiBridge*>(userdata);
    const char* listener = nullptr;
    const char* event = nullptr;
    if (!ReadRegistration(m, &listener, &event)) {
        return 0;
    }
    if (sd_bus_message_is_signal(m, kRegistry, kRegistered) > 0) {
        bridge->m_Interest.Add(listener, event);
    } else {
        bridge->m_Interest.Remove(listener, event);
    }
    bridge->InterestChanged();
    return 0;
}

// The pane's changes are told as differences from what a listener last had: from the moment
// someone listens, what the pane holds then; with nobody listening nothing is kept.
void AtspiBridge::InterestChanged() {
    const bool textWanted = Wants(kEventObject, "TextChanged", "insert") ||
                            Wants(kEventObject, "TextChanged", "delete");
    if (textWanted && !m_TextWanted) {
        SeedTexts();
    } else if (!textWanted) {
        m_Texts.clear();
    }
    m_TextWanted = textWanted;
}

bool AtspiBridge::Wants(const char* iface, const char* member, const char* detail) const {
    return m_Interest.Wants(KindOf(iface), member, detail);
}

bool AtspiBridge::TextWanted() const {
    return m_TextWanted;
}

void AtspiBridge::SeedTexts() {
    m_Texts.clear();
    for (const NodeKey& window : TopLevelKeys()) {
        ChildTexts(window, [this](const TextControl& text) {
            if (const win::HWND hwnd = text.Handle()) {
                m_Texts[hwnd] = ReaderText(text.Text());
            }
        });
    }
}

} // namespace accessibility
