// Driving the toolkit's windows in tests on the headless screen: run the message loop until
// idle, find controls by name, click them with injected input, read message boxes, memos and
// progress bars, and run scripts of steps from a timer, so that a test keeps driving while the
// code under test sits in a nested message loop (a modal box, a click handler that processes
// messages between slow operations).
#pragma once

#include "platform/vcl/forms.h"
#include "platform/win/types.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {
class TCustomMemo;
class TProgressBar;
} // namespace vcl

namespace vcl::testing {

// Installs the headless screen (once); call before any window exists.
void UseHeadlessScreen();

// Handles every waiting message (input, timers that are due, paints) through the application's
// loop, so keyboard navigation works as in the running program.
void RunUntilIdle();

// The control named `name` among the components `root` owns (searched recursively), or null.
[[nodiscard]] TControl* FindControl(const TComponent& root, std::string_view name);

// The centre of a control in screen coordinates.
[[nodiscard]] win::POINT ControlCentre(const TControl& control);

// Inject input without handling it; what follows is up to the message loop that runs next.
void InjectClick(win::POINT screen);
void InjectKey(unsigned virtualKey, unsigned modifiers = 0);
// Inject and then RunUntilIdle.
void Click(const TControl& control);
void PressKey(unsigned virtualKey, unsigned modifiers = 0);
void TypeText(std::string_view utf8);

// The message box being shown, or null.
[[nodiscard]] win::HWND FindMessageBox();
[[nodiscard]] std::string MessageBoxCaption(win::HWND box);
[[nodiscard]] std::string MessageBoxText(win::HWND box);
// Injects a click on the box's button with the given ID (IDOK = 1); false without such a button.
bool InjectMessageBoxClick(win::HWND box, int buttonId = 1);

[[nodiscard]] std::string MemoText(const TCustomMemo& memo);
[[nodiscard]] int ProgressPosition(const TProgressBar& bar);

// Steps run one per timer tick, also while the code under test runs its own message loop. A
// step answers true when it is done and the next may run, false to be tried again at the next
// tick. Steps must not block: they inspect state and inject input.
class TScript {
public:
    explicit TScript(unsigned intervalMs = 10);
    ~TScript();
    TScript(const TScript&) = delete;
    TScript& operator=(const TScript&) = delete;

    TScript& Then(std::function<bool()> step);
    // A step that injects a click on the OK button of the message box once one is shown, and
    // records its caption and text.
    TScript& CloseMessageBox(std::string* caption = nullptr, std::string* text = nullptr);

    void Start();
    void Stop();
    [[nodiscard]] bool Done() const { return m_Next >= m_Steps.size(); }
    [[nodiscard]] std::size_t StepsDone() const { return m_Next; }
    [[nodiscard]] unsigned Ticks() const { return m_Ticks; }
    // After this many ticks an unfinished script gives up: it stops, and ends any message box
    // or menu that is open so that the code under test returns and the test can fail.
    void SetGiveUpTicks(unsigned ticks) { m_GiveUpTicks = ticks; }
    [[nodiscard]] bool GaveUp() const { return m_GaveUp; }
    // Runs the application's loop until every step is done or the script gives up.
    bool RunUntilDone();

private:
    void tick();

    std::unique_ptr<TUtilityWindow> m_Window;
    std::vector<std::function<bool()>> m_Steps;
    std::size_t m_Next = 0;
    unsigned m_Interval;
    unsigned m_Ticks = 0;
    unsigned m_GiveUpTicks = 3000;
    bool m_GaveUp = false;
    bool m_Busy = false;
};

} // namespace vcl::testing
