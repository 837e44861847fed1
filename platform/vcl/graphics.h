// Graphics objects of the toolkit: fonts, pens and brushes with lazily made GDI handles, the
// canvas that draws with them on a device context, and the graphics that draw onto a canvas
// (bitmaps, icons and the picture that holds either).
#pragma once

#include "platform/vcl/colors.h"
#include "platform/vcl/persistent.h"
#include "platform/vcl/sets.h"
#include "platform/vcl/streams.h"
#include "platform/vcl/sysutils.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/text/text.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vcl {

using TRect = win::RECT;
using TPoint = win::POINT;
using TSize = win::SIZE;

constexpr TRect Rect(int left, int top, int right, int bottom) {
    return TRect{left, top, right, bottom};
}
constexpr TRect Bounds(int left, int top, int width, int height) {
    return TRect{left, top, left + width, top + height};
}
constexpr TPoint Point(int x, int y) {
    return TPoint{x, y};
}

// Image data that does not describe a valid graphic. Raised while reading a stream, so it
// belongs to the stream-read family.
class EInvalidGraphic : public EReadError {
    using EReadError::EReadError;
};
class EInvalidGraphicOperation : public Exception {
    using Exception::Exception;
};

// The RGB value of a colour: system colours resolved through the current scheme, clNone and
// clDefault as black.
[[nodiscard]] win::COLORREF ColorToRGB(TColor color);

// The density descriptions are laid out at, and fonts' points convert at until their control is
// scaled to the screen's (TControl::ScaleBy).
inline constexpr int kDefaultPixelsPerInch = 96;
// number * numerator / denominator rounded half away from zero, without overflowing on the way;
// -1 for a zero denominator or a result beyond int, as the interface's MulDiv answers.
[[nodiscard]] int MulDiv(int number, int numerator, int denominator);
// Point size of a font height (negative: character height in pixels) and back, rounded like
// MulDiv.
[[nodiscard]] int FontHeightToSize(int height, int pixelsPerInch = kDefaultPixelsPerInch);
[[nodiscard]] int FontSizeToHeight(int size, int pixelsPerInch = kDefaultPixelsPerInch);

// Base of fonts, pens and brushes: a change notification and a GDI handle made on demand.
class TGraphicsObject : public TPersistent {
    VCL_DECLARE_CLASS(TGraphicsObject)
public:
    ~TGraphicsObject() override;

    [[nodiscard]] const TNotifyEvent& OnChange() const { return m_OnChange; }
    void SetOnChange(TNotifyEvent value) { m_OnChange = std::move(value); }
    // True while a handle exists; a change frees it and the next Handle() makes a new one.
    [[nodiscard]] bool HandleAllocated() const { return m_Handle != nullptr; }

protected:
    // Tells OnChange first (a canvas deselects the old handle), then frees the handle.
    void Changed();
    [[nodiscard]] win::HGDIOBJ GdiHandle() const;
    // `owned` is cleared for a shared stock object, which is never deleted.
    virtual win::HGDIOBJ CreateHandle(bool& owned) const = 0;

private:
    void FreeHandle() const;

    TNotifyEvent m_OnChange;
    mutable win::HGDIOBJ m_Handle = nullptr;
    mutable bool m_HandleOwned = true;
};

enum class TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
using enum TFontStyle;

enum class TFontPitch : std::uint8_t { fpDefault, fpVariable, fpFixed };
using enum TFontPitch;

class TFont : public TGraphicsObject {
    VCL_DECLARE_CLASS(TFont)
public:
    TFont() = default;

    void Assign(const TPersistent* source) override;

    [[nodiscard]] win::HFONT Handle() const { return reinterpret_cast<win::HFONT>(GdiHandle()); }

