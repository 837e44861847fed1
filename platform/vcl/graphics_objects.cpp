// Fonts, pens and brushes: published descriptions and their GDI handles.
#include "platform/vcl/graphics.h"
#include "platform/win/system/sys_colors.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace vcl {

namespace {

const TEnumInfo kFontStyleInfo{"TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};
const TEnumInfo kFontPitchInfo{"TFontPitch", {"fpDefault", "fpVariable", "fpFixed"}};
const TEnumInfo kPenStyleInfo{
    "TPenStyle",
    {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"}};
// PenModeToRop2's table below lists its results in this same pmBlack..pmNotXor order.
const TEnumInfo kPenModeInfo{"TPenMode",
                             {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy",
                              "pmMergePenNot", "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen",
                              "pmMerge", "pmNotMerge", "pmMask", "pmNotMask", "pmXor", "pmNotXor"}};
const TEnumInfo kBrushStyleInfo{"TBrushStyle",
                                {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal",
                                 "bsBDiagonal", "bsCross", "bsDiagCross"}};

} // namespace

// Computes number * numerator / denominator, rounded to nearest with halves away from zero, using
// a 64-bit product so the multiplication cannot overflow. Returns -1 for a zero denominator or a
// quotient above INT_MAX. Example: MulDiv(-13, 72, 96) has product -936 and half 48, so q = (936 +
// 48) / 96 = 10, and the result is -10.
int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) {
        return -1;
    }
    const std::int64_t product = std::int64_t{number} * numerator;
    const std::int64_t half = std::abs(std::int64_t{denominator}) / 2;
    // The sign is worked out apart so the division runs on magnitudes and the added half rounds
    // away from zero both ways: MulDiv(5, 1, 2) gives 3 and MulDiv(-5, 1, 2) gives -3.
    const bool negative = (product < 0) != (denominator < 0);
    const std::int64_t q = (std::abs(product) + half) / std::abs(std::int64_t{denominator});
    if (q > std::numeric_limits<int>::max()) {
        return -1;
    }
    return static_cast<int>(negative ? -q : q);
}

// Converts a TColor to a COLORREF. clNone and clDefault give 0. A value whose top byte is 0x80 is
// looked up as a system colour by its low byte, so 0x80000005 reads GetSysColor(5). Any other
// value keeps only its low 24 bits.
win::COLORREF ColorToRGB(TColor color) {
    if (color == clNone || color == clDefault) {
        return 0;
    }
    const auto bits = static_cast<std::uint32_t>(color);
    if ((bits & 0xFF000000u) == 0x80000000u) {
        return win::GetSysColor(static_cast<int>(bits & 0xFF));
    }
    return bits & 0x00FFFFFFu;
}

// Turns a negative font height into a point size: FontHeightToSize(-13, 96) = -MulDiv(-13, 72, 96)
// = 10. A positive height gives a negative size.
int FontHeightToSize(int height, int pixelsPerInch) {
    return -MulDiv(height, 72, pixelsPerInch);
}

// Runs the inverse: size 10 at 96 pixels per inch gives -MulDiv(10, 96, 72) = -((960 + 36) / 72) =
// -13, a negative height.
int FontSizeToHeight(int size, int pixelsPerInch) {
    return -MulDiv(size, pixelsPerInch, 72);
}

// --- TGraphicsObject

const TMetaClass& TGraphicsObject::StaticClass() {
    // TGraphicsObject publishes nothing itself. The subclasses register their properties on top of
    // TPersistent's.
    static const TClassOf<TGraphicsObject> meta("TGraphicsObject", &TPersistent::StaticClass());
    return meta;
}

// An owned GDI object is deleted here, while a stock object is only forgotten.
TGraphicsObject::~TGraphicsObject() {
    FreeHandle();
}

// Every setter and Assign ends here. Listeners hear of the change first, then the cached handle is
// dropped so the next GdiHandle call rebuilds it from the new values.
void TGraphicsObject::Changed() {
    if (m_OnChange) {
        m_OnChange(this);
    }
    FreeHandle();
}

// Creates the GDI object on first use and caches it. Ownership is set to true before CreateHandle
// runs. A CreateHandle that returns a shared stock object (TBrush with bsClear) sets it to false,
// so FreeHandle will not delete that object.
win::HGDIOBJ TGraphicsObject::GdiHandle() const {
    if (m_Handle == nullptr) {
        m_HandleOwned = true;
        m_Handle = CreateHandle(m_HandleOwned);
    }
    return m_Handle;
}

// Deletes only an owned handle, but clears the pointer in both cases so the next GdiHandle call
// creates a fresh one.
void TGraphicsObject::FreeHandle() const {
    if (m_Handle != nullptr && m_HandleOwned) {
        win::DeleteObject(m_Handle);
    }
    m_Handle = nullptr;
}

// --- TFont

const TMetaClass& TFont::StaticClass() {
    // Registers the font's published properties. Only Pitch and Orientation carry a default (0);
    // Size is readable but not stored.
    static const TClassOf<TFont> meta(
        "TFont", &TGraphicsObject::StaticClass(), [](TPublisher<TFont>& p) {
            // Like the classic toolkit, the font's main values are always stored.
            p.Integer("Charset", &TFont::Charset, &TFont::SetCharset).Idents(CharsetIdents());
            p.Integer("Color", &TFont::Color, &TFont::SetColor).Idents(ColorIdents());
            p.Integer("Height", &TFont::Height, &TFont::SetHeight);
            p.String("Name", &TFont::Name, &TFont::SetName);
            p.Enum("Pitch", kFontPitchInfo, &TFont::Pitch, &TFont::SetPitch).Default(0);
            p.Integer("Orientation", &TFont::Orientation, &TFont::SetOrientation).Default(0);
            // Height carries the size; Size is readable for descriptions that name it.
            p.Integer("Size", &TFont::Size, &TFont::SetSize).Stored(false);
            p.Set("Style", kFontStyleInfo, &TFont::Style, &TFont::SetStyle);
        });
    return meta;
}

// Copies every field, including the pixels per inch, and fires Changed once rather than once per
// field. A source that is not a TFont goes to the base Assign. Assigning a font to itself does
// nothing.
void TFont::Assign(const TPersistent* source) {
    const auto* font = dynamic_cast<const TFont*>(source);
    if (font == nullptr) {
        TGraphicsObject::Assign(source);
        return;
    }
    if (font == this) {
        return;
    }
    m_Charset = font->m_Charset;
    m_Color = font->m_Color;
    m_Height = font->m_Height;
    m_Name = font->m_Name;
    m_Style = font->m_Style;
    m_Pitch = font->m_Pitch;
    m_Orientation = font->m_Orientation;
    m_PixelsPerInch = font->m_PixelsPerInch;
    Changed();
}

// Each setter fires one change, and none when the value stays.
#define VCL_GRAPHICS_SETTER(Class, Prop, Type)                                                     \
    void Class::Set##Prop(Type value) {                                                            \
        if (m_##Prop == value) {                                                                   \
            return;                                                                                \
        }                                                                                          \
        m_##Prop = value;                                                                          \
        Changed();                                                                                 \
    }

