/*
 * Loads the built Aqua skin and asks it where, on a window of the given size, the client area,
 * caption buttons and right border fall, so that tests can click where a person would. Button
 * spots are the centres of the rectangles the skin gives for an active standard window with six
 * buttons. The caption spot lies 20 pixels left of the roll-up button, at its height. The right
 * border is found by hit-testing.
 */
#include "tests/x11/app/skin_spots.h"

#include "skin/rv3/Theme_rv3.h"

#include <utility>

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
    const auto centre = [&](vo::TvoWindowButtonClass button) {
        const vo::TRect r = theme.WindowGetButtonRect(vo::qwscStandard, info, button, "default");
        return std::pair{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    const auto [closeX, closeY] = centre(vo::qwbClose);
    const auto [maximizeX, maximizeY] = centre(vo::qwbMax);
    const auto [rollupX, rollupY] = centre(vo::qwbRoll);
    const auto [minimizeX, minimizeY] = centre(vo::qwbMin);
    const vo::TRect roll =
        theme.WindowGetButtonRect(vo::qwscStandard, info, vo::qwbRoll, "default");
    // A button centred at x 0 or a client area with no width counts as a layout the skin could not
    // give, and the caller gets nothing rather than spots at the screen's corner.
    if (closeX == 0 || maximizeX == 0 || rollupX == 0 || minimizeX == 0 ||
        client.right <= client.left) {
        return std::nullopt;
    }
    SkinSpots spots{client.left, client.top,     closeX,  closeY, maximizeX, maximizeY, rollupX,
                    rollupY,     roll.left - 20, rollupY, 0,      minimizeX, minimizeY};
    // Scans at half height from the rightmost column inward, at most 31 columns (x from width-1
    // down to width-31), and keeps the first one the skin calls its right edge; if none is found,
    // 0 is left.
    for (int x = windowWidth - 1; x > windowWidth - 32 && spots.rightBorderX == 0; --x) {
        if (theme.WindowGetHitTest(vo::qwscStandard, info, x, windowHeight / 2, "default") ==
            vo::qwhtRight) {
            spots.rightBorderX = x;
        }
    }
    return spots;
}

} // namespace x11test
