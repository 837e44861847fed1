/*
 * Runs the child side of an end-to-end scenario. Driver gathers steps into a TScript, and on each
 * tick Observe first streams any change in the pane, the progress bar or the message boxes, then
 * the step runs. A step that returns false is tried again on a later tick. Each record goes down
 * the pipe as a tag line, a byte-count line and the raw value, so values may hold line breaks.
 * NameImage, KeepRecordsIn and EmptyThemeItem only set fields that Run reads, so they must come
 * before it. Run creates TForm1 into a local slot that Form reads, runs the loop and ends the
 * process with _Exit.
 */
#include "tests/e2e/child_driver.h"

#include "records/store/record_delivery.h"

#include "app/application.h"
#include "firmware/Unit1.h"
#include "firmware/image_lookup.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/stdctrls.h"
#include "platform/win/automation/automation.h"
#include "platform/win/controls/controls.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/text/text.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/window.h"
#include "skin/controls/Vo_controls.h"
#include "skin/theme/Vo_engine.h"
#include "tests/e2e/scene.h"
#include "tests/support/edit_lines.h"
#include "tests/support/emptied_theme_item.h"
#include "tests/support/reference_pictures.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <unistd.h>

namespace e2e {

namespace {

// A child that stops making progress is ended by this alarm, never left hanging.
constexpr unsigned kWatchdogSeconds = 150;
// A caret that never blinks stays drawn, so a picture does not depend on when it was taken.
constexpr win::UINT kNoBlinking = 0xFFFFFFFF;
// The moment every time text in the pane shows in pictures.
constexpr const char* kFixedTimeText = "Thu Jan 01 00:00:00 1970\n";

// Loops because write may take fewer bytes than offered. On an error or a zero-byte write it stops
// quietly, and the rest of the record is lost.
void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put <= 0) {
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
}

// A missing theme gives an empty name, which the "current-theme" and "link-theme" records carry as
// an empty value.
std::string ThemeName(const vo::TvoTheme* theme) {
    return theme != nullptr ? theme->ThemeName() : "";
}

// "link" for the theme link's private instance, "current" for the current theme, "none".
std::string WhichInstance(const vo::TvoTheme* theme, vo::TVoThemeLink& link) {
    if (theme == nullptr) {
        return "none";
    }
    if (theme == link.GetTheme()) {
        return "link";
    }
    // The link is checked first, so an instance that is both the link's and the current one
    // reports "link". "another" means neither.
    return theme == vo::CurrentTheme() ? "current" : "another";
}

// Reads the whole file as raw bytes; a path that cannot be opened yields an empty vector.
std::vector<std::uint8_t> FileBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The description registered under the form's class, with its theme item emptied; kept for the
// life of the process because the resource table refers to it.
void RegisterEmptiedDescription() {
    const std::span<const std::uint8_t>* stored = vcl::FindResourceData("TForm1");
    if (stored == nullptr) {
        throw std::runtime_error("no description of TForm1");
    }
    // assign refills the same static vector, so the bytes handed to RegisterResource stay valid
    // after return.
    static std::vector<std::uint8_t> emptied;
    emptied.assign(stored->begin(), stored->end());
    // One "Aqua" item drawn for 96 dpi and one for 192.
    if (theme_item::EmptyStoredAquaItems(emptied) != 2) {
        throw std::runtime_error("the description does not hold its two stored Aqua items");
    }
    vcl::RegisterResource("TForm1", emptied);
}

// This is the EnumWindows callback. Returning 1 continues the walk over every top-level window.
// Each visible caption, cut to 255 characters, is followed by '|', so the list ends with one too.
win::BOOL CollectVisible(win::HWND window, win::LPARAM param) {
    auto* captions = reinterpret_cast<std::string*>(param);
    if (win::IsWindowVisible(window)) {
        char caption[256] = {};
        win::GetWindowTextA(window, caption, sizeof caption);
        *captions += caption;
        *captions += '|';
    }
    return 1;
}

} // namespace

