// The upgrade utility: one window, made from its embedded description, and the message loop.
#include "app/register_classes.h"
#include "firmware/Unit1.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/sysutils.h"

int main() {
    try {
        Register_Main_Window_Classes();
        // Opens the screen before anything else: without a usable display the process ends here
        // with status 1, before the form reads its image.
        vcl::Application->Initialize();
        vcl::Application->SetTitle(Application_Title);
        TForm1* form1 = nullptr;
        vcl::Application->CreateForm(TForm1::StaticClass(), &form1);
        vcl::Application->Run();
    } catch (const vcl::Exception& error) {
        vcl::Application->ShowException(error);
    }
    return 0;
}
