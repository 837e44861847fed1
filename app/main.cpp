// The upgrade utility: one window, made from its embedded description, and the message loop. An
// option on the command line is answered on the terminal instead, without a display; an image's
// path names the image the window upgrades with.
#include "accessibility/accessibility.h"
#include "app/application.h"
#include "app/command_line.h"
#include "firmware/Unit1.h"
#include "firmware/image_lookup.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/sysutils.h"
#include "platform/win/windowing/open_screen.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Without any display the window cannot help; say what does. A display that is named but cannot
// be opened is reported when the screen opens. Windows always has its desktop.
bool DisplayNamed() {
#ifdef _WIN32
    return true;
#else
    const char* display = std::getenv("DISPLAY");
    return std::getenv("VO_HEADLESS") != nullptr || (display != nullptr && display[0] != '\0');
#endif
}

} // namespace

int main(int argc, char** argv) {
    const CommandLine line = ParseCommandLine(
        argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{});
    if (line.action != CommandAction::OpenWindow) {
        return RunCommandLine(line);
    }
    if (!DisplayNamed()) {
        std::fputs("m640-upgrade: cannot open display (DISPLAY is not set): the utility is a "
                   "window and needs a desktop. Start it from a desktop session, or upgrade "
                   "phones from this terminal with m640-flash (see man m640-flash).\n",
                   stderr);
        return 1;
    }
    ChooseImageFile(line.image);
    // Without a usable display the process ends here, before the form reads its image.
    backend_host::OpenScreen();
    try {
        PrepareApplication();
        const auto accessible = accessibility::StartAccessibility();
        TForm1* form1 = nullptr;
        vcl::Application->CreateForm(TForm1::StaticClass(), &form1);
        vcl::Application->Run();
    } catch (const vcl::Exception& error) {
        vcl::Application->ShowException(error);
    }
    return 0;
}
