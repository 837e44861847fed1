#include "tests/e2e/child_driver.h"

#include "app/application.h"
#include "firmware/Unit1.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/stdctrls.h"
#include "platform/win/automation/automation.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/window.h"
#include "skin/controls/Vo_controls.h"
#include "skin/theme/Vo_engine.h"
#include "tests/e2e/scene.h"
#include "tests/support/emptied_theme_item.h"
#include "tests/support/reference_pictures.h"

#include <climits>
#include <ctime>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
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

void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put <= 0) {
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
}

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
    return theme == vo::CurrentTheme() ? "current" : "another";
}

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
    static std::vector<std::uint8_t> emptied;
    emptied.assign(stored->begin(), stored->end());
    if (theme_item::EmptyStoredAquaItems(emptied) != 1) {
        throw std::runtime_error("the description holds no single stored Aqua item");
    }
    vcl::RegisterResource("TForm1", emptied);
}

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

std::int64_t MonotonicMs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

Driver::Driver(int reportFd) : m_Fd(reportFd) {
    m_Script.SetGiveUpTicks(UINT_MAX);
}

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

Driver& Driver::Then(std::function<bool(Driver&)> step) {
    m_Script.Then([this, step = std::move(step)] {
        Observe();
        return step(*this);
    });
    return *this;
}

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

Driver& Driver::WaitPane(std::string text) {
    return Then([text = std::move(text)](Driver& d) {
        return d.m_LastPane.find(text) != std::string::npos;
    });
}

Driver& Driver::WaitMs(unsigned milliseconds) {
    auto until = std::make_shared<std::int64_t>(0);
    return Then([until, milliseconds](Driver&) {
        if (*until == 0) {
            *until = MonotonicMs() + milliseconds;
        }
        return MonotonicMs() >= *until;
    });
}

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
        const std::string pane = vcl::testing::MemoText(*form->mReceive);
        const std::string fixed =
            std::regex_replace(pane, std::regex(kTimeTextPattern), kFixedTimeText);
        if (fixed != pane) {
            form->mReceive->SetText(fixed);
        }
        automation::RunUntilIdle();
        win::RECT window{};
        win::GetWindowRect(form->Handle(), &window);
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

Driver& Driver::EmptyThemeItem() {
    m_EmptyThemeItem = true;
    return *this;
}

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
        PrepareApplication();
        // Ticks observe until the last step; a final observation step keeps that going to the end.
        Then([](Driver&) { return false; });
        m_Script.Start();
        TForm1* form = nullptr;
        m_FormSlot = &form;
        vcl::Application->CreateForm(TForm1::StaticClass(), &form);
        SendTime("created");
        vcl::Application->Run();
        Send("error", "message loop ended");
    } catch (const std::exception& error) {
        Send("error", error.what());
    }
    std::_Exit(6);
}

} // namespace e2e
