/*
 * Emulates a single-threaded Win32 message queue: posting and sending, peeking and getting,
 * key-to-character translation, dispatch, timers, registered message ids and descriptor watches
 * for a poll-based loop. PeekMessageA runs internal timers, serves watches and reads backend
 * events, then searches posted messages, a pending quit, converted input, a made-up WM_PAINT and
 * due timers, in that order. GetMessageA alternates PeekMessageA with Wait, which flushes the
 * backend and polls the backend descriptor and watch descriptors until the next deadline. All
 * state lives in the function-local statics returned by TheQueue and TheWatches.
 */
#include "platform/win/windowing/message_queue.h"

#include "platform/win/error.h"
#include "platform/win/windowing/descriptor_watch.h"
#include "platform/win/windowing/detail/backend_host.h"
#include "platform/win/windowing/detail/clock.h"
#include "platform/win/windowing/detail/input_state.h"
#include "platform/win/windowing/detail/queue.h"
#include "platform/win/windowing/detail/update_region.h"
#include "platform/win/windowing/detail/window_table.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/window.h"

#include <poll.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace win {

using detail::FromHandle;
using detail::Window;

namespace {

// `due` is an absolute time on the NowMs clock; `proc` travels to DispatchMessageA in the WM_TIMER
// lParam.
struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT elapse = 0;
    TIMERPROC proc = nullptr;
    std::uint64_t due = 0;
};

// The thread's queue. Posted messages come first, then input already turned into messages;
// WM_PAINT and WM_TIMER are made up when both are empty.
struct Queue {
    std::deque<MSG> posted;
    std::deque<MSG> input;
    bool quitPosted = false;
    int quitCode = 0;
    // Updated only when a message is removed; GetMessageTime and GetMessagePos read it.
    MSG lastMessage;
    std::vector<Timer> timers;
    // Pre-incremented, so thread timers get ids from 0x8000 upward.
    UINT_PTR nextTimerId = 0x7FFF;
    // Name to id; ids are 0xC000 plus the map size at insertion, so they stay unique while nothing
    // is erased.
    std::unordered_map<std::string, UINT> registeredMessages;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

// SetTimer clamps into this range, so an elapse of 0 becomes 10.
constexpr UINT kMinTimerElapse = 10;
constexpr UINT kMaxTimerElapse = 0x7FFFFFFF;
// A filter of -1 admits only thread messages, those with a null hwnd.
const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1));

bool RangeAdmits(UINT message, UINT lo, UINT hi) {
    // Both bounds zero means no range filter; with lo greater than hi nothing passes.
    return (lo == 0 && hi == 0) || (message >= lo && message <= hi);
}

bool WindowAdmits(HWND target, HWND filter) {
    if (filter == nullptr) {
        return true;
    }
    if (filter == kThreadMessagesOnly) {
        return target == nullptr;
    }
    // A window filter also admits its descendants.
    return target == filter || IsChild(filter, target);
}

bool Admits(const MSG& m, HWND filter, UINT lo, UINT hi) {
    return WindowAdmits(m.hwnd, filter) && RangeAdmits(m.message, lo, hi);
}

// Takes the first match in FIFO order; without `remove` the message stays where it is, so the next
// peek sees it again.
bool TakeFrom(std::deque<MSG>& queue, LPMSG msg, HWND filter, UINT lo, UINT hi, bool remove) {
    const auto it = std::find_if(queue.begin(), queue.end(),
                                 [&](const MSG& m) { return Admits(m, filter, lo, hi); });
    if (it == queue.end()) {
        return false;
    }
    *msg = *it;
    if (remove) {
        queue.erase(it);
    }
    return true;
}

// Backend input is converted one message at a time until a match appears; converted messages that
// do not match stay queued for later calls.
bool TakeInput(LPMSG msg, HWND filter, UINT lo, UINT hi, bool remove) {
    Queue& queue = TheQueue();
    for (;;) {
        if (TakeFrom(queue.input, msg, filter, lo, hi, remove)) {
            return true;
        }
        if (!detail::ConvertNextInput()) {
            return false;
        }
    }
}

// The first due timer in vector order wins. Removal reschedules from now rather than from the old
// due time, so a late timer fires once instead of catching up.
bool TakeTimer(LPMSG msg, HWND filter, bool remove) {
    Queue& queue = TheQueue();
    const std::uint64_t now = detail::NowMs();
    for (Timer& t : queue.timers) {
        if (t.due > now || !WindowAdmits(t.hwnd, filter)) {
            continue;
        }
        msg->hwnd = t.hwnd;
        msg->message = WM_TIMER;
        msg->wParam = t.id;
        msg->lParam = reinterpret_cast<LPARAM>(t.proc);
        msg->time = detail::MessageTime();
        msg->pt = detail::CursorPos();
        if (remove) {
            t.due = now + t.elapse;
        }
        return true;
    }
    return false;
}

