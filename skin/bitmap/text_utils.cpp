// Text helpers that measure with the font selected into a device context.
#include "skin/bitmap/Vo_utils.h"

#include "platform/win/text.h"

namespace vo {

std::string FormatStr(win::HDC dc, const std::string& text, int maxWidth) {
    const auto textWidth = [dc](std::string_view s) {
        win::SIZE size;
        win::GetTextExtentPoint32(dc, s.data(), static_cast<int>(s.size()), &size);
        return static_cast<int>(size.cx);
    };
    return FormatStr(textWidth, text, maxWidth);
}

} // namespace vo
