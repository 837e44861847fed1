// The registered window classes, the built-in ones included.
#pragma once

#include "platform/win/windowing/detail/window_object.h"

namespace win::detail {

// By name (case-insensitive) or by atom through MAKEINTRESOURCEA; null when unknown.
WindowClass* FindClass(LPCSTR name);

} // namespace win::detail
