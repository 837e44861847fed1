/*
 * Keeps the process's registry of window classes and answers the class functions declared in
 * window.h. One ClassTable, created on first use, owns every registered WindowClass through
 * unique_ptr. Register validates a WNDCLASSEXA and fills a new class from it; RegisterClassA first
 * converts the classic record into that form. Name lookups go through detail::FindClass, which
 * seeds the built-in classes before searching, and FindClassOf then applies the module rules.
 * Per-window queries reach the class through the window's windowClass pointer, so a class must
 * outlive its windows; UnregisterClassA enforces this through the class's windows count.
 */
#include "platform/win/controls/detail/system_classes.h"
#include "platform/win/error.h"
#include "platform/win/system/module.h"
#include "platform/win/windowing/detail/class_table.h"
#include "platform/win/windowing/detail/window_table.h"
#include "platform/win/windowing/window.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace win {

using detail::WindowClass;

namespace {

// Classes are kept in registration order. The vector owns them, so erasing an entry frees the
// class, and any WindowClass pointer to it becomes invalid.
struct ClassTable {
    std::vector<std::unique_ptr<WindowClass>> classes;
    // Atoms are handed out from 0xC000 upward, one per successful Register call. The counter never
    // goes back down when a class is unregistered.
    ATOM nextAtom = 0xC000;
};

ClassTable& Classes() {
    // A function-local static, built on the first call from any entry point.
    static ClassTable table;
    return table;
}

} // namespace

namespace detail {

// Searches every module's classes. A name passed as an atom is compared with the class atom; any
// other name is compared case-insensitively, so "button" and "BUTTON" find the same class.
WindowClass* FindClass(LPCSTR name) {
    // The built-in classes exist without anyone registering them.
    RegisterSystemClasses();
    if (name == nullptr) {
        return nullptr;
    }
    for (const auto& c : Classes().classes) {
        if (IS_INTRESOURCE(name) ? c->atom == reinterpret_cast<ULONG_PTR>(name)
                                 : strcasecmp(c->name.c_str(), name) == 0) {
            return c.get();
        }
    }
    return nullptr;
}

} // namespace detail

namespace {

// Upper bounds for the extra bytes a class may ask for; the interface caps them at 40 KB.
constexpr int kMaxExtraBytes = 40 * 1024;

ATOM Register(const WNDCLASSEXA& wc) {
    // Class names must be real, non-empty strings, because atoms are only ever assigned here.
    // Extra byte counts must lie within 0 to 40 KB.
    if (wc.lpszClassName == nullptr || IS_INTRESOURCE(wc.lpszClassName) ||
        wc.lpszClassName[0] == '\0' || wc.cbClsExtra < 0 || wc.cbWndExtra < 0 ||
        wc.cbClsExtra > kMaxExtraBytes || wc.cbWndExtra > kMaxExtraBytes) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The duplicate check spans all modules, since FindClass ignores the instance. A second module
    // cannot reuse a name that is already registered.
    if (detail::FindClass(wc.lpszClassName) != nullptr) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto c = std::make_unique<WindowClass>();
    c->atom = Classes().nextAtom++;
    c->name = wc.lpszClassName;
    c->style = wc.style;
    c->proc = wc.lpfnWndProc;
    c->wndExtra = wc.cbWndExtra;
    // A null instance stands for the calling executable's module handle.
    c->instance = wc.hInstance != nullptr ? wc.hInstance : GetModuleHandleA(nullptr);
    c->icon = wc.hIcon;
    c->iconSmall = wc.hIconSm;
    c->cursor = wc.hCursor;
    c->background = wc.hbrBackground;
    // Only a string menu name is kept. With an integer resource id, menuName stays empty, and
    // GetClassInfoExA later reports a null menu name.
    if (wc.lpszMenuName != nullptr && !IS_INTRESOURCE(wc.lpszMenuName)) {
        c->menuName = wc.lpszMenuName;
    }
    // Class extra bytes start zeroed. Their count is read back later from extra.size() rather than
    // being stored separately.
    c->extra.assign(static_cast<std::size_t>(wc.cbClsExtra), 0);
    // The atom is read before the move, because c is empty once it has been moved into the table.
    const ATOM atom = c->atom;
    Classes().classes.push_back(std::move(c));
    return atom;
}

// A lookup without a module finds only the system's classes; with one, that module's classes,
// the global ones and the system's.
WindowClass* FindClassOf(HINSTANCE instance, LPCSTR className) {
    WindowClass* c = detail::FindClass(className);
    // System classes match whatever module is asked for, including none.
    if (c == nullptr || c->instance == detail::SystemModule()) {
        return c;
    }
    if (instance == nullptr) {
        return nullptr;
    }
    // Other classes need the same module, or the CS_GLOBALCLASS style, which makes them visible to
    // every caller that names a module.
    return c->instance == instance || (c->style & CS_GLOBALCLASS) != 0 ? c : nullptr;
}

WindowClass* ClassOf(HWND hwnd) {
    detail::Window* w = detail::FromHandle(hwnd);
    return w == nullptr ? nullptr : w->windowClass;
}

} // namespace

