// Drawing a TvoBitmap onto a device context: in memory when the DC belongs to a registered
// bitmap or to a bottom-up 32-bit DIB section, otherwise through the core's copies.
#include "skin/bitmap/Vo_bitmap.h"

#include "platform/win/gdi/gdi.h"

#include <algorithm>
#include <optional>

namespace vo {
namespace {

// Direct writes into foreign 32-bit DIB sections are allowed.
constexpr bool EnableDibOperation = true;

int width(const win::RECT& r) {
    return r.right - r.left;
}
int height(const win::RECT& r) {
    return r.bottom - r.top;
}
bool isEmpty(const win::RECT& r) {
    return width(r) <= 0 || height(r) <= 0;
}

win::RECT offsetRect(const win::RECT& r, const win::POINT& d) {
    return {r.left + d.x, r.top + d.y, r.right + d.x, r.bottom + d.y};
}

// Logical to device: device = logical - window origin + viewport origin.
win::POINT logicalToDevice(win::HDC dc) {
    win::POINT window;
    win::POINT viewport;
    win::GetWindowOrgEx(dc, &window);
    win::GetViewportOrgEx(dc, &viewport);
    return {viewport.x - window.x, viewport.y - window.y};
}

// Decided once: the screen format and the colour-keyed copy do not change while we run.
bool colourKeyedCopyAvailable() {
    static const bool available = [] {
        win::HDC screen = win::CreateCompatibleDC(nullptr);
        const int bits = win::GetDeviceCaps(screen, win::BITSPIXEL);
        win::DeleteDC(screen);
        return bits > 23;
    }();
    return available;
}

// The pixel memory of a bottom-up 32-bit DIB section selected into the DC, rows top first.
std::optional<TvoPixelArea> bottomUpDibOf(win::HDC dc) {
    win::HGDIOBJ selected = win::GetCurrentObject(dc, win::OBJ_BITMAP);
    win::DIBSECTION dib;
    if (selected == nullptr ||
        win::GetObject(selected, sizeof(dib), &dib) != static_cast<int>(sizeof(dib))) {
        return std::nullopt;
    }
    if (dib.dsBm.bmBits == nullptr || dib.dsBmih.biBitCount != 32 || dib.dsBmih.biHeight <= 0) {
        return std::nullopt;
    }
    const std::ptrdiff_t stride = dib.dsBm.bmWidthBytes / 4;
    auto* lastRow = static_cast<TvoColor*>(dib.dsBm.bmBits) + (dib.dsBm.bmHeight - 1) * stride;
    return TvoPixelArea{lastRow, dib.dsBm.bmWidth, dib.dsBm.bmHeight, -stride};
}

} // namespace

void TvoBitmap::Draw(win::HDC dc, int x, int y) const {
    drawOnDC(dc, {x, y, x + m_Width, y + m_Height}, {0, 0, m_Width, m_Height});
}

void TvoBitmap::Draw(win::HDC dc, int x, int y, const win::RECT& srcRect) const {
    drawOnDC(dc, {x, y, x + width(srcRect), y + height(srcRect)}, srcRect);
}

void TvoBitmap::Draw(win::HDC dc, const win::RECT& dstRect) const {
    drawOnDC(dc, dstRect, {0, 0, m_Width, m_Height});
}

void TvoBitmap::Draw(win::HDC dc, const win::RECT& dstRect, const win::RECT& srcRect) const {
    drawOnDC(dc, dstRect, srcRect);
}

void TvoBitmap::drawOnDC(win::HDC dc, const win::RECT& dstRect, const win::RECT& srcRect) const {
    if (Empty() || dc == nullptr) {
        return;
    }
    if (TvoBitmap* target = FindBitmapByDC(dc)) {
        DrawPixels(Pixels(), srcRect, target->Pixels(), offsetRect(dstRect, logicalToDevice(dc)),
                   drawMode());
        return;
    }
    const bool inside = srcRect.left >= 0 && srcRect.top >= 0 && srcRect.right <= m_Width &&
                        srcRect.bottom <= m_Height;
    if (isEmpty(srcRect) || !inside || isEmpty(dstRect)) {
        return;
    }
    const TvoDrawMode mode = drawMode();
    if (mode == TvoDrawMode::Opaque) {
        const int oldMode = win::SetStretchBltMode(dc, win::STRETCH_DELETESCANS);
        win::StretchBlt(dc, dstRect.left, dstRect.top, width(dstRect), height(dstRect), m_DC,
                        srcRect.left, srcRect.top, width(srcRect), height(srcRect), win::SRCCOPY);
        win::SetStretchBltMode(dc, oldMode);
        return;
    }
    if (mode == TvoDrawMode::Transparent && colourKeyedCopyAvailable()) {
        win::TransparentBlt(dc, dstRect.left, dstRect.top, width(dstRect), height(dstRect), m_DC,
                            srcRect.left, srcRect.top, width(srcRect), height(srcRect),
                            win::RGB(127, 0, 127));
        return;
    }
    // Read back only what the DC can show, and blend into it with the unclipped mapping.
    win::RECT area = dstRect;
    win::RECT clipBox;
    if (win::GetClipBox(dc, &clipBox) != 0) {
        area = {std::max(area.left, clipBox.left), std::max(area.top, clipBox.top),
                std::min(area.right, clipBox.right), std::min(area.bottom, clipBox.bottom)};
    }
    if (isEmpty(area)) {
        return;
    }
    TvoBitmap scratch;
    scratch.SetSize(width(area), height(area));
    win::BitBlt(scratch.DC(), 0, 0, width(area), height(area), dc, area.left, area.top,
                win::SRCCOPY);
    DrawPixels(Pixels(), srcRect, scratch.Pixels(), offsetRect(dstRect, {-area.left, -area.top}),
               mode);
    win::BitBlt(dc, area.left, area.top, width(area), height(area), scratch.DC(), 0, 0,
                win::SRCCOPY);
}

void TvoBitmap::Tile(win::HDC dc, const win::RECT& dstRect, const win::RECT& srcRect) const {
    tileOnDC(dc, dstRect, srcRect, {});
}

void TvoBitmap::TileClip(win::HDC dc, const win::RECT& dstRect, const win::RECT& srcRect,
                         const win::RECT& clip) const {
    tileOnDC(dc, dstRect, srcRect, clip);
}

void TvoBitmap::tileOnDC(win::HDC dc, const win::RECT& dstRect, const win::RECT& srcRect,
                         const win::RECT& clip) const {
    if (Empty() || dc == nullptr) {
        return;
    }
    const win::POINT offset = logicalToDevice(dc);
    const win::RECT deviceClip = isEmpty(clip) ? clip : offsetRect(clip, offset);
    if (TvoBitmap* target = FindBitmapByDC(dc)) {
        TilePixels(Pixels(), srcRect, target->Pixels(), offsetRect(dstRect, offset), deviceClip,
                   drawMode());
        return;
    }
    if (EnableDibOperation) {
        if (const std::optional<TvoPixelArea> dib = bottomUpDibOf(dc)) {
            TilePixels(Pixels(), srcRect, *dib, offsetRect(dstRect, offset), deviceClip,
                       drawMode());
            return;
        }
    }
    const int w = width(srcRect);
    const int h = height(srcRect);
    if (w <= 0 || h <= 0 || isEmpty(dstRect)) {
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
    if (isEmpty(visible)) {
        return;
    }
    const int firstColumn = (visible.left - dstRect.left) / w;
    const int firstRow = (visible.top - dstRect.top) / h;
    for (int top = dstRect.top + firstRow * h; top < visible.bottom; top += h) {
        for (int left = dstRect.left + firstColumn * w; left < visible.right; left += w) {
            const win::RECT cell{left, top, std::min(left + w, dstRect.right),
                                 std::min(top + h, dstRect.bottom)};
            const bool meetsClip =
                isEmpty(clip) || (cell.left < clip.right && clip.left < cell.right &&
                                  cell.top < clip.bottom && clip.top < cell.bottom);
            if (meetsClip) {
                drawOnDC(dc, cell,
                         {srcRect.left, srcRect.top, srcRect.left + width(cell),
                          srcRect.top + height(cell)});
            }
        }
    }
}

} // namespace vo
