// The skin library's colour value and colour model, the process-wide table of pixel kernels, and
// the drawing of one pixel area onto another that every bitmap operation reduces to.
#pragma once

#include "platform/win/types.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace vo {

// 0xAARRGGBB; in memory blue, green, red, alpha. Also the pixel format of every bitmap.
using TvoColor = std::uint32_t;
// The toolkit's colour: 0x00BBGGRR, or 0x80000000 + index for a system colour.
using TColor = std::uint32_t;

inline constexpr TvoColor voTransparentVar = 0x007F007F;
inline constexpr TvoColor voNone = 0x33333333;
inline constexpr TColor clNone = 0x1FFFFFFF;

constexpr std::uint8_t AlphaOf(TvoColor c) { return static_cast<std::uint8_t>(c >> 24); }
constexpr std::uint8_t RedOf(TvoColor c) { return static_cast<std::uint8_t>(c >> 16); }
constexpr std::uint8_t GreenOf(TvoColor c) { return static_cast<std::uint8_t>(c >> 8); }
constexpr std::uint8_t BlueOf(TvoColor c) { return static_cast<std::uint8_t>(c); }
constexpr bool IsTransparentKey(TvoColor c) { return (c & 0x00FFFFFF) == voTransparentVar; }

// --- Colour conversions -------------------------------------------------------------------------

// System colours resolve through the core's colour scheme; everything else is already RGB.
[[nodiscard]] win::COLORREF ColorToRGB(TColor color);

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
    TPixelAlphaBlendFunc PixelAlphaBlendFunc;
    TLineFunc LineAlphaBlendFunc;
    TLineFunc LineTransparentFunc;
    TLineFunc MoveLongwordFunc; // overlap allowed
    TFillLongwordFunc FillLongwordFunc;
    TFillAlphaFunc FillAlphaFunc;
    TStretchLineFunc StretchLineOpaqueFunc;
    TStretchLineFunc StretchLineAlphaBlendFunc;
    TStretchLineFunc StretchLineTransparentFunc;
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

// A pixel area: row y starts at Bits + y * Stride (a bottom-up surface has a negative stride).
struct TvoPixelArea {
    TvoColor* Bits = nullptr;
    int Width = 0;
    int Height = 0;
    std::ptrdiff_t Stride = 0;

    [[nodiscard]] TvoColor* Row(int y) const { return Bits + y * Stride; }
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

} // namespace vo
