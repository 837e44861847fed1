// The windowing core's side of the notification-area icon.
#pragma once

#include "platform/backend/backend.h"

namespace win::detail {

// A click the backend reported on the notification-area icon: posts the shown entry's callback
// message (button down, then up; a second left click within the double-click time posts the
// double click in place of the down).
void HandleTrayClick(const backend::Event& click);

} // namespace win::detail
