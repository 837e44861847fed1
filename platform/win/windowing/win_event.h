// Accessibility events: a control says that something about it changed (NotifyWinEvent) and an
// observer registered for a range of events (SetWinEventHook) hears it at once, in the calling
// thread, as an in-context hook does. Controls fire them where their state changes; nothing is
// fired to nobody, so a process without a hook pays one empty check.
#pragma once

#include "platform/win/messages.h"
#include "platform/win/types.h"

namespace win {

struct HWINEVENTHOOK__;
using HWINEVENTHOOK = HWINEVENTHOOK__*;
using WINEVENTPROC = void (*)(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG idObject,
                              LONG idChild, DWORD idEventThread, DWORD dwmsEventTime);

inline constexpr DWORD EVENT_MIN = 0x00000001;
inline constexpr DWORD EVENT_MAX = 0x7FFFFFFF;
inline constexpr DWORD EVENT_SYSTEM_FOREGROUND = 0x0003;
inline constexpr DWORD EVENT_SYSTEM_DIALOGSTART = 0x0010;
inline constexpr DWORD EVENT_SYSTEM_DIALOGEND = 0x0011;
inline constexpr DWORD EVENT_SYSTEM_MINIMIZESTART = 0x0016;
inline constexpr DWORD EVENT_SYSTEM_MINIMIZEEND = 0x0017;
inline constexpr DWORD EVENT_OBJECT_CREATE = 0x8000;
inline constexpr DWORD EVENT_OBJECT_DESTROY = 0x8001;
inline constexpr DWORD EVENT_OBJECT_SHOW = 0x8002;
inline constexpr DWORD EVENT_OBJECT_HIDE = 0x8003;
inline constexpr DWORD EVENT_OBJECT_FOCUS = 0x8005;
inline constexpr DWORD EVENT_OBJECT_STATECHANGE = 0x800A;
inline constexpr DWORD EVENT_OBJECT_LOCATIONCHANGE = 0x800B;
inline constexpr DWORD EVENT_OBJECT_NAMECHANGE = 0x800C;
inline constexpr DWORD EVENT_OBJECT_VALUECHANGE = 0x800E;

inline constexpr DWORD WINEVENT_OUTOFCONTEXT = 0x0000;
inline constexpr DWORD WINEVENT_SKIPOWNTHREAD = 0x0001;
inline constexpr DWORD WINEVENT_SKIPOWNPROCESS = 0x0002;
inline constexpr DWORD WINEVENT_INCONTEXT = 0x0004;

inline constexpr LONG CHILDID_SELF = 0;
inline constexpr LONG OBJID_CARET = -8;

// Hooks of our own process only: idProcess and idThread 0 (all) or ours; SKIPOWNPROCESS and
// SKIPOWNTHREAD would leave nothing to hear, so such a hook is refused.
HWINEVENTHOOK SetWinEventHook(DWORD eventMin, DWORD eventMax, HMODULE hmodWinEventProc,
                              WINEVENTPROC proc, DWORD idProcess, DWORD idThread, DWORD flags);
BOOL UnhookWinEvent(HWINEVENTHOOK hook);
void NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild);

} // namespace win
