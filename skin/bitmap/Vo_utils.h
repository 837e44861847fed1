// Drawing helpers of the skin library: rectangle arithmetic, tokens, stream strings, text
// shortening, a window region from a bitmap's colour key, mouse capture nesting and the
// keyboard auto-repeat timings.
#pragma once

#include "platform/win/types.h"
#include "skin/bitmap/Vo_bitmap.h"

#include <bitset>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {
class TStream;
}

namespace vo {

class TvoBitmap;

// --- Rectangles (right and bottom exclusive) ---

[[nodiscard]] int RectWidth(const win::RECT& r);
[[nodiscard]] int RectHeight(const win::RECT& r);
[[nodiscard]] bool IsRectEmpty(const win::RECT& r);
// R moved, size kept, centred in B; odd remainders go to the right and bottom.
[[nodiscard]] win::RECT RectCenter(const win::RECT& r, const win::RECT& b);
[[nodiscard]] win::RECT RectVCenter(const win::RECT& r, const win::RECT& b);
[[nodiscard]] win::RECT RectHCenter(const win::RECT& r, const win::RECT& b);
// Grown by d on every side.
[[nodiscard]] win::RECT RectOffset(const win::RECT& r, int d);
[[nodiscard]] bool RectInRect(const win::RECT& inner, const win::RECT& outer);
[[nodiscard]] bool CompareRect(const win::RECT& a, const win::RECT& b);
// Even-odd rule over points[0 .. highIndex].
[[nodiscard]] bool PointInPolygon(const win::POINT& p, const win::POINT* points, int highIndex);

// --- Tokens ---

using TCharSet = std::bitset<256>;

// Takes the characters before the first delimiter off the front of `s`, drops the delimiter, and
// trims blanks and control characters from both the token and the rest. Without delimiters:
// blank, "(", ")", ",", ":", ";" and "=".
[[nodiscard]] std::string GetToken(std::string& s);
[[nodiscard]] std::string GetToken(std::string& s, std::string_view delimiters);
[[nodiscard]] std::string GetToken(std::string& s, const TCharSet& delimiters);

// --- Stream strings: a 32-bit little-endian byte count, then the bytes ---

// Raises vcl::EReadError when the count exceeds what the stream still holds.
[[nodiscard]] std::string ReadString(vcl::TStream& stream);
void WriteString(vcl::TStream& stream, std::string_view text);

// --- Text ---
// -----------------------------------------------------------------------------------------

using TTextWidthFunc = std::function<int(std::string_view)>;

// The text when it fits in maxWidth; otherwise its longest prefix (whole UTF-8 characters) that
// fits together with "...", followed by "...".
[[nodiscard]] std::string FormatStr(const TTextWidthFunc& textWidth, const std::string& text,
                                    int maxWidth);
// Measured with the font selected into the context.
[[nodiscard]] std::string FormatStr(win::HDC dc, const std::string& text, int maxWidth);

// --- Fills and glyphs on a device context (a canvas passes its handle) ---

// Bands of solid colour from `start` to `end`, left to right or top to bottom.
void FillGradientRect(win::HDC dc, const win::RECT& rect, TColor start, TColor end, bool vertical);
// The colour laid over the area with that opacity.
void FillAlphaRect(win::HDC dc, const win::RECT& rect, TColor color, std::uint8_t alpha);
// The platform's frame-control image of that kind and state, its black strokes in `color`.
void DrawFrameControlGlyph(win::HDC dc, const win::RECT& rect, win::UINT kind, win::UINT state,
                           TColor color);
// A silhouette of the glyph's visible pixels in `color` at opacity 100 of 255.
void DrawGlyphShadow(win::HDC dc, int x, int y, const TvoBitmap& glyph, TColor color);

// --- Regions ---
// ---------------------------------------------------------------------------------------

// The runs of non-key pixels, row by row, as rectangles offset by (x, y).
[[nodiscard]] std::vector<win::RECT> TransparentKeyRuns(const TvoPixelArea& pixels, int x, int y);
// The exact region of the non-key pixels of the area; null for an empty area.
[[nodiscard]] win::HRGN CreateRegionFromPixels(const TvoPixelArea& pixels, int x, int y);
// The region of the bitmap's non-key pixels with its top-left corner at (x, y); null when the
// bitmap is missing or empty.
[[nodiscard]] win::HRGN CreateRegionFromBitmap(const TvoBitmap* bitmap, int x, int y);

// --- Input ---
// ------------------------------------------------------------------------------------------

// Nested captures: the first call captures, the matching last EndCapture releases.
void CaptureMouse(win::HWND window);
void EndCapture();
// Auto-repeat timings in milliseconds, from the platform's keyboard settings.
[[nodiscard]] int GetKeyBoardDelayInterval();
[[nodiscard]] int GetKeyBoardSpeedInterval();
// Leaves the multimedia register state; the kernels themselves never enter it.
void EMMS();

} // namespace vo
