// A window's place among its siblings, which destruction and a change of parent both give up.
#pragma once

#include "platform/win/windowing/detail/window_object.h"

namespace win::detail {

// Takes the window out of its parent's children or the top-levels' stacking order.
void Unlink(Window* window);

} // namespace win::detail
