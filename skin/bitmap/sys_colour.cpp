// The one place where a toolkit colour meets the core's colour scheme.
#include "skin/bitmap/Vo_bitmap.h"

#include "platform/win/system/sys_colors.h"

#include <cstdint>

namespace vo {

win::COLORREF ColorToRGB(TColor color) {
    const auto bits = static_cast<std::uint32_t>(color);
    if ((bits & 0x80000000u) != 0) {
        return win::GetSysColor(static_cast<int>(bits & 0xFF));
    }
    return bits;
}

} // namespace vo
