// TCanvas: drawing with a font, a pen and a brush on a device context.
#include "platform/vcl/graphics.h"
#include "platform/win/gdi/user_draw.h"

namespace vcl {

namespace {

// TCanvas draws through a device context and selects its font, pen and brush into it only when
// needed. m_State records which of the handle, font, pen and brush are set up. Each drawing method
// asks RequiredState for the parts it uses, then draws on m_Handle between Changing and Changed.
// The change callbacks clear a bit so the next drawing reselects that object, while SetHandle and
// the destructor deselect everything.
constexpr auto csHandleValid = TCanvasStates::csHandleValid;
constexpr auto csFontValid = TCanvasStates::csFontValid;
constexpr auto csPenValid = TCanvasStates::csPenValid;
constexpr auto csBrushValid = TCanvasStates::csBrushValid;

// The GDI handle types are distinct pointer types; SelectObject takes the common one.
template <class H> win::HGDIOBJ GdiObject(H handle) {
    return reinterpret_cast<win::HGDIOBJ>(handle);
}

} // namespace

// Maps a format set to DrawText flags by position: the enumerator with value i turns on kFlags[i],
// so this table must keep the same order as TTextFormats.
win::UINT TextFormatToFlags(TTextFormat format) {
    static constexpr win::UINT kFlags[] = {
        win::DT_BOTTOM,        win::DT_CALCRECT,
        win::DT_CENTER,        win::DT_EDITCONTROL,
        win::DT_END_ELLIPSIS,  win::DT_PATH_ELLIPSIS,
        win::DT_EXPANDTABS,    win::DT_EXTERNALLEADING,
        win::DT_LEFT,          win::DT_MODIFYSTRING,
        win::DT_NOCLIP,        win::DT_NOPREFIX,
        win::DT_RIGHT,         win::DT_RTLREADING,
        win::DT_SINGLELINE,    win::DT_TOP,
        win::DT_VCENTER,       win::DT_WORDBREAK,
        win::DT_HIDEPREFIX,    win::DT_NOFULLWIDTHCHARBREAK,
        win::DT_PREFIXONLY,    win::DT_TABSTOP,
        win::DT_WORD_ELLIPSIS,
    };
    win::UINT result = 0;
    for (std::size_t i = 0; i < std::size(kFlags); ++i) {
        if (format.Contains(static_cast<TTextFormats>(i))) {
            result |= kFlags[i];
        }
    }
    return result;
}

const TMetaClass& TCanvas::StaticClass() {
    static const TClassOf<TCanvas> meta("TCanvas", &TPersistent::StaticClass());
    return meta;
}

TCanvas::TCanvas()
    : m_Font(std::make_unique<TFont>()), m_Pen(std::make_unique<TPen>()),
      m_Brush(std::make_unique<TBrush>()) {
    // A changed object is taken out of the context before it frees its handle; the next
    // operation that needs it selects the new one.
    m_Font->SetOnChange([this](TObject*) {
        // Only a selected font needs swapping out; when the bit is clear this font is not in the
        // context.
        if (m_State.Contains(csFontValid)) {
            win::SelectObject(m_Handle, win::GetStockObject(win::SYSTEM_FONT));
            m_State.Exclude(csFontValid);
        }
    });
    m_Pen->SetOnChange([this](TObject*) {
        if (m_State.Contains(csPenValid)) {
            win::SelectObject(m_Handle, win::GetStockObject(win::BLACK_PEN));
            m_State.Exclude(csPenValid);
        }
    });
    m_Brush->SetOnChange([this](TObject*) {
        if (m_State.Contains(csBrushValid)) {
            win::SelectObject(m_Handle, win::GetStockObject(win::WHITE_BRUSH));
            m_State.Exclude(csBrushValid);
        }
    });
}

// Puts the stock objects back so the font, pen and brush can free their handles; DeselectHandles
// does not release the context itself.
TCanvas::~TCanvas() {
    DeselectHandles();
}

// Creates the context on first use through RequiredState, which throws EInvalidOperation if none
// results; no font, pen or brush is selected by this call.
win::HDC TCanvas::Handle() {
    RequiredState({csHandleValid});
    return m_Handle;
}

// The old context gets its stock objects back before the switch. A non-null context starts with
// only csHandleValid, so the first drawing selects font, pen and brush into it. A null context
// clears every bit, so the next Handle() call goes through CreateHandle.
void TCanvas::SetHandle(win::HDC dc) {
    if (m_Handle == dc) {
        return;
    }
    DeselectHandles();
    m_Handle = dc;
    m_State = dc != nullptr ? TCanvasState{csHandleValid} : TCanvasState{};
}

// Fails at once when any lock is held, leaving the count unchanged.
bool TCanvas::TryLock() {
    if (m_LockCount != 0) {
        return false;
    }
    Lock();
    return true;
}

// Sets up only the parts missing from m_State. For example, asking for handle and pen when m_State
// holds handle and font gives needed {pen}, so only SelectPen runs. The handle comes first because
// every Select call writes into m_Handle.
void TCanvas::RequiredState(TCanvasState state) {
    const TCanvasState needed = state - m_State;
    if (needed.Empty()) {
        return;
    }
    if (needed.Contains(csHandleValid)) {
        CreateHandle();
        if (m_Handle == nullptr) {
            throw EInvalidOperation("Canvas does not allow drawing");
        }
        m_State.Include(csHandleValid);
    }
    if (needed.Contains(csFontValid)) {
        SelectFont();
    }
    if (needed.Contains(csPenValid)) {
        SelectPen();
    }
    if (needed.Contains(csBrushValid)) {
        SelectBrush();
    }
}

// With no context the state is left as it is. Otherwise each selected object gives way to its
// stock counterpart, and the three object bits are cleared while csHandleValid stays.
void TCanvas::DeselectHandles() {
    if (m_Handle == nullptr) {
        return;
    }
    if (m_State.Contains(csFontValid)) {
        win::SelectObject(m_Handle, win::GetStockObject(win::SYSTEM_FONT));
    }
    if (m_State.Contains(csPenValid)) {
        win::SelectObject(m_Handle, win::GetStockObject(win::BLACK_PEN));
    }
    if (m_State.Contains(csBrushValid)) {
        win::SelectObject(m_Handle, win::GetStockObject(win::WHITE_BRUSH));
    }
    m_State = m_State - TCanvasState{csFontValid, csPenValid, csBrushValid};
}

// The text colour also comes from the font, so a font change reselects both.
void TCanvas::SelectFont() {
    win::SelectObject(m_Handle, GdiObject(m_Font->Handle()));
    win::SetTextColor(m_Handle, ColorToRGB(m_Font->Color()));
    m_State.Include(csFontValid);
}

// The pen's mode sets the context's raster operation, so it is applied with the pen.
void TCanvas::SelectPen() {
    win::SelectObject(m_Handle, GdiObject(m_Pen->Handle()));
    win::SetROP2(m_Handle, PenModeToRop2(m_Pen->Mode()));
    m_State.Include(csPenValid);
}

// The brush colour also becomes the background colour behind text, and a bsClear brush makes that
// background transparent. This is why text drawing requires a valid brush.
void TCanvas::SelectBrush() {
    win::SelectObject(m_Handle, GdiObject(m_Brush->Handle()));
    win::SetBkColor(m_Handle, ColorToRGB(m_Brush->Color()));
    win::SetBkMode(m_Handle, m_Brush->Style() == bsClear ? win::TRANSPARENT : win::OPAQUE);
    m_State.Include(csBrushValid);
}

// Changing and Changed bracket the drawing calls below that alter pixels, so a listener gets one
// notice before and one after.
void TCanvas::Changing() {
    if (m_OnChanging) {
        m_OnChanging(this);
    }
}

void TCanvas::Changed() {
    if (m_OnChange) {
        m_OnChange(this);
    }
}

TPoint TCanvas::PenPos() {
    TPoint position;
    win::GetCurrentPositionEx(Handle(), &position);
    return position;
}

TRect TCanvas::ClipRect() {
    TRect rect;
    win::GetClipBox(Handle(), &rect);
    return rect;
}

TColor TCanvas::Pixels(int x, int y) {
    return static_cast<TColor>(win::GetPixel(Handle(), x, y));
}

void TCanvas::SetPixels(int x, int y, TColor color) {
    Changing();
    RequiredState({csHandleValid, csPenValid});
    win::SetPixel(m_Handle, x, y, ColorToRGB(color));
    Changed();
}

void TCanvas::MoveTo(int x, int y) {
    win::MoveToEx(Handle(), x, y, nullptr);
}

void TCanvas::LineTo(int x, int y) {
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    win::LineTo(m_Handle, x, y);
    Changed();
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    win::Polyline(m_Handle, points.data(), static_cast<int>(points.size()));
    Changed();
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    win::Polygon(m_Handle, points.data(), static_cast<int>(points.size()));
    Changed();
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    win::Rectangle(m_Handle, left, top, right, bottom);
    Changed();
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth,
                        int cornerHeight) {
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    win::RoundRect(m_Handle, left, top, right, bottom, cornerWidth, cornerHeight);
    Changed();
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    win::Ellipse(m_Handle, left, top, right, bottom);
    Changed();
}

// FillRect passes the brush handle itself, so only the brush must be valid, not the pen.
void TCanvas::FillRect(const TRect& rect) {
    Changing();
    RequiredState({csHandleValid, csBrushValid});
    win::FillRect(m_Handle, &rect, m_Brush->Handle());
    Changed();
}

void TCanvas::FrameRect(const TRect& rect) {
    Changing();
    RequiredState({csHandleValid, csBrushValid});
    win::FrameRect(m_Handle, &rect, m_Brush->Handle());
    Changed();
}

void TCanvas::DrawFocusRect(const TRect& rect) {
    Changing();
    RequiredState({csHandleValid, csBrushValid});
    win::DrawFocusRect(m_Handle, &rect);
    Changed();
}

// m_TextFlags are passed as ExtTextOut options. Afterwards the pen position moves to the text's
// right end, so text 40 units wide drawn at x 10 leaves it at x 50.
void TCanvas::TextOut(int x, int y, const std::string& text) {
    Changing();
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    win::ExtTextOutA(m_Handle, x, y, static_cast<win::UINT>(m_TextFlags), nullptr, text.data(),
                     static_cast<win::UINT>(text.size()), nullptr);
    MoveTo(x + TextWidth(text), y);
    Changed();
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const std::string& text) {
    Changing();
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    // ETO_CLIPPED keeps the text inside rect. Unless the brush is bsClear, ETO_OPAQUE also fills
    // rect with the background colour that SelectBrush set.
    win::UINT options = win::ETO_CLIPPED | static_cast<win::UINT>(m_TextFlags);
    if (m_Brush->Style() != bsClear) {
        options |= win::ETO_OPAQUE;
    }
    win::ExtTextOutA(m_Handle, x, y, options, &rect, text.data(),
                     static_cast<win::UINT>(text.size()), nullptr);
    Changed();
}

void TCanvas::TextRect(TRect& rect, const std::string& text, TTextFormat format) {
    // With tfCalcRect, DrawText only measures and writes the needed size into rect, drawing
    // nothing. No change is reported then, but the context and font are still needed for the
    // measurement.
    const bool measureOnly = format.Contains(TTextFormats::tfCalcRect);
    if (!measureOnly) {
        Changing();
    }
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    win::DrawTextA(m_Handle, text.data(), static_cast<int>(text.size()), &rect,
                   TextFormatToFlags(format));
    if (!measureOnly) {
        Changed();
    }
}

TSize TCanvas::TextExtent(const std::string& text) {
    RequiredState({csHandleValid, csFontValid});
    TSize size;
    win::GetTextExtentPoint32A(m_Handle, text.data(), static_cast<int>(text.size()), &size);
    return size;
}

// Draws at the graphic's own size by stretching it to a rectangle of its width and height at x, y;
// a null or empty graphic draws nothing.
void TCanvas::Draw(int x, int y, TGraphic* graphic) {
    if (graphic == nullptr || graphic->Empty()) {
        return;
    }
    StretchDraw(Bounds(x, y, graphic->Width(), graphic->Height()), graphic);
}

// Only the context is prepared before the graphic draws itself onto this canvas.
void TCanvas::StretchDraw(const TRect& rect, TGraphic* graphic) {
    if (graphic == nullptr || graphic->Empty()) {
        return;
    }
    Changing();
    RequiredState({csHandleValid});
    graphic->Draw(*this, rect);
    Changed();
}

// Copies and scales with StretchBlt under m_CopyMode. Sizes are right minus left, so dest
// 0,0,10,10 taken from source 0,0,20,20 halves the image. The source canvas gets its own context
// through its RequiredState.
void TCanvas::CopyRect(const TRect& dest, TCanvas& canvas, const TRect& source) {
    Changing();
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    canvas.RequiredState({csHandleValid, csBrushValid});
    win::StretchBlt(m_Handle, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top,
                    canvas.m_Handle, source.left, source.top, source.right - source.left,
                    source.bottom - source.top, m_CopyMode);
    Changed();
}

// Copies source from the bitmap to dest with every pixel of colour `color` turned into the brush
// colour. An empty source rectangle or an empty bitmap does nothing.
void TCanvas::BrushCopy(const TRect& dest, TBitmap& bitmap, const TRect& source, TColor color) {
    const int width = source.right - source.left;
    const int height = source.bottom - source.top;
    if (width <= 0 || height <= 0 || bitmap.Empty()) {
        return;
    }
    // Copy the part, paint the keyed pixels with the brush colour, then copy it out.
    TBitmap work;
    work.SetSize(width, height);
    work.Canvas()->CopyRect(Rect(0, 0, width, height), *bitmap.Canvas(), source);
    const std::uint32_t key = ColorToRGB(color);
    const std::uint32_t fill = ColorToRGB(m_Brush->Color());
    // Exchanges the lowest and third bytes, so 0x00112233 becomes 0x00332211, to match the byte
    // order of the scan-line words; the top byte comes out 0.
    const auto swap = [](std::uint32_t rgb) {
        return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    };
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<std::uint32_t*>(work.ScanLine(y));
        for (int x = 0; x < width; ++x) {
            // Alpha is ignored when matching, and a replaced pixel gets alpha 0.
            if ((row[x] & 0xFFFFFF) == swap(key)) {
                row[x] = swap(fill);
            }
        }
    }
    CopyRect(dest, *work.Canvas(), Rect(0, 0, width, height));
}

} // namespace vcl