// Example: tv_sec 2 and tv_nsec 345678901 give 2000 + 345 = 2345 ms.
std::int64_t MonotonicMs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

Driver::Driver(int reportFd) : m_Fd(reportFd) {
    // The script is given the largest tick count, so a waiting step is never abandoned; only the
    // watchdog alarm ends a child that stops progressing.
    m_Script.SetGiveUpTicks(UINT_MAX);
}

// Example: tag "pane" with value "ab\n" is written as "pane\n3\nab\n". The count is in bytes, so
// the parent can read exactly the value whatever it contains.
void Driver::Send(std::string_view tag, std::string_view value) const {
    std::string record(tag);
    record += '\n';
    record += std::to_string(value.size());
    record += '\n';
    record += value;
    WriteAll(m_Fd, record);
}

void Driver::SendTime(std::string_view tag) const {
    Send(tag, std::to_string(MonotonicMs()));
}

// Each tick observes before running the step, so a step sees m_LastPane as it was at that tick.
Driver& Driver::Then(std::function<bool(Driver&)> step) {
    m_Script.Then([this, step = std::move(step)] {
        Observe();
        return step(*this);
    });
    return *this;
}

// Returns false, and so is retried, until the window is shown and the named button exists and is
// enabled. A press therefore waits for the button to become enabled.
bool Driver::Pressing(const char* name) {
    TForm1* form = Form();
    if (form == nullptr || !form->HandleAllocated() || !win::IsWindowVisible(form->Handle())) {
        return false;
    }
    const vcl::TControl* button = vcl::testing::FindControl(*form, name);
    if (button == nullptr || !button->Enabled()) {
        return false;
    }
    // Only injected: the click handler must run from the application's loop, not from this step.
    vcl::testing::InjectClick(vcl::testing::ControlCentre(*button));
    SendTime(std::string("pressed ") + name);
    return true;
}

Driver& Driver::PressUpgrade() {
    return Then([](Driver& d) { return d.Pressing("Button_Download"); });
}

Driver& Driver::PressQuit() {
    return Then([](Driver& d) { return d.Pressing("Button_Exit_System"); });
}

// GetCaptionButtonRect is relative to the window, so the window's screen corner is added to reach
// the button's centre. A frame of the wrong class is reported and the step is consumed rather than
// retried.
Driver& Driver::PressFrameClose() {
    return Then([](Driver& d) {
        TForm1* form = d.Form();
        if (form == nullptr || !form->HandleAllocated() || !win::IsWindowVisible(form->Handle())) {
            return false;
        }
        auto* frame = dynamic_cast<vo::TVoForm*>(form->VoForm1);
        if (frame == nullptr) {
            d.Send("error", "VoForm1 is not a TVoForm");
            return true;
        }
        const vo::TRect button = frame->GetCaptionButtonRect(vo::TVoBorderIcon::qbiClose);
        win::RECT window{};
        win::GetWindowRect(form->Handle(), &window);
        d.Send("close-button", std::to_string(button.right - button.left) + "x" +
                                   std::to_string(button.bottom - button.top));
        vcl::testing::InjectClick({window.left + (button.left + button.right) / 2,
                                   window.top + (button.top + button.bottom) / 2});
        d.SendTime("pressed close");
        return true;
    });
}

