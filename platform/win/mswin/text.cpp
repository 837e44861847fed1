// Our declarations of fonts and text on the real interface.
#include "platform/win/text/text.h"
#include "platform/win/text/code_pages.h"

#include "platform/win/mswin/bridge.h"

using mswin::Ours;
using mswin::Real;

namespace win {

HFONT CreateFontIndirectA(const LOGFONTA* logFont) {
    return Ours<HFONT>(::CreateFontIndirectA(Real(logFont)));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR faceName) {
    return Ours<HFONT>(::CreateFontA(Real(height), Real(width), Real(escapement), Real(orientation),
                                     Real(weight), Real(italic), Real(underline), Real(strikeOut),
                                     Real(charSet), Real(outPrecision), Real(clipPrecision),
                                     Real(quality), Real(pitchAndFamily), Real(faceName)));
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