// UINT64_MAX means no deadline to Wait. Timers count only if the range admits WM_TIMER and the
// window filter admits their hwnd.
std::uint64_t NextDeadline(HWND filter, UINT lo, UINT hi) {
    std::uint64_t next = detail::NextInternalDeadline();
    if (RangeAdmits(WM_TIMER, lo, hi)) {
        for (const Timer& t : TheQueue().timers) {
            if (WindowAdmits(t.hwnd, filter)) {
                next = std::min(next, t.due);
            }
        }
    }
    return next;
}

struct Watches {
    std::vector<message_loop::DescriptorWatch*> added;
    // Watches whose Service is on the stack, so a nested peek cannot re-enter them.
    std::vector<message_loop::DescriptorWatch*> serving;
    // A loop that peeks between every block of a transfer looks at the watches once a
    // millisecond, not once a peek; after a wait, which a watch may have ended, at once.
    std::uint64_t servedAtMs = 0;
    bool waited = false;
};

Watches& TheWatches() {
    static Watches watches;
    return watches;
}

// Appends in `added` order, so descriptors[i] belongs to added[i]; ServeWatches relies on this.
void AddWatchDescriptors(std::vector<pollfd>& descriptors) {
    for (const message_loop::DescriptorWatch* watch : TheWatches().added) {
        descriptors.push_back(pollfd{watch->Fd(), watch->Events(), 0});
    }
}

// Serves the watches whose descriptor is ready or whose time has come, none while it already
// runs (a watch may dispatch messages). No watches, no system call.
void ServeWatches() {
    Watches& watches = TheWatches();
    if (watches.added.empty()) {
        return;
    }
    const std::uint64_t now = detail::NowMs();
    // Within the same millisecond and with no wait since, the previous pass stands.
    if (!watches.waited && now == watches.servedAtMs) {
        return;
    }
    watches.servedAtMs = now;
    watches.waited = false;
    std::vector<pollfd> descriptors;
    AddWatchDescriptors(descriptors);
    poll(descriptors.data(), descriptors.size(), 0);
    // A snapshot, because Service may add or remove watches; its indices still match
    // `descriptors`, and the `stillAdded` check skips watches removed by an earlier Service in
    // this pass.
    const std::vector<message_loop::DescriptorWatch*> polled = watches.added;
    for (std::size_t i = 0; i < polled.size(); ++i) {
        message_loop::DescriptorWatch* watch = polled[i];
        // A watch with a zero timeout is due whether or not its descriptor is ready.
        const bool due = descriptors[i].revents != 0 || watch->TimeoutMs() == 0;
        const bool stillAdded = std::ranges::find(watches.added, watch) != watches.added.end();
        const bool running = std::ranges::find(watches.serving, watch) != watches.serving.end();
        if (!due || !stillAdded || running) {
            continue;
        }
        watches.serving.push_back(watch);
        watch->Service();
        std::erase(watches.serving, watch);
    }
}

// Picks the smallest non-negative wish, negative meaning none: -1 with watches wanting 50 and 20
// gives 20; 30 with a watch wanting 50 stays 30.
int WatchTimeout(int timeout) {
    for (const message_loop::DescriptorWatch* watch : TheWatches().added) {
        const int wanted = watch->TimeoutMs();
        if (wanted >= 0 && (timeout < 0 || wanted < timeout)) {
            timeout = wanted;
        }
    }
    return timeout;
}

void Wait(HWND filter, UINT lo, UINT hi) {
    // Flushed before blocking, so requests the backend has not yet sent are not left unsent while
    // the thread sleeps.
    detail::Backend().Flush();
    const std::uint64_t deadline = NextDeadline(filter, lo, hi);
    int timeout = -1;
    if (deadline != UINT64_MAX) {
        const std::uint64_t now = detail::NowMs();
        // A passed deadline polls without blocking; otherwise the gap is capped at INT_MAX, e.g. a
        // deadline 250 ms ahead gives 250.
        timeout = deadline <= now
                      ? 0
                      : static_cast<int>(std::min<std::uint64_t>(deadline - now, INT_MAX));
    }
    std::vector<pollfd> descriptors;
    if (const int backend = detail::Backend().EventFd(); backend >= 0) {
        descriptors.push_back(pollfd{backend, POLLIN, 0});
    }
    AddWatchDescriptors(descriptors);
    poll(descriptors.data(), descriptors.size(), WatchTimeout(timeout));
    // Forces the next ServeWatches to poll even in the same millisecond.
    TheWatches().waited = true;
}

} // namespace

