/*
 * Registers the metaclasses of the theme list, stylist, theme link, collection and stream with the
 * vcl class registry.
 */
#include "skin/theme/Vo_engine.h"

namespace vo {

void RegisterEngineClasses() {
    vcl::RegisterClass(TVoThemeList::StaticClass());
    vcl::RegisterClass(TVoStylist::StaticClass());
    vcl::RegisterClass(TVoThemeLink::StaticClass());
    vcl::RegisterClass(TVoThemeCollection::StaticClass());
    vcl::RegisterClass(TVoThemeStream::StaticClass());
}

} // namespace vo
