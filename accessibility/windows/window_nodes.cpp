#include "accessibility/windows/window_nodes.h"

#include "platform/vcl/controls.h"

namespace accessibility {

std::optional<NodeKey> NodeOfWindow(win::HWND hwnd) {
    // Keys name a toolkit control by its TControl address, as its form lists it.
    const vcl::TControl* control = vcl::TWinControl::FindControl(hwnd);
    const NodeKey key = control != nullptr ? NodeKey{NodeKey::Kind::Control, control}
                                           : NodeKey{NodeKey::Kind::Window, hwnd};
    if (ControlFor(key) == nullptr) {
        return std::nullopt;
    }
    return key;
}

} // namespace accessibility
