/*
 * Subclasses the window of a VCL window control so that a list of TVoHook objects sees each
 * message before and after the window's own procedure. A TControlHook manages one control: Attach
 * and Detach keep its hook list and install or remove the shared WndProc, which finds its
 * TControlHook through a global window-to-hook map. THookList owns every TControlHook and a
 * utility window. Messages posted to that window reinstall a subclass after a window is
 * re-created, or free a TControlHook with no hooks left. HookList creates the list on first use.
 */
#include "platform/vcl/forms.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"
#include "skin/controls/hooks.h"

#include <algorithm>
#include <unordered_map>

namespace vo {

namespace {

// The subclassed windows and the TControlHook each one belongs to. Never destroyed, like the
// windows it names may outlive static destruction.
std::unordered_map<win::HWND, TControlHook*>& Subclassed() {
    static auto* windows = new std::unordered_map<win::HWND, TControlHook*>;
    return *windows;
}

std::unique_ptr<THookList>& HookListSlot() {
    static auto* slot = new std::unique_ptr<THookList>;
    return *slot;
}

} // namespace

// --- TControlHook ---

TControlHook::TControlHook(vcl::TWinControl* control) : m_Control(control) {}

TControlHook::~TControlHook() {
    // Set first, so Install will not run again and HandleMessage will not post a reinstall for an
    // object that is going away.
    m_Destroying = true;
    while (!m_Hooks.empty()) {
        Detach(m_Hooks.back());
    }
    Uninstall();
}

void TControlHook::Attach(TVoHook* hook) {
    // The newest hook becomes m_LastHook and is offered messages first. Install runs on every
    // Attach and returns early when this window is already subclassed.
    m_Hooks.push_back(hook);
    m_LastHook = hook;
    hook->m_ControlHook = this;
    Install();
}

void TControlHook::Detach(TVoHook* hook) {
    if (std::ranges::find(m_Hooks, hook) == m_Hooks.end()) {
        return;
    }
    // The subclass is removed while the last hook is still m_LastHook, so Uninstall can still call
    // DoBeforeDestruction on it.
    if (m_Hooks.size() == 1) {
        Uninstall();
    }
    std::erase(m_Hooks, hook);
    hook->m_ControlHook = nullptr;
    if (m_LastHook == hook) {
        m_LastHook = m_Hooks.empty() ? nullptr : m_Hooks.back();
    }
}

bool TControlHook::ControlGone() const {
    return m_Control == nullptr || m_Control->ComponentState().Contains(vcl::csDestroying);
}

void TControlHook::ForgetControl() {
    m_Control = nullptr;
}

void TControlHook::Install() {
    if (ControlGone() || m_Destroying) {
        return;
    }
    const win::HWND hwnd = m_Control->Handle();
    if (hwnd == nullptr) {
        return;
    }
    // The current procedure is read each time. If it is already WndProc on this same window,
    // nothing changes; otherwise it becomes the saved previous procedure.
    const auto current =
        reinterpret_cast<win::WNDPROC>(win::GetWindowLongPtrA(hwnd, win::GWLP_WNDPROC));
    if (current == WndProc && m_Window == hwnd) {
        return;
    }
    // The control's window was re-created, so the old handle leaves the map.
    if (m_Window != nullptr && m_Window != hwnd) {
        Subclassed().erase(m_Window);
    }
    m_PrevWndProc = current;
    m_Window = hwnd;
    Subclassed()[hwnd] = this;
    win::SetWindowLongPtrA(hwnd, win::GWLP_WNDPROC, reinterpret_cast<win::LONG_PTR>(WndProc));
}

void TControlHook::Uninstall() {
    // The saved procedure is put back only while the window exists and still points at WndProc. If
    // another subclass was set after ours, writing the saved one back would remove it, so in that
    // case only this object's state is cleared.
    if (m_PrevWndProc != nullptr && m_Window != nullptr && win::IsWindow(m_Window) != 0 &&
        reinterpret_cast<win::WNDPROC>(win::GetWindowLongPtrA(m_Window, win::GWLP_WNDPROC)) ==
            WndProc) {
        if (m_LastHook != nullptr) {
            // The newest hook is told before the procedure is swapped back.
            m_LastHook->DoBeforeDestruction();
        }
        win::SetWindowLongPtrA(m_Window, win::GWLP_WNDPROC,
                               reinterpret_cast<win::LONG_PTR>(m_PrevWndProc));
    }
    m_PrevWndProc = nullptr;
    if (m_Window != nullptr) {
        Subclassed().erase(m_Window);
        m_Window = nullptr;
    }
}

win::LRESULT TControlHook::WndProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                   win::LPARAM lParam) {
    const auto it = Subclassed().find(hwnd);
    if (it == Subclassed().end()) {
        // A window missing from the map has no saved procedure, so it gets the default one.
        return win::DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    vcl::TMessage message{msg, wParam, lParam, 0};
    return it->second->HandleMessage(hwnd, message);
}

// Hooks first (newest first), then the window's own procedure unless a hook handled the
// message (WM_DESTROY always reaches it), then the hooks again, after.
win::LRESULT TControlHook::HandleMessage(win::HWND hwnd, vcl::TMessage& message) {
    bool handled = false;
    if (message.Msg != win::WM_QUIT) {
        Offer(message, handled, true);
    }
    const bool destroying = message.Msg == win::WM_DESTROY;
    if (!handled || destroying) {
        const win::WNDPROC previous = m_PrevWndProc;
        // If the window procedure throws, the after pass still runs before the exception is
        // rethrown.
        try {
            message.Result =
                previous != nullptr
                    ? win::CallWindowProcA(previous, hwnd, message.Msg, message.WParam,
                                           message.LParam)
                    : win::DefWindowProcA(hwnd, message.Msg, message.WParam, message.LParam);
        } catch (...) {
            bool after = false;
            Offer(message, after, false);
            throw;
        }
    }
    bool after = false;
    Offer(message, after, false);
    // After WM_DESTROY the subclass comes off. If the control lives on, because its window is
    // being re-created, a kReinstallHookMessage posted to THookList installs it again later from
    // the message loop.
    if (destroying) {
        Uninstall();
        if (!m_Destroying && !ControlGone()) {
            win::PostMessageA(HookList().Handle(), kReinstallHookMessage, 0,
                              reinterpret_cast<win::LPARAM>(this));
        }
    }
    return message.Result;
}

void TControlHook::Offer(vcl::TMessage& message, bool& handled, bool before) {
    const std::vector<TVoHook*> hooks = m_Hooks; // a hook may leave while it is told
    // Hooks are asked newest first, and a hook that sets handled stops the pass. A hook's
    // exception goes to the application's handler, so the other hooks and the window still get the
    // message.
    for (auto it = hooks.rbegin(); it != hooks.rend() && !handled; ++it) {
        try {
            if (before) {
                (*it)->DoBeforeMessage(message, handled);
            } else {
                (*it)->DoAfterMessage(message, handled);
            }
        } catch (...) {
            vcl::Application->HandleException(*it);
        }
    }
}

// --- THookList ---

THookList::THookList()
    : m_Window(std::make_unique<vcl::TUtilityWindow>(
          [this](vcl::TMessage& message) { return HandleMessage(message); })) {}

THookList::~THookList() {
    // Each removed TControlHook is destroyed when the returned unique_ptr is discarded, and that
    // detaches its hooks and uninstalls it.
    while (!m_Items.empty()) {
        Remove(m_Items.back().get());
    }
}

TControlHook* THookList::Find(const vcl::TWinControl* control) const {
    for (const auto& item : m_Items) {
        if (item->Control() == control) {
            return item.get();
        }
    }
    return nullptr;
}

bool THookList::Contains(const TControlHook* controlHook) const {
    return std::ranges::any_of(
        m_Items, [controlHook](const auto& item) { return item.get() == controlHook; });
}

TControlHook& THookList::Add(vcl::TWinControl* control) {
    return *m_Items.emplace_back(std::make_unique<TControlHook>(control));
}

// Ownership is handed back so the caller decides when the TControlHook dies; a pointer not in the
// list gives null.
std::unique_ptr<TControlHook> THookList::Remove(TControlHook* controlHook) {
    const auto it = std::ranges::find_if(
        m_Items, [controlHook](const auto& item) { return item.get() == controlHook; });
    if (it == m_Items.end()) {
        return nullptr;
    }
    std::unique_ptr<TControlHook> removed = std::move(*it);
    m_Items.erase(it);
    return removed;
}

// A posted TControlHook that is no longer in the list is ignored.
bool THookList::HandleMessage(vcl::TMessage& message) {
    // LParam carries the TControlHook pointer, and it is used only after Contains confirms that it
    // is still listed.
    auto* controlHook = reinterpret_cast<TControlHook*>(message.LParam);
    switch (message.Msg) {
    case kReinstallHookMessage:
        if (Contains(controlHook)) {
            controlHook->Install();
        }
        return true;
    case kFreeHookMessage:
        // Only a TControlHook with no hooks is freed, so one that gained a hook after the post is
        // kept.
        if (Contains(controlHook) && controlHook->Hooks().empty()) {
            Remove(controlHook);
        }
        return true;
    default:
        return false;
    }
}

THookList& HookList() {
    std::unique_ptr<THookList>& slot = HookListSlot();
    // The list is created on the first call.
    if (slot == nullptr) {
        slot = std::make_unique<THookList>();
    }
    return *slot;
}

bool HookListExists() {
    return HookListSlot() != nullptr;
}

} // namespace vo
