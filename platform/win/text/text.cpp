// Logical fonts, metrics, TextOut and ExtTextOut.
#include "platform/win/text/text.h"

#include "platform/unicode/utf8.h"
#include "platform/win/error.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/text/detail/text_layout.h"

#include <cstring>

namespace win {

using namespace detail;

namespace {

// A null pointer or a count of zero or less gives empty text rather than an error.
std::string_view TextOf(LPCSTR text, int count) {
    if (text == nullptr || count <= 0) {
        return {};
    }
    return std::string_view(text, static_cast<std::size_t>(count));
}

} // namespace

HFONT CreateFontIndirectA(const LOGFONTA* logFont) {
    if (logFont == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto font = std::make_unique<FontObject>();
    // All 32 bytes are copied and the last is forced to NUL, so a name that fills the array is cut
    // to 31 bytes.
    std::memcpy(font->faceName.data(), logFont->lfFaceName, LF_FACESIZE);
    font->faceName[LF_FACESIZE - 1] = '\0';
    font->height = logFont->lfHeight;
    font->width = logFont->lfWidth;
    font->escapement = logFont->lfEscapement;
    font->orientation = logFont->lfOrientation;
    font->weight = logFont->lfWeight;
    font->italic = logFont->lfItalic != 0;
    font->underline = logFont->lfUnderline != 0;
    font->strikeOut = logFont->lfStrikeOut != 0;
    font->charSet = logFont->lfCharSet;
    font->outPrecision = logFont->lfOutPrecision;
    font->clipPrecision = logFont->lfClipPrecision;
    font->quality = logFont->lfQuality;
    font->pitchAndFamily = logFont->lfPitchAndFamily;
    return ToHandle<HFONT>(Gdi().Add(std::move(font)));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR faceName) {
    // The default member initializers zero the face name, so a null faceName gives an empty name.
    // strncpy of at most 31 bytes always leaves the final terminator.
    LOGFONTA lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    // Flags are normalized to 0 or 1. The other DWORD fields are truncated to their low byte.
    lf.lfItalic = static_cast<BYTE>(italic != 0);
    lf.lfUnderline = static_cast<BYTE>(underline != 0);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (faceName != nullptr) {
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    }
    return CreateFontIndirectA(&lf);
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics) {
    DcObject* d = FindDc(dc);
    if (d == nullptr || metrics == nullptr) {
        // A null metrics pointer is reported as an invalid handle too.
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const FontResolved& font = SelectedFont(*d);
    // tmOverhang and tmExternalLeading stay 0. The character range, aspect and charset are fixed
    // values that do not depend on the selected font.
    TEXTMETRICA tm;
    tm.tmHeight = font.Height();
    tm.tmAscent = font.ascent;
    tm.tmDescent = font.descent;
    tm.tmInternalLeading = font.internalLeading;
    tm.tmExternalLeading = 0;
    tm.tmAveCharWidth = font.aveCharWidth;
    tm.tmMaxCharWidth = font.maxCharWidth;
    tm.tmWeight = font.weight;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = font.italic ? 0xFF : 0;
    tm.tmUnderlined = font.underline ? 0xFF : 0;
    tm.tmStruckOut = font.strikeOut ? 0xFF : 0;
    tm.tmPitchAndFamily = VARIABLE_PITCH | 0x04 | FF_SWISS; // TMPF_TRUETYPE
    tm.tmCharSet = ANSI_CHARSET;
    *metrics = tm;
    return TRUE;
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, SIZE* size) {
    DcObject* d = FindDc(dc);
    // Null text is accepted only with a count of 0, which measures as width 0.
    if (d == nullptr || size == nullptr || count < 0 || (text == nullptr && count > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const FontResolved& font = SelectedFont(*d);
    size->cx = MeasureText(font, TextOf(text, count));
    // The height is the font's cell height whatever the text, even for empty text.
    size->cy = font.Height();
    return TRUE;
}

int GetTextFaceA(HDC dc, int count, LPSTR faceName) {
    DcObject* d = FindDc(dc);
    if (d == nullptr) {
        return 0;
    }
    const std::string& family = SelectedFont(*d).family;
    // Without a buffer, returns the length needed including the terminator. With a buffer, returns
    // the bytes copied without it, cut to fit count - 1.
    if (faceName == nullptr) {
        return static_cast<int>(family.size()) + 1;
    }
    if (count <= 0) {
        return 0;
    }
    const std::size_t n = std::min(family.size(), static_cast<std::size_t>(count - 1));
    std::memcpy(faceName, family.data(), n);
    faceName[n] = '\0';
    return static_cast<int>(n);
}

UINT SetTextAlign(HDC dc, UINT align) {
    DcObject* d = FindDc(dc);
    if (d == nullptr) {
        return 0xFFFFFFFF; // GDI_ERROR
    }
    const UINT previous = d->state.textAlign;
    d->state.textAlign = align;
    return previous;
}

UINT GetTextAlign(HDC dc) {
    DcObject* d = FindDc(dc);
    return d == nullptr ? 0xFFFFFFFF : d->state.textAlign;
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
    // A negative count draws nothing instead of failing.
    return ExtTextOutA(dc, x, y, 0, nullptr, text, count < 0 ? 0u : static_cast<UINT>(count),
                       nullptr);
}

BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                 const INT* dx) {
    DcTarget t;
    if (!OpenTarget(dc, t) || (text == nullptr && count > 0)) {
        return FALSE;
    }
    const FontResolved& font = SelectedFont(*t.dc);
    const std::string_view s = TextOf(text, static_cast<int>(count));
    int width = 0;
    if (dx != nullptr) {
        std::size_t pos = 0;
        // One dx entry is consumed per decoded UTF-8 character, not per byte.
        for (std::size_t i = 0; pos < s.size(); ++i) {
            pos += unicode::DecodeAt(s, pos).length;
            width += dx[i];
        }
    } else {
        width = MeasureText(font, s);
    }
    const UINT align = t.dc->state.textAlign;
    if (align & TA_UPDATECP) {
        x = t.dc->state.currentPos.x;
        y = t.dc->state.currentPos.y;
    }
    int left = x;
    // TA_CENTER (6) contains the TA_RIGHT bit, so it must be tested first. With x = 100 and width
    // 40, center gives left 80 and right gives left 60.
    if ((align & TA_CENTER) == TA_CENTER) {
        left = x - width / 2;
    } else if (align & TA_RIGHT) {
        left = x - width;
    }
    int top = y;
    // TA_BASELINE (24) contains the TA_BOTTOM bit, so the baseline test comes first.
    if ((align & TA_BASELINE) == TA_BASELINE) {
        top = y - font.ascent;
    } else if (align & TA_BOTTOM) {
        top = y - font.Height();
    }
    // With TA_UPDATECP, the current x moves past the text, or back by its width for right
    // alignment. The current y is left unchanged.
    if (align & TA_UPDATECP) {
        t.dc->state.currentPos.x =
            (align & TA_RIGHT) && (align & TA_CENTER) != TA_CENTER ? x - width : x + width;
    }

    Region clip = t.clip;
    Paint background;
    background.color = ToPixel(t.dc->state.bkColor);
    if (rect != nullptr) {
        // The rectangle is given in DC coordinates and is shifted by the target's offset into
        // surface coordinates.
        const RECT r{rect->left + t.offset.x, rect->top + t.offset.y, rect->right + t.offset.x,
                     rect->bottom + t.offset.y};
        if (options & ETO_OPAQUE) {
            // The opaque fill uses only the DC clip, so it is not narrowed by ETO_CLIPPED.
            Painter(*t.surface, clip).FillRect(r, background);
        }
        if (options & ETO_CLIPPED) {
            clip = clip.Intersect(Region(r));
        }
    }
    Painter painter(*t.surface, std::move(clip));
    const int sx = left + t.offset.x;
    const int sy = top + t.offset.y;
    if (t.dc->state.bkMode == OPAQUE) {
        // The background box spans the measured or dx width and the full cell height from the
        // aligned top.
        painter.FillRect(RECT{sx, sy, sx + width, sy + font.Height()}, background);
    }
    DrawTextLine(painter, font, ToPixel(t.dc->state.textColor), sx, sy, s, dx);
    return TRUE;
}

} // namespace win