    [[nodiscard]] TFontCharset Charset() const { return m_Charset; }
    void SetCharset(TFontCharset value);
    [[nodiscard]] TColor Color() const { return m_Color; }
    void SetColor(TColor value);
    // Negative: the character height in pixels; positive: the cell height.
    [[nodiscard]] int Height() const { return m_Height; }
    void SetHeight(int value);
    [[nodiscard]] const std::string& Name() const { return m_Name; }
    void SetName(const std::string& value);
    [[nodiscard]] int Size() const { return FontHeightToSize(m_Height, m_PixelsPerInch); }
    void SetSize(int value) { SetHeight(FontSizeToHeight(value, m_PixelsPerInch)); }
    [[nodiscard]] TFontStyles Style() const { return m_Style; }
    void SetStyle(TFontStyles value);
    [[nodiscard]] TFontPitch Pitch() const { return m_Pitch; }
    void SetPitch(TFontPitch value);
    // Tenths of a degree, counter-clockwise.
    [[nodiscard]] int Orientation() const { return m_Orientation; }
    void SetOrientation(int value);
    [[nodiscard]] int PixelsPerInch() const { return m_PixelsPerInch; }
    void SetPixelsPerInch(int value) {
        m_PixelsPerInch = value > 0 ? value : kDefaultPixelsPerInch;
    }

protected:
    win::HGDIOBJ CreateHandle(bool& owned) const override;

private:
    TFontCharset m_Charset = DEFAULT_CHARSET;
    TColor m_Color = clWindowText;
    int m_Height = -11;
    std::string m_Name = "MS Sans Serif";
    TFontStyles m_Style;
    TFontPitch m_Pitch = TFontPitch::fpDefault;
    int m_Orientation = 0;
    int m_PixelsPerInch = kDefaultPixelsPerInch;
};

enum class TPenStyle : std::uint8_t {
    psSolid,
    psDash,
    psDot,
    psDashDot,
    psDashDotDot,
    psClear,
    psInsideFrame,
};
using enum TPenStyle;

enum class TPenMode : std::uint8_t {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor,
};
using enum TPenMode;
// The R2_ code of a pen mode.
[[nodiscard]] int PenModeToRop2(TPenMode mode);

class TPen : public TGraphicsObject {
    VCL_DECLARE_CLASS(TPen)
public:
    TPen() = default;

    void Assign(const TPersistent* source) override;

    [[nodiscard]] win::HPEN Handle() const { return reinterpret_cast<win::HPEN>(GdiHandle()); }

    [[nodiscard]] TColor Color() const { return m_Color; }
    void SetColor(TColor value);
    // Applied by the canvas with SetROP2; not part of the handle.
    [[nodiscard]] TPenMode Mode() const { return m_Mode; }
    void SetMode(TPenMode value);
    [[nodiscard]] TPenStyle Style() const { return m_Style; }
    void SetStyle(TPenStyle value);
    [[nodiscard]] int Width() const { return m_Width; }
    void SetWidth(int value);

protected:
    win::HGDIOBJ CreateHandle(bool& owned) const override;

private:
    TColor m_Color = clBlack;
    TPenMode m_Mode = TPenMode::pmCopy;
    TPenStyle m_Style = TPenStyle::psSolid;
    int m_Width = 1;
};

enum class TBrushStyle : std::uint8_t {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross,
};
using enum TBrushStyle;

class TBitmap;

class TBrush : public TGraphicsObject {
    VCL_DECLARE_CLASS(TBrush)
public:
    TBrush() = default;

    void Assign(const TPersistent* source) override;

    [[nodiscard]] win::HBRUSH Handle() const { return reinterpret_cast<win::HBRUSH>(GdiHandle()); }

    [[nodiscard]] TColor Color() const { return m_Color; }
    void SetColor(TColor value);
    [[nodiscard]] TBrushStyle Style() const { return m_Style; }
    void SetStyle(TBrushStyle value);
    // A pattern (its top-left 8 x 8 pixels) that replaces colour and style; not owned. The
    // brush copies the pattern when it makes its handle, so later changes to the bitmap need
    // another SetBitmap.
    [[nodiscard]] TBitmap* Bitmap() const { return m_Bitmap; }
    void SetBitmap(TBitmap* value);

protected:
    win::HGDIOBJ CreateHandle(bool& owned) const override;

private:
    TColor m_Color = clWhite;
    TBrushStyle m_Style = TBrushStyle::bsSolid;
    TBitmap* m_Bitmap = nullptr;
};

enum class TTextFormats : std::uint8_t {
    tfBottom,
    tfCalcRect,
    tfCenter,
    tfEditControl,
    tfEndEllipsis,
    tfPathEllipsis,
    tfExpandTabs,
    tfExternalLeading,
    tfLeft,
    tfModifyString,
    tfNoClip,
    tfNoPrefix,
    tfRight,
    tfRtlReading,
    tfSingleLine,
    tfTop,
    tfVerticalCenter,
    tfWordBreak,
    tfHidePrefix,
    tfNoFullWidthCharBreak,
    tfPrefixOnly,
    tfTabStop,
    tfWordEllipsis,
};
using TTextFormat = TSet<TTextFormats>;
// The DT_ flags of a text format.
[[nodiscard]] win::UINT TextFormatToFlags(TTextFormat format);

class TGraphic;

