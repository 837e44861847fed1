// Reads arbitrary bytes as a resource database's text and as VO_SCALE's value; whatever is
// accepted must be a density within the bounds.
#include "platform/backend/screen_density.h"
#include "platform/backend/x11/x11_density.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

void CheckBounds(std::optional<int> density) {
    if (density &&
        (*density < backend::kLeastPixelsPerInch || *density > backend::kMostPixelsPerInch)) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckBounds(backend::x11::XftDpiOf(text.c_str()));
    CheckBounds(backend::DensityOfScale(text));
    CheckBounds(backend::DensityOfDpi(text));
    return 0;
}
