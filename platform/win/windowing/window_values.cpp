// Window data: the values GetWindowLong and SetWindowLong read and write (procedure, instance,
// parent or owner, identifier, styles, user data and the class's extra bytes), and calls to a
// procedure taken from them.
#include "platform/win/windowing/window.h"

#include "platform/win/error.h"
#include "platform/win/windowing/detail/window_geometry.h"
#include "platform/win/windowing/detail/window_table.h"

#include <cstring>

namespace win {

using detail::FromHandle;
using detail::Window;

namespace {

// Copies size bytes from the window's extra bytes at index. A 4-byte read is narrowed to LONG and
// sign-extended, so all bits set reads as -1.
LONG_PTR ExtraValue(const Window* w, int index, std::size_t size) {
    LONG_PTR value = 0;
    std::memcpy(&value, w->extra.data() + index, size);
    if (size == sizeof(LONG)) {
        value = static_cast<LONG>(value);
    }
    return value;
}

bool ExtraIndexFits(const Window* w, int index, std::size_t size) {
    // Negative indices are rejected before the cast, so they cannot wrap into a huge size_t.
    // Example: with 8 extra bytes, index 4 and size 8 gives 12, which is greater than 8, so the
    // read is refused.
    return index >= 0 && static_cast<std::size_t>(index) + size <= w->extra.size();
}

// WM_STYLECHANGING lets the procedure edit change.styleNew before it is stored. If the procedure
// destroys the window, the result is 0. A window with neither top-level data nor a parent always
// keeps WS_CLIPSIBLINGS. The old style comes back sign-extended from LONG.
LONG_PTR SetStyle(Window* w, int index, DWORD value) {
    DWORD& field = index == GWL_STYLE ? w->style : w->exStyle;
    STYLESTRUCT change{field, value};
    detail::Send(w, WM_STYLECHANGING, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&change));
    if (!detail::IsAlive(w)) {
        return 0;
    }
    const DWORD old = field;
    field = change.styleNew;
    if (index == GWL_STYLE && w->top == nullptr && w->parent == nullptr) {
        field |= WS_CLIPSIBLINGS;
    }
    detail::Send(w, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    return static_cast<LONG_PTR>(static_cast<LONG>(old));
}

LONG_PTR GetLong(HWND hwnd, int index, std::size_t size) {
    const Window* w = FromHandle(hwnd);
    if (w == nullptr) {
        return 0;
    }
    // Named indices are handled first. Any other index is an offset into the class's extra bytes.
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(w->parent != nullptr  ? w->parent->handle
                                          : w->owner != nullptr ? w->owner->handle
                                                                : nullptr);
    case GWLP_ID:
        return w->id;
    case GWL_STYLE:
        return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(w->exStyle);
    case GWLP_USERDATA:
        return w->userData;
    default:
        break;
    }
    if (!ExtraIndexFits(w, index, size)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return ExtraValue(w, index, size);
}

LONG_PTR SetLong(HWND hwnd, int index, LONG_PTR value, std::size_t size) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr) {
        return 0;
    }
    LONG_PTR old = 0;
    switch (index) {
    case GWLP_WNDPROC:
        old = reinterpret_cast<LONG_PTR>(w->proc);
        w->proc = reinterpret_cast<WNDPROC>(value);
        return old;
    case GWLP_HINSTANCE:
        old = reinterpret_cast<LONG_PTR>(w->instance);
        w->instance = reinterpret_cast<HINSTANCE>(value);
        return old;
    case GWLP_HWNDPARENT:
        // The old value is read before the change. Only a window without a parent takes a new
        // owner, and the owner becomes the top-level that contains the given window.
        old = GetLong(hwnd, index, size);
        if (w->parent == nullptr) {
            w->owner = detail::TopLevelOf(detail::FromHandleQuiet(reinterpret_cast<HWND>(value)));
        }
        return old;
    case GWLP_ID:
        old = w->id;
        w->id = value;
        return old;
    case GWLP_USERDATA:
        old = w->userData;
        w->userData = value;
        return old;
    case GWL_STYLE:
    case GWL_EXSTYLE:
        return SetStyle(w, index, static_cast<DWORD>(value));
    default:
        break;
    }
    if (!ExtraIndexFits(w, index, size)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    old = ExtraValue(w, index, size);
    // Writes only size bytes, so a LONG write leaves the rest of an 8-byte slot untouched.
    std::memcpy(w->extra.data() + index, &value, size);
    return old;
}

} // namespace

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (proc == nullptr) {
        return 0;
    }
    // Holding a ProcedureCall keeps windows that are retired during the call from being freed.
    const detail::ProcedureCall call;
    return proc(hwnd, msg, wParam, lParam);
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
    return GetLong(hwnd, index, sizeof(LONG_PTR));
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    return SetLong(hwnd, index, value, sizeof(LONG_PTR));
}

// The LONG forms read and write 4-byte slots in the extra bytes.
LONG GetWindowLongA(HWND hwnd, int index) {
    return static_cast<LONG>(GetLong(hwnd, index, sizeof(LONG)));
}

LONG SetWindowLongA(HWND hwnd, int index, LONG value) {
    return static_cast<LONG>(SetLong(hwnd, index, value, sizeof(LONG)));
}

} // namespace win