namespace {

bool Shown(TForm1* form) {
    return form != nullptr && form->HandleAllocated() && win::IsWindowVisible(form->Handle());
}

// Dereferences d.Form(), so every caller checks Shown first.
vo::TVoForm* FrameOf(Driver& d) {
    auto* frame = dynamic_cast<vo::TVoForm*>(d.Form()->VoForm1);
    if (frame == nullptr) {
        d.Send("error", "VoForm1 is not a TVoForm");
    }
    return frame;
}

// The first window point, walking from `from` by `step`, where the frame answers `hit`.
std::optional<win::POINT> FindPart(vo::TVoForm& frame, vo::TvoWindowHitTest hit, win::POINT from,
                                   win::POINT step) {
    // Tries at most 64 points. From {0, h/2} with step {1, 0}, x runs from 0 to 63.
    for (int i = 0; i < 64; ++i) {
        const win::POINT p{from.x + step.x * i, from.y + step.y * i};
        if (frame.GetHitTest(p.x, p.y) == hit) {
            return p;
        }
    }
    return std::nullopt;
}

// Where to take hold of a part: borders from their middle, corners along the diagonal, the
// caption from the middle of the window's top.
std::optional<win::POINT> PartPoint(vo::TVoForm& frame, vo::TvoWindowHitTest hit, int w, int h) {
    using vo::TvoWindowHitTest;
    // Only these five hit codes have a starting point; any other code gives nullopt, which the
    // callers report as an error.
    switch (hit) {
    case TvoWindowHitTest::qwhtLeft:
        return FindPart(frame, hit, {0, h / 2}, {1, 0});
    case TvoWindowHitTest::qwhtRight:
        return FindPart(frame, hit, {w - 1, h / 2}, {-1, 0});
    case TvoWindowHitTest::qwhtBottom:
        return FindPart(frame, hit, {w / 2, h - 1}, {0, -1});
    case TvoWindowHitTest::qwhtBottomRight:
        return FindPart(frame, hit, {w - 1, h - 1}, {-1, -1});
    case TvoWindowHitTest::qwhtCaption:
        return FindPart(frame, hit, {w / 2, 0}, {0, 1});
    default:
        return std::nullopt;
    }
}

// The leading space lets the pieces be concatenated. Example: name "pane" with rect (1, 2, 3, 4)
// gives " pane 1 2 3 4".
std::string Words(const char* name, const vcl::TRect& r) {
    return std::string(" ") + name + " " + std::to_string(r.left) + " " + std::to_string(r.top) +
           " " + std::to_string(r.right) + " " + std::to_string(r.bottom);
}

// The font is selected into a memory DC and swapped back out before the DC is deleted. A name
// longer than 63 characters is cut.
std::string FaceOf(const vcl::TFont& font) {
    const win::HDC dc = win::CreateCompatibleDC(nullptr);
    const win::HGDIOBJ old = win::SelectObject(dc, reinterpret_cast<win::HGDIOBJ>(font.Handle()));
    char face[64] = {};
    win::GetTextFaceA(dc, sizeof face, face);
    win::SelectObject(dc, old);
    win::DeleteDC(dc);
    return face;
}

// The width in pixels of the text drawn in this font.
int TextWidth(const vcl::TFont& font, const std::string& text) {
    const win::HDC dc = win::CreateCompatibleDC(nullptr);
    const win::HGDIOBJ old = win::SelectObject(dc, reinterpret_cast<win::HGDIOBJ>(font.Handle()));
    win::SIZE size{};
    win::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    win::SelectObject(dc, old);
    win::DeleteDC(dc);
    return size.cx;
}

// RDW_UPDATENOW paints synchronously, and RunUntilIdle then handles anything the painting posted.
void RepaintNow(win::HWND window) {
    win::RedrawWindow(window, nullptr, nullptr,
                      win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_FRAME | win::RDW_ALLCHILDREN |
                          win::RDW_UPDATENOW);
    automation::RunUntilIdle();
}

// The window's pixels under `control`, row by row.
std::vector<std::uint32_t> PixelsUnder(win::HWND window, const vcl::TControl& control) {
    win::RECT at{};
    win::GetWindowRect(window, &at);
    const win::POINT origin = control.ClientToScreen({0, 0});
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < control.Height(); ++y) {
        for (int x = 0; x < control.Width(); ++x) {
            pixels.push_back(
                automation::WindowPixel(window, origin.x - at.left + x, origin.y - at.top + y));
        }
    }
    return pixels;
}

} // namespace

