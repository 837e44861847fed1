// Drawing a TvoBitmap onto a device context: in memory when the DC belongs to a registered
// bitmap or to a bottom-up 32-bit DIB section, otherwise through the core's copies.
#include "skin/bitmap/Vo_bitmap.h"
#include "skin/bitmap/Vo_utils.h"

#include "platform/win/gdi/gdi.h"

#include <algorithm>
#include <optional>

namespace vo {
namespace {

// Direct writes into foreign 32-bit DIB sections are allowed.
constexpr bool EnableDibOperation = true;

// Shifts a rectangle by d and keeps its size, e.g. {0, 0, 10, 10} moved by (5, 3) gives {5, 3, 15,
// 13}; it is used to carry logical rectangles into the device pixels of a target bitmap or DIB.
win::RECT OffsetRect(const win::RECT& r, const win::POINT& d) {
    return {r.left + d.x, r.top + d.y, r.right + d.x, r.bottom + d.y};
}

// Logical to device: device = logical - window origin + viewport origin.
win::POINT LogicalToDevice(win::HDC dc) {
    win::POINT window;
    win::POINT viewport;
    // Only the two origins are read, so the result is a pure translation with no scaling.
    win::GetWindowOrgEx(dc, &window);
    win::GetViewportOrgEx(dc, &viewport);
    return {viewport.x - window.x, viewport.y - window.y};
}

// Decided once: the screen format and the colour-keyed copy do not change while we run.
bool ColourKeyedCopyAvailable() {
    static const bool available = [] {
        win::HDC screen = win::CreateCompatibleDC(nullptr);
        const int bits = win::GetDeviceCaps(screen, win::BITSPIXEL);
        win::DeleteDC(screen);
        // Only screens of 24 or 32 bits per pixel pass; on other depths DrawOnDC uses the
        // read-back blend below instead of the colour-keyed copy.
        return bits > 23;
    }();
    return available;
}

// The pixel memory of a bottom-up 32-bit DIB section selected into the DC, rows top first.
std::optional<TvoPixelArea> BottomUpDibOf(win::HDC dc) {
    // GetObject fills the whole DIBSECTION only for a DIB section; for a plain device-dependent
    // bitmap the size check fails and the DC is not written directly.
    win::HGDIOBJ selected = win::GetCurrentObject(dc, win::OBJ_BITMAP);
    win::DIBSECTION dib;
    if (selected == nullptr ||
        win::GetObject(selected, sizeof(dib), &dib) != static_cast<int>(sizeof(dib))) {
        return std::nullopt;
    }
    // A positive height marks a bottom-up DIB; top-down sections and other bit depths are turned
    // away.
    if (dib.dsBm.bmBits == nullptr || dib.dsBmih.biBitCount != 32 || dib.dsBmih.biHeight <= 0) {
        return std::nullopt;
    }
    // The stride counts pixels, not bytes; at 32 bits a row's byte width is a multiple of 4.
    const std::ptrdiff_t stride = dib.dsBm.bmWidthBytes / 4;
    // Memory holds the image's bottom row first, so the area starts at the last stored row and
    // walks back by -stride: with height 3 and stride 100, rows 0, 1 and 2 start at pixel offsets
    // 200, 100 and 0.
    auto* lastRow = static_cast<TvoColor*>(dib.dsBm.bmBits) + (dib.dsBm.bmHeight - 1) * stride;
    return TvoPixelArea{lastRow, dib.dsBm.bmWidth, dib.dsBm.bmHeight, -stride};
}

} // namespace

void TvoBitmap::Draw(win::HDC dc, int x, int y) const {
    // The whole bitmap at its own size; the other overloads either keep the source size or stretch
    // it into dstRect.
    DrawOnDC(dc, {x, y, x + m_Width, y + m_Height}, {0, 0, m_Width, m_Height});
}

void TvoBitmap::Draw(win::HDC dc, int x, int y, const win::RECT& srcRect) const {
    DrawOnDC(dc, {x, y, x + RectWidth(srcRect), y + RectHeight(srcRect)}, srcRect);
}

void TvoBitmap::Draw(win::HDC dc, const win::RECT& dstRect) const {
    DrawOnDC(dc, dstRect, {0, 0, m_Width, m_Height});
}

void TvoBitmap::Draw(win::HDC dc, const win::RECT& dstRect, const win::RECT& srcRect) const {
    DrawOnDC(dc, dstRect, srcRect);
}

void TvoBitmap::DrawOnDC(win::HDC dc, const win::RECT& dstRect, const win::RECT& srcRect) const {
    if (Empty() || dc == nullptr) {
        return;
    }
    // A registered bitmap's DC gets a direct pixel draw in device coordinates, and the source
    // bounds checks below are skipped on this path.
    if (TvoBitmap* target = FindBitmapByDC(dc)) {
        DrawPixels(Pixels(), srcRect, target->Pixels(), OffsetRect(dstRect, LogicalToDevice(dc)),
                   DrawMode());
        return;
    }
    // The source must lie wholly inside the bitmap, e.g. srcRect {0, 0, 20, 10} on a 16-pixel-wide
    // bitmap draws nothing on the paths below.
    const bool inside = srcRect.left >= 0 && srcRect.top >= 0 && srcRect.right <= m_Width &&
                        srcRect.bottom <= m_Height;
    if (IsRectEmpty(srcRect) || !inside || IsRectEmpty(dstRect)) {
        return;
    }
    const TvoDrawMode mode = DrawMode();
    if (mode == TvoDrawMode::Opaque) {
        // The old stretch mode is put back afterwards, so the caller's DC state is unchanged.
        const int oldMode = win::SetStretchBltMode(dc, win::STRETCH_DELETESCANS);
        win::StretchBlt(dc, dstRect.left, dstRect.top, RectWidth(dstRect), RectHeight(dstRect),
                        m_DC, srcRect.left, srcRect.top, RectWidth(srcRect), RectHeight(srcRect),
                        win::SRCCOPY);
        win::SetStretchBltMode(dc, oldMode);
        return;
    }
    // Any mode that is neither Opaque nor a colour-keyed copy on a capable screen falls through to
    // the read-back blend.
    if (mode == TvoDrawMode::Transparent && ColourKeyedCopyAvailable()) {
        win::TransparentBlt(dc, dstRect.left, dstRect.top, RectWidth(dstRect), RectHeight(dstRect),
                            m_DC, srcRect.left, srcRect.top, RectWidth(srcRect),
                            RectHeight(srcRect), win::RGB(127, 0, 127));
        return;
    }
    // Read back only what the DC can show, and blend into it with the unclipped mapping.
    win::RECT area = dstRect;
    win::RECT clipBox;
    // GetClipBox returns 0 on failure; the area then stays the whole destination.
    if (win::GetClipBox(dc, &clipBox) != 0) {
        area = {std::max(area.left, clipBox.left), std::max(area.top, clipBox.top),
                std::min(area.right, clipBox.right), std::min(area.bottom, clipBox.bottom)};
    }
    if (IsRectEmpty(area)) {
        return;
    }
    // Read, blend, write back: the scratch takes a copy of what the DC shows under the area, the
    // bitmap is drawn into it in memory, and the result is copied back.
    TvoBitmap scratch;
    scratch.SetSize(RectWidth(area), RectHeight(area));
    win::BitBlt(scratch.DC(), 0, 0, RectWidth(area), RectHeight(area), dc, area.left, area.top,
                win::SRCCOPY);
    // Example: dstRect {10, 10, 50, 50} with clip box {30, 0, 100, 100} gives area {30, 10, 50,
    // 50} and a scratch of 20 x 40; dstRect becomes {-20, 0, 20, 40}, so bitmap column 20 lands on
    // scratch column 0.
    DrawPixels(Pixels(), srcRect, scratch.Pixels(), OffsetRect(dstRect, {-area.left, -area.top}),
               mode);
    win::BitBlt(dc, area.left, area.top, RectWidth(area), RectHeight(area), scratch.DC(), 0, 0,
                win::SRCCOPY);
}

void TvoBitmap::Tile(win::HDC dc, const win::RECT& dstRect, const win::RECT& srcRect) const {
    // An empty clip rectangle means no clipping.
    TileOnDC(dc, dstRect, srcRect, {});
}

void TvoBitmap::TileClip(win::HDC dc, const win::RECT& dstRect, const win::RECT& srcRect,
                         const win::RECT& clip) const {
    TileOnDC(dc, dstRect, srcRect, clip);
}

void TvoBitmap::TileOnDC(win::HDC dc, const win::RECT& dstRect, const win::RECT& srcRect,
                         const win::RECT& clip) const {
    if (Empty() || dc == nullptr) {
        return;
    }
    const win::POINT offset = LogicalToDevice(dc);
    // An empty clip stays empty to mean "no clip"; any other is moved into device space like the
    // destination.
    const win::RECT deviceClip = IsRectEmpty(clip) ? clip : OffsetRect(clip, offset);
    if (TvoBitmap* target = FindBitmapByDC(dc)) {
        TilePixels(Pixels(), srcRect, target->Pixels(), OffsetRect(dstRect, offset), deviceClip,
                   DrawMode());
        return;
    }
    if (EnableDibOperation) {
        if (const std::optional<TvoPixelArea> dib = BottomUpDibOf(dc)) {
            TilePixels(Pixels(), srcRect, *dib, OffsetRect(dstRect, offset), deviceClip,
                       DrawMode());
            return;
        }
    }
    // Fallback for DCs whose pixels cannot be reached: one DrawOnDC per visible cell.
    const int w = RectWidth(srcRect);
    const int h = RectHeight(srcRect);
    if (w <= 0 || h <= 0 || IsRectEmpty(dstRect)) {
        return;
    }
    // Only cells the DC can show are worth a copy each.
    win::RECT visible = dstRect;
    win::RECT clipBox;
    if (win::GetClipBox(dc, &clipBox) != 0) {
        visible = {std::max(visible.left, clipBox.left), std::max(visible.top, clipBox.top),
                   std::min(visible.right, clipBox.right),
                   std::min(visible.bottom, clipBox.bottom)};
    }
    if (IsRectEmpty(visible)) {
        return;
    }
    // Index of the first cell that meets the visible area; visible.left is never left of
    // dstRect.left, so the division is never negative: left 0, tile width 16 and visible.left 40
    // give column 2, starting at x 32.
    const int firstColumn = (visible.left - dstRect.left) / w;
    const int firstRow = (visible.top - dstRect.top) / h;
    for (int top = dstRect.top + firstRow * h; top < visible.bottom; top += h) {
        for (int left = dstRect.left + firstColumn * w; left < visible.right; left += w) {
            // Cells on the right and bottom edges are cut to dstRect, and their source is
            // shortened from srcRect's corner, so the tile is cropped, not scaled.
            const win::RECT cell{left, top, std::min(left + w, dstRect.right),
                                 std::min(top + h, dstRect.bottom)};
            // The clip is tested here in logical coordinates, the same space as the cells, with
            // right and bottom exclusive.
            const bool meetsClip =
                IsRectEmpty(clip) || (cell.left < clip.right && clip.left < cell.right &&
                                      cell.top < clip.bottom && clip.top < cell.bottom);
            if (meetsClip) {
                DrawOnDC(dc, cell,
                         {srcRect.left, srcRect.top, srcRect.left + RectWidth(cell),
                          srcRect.top + RectHeight(cell)});
            }
        }
    }
}

} // namespace vo
