#include "skin/controls/form_state_host.h"

#include "platform/vcl/forms.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"
#include "skin/controls/default_form.h"

#include <cstdint>
#include <string>

namespace vo {

namespace {

// Where the platform holds a window it has minimized or maximized; none for a normal window.
std::optional<win::WINDOWPLACEMENT> HeldPlacement(win::HWND hwnd) {
    if (hwnd == nullptr || (!win::IsIconic(hwnd) && !win::IsZoomed(hwnd))) {
        return std::nullopt;
    }
    win::WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (!win::GetWindowPlacement(hwnd, &placement)) {
        return std::nullopt;
    }
    return placement;
}

// The application's main form hides with the frame's window, and comes back to the front with it.
void ShowMainForm(int command) {
    vcl::TCustomForm* main = vcl::Application->MainForm();
    if (main == nullptr || !main->HandleAllocated()) {
        return;
    }
    win::ShowWindow(main->WindowHandle(), command);
    if (command != win::SW_HIDE) {
        win::SetForegroundWindow(main->WindowHandle());
    }
}

bool IsEmpty(const TRect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

} // namespace

// The window is about to move from under the pointer: no caption button stays hot.
bool TVoFormStateHost::Agrees(TVoWindowState state) {
    TVoDefaultForm& f = m_Frame;
    f.m_Tracker.ClearHotPart();
    switch (state) {
    case qwsNormal:
        return f.GetForm() != nullptr;
    case qwsMaximized:
        return f.FireAction(f.OnMaximize()) && f.GetForm() != nullptr;
    case qwsMinimized:
        return f.GetForm() != nullptr && !f.Designing() &&
               (!IsModalForm() || f.MinimizeApplication()) && f.FireAction(f.OnMinimize());
    case qwsRollup:
        return !f.Designing() && f.GetForm() != nullptr && f.FireAction(f.OnRollup());
    case qwsTray:
        return AgreesToTray();
    }
    return false;
}

// A window asked whether it minds (kMinToTrayQueryMessage answered 1) stays.
bool TVoFormStateHost::AgreesToTray() {
    TVoDefaultForm& f = m_Frame;
    const win::HWND hwnd = f.GetHandle();
    if (f.Designing() || f.GetForm() == nullptr || hwnd == nullptr || IsModalForm()) {
        return false;
    }
    if (win::SendMessageA(hwnd, kMinToTrayQueryMessage, reinterpret_cast<win::WPARAM>(hwnd), 0) ==
        1) {
        return false;
    }
    return f.FireAction(f.OnMinToTray());
}

TRect TVoFormStateHost::Bounds() const {
    return m_Frame.FormBounds();
}

void TVoFormStateHost::SetBounds(const TRect& bounds) {
    m_Frame.MoveWindow(bounds);
}

TRect TVoFormStateHost::MaximizedBounds() {
    return m_Frame.GetMaximizedRect();
}

TRect TVoFormStateHost::RolledUpBounds() {
    return m_Frame.GetRollupRect();
}

bool TVoFormStateHost::AtMaximizedWidth() {
    const TRect max = m_Frame.GetMaximizedRect();
    return max.right - max.left == m_Frame.FrameWidth();
}

bool TVoFormStateHost::MinimizesWithApplication() const {
    return m_Frame.MinimizeApplication();
}

bool TVoFormStateHost::WithApplication() const {
    return m_Frame.MinimizeApplication() && vcl::Application != nullptr;
}

std::optional<TRect> TVoFormStateHost::PlatformNormalBounds() const {
    const std::optional<win::WINDOWPLACEMENT> held = HeldPlacement(m_Frame.GetHandle());
    if (!held) {
        return std::nullopt;
    }
    const TRect normal = held->rcNormalPosition;
    return normal;
}

// A window without an owner is minimized by the platform's own command, which comes back as a
// system command that the platform then carries out (an already minimized frame does not toggle
// back, see WMSysCommand).
void TVoFormStateHost::PlatformMinimize() {
    if (!m_Frame.HasOwnerWindow()) {
        win::PostMessageA(m_Frame.GetHandle(), win::WM_SYSCOMMAND, win::SC_MINIMIZE, 0);
    } else if (WithApplication()) {
        vcl::Application->Minimize();
    } else {
        m_Frame.MoveWindow(m_Frame.GetMinimizedRect());
    }
}

void TVoFormStateHost::PlatformLeaveMinimized() {
    const win::HWND hwnd = m_Frame.GetHandle();
    if (hwnd != nullptr && win::IsIconic(hwnd)) {
        win::ShowWindow(hwnd, win::SW_RESTORE);
    }
}

// The frame's normal bounds are the ones the platform restores to, so that one move brings the
// window back rather than the platform's and then the frame's.
void TVoFormStateHost::PlatformRestore(const TRect& to) {
    const win::HWND hwnd = m_Frame.GetHandle();
    std::optional<win::WINDOWPLACEMENT> placement = HeldPlacement(hwnd);
    if (!placement || !win::IsIconic(hwnd) || IsEmpty(to)) {
        PlatformLeaveMinimized();
        m_Frame.MoveWindow(to);
        return;
    }
    placement->rcNormalPosition = to;
    placement->showCmd = win::SW_RESTORE;
    win::SetWindowPlacement(hwnd, &*placement);
}

// The platform's maximized state follows the frame's, so the window system hears of it: entering
// it lands on the frame's maximized rectangle (WM_GETMINMAXINFO).
void TVoFormStateHost::PlatformMaximize() {
    const win::HWND hwnd = m_Frame.GetHandle();
    if (hwnd != nullptr && win::IsWindowVisible(hwnd) && !win::IsZoomed(hwnd)) {
        win::ShowWindow(hwnd, win::SW_SHOWMAXIMIZED);
    }
}

void TVoFormStateHost::PlatformLeaveMaximized(const TRect& to) {
    const win::HWND hwnd = m_Frame.GetHandle();
    if (hwnd == nullptr || !win::IsZoomed(hwnd)) {
        return;
    }
    std::optional<win::WINDOWPLACEMENT> placement = HeldPlacement(hwnd);
    if (!placement) {
        return;
    }
    placement->rcNormalPosition = to;
    placement->showCmd = win::IsWindowVisible(hwnd) ? win::SW_SHOWNOACTIVATE : win::SW_HIDE;
    win::SetWindowPlacement(hwnd, &*placement);
}

bool TVoFormStateHost::IsModalForm() const {
    const vcl::TCustomForm* form = m_Frame.GetForm();
    return form != nullptr && form->Modal();
}

// The icon's identifier is the frame's address, so that each frame's icon is its own.
bool TVoFormStateHost::ShowTrayIcon() {
    const vcl::TCustomForm* form = m_Frame.GetForm();
    const std::string tip = WithApplication() ? vcl::Application->Title() : form->Caption();
    return m_Frame.m_TrayIcon.Add(
        m_Frame.MessageHandle(), static_cast<win::UINT>(reinterpret_cast<std::uintptr_t>(&m_Frame)),
        kTrayCallbackMessage, TrayIconOf(form), tip);
}

void TVoFormStateHost::HideToTray() {
    if (WithApplication()) {
        vcl::Application->Minimize();
        ShowMainForm(win::SW_HIDE);
    }
    win::ShowWindow(m_Frame.GetHandle(), win::SW_HIDE);
}

void TVoFormStateHost::ShowFromTray() {
    if (WithApplication()) {
        vcl::Application->Restore();
        ShowMainForm(win::SW_RESTORE);
    }
    if (const win::HWND hwnd = m_Frame.GetHandle(); hwnd != nullptr) {
        win::ShowWindow(hwnd, win::SW_RESTORE);
        win::SetForegroundWindow(hwnd);
    }
    m_Frame.m_TrayIcon.Remove();
}

void TVoFormStateHost::Repaint(bool wholeForm) {
    if (vcl::TCustomForm* form = m_Frame.GetForm(); form != nullptr && wholeForm) {
        form->Invalidate();
    }
    m_Frame.UpdateNonClientArea();
}

} // namespace vo