// Synchronous; an unknown handle yields 0 without calling any procedure.
LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr) {
        return 0;
    }
    return detail::Send(w, msg, wParam, lParam);
}

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // A null hwnd posts a thread message; only a non-null unknown handle fails.
    if (hwnd != nullptr && FromHandle(hwnd) == nullptr) {
        return FALSE;
    }
    detail::Post(hwnd, msg, wParam, lParam);
    return TRUE;
}

BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    Queue& queue = TheQueue();
    if (msg == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    detail::FreeRetiredWindows();
    const bool remove = (removeFlags & PM_REMOVE) != 0;
    detail::RunInternalTimers(detail::NowMs());
    ServeWatches();
    detail::ReadBackendEvents();
    // Posted messages come first; a pending WM_QUIT comes next and ignores both filters.
    bool found = TakeFrom(queue.posted, msg, hwnd, filterMin, filterMax, remove);
    if (!found && queue.quitPosted) {
        *msg = MSG{};
        msg->message = WM_QUIT;
        msg->wParam = static_cast<WPARAM>(queue.quitCode);
        msg->time = detail::MessageTime();
        msg->pt = detail::CursorPos();
        if (remove) {
            queue.quitPosted = false;
        }
        found = true;
    }
    if (!found) {
        found = TakeInput(msg, hwnd, filterMin, filterMax, remove);
    }
    // Never made up for a thread-only filter, and `remove` has no effect on it.
    if (!found && RangeAdmits(WM_PAINT, filterMin, filterMax) && hwnd != kThreadMessagesOnly) {
        if (Window* w = detail::FindWindowToPaint(hwnd)) {
            *msg = MSG{};
            msg->hwnd = w->handle;
            msg->message = WM_PAINT;
            msg->time = detail::MessageTime();
            msg->pt = detail::CursorPos();
            found = true;
        }
    }
    if (!found && RangeAdmits(WM_TIMER, filterMin, filterMax)) {
        found = TakeTimer(msg, hwnd, remove);
    }
    // A peek that leaves the message in place does not change the time and position reported
    // later.
    if (found && remove) {
        queue.lastMessage = *msg;
    }
    return found ? TRUE : FALSE;
}

BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    // Returns -1 for an unknown window or a null msg, and FALSE only for WM_QUIT.
    if (hwnd != nullptr && hwnd != kThreadMessagesOnly && FromHandle(hwnd) == nullptr) {
        return -1;
    }
    if (msg == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    for (;;) {
        if (PeekMessageA(msg, hwnd, filterMin, filterMax, PM_REMOVE)) {
            return msg->message == WM_QUIT ? FALSE : TRUE;
        }
        Wait(hwnd, filterMin, filterMax);
    }
}

BOOL WaitMessage() {
    MSG msg;
    // PM_NOREMOVE leaves the found message for the caller's next peek or get.
    while (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        Wait(nullptr, 0, 0);
    }
    return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (msg == nullptr) {
        return FALSE;
    }
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN && msg->message != WM_KEYUP &&
        msg->message != WM_SYSKEYUP) {
        return FALSE;
    }
    // Key-up messages count as translated but produce nothing.
    if (msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP) {
        return TRUE;
    }
    // Printable text arrives from the backend as typed text; keys that type a control character
    // are translated here.
    const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const UINT charMessage = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    WPARAM ch = 0;
    switch (msg->wParam) {
    case VK_RETURN:
        ch = '\r';
        break;
    case VK_BACK:
        ch = '\b';
        break;
    case VK_TAB:
        ch = '\t';
        break;
    case VK_ESCAPE:
        ch = 0x1B;
        break;
    case VK_SPACE:
        // Alt+Space asks for the window menu; a plain space arrives as typed text.
        ch = msg->message == WM_SYSKEYDOWN ? ' ' : 0;
        break;
    default:
        // Only letter keys are mapped here; plain letters without Ctrl or Alt yield nothing.
        if (msg->wParam >= 'A' && msg->wParam <= 'Z') {
            if (control && msg->message == WM_KEYDOWN) {
                // Ctrl+letter gives a control code: 'A' gives 1, 'C' gives 3, 'Z' gives 26.
                ch = msg->wParam - 'A' + 1;
            } else if (msg->message == WM_SYSKEYDOWN) {
                // Alt+letter gives the lowercase letter as WM_SYSCHAR, e.g. 'F' gives 'f'.
                ch = msg->wParam - 'A' + 'a';
            }
        }
        break;
    }
    if (ch != 0) {
        MSG translated = *msg;
        translated.message = charMessage;
        translated.wParam = ch;
        // Pushed to the front, so the character is the next posted message, ahead of anything
        // posted earlier.
        TheQueue().posted.push_front(translated);
    }
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (msg == nullptr) {
        return 0;
    }
    Queue& queue = TheQueue();
    // A timer procedure runs only if a timer with the same hwnd, id and proc still exists, so a
    // KillTimer between peek and dispatch suppresses the call; its last argument is GetTickCount,
    // not the message time.
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        const auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        const bool alive =
            std::any_of(queue.timers.begin(), queue.timers.end(), [&](const auto& t) {
                return t.hwnd == msg->hwnd && t.id == msg->wParam && t.proc == proc;
            });
        if (alive) {
            const detail::ProcedureCall call;
            proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        }
        return 0;
    }
    Window* w = FromHandle(msg->hwnd);
    if (w == nullptr) {
        return 0;
    }
    return detail::Send(w, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
    Queue& queue = TheQueue();
    // Only a flag: a second call overwrites the code, and the quit is delivered once the posted
    // queue has no match.
    queue.quitPosted = true;
    queue.quitCode = exitCode;
}

