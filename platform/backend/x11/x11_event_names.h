// X.h defines FocusIn, FocusOut and CursorShape as macros, which hide the backend's names of the
// same spelling in every file that includes an X header. These aliases are taken before that.
#pragma once

#include "platform/backend/backend.h"

#if defined(FocusIn) || defined(FocusOut) || defined(CursorShape)
#error "include x11_event_names.h before any X header"
#endif

namespace backend::x11 {

inline constexpr EventKind kFocusInEvent = EventKind::FocusIn;
inline constexpr EventKind kFocusOutEvent = EventKind::FocusOut;
using PointerShape = CursorShape;

} // namespace backend::x11
