// Our accessibility events on the real interface.
#include "platform/win/windowing/win_event.h"

#include <array>

namespace {

// Our numbers, read before the real header turns the same names into macros.
constexpr std::array<win::DWORD, 17> kOurNumbers = {
    win::EVENT_SYSTEM_FOREGROUND,
    win::EVENT_SYSTEM_DIALOGSTART,
    win::EVENT_SYSTEM_DIALOGEND,
    win::EVENT_SYSTEM_MINIMIZESTART,
    win::EVENT_SYSTEM_MINIMIZEEND,
    win::EVENT_OBJECT_CREATE,
    win::EVENT_OBJECT_DESTROY,
    win::EVENT_OBJECT_SHOW,
    win::EVENT_OBJECT_HIDE,
    win::EVENT_OBJECT_FOCUS,
    win::EVENT_OBJECT_STATECHANGE,
    win::EVENT_OBJECT_LOCATIONCHANGE,
    win::EVENT_OBJECT_NAMECHANGE,
    win::EVENT_OBJECT_VALUECHANGE,
    win::WINEVENT_INCONTEXT,
    win::WINEVENT_SKIPOWNPROCESS,
    static_cast<win::DWORD>(win::CHILDID_SELF),
};

} // namespace

#include "platform/win/mswin/bridge.h"

using mswin::Ours;
using mswin::Real;

namespace {

// The same seventeen names, read after the bridge header has brought in the real header, so they
// now carry its numbers. Each entry is cast to win::DWORD so both arrays share one type and can be
// compared, and the order must match kOurNumbers entry for entry.
constexpr std::array<win::DWORD, 17> kRealNumbers = {
    static_cast<win::DWORD>(EVENT_SYSTEM_FOREGROUND),
    static_cast<win::DWORD>(EVENT_SYSTEM_DIALOGSTART),
    static_cast<win::DWORD>(EVENT_SYSTEM_DIALOGEND),
    static_cast<win::DWORD>(EVENT_SYSTEM_MINIMIZESTART),
    static_cast<win::DWORD>(EVENT_SYSTEM_MINIMIZEEND),
    static_cast<win::DWORD>(EVENT_OBJECT_CREATE),
    static_cast<win::DWORD>(EVENT_OBJECT_DESTROY),
    static_cast<win::DWORD>(EVENT_OBJECT_SHOW),
    static_cast<win::DWORD>(EVENT_OBJECT_HIDE),
    static_cast<win::DWORD>(EVENT_OBJECT_FOCUS),
    static_cast<win::DWORD>(EVENT_OBJECT_STATECHANGE),
    static_cast<win::DWORD>(EVENT_OBJECT_LOCATIONCHANGE),
    static_cast<win::DWORD>(EVENT_OBJECT_NAMECHANGE),
    static_cast<win::DWORD>(EVENT_OBJECT_VALUECHANGE),
    static_cast<win::DWORD>(WINEVENT_INCONTEXT),
    static_cast<win::DWORD>(WINEVENT_SKIPOWNPROCESS),
    static_cast<win::DWORD>(CHILDID_SELF),
};
// std::array equality compares element by element at compile time, so any of our numbers that
// differs from the real one stops the build. A new event or flag goes at the same index in both
// arrays, with 17 raised in both.
static_assert(kOurNumbers == kRealNumbers, "an event or flag number differs from the real one");

} // namespace

namespace win {

// Events from eventMin to eventMax, both included, reach proc. WINEVENT_INCONTEXT needs
// hmodWinEventProc to be the module holding proc. Otherwise proc runs on the thread that set the
// hook, which needs a message loop. A null answer means failure, and each hook ends with
// UnhookWinEvent.
HWINEVENTHOOK SetWinEventHook(DWORD eventMin, DWORD eventMax, HMODULE hmodWinEventProc,
                              WINEVENTPROC proc, DWORD idProcess, DWORD idThread, DWORD flags) {
    return Ours<HWINEVENTHOOK>(::SetWinEventHook(Real(eventMin), Real(eventMax),
                                                 Real(hmodWinEventProc), Real(proc),
                                                 Real(idProcess), Real(idThread), Real(flags)));
}

BOOL UnhookWinEvent(HWINEVENTHOOK hook) {
    return Ours<BOOL>(::UnhookWinEvent(Real(hook)));
}

// idChild CHILDID_SELF names the object itself rather than one of its children.
void NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild) {
    ::NotifyWinEvent(Real(event), Real(hwnd), Real(idObject), Real(idChild));
}

} // namespace win
