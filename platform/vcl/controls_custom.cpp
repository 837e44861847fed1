/*
 * Adds the painting layer: a canvas bound to a control, windowless controls that paint through
 * their parent, windowed controls with their own canvas, and hidden utility windows.
 * TControlCanvas takes a device context from the control's window, or from the parent's window
 * shifted and clipped to a windowless control's bounds. TGraphicControl and TCustomControl both
 * point their canvas at the paint context for the length of Paint and then restore whatever handle
 * it held before. TUtilityWindow routes a private window's messages to a handler function.
 */
#include "platform/vcl/controls.h"

#include "platform/vcl/forms.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/scope_exit.h"
#include "platform/win/system/module.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/window.h"

namespace vcl {

// ---- TControlCanvas ----

const TMetaClass& TControlCanvas::StaticClass() {
    static const TClassOf<TControlCanvas> meta("TControlCanvas", &TCanvas::StaticClass());
    return meta;
}

// The device context comes from the window manager's cache and must go back to it.
TControlCanvas::~TControlCanvas() {
    FreeHandle();
}

// Any context held belongs to the previous control's window, so it is released before switching.
void TControlCanvas::SetControl(TControl* control) {
    if (control == m_Control) {
        return;
    }
    FreeHandle();
    m_Control = control;
}

// The canvas is detached from the context before the context is released, so it never draws
// through a returned handle.
void TControlCanvas::FreeHandle() {
    if (m_DeviceContext == nullptr) {
        return;
    }
    SetHandle(nullptr);
    win::ReleaseDC(m_Window, m_DeviceContext);
    m_DeviceContext = nullptr;
    m_Window = nullptr;
}

// Windowless controls draw in their parent's window: the viewport origin moves to the control's
// left and top and drawing is clipped to its width and height. Example: a control at (10, 20)
// sized 50 by 30 draws from (10, 20) in the parent and cannot paint past (60, 50).
// DCX_CLIPSIBLINGS keeps sibling windows from being painted over.
void TControlCanvas::CreateHandle() {
    if (m_Control == nullptr) {
        return;
    }
    auto* window = dynamic_cast<TWinControl*>(m_Control);
    TPoint offset;
    if (window == nullptr) {
        window = m_Control->Parent();
        offset = Point(m_Control->Left(), m_Control->Top());
    }
    if (window == nullptr) {
        return;
    }
    m_Window = window->Handle();
    m_DeviceContext = win::GetDCEx(m_Window, nullptr, win::DCX_CACHE | win::DCX_CLIPSIBLINGS);
    if (m_DeviceContext == nullptr) {
        return;
    }
    win::SetViewportOrgEx(m_DeviceContext, offset.x, offset.y, nullptr);
    win::IntersectClipRect(m_DeviceContext, 0, 0, m_Control->Width(), m_Control->Height());
    SetHandle(m_DeviceContext);
}

// ---- TGraphicControl ----

const TMetaClass& TGraphicControl::StaticClass() {
    static const TClassOf<TGraphicControl> meta("TGraphicControl", &TControl::StaticClass());
    return meta;
}

TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner), m_Canvas(std::make_unique<TControlCanvas>()) {
    m_Canvas->SetControl(this);
}

TGraphicControl::~TGraphicControl() {
    m_Canvas->SetControl(nullptr);
}

// A paint message carries the parent's device context in wParam; one without a context goes
// through ordinary dispatch.
void TGraphicControl::Dispatch(TMessage& message) {
    if (message.Msg != win::WM_PAINT || message.WParam == 0) {
        TControl::Dispatch(message);
        return;
    }
    // A paint may arrive while the canvas already draws elsewhere (a buffer, a nested paint):
    // that drawing carries on with its own context afterwards.
    const win::HDC previous = m_Canvas->HandleAllocated() ? m_Canvas->Handle() : nullptr;
    m_Canvas->Lock();
    m_Canvas->SetHandle(reinterpret_cast<win::HDC>(message.WParam));
    // The previous handle is restored and the canvas unlocked even when Paint throws.
    const scope::OnExit release([this, previous] {
        m_Canvas->SetHandle(previous);
        m_Canvas->Unlock();
    });
    Paint();
}

// ---- TCustomControl ----

const TMetaClass& TCustomControl::StaticClass() {
    static const TClassOf<TCustomControl> meta("TCustomControl", &TWinControl::StaticClass());
    return meta;
}

