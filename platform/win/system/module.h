// The process's own module. Window classes belong to a module: a class registered without one
// belongs to the process, and looking a class up without one finds only the system's classes.
#pragma once

#include "platform/win/types.h"

namespace win {

// The process's module for a null name; other modules are not found (ERROR_MOD_NOT_FOUND).
HMODULE GetModuleHandleA(LPCSTR lpModuleName);

} // namespace win

namespace win::detail {

// The module the built-in window classes belong to.
HINSTANCE SystemModule();

} // namespace win::detail