enum class TCanvasStates : std::uint8_t { csHandleValid, csFontValid, csPenValid, csBrushValid };
using TCanvasState = TSet<TCanvasStates>;

using TCopyMode = win::DWORD;

// Draws on a device context with its font, pen and brush, selecting each into the context when
// an operation needs it. The context is borrowed (SetHandle) or made by a derived class
// (CreateHandle), which then also frees it.
class TCanvas : public TPersistent {
    VCL_DECLARE_CLASS(TCanvas)
public:
    TCanvas();
    ~TCanvas() override;

    // The context; a canvas without one asks CreateHandle and raises EInvalidOperation when
    // that makes none.
    [[nodiscard]] win::HDC Handle();
    // Borrows `dc` (null: none). The objects selected into the former context are taken out.
    void SetHandle(win::HDC dc);
    [[nodiscard]] bool HandleAllocated() const { return m_Handle != nullptr; }

    // Nesting count only: the toolkit is single-threaded.
    void Lock() { ++m_LockCount; }
    void Unlock() { --m_LockCount; }
    [[nodiscard]] bool TryLock();
    [[nodiscard]] int LockCount() const { return m_LockCount; }

    [[nodiscard]] TFont* Font() const { return m_Font.get(); }
    void SetFont(const TFont* value) { m_Font->Assign(value); }
    [[nodiscard]] TPen* Pen() const { return m_Pen.get(); }
    void SetPen(const TPen* value) { m_Pen->Assign(value); }
    [[nodiscard]] TBrush* Brush() const { return m_Brush.get(); }
    void SetBrush(const TBrush* value) { m_Brush->Assign(value); }
    [[nodiscard]] TCopyMode CopyMode() const { return m_CopyMode; }
    void SetCopyMode(TCopyMode value) { m_CopyMode = value; }
    [[nodiscard]] TPoint PenPos();
    void SetPenPos(TPoint value) { MoveTo(value.x, value.y); }
    // The bounds of what can be drawn, in logical coordinates.
    [[nodiscard]] TRect ClipRect();
    [[nodiscard]] TColor Pixels(int x, int y);
    void SetPixels(int x, int y, TColor color);

    void MoveTo(int x, int y);
    // Up to, not including, (x, y).
    void LineTo(int x, int y);
    void Polyline(const std::vector<TPoint>& points);
    void Polygon(const std::vector<TPoint>& points);
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const TRect& rect) { Rectangle(rect.left, rect.top, rect.right, rect.bottom); }
    void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
    void Ellipse(int left, int top, int right, int bottom);
    void Ellipse(const TRect& rect) { Ellipse(rect.left, rect.top, rect.right, rect.bottom); }
    void FillRect(const TRect& rect);
    void FrameRect(const TRect& rect);
    void DrawFocusRect(const TRect& rect);

    // Text with the font, over the brush unless its style is bsClear.
    void TextOut(int x, int y, const std::string& text);
    // Text at (x, y) clipped to `rect`.
    void TextRect(const TRect& rect, int x, int y, const std::string& text);
    // Text laid out in `rect` by DrawText; with tfCalcRect only measures and updates `rect`.
    void TextRect(TRect& rect, const std::string& text, TTextFormat format);
    [[nodiscard]] TSize TextExtent(const std::string& text);
    [[nodiscard]] int TextWidth(const std::string& text) { return TextExtent(text).cx; }
    [[nodiscard]] int TextHeight(const std::string& text) { return TextExtent(text).cy; }
    // Extra DrawText flags used by TextOut-like calls (alignment of right-to-left text).
    [[nodiscard]] int TextFlags() const { return m_TextFlags; }
    void SetTextFlags(int value) { m_TextFlags = value; }

    void Draw(int x, int y, TGraphic* graphic);
    void StretchDraw(const TRect& rect, TGraphic* graphic);
    // Copies `source` from `canvas` into `dest` with CopyMode, stretching when the sizes differ.
    void CopyRect(const TRect& dest, TCanvas& canvas, const TRect& source);
    // Copies `source` of `bitmap`, replacing the colour `color` with the brush.
    void BrushCopy(const TRect& dest, TBitmap& bitmap, const TRect& source, TColor color);

    [[nodiscard]] const TNotifyEvent& OnChange() const { return m_OnChange; }
    void SetOnChange(TNotifyEvent value) { m_OnChange = std::move(value); }
    [[nodiscard]] const TNotifyEvent& OnChanging() const { return m_OnChanging; }
    void SetOnChanging(TNotifyEvent value) { m_OnChanging = std::move(value); }

    // Fired around every drawing operation.
    virtual void Changing();
    virtual void Changed();

