/*
 * A TVoHook stores its control and asks to be told when that control is freed. While active, it
 * attaches to the one TControlHook that the shared list keeps for that control. Retarget is the
 * single path for changing controls: it detaches, swaps the free notifications, posts an emptied
 * TControlHook for later freeing, and reattaches when active. Messages reach Dispatch through
 * DoBeforeMessage, which carries the handled flag in and out through m_Handled.
 */
#include "skin/controls/hooks.h"

#include "platform/vcl/forms.h"
#include "platform/win/scope_exit.h"
#include "platform/win/windowing/message_queue.h"

namespace vo {

const vcl::TMetaClass& TVoHook::StaticClass() {
    static const vcl::TClassOf<TVoHook> meta("TVoHook", &vcl::TComponent::StaticClass());
    return meta;
}

TVoHook::TVoHook(vcl::TComponent* owner) : vcl::TComponent(owner) {}

TVoHook::~TVoHook() {
    // Deactivating first clears m_Active, so the Retarget inside SetWinControl(nullptr) does not
    // attach again.
    SetActive(false);
    SetWinControl(nullptr);
}

void TVoHook::SetActive(bool value) {
    if (value) {
        HookControl();
    } else {
        UnhookControl();
    }
}

vcl::TWinControl* TVoHook::GetWinControl() const {
    return m_ControlHook != nullptr ? m_ControlHook->Control() : m_WinControl;
}

vcl::TCustomForm* TVoHook::GetForm() const {
    return dynamic_cast<vcl::TCustomForm*>(GetWinControl());
}

win::HWND TVoHook::GetHandle() const {
    return m_WinControl != nullptr ? m_WinControl->WindowHandle() : nullptr;
}

win::HWND TVoHook::GetHookHandle() {
    return HookListExists() ? HookList().Handle() : nullptr;
}

void TVoHook::HookControl() {
    // A hook that is being destroyed never attaches. m_Active is set even without a control, so a
    // later SetWinControl attaches through Retarget.
    if (m_WinControl != nullptr && !ComponentState().Contains(vcl::csDestroying)) {
        THookList& list = HookList();
        TControlHook* controlHook = list.Find(m_WinControl);
        if (controlHook == nullptr) {
            controlHook = &list.Add(m_WinControl);
        }
        // Avoids attaching a second time to the TControlHook that already holds this hook.
        if (m_ControlHook != controlHook) {
            controlHook->Attach(this);
        }
    }
    m_Active = true;
}

void TVoHook::UnhookControl() {
    if (m_ControlHook != nullptr) {
        m_ControlHook->Detach(this);
    }
    m_Active = false;
}

void TVoHook::SetWinControl(vcl::TWinControl* control) {
    if (control != m_WinControl) {
        Retarget(control, false);
    }
}

void TVoHook::Retarget(vcl::TWinControl* control, bool oldGoing) {
    TControlHook* old = m_ControlHook;
    if (old != nullptr) {
        old->Detach(this);
    }
    if (m_WinControl != nullptr && !oldGoing) {
        RemoveFreeNotification(m_WinControl);
    }
    m_WinControl = control;
    if (control != nullptr) {
        FreeNotification(control);
    }
    // The emptied TControlHook is posted rather than freed here, so it goes only after the current
    // message has returned.
    if (old != nullptr && old->Hooks().empty()) {
        win::PostMessageA(HookList().Handle(), kFreeHookMessage, 0,
                          reinterpret_cast<win::LPARAM>(old));
    }
    if (m_Active) {
        HookControl();
    }
}

void TVoHook::Notification(vcl::TComponent* component, vcl::TOperation operation) {
    // The control is being freed. ForgetControl comes first so nothing reaches it, and oldGoing
    // skips RemoveFreeNotification on it.
    if (operation == vcl::opRemove && component != nullptr && component == m_WinControl) {
        if (m_ControlHook != nullptr) {
            m_ControlHook->ForgetControl();
        }
        Retarget(nullptr, true);
    }
    vcl::TComponent::Notification(component, operation);
}

void TVoHook::DoBeforeMessage(vcl::TMessage& message, bool& handled) {
    m_Handled = handled;
    // Writes m_Handled back on every exit, which carries any MessageHandled call made inside
    // Dispatch out to the caller.
    const scope::OnExit copyBack([this, &handled] { handled = m_Handled; });
    Dispatch(message);
}

void TVoHook::DoAfterMessage(vcl::TMessage&, bool&) {}

void TVoHook::Dispatch(vcl::TMessage&) {}

} // namespace vo
