// upgrade-demo DIR: runs the utility's main window on the headless screen in DIR (which holds the
// image file) and does what a person would: presses "Upgrade", waits for the final message box,
// answers it and presses "Quit". It writes DIR/before.png, DIR/after.png (the screen with the
// final box) and DIR/pane.txt (the message pane's final text). The utility ends the process
// itself, with exit code 0, as it always does.
#include "app/application.h"
#include "firmware/Unit1.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"
#include "platform/vcl/testing/testing.h"
#include "platform/win/automation/automation.h"
#include "platform/win/windowing/window.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace vt = vcl::testing;

// Long enough for a port that shows up late and a paced transfer of the smallest image.
constexpr unsigned kWatchdogSeconds = 900;

bool IsShown(TForm1* form) {
    return form != nullptr && form->HandleAllocated() && win::IsWindowVisible(form->Handle());
}

void Shoot(const fs::path& path) {
    automation::RunUntilIdle();
    if (!automation::ScreenshotScreen(path.string())) {
        std::fprintf(stderr, "upgrade-demo: cannot write %s\n", path.c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: upgrade-demo DIR\n", stderr);
        return 2;
    }
    const fs::path dir = fs::absolute(argv[1]);
    if (::chdir(dir.c_str()) != 0) {
        std::fprintf(stderr, "upgrade-demo: cannot enter %s\n", dir.c_str());
        return 2;
    }
    ::alarm(kWatchdogSeconds);
    // The demo runs on the in-memory screen whatever DISPLAY says.
    ::setenv("VO_HEADLESS", "1", 1);
    try {
        vt::UseHeadlessScreen();
        PrepareApplication();
        TForm1* form = nullptr;
        vt::TScript script(50);
        script.SetGiveUpTicks(kWatchdogSeconds * 20);
        script
            .Then([&] {
                if (const win::HWND box = vt::FindMessageBox(); box != nullptr && !IsShown(form)) {
                    // The start-up test refused the image; the utility ends once this is answered.
                    std::printf("start-up box: \"%s\"\n", vt::MessageBoxText(box).c_str());
                    std::fflush(stdout);
                    vt::InjectMessageBoxClick(box);
                    return false;
                }
                if (!IsShown(form)) {
                    return false;
                }
                Shoot(dir / "before.png");
                vt::InjectClick(vt::ControlCentre(*form->Button_Download));
                return true;
            })
            .Then([&] {
                const win::HWND box = vt::FindMessageBox();
                if (box == nullptr) {
                    return false;
                }
                Shoot(dir / "after.png");
                std::ofstream(dir / "pane.txt") << vt::MemoText(*form->mReceive);
                std::printf("final box: \"%s\"\nscreenshots: %s %s\npane text: %s\n",
                            vt::MessageBoxText(box).c_str(), (dir / "before.png").c_str(),
                            (dir / "after.png").c_str(), (dir / "pane.txt").c_str());
                std::fflush(stdout);
                return vt::InjectMessageBoxClick(box);
            })
            .Then([&] {
                vt::InjectClick(vt::ControlCentre(*form->Button_Exit_System));
                return true;
            });
        script.Start();
        vcl::Application->CreateForm(TForm1::StaticClass(), &form);
        vcl::Application->Run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "upgrade-demo: %s\n", error.what());
    }
    return 0;
}
