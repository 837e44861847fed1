/*
 * Closes kernel-object handles by removing them from one process-wide table; an unknown handle
 * sets ERROR_INVALID_HANDLE and returns FALSE.
 */
#include "platform/win/handle.h"

#include "platform/win/detail/handle_table.h"
#include "platform/win/error.h"

namespace win {

namespace detail {

HandleTable<KernelObject>& KernelHandles() {
    static HandleTable<KernelObject> table;
    return table;
}

} // namespace detail

BOOL CloseHandle(HANDLE hObject) {
    if (!detail::KernelHandles().Remove(reinterpret_cast<std::uintptr_t>(hObject))) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

} // namespace win