Driver& Driver::ReportLabels() {
    return Then([](Driver& d) {
        TForm1* form = d.Form();
        if (!Shown(form)) {
            return false;
        }
        automation::RunUntilIdle();
        d.Send("pane-face", FaceOf(*form->mReceive->Font()));
        for (vcl::TLabel* label : {form->Label1, form->Label4}) {
            const std::string name = label->Name();
            std::string caption = label->Caption();
            // Trailing blanks are dropped. For an all-blank caption find_last_not_of returns npos,
            // which wraps to 0 after the + 1, and the whole caption is erased.
            caption.erase(caption.find_last_not_of(' ') + 1);
            const int textWidth = TextWidth(*label->Font(), caption);
            d.Send("label-face", name + " " + FaceOf(*label->Font()));
            d.Send("label-fits", name + " " + (textWidth <= label->Width() ? "1" : "0"));
            const std::vector<std::uint32_t> shown = PixelsUnder(form->Handle(), *label);
            // Takes a second capture with the label hidden as the background to compare with. The
            // label is shown again and repainted before any counting, so the window is left as it
            // was found.
            label->SetVisible(false);
            RepaintNow(form->Handle());
            const std::vector<std::uint32_t> behind = PixelsUnder(form->Handle(), *label);
            label->SetVisible(true);
            RepaintNow(form->Handle());
            // A box is the label's own colour where the client shows something else.
            const win::COLORREF colour = vcl::ColorToRGB(label->Color());
            // The colour is packed as 0xRRGGBB to match the low 24 bits of each captured pixel.
            const std::uint32_t fill = (win::GetRValue(colour) << 16) |
                                       (win::GetGValue(colour) << 8) | win::GetBValue(colour);
            int box = 0;
            for (std::size_t i = 0; i < shown.size(); ++i) {
                // A pixel counts only when it has the label's colour and also differs from the
                // background. A label coloured like the client behind it counts 0.
                box += (shown[i] & 0xFFFFFF) == fill && shown[i] != behind[i] ? 1 : 0;
            }
            d.Send("label-box", name + " " + std::to_string(box));
        }
        return true;
    });
}

Driver& Driver::ReportPaneRows() {
    return Then([](Driver& d) {
        TForm1* form = d.Form();
        if (!Shown(form)) {
            return false;
        }
        automation::RunUntilIdle();
        const win::HWND pane = form->mReceive->Handle();
        // The text ends with a line break, so its last display line is empty.
        int last = static_cast<int>(win::SendMessageA(pane, win::EM_GETLINECOUNT, 0, 0)) - 1;
        while (last > 0 && edit_lines::DisplayLine(pane, last).empty()) {
            --last;
        }
        d.Send("pane-first", edit_lines::DisplayLine(pane, 0));
        d.Send("pane-last", edit_lines::DisplayLine(pane, last));
        return true;
    });
}

Driver& Driver::ClickFrameButton(vo::TVoBorderIcon icon) {
    return Then([icon](Driver& d) {
        if (!Shown(d.Form())) {
            return false;
        }
        if (vo::TVoForm* frame = FrameOf(d)) {
            const vo::TRect b = frame->GetCaptionButtonRect(icon);
            // An empty rectangle means the frame draws no such button. This is reported, and the
            // step is consumed.
            if (b.right <= b.left) {
                d.Send("error", "the frame shows no such caption button");
                return true;
            }
            win::RECT window{};
            win::GetWindowRect(d.Form()->Handle(), &window);
            vcl::testing::InjectClick(
                {window.left + (b.left + b.right) / 2, window.top + (b.top + b.bottom) / 2});
        }
        return true;
    });
}