LONG GetMessageTime() {
    return static_cast<LONG>(TheQueue().lastMessage.time);
}

DWORD GetMessagePos() {
    const POINT& pt = TheQueue().lastMessage.pt;
    // x goes in the low word and y in the high word, each truncated to 16 bits.
    return MAKELONG(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
}

UINT RegisterWindowMessageA(LPCSTR name) {
    if (name == nullptr || name[0] == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Queue& queue = TheQueue();
    // emplace keeps an existing entry, so a repeated name returns its first id: the first name
    // gets 0xC000, the second 0xC001, and the first again 0xC000.
    const auto [it, added] = queue.registeredMessages.emplace(
        name, static_cast<UINT>(0xC000 + queue.registeredMessages.size()));
    return it->second;
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    if (hwnd != nullptr && FromHandle(hwnd) == nullptr) {
        return 0;
    }
    Queue& queue = TheQueue();
    elapse = std::clamp(elapse, kMinTimerElapse, kMaxTimerElapse);
    const std::uint64_t due = detail::NowMs() + elapse;
    // A thread timer is replaced only when a non-zero id matches; id 0 or an unknown id gets a
    // fresh id, not the requested one.
    if (hwnd == nullptr) {
        for (Timer& t : queue.timers) {
            if (t.hwnd == nullptr && id != 0 && t.id == id) {
                t = {nullptr, id, elapse, proc, due};
                return id;
            }
        }
        const UINT_PTR newId = ++queue.nextTimerId;
        queue.timers.push_back({nullptr, newId, elapse, proc, due});
        return newId;
    }
    for (Timer& t : queue.timers) {
        // Window timers are keyed by (hwnd, id); replacing one restarts its countdown, and id 0 is
        // reported as 1.
        if (t.hwnd == hwnd && t.id == id) {
            t = {hwnd, id, elapse, proc, due};
            return id != 0 ? id : 1;
        }
    }
    queue.timers.push_back({hwnd, id, elapse, proc, due});
    return id != 0 ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    Queue& queue = TheQueue();
    const auto removed =
        std::erase_if(queue.timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (removed == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

} // namespace win

namespace message_loop {

void AddWatch(DescriptorWatch& watch) {
    auto& added = win::TheWatches().added;
    // Duplicate adds are ignored; only the pointer is kept, so the watch must outlive its
    // registration until RemoveWatch.
    if (std::ranges::find(added, &watch) == added.end()) {
        added.push_back(&watch);
    }
}

void RemoveWatch(DescriptorWatch& watch) {
    std::erase(win::TheWatches().added, &watch);
}

} // namespace message_loop

namespace win::detail {

void Post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    MSG m;
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    // Time and position are taken when posting, not when retrieving.
    m.time = MessageTime();
    m.pt = CursorPos();
    TheQueue().posted.push_back(m);
}

void PostInput(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, DWORD time) {
    MSG m;
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    // Input keeps the caller's timestamp, unlike Post.
    m.time = time;
    m.pt = CursorPos();
    TheQueue().input.push_back(m);
}

void ForgetWindowMessages(HWND hwnd) {
    Queue& queue = TheQueue();
    // Drops the window's queued input, posted messages and timers, so none reach it after this
    // call.
    std::erase_if(queue.input, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
    std::erase_if(queue.posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
    std::erase_if(queue.timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

void DropInputMessages() {
    TheQueue().input.clear();
}

} // namespace win::detail
