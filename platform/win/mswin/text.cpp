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

// The advance of the triangle ▲ in the font `font` describes, as the system draws it (with the
// face it links in when the font's own face lacks the glyph); 0 when it cannot be measured.
int TriangleAdvance(const ::LOGFONTA& font) {
    const ::HFONT handle = ::CreateFontIndirectA(&font);
    const ::HDC dc = ::CreateCompatibleDC(nullptr);
    if (handle == nullptr || dc == nullptr) {
        ::DeleteObject(handle);
        ::DeleteDC(dc);
        return 0;
    }
    const ::HGDIOBJ previous = ::SelectObject(dc, handle);
    constexpr wchar_t kTriangle = 0x25B2;
    ::SIZE extent{};
    const bool measured = ::GetTextExtentPoint32W(dc, &kTriangle, 1, &extent) != FALSE;
    ::SelectObject(dc, previous);
    ::DeleteDC(dc);
    ::DeleteObject(handle);
    return measured ? extent.cx : 0;
}

::LOGFONTA WithFace(::LOGFONTA font, std::string_view face) {
    std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), '\0');
    face.copy(font.lfFaceName, std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
    // The font mapper puts the character set before the name; the substitutes are Western
    // faces, and asked for in another set the mapper would pass them over.
    font.lfCharSet = DEFAULT_CHARSET;
    return font;
}

// The face `font` is drawn with instead of the one it names; empty when that one stays.
//  - A face the system lacks: the one the substitution table names for it, when installed (the
//    labels' round faces under Wine, say); otherwise the system chooses.
//  - A face whose text carries geometric shapes (the pane's triangles): when the system's own
//    face for it draws them wider than the table's shapes face would, the face that carries both
//    the text and narrow shapes, when installed (Wine maps the pane's face to Liberation Sans,
//    whose triangles are an em wide and wrap the pane's rows of fifteen pairs).
std::string SubstituteFor(const ::LOGFONTA& font) {
    const std::string_view asked = font.lfFaceName;
    const std::string_view substitute = detail::SubstituteNonSystemFace(asked);
    if (substitute != asked && !Installed(asked) && Installed(substitute)) {
        return std::string(substitute);
    }
    const std::string_view shapes = detail::ShapesFace(asked);
    const std::string_view textAndShapes = detail::TextAndShapesFace(asked);
    if (shapes.empty() || textAndShapes.empty() || !Installed(shapes) ||
        !Installed(textAndShapes)) {
        return {};
    }
    if (TriangleAdvance(font) > TriangleAdvance(WithFace(font, shapes))) {
        return std::string(textAndShapes);
    }
    return {};
}

// Our text is UTF-8 whatever the font. The real A functions of GDI read the bytes in the code
// page of the selected font's character set (1252 for a Western face, under Wine too), so text
// goes to the W functions, converted here; malformed input becomes U+FFFD. `count` -1 means up
// to the terminator.
std::wstring Wide(LPCSTR text, int count) {
    if (text == nullptr || count == 0) {
        return {};
    }
    const int units = ::MultiByteToWideChar(CP_UTF8, 0, text, count, nullptr, 0);
    if (units <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text, count, wide.data(), units);
    if (count < 0) {
        wide.pop_back();
    }
    return wide;
}

int Units(const std::wstring& wide) {
    return static_cast<int>(wide.size());
}

} // namespace

HFONT CreateFontIndirectA(const LOGFONTA* logFont) {
    if (logFont == nullptr) {
        return Ours<HFONT>(::CreateFontIndirectA(nullptr));
    }
    ::LOGFONTA font = *static_cast<const ::LOGFONTA*>(Real(logFont));
    font.lfFaceName[LF_FACESIZE - 1] = '\0';
    if (const std::string face = SubstituteFor(font); !face.empty()) {
        font = WithFace(font, face);
    }
    return Ours<HFONT>(::CreateFontIndirectA(&font));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR faceName) {
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    font.lfItalic = static_cast<BYTE>(italic);
    font.lfUnderline = static_cast<BYTE>(underline);
    font.lfStrikeOut = static_cast<BYTE>(strikeOut);
    font.lfCharSet = static_cast<BYTE>(charSet);
    font.lfOutPrecision = static_cast<BYTE>(outPrecision);
    font.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    font.lfQuality = static_cast<BYTE>(quality);
    font.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (faceName != nullptr) {
        const std::string_view face = faceName;
        face.copy(font.lfFaceName, std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
    }
    return CreateFontIndirectA(&font);
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics) {
    return Ours<BOOL>(::GetTextMetricsA(Real(dc), Real(metrics)));
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, SIZE* size) {
    if (text == nullptr || count < 0) {
        return Ours<BOOL>(::GetTextExtentPoint32A(Real(dc), Real(text), Real(count), Real(size)));
    }
    const std::wstring wide = Wide(text, count);
    return Ours<BOOL>(::GetTextExtentPoint32W(Real(dc), wide.c_str(), Units(wide), Real(size)));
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
    if (text == nullptr || count < 0) {
        return Ours<BOOL>(::TextOutA(Real(dc), Real(x), Real(y), Real(text), Real(count)));
    }
    const std::wstring wide = Wide(text, count);
    return Ours<BOOL>(::TextOutW(Real(dc), Real(x), Real(y), wide.c_str(), Units(wide)));
}

// `dx` holds one advance per character, and a UTF-16 unit is one character of the system's text
// (none lies beyond the Basic Multilingual Plane).
BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                 const INT* dx) {
    const std::wstring wide = Wide(text, static_cast<int>(count));
    return Ours<BOOL>(::ExtTextOutW(Real(dc), Real(x), Real(y), Real(options), Real(rect),
                                    text == nullptr ? nullptr : wide.c_str(),
                                    static_cast<::UINT>(wide.size()), Real(dx)));
}

// A text that is written back (DT_MODIFYSTRING) stays in its own bytes.
int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
    if (text == nullptr || (format & DT_MODIFYSTRING) != 0) {
        return Ours<int>(::DrawTextA(Real(dc), Real(text), Real(count), Real(rect), Real(format)));
    }
    std::wstring wide = Wide(text, count);
    return Ours<int>(::DrawTextW(Real(dc), wide.data(), Units(wide), Real(rect), Real(format)));
}

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar) {
    return Ours<int>(::MultiByteToWideChar(Real(CodePage), Real(dwFlags), Real(lpMultiByteStr),
                                           Real(cbMultiByte), Real(lpWideCharStr),
                                           Real(cchWideChar)));
}

} // namespace win
