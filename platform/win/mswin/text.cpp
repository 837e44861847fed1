// Our declarations of fonts and text on the real interface.
#include "platform/win/text/text.h"
#include "platform/win/text/code_pages.h"
#include "platform/win/text/detail/face_substitutes.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/win/mswin/bridge.h"

using mswin::Ours;
using mswin::Real;

namespace win {

namespace {

int CALLBACK NoteFamily(const ::LOGFONTA*, const ::TEXTMETRICA*, ::DWORD, ::LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool Installed(std::string_view face) {
    ::LOGFONTA query{};
    query.lfCharSet = DEFAULT_CHARSET;
    face.copy(query.lfFaceName, std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
    bool found = false;
    const ::HDC screen = ::GetDC(nullptr);
    ::EnumFontFamiliesExA(screen, &query, &NoteFamily, reinterpret_cast<::LPARAM>(&found), 0);
    ::ReleaseDC(nullptr, screen);
    return found;
}

// A face the system lacks is drawn with the one the substitution table names for it when that
// one is installed (the labels' round faces under Wine, say); otherwise the system chooses.
// Empty when the face stays.
std::string SubstituteFor(const char* face) {
    const std::string_view asked = face != nullptr ? face : "";
    const std::string_view substitute = detail::SubstituteNonSystemFace(asked);
    if (substitute != asked && !Installed(asked) && Installed(substitute)) {
        return std::string(substitute);
    }
    return {};
}

} // namespace

HFONT CreateFontIndirectA(const LOGFONTA* logFont) {
    if (logFont == nullptr) {
        return Ours<HFONT>(::CreateFontIndirectA(nullptr));
    }
    ::LOGFONTA font = *static_cast<const ::LOGFONTA*>(Real(logFont));
    if (const std::string face = SubstituteFor(font.lfFaceName); !face.empty()) {
        std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), '\0');
        face.copy(font.lfFaceName, std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
        // The font mapper puts the character set before the name; the substitute is a Western
        // face, and asked for in another set the mapper would pass it over.
        font.lfCharSet = DEFAULT_CHARSET;
    }
    return Ours<HFONT>(::CreateFontIndirectA(&font));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR faceName) {
    const std::string face = SubstituteFor(faceName);
    return Ours<HFONT>(::CreateFontA(Real(height), Real(width), Real(escapement), Real(orientation),
                                     Real(weight), Real(italic), Real(underline), Real(strikeOut),
                                     face.empty() ? Real(charSet) : DEFAULT_CHARSET,
                                     Real(outPrecision), Real(clipPrecision), Real(quality),
                                     Real(pitchAndFamily), face.empty() ? faceName : face.c_str()));
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics) {
    return Ours<BOOL>(::GetTextMetricsA(Real(dc), Real(metrics)));
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, SIZE* size) {
    return Ours<BOOL>(::GetTextExtentPoint32A(Real(dc), Real(text), Real(count), Real(size)));
}

int GetTextFaceA(HDC dc, int count, LPSTR faceName) {
    return Ours<int>(::GetTextFaceA(Real(dc), Real(count), Real(faceName)));
}

UINT SetTextAlign(HDC dc, UINT align) {
    return Ours<UINT>(::SetTextAlign(Real(dc), Real(align)));
}

UINT GetTextAlign(HDC dc) {
    return Ours<UINT>(::GetTextAlign(Real(dc)));
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
    return Ours<BOOL>(::TextOutA(Real(dc), Real(x), Real(y), Real(text), Real(count)));
}

BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                 const INT* dx) {
    return Ours<BOOL>(::ExtTextOutA(Real(dc), Real(x), Real(y), Real(options), Real(rect),
                                    Real(text), Real(count), Real(dx)));
}

int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
    return Ours<int>(::DrawTextA(Real(dc), Real(text), Real(count), Real(rect), Real(format)));
}

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar) {
    return Ours<int>(::MultiByteToWideChar(Real(CodePage), Real(dwFlags), Real(lpMultiByteStr),
                                           Real(cbMultiByte), Real(lpWideCharStr),
                                           Real(cchWideChar)));
}

} // namespace win
