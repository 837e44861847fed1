// The skin library's colour value and colour model, the process-wide table of pixel kernels, and
// the drawing of one pixel area onto another that every bitmap operation reduces to.
#pragma once

#include "platform/vcl/colors.h"
#include "platform/vcl/persistent.h"
#include "platform/win/types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {
class TStream;
class TCanvas;
class TGraphic;
} // namespace vcl

namespace vo {

// 0xAARRGGBB; in memory blue, green, red, alpha. Also the pixel format of every bitmap.
using TvoColor = std::uint32_t;
using TColor = vcl::TColor;

inline constexpr TvoColor voTransparentVar = 0x007F007F;
inline constexpr TvoColor voNone = 0x33333333;

constexpr std::uint8_t AlphaOf(TvoColor c) {
    return static_cast<std::uint8_t>(c >> 24);
}
constexpr std::uint8_t RedOf(TvoColor c) {
    return static_cast<std::uint8_t>(c >> 16);
}
constexpr std::uint8_t GreenOf(TvoColor c) {
    return static_cast<std::uint8_t>(c >> 8);
}
constexpr std::uint8_t BlueOf(TvoColor c) {
    return static_cast<std::uint8_t>(c);
}
constexpr bool IsTransparentKey(TvoColor c) {
    return (c & 0x00FFFFFF) == voTransparentVar;
}

// --- Colour conversions -------------------------------------------------------------------------

// Framework colours resolve to RGB through the toolkit's ColorToRGB, the one resolver.

[[nodiscard]] TvoColor voColor(TColor color, std::uint8_t alpha);
// Each channel is clamped to 0 .. 255.
[[nodiscard]] TvoColor voColor(std::int16_t red, std::int16_t green, std::int16_t blue,
                               std::uint8_t alpha);
[[nodiscard]] TColor voColorToColor(TvoColor color);
[[nodiscard]] TvoColor FromRGB(win::COLORREF rgb);
[[nodiscard]] win::COLORREF ToRGB(TvoColor color);

// --- Hue, saturation, lightness (single precision, each 0 .. 1) ---------------------------------

void RGBtoHSL(TvoColor color, float& hue, float& saturation, float& lightness);
[[nodiscard]] TvoColor HSLtoRGB(float hue, float saturation, float lightness);

// These answer alpha 255; pixel callers put the pixel's own alpha back.
[[nodiscard]] TvoColor SetHue(TvoColor color, int hue);
[[nodiscard]] TvoColor ChangeHue(TvoColor color, int step);
[[nodiscard]] TvoColor ChangeSat(TvoColor color, int step);
[[nodiscard]] TvoColor ChangeBrightness(TvoColor color, std::int16_t step);

[[nodiscard]] TvoColor ChangeColor(TvoColor color, std::int16_t red, std::int16_t green,
                                   std::int16_t blue, std::int16_t alpha);
[[nodiscard]] TvoColor ChangeColor(TvoColor color, std::int16_t step);
[[nodiscard]] TColor StdChangeColor(TColor color, std::int16_t red, std::int16_t green,
                                    std::int16_t blue);
[[nodiscard]] TColor StdChangeColor(TColor color, std::int16_t step);

// Pixel transforms behind the bitmap's ChangeBitmap... operations: every pixel whose alpha is
// not 0 gets the transformed colour and keeps its alpha. A step of 0 changes nothing, except for
// SetPixelsHue, which always applies.
void ChangePixelsBrightness(std::span<TvoColor> pixels, std::int16_t step);
void ChangePixelsHue(std::span<TvoColor> pixels, int step);
void SetPixelsHue(std::span<TvoColor> pixels, int hue);
void ChangePixelsSat(std::span<TvoColor> pixels, int step);

// --- Routine table ------------------------------------------------------------------------------

using TPixelAlphaBlendFunc = TvoColor (*)(TvoColor src, TvoColor dst);
using TLineFunc = void (*)(const TvoColor* src, TvoColor* dst, int count);
using TFillLongwordFunc = void (*)(TvoColor* dst, int count, TvoColor value);
using TFillAlphaFunc = void (*)(TvoColor* dst, int count, std::uint8_t alpha);
// dst[i] is made from srcRow[columns[i]] as the matching line routine would from src[i].
using TStretchLineFunc = void (*)(const TvoColor* srcRow, const int* columns, TvoColor* dst,
                                  int count);

struct TvoRoutineTable {
    TPixelAlphaBlendFunc pixelAlphaBlendFunc;
    TLineFunc lineAlphaBlendFunc;
    TLineFunc lineTransparentFunc;
    TLineFunc moveLongwordFunc; // overlap allowed
    TFillLongwordFunc fillLongwordFunc;
    TFillAlphaFunc fillAlphaFunc;
    TStretchLineFunc stretchLineOpaqueFunc;
    TStretchLineFunc stretchLineAlphaBlendFunc;
    TStretchLineFunc stretchLineTransparentFunc;
};

enum class TvoKernelLevel : std::uint8_t { Scalar, Sse2, Avx2 };

// True on every x86-64 processor: its blend keeps the alpha arithmetic of the multimedia set.
[[nodiscard]] bool HasMMX();
[[nodiscard]] TvoKernelLevel BestKernelLevel();
// The table for a kernel level and blend variant; the scalar level defines every result.
[[nodiscard]] TvoRoutineTable MakeRoutineTable(TvoKernelLevel level, bool mmx);
// The process-wide table, chosen once from the processor's features.
[[nodiscard]] const TvoRoutineTable& Routines();

// --- Drawing between pixel areas ----------------------------------------------------------------

// A pixel area: row y starts at bits + y * stride (a bottom-up surface has a negative stride).
struct TvoPixelArea {
    TvoColor* bits = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;

