// The upgrade utility: one window, made from its embedded description, and the message loop. An
// option on the command line is answered on the terminal instead, without a display; an image's
// path names the image the window upgrades with.
#include "accessibility/accessibility.h"
#include "app/application.h"
#include "app/command_line.h"
#include "firmware/Unit1.h"
#include "firmware/image_lookup.h"
#include "firmware/phone_records.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/sysutils.h"
#include "platform/win/windowing/open_screen.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#ifndef _WIN32
#include "records/store/record_delivery.h"
#endif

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

#ifdef _WIN32
using TRecords = TRecordKeeper;
#else
using TRecords = TRecordDelivery;
#endif

// The keeper of the window's records, or nothing (and a status to end with) when they cannot be
// kept. A window closing waits for the store only briefly: it is a person's window.
std::unique_ptr<TRecords> OpenRecords(const std::optional<std::string>& records, int& status) {
    status = 0;
    if (!records) {
        return nullptr;
    }
#ifdef _WIN32
    std::fputs("m640-upgrade: this build keeps no record store; m640-flash --report does\n",
               stderr);
    status = 2;
    return nullptr;
#else
    std::string why;
    auto delivery = OpenRecordDelivery(*records == "default" ? "" : *records, {}, why,
                                       TDeliveryTiming{.closingWait = std::chrono::seconds(2)});
    if (!delivery) {
        std::fprintf(stderr, "m640-upgrade: cannot keep records: %s\n", why.c_str());
        status = 2;
    }
    return delivery;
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
    int status = 0;
    const auto records = OpenRecords(line.records, status);
    if (status != 0) {
        return status;
    }
    ChooseImageFile(line.image);
    // Without a usable display the process ends here, before the form reads its image.
    backend_host::OpenScreen();
    try {
        PrepareApplication();
        const auto accessible = accessibility::StartAccessibility();
        TForm1* form1 = nullptr;
        vcl::Application->CreateForm(TForm1::StaticClass(), &form1);
        if (records) {
            form1->KeepRecordsWith(records.get(), HostName(), "m640-upgrade " VO_VERSION);
        }
        vcl::Application->Run();
    } catch (const vcl::Exception& error) {
        vcl::Application->ShowException(error);
    }
    return 0;
}
