/*
 * Keeps the process's event hooks in one static list that owns each hook record, whose address
 * serves as the handle. SetWinEventHook checks its arguments and appends, UnhookWinEvent finds the
 * record by address and erases it, and NotifyWinEvent calls, in the firing thread and in the order
 * set, each hook whose inclusive event range holds the event. The module handle and thread id
 * given to SetWinEventHook are not used.
 */
#include "platform/win/windowing/win_event.h"

#include "platform/win/error.h"

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace win {

struct HWINEVENTHOOK__ {
    DWORD eventMin = 0;
    DWORD eventMax = 0;
    WINEVENTPROC proc = nullptr;
};

namespace {

// The process's hooks, in the order they were set.
std::vector<std::unique_ptr<HWINEVENTHOOK__>>& Hooks() {
    static std::vector<std::unique_ptr<HWINEVENTHOOK__>> hooks;
    return hooks;
}

// 0 stands for every process; any other id must be this process's own.
bool IsOurs(DWORD idProcess) {
    return idProcess == 0 || idProcess == static_cast<DWORD>(getpid());
}

} // namespace

HWINEVENTHOOK SetWinEventHook(DWORD eventMin, DWORD eventMax, HMODULE /*hmodWinEventProc*/,
                              WINEVENTPROC proc, DWORD idProcess, DWORD /*idThread*/, DWORD flags) {
    const DWORD skips = WINEVENT_SKIPOWNPROCESS | WINEVENT_SKIPOWNTHREAD;
    if (proc == nullptr || eventMin > eventMax || !IsOurs(idProcess) || (flags & skips) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto hook = std::make_unique<HWINEVENTHOOK__>(HWINEVENTHOOK__{eventMin, eventMax, proc});
    HWINEVENTHOOK handle = hook.get();
    // The record lives on the heap, so its handle stays valid when the vector grows and ends only
    // when UnhookWinEvent erases it.
    Hooks().push_back(std::move(hook));
    return handle;
}

BOOL UnhookWinEvent(HWINEVENTHOOK hook) {
    auto& hooks = Hooks();
    const auto it = std::find_if(hooks.begin(), hooks.end(),
                                 [hook](const auto& held) { return held.get() == hook; });
    if (hook == nullptr || it == hooks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    hooks.erase(it);
    return TRUE;
}

void NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild) {
    auto& hooks = Hooks();
    if (hooks.empty()) {
        return;
    }
    // A hook may unhook itself or others while it runs: call those set now and still set then.
    std::vector<HWINEVENTHOOK> listening;
    for (const auto& hook : hooks) {
        if (event >= hook->eventMin && event <= hook->eventMax) {
            listening.push_back(hook.get());
        }
    }
    // Every hook of one notification gets the same tick count, and 0 as the event thread.
    const DWORD now = GetTickCount();
    for (HWINEVENTHOOK hook : listening) {
        const bool stillSet = std::any_of(hooks.begin(), hooks.end(),
                                          [hook](const auto& held) { return held.get() == hook; });
        if (stillSet) {
            hook->proc(hook, event, hwnd, idObject, idChild, 0, now);
        }
    }
}

} // namespace win
