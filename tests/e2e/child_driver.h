// The child half of an end-to-end scenario: a fresh process that runs the real main window on the
// headless screen, drives it with a script of steps as a person would, and streams what it sees
// (pane text, progress bar, message boxes, button state) to the parent through a pipe. Streaming
// matters because most scenarios end with the utility ending the process itself.
#pragma once

#include "platform/vcl/testing/testing.h"
#include "skin/controls/form_types.h"
#include "skin/theme/theme_types.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

class TForm1;

namespace e2e {

class Driver {
public:
    explicit Driver(int reportFd);

    // Steps, run in order from the script's timer; each waits until its condition holds.
    Driver& PressUpgrade();
    Driver& PressQuit();
    // Clicks the close button of the window's frame where the frame draws it.
    Driver& PressFrameClose();
    // A person at the frame: a caption button clicked, the caption double-clicked, and a part of
    // the frame (caption, border or corner, by its hit code) dragged by (dx, dy). Each is only
    // injected; the next step runs once the window has handled it.
    Driver& ClickFrameButton(vo::TVoBorderIcon icon);
    Driver& DoubleClickCaption();
    Driver& DragFrame(vo::TvoWindowHitTest part, int dx, int dy);
    // Reports "layout": the window's screen bounds, its client size and the bounds of the pane,
    // the two buttons, the label and the progress bar, as "name l t r b" words; `tag` first.
    Driver& ReportLayout(std::string tag);
    // Reports, for each label, "label-face" (the face it draws with), "label-fits" (1 when its
    // caption without trailing blanks fits its width) and "label-box" (pixels of the label's own
    // colour where the client shows something else with the label hidden), each as "name value";
    // and "pane-face".
    Driver& ReportLabels();
    // Reports the pane's first and last non-empty display lines as "pane-first" and "pane-last".
    Driver& ReportPaneRows();
    Driver& WaitPane(std::string text);
    Driver& WaitMs(unsigned milliseconds);
    // Waits for a message box, reports it with the window state, and answers it.
    Driver& AnswerBox();
    Driver& WaitBox();
    Driver& ReportState();
    // Reports the skin the window wears: the Stylist's State, the names of the current theme and
    // of the link's theme (empty for none), whether the stored item holds the built skin, and
    // which of the two instances the frame, the pane and the buttons draw with.
    Driver& ReportSkin();
    // Once the window is shown and idle, writes the screen where the window lies to `path`, with
    // every time text in the pane fixed to one moment so that pictures of runs can be compared.
    Driver& Shoot(std::filesystem::path path);
    // Before the window is made: its description's theme item is emptied.
    Driver& EmptyThemeItem();
    // Before the window is made: the image is named, as on the command line.
    Driver& NameImage(std::string path);
    // Before the window is made: it keeps its records in the SQLite file `path`, as with
    // --records, spooled in the working folder.
    Driver& KeepRecordsIn(std::filesystem::path path);
    Driver& Then(std::function<bool(Driver&)> step);

    void Send(std::string_view tag, std::string_view value) const;
    void SendTime(std::string_view tag) const;
    [[nodiscard]] TForm1* Form() const { return m_FormSlot != nullptr ? *m_FormSlot : nullptr; }

    // Runs the application with the script until the process ends; never returns.
    [[noreturn]] void Run(const std::filesystem::path& workDir);

private:
    void Observe();
    void ObserveBox();
    [[nodiscard]] bool Pressing(const char* name);

    int m_Fd;
    bool m_EmptyThemeItem = false;
    std::string m_NamedImage;
    std::filesystem::path m_RecordsFile;
    TForm1** m_FormSlot = nullptr;
    vcl::testing::TScript m_Script;
    std::string m_LastPane;
    int m_LastMax = -1;
    int m_LastPosition = -1;
    win::HWND m_LastBox = nullptr;
};

using Plan = std::function<void(Driver&)>;

// Milliseconds on the monotonic clock that parent and child share.
[[nodiscard]] std::int64_t MonotonicMs();

} // namespace e2e
