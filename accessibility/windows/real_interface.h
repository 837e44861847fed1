// The real interface's headers for the Windows answer, included after our own declarations (the
// real headers turn many of our names into macros). Only accessibility/windows sees them here:
// COM objects are the real interface's by nature, so this folder cannot go through our mapping.
#pragma once

#include "accessibility/accessible_control.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <oleacc.h>

namespace accessibility {

inline HWND RealWindow(win::HWND hwnd) {
    return reinterpret_cast<HWND>(hwnd);
}

inline win::HWND OurWindow(HWND hwnd) {
    return reinterpret_cast<win::HWND>(hwnd);
}

} // namespace accessibility