ATOM RegisterClassA(const WNDCLASSA* wndClass) {
    if (wndClass == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // ex starts with the correct cbSize and a null small icon, so only the classic fields need
    // copying.
    WNDCLASSEXA ex;
    ex.style = wndClass->style;
    ex.lpfnWndProc = wndClass->lpfnWndProc;
    ex.cbClsExtra = wndClass->cbClsExtra;
    ex.cbWndExtra = wndClass->cbWndExtra;
    ex.hInstance = wndClass->hInstance;
    ex.hIcon = wndClass->hIcon;
    ex.hCursor = wndClass->hCursor;
    ex.hbrBackground = wndClass->hbrBackground;
    ex.lpszMenuName = wndClass->lpszMenuName;
    ex.lpszClassName = wndClass->lpszClassName;
    return Register(ex);
}

ATOM RegisterClassExA(const WNDCLASSEXA* wndClass) {
    if (wndClass == nullptr || wndClass->cbSize != sizeof(WNDCLASSEXA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Register(*wndClass);
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance) {
    WindowClass* c = FindClassOf(instance, className);
    if (c == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // windows counts the class's existing windows. Removing a class while it is above 0 would
    // leave those windows pointing at freed memory.
    if (c->windows > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    std::erase_if(Classes().classes, [c](const auto& p) { return p.get() == c; });
    return TRUE;
}

BOOL GetClassInfoExA(HINSTANCE instance, LPCSTR className, WNDCLASSEXA* wndClass) {
    const WindowClass* c = FindClassOf(instance, className);
    if (c == nullptr || wndClass == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    wndClass->style = c->style;
    wndClass->lpfnWndProc = c->proc;
    wndClass->cbClsExtra = static_cast<int>(c->extra.size());
    wndClass->cbWndExtra = c->wndExtra;
    wndClass->hInstance = c->instance;
    wndClass->hIcon = c->icon;
    wndClass->hCursor = c->cursor;
    wndClass->hbrBackground = c->background;
    // These pointers refer to the class's own strings. They stay valid only while the class is
    // registered and its name and menu are unchanged.
    wndClass->lpszMenuName = c->menuName.empty() ? nullptr : c->menuName.c_str();
    wndClass->lpszClassName = c->name.c_str();
    wndClass->hIconSm = c->iconSmall;
    return c->atom;
}

BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* wndClass) {
    WNDCLASSEXA ex;
    // The Ex query sets the last error on failure. The small icon it returns is dropped, because
    // the classic record has no field for it.
    if (wndClass == nullptr || !GetClassInfoExA(instance, className, &ex)) {
        return FALSE;
    }
    wndClass->style = ex.style;
    wndClass->lpfnWndProc = ex.lpfnWndProc;
    wndClass->cbClsExtra = ex.cbClsExtra;
    wndClass->cbWndExtra = ex.cbWndExtra;
    wndClass->hInstance = ex.hInstance;
    wndClass->hIcon = ex.hIcon;
    wndClass->hCursor = ex.hCursor;
    wndClass->hbrBackground = ex.hbrBackground;
    wndClass->lpszMenuName = ex.lpszMenuName;
    wndClass->lpszClassName = ex.lpszClassName;
    return TRUE;
}

int GetClassNameA(HWND hwnd, LPSTR name, int maxCount) {
    const WindowClass* c = ClassOf(hwnd);
    if (c == nullptr || name == nullptr || maxCount <= 0) {
        return 0;
    }
    // The name is truncated to leave room for the terminator. For example, "Button" with maxCount
    // 4 copies "But" and returns 3.
    const int count = std::min(static_cast<int>(c->name.size()), maxCount - 1);
    std::memcpy(name, c->name.data(), static_cast<std::size_t>(count));
    name[count] = '\0';
    return count;
}

ULONG_PTR GetClassLongPtrA(HWND hwnd, int index) {
    const WindowClass* c = ClassOf(hwnd);
    if (c == nullptr) {
        return 0;
    }
    switch (index) {
    case GCLP_MENUNAME:
        return reinterpret_cast<ULONG_PTR>(c->menuName.c_str());
    case GCLP_HBRBACKGROUND:
        return reinterpret_cast<ULONG_PTR>(c->background);
    case GCLP_HCURSOR:
        return reinterpret_cast<ULONG_PTR>(c->cursor);
    case GCLP_HICON:
        return reinterpret_cast<ULONG_PTR>(c->icon);
    case GCLP_HICONSM:
        return reinterpret_cast<ULONG_PTR>(c->iconSmall);
    case GCLP_HMODULE:
        return reinterpret_cast<ULONG_PTR>(c->instance);
    case GCL_CBWNDEXTRA:
        return static_cast<ULONG_PTR>(c->wndExtra);
    case GCL_CBCLSEXTRA:
        return c->extra.size();
    case GCLP_WNDPROC:
        return reinterpret_cast<ULONG_PTR>(c->proc);
    case GCL_STYLE:
        return c->style;
    case GCW_ATOM:
        return c->atom;
    default:
        break;
    }
    // Extra bytes are read one pointer-sized value at a time. With 16 extra bytes and an 8-byte
    // LONG_PTR, offsets 0 to 8 succeed, while offset 9 fails because 9 + 8 > 16.
    if (index >= 0 && static_cast<std::size_t>(index) + sizeof(LONG_PTR) <= c->extra.size()) {
        ULONG_PTR value = 0;
        std::memcpy(&value, c->extra.data() + index, sizeof value);
        return value;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
}

ULONG_PTR SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    WindowClass* c = ClassOf(hwnd);
    if (c == nullptr) {
        return 0;
    }
    // The previous value is read before any write, so every successful branch can return it.
    const ULONG_PTR old = GetClassLongPtrA(hwnd, index);
    switch (index) {
    case GCLP_HBRBACKGROUND:
        c->background = reinterpret_cast<HBRUSH>(value);
        return old;
    case GCLP_HCURSOR:
        c->cursor = reinterpret_cast<HCURSOR>(value);
        return old;
    case GCLP_HICON:
        c->icon = reinterpret_cast<HICON>(value);
        return old;
    case GCLP_HICONSM:
        c->iconSmall = reinterpret_cast<HICON>(value);
        return old;
    case GCLP_WNDPROC:
        c->proc = reinterpret_cast<WNDPROC>(value);
        return old;
    case GCL_STYLE:
        c->style = static_cast<UINT>(value);
        return old;
    default:
        break;
    }
    // The same bounds rule as the getter applies, so a write never runs past the end of the extra
    // bytes.
    if (index >= 0 && static_cast<std::size_t>(index) + sizeof(LONG_PTR) <= c->extra.size()) {
        std::memcpy(c->extra.data() + index, &value, sizeof value);
        return old;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
}

} // namespace win