Driver& Driver::DoubleClickCaption() {
    return Then([](Driver& d) {
        if (!Shown(d.Form())) {
            return false;
        }
        if (vo::TVoForm* frame = FrameOf(d)) {
            win::RECT window{};
            win::GetWindowRect(d.Form()->Handle(), &window);
            const auto at = PartPoint(*frame, vo::TvoWindowHitTest::qwhtCaption,
                                      window.right - window.left, window.bottom - window.top);
            if (!at) {
                d.Send("error", "no caption to double-click");
                return true;
            }
            backend::HeadlessBackend& screen = automation::Screen();
            screen.MovePointer({window.left + at->x, window.top + at->y});
            // Two press and release pairs are sent back to back, with no pause between them.
            for (int i = 0; i < 2; ++i) {
                screen.PressButton(backend::PointerButton::Left);
                screen.ReleaseButton(backend::PointerButton::Left);
            }
        }
        return true;
    });
}

Driver& Driver::DragFrame(vo::TvoWindowHitTest part, int dx, int dy) {
    return Then([part, dx, dy](Driver& d) {
        if (!Shown(d.Form())) {
            return false;
        }
        if (vo::TVoForm* frame = FrameOf(d)) {
            win::RECT window{};
            win::GetWindowRect(d.Form()->Handle(), &window);
            const auto at =
                PartPoint(*frame, part, window.right - window.left, window.bottom - window.top);
            if (!at) {
                d.Send("error", "no such part of the frame to drag");
                return true;
            }
            const win::POINT from{window.left + at->x, window.top + at->y};
            backend::HeadlessBackend& screen = automation::Screen();
            screen.MovePointer({from.x, from.y});
            screen.PressButton(backend::PointerButton::Left);
            constexpr int kSteps = 4;
            // Example: dx 40 moves the pointer to +10, +20, +30 and +40. With integer division dx
            // -3 gives 0, -1, -2 and -3.
            for (int i = 1; i <= kSteps; ++i) {
                screen.MovePointer({from.x + dx * i / kSteps, from.y + dy * i / kSteps});
            }
            screen.ReleaseButton(backend::PointerButton::Left);
        }
        return true;
    });
}

Driver& Driver::ReportLayout(std::string tag) {
    return Then([tag = std::move(tag)](Driver& d) {
        TForm1* form = d.Form();
        if (!Shown(form)) {
            return false;
        }
        win::RECT window{};
        win::GetWindowRect(form->Handle(), &window);
        d.Send("layout", tag + Words("window", window) +
                             Words("client", {0, 0, form->ClientWidth(), form->ClientHeight()}) +
                             Words("pane", form->mReceive->BoundsRect()) +
                             Words("upgrade", form->Button_Download->BoundsRect()) +
                             Words("quit", form->Button_Exit_System->BoundsRect()) +
                             Words("label", form->Label1->BoundsRect()) +
                             Words("bar", form->ProgressBar1->BoundsRect()));
        return true;
    });
}

// Matches against m_LastPane, which Observe refreshed on this tick, so the text must actually be
// in the pane.
Driver& Driver::WaitPane(std::string text) {
    return Then([text = std::move(text)](Driver& d) {
        return d.m_LastPane.find(text) != std::string::npos;
    });
}

// The deadline is set the first time the step runs, not when it is scheduled. Example: 500 ms
// waits from the tick the previous step finished. The shared pointer keeps one deadline across
// copies of the lambda.
Driver& Driver::WaitMs(unsigned milliseconds) {
    auto until = std::make_shared<std::int64_t>(0);
    return Then([until, milliseconds](Driver&) {
        if (*until == 0) {
            *until = MonotonicMs() + milliseconds;
        }
        return MonotonicMs() >= *until;
    });
}

// Retries until a box exists and the injected click succeeds. The box itself is reported by
// ObserveBox before this step runs.
Driver& Driver::AnswerBox() {
    return Then([](Driver&) {
        const win::HWND box = vcl::testing::FindMessageBox();
        return box != nullptr && vcl::testing::InjectMessageBoxClick(box);
    });
}

Driver& Driver::WaitBox() {
    return Then([](Driver&) { return vcl::testing::FindMessageBox() != nullptr; });
}

