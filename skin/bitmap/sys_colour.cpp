// The one place where a toolkit colour meets the core's colour scheme.
#include "skin/bitmap/Vo_bitmap.h"

#include "platform/win/sys_colors.h"

namespace vo {

win::COLORREF ColorToRGB(TColor color) {
    if ((color & 0x80000000) != 0) {
        return win::GetSysColor(static_cast<int>(color & 0xFF));
    }
    return color;
}

} // namespace vo