    [[nodiscard]] TvoColor* Row(int y) const { return bits + y * stride; }
};

enum class TvoDrawMode : std::uint8_t { Opaque, AlphaBlend, Transparent };

// Draws rectangle `srcRect` of `src` onto `dstRect` of `dst`: unscaled when the sizes agree,
// otherwise stretched by nearest source pixel with both end points aligned. Nothing is drawn when
// srcRect has no area or does not lie inside src.
void DrawPixels(const TvoPixelArea& src, const win::RECT& srcRect, const TvoPixelArea& dst,
                const win::RECT& dstRect, TvoDrawMode mode);
// Repeats srcRect over dstRect from its top-left corner; with a non-empty clip only the cells
// that meet it are drawn, each one whole.
void TilePixels(const TvoPixelArea& src, const win::RECT& srcRect, const TvoPixelArea& dst,
                const win::RECT& dstRect, const win::RECT& clip, TvoDrawMode mode);

// Resamples the whole of `src` onto the whole of `dst` with the area (box) filter, for reducing:
// each target pixel averages the source area it covers, weighted by overlap. Colour-key pixels are
// holes that add no colour; a target pixel covered less than half by other pixels becomes the key.
// With `alphaBlend` colours are averaged by their alpha and alpha by area (a result of alpha 0 is
// the key); otherwise alpha is ignored and results are opaque.
void ReducePixels(const TvoPixelArea& src, const TvoPixelArea& dst, bool alphaBlend);

// --- TvoBitmap
// ------------------------------------------------------------------------------------

class TvoBitmapLink;
class TvoBitmapCanvas;

// A 32-bit top-down image with per-pixel alpha whose pixels are at the same time the memory of a
// DIB section selected into the bitmap's own memory DC. While it holds pixels, the bitmap is in a
// process-wide registry by DC, so that drawing onto its DC is done in memory.
class TvoBitmap : public vcl::TPersistent {
    VCL_DECLARE_CLASS(TvoBitmap)
public:
    TvoBitmap();
    ~TvoBitmap() override;

    [[nodiscard]] TvoColor* Bits() const { return m_Bits; }
    [[nodiscard]] int Width() const { return m_Width; }
    [[nodiscard]] int Height() const { return m_Height; }
    [[nodiscard]] const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    [[nodiscard]] bool AlphaBlend() const { return m_AlphaBlend; }
    void SetAlphaBlend(bool value) { m_AlphaBlend = value; }
    [[nodiscard]] bool Transparent() const { return m_Transparent; }
    void SetTransparent(bool value) { m_Transparent = value; }
    // The memory DC with the bitmap's surface selected; null while empty.
    [[nodiscard]] win::HDC DC() const { return m_DC; }
    [[nodiscard]] win::HBITMAP Handle() const { return m_Handle; }
    [[nodiscard]] TvoPixelArea Pixels() const { return {m_Bits, m_Width, m_Height, m_Width}; }
    // A toolkit canvas on the bitmap's own DC, made at the first call and kept; it follows the
    // DC across resizes. Drawing through it while the bitmap is empty raises
    // vcl::EInvalidOperation.
    [[nodiscard]] vcl::TCanvas* GetCanvas();
    [[nodiscard]] vcl::TCanvas* Canvas() { return GetCanvas(); }

