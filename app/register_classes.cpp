#include "app/register_classes.h"

#include "firmware/Unit1.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/stdctrls.h"
#include "skin/controls/Vo_controls.h"
#include "skin/rv3/Theme_rv3.h"
#include "skin/theme/Vo_engine.h"

void RegisterMainWindowClasses() {
    // The plain controls of the description; its pane, buttons and frame are skinned ones, which
    // come with the skinned controls' registration, and its skin components with the engine's.
    vcl::RegisterClass(TForm1::StaticClass());
    vcl::RegisterClass(vcl::TLabel::StaticClass());
    vcl::RegisterClass(vcl::TProgressBar::StaticClass());
    vo::RegisterEngineClasses();
    vo::RegisterControlClasses();
    vo::RegisterRv3Theme();
}
