// The classic colour scheme.
#include "platform/win/system/sys_colors.h"

#include "platform/win/gdi/detail/gdi_table.h"

#include <array>

namespace win {

using namespace detail;

namespace {

// Indexed by COLOR_ value from 0 to 30. The unnamed entry 25 keeps the later indices in step.
constexpr std::array<COLORREF, 31> kClassic = {
    RGB(212, 208, 200), // COLOR_SCROLLBAR
    RGB(58, 110, 165),  // COLOR_BACKGROUND
    RGB(10, 36, 106),   // COLOR_ACTIVECAPTION
    RGB(128, 128, 128), // COLOR_INACTIVECAPTION
    RGB(212, 208, 200), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(0, 0, 0),       // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(255, 255, 255), // COLOR_CAPTIONTEXT
    RGB(212, 208, 200), // COLOR_ACTIVEBORDER
    RGB(212, 208, 200), // COLOR_INACTIVEBORDER
    RGB(128, 128, 128), // COLOR_APPWORKSPACE
    RGB(10, 36, 106),   // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(212, 208, 200), // COLOR_BTNFACE
    RGB(128, 128, 128), // COLOR_BTNSHADOW
    RGB(128, 128, 128), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(212, 208, 200), // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),    // COLOR_3DDKSHADOW
    RGB(212, 208, 200), // COLOR_3DLIGHT
    RGB(0, 0, 0),       // COLOR_INFOTEXT
    RGB(255, 255, 225), // COLOR_INFOBK
    RGB(181, 181, 181), // 25: unnamed
    RGB(0, 0, 128),     // COLOR_HOTLIGHT
    RGB(166, 202, 240), // COLOR_GRADIENTACTIVECAPTION
    RGB(192, 192, 192), // COLOR_GRADIENTINACTIVECAPTION
    RGB(10, 36, 106),   // COLOR_MENUHILIGHT
    RGB(212, 208, 200), // COLOR_MENUBAR
};

} // namespace

DWORD GetSysColor(int index) {
    // An index out of range gives 0, which is the same value as black.
    if (index < 0 || index >= static_cast<int>(kClassic.size())) {
        return 0;
    }
    return kClassic[static_cast<std::size_t>(index)];
}

HBRUSH GetSysColorBrush(int index) {
    if (index < 0 || index >= static_cast<int>(kClassic.size())) {
        return nullptr;
    }
    // All 31 brushes are made together on the first in-range call and reused for the rest of the
    // process. Each index always yields the same handle.
    static const std::array<HBRUSH, kClassic.size()> brushes = [] {
        std::array<HBRUSH, kClassic.size()> made{};
        for (std::size_t i = 0; i < kClassic.size(); ++i) {
            auto brush = std::make_unique<BrushObject>();
            brush->style = 0; // BS_SOLID
            brush->color = kClassic[i];
            brush->stock = true;
            // Add takes the moved brush and returns the table key that becomes the handle.
            made[i] = ToHandle<HBRUSH>(Gdi().Add(std::move(brush)));
        }
        return made;
    }();
    return brushes[static_cast<std::size_t>(index)];
}

} // namespace win
