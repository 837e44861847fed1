/*
 * Prepares the application for the station window: registers the classes its description names,
 * then initialises the application object and sets its title and its icon from a resource. It must
 * run before the station form is created.
 */
#include "app/station_application.h"

#include "app/application.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/stdctrls.h"
#include "platform/vcl/streams.h"
#include "skin/controls/Vo_controls.h"
#include "skin/rv3/Theme_rv3.h"
#include "skin/theme/Vo_engine.h"
#include "station_window/station_form.h"

void PrepareStationApplication() {
    vcl::RegisterClass(TStationForm::StaticClass());
    vcl::RegisterClass(vcl::TLabel::StaticClass());
    vo::RegisterEngineClasses();
    vo::RegisterControlClasses();
    vo::RegisterRv3Theme();
    vcl::Application->Initialize();
    vcl::Application->SetTitle(kStationTitle);
    vcl::TResourceStream icon(kApplicationIconResource);
    vcl::Application->Icon()->LoadFromStream(icon);
}
