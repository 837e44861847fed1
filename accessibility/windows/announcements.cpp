#include "accessibility/windows/window_nodes.h"

#include "accessibility/windows/announcements.h"
#include "accessibility/windows/caption_buttons.h"

#include <commctrl.h>

namespace accessibility {

namespace {

bool heardValueChange = false;

void CALLBACK HearProbe(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
    heardValueChange = true;
}

// Whether the system's progress bar announces a new position by itself.
bool SystemAnnouncesValues() {
    const HWND bar = ::CreateWindowExA(0, PROGRESS_CLASSA, "", 0, 0, 0, 10, 10, HWND_MESSAGE,
                                       nullptr, ::GetModuleHandleA(nullptr), nullptr);
    if (bar == nullptr) {
        return true;
    }
    heardValueChange = false;
    const HWINEVENTHOOK hook =
        ::SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, HearProbe,
                          ::GetCurrentProcessId(), ::GetCurrentThreadId(), WINEVENT_OUTOFCONTEXT);
    ::SendMessageA(bar, PBM_SETPOS, 50, 0);
    // An out-of-context hook hears through this thread's queue: serve it without taking any
    // message meant for someone else.
    MSG msg;
    ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    ::UnhookWinEvent(hook);
    ::DestroyWindow(bar);
    return heardValueChange;
}

bool IsProgressChange(UINT msg) {
    return msg == PBM_SETPOS || msg == PBM_DELTAPOS || msg == PBM_STEPIT || msg == PBM_SETRANGE ||
           msg == PBM_SETRANGE32;
}

bool IsTextChange(UINT msg) {
    return msg == WM_SETTEXT || msg == EM_REPLACESEL;
}

// Shown and placed: a box is announced once it can be read whole, its parts made and the ones it
// does not need gone.
bool IsShown(UINT msg, LPARAM lParam) {
    return msg == WM_WINDOWPOSCHANGED &&
           (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW) != 0;
}

// Moved or sized: a magnifier or a reader's review follows the window.
bool IsPlaced(UINT msg, LPARAM lParam) {
    constexpr UINT kStill = SWP_NOMOVE | SWP_NOSIZE;
    return msg == WM_WINDOWPOSCHANGED &&
           (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & kStill) != kStill;
}

// A top-level window maximized, or restored (from it, or merely sized): the caption's middle
// button may have changed its name.
bool IsZoomChange(HWND hwnd, UINT msg, WPARAM wParam) {
    return msg == WM_SIZE && (wParam == SIZE_MAXIMIZED || wParam == SIZE_RESTORED) &&
           (::GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) == 0;
}

// The caption buttons follow the frame's controls among its children, from id 1.
void AnnounceZoomButton(HWND hwnd, const AccessibleControl& frame) {
    const std::vector<CaptionButton> buttons = CaptionButtonsOf(frame);
    const LONG first = static_cast<LONG>(frame.Children().size()) + 1;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].name == "Maximize" || buttons[i].name == "Restore") {
            ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_CLIENT,
                             first + static_cast<LONG>(i));
        }
    }
}

} // namespace

Announcements::Announcements() : m_SystemAnnounces(SystemAnnouncesValues()) {}

void Announcements::After(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                          DeferredWork& work) const {
    // Every message of every window passes here: the cheap tests come first.
    const bool zoomed = IsZoomChange(hwnd, msg, wParam);
    if (!zoomed &&
        (m_SystemAnnounces || !(IsProgressChange(msg) || IsTextChange(msg) || msg == WM_ENABLE ||
                                IsShown(msg, lParam) || IsPlaced(msg, lParam)))) {
        return;
    }
    const std::optional<NodeKey> node = NodeOfWindow(OurWindow(hwnd));
    const auto control = node ? ControlFor(*node) : nullptr;
    if (control == nullptr) {
        return;
    }
    if (zoomed) {
        AnnounceZoomButton(hwnd, *control);
        return;
    }
    if (IsPlaced(msg, lParam)) {
        ::NotifyWinEvent(EVENT_OBJECT_LOCATIONCHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
    }
    const Role role = control->GetRole();
    DWORD event = 0;
    if ((role == Role::ProgressBar && IsProgressChange(msg)) ||
        (role == Role::Text && IsTextChange(msg))) {
        event = EVENT_OBJECT_VALUECHANGE;
    } else if (msg == WM_ENABLE) {
        event = EVENT_OBJECT_STATECHANGE;
    } else if (IsShown(msg, lParam) && (role == Role::Alert || role == Role::Dialog)) {
        const DWORD shown = role == Role::Alert ? EVENT_SYSTEM_ALERT : EVENT_SYSTEM_DIALOGSTART;
        work.Defer([hwnd, shown] { ::NotifyWinEvent(shown, hwnd, OBJID_CLIENT, CHILDID_SELF); });
    }
    if (event != 0) {
        ::NotifyWinEvent(event, hwnd, OBJID_CLIENT, CHILDID_SELF);
    }
}

} // namespace accessibility
