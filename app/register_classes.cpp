#include "app/register_classes.h"

#include "firmware/Unit1.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/stdctrls.h"
#include "skin/controls/Vo_controls.h"
#include "skin/rv3/Theme_rv3.h"
#include "skin/theme/Vo_engine.h"

void RegisterMainWindowClasses() {
    vcl::RegisterClass(TForm1::StaticClass());
    vcl::RegisterClass(vcl::TLabel::StaticClass());
    vcl::RegisterClass(vcl::TProgressBar::StaticClass());
    vcl::RegisterClass(vcl::TMemo::StaticClass());
    vcl::RegisterClass(vcl::TButton::StaticClass());
    vo::RegisterEngineClasses();
    vo::RegisterControlClasses();
    vo::RegisterRv3Theme();
}