Driver& Driver::ReportSkin() {
    return Then([](Driver& d) {
        TForm1* form = d.Form();
        if (form == nullptr) {
            return false;
        }
        const auto* stylist = dynamic_cast<const vo::TVoStylist*>(form->VoStylist1);
        const auto* list = dynamic_cast<const vo::TVoThemeList*>(form->VoThemeList1);
        auto* link = dynamic_cast<vo::TVoThemeLink*>(form->VoThemeLink1);
        if (stylist == nullptr || list == nullptr || link == nullptr) {
            d.Send("error", "the skin components are not of their classes");
            return true;
        }
        d.Send("stylist-state", stylist->State());
        d.Send("current-theme", ThemeName(vo::CurrentTheme()));
        d.Send("link-theme", ThemeName(link->GetTheme()));
        // The "item" record holds the store name, the tag and whether the first stored theme's
        // bytes equal the built skin file.
        const vo::TVoThemeStream* item = list->Themes()->Items(0);
        const std::span<const std::uint8_t> stored = item->Stream().Bytes();
        d.Send("item", item->ThemeStore() + " " + std::to_string(item->Tag()) + " " +
                           (std::vector<std::uint8_t>(stored.begin(), stored.end()) ==
                                    FileBytes(VO_AQUA_SKIN)
                                ? "built-skin"
                                : "other-bytes"));
        const auto* frame = dynamic_cast<const vo::TVoForm*>(form->VoForm1);
        const auto* pane = dynamic_cast<const vo::TVoMemo*>(form->mReceive);
        const auto* upgrade = dynamic_cast<const vo::TVoButton*>(form->Button_Download);
        const auto* quit = dynamic_cast<const vo::TVoButton*>(form->Button_Exit_System);
        if (frame == nullptr || pane == nullptr || upgrade == nullptr || quit == nullptr) {
            d.Send("error", "the frame, the pane or a button is not of its skinned class");
            return true;
        }
        d.Send("draws-with", "frame " + WhichInstance(frame->Theme(), *link) + ", pane " +
                                 WhichInstance(pane->Theme(), *link) + ", buttons " +
                                 WhichInstance(upgrade->Theme(), *link) + " " +
                                 WhichInstance(quit->Theme(), *link));
        return true;
    });
}

Driver& Driver::Shoot(std::filesystem::path path) {
    return Then([path = std::move(path)](Driver& d) {
        TForm1* form = d.Form();
        if (form == nullptr || !form->HandleAllocated() || !win::IsWindowVisible(form->Handle())) {
            return false;
        }
        // The pane text is rewritten only when a time text matched, and Observe will stream that
        // rewritten text as the next "pane" record.
        const std::string pane = vcl::testing::MemoText(*form->mReceive);
        const std::string fixed =
            std::regex_replace(pane, std::regex(kTimeTextPattern), kFixedTimeText);
        if (fixed != pane) {
            form->mReceive->SetText(fixed);
        }
        automation::RunUntilIdle();
        win::RECT window{};
        win::GetWindowRect(form->Handle(), &window);
        // The whole screen is saved to `path`, read back, cropped to the window's screen rectangle
        // and written over the same file. Any failure sends an empty "shot" value.
        const std::optional<pictures::Picture> screen =
            automation::ScreenshotScreen(path.string()) ? pictures::ReadPng(path) : std::nullopt;
        const bool written =
            screen && pictures::WritePng(pictures::Crop(*screen, window.left, window.top,
                                                        window.right - window.left,
                                                        window.bottom - window.top),
                                         path);
        d.Send("shot", written ? path.string() : "");
        return true;
    });
}

// Each of these three setters only records a choice, which Run reads before the window is made.
Driver& Driver::NameImage(std::string path) {
    m_NamedImage = std::move(path);
    return *this;
}

Driver& Driver::KeepRecordsIn(std::filesystem::path path) {
    m_RecordsFile = std::move(path);
    return *this;
}

Driver& Driver::EmptyThemeItem() {
    m_EmptyThemeItem = true;
    return *this;
}