TCustomControl::TCustomControl(TComponent* owner)
    : TWinControl(owner), m_Canvas(std::make_unique<TControlCanvas>()) {
    m_Canvas->SetControl(this);
    m_ControlState.Include(csCustomPaint);
}

// Destroying the window here, while the object is still a TCustomControl, lets messages sent
// during destruction reach this class's overrides while the canvas is still attached.
TCustomControl::~TCustomControl() {
    DestroyHandle();
    m_Canvas->SetControl(nullptr);
}

// Same handle swap as the windowless paint path, but with the context supplied by the windowed
// control's own paint handling.
void TCustomControl::PaintWindow(win::HDC dc) {
    const win::HDC previous = m_Canvas->HandleAllocated() ? m_Canvas->Handle() : nullptr;
    m_Canvas->Lock();
    m_Canvas->SetHandle(dc);
    const scope::OnExit release([this, previous] {
        m_Canvas->SetHandle(previous);
        m_Canvas->Unlock();
    });
    Paint();
}

// ---- TScrollingWinControl ----

const TMetaClass& TScrollingWinControl::StaticClass() {
    static const TClassOf<TScrollingWinControl> meta(
        "TScrollingWinControl", &TWinControl::StaticClass(),
        [](TPublisher<TScrollingWinControl>& p) {
            p.Bool("AutoScroll", &TScrollingWinControl::AutoScroll,
                   &TScrollingWinControl::SetAutoScroll)
                .Default(1);
        });
    return meta;
}

TScrollingWinControl::TScrollingWinControl(TComponent* owner) : TWinControl(owner) {}

// ---- TUtilityWindow ----

namespace {

constexpr char kUtilityClass[] = "TPUtilWindow";

// Registers the class only once per process; later windows reuse it.
void RegisterUtilityClass(win::WNDPROC proc) {
    // Our classes belong to the process's module; a lookup without one sees only the system's.
    const win::HINSTANCE instance = win::GetModuleHandleA(nullptr);
    win::WNDCLASSA existing;
    if (win::GetClassInfoA(instance, kUtilityClass, &existing) != 0) {
        return;
    }
    win::WNDCLASSA wc;
    wc.hInstance = instance;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = kUtilityClass;
    if (win::RegisterClassA(&wc) == 0) {
        throw EOutOfResources("Cannot register the utility window class");
    }
}

} // namespace

// The handler sees each message first; returning true means it set Result itself, otherwise the
// default window procedure runs.
TUtilityWindow::TUtilityWindow(std::function<bool(TMessage&)> handler)
    : m_Handler(std::move(handler)) {
    RegisterUtilityClass(WndProc);
    m_Handle =
        win::CreateWindowExA(win::WS_EX_TOOLWINDOW, kUtilityClass, "", win::WS_POPUP, 0, 0, 0, 0,
                             nullptr, nullptr, win::GetModuleHandleA(nullptr), nullptr);
    if (m_Handle == nullptr) {
        throw EOutOfResources("Cannot create a utility window");
    }
    // The object pointer stored in the window is how the shared WndProc finds its handler.
    win::SetWindowLongPtrA(m_Handle, win::GWLP_USERDATA, reinterpret_cast<win::LONG_PTR>(this));
}

TUtilityWindow::~TUtilityWindow() {
    // Clearing the pointer first sends the messages produced during DestroyWindow to the default
    // procedure instead of to a half-destroyed object.
    win::SetWindowLongPtrA(m_Handle, win::GWLP_USERDATA, 0);
    win::DestroyWindow(m_Handle);
}

win::LRESULT TUtilityWindow::WndProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                     win::LPARAM lParam) {
    auto* self =
        reinterpret_cast<TUtilityWindow*>(win::GetWindowLongPtrA(hwnd, win::GWLP_USERDATA));
    if (self == nullptr || !self->m_Handler) {
        return win::DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    TMessage message{msg, wParam, lParam, 0};
    bool handled = false;
    // Exceptions go to the application's handler and do not leave the window procedure; the
    // message counts as handled with result 0.
    try {
        handled = self->m_Handler(message);
    } catch (...) {
        Application->HandleException(nullptr);
        return 0;
    }
    return handled ? message.Result : win::DefWindowProcA(hwnd, msg, wParam, lParam);
}

} // namespace vcl