    // Absolute values are taken; a zero side or the current size changes nothing. New pixels are
    // 0. Raises vcl::EOutOfResources when the surface or its DC cannot be made.
    void SetSize(int width, int height);
    [[nodiscard]] bool Empty() const { return m_Handle == nullptr; }
    void Clear(TvoColor color);
    void SetAlpha(std::uint8_t alpha);
    void SetAlpha(std::uint8_t alpha, const win::RECT& rect);
    void CheckingAlphaBlend();
    void CheckingTransparent(TvoColor color);
    void FlipHorz();

    // No bounds checks: callers pass valid coordinates.
    [[nodiscard]] TvoColor* GetScanLine(int y) const { return m_Bits + y * m_Width; }
    [[nodiscard]] TvoColor* GetPixelPtr(int x, int y) const { return GetScanLine(y) + x; }
    // 0 outside the bitmap or while empty.
    [[nodiscard]] TvoColor GetPixel(int x, int y) const;
    void SetPixel(int x, int y, TvoColor color);

    // A new link on this bitmap with that rectangle, named like the bitmap.
    [[nodiscard]] std::unique_ptr<TvoBitmapLink> GetBitmapLink(const win::RECT& rect);

    // Takes another TvoBitmap, a toolkit bitmap, a picture or any other toolkit graphic; anything
    // else raises vcl::EConvertError.
    void Assign(const vcl::TPersistent* source) override;
    // Renders the graphic stretched into `rect`; pixels that come out pure magenta are holes and
    // leave this bitmap's pixels as they were.
    void DrawGraphic(vcl::TGraphic* graphic, const win::RECT& rect);

    // The stream form: name, width, height (zero or negative: rows bottom first), pixels.
    // Sizes whose pixels the stream does not hold raise vcl::EReadError and leave the bitmap empty.
    void LoadFromStream(vcl::TStream& stream);
    void SaveToStream(vcl::TStream& stream) const;
    // Reads the module file as data and assigns its bitmap resource of that name (32-bit images
    // keep their alpha). An unreadable file or a missing resource changes nothing; resource
    // bytes that are not a valid image raise vcl::EInvalidGraphic.
    void LoadFromResource(const std::string& moduleFile, const std::string& resourceName);

    void ChangeBitmapBrightness(int step);
    void ChangeBitmapHue(int step);
    void SetBitmapHue(int hue);
    void ChangeBitmapSat(int step);

    void Draw(win::HDC dc, int x, int y) const;
    void Draw(win::HDC dc, int x, int y, const win::RECT& srcRect) const;
    void Draw(win::HDC dc, const win::RECT& dstRect) const;
    void Draw(win::HDC dc, const win::RECT& dstRect, const win::RECT& srcRect) const;
    void Draw(TvoBitmap* target, int x, int y) const;
    void Draw(TvoBitmap* target, int x, int y, const win::RECT& srcRect) const;
    void Draw(TvoBitmap* target, const win::RECT& dstRect) const;
    void Draw(TvoBitmap* target, const win::RECT& dstRect, const win::RECT& srcRect) const;
    // A canvas target draws on its DC.
    void Draw(vcl::TCanvas* canvas, int x, int y) const;
    void Draw(vcl::TCanvas* canvas, int x, int y, const win::RECT& srcRect) const;
    void Draw(vcl::TCanvas* canvas, const win::RECT& dstRect) const;
    void Draw(vcl::TCanvas* canvas, const win::RECT& dstRect, const win::RECT& srcRect) const;
    void Tile(win::HDC dc, const win::RECT& dstRect, const win::RECT& srcRect) const;
    void Tile(vcl::TCanvas* canvas, const win::RECT& dstRect, const win::RECT& srcRect) const;
    void Tile(TvoBitmap* target, const win::RECT& dstRect, const win::RECT& srcRect) const;
    // Only cells that meet the clip (any cell when it is empty) are drawn, each whole.
    void TileClip(win::HDC dc, const win::RECT& dstRect, const win::RECT& srcRect,
                  const win::RECT& clip) const;
    void TileClip(TvoBitmap* target, const win::RECT& dstRect, const win::RECT& srcRect,
                  const win::RECT& clip) const;
    void TileClip(vcl::TCanvas* canvas, const win::RECT& dstRect, const win::RECT& srcRect,
                  const win::RECT& clip) const;

