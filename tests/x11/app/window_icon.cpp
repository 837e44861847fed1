// The toolkit's headers come before Xlib's, whose macros (Bool, None) would spoil them.
#include "platform/vcl/graphics_codec.h"
#include "platform/vcl/streams.h"

#include "tests/x11/app/window_icon.h"

#include <X11/Xatom.h>

#include <climits>

namespace x11test {

std::vector<std::uint32_t> WindowManagerIcon(Display* display, Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<std::uint32_t> values;
    // Asks for up to LONG_MAX/4 32-bit units from offset 0, which takes the whole property
    // whatever its length; a property that is not CARDINAL yields no values.
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0,
                           LONG_MAX / 4, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        // Format-32 data arrive as longs on the client side.
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        // The format check sits in the loop condition, so a property of another format gives an
        // empty vector while its buffer is still freed below.
        for (unsigned long i = 0; format == 32 && i < count; ++i) {
            values.push_back(static_cast<std::uint32_t>(longs[i]));
        }
    }
    if (data != nullptr) {
        XFree(data);
    }
    return values;
}

std::vector<std::uint32_t> BuiltIcon(int side) {
    vcl::TFileStream file(VO_APP_ICON, vcl::fmOpenRead);
    const vcl::detail::TDecodedImage icon = vcl::detail::ReadIco(file, side);
    // The width and height written are the decoded image's own, not `side`, so an icon decoded at
    // another size differs from the window's icon in the first two values.
    std::vector<std::uint32_t> values{static_cast<std::uint32_t>(icon.width),
                                      static_cast<std::uint32_t>(icon.height)};
    values.insert(values.end(), icon.pixels.begin(), icon.pixels.end());
    return values;
}

} // namespace x11test
