/*
 * Drives toolkit windows in tests through the headless backend. Single actions inject pointer or
 * key input into the backend and then, in the wrappers, pump the application loop until no
 * messages wait. TScript keeps a list of steps and runs at most one per WM_TIMER tick, through a
 * hidden utility window. Because the steps run from the timer, they keep running when the code
 * under test sits in a nested loop such as a modal message box. The script's counters and busy
 * flag are its only state between ticks.
 */
#include "platform/vcl/testing/testing.h"

#include "platform/vcl/comctrls.h"
#include "platform/vcl/stdctrls.h"
#include "platform/win/automation/automation.h"
#include "platform/win/controls/dialog.h"
#include "platform/win/menus/menu.h"
#include "platform/win/scope_exit.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"

namespace vcl::testing {

namespace {

constexpr win::UINT_PTR kScriptTimer = 1;
// The dialog item ID that MessageBoxText reads the box's text from.
constexpr int kMessageBoxTextId = 0xFFFF;

std::string windowText(win::HWND hwnd) {
    const int length = win::GetWindowTextLengthA(hwnd);
    if (length <= 0) {
        return {};
    }
    // The extra byte holds the terminator that GetWindowTextA writes. The string is then cut to
    // the count actually copied, and a failure (0 or less) gives an empty string.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = win::GetWindowTextA(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

win::POINT windowCentre(win::HWND hwnd) {
    win::RECT r;
    win::GetWindowRect(hwnd, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

} // namespace

void UseHeadlessScreen() {
    static_cast<void>(automation::Screen());
}

void RunUntilIdle() {
    Application->ProcessMessages();
}

// Depth-first search, in the order each owner lists its components. A component whose name matches
// but is not a TControl does not end the search. Its own components are searched next, like every
// other's.
TControl* FindControl(const TComponent& root, std::string_view name) {
    for (int i = 0; i < root.ComponentCount(); ++i) {
        TComponent* c = root.Components(i);
        if (SameText(c->Name(), name)) {
            if (auto* control = dynamic_cast<TControl*>(c)) {
                return control;
            }
        }
        if (TControl* inner = FindControl(*c, name)) {
            return inner;
        }
    }
    return nullptr;
}

win::POINT ControlCentre(const TControl& control) {
    // Client origin in screen coordinates plus half the client size. An origin of (100, 50) with
    // an 80×20 client area gives (140, 60).
    const TPoint origin = control.ClientToScreen(Point(0, 0));
    const TRect client = control.GetClientRect();
    return {origin.x + (client.right - client.left) / 2,
            origin.y + (client.bottom - client.top) / 2};
}

void InjectClick(win::POINT screen) {
    backend::HeadlessBackend& s = automation::Screen();
    s.MovePointer({screen.x, screen.y});
    s.PressButton(backend::PointerButton::Left);
    s.ReleaseButton(backend::PointerButton::Left);
}

void InjectKey(unsigned virtualKey, unsigned modifiers) {
    backend::HeadlessBackend& s = automation::Screen();
    s.SetModifiers(modifiers);
    s.KeyDown(virtualKey);
    s.KeyUp(virtualKey);
    // Modifiers are cleared again so that they do not apply to later injected input.
    s.SetModifiers(0);
}

void Click(const TControl& control) {
    InjectClick(ControlCentre(control));
    RunUntilIdle();
}

void PressKey(unsigned virtualKey, unsigned modifiers) {
    InjectKey(virtualKey, modifiers);
    RunUntilIdle();
}

void TypeText(std::string_view utf8) {
    automation::Screen().TypeText(utf8);
    RunUntilIdle();
}

// Walks the visible top-level windows of this class in turn and returns the first visible one. The
// search starts after the previous match each time.
win::HWND FindMessageBox() {
    for (win::HWND box = win::FindWindowA("#32770", nullptr); box != nullptr;
         box = win::FindWindowExA(nullptr, box, "#32770", nullptr)) {
        if (win::IsWindowVisible(box) != 0) {
            return box;
        }
    }
    return nullptr;
}

std::string MessageBoxCaption(win::HWND box) {
    return windowText(box);
}

std::string MessageBoxText(win::HWND box) {
    const win::HWND text = win::GetDlgItem(box, kMessageBoxTextId);
    return text != nullptr ? windowText(text) : std::string();
}

bool InjectMessageBoxClick(win::HWND box, int buttonId) {
    const win::HWND button = win::GetDlgItem(box, buttonId);
    if (button == nullptr) {
        return false;
    }
    InjectClick(windowCentre(button));
    return true;
}

std::string MemoText(const TCustomMemo& memo) {
    return memo.Text();
}

int ProgressPosition(const TProgressBar& bar) {
    return bar.Position();
}

// ---- TScript ----

TScript::TScript(unsigned intervalMs) : m_Interval(intervalMs) {}

TScript::~TScript() {
    Stop();
}

// Returns the script itself so that calls can be chained.
TScript& TScript::Then(std::function<bool()> step) {
    m_Steps.push_back(std::move(step));
    return *this;
}

TScript& TScript::CloseMessageBox(std::string* caption, std::string* text) {
    // Returns false while no box is visible, so the step is retried at the next tick. Caption and
    // text are copied before the click, while the box still exists.
    return Then([caption, text] {
        const win::HWND box = FindMessageBox();
        if (box == nullptr) {
            return false;
        }
        if (caption != nullptr) {
            *caption = MessageBoxCaption(box);
        }
        if (text != nullptr) {
            *text = MessageBoxText(box);
        }
        return InjectMessageBoxClick(box);
    });
}

void TScript::Start() {
    if (!m_Window) {
        // The window is created on the first Start only and reused after that. Each WM_TIMER it
        // receives runs one tick, and other messages go on to normal handling.
        m_Window = std::make_unique<TUtilityWindow>([this](TMessage& message) {
            if (message.Msg != win::WM_TIMER) {
                return false;
            }
            tick();
            return true;
        });
    }
    // Setting a timer with the same ID on the same window replaces the running one, so calling
    // Start again restarts the interval.
    win::SetTimer(m_Window->Handle(), kScriptTimer, m_Interval, nullptr);
}

void TScript::Stop() {
    if (m_Window) {
        win::KillTimer(m_Window->Handle(), kScriptTimer);
    }
}

void TScript::tick() {
    ++m_Ticks;
    // Ticks are counted even while a step is busy or the script is done. A step that runs a nested
    // loop can receive another WM_TIMER, and m_Busy keeps that tick from running a second step
    // inside the first.
    if (m_Busy || Done()) {
        return;
    }
    // With the default of 3000, the script gives up on the 3001st tick that finds no step running.
    if (m_Ticks > m_GiveUpTicks) {
        m_GaveUp = true;
        Stop();
        if (const win::HWND box = FindMessageBox()) {
            // Both commands are posted, so a box closes whether it has a Cancel button or only OK.
            win::PostMessageA(box, win::WM_COMMAND, win::IDCANCEL, 0);
            win::PostMessageA(box, win::WM_COMMAND, win::IDOK, 0);
        }
        win::EndMenu();
        return;
    }
    {
        m_Busy = true;
        // The busy flag is cleared even when the step throws.
        const scope::OnExit idle([this] { m_Busy = false; });
        if (m_Steps[m_Next]()) {
            ++m_Next;
        }
    }
    if (Done()) {
        Stop();
    }
}

bool TScript::RunUntilDone() {
    Start();
    while (!Done() && !m_GaveUp && !Application->Terminated()) {
        // HandleMessage takes one message at a time. The loop also ends when the script gives up
        // or the application terminates, and in those cases the result is false.
        Application->HandleMessage();
    }
    Stop();
    return Done();
}

} // namespace vcl::testing
