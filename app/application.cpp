#include "app/application.h"

#include "app/register_classes.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/streams.h"

void PrepareApplication() {
    RegisterMainWindowClasses();
    vcl::Application->Initialize();
    vcl::Application->SetTitle(kApplicationTitle);
    // Forms without an icon of their own show the application's, in their caption and to the
    // window manager.
    vcl::TResourceStream icon(kApplicationIconResource);
    vcl::Application->Icon()->LoadFromStream(icon);
}