protected:
    // Called when a context is needed and none is set; makes one with SetHandle. Does nothing
    // by default.
    virtual void CreateHandle() {}
    // Ensures a context and selects the objects named in `state`.
    void RequiredState(TCanvasState state);
    // Takes the objects out of the context, so that it can be freed or the objects changed.
    void DeselectHandles();

private:
    void SelectFont();
    void SelectPen();
    void SelectBrush();

    win::HDC m_Handle = nullptr;
    TCanvasState m_State;
    std::unique_ptr<TFont> m_Font;
    std::unique_ptr<TPen> m_Pen;
    std::unique_ptr<TBrush> m_Brush;
    TCopyMode m_CopyMode = win::SRCCOPY;
    int m_TextFlags = 0;
    int m_LockCount = 0;
    TNotifyEvent m_OnChange;
    TNotifyEvent m_OnChanging;
};

// Something that draws itself onto a canvas and reads and writes itself from streams.
class TGraphic : public TPersistent {
    VCL_DECLARE_CLASS(TGraphic)
public:
    [[nodiscard]] virtual bool Empty() const = 0;
    [[nodiscard]] virtual int Width() const = 0;
    [[nodiscard]] virtual int Height() const = 0;
    virtual void SetWidth(int value) = 0;
    virtual void SetHeight(int value) = 0;
    [[nodiscard]] virtual bool Transparent() const { return m_Transparent; }
    virtual void SetTransparent(bool value);
    [[nodiscard]] bool Modified() const { return m_Modified; }
    void SetModified(bool value) { m_Modified = value; }

    // Leaves the graphic unchanged and raises an exception of the EReadError family when the
    // stream does not hold a valid image.
    virtual void LoadFromStream(TStream& stream) = 0;
    virtual void SaveToStream(TStream& stream) const = 0;
    void LoadFromFile(const std::string& fileName);
    void SaveToFile(const std::string& fileName) const;

    [[nodiscard]] const TNotifyEvent& OnChange() const { return m_OnChange; }
    void SetOnChange(TNotifyEvent value) { m_OnChange = std::move(value); }

protected:
    friend class TCanvas;
    // Draws the whole graphic stretched into `rect`.
    virtual void Draw(TCanvas& canvas, const TRect& rect) = 0;
    virtual void Changed();

private:
    TNotifyEvent m_OnChange;
    bool m_Transparent = false;
    bool m_Modified = false;
};

enum class TPixelFormat : std::uint8_t {
    pfDevice,
    pf1bit,
    pf4bit,
    pf8bit,
    pf15bit,
    pf16bit,
    pf24bit,
    pf32bit,
    pfCustom,
};
// The format of an image with `bitCount` bits per pixel; none for a depth without one. Callers
// choose what a depth without a format becomes.
[[nodiscard]] std::optional<TPixelFormat> PixelFormatOfBitCount(int bitCount);
enum class TTransparentMode : std::uint8_t { tmAuto, tmFixed };
enum class TBitmapHandleType : std::uint8_t { bmDIB, bmDDB };

class TBitmapCanvas;

// A platform bitmap. Every pixel format is held as a 32-bit surface (the platform has no other);
// the format decides what SaveToStream writes.
class TBitmap : public TGraphic {
    VCL_DECLARE_CLASS(TBitmap)
public:
    TBitmap();
    ~TBitmap() override;

    void Assign(const TPersistent* source) override;

    [[nodiscard]] bool Empty() const override { return m_Handle == nullptr; }
    [[nodiscard]] int Width() const override { return m_Width; }
    [[nodiscard]] int Height() const override { return m_Height; }
    void SetWidth(int value) override { SetSize(value, m_Height); }
    void SetHeight(int value) override { SetSize(m_Width, value); }
    // Keeps the pixels that fit; new ones are white. Raises EInvalidGraphicOperation for a
    // negative or unreasonably large size, EOutOfResources when the surface cannot be made.
    void SetSize(int width, int height);

    [[nodiscard]] TPixelFormat PixelFormat() const { return m_PixelFormat; }
    void SetPixelFormat(TPixelFormat value);
    // The surface is a DIB section whatever is asked; the value is kept for callers.
    [[nodiscard]] TBitmapHandleType HandleType() const { return m_HandleType; }
    void SetHandleType(TBitmapHandleType value) { m_HandleType = value; }