    // Puts `source` beneath this bitmap's pixels: transparent pixels take the source's, partly
    // transparent ones are blended over it, opaque ones stay.
    void MergeDraw(const TvoBitmap& source, int x, int y, win::RECT srcRect);
    // Fills, or with AlphaBlend set blends the colour by its own alpha.
    void FillRect(const win::RECT& rect, TvoColor color);

protected:
    // A toolkit bitmap or picture receives a 32-bit copy drawn with the flags in force; anything
    // else raises vcl::EConvertError.
    void AssignTo(vcl::TPersistent* dest) const override;

private:
    [[nodiscard]] TvoDrawMode DrawMode() const;
    void Release();
    // Assign from a toolkit bitmap, picture or graphic; false for any other source.
    bool AssignToolkit(const vcl::TPersistent* source);
    void DrawOnDC(win::HDC dc, const win::RECT& dstRect, const win::RECT& srcRect) const;
    void TileOnDC(win::HDC dc, const win::RECT& dstRect, const win::RECT& srcRect,
                  const win::RECT& clip) const;

    TvoColor* m_Bits = nullptr;
    int m_Width = 0;
    int m_Height = 0;
    std::string m_Name;
    win::HBITMAP m_Handle = nullptr;
    win::HDC m_DC = nullptr;
    win::HGDIOBJ m_OldBitmap = nullptr;
    bool m_AlphaBlend = false;
    bool m_Transparent = false;
    std::unique_ptr<TvoBitmapCanvas> m_Canvas;
};

// The registered bitmap whose memory DC is `dc`, or null.
[[nodiscard]] TvoBitmap* FindBitmapByDC(win::HDC dc);

// A named rectangle of a bitmap it does not own.
class TvoBitmapLink : public vcl::TPersistent {
    VCL_DECLARE_CLASS(TvoBitmapLink)
public:
    TvoBitmapLink() = default;

    [[nodiscard]] TvoBitmap* Bitmap() const { return m_Bitmap; }
    void SetBitmap(TvoBitmap* bitmap) { m_Bitmap = bitmap; }
    [[nodiscard]] const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    [[nodiscard]] int Left() const { return m_Left; }
    void SetLeft(int value) { m_Left = value; }
    [[nodiscard]] int Top() const { return m_Top; }
    void SetTop(int value) { m_Top = value; }
    [[nodiscard]] int Right() const { return m_Right; }
    void SetRight(int value) { m_Right = value; }
    [[nodiscard]] int Bottom() const { return m_Bottom; }
    void SetBottom(int value) { m_Bottom = value; }
    [[nodiscard]] win::RECT Rect() const { return {m_Left, m_Top, m_Right, m_Bottom}; }
    void SetRect(const win::RECT& rect);

    [[nodiscard]] bool MaskedBorder() const { return m_MaskedBorder; }
    [[nodiscard]] bool MaskedCorner() const { return m_MaskedCorner; }
    [[nodiscard]] bool Masked() const { return m_Masked; }

    // A bitmap is set and the rectangle has an area.
    [[nodiscard]] bool GetAssigned() const;
    // Classifies the masked pixels of the rectangle into corners, border strips and centre by
    // the margins (left, top, right, bottom); without margins any masked pixel sets Masked.
    void CheckingMasked();
    void CheckingMasked(const win::RECT& margins);

    void Assign(const vcl::TPersistent* source) override;

private:
    TvoBitmap* m_Bitmap = nullptr;
    std::string m_Name;
    int m_Left = 0;
    int m_Top = 0;
    int m_Right = 0;
    int m_Bottom = 0;
    bool m_MaskedBorder = false;
    bool m_MaskedCorner = false;
    bool m_Masked = false;
};

// An owning list of bitmaps, searched by index or by name.
class TvoBitmapList {
public:
    TvoBitmapList() = default;
    TvoBitmapList(const TvoBitmapList&) = delete;
    TvoBitmapList& operator=(const TvoBitmapList&) = delete;

    // Takes ownership; answers the bitmap's index.
    int Add(std::unique_ptr<TvoBitmap> bitmap);
    [[nodiscard]] int Count() const { return static_cast<int>(m_Items.size()); }
    void Clear() { m_Items.clear(); }
    // Null outside 0 .. Count() - 1.
    [[nodiscard]] TvoBitmap* GetImage(int index) const;
    // The first bitmap whose name equals `name` regardless of letter case, or null.
    [[nodiscard]] TvoBitmap* GetBitmapByName(std::string_view name) const;
    // A new link on that bitmap with the rectangle, or null when there is none.
    [[nodiscard]] std::unique_ptr<TvoBitmapLink> GetBitmapLink(std::string_view name,
                                                               const win::RECT& rect) const;

private:
    std::vector<std::unique_ptr<TvoBitmap>> m_Items;
};

} // namespace vo
