// m640-station: the flashing station as a window. The same station engine as m640-flash, with
// the same options, shown as a slot per port in the utility's skin; a re-plugged phone is
// flashed again until Stop.
#include "app/station_application.h"
#include "app/station_setup.h"
#include "firmware/image_file.h"
#include "firmware/station/station_options.h"
#include "platform/vcl/forms.h"
#include "platform/win/windowing/open_screen.h"
#include "station_window/station_form.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Printed ahead of the m640-flash usage text on --help, because this window program shares that
// program's options.
constexpr const char* kWindowUsage =
    "m640-station: the flashing station as a window. It takes the options of m640-flash below;\n"
    "a re-plugged phone is always flashed again (--watch), and --json does not apply.\n\n";

// True when VO_HEADLESS is set to any value, or when DISPLAY is set and not empty.
bool DisplayNamed() {
    const char* display = std::getenv("DISPLAY");
    return std::getenv("VO_HEADLESS") != nullptr || (display != nullptr && display[0] != '\0');
}

// Prints the reason with the program's name on standard error and hands back the exit status, so
// each refusal is a single return.
int Refuse(const std::string& text, int status) {
    std::fprintf(stderr, "m640-station: %s\n", text.c_str());
    return status;
}

} // namespace

// Exit statuses: 0 for help and version, 2 for wrong usage or an unusable log folder or record
// keepers, 1 for no display or an unreadable image, and otherwise the form's own status.
int main(int argc, char** argv) {
    const TStationArguments arguments =
        ParseStationArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (arguments.command == TStationCommand::Help) {
        std::fputs(kWindowUsage, stdout);
        std::fputs(kStationUsage, stdout);
        return 0;
    }
    if (arguments.command == TStationCommand::Version) {
        std::printf("m640-station %s\n", VO_VERSION);
        return 0;
    }
    if (arguments.command == TStationCommand::Bad) {
        return Refuse(arguments.error + " (see m640-station --help)", 2);
    }
    const TStationOptions& options = arguments.options;
    if (options.json) {
        return Refuse("--json is for m640-flash; the window shows every phone itself", 2);
    }
    // Checked before the image is read, so a terminal session fails fast with advice to use
    // m640-flash.
    if (!DisplayNamed()) {
        return Refuse("cannot open display (DISPLAY is not set): the station window needs a "
                      "desktop; on a terminal, use m640-flash",
                      1);
    }
    std::string why;
    auto image = ReadCheckedImage(options.image, why);
    if (!image) {
        return Refuse(why, 1);
    }
    // Every check and open happens before any window exists, so a failure is reported as text and
    // no screen is opened.
    if (!options.logDir.empty() && !CanWriteLogs(options.logDir, why)) {
        return Refuse("cannot write logs in " + options.logDir.string() + ": " + why, 2);
    }
    std::optional<TRecordKeepers> keepers = OpenKeepers(options, why);
    if (!keepers) {
        return Refuse(why, 2);
    }
    backend_host::OpenScreen();
    // Stays 1 when the form throws, because the catch only shows the exception.
    int status = 1;
    try {
        PrepareStationApplication();
        TStationForm* form = nullptr;
        vcl::Application->CreateForm(TStationForm::StaticClass(), &form);
        // Reads the image before it is moved into the form below; reversing the two steps would
        // hash an emptied vector.
        TRecordOrigin origin = OriginOf(options, *image, "m640-station " VO_VERSION);
        // Captures the options by copy, so the form can open a fresh set of keepers after main's
        // locals are gone.
        TOpenKeepers reopen = [options](std::string& reason) {
            return OpenKeepers(options, reason);
        };
        form->Begin({options, std::move(*image), std::move(origin), std::move(reopen)},
                    std::move(*keepers));
        vcl::Application->Run();
        status = form->ExitStatus();
    } catch (const vcl::Exception& error) {
        vcl::Application->ShowException(error);
    }
    return status;
}
