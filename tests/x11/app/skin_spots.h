// Where the utility's skinned frame puts its client area, its caption buttons and its right
// border, found as a person finds them: from the skin the window wears, for the size the window
// has on the screen.
#pragma once

#include <optional>

namespace x11test {

struct SkinSpots {
    int clientLeft = 0; // window coordinates
    int clientTop = 0;
    int closeX = 0; // centre of the close button
    int closeY = 0;
    int maximizeX = 0; // centre of the maximize (or restore) button
    int maximizeY = 0;
    int rollupX = 0; // centre of the roll-up button
    int rollupY = 0;
    int captionX = 0; // a point of the caption between its text and its buttons
    int captionY = 0;
    int rightBorderX = 0; // the right border at half the window's height; 0 when none is there
    int minimizeX = 0;    // centre of the minimize button
    int minimizeY = 0;
};

// Empty when the built skin cannot be read.
[[nodiscard]] std::optional<SkinSpots> AquaSpots(int windowWidth, int windowHeight);

} // namespace x11test