// Name compares strings by value. Bitmap compares only the pointer: handing over a different
// TBitmap fires a change, but altering the pixels of the same bitmap does not.
VCL_GRAPHICS_SETTER(TFont, Charset, TFontCharset)
VCL_GRAPHICS_SETTER(TFont, Color, TColor)
VCL_GRAPHICS_SETTER(TFont, Height, int)
VCL_GRAPHICS_SETTER(TFont, Name, const std::string&)
VCL_GRAPHICS_SETTER(TFont, Style, TFontStyles)
VCL_GRAPHICS_SETTER(TFont, Pitch, TFontPitch)
VCL_GRAPHICS_SETTER(TFont, Orientation, int)
VCL_GRAPHICS_SETTER(TPen, Color, TColor)
VCL_GRAPHICS_SETTER(TPen, Mode, TPenMode)
VCL_GRAPHICS_SETTER(TPen, Style, TPenStyle)
VCL_GRAPHICS_SETTER(TBrush, Style, TBrushStyle)
VCL_GRAPHICS_SETTER(TBrush, Bitmap, TBitmap*)

#undef VCL_GRAPHICS_SETTER

// A colour is meant to be seen: a hollow brush given one becomes solid, as callers that set
// only the colour before a fill expect.
void TBrush::SetColor(TColor value) {
    // The early return needs both an unchanged colour and a visible style. Setting the same colour
    // on a bsClear brush therefore still turns it solid and fires Changed.
    if (m_Color == value && m_Style != TBrushStyle::bsClear) {
        return;
    }
    m_Color = value;
    if (m_Style == TBrushStyle::bsClear) {
        m_Style = TBrushStyle::bsSolid;
    }
    Changed();
}

