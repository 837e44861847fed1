// One process's connection to the accessibility bus: the objects it answers for (paths under
// /org/a11y/atspi/accessible, the application at .../root), the events it sends, and the actions
// it runs later from the message loop (an action may run a modal loop; the bus is not served
// while a call on it is being answered).
#pragma once

#include "accessibility/accessibility.h"
#include "accessibility/accessible_control.h"
#include "accessibility/event_interest.h"
#include "accessibility/sd_bus_handles.h"
#include "platform/win/windowing/descriptor_watch.h"
#include "platform/win/windowing/win_event.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace accessibility {

inline constexpr const char* kEventObject = "org.a11y.atspi.Event.Object";
inline constexpr const char* kEventWindow = "org.a11y.atspi.Event.Window";
inline constexpr const char* kEventFocus = "org.a11y.atspi.Event.Focus";

struct ObjectReference {
    std::string bus;
    std::string path;
};

class AtspiBridge final : public Accessibility, public message_loop::DescriptorWatch {
public:
    // Connects, publishes the objects and joins the desktop's registry; null when any step fails.
    [[nodiscard]] static std::unique_ptr<AtspiBridge> Connect(const std::string& address);
    ~AtspiBridge() override;

    [[nodiscard]] int Fd() const override;
    [[nodiscard]] short Events() const override;
    [[nodiscard]] int TimeoutMs() const override;
    void Service() override;

    [[nodiscard]] sd_bus* Handle() const { return m_Bus.Get(); }
    [[nodiscard]] std::string PathOf(const NodeKey& key);
    [[nodiscard]] std::optional<NodeKey> KeyAt(std::string_view path) const;
    [[nodiscard]] ObjectReference ReferenceOf(const NodeKey& key);
    // The application's parent is the registry's desktop; other parents are ours.
    [[nodiscard]] ObjectReference ParentOf(const AccessibleControl& control);
    [[nodiscard]] int ApplicationId() const { return m_ApplicationId; }
    void SetApplicationId(int id) { m_ApplicationId = id; }
    // Runs the control's action from the message loop, after the call has been answered.
    void Defer(const NodeKey& key, int action);

private:
    AtspiBridge() = default;
    [[nodiscard]] bool Publish();
    [[nodiscard]] bool Embed();
    // Follows the registry's listeners (atspi_interest.cpp).
    [[nodiscard]] bool FollowListeners();
    static int OnListenerChanged(sd_bus_message* m, void* userdata, sd_bus_error* error);
    void InterestChanged();
    [[nodiscard]] bool Wants(const char* iface, const char* member, const char* detail) const;
    [[nodiscard]] bool TextWanted() const;
    void SeedTexts();
    void RunDeferred();
    static win::LRESULT ActionWindowProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                         win::LPARAM lParam);
    static void HearEvent(win::HWINEVENTHOOK hook, win::DWORD event, win::HWND hwnd,
                          win::LONG idObject, win::LONG idChild, win::DWORD thread,
                          win::DWORD time);

    // Events (atspi_events.cpp).
    void OnWinEvent(win::DWORD event, win::HWND hwnd, win::LONG idObject);
    void OnFocus(win::HWND hwnd);
    void OnForeground(win::HWND hwnd);
    void OnShown(win::HWND hwnd, bool shown);
    void OnStateChange(win::HWND hwnd);
    void OnValueChange(win::HWND hwnd);
    void OnNameChange(win::HWND hwnd);
    void OnBoundsChange(win::HWND hwnd);
    void OnCaretMove(win::HWND hwnd);
    void Emit(const NodeKey& key, const char* iface, const char* member, const char* detail,
              int detail1, int detail2);
    void EmitString(const NodeKey& key, const char* iface, const char* member, const char* detail,
                    int detail1, int detail2, const std::string& value);
    void EmitReference(const NodeKey& key, const char* iface, const char* member,
                       const char* detail, int detail1, const NodeKey& child);
    void EmitDouble(const NodeKey& key, const char* iface, const char* member, const char* detail,
                    double value);
    void EmitRect(const NodeKey& key, const char* iface, const char* member, const win::RECT& r);

    struct WindowFacts {
        bool enabled = true;
        bool iconic = false;
        bool zoomed = false;
    };
    struct PendingAction {
        NodeKey key;
        int action = 0;
    };

    Bus m_Bus;
    std::string m_UniqueName;
    EventInterest m_Interest;
    bool m_TextWanted = false;
    ObjectReference m_Desktop;
    std::vector<std::unique_ptr<BusSlot>> m_Slots;
    std::vector<NodeKey> m_Paths;
    int m_ApplicationId = 0;
    win::HWND m_ActionWindow = nullptr;
    std::vector<PendingAction> m_Pending;
    win::HWINEVENTHOOK m_Hook = nullptr;
    std::optional<NodeKey> m_Focus;
    std::optional<NodeKey> m_Active;
    std::map<win::HWND, std::u32string> m_Texts;
    std::map<win::HWND, WindowFacts> m_Windows;
};

// The interfaces' tables (atspi_objects.cpp), added for every path under the prefix.
[[nodiscard]] bool AddInterfaces(AtspiBridge& bridge, std::vector<std::unique_ptr<BusSlot>>& slots);

} // namespace accessibility
