#include "skin/controls/Vo_controls.h"

namespace vo {

void RegisterControlClasses() {
    vcl::RegisterClass(TVoScrollBar::StaticClass());
    vcl::RegisterClass(TVoButton::StaticClass());
    RegisterButtonGlyphResources();
}

} // namespace vo
