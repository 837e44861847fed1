// The upgrade utility: one window, made from its embedded description, and the message loop.
#include "app/application.h"
#include "firmware/Unit1.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/sysutils.h"
#include "platform/win/windowing/open_screen.h"

int main() {
    // Without a usable display the process ends here, before the form reads its image.
    backend_host::OpenScreen();
    try {
        PrepareApplication();
        TForm1* form1 = nullptr;
        vcl::Application->CreateForm(TForm1::StaticClass(), &form1);
        vcl::Application->Run();
    } catch (const vcl::Exception& error) {
        vcl::Application->ShowException(error);
    }
    return 0;
}
