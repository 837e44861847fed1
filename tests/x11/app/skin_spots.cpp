#include "tests/x11/app/skin_spots.h"

#include "skin/rv3/Theme_rv3.h"

namespace x11test {

std::optional<SkinSpots> AquaSpots(int windowWidth, int windowHeight) {
    vo::TVoSkinFile theme;
    if (!theme.LoadFromFile(VO_AQUA_SKIN)) {
        return std::nullopt;
    }
    const vo::TRect window{0, 0, windowWidth, windowHeight};
    const vo::TRect client = theme.WindowGetClientRect(vo::qwscStandard, window, "default");
    vo::TvoWindowInfo info;
    info.Rect = window;
    info.States = vo::TvoWindowDrawStates{vo::qwdsActive};
    info.Buttons = vo::TvoWindowButtons{vo::qwbSysMenu, vo::qwbClose, vo::qwbMin,
                                        vo::qwbMax,     vo::qwbRoll,  vo::qwbTray};
    const vo::TRect close =
        theme.WindowGetButtonRect(vo::qwscStandard, info, vo::qwbClose, "default");
    if (close.right <= close.left || client.right <= client.left) {
        return std::nullopt;
    }
    return SkinSpots{client.left, client.top, (close.left + close.right) / 2,
                     (close.top + close.bottom) / 2};
}

} // namespace x11test
