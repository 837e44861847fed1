// The upgrade utility: one window, made from its embedded description, and the message loop. An
// option on the command line is answered on the terminal instead, without a display.
#include "accessibility/accessibility.h"
#include "app/application.h"
#include "app/command_line.h"
#include "firmware/Unit1.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/sysutils.h"
#include "platform/win/windowing/open_screen.h"

int main(int argc, char** argv) {
    const CommandLine line = ParseCommandLine(
        argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{});
    if (line.action != CommandAction::OpenWindow) {
        return RunCommandLine(line);
    }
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
