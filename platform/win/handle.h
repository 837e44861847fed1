// Closing kernel-object handles: files and serial devices alike. Handles are small numbers that are
// never reused within a process, so a stale handle fails with ERROR_INVALID_HANDLE instead of
// reaching an object that took its place.
#pragma once

#include "platform/win/types.h"

namespace win {

BOOL CloseHandle(HANDLE hObject);

} // namespace win
