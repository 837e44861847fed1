#include "skin/controls/Vo_controls.h"

namespace vo {

void RegisterControlClasses() {
    vcl::RegisterClass(TVoScrollBar::StaticClass());
}

} // namespace vo
