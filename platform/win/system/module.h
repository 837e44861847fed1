// The process's own module. Window classes belong to a module: a class registered without one
// belongs to the process, and looking a class up without one finds only the system's classes.
#pragma once

#include "platform/win/types.h"

namespace win {

inline constexpr DWORD MAX_PATH = 260;

// The process's module for a null name; other modules are not found (ERROR_MOD_NOT_FOUND).
HMODULE GetModuleHandleA(LPCSTR lpModuleName);

// The full path of the process's executable (hModule null or the process's module), cut to nSize
// characters with its terminator: then the answer is nSize and ERROR_INSUFFICIENT_BUFFER.
// Without the path, 0; other modules: ERROR_MOD_NOT_FOUND.
DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize);

} // namespace win

namespace win::detail {

// The module the built-in window classes belong to.
HINSTANCE SystemModule();

} // namespace win::detail