    // The colour drawn as see-through when Transparent is set: the fixed colour, or in tmAuto
    // the pixel at the bottom-left corner.
    [[nodiscard]] TColor TransparentColor() const;
    // clDefault switches to tmAuto, any other colour to tmFixed.
    void SetTransparentColor(TColor value);
    [[nodiscard]] TTransparentMode TransparentMode() const { return m_TransparentMode; }
    void SetTransparentMode(TTransparentMode value);

    [[nodiscard]] win::HBITMAP Handle() const { return m_Handle; }
    // The canvas draws on the bitmap through a memory context of its own.
    [[nodiscard]] TCanvas* Canvas();
    // Row `row` (0 at the top) of 32-bit pixels, blue, green, red, alpha bytes. Raises
    // EInvalidGraphicOperation outside the bitmap.
    [[nodiscard]] void* ScanLine(int row) const;

    void Dormant() {}
    void FreeImage() {}

    // The BMP file format: 1, 4, 8 (palettised), 24 and 32 bits, uncompressed or bit fields,
    // bottom-up or top-down. Writes 32 bits for pf32bit, 24 bits otherwise.
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) const override;

protected:
    void Draw(TCanvas& canvas, const TRect& rect) override;

private:
    friend class TBitmapCanvas;
    void FreeSurface();
    [[nodiscard]] std::uint32_t* Pixels() const { return m_Bits; }

    win::HBITMAP m_Handle = nullptr;
    std::uint32_t* m_Bits = nullptr;
    int m_Width = 0;
    int m_Height = 0;
    TPixelFormat m_PixelFormat = TPixelFormat::pf32bit;
    TBitmapHandleType m_HandleType = TBitmapHandleType::bmDIB;
    TColor m_TransparentColor = clDefault;
    TTransparentMode m_TransparentMode = TTransparentMode::tmAuto;
    std::unique_ptr<TBitmapCanvas> m_Canvas;
};

// An icon handle it owns. Reads .ico files (uncompressed images of 1, 4, 8, 24 and 32 bits; the
// largest image of the best depth is kept).
class TIcon : public TGraphic {
    VCL_DECLARE_CLASS(TIcon)
public:
    TIcon() = default;
    ~TIcon() override;

    void Assign(const TPersistent* source) override;

    [[nodiscard]] bool Empty() const override { return m_Handle == nullptr; }
    [[nodiscard]] int Width() const override { return m_Width; }
    [[nodiscard]] int Height() const override { return m_Height; }
    // Icons keep the size of their image; setting another raises EInvalidGraphicOperation.
    void SetWidth(int value) override;
    void SetHeight(int value) override;
    [[nodiscard]] bool Transparent() const override { return true; }

    [[nodiscard]] win::HICON Handle() const { return m_Handle; }
    // Takes ownership of `icon` (null: empty).
    void SetHandle(win::HICON icon);
    // Gives the handle to the caller; the icon becomes empty.
    [[nodiscard]] win::HICON ReleaseHandle();

    void LoadFromStream(TStream& stream) override;
    // One 32-bit image with its mask.
    void SaveToStream(TStream& stream) const override;

protected:
    void Draw(TCanvas& canvas, const TRect& rect) override;

private:
    win::HICON m_Handle = nullptr;
    int m_Width = 0;
    int m_Height = 0;
};

// Holds one graphic of any kind.
class TPicture : public TPersistent {
    VCL_DECLARE_CLASS(TPicture)
public:
    TPicture() = default;
    ~TPicture() override;

    void Assign(const TPersistent* source) override;

    [[nodiscard]] TGraphic* Graphic() const { return m_Graphic.get(); }
    // Copies `value` (null: empty).
    void SetGraphic(const TGraphic* value);
    // The graphic as a bitmap, replacing any other kind with an empty bitmap.
    [[nodiscard]] TBitmap* Bitmap();
    void SetBitmap(const TBitmap* value) { SetGraphic(value); }
    [[nodiscard]] TIcon* Icon();
    void SetIcon(const TIcon* value) { SetGraphic(value); }
    [[nodiscard]] int Width() const { return m_Graphic ? m_Graphic->Width() : 0; }
    [[nodiscard]] int Height() const { return m_Graphic ? m_Graphic->Height() : 0; }

    [[nodiscard]] const TNotifyEvent& OnChange() const { return m_OnChange; }
    void SetOnChange(TNotifyEvent value) { m_OnChange = std::move(value); }

private:
    void Changed();
    template <class G> G* ForceGraphic();

    std::unique_ptr<TGraphic> m_Graphic;
    TNotifyEvent m_OnChange;
};

} // namespace vcl
