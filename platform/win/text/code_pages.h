// Converting text in a code page to UTF-16. The process code page (CP_ACP) is UTF-8 on our
// platform, as the Windows build's manifest makes it there.
#pragma once

#include "platform/win/types.h"

namespace win {

using LPWSTR = WCHAR*;

inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_UTF8 = 65001;

inline constexpr DWORD MB_ERR_INVALID_CHARS = 0x00000008;

// The number of UTF-16 units written (or needed, when cchWideChar is 0); 0 on failure:
// ERROR_INVALID_PARAMETER for an unknown code page or bad sizes, ERROR_INSUFFICIENT_BUFFER,
// ERROR_NO_UNICODE_TRANSLATION for invalid input with MB_ERR_INVALID_CHARS (without it, each
// invalid sequence becomes U+FFFD). cbMultiByte -1 converts up to and including the terminator.
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar);

} // namespace win
