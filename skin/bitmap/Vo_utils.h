// Drawing helpers of the skin library: rectangle arithmetic, tokens, stream strings, text on a
// canvas, canvas shape wrappers, gradient, halftone and translucent fills, a window region from a
// bitmap's colour key, mouse capture nesting, the keyboard auto-repeat timings and the screen's
// pixel format.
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
class TCanvas;
enum class TPixelFormat : std::uint8_t;
} // namespace vcl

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

// The code page the platform treats as the system's: our strings are UTF-8.
inline constexpr unsigned CP_UTF8 = 65001;
// Text in `codePage` (0 for the system's) as UTF-16. When nothing converts with that code page
// and it is not the system's, the system's is tried; when nothing converts at all, the result is
// as many "?" as the text has bytes.
[[nodiscard]] std::u16string StringToWideString(unsigned codePage, const std::string& text);

// With the canvas font on a transparent background, by the core's DT_ flags; the text height.
int DrawText(vcl::TCanvas& canvas, const std::string& text, win::RECT rect, win::UINT format);
// Format 0: the width of the text on one line; otherwise the width that measuring (DT_CALCRECT)
// with these flags reports.
[[nodiscard]] int TextWidth(vcl::TCanvas& canvas, const std::string& text, win::UINT format = 0);
[[nodiscard]] int TextHeight(vcl::TCanvas& canvas, const std::string& text);
// The text laid out by DrawText in a rectangle of the swapped size, then turned a quarter turn
// into `rect` (clockwise: its top-left pixel lands at the top-right corner). Returns the text
// height; nothing is drawn for an empty rectangle.
int DrawVerticalText(vcl::TCanvas& canvas, const std::string& text, const win::RECT& rect,
                     bool clockwise, win::UINT format);
// Copies the non-key pixels of `source` (w x h) into `target` (h x w) turned a quarter turn:
// (x, y) goes to (h - 1 - y, x) clockwise, else to (y, w - 1 - x). Sizes that do not match
// copy nothing.
void CopyQuarterTurned(const TvoBitmap& source, TvoBitmap& target, bool clockwise);

// --- Canvas wrappers: each sets the pen (solid) and the brush it needs, then draws ---

void MoveTo(vcl::TCanvas& canvas, int x, int y);
// The end point is not drawn.
void LineTo(vcl::TCanvas& canvas, int x, int y, TColor color);
void DrawRect(vcl::TCanvas& canvas, const win::RECT& rect, TColor color);
void DrawRect(vcl::TCanvas& canvas, int left, int top, int right, int bottom, TColor color);
void FillRect(vcl::TCanvas& canvas, const win::RECT& rect, TColor color);
void FillRect(vcl::TCanvas& canvas, int left, int top, int right, int bottom, TColor color);
// Without an outline.
void FillEllipse(vcl::TCanvas& canvas, const win::RECT& rect, TColor color);
void DrawRoundRect(vcl::TCanvas& canvas, const win::RECT& rect, int radius, TColor color);
void FillRoundRect(vcl::TCanvas& canvas, const win::RECT& rect, int radius, TColor color);
// Over points[0 .. highIndex].
void DrawPolygon(vcl::TCanvas& canvas, const win::POINT* points, int highIndex, TColor color);
void FillPolygon(vcl::TCanvas& canvas, const win::POINT* points, int highIndex, TColor color);
void DrawFocusRect(vcl::TCanvas& canvas, const win::RECT& rect, TColor color);
// Top and left in the first colour, bottom and right in the second.
void DrawEdge(vcl::TCanvas& canvas, const win::RECT& rect, TColor topLeft, TColor bottomRight);
// At the icon's own size, placed where a small-icon-sized square would be centred in `rect`.
void DrawIcon(vcl::TCanvas& canvas, const win::RECT& rect, win::HICON icon);
void DrawIcon(win::HDC dc, const win::RECT& rect, win::HICON icon);

// --- Fills and glyphs; those on a device context take a canvas's handle ---

// Bands of solid colour from `start` to `end`, left to right or top to bottom.
void FillGradientRect(win::HDC dc, const win::RECT& rect, TColor start, TColor end, bool vertical);
// Concentric filled circles from `outer` to `inner` around `centre`, given in percent of the
// rectangle's size; the colours are taken as plain RGB bytes. Drawn clipped to the rectangle,
// and the canvas has no clip region afterwards.
void FillRadialGradientRect(vcl::TCanvas& canvas, const win::RECT& rect, TColor inner, TColor outer,
                            const win::POINT& centre);
// A checkerboard of the two colours (c2 where column and row are both even or both odd),
// aligned to the DC's origin. The pattern stays the canvas's brush.
void FillHalftoneRect(vcl::TCanvas& canvas, const win::RECT& rect, TColor c1, TColor c2);
void FillHalftonePolygon(vcl::TCanvas& canvas, const win::POINT* points, int highIndex, TColor c1,
                         TColor c2);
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

// The pixel format of a device-dependent toolkit bitmap, asked of the platform each call.
[[nodiscard]] vcl::TPixelFormat GetPixelFormat();
// GetPixelFormat() as found at the first call and kept for the process.
[[nodiscard]] vcl::TPixelFormat CPixelFormat();

} // namespace vo
