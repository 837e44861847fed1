// Canvas wrappers: each sets the pen and brush its shape needs, then draws with the canvas.
#include "platform/vcl/graphics.h"
#include "platform/win/gdi/user_draw.h"
#include "platform/win/system/system.h"
#include "skin/bitmap/Vo_utils.h"

#include <vector>

namespace vo {
namespace {

// Every outline wrapper below goes through here. The style is set before the colour, and the pen
// stays on the canvas for later calls that set none of their own.
void SolidPen(vcl::TCanvas& canvas, TColor color) {
    canvas.Pen()->SetStyle(vcl::psSolid);
    canvas.Pen()->SetColor(color);
}

// Used where only the brush should paint, as in FillEllipse, so the shape gets no outline in
// whatever colour the pen last had.
void ClearPen(vcl::TCanvas& canvas) {
    canvas.Pen()->SetStyle(vcl::psClear);
}

// A pattern left by a halftone fill would win over colour and style: it is dropped first.
void SolidBrush(vcl::TCanvas& canvas, TColor color) {
    canvas.Brush()->SetBitmap(nullptr);
    canvas.Brush()->SetStyle(vcl::bsSolid);
    canvas.Brush()->SetColor(color);
}

// Shapes drawn with this brush paint only their outline, so the interior keeps what was drawn
// before. The pattern is dropped for the same reason as in SolidBrush.
void ClearBrush(vcl::TCanvas& canvas) {
    canvas.Brush()->SetBitmap(nullptr);
    canvas.Brush()->SetStyle(vcl::bsClear);
}

// Copies highIndex + 1 points, so highIndex is the last index and not a count: three points take
// highIndex 2. A null pointer or a negative index gives an empty vector, which the polygon
// wrappers treat as nothing to draw.
std::vector<win::POINT> PointsOf(const win::POINT* points, int highIndex) {
    if (points == nullptr || highIndex < 0) {
        return {};
    }
    return {points, points + highIndex + 1};
}

} // namespace

// Only moves the current position and sets no pen; the next LineTo supplies the colour of the
// segment.
void MoveTo(vcl::TCanvas& canvas, int x, int y) {
    canvas.MoveTo(x, y);
}

// Draws from the position left by MoveTo or by an earlier LineTo, and leaves (x, y) as the new
// position for chaining.
void LineTo(vcl::TCanvas& canvas, int x, int y, TColor color) {
    SolidPen(canvas, color);
    canvas.LineTo(x, y);
}

void DrawRect(vcl::TCanvas& canvas, const win::RECT& rect, TColor color) {
    SolidPen(canvas, color);
    ClearBrush(canvas);
    canvas.Rectangle(rect);
}

void DrawRect(vcl::TCanvas& canvas, int left, int top, int right, int bottom, TColor color) {
    DrawRect(canvas, {left, top, right, bottom}, color);
}

// Only the brush is used here, so the current pen does not affect the result.
void FillRect(vcl::TCanvas& canvas, const win::RECT& rect, TColor color) {
    SolidBrush(canvas, color);
    canvas.FillRect(rect);
}

void FillRect(vcl::TCanvas& canvas, int left, int top, int right, int bottom, TColor color) {
    FillRect(canvas, {left, top, right, bottom}, color);
}

void FillEllipse(vcl::TCanvas& canvas, const win::RECT& rect, TColor color) {
    ClearPen(canvas);
    SolidBrush(canvas, color);
    canvas.Ellipse(rect);
}

// The same radius is passed as both corner width and corner height.
void DrawRoundRect(vcl::TCanvas& canvas, const win::RECT& rect, int radius, TColor color) {
    SolidPen(canvas, color);
    ClearBrush(canvas);
    canvas.RoundRect(rect.left, rect.top, rect.right, rect.bottom, radius, radius);
}

// Pen and brush share the colour, so the outline merges into the fill. FillEllipse drops the pen
// instead.
void FillRoundRect(vcl::TCanvas& canvas, const win::RECT& rect, int radius, TColor color) {
    SolidPen(canvas, color);
    SolidBrush(canvas, color);
    canvas.RoundRect(rect.left, rect.top, rect.right, rect.bottom, radius, radius);
}

void DrawPolygon(vcl::TCanvas& canvas, const win::POINT* points, int highIndex, TColor color) {
    const std::vector<win::POINT> polygon = PointsOf(points, highIndex);
    // The return comes before the pen and brush are set, so an empty list leaves the canvas state
    // untouched.
    if (polygon.empty()) {
        return;
    }
    SolidPen(canvas, color);
    ClearBrush(canvas);
    canvas.Polygon(polygon);
}

void FillPolygon(vcl::TCanvas& canvas, const win::POINT* points, int highIndex, TColor color) {
    const std::vector<win::POINT> polygon = PointsOf(points, highIndex);
    if (polygon.empty()) {
        return;
    }
    SolidPen(canvas, color);
    SolidBrush(canvas, color);
    canvas.Polygon(polygon);
}

void DrawFocusRect(vcl::TCanvas& canvas, const win::RECT& rect, TColor color) {
    SolidBrush(canvas, color);
    canvas.DrawFocusRect(rect);
}

// For rect {0, 0, 10, 10} the first pen runs from (0, 8) up to (0, 0) and across to (9, 0). The
// second pen runs down to (9, 9) and back to (-1, 9). A line never paints its end point, so
// stopping at right - 1 and bottom - 1 keeps the edges inside the rectangle. Ending at left - 1
// lets the bottom line reach column left.
void DrawEdge(vcl::TCanvas& canvas, const win::RECT& rect, TColor topLeft, TColor bottomRight) {
    ClearBrush(canvas);
    SolidPen(canvas, topLeft);
    // The first pen starts one pixel above the bottom row, so the bottom-left corner pixel is left
    // for the second pen.
    canvas.MoveTo(rect.left, rect.bottom - 2);
    canvas.LineTo(rect.left, rect.top);
    canvas.LineTo(rect.right - 1, rect.top);
    SolidPen(canvas, bottomRight);
    canvas.LineTo(rect.right - 1, rect.bottom - 1);
    canvas.LineTo(rect.left - 1, rect.bottom - 1);
}

// A null icon returns before the canvas handle is asked for.
void DrawIcon(vcl::TCanvas& canvas, const win::RECT& rect, win::HICON icon) {
    if (icon != nullptr) {
        DrawIcon(canvas.Handle(), rect, icon);
    }
}

void DrawIcon(win::HDC dc, const win::RECT& rect, win::HICON icon) {
    if (dc == nullptr || icon == nullptr) {
        return;
    }
    // The small-icon metrics only position the icon. DrawIconEx gets 0 for width and height
    // without a default-size flag, so the icon is drawn at its own size.
    const win::RECT small{0, 0, win::GetSystemMetrics(win::SM_CXSMICON),
                          win::GetSystemMetrics(win::SM_CYSMICON)};
    const win::RECT at = RectCenter(small, rect);
    win::DrawIconEx(dc, at.left, at.top, icon, 0, 0, 0, nullptr, win::DI_NORMAL);
}

} // namespace vo
