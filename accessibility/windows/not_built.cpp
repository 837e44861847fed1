// Not built for Windows yet: the same tree is to be answered through WM_GETOBJECT and
// IAccessible (ARCHITECTURE.md, "Accessibility"). Until then the Windows executable starts
// nothing, and a screen reader sees the window as one unnamed surface.
#include "accessibility/accessibility.h"

namespace accessibility {

std::unique_ptr<Accessibility> StartAccessibility() {
    return nullptr;
}

} // namespace accessibility
