// Window hooking: a TVoHook sees the messages of a windowed control's window before and after
// the control itself, by replacing the window's procedure. Every hooked control has one
// TControlHook that holds its hooks in attachment order; the process-wide THookList holds them
// all and owns a hidden window through which a hook is re-installed on a re-created window and a
// TControlHook without hooks is freed, both after the message that caused it has returned.
#pragma once

#include "platform/vcl/component.h"
#include "platform/vcl/controls.h"

#include <memory>
#include <vector>

namespace vcl {
class TCustomForm;
}

namespace vo {

class TControlHook;

// Posted to the hook list's window with the TControlHook in LParam.
inline constexpr win::UINT kReinstallHookMessage = 45278;
inline constexpr win::UINT kFreeHookMessage = 45279;

class TVoHook : public vcl::TComponent {
    VCL_DECLARE_CLASS(TVoHook)
public:
    explicit TVoHook(vcl::TComponent* owner);
    ~TVoHook() override;

    [[nodiscard]] bool Active() const { return m_Active; }
    virtual void SetActive(bool value);
    // The hooked control: through its TControlHook while attached, else the stored one.
    [[nodiscard]] vcl::TWinControl* GetWinControl() const;
    void SetWinControl(vcl::TWinControl* control);
    // The hooked control when it is a form.
    [[nodiscard]] vcl::TCustomForm* GetForm() const;
    // The stored control's window, or null.
    [[nodiscard]] win::HWND GetHandle() const;
    // The hook list's window, or null while there is no list.
    [[nodiscard]] static win::HWND GetHookHandle();

    void HookControl();
    void UnhookControl();
    // From a message handler: the hooked window's own procedure is not to run for this message.
    void MessageHandled() { m_Handled = true; }

    // Offered every message of the hooked window, newest hook first. `handled` comes in as the
    // earlier hooks left it.
    virtual void DoBeforeMessage(vcl::TMessage& message, bool& handled);
    virtual void DoAfterMessage(vcl::TMessage& message, bool& handled);
    // Before the window's procedure is given back, on the most recently attached hook.
    virtual void DoBeforeDestruction() {}

    void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

protected:
    // The hook's own message handlers; a message without a handler is ignored.
    virtual void Dispatch(vcl::TMessage& message);

private:
    friend class TControlHook;
    // Leaves the current control (telling it to stop notifying unless it is already going) and
    // takes `control`, attaching again when the hook is active.
    void Retarget(vcl::TWinControl* control, bool oldGoing);

    bool m_Active = true;
    vcl::TWinControl* m_WinControl = nullptr;
    TControlHook* m_ControlHook = nullptr;
    bool m_Handled = false;
};

class TControlHook {
public:
    explicit TControlHook(vcl::TWinControl* control);
    ~TControlHook();
    TControlHook(const TControlHook&) = delete;
    TControlHook& operator=(const TControlHook&) = delete;

    // Null once the control is gone.
    [[nodiscard]] vcl::TWinControl* Control() const { return m_Control; }
    [[nodiscard]] const std::vector<TVoHook*>& Hooks() const { return m_Hooks; }
    [[nodiscard]] bool Destroying() const { return m_Destroying; }

    void Attach(TVoHook* hook);
    // Uninstalls the subclass when the last hook leaves.
    void Detach(TVoHook* hook);
    void Install();
    void Uninstall();
    // The control is being freed: nothing may reach it from here on.
    void ForgetControl();

private:
    static win::LRESULT WndProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                win::LPARAM lParam);
    win::LRESULT HandleMessage(win::HWND hwnd, vcl::TMessage& message);
    void Offer(vcl::TMessage& message, bool& handled, bool before);
    [[nodiscard]] bool ControlGone() const;

    vcl::TWinControl* m_Control;
    std::vector<TVoHook*> m_Hooks;
    TVoHook* m_LastHook = nullptr;
    win::WNDPROC m_PrevWndProc = nullptr;
    win::HWND m_Window = nullptr;
    bool m_Destroying = false;
};

class THookList {
public:
    THookList();
    ~THookList();
    THookList(const THookList&) = delete;
    THookList& operator=(const THookList&) = delete;

    [[nodiscard]] win::HWND Handle() const { return m_Window->Handle(); }
    [[nodiscard]] TControlHook* Find(const vcl::TWinControl* control) const;
    [[nodiscard]] bool Contains(const TControlHook* controlHook) const;
    TControlHook& Add(vcl::TWinControl* control);
    // Gives the caller the TControlHook it held.
    std::unique_ptr<TControlHook> Remove(TControlHook* controlHook);
    [[nodiscard]] int Count() const { return static_cast<int>(m_Items.size()); }

private:
    bool HandleMessage(vcl::TMessage& message);

    std::vector<std::unique_ptr<TControlHook>> m_Items;
    std::unique_ptr<vcl::TUtilityWindow> m_Window;
};

// The one list, made on first use. Like the theme registry it is never destroyed: it owns a
// window, which must not outlive the screen at process exit.
[[nodiscard]] THookList& HookList();
// Whether the list exists yet.
[[nodiscard]] bool HookListExists();

} // namespace vo
