// Where the utility's skinned frame puts its client area and its close button, found as a person
// finds them: from the skin the window wears, for the size the window has on the screen.
#pragma once

#include <optional>

namespace x11test {

struct SkinSpots {
    int clientLeft = 0; // window coordinates
    int clientTop = 0;
    int closeX = 0; // centre of the close button
    int closeY = 0;
};

// Empty when the built skin cannot be read.
[[nodiscard]] std::optional<SkinSpots> AquaSpots(int windowWidth, int windowHeight);

} // namespace x11test