// Builds a LOGFONTA from the fields. Orientation feeds both escapement and orientation, so the
// text line and each character turn together. Bold selects FW_BOLD, otherwise FW_NORMAL.
win::HGDIOBJ TFont::CreateHandle(bool& /*owned*/) const {
    win::LOGFONTA lf;
    lf.lfHeight = m_Height;
    lf.lfEscapement = m_Orientation;
    lf.lfOrientation = m_Orientation;
    lf.lfWeight = m_Style.Contains(fsBold) ? win::FW_BOLD : win::FW_NORMAL;
    lf.lfItalic = m_Style.Contains(fsItalic) ? 1 : 0;
    lf.lfUnderline = m_Style.Contains(fsUnderline) ? 1 : 0;
    lf.lfStrikeOut = m_Style.Contains(fsStrikeOut) ? 1 : 0;
    lf.lfCharSet = m_Charset;
    lf.lfOutPrecision = win::OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = win::CLIP_DEFAULT_PRECIS;
    lf.lfQuality = win::DEFAULT_QUALITY;
    // fpDefault, and any value that is neither fpFixed nor fpVariable, falls to DEFAULT_PITCH.
    lf.lfPitchAndFamily = m_Pitch == fpFixed      ? win::FIXED_PITCH
                          : m_Pitch == fpVariable ? win::VARIABLE_PITCH
                                                  : win::DEFAULT_PITCH;
    // The face name is cut to at most LF_FACESIZE - 1 bytes.
    const std::size_t length = std::min(m_Name.size(), std::size_t{win::LF_FACESIZE - 1});
    std::memcpy(lf.lfFaceName, m_Name.data(), length);
    return reinterpret_cast<win::HGDIOBJ>(win::CreateFontIndirectA(&lf));
}

// --- TPen

int PenModeToRop2(TPenMode mode) {
    // Holds one raster-operation code per TPenMode in kPenModeInfo's order, so pmCopy gives
    // R2_COPYPEN and pmXor gives R2_XORPEN. The mode's value indexes the table directly.
    static constexpr int kRop2[] = {
        win::R2_BLACK,       win::R2_WHITE,      win::R2_NOP,         win::R2_NOT,
        win::R2_COPYPEN,     win::R2_NOTCOPYPEN, win::R2_MERGEPENNOT, win::R2_MASKPENNOT,
        win::R2_MERGENOTPEN, win::R2_MASKNOTPEN, win::R2_MERGEPEN,    win::R2_NOTMERGEPEN,
        win::R2_MASKPEN,     win::R2_NOTMASKPEN, win::R2_XORPEN,      win::R2_NOTXORPEN,
    };
    return kRop2[static_cast<std::size_t>(mode)];
}

const TMetaClass& TPen::StaticClass() {
    static const TClassOf<TPen> meta(
        "TPen", &TGraphicsObject::StaticClass(), [](TPublisher<TPen>& p) {
            // The defaults are black, pmCopy, the first style psSolid, and width 1.
            p.Integer("Color", &TPen::Color, &TPen::SetColor)
                .Idents(ColorIdents())
                .Default(clBlack);
            p.Enum("Mode", kPenModeInfo, &TPen::Mode, &TPen::SetMode)
                .Default(static_cast<int>(pmCopy));
            p.Enum("Style", kPenStyleInfo, &TPen::Style, &TPen::SetStyle).Default(0);
            p.Integer("Width", &TPen::Width, &TPen::SetWidth).Default(1);
        });
    return meta;
}

