/*
 * Fills a caller's OSVERSIONINFOA with a fixed NT-family version and refuses any structure whose
 * declared size differs, so callers that branch on the reported version take the NT path.
 */
#include "platform/win/system/version.h"

#include "platform/win/error.h"

#include <cstring>

namespace win {

BOOL GetVersionExA(LPOSVERSIONINFOA lpVersionInformation) {
    if (lpVersionInformation == nullptr ||
        lpVersionInformation->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    // Reported as the version that the code above was written for.
    lpVersionInformation->dwMajorVersion = 5;
    lpVersionInformation->dwMinorVersion = 1;
    lpVersionInformation->dwBuildNumber = 2600;
    lpVersionInformation->dwPlatformId = VER_PLATFORM_WIN32_NT;
    // The service-pack string is always returned empty.
    std::memset(lpVersionInformation->szCSDVersion, 0, sizeof(lpVersionInformation->szCSDVersion));
    return TRUE;
}

} // namespace win
