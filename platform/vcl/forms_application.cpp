/*
 * Defines the process-wide Application and Screen objects and implements both. The application
 * registers the standard classes, creates forms from their stored descriptions, makes its hidden
 * window on first use and runs the message loop. Terminate posts a quit request; ProcessMessage
 * turns that request into m_Terminated, which ends Run. Exceptions escaping a message are shown in
 * a stop box owned by the active form unless OnException takes them. The screen reports display
 * metrics and keeps the list of forms and the active form, which TCustomForm updates as a friend.
 */
#include "platform/vcl/forms.h"

#include "platform/vcl/comctrls.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/imglist.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/stdctrls.h"
#include "platform/win/controls/dialog.h"
#include "platform/win/system/module.h"
#include "platform/win/system/system.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/window.h"

#include <filesystem>
#include <system_error>

namespace vcl {

// Never destroyed: forms and windows must not be torn down after the backend at process exit.
TApplication* Application = new TApplication(nullptr);
TScreen* Screen = new TScreen(nullptr);

namespace {

// The default title is the executable's file name without directory or extension, e.g.
// C:\apps\demo.exe gives demo.
std::string ExecutableTitle() {
    return std::filesystem::path(TApplication::ExeName()).stem().string();
}

} // namespace

std::string TApplication::ExeName() {
    std::string path(win::MAX_PATH, '\0');
    for (;;) {
        const win::DWORD size = static_cast<win::DWORD>(path.size());
        const win::DWORD length = win::GetModuleFileNameA(nullptr, path.data(), size);
        // A length equal to the buffer size means the path was cut off, so the buffer doubles
        // (MAX_PATH, then twice that) until the path fits.
        if (length < size) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

void RegisterStandardClasses() {
    for (const TMetaClass* cls :
         {&TForm::StaticClass(), &TLabel::StaticClass(), &TMemo::StaticClass(),
          &TButton::StaticClass(), &TProgressBar::StaticClass(), &TTimer::StaticClass(),
          &TPopupMenu::StaticClass(), &TMenuItem::StaticClass(), &TImageList::StaticClass()}) {
        RegisterClass(*cls);
    }
}

// ---- TApplication ----

const TMetaClass& TApplication::StaticClass() {
    static const TClassOf<TApplication> meta("TApplication", &TComponent::StaticClass());
    return meta;
}

TApplication::TApplication(TComponent* owner)
    : TComponent(owner), m_Icon(std::make_unique<TIcon>()), m_Title(ExecutableTitle()) {}

// Owned components, forms included, are freed while the hidden window still exists.
TApplication::~TApplication() {
    DestroyComponents();
    m_Window.reset();
}

void TApplication::Initialize() {
    RegisterStandardClasses();
    // Makes the hidden application window now rather than on first use.
    static_cast<void>(Handle());
}

win::HWND TApplication::Handle() {
    if (!m_Window) {
        m_Window =
            std::make_unique<TUtilityWindow>([this](TMessage& m) { return HandleAppMessage(m); });
        // The window takes the current title; SetTitle updates it only once the window exists.
        win::SetWindowTextA(m_Window->Handle(), m_Title.c_str());
    }
    return m_Window->Handle();
}

// The hidden window handles nothing itself; returning false reports each message as not handled.
bool TApplication::HandleAppMessage(TMessage&) {
    return false;
}

void TApplication::SetTitle(const std::string& value) {
    m_Title = value;
    if (m_Window) {
        win::SetWindowTextA(m_Window->Handle(), value.c_str());
    }
}

void TApplication::CreateForm(const TMetaClass& formClass, void* reference) {
    RegisterStandardClasses();
    // `reference` is either null or the address of a form pointer, treated as TComponent**.
    auto** slot = static_cast<TComponent**>(reference);
    TComponent* instance = formClass.NewComponent(this);
    // The reference points at the form while its description is read and OnCreate runs.
    if (slot != nullptr) {
        *slot = instance;
    }
    // A class that is not a form is still created and owned, but it reads no description and never
    // becomes the main form.
    auto* form = dynamic_cast<TCustomForm*>(instance);
    try {
        if (form != nullptr) {
            form->ReadFromResource();
            form->DoCreate();
        }
    } catch (...) {
        // The slot is cleared before the half-made form is freed, so the reference does not point
        // at a freed object, and the exception goes on to the caller.
        if (slot != nullptr) {
            *slot = nullptr;
        }
        instance->Free();
        throw;
    }
    // Only the first form created without error becomes the main form.
    if (form != nullptr && m_MainForm == nullptr) {
        m_MainForm = form;
    }
}

void TApplication::Notification(TComponent* component, TOperation operation) {
    // Freeing the main form clears the pointer, so Run, Minimize and Restore then see no main
    // form.
    if (operation == opRemove && component == m_MainForm) {
        m_MainForm = nullptr;
    }
    TComponent::Notification(component, operation);
}

void TApplication::Run() {
    if (m_MainForm != nullptr && m_ShowMainForm) {
        m_MainForm->Show();
    }
    while (!m_Terminated) {
        // Catching per message keeps one failing handler from ending the loop.
        try {
            HandleMessage();
        } catch (...) {
            HandleException(this);
        }
    }
    // The quit request is used up: loops that run after this one (modal boxes shown while the
    // program shuts down, or a later Run) must not end at once.
    m_Terminated = false;
}

bool TApplication::IsKeyMsg(win::MSG& msg) {
    if (msg.message < win::WM_KEYFIRST || msg.message > win::WM_KEYLAST) {
        return false;
    }
    // Walks up the parent chain to the nearest window that belongs to a control. That control gets
    // the key as CN_BASE plus the message, and a nonzero result means the key was consumed and is
    // neither translated nor dispatched.
    TWinControl* control = nullptr;
    for (win::HWND hwnd = msg.hwnd; hwnd != nullptr && control == nullptr;
         hwnd = win::GetParent(hwnd)) {
        control = TWinControl::FindControl(hwnd);
    }
    return control != nullptr &&
           control->Perform(CN_BASE + msg.message, msg.wParam, msg.lParam) != 0;
}

bool TApplication::ProcessMessage() {
    win::MSG msg;
    // Returns at once with false when the queue is empty.
    if (win::PeekMessageA(&msg, nullptr, 0, 0, win::PM_REMOVE) == 0) {
        return false;
    }
    // WM_QUIT is never dispatched; it only ends Run's loop.
    if (msg.message == win::WM_QUIT) {
        m_Terminated = true;
        return true;
    }
    if (!IsKeyMsg(msg)) {
        win::TranslateMessage(&msg);
        win::DispatchMessageA(&msg);
    }
    return true;
}

void TApplication::ProcessMessages() {
    while (ProcessMessage()) {
    }
}

void TApplication::HandleMessage() {
    if (ProcessMessage()) {
        return;
    }
    if (m_OnIdle) {
        m_OnIdle(this);
    }
    // Skips the wait when termination is already recorded, e.g. by ProcessMessages called from
    // OnIdle.
    if (!m_Terminated) {
        win::WaitMessage();
    }
}

void TApplication::Terminate() {
    // Posting lets messages queued before the request be handled first, since WM_QUIT is retrieved
    // only from an otherwise empty queue.
    win::PostQuitMessage(0);
}

void TApplication::HandleException(TObject* sender) {
    const std::exception_ptr current = std::current_exception();
    if (!current) {
        return;
    }
    try {
        // Rethrowing sorts the exception: std::exception types reach OnException, anything else
        // shows a generic text.
        std::rethrow_exception(current);
    } catch (const std::exception& error) {
        if (m_OnException) {
            m_OnException(sender, error);
        } else {
            ShowException(error);
        }
    } catch (...) {
        ShowException(Exception("Unknown exception"));
    }
}

void TApplication::ShowException(const std::exception& error) {
    std::string text = error.what();
    // A period is added when the last character sorts above '.', e.g. "File not found" becomes
    // "File not found."; text ending in '.', '!' or ')' is left as is.
    if (!text.empty() && text.back() > '.') {
        text += '.';
    }
    TCustomForm* active = Screen->ActiveForm();
    const win::HWND owner =
        active != nullptr && active->HandleAllocated() ? active->WindowHandle() : nullptr;
    static_cast<void>(
        win::MessageBoxA(owner, text.c_str(), m_Title.c_str(), win::MB_OK | win::MB_ICONSTOP));
}

void TApplication::Minimize() {
    if (m_MainForm != nullptr && m_MainForm->HandleAllocated() && m_MainForm->Showing()) {
        // The WM_SIZE that follows tells the main form, which fires OnMinimize.
        win::ShowWindow(m_MainForm->WindowHandle(), win::SW_MINIMIZE);
        // If the main form's WM_SIZE handling already marked the application minimized, OnMinimize
        // has fired and is not repeated.
        if (m_Minimized) {
            return;
        }
    }
    // Also reached with no shown main form: only the flag and the event change.
    if (!m_Minimized) {
        m_Minimized = true;
        if (m_OnMinimize) {
            m_OnMinimize(this);
        }
    }
}

void TApplication::Restore() {
    if (m_MainForm != nullptr && m_MainForm->HandleAllocated() && m_MainForm->Showing()) {
        win::ShowWindow(m_MainForm->WindowHandle(), win::SW_RESTORE);
        // As in Minimize, a flag already cleared by the restore means OnRestore has fired.
        if (!m_Minimized) {
            return;
        }
    }
    if (m_Minimized) {
        m_Minimized = false;
        if (m_OnRestore) {
            m_OnRestore(this);
        }
    }
}

// ---- TScreen ----

const TMetaClass& TScreen::StaticClass() {
    static const TClassOf<TScreen> meta("TScreen", &TComponent::StaticClass());
    return meta;
}

int TScreen::Width() const {
    return win::GetSystemMetrics(win::SM_CXSCREEN);
}
int TScreen::Height() const {
    return win::GetSystemMetrics(win::SM_CYSCREEN);
}

int TScreen::PixelsPerInch() const {
    const win::HDC screen = win::GetDC(nullptr);
    // The vertical logical density of the screen's device context; a non-positive result falls
    // back to kDefaultPixelsPerInch.
    const int density = win::GetDeviceCaps(screen, win::LOGPIXELSY);
    win::ReleaseDC(nullptr, screen);
    return density > 0 ? density : kDefaultPixelsPerInch;
}

TRect TScreen::WorkAreaRect() const {
    TRect r;
    // The work area excludes the taskbar and docked bars, in screen coordinates.
    win::SystemParametersInfoA(win::SPI_GETWORKAREA, 0, &r, 0);
    return r;
}

int TScreen::WorkAreaWidth() const {
    const TRect r = WorkAreaRect();
    return r.right - r.left;
}

int TScreen::WorkAreaHeight() const {
    const TRect r = WorkAreaRect();
    return r.bottom - r.top;
}

TCustomForm* TScreen::Forms(int index) const {
    // Valid indices run from 0 to FormCount() - 1; anything else throws EListError naming the
    // index.
    if (index < 0 || index >= FormCount()) {
        throw EListError("Form index out of bounds (" + std::to_string(index) + ")");
    }
    return m_Forms[static_cast<std::size_t>(index)];
}

TWinControl* TScreen::ActiveControl() const {
    return m_ActiveForm != nullptr ? m_ActiveForm->ActiveControl() : nullptr;
}

void TScreen::AddForm(TCustomForm* form) {
    m_Forms.push_back(form);
}

void TScreen::RemoveForm(TCustomForm* form) {
    std::erase(m_Forms, form);
    // Removing the active form also clears it, so ActiveForm does not return the removed form.
    if (m_ActiveForm == form) {
        m_ActiveForm = nullptr;
    }
}

void TScreen::SetActiveForm(TCustomForm* form) {
    // Called by TCustomForm; null clears the active form.
    m_ActiveForm = form;
}

} // namespace vcl