// Follows the same pattern as TFont::Assign: all four fields are copied and one Changed fires. A
// foreign source goes to the base Assign; assigning to itself does nothing.
void TPen::Assign(const TPersistent* source) {
    const auto* pen = dynamic_cast<const TPen*>(source);
    if (pen == nullptr) {
        TGraphicsObject::Assign(source);
        return;
    }
    if (pen == this) {
        return;
    }
    m_Color = pen->m_Color;
    m_Mode = pen->m_Mode;
    m_Style = pen->m_Style;
    m_Width = pen->m_Width;
    Changed();
}

void TPen::SetWidth(int value) {
    // Negative widths clamp to 0, so SetWidth(-3) on a pen of width 0 changes nothing and fires no
    // event.
    value = std::max(value, 0);
    if (m_Width == value) {
        return;
    }
    m_Width = value;
    Changed();
}

win::HGDIOBJ TPen::CreateHandle(bool& /*owned*/) const {
    // Indexed by the style value in kPenStyleInfo's psSolid..psInsideFrame order. psClear becomes
    // PS_NULL, a pen that draws nothing.
    static constexpr int kPenStyles[] = {win::PS_SOLID,      win::PS_DASH,       win::PS_DOT,
                                         win::PS_DASHDOT,    win::PS_DASHDOTDOT, win::PS_NULL,
                                         win::PS_INSIDEFRAME};
    return reinterpret_cast<win::HGDIOBJ>(win::CreatePen(
        kPenStyles[static_cast<std::size_t>(m_Style)], m_Width, ColorToRGB(m_Color)));
}

// --- TBrush

const TMetaClass& TBrush::StaticClass() {
    static const TClassOf<TBrush> meta(
        "TBrush", &TGraphicsObject::StaticClass(), [](TPublisher<TBrush>& p) {
            // The defaults are white and the first style, bsSolid.
            p.Integer("Color", &TBrush::Color, &TBrush::SetColor)
                .Idents(ColorIdents())
                .Default(clWhite);
            p.Enum("Style", kBrushStyleInfo, &TBrush::Style, &TBrush::SetStyle).Default(0);
        });
    return meta;
}

// Copies the bitmap pointer, so both brushes then refer to one TBitmap.
void TBrush::Assign(const TPersistent* source) {
    const auto* brush = dynamic_cast<const TBrush*>(source);
    if (brush == nullptr) {
        TGraphicsObject::Assign(source);
        return;
    }
    if (brush == this) {
        return;
    }
    m_Color = brush->m_Color;
    m_Style = brush->m_Style;
    m_Bitmap = brush->m_Bitmap;
    Changed();
}

win::HGDIOBJ TBrush::CreateHandle(bool& owned) const {
    // A non-empty bitmap takes precedence over Style and Color and yields a pattern brush. An
    // empty bitmap is ignored.
    if (m_Bitmap != nullptr && !m_Bitmap->Empty()) {
        return reinterpret_cast<win::HGDIOBJ>(win::CreatePatternBrush(m_Bitmap->Handle()));
    }
    const win::COLORREF rgb = ColorToRGB(m_Color);
    switch (m_Style) {
    case TBrushStyle::bsSolid:
        return reinterpret_cast<win::HGDIOBJ>(win::CreateSolidBrush(rgb));
    // The stock null brush belongs to the system, so ownership is cleared and FreeHandle will not
    // delete it.
    case TBrushStyle::bsClear:
        owned = false;
        return win::GetStockObject(win::NULL_BRUSH);
    default: {
        // The hatched styles follow bsHorizontal in the order of the GDI hatch indices, so
        // subtracting gives the index: bsHorizontal 0, bsCross 4, bsDiagCross 5.
        const int hatch = static_cast<int>(m_Style) - static_cast<int>(TBrushStyle::bsHorizontal);
        return reinterpret_cast<win::HGDIOBJ>(win::CreateHatchBrush(hatch, rgb));
    }
    }
}

} // namespace vcl