// Reports whether the upgrade button is enabled and the form's link is open, each as "1" or "0".
Driver& Driver::ReportState() {
    return Then([](Driver& d) {
        TForm1* form = d.Form();
        if (form == nullptr) {
            return false;
        }
        d.Send("upgrade-enabled", form->Button_Download->Enabled() ? "1" : "0");
        d.Send("port-open", form->Link().IsOpen() ? "1" : "0");
        return true;
    });
}

// Sends only on change. Because m_LastMax and m_LastPosition start at -1, the first observation
// with a form always sends "progress".
void Driver::Observe() {
    ObserveBox();
    TForm1* form = Form();
    if (form == nullptr || form->mReceive == nullptr) {
        return;
    }
    const std::string pane = vcl::testing::MemoText(*form->mReceive);
    if (pane != m_LastPane) {
        m_LastPane = pane;
        Send("pane", pane);
    }
    const vcl::TProgressBar& bar = *form->ProgressBar1;
    const int position = vcl::testing::ProgressPosition(bar);
    if (bar.Max() != m_LastMax || position != m_LastPosition) {
        m_LastMax = bar.Max();
        m_LastPosition = position;
        Send("progress", std::to_string(m_LastMax) + " " + std::to_string(position));
    }
}

// Each box handle is reported once, with its time, text, the visible top-level windows and the
// button and port state at that moment.
void Driver::ObserveBox() {
    const win::HWND box = vcl::testing::FindMessageBox();
    if (box == nullptr || box == m_LastBox) {
        return;
    }
    m_LastBox = box;
    SendTime("box-time");
    Send("box", vcl::testing::MessageBoxText(box));
    std::string visible;
    win::EnumWindows(&CollectVisible, reinterpret_cast<win::LPARAM>(&visible));
    Send("visible", visible);
    if (TForm1* form = Form(); form != nullptr && form->Button_Download != nullptr) {
        Send("box-upgrade-enabled", form->Button_Download->Enabled() ? "1" : "0");
        Send("box-port-open", form->Link().IsOpen() ? "1" : "0");
    }
}

void Driver::Run(const std::filesystem::path& workDir) {
    ::alarm(kWatchdogSeconds);
    if (::chdir(workDir.c_str()) != 0) {
        Send("error", "chdir");
        std::_Exit(5);
    }
    try {
        vcl::testing::UseHeadlessScreen();
        win::SetCaretBlinkTime(kNoBlinking);
        if (m_EmptyThemeItem) {
            RegisterEmptiedDescription();
        }
        ChooseImageFile(m_NamedImage);
        PrepareApplication();
        // Ticks observe until the last step; a final observation step keeps that going to the end.
        Then([](Driver&) { return false; });
        m_Script.Start();
        TForm1* form = nullptr;
        // Form() reads this local through m_FormSlot. CreateForm fills it in, and steps run inside
        // Application->Run, while the local is still alive.
        m_FormSlot = &form;
        std::string why;
        // Never freed: the process ends by _Exit, as the utility's does.
        static std::unique_ptr<TRecordDelivery> records;
        // Records are opened only when KeepRecordsIn named a file. If OpenRecordDelivery returns
        // nothing, the form is not told to keep records.
        if (!m_RecordsFile.empty()) {
            records = OpenRecordDelivery(m_RecordsFile.string(), workDir / "spool", why,
                                         TDeliveryTiming{});
        }
        vcl::Application->CreateForm(TForm1::StaticClass(), &form);
        if (records) {
            form->KeepRecordsWith(records.get(), "bench-window", "m640-upgrade test");
        }
        SendTime("created");
        vcl::Application->Run();
        // The message loop returning is treated as an error, because the scenarios expect the
        // process to end before it does.
        Send("error", "message loop ended");
    } catch (const std::exception& error) {
        Send("error", error.what());
    }
    std::_Exit(6);
}

} // namespace e2e
