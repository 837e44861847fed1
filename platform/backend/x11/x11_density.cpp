#include "platform/backend/x11/x11_density.h"

#include "platform/backend/screen_density.h"

#include <X11/Xresource.h>

#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>

namespace backend::x11 {

namespace {

struct DatabaseCloser {
    void operator()(XrmDatabase database) const { XrmDestroyDatabase(database); }
};
using DatabasePtr = std::unique_ptr<std::remove_pointer_t<XrmDatabase>, DatabaseCloser>;

} // namespace

std::optional<int> XftDpiOf(const char* resources) {
    if (resources == nullptr) {
        return std::nullopt;
    }
    XrmInitialize();
    const DatabasePtr database(XrmGetStringDatabase(resources));
    if (!database) {
        return std::nullopt;
    }
    char* type = nullptr;
    XrmValue value{};
    if (XrmGetResource(database.get(), "Xft.dpi", "Xft.Dpi", &type, &value) == False ||
        value.addr == nullptr) {
        return std::nullopt;
    }
    const std::string_view text(value.addr, strnlen(value.addr, value.size));
    return DensityOfDpi(text);
}

std::optional<int> PublishedDensity(const Connection& connection) {
    return XftDpiOf(XResourceManagerString(connection.GetDisplay()));
}

} // namespace backend::x11
