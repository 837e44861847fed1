// TvoBitmap: its surface and DC, the registry by DC, pixels, the stream form, colour transforms
// and drawing onto another TvoBitmap.
#include "skin/bitmap/Vo_bitmap.h"

#include "platform/vcl/streams.h"
#include "platform/vcl/sysutils.h"
#include "platform/win/gdi/dib.h"
#include "platform/win/gdi/gdi.h"
#include "skin/bitmap/Vo_utils.h"
#include "skin/bitmap/bitmap_canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace vo {
namespace {

// Every bitmap that currently owns a memory DC; process-wide like the DCs themselves. Never
// destroyed, so that bitmaps that outlive it at exit (process-wide ones) can still leave it.
std::vector<TvoBitmap*>& Registry() {
    static auto* bitmaps = new std::vector<TvoBitmap*>;
    return *bitmaps;
}

// std::erase drops every entry equal to the pointer and leaves the list unchanged when there is
// none, so Release may run on a bitmap that was never registered.
void Unregister(TvoBitmap* bitmap) {
    std::erase(Registry(), bitmap);
}

// Clamps each side to the bitmap. Example: {-5, 2, 300, 10} on a 100 x 50 bitmap gives {0, 2, 100,
// 10}; a rectangle wholly outside can come back empty or with right before left.
win::RECT ClippedTo(const win::RECT& r, int width, int height) {
    return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width),
            std::min(r.bottom, height)};
}

} // namespace

TvoBitmap* FindBitmapByDC(win::HDC dc) {
    if (dc == nullptr) {
        return nullptr;
    }
    for (TvoBitmap* bitmap : Registry()) {
        if (bitmap->DC() == dc) {
            return bitmap;
        }
    }
    return nullptr;
}

const vcl::TMetaClass& TvoBitmap::StaticClass() {
    static const vcl::TClassOf<TvoBitmap> meta("TvoBitmap", &vcl::TPersistent::StaticClass());
    return meta;
}

TvoBitmap::TvoBitmap() = default;

TvoBitmap::~TvoBitmap() {
    Release();
}

// The order matters: the canvas lets go of the DC, and the DC's original object is selected back
// so the DIB section is selected nowhere. Only then are the DC and the section deleted.
void TvoBitmap::Release() {
    Unregister(this);
    if (m_Canvas) {
        m_Canvas->SetHandle(nullptr);
    }
    if (m_DC != nullptr) {
        win::SelectObject(m_DC, m_OldBitmap);
        win::DeleteDC(m_DC);
    }
    if (m_Handle != nullptr) {
        win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(m_Handle));
    }
    // Width and height are not reset; Empty() reads only the handle, so the bitmap counts as empty
    // while m_Width and m_Height still hold the last size.
    m_DC = nullptr;
    m_OldBitmap = nullptr;
    m_Handle = nullptr;
    m_Bits = nullptr;
}

void TvoBitmap::SetSize(int width, int height) {
    if (width == 0 || height == 0) {
        return;
    }
    // The most negative int has no absolute value: no surface can have that size.
    if (width == INT32_MIN || height == INT32_MIN) {
        Release();
        throw vcl::EOutOfResources("Can't allocate the DIB handle");
    }
    // Only the magnitudes are used and the surface is always top-down; LoadFromStream flips the
    // rows itself for a non-positive stored height.
    width = std::abs(width);
    height = std::abs(height);
    if (width == m_Width && height == m_Height && !Empty()) {
        return;
    }
    Release();

    // Each failing step undoes the ones before it. The members are set only after all three
    // succeed, so a failure leaves the bitmap as released above.
    const win::BITMAPINFO info = dib::TopDown32(width, height);
    void* bits = nullptr;
    win::HBITMAP handle =
        win::CreateDIBSection(nullptr, &info, win::DIB_RGB_COLORS, &bits, nullptr, 0);
    if (handle == nullptr || bits == nullptr) {
        if (handle != nullptr) {
            win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(handle));
        }
        throw vcl::EOutOfResources("Can't allocate the DIB handle");
    }
    win::HDC dc = win::CreateCompatibleDC(nullptr);
    if (dc == nullptr) {
        win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(handle));
        throw vcl::EOutOfResources("Can't create compatible DC");
    }
    win::HGDIOBJ old = win::SelectObject(dc, reinterpret_cast<win::HGDIOBJ>(handle));
    if (old == nullptr) {
        win::DeleteDC(dc);
        win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(handle));
        throw vcl::EOutOfResources("Can't select an object into DC");
    }
    m_Handle = handle;
    m_Bits = static_cast<TvoColor*>(bits);
    m_DC = dc;
    m_OldBitmap = old;
    Registry().push_back(this);
    if (m_Canvas) {
        m_Canvas->SetHandle(dc);
    }
    m_Width = width;
    m_Height = height;
}

void TvoBitmap::Clear(TvoColor color) {
    if (!Empty()) {
        // Writes the colour, alpha included, to all Width x Height pixels.
        Routines().fillLongwordFunc(m_Bits, m_Width * m_Height, color);
    }
}

void TvoBitmap::SetAlpha(std::uint8_t alpha) {
    if (!Empty()) {
        Routines().fillAlphaFunc(m_Bits, m_Width * m_Height, alpha);
    }
}

void TvoBitmap::SetAlpha(std::uint8_t alpha, const win::RECT& rect) {
    if (Empty() || rect.right - rect.left == 0 || rect.bottom - rect.top == 0) {
        return;
    }
    // Only alpha bytes are written, row by row over the clipped rectangle; colours stay.
    const win::RECT r = ClippedTo(rect, m_Width, m_Height);
    for (int y = r.top; y < r.bottom; ++y) {
        Routines().fillAlphaFunc(GetPixelPtr(r.left, y), r.right - r.left, alpha);
    }
}

void TvoBitmap::CheckingAlphaBlend() {
    // True when any pixel has alpha strictly between 0 and 255; with only 0 and 255, or no pixels,
    // DrawMode falls back to m_Transparent.
    const std::span<const TvoColor> pixels(m_Bits, Empty() ? 0 : std::size_t(m_Width) * m_Height);
    m_AlphaBlend = std::any_of(pixels.begin(), pixels.end(),
                               [](TvoColor p) { return AlphaOf(p) != 0 && AlphaOf(p) != 255; });
}

void TvoBitmap::CheckingTransparent(TvoColor color) {
    m_Transparent = false;
    if (Empty()) {
        return;
    }
    // The bytes become int before subtracting, so the difference cannot wrap. Example: key (255,
    // 0, 255) and pixel (250, 4, 255) differ by 5, 4 and 0, so the pixel is replaced; its alpha is
    // not compared.
    const auto near = [](std::uint8_t a, std::uint8_t b) { return std::abs(a - b) < 6; };
    for (TvoColor& p : std::span(m_Bits, std::size_t(m_Width) * m_Height)) {
        if (near(RedOf(p), RedOf(color)) && near(GreenOf(p), GreenOf(color)) &&
            near(BlueOf(p), BlueOf(color))) {
            p = voTransparentVar;
            m_Transparent = true;
        }
    }
}

void TvoBitmap::FlipHorz() {
    // Row y is swapped with row Height - 1 - y until they meet. Example: height 5 swaps 0 with 4
    // and 1 with 3, and leaves row 2 in place.
    for (int top = 0, bottom = m_Height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(GetScanLine(top), GetScanLine(top) + m_Width, GetScanLine(bottom));
    }
}

TvoColor TvoBitmap::GetPixel(int x, int y) const {
    if (Empty() || x < 0 || y < 0 || x >= m_Width || y >= m_Height) {
        return 0;
    }
    return *GetPixelPtr(x, y);
}

void TvoBitmap::SetPixel(int x, int y, TvoColor color) {
    if (!Empty() && x >= 0 && y >= 0 && x < m_Width && y < m_Height) {
        *GetPixelPtr(x, y) = color;
    }
}

std::unique_ptr<TvoBitmapLink> TvoBitmap::GetBitmapLink(const win::RECT& rect) {
    // The link points at this bitmap without owning it, so the bitmap has to outlive the link.
    auto link = std::make_unique<TvoBitmapLink>();
    link->SetBitmap(this);
    link->SetRect(rect);
    link->SetName(m_Name);
    return link;
}

void TvoBitmap::Assign(const vcl::TPersistent* source) {
    // Anything that is not a TvoBitmap goes to the toolkit path and, if that declines it, to the
    // base Assign.
    const auto* bitmap = dynamic_cast<const TvoBitmap*>(source);
    if (bitmap == nullptr) {
        if (!AssignToolkit(source)) {
            vcl::TPersistent::Assign(source);
        }
        return;
    }
    if (bitmap == this) {
        return;
    }
    // A source with a zero side leaves this bitmap's size and pixels as they are; only the name
    // and flags are copied.
    SetSize(bitmap->Width(), bitmap->Height());
    if (!bitmap->Empty() && !Empty()) {
        Routines().moveLongwordFunc(bitmap->Bits(), m_Bits, m_Width * m_Height);
    }
    m_Name = bitmap->Name();
    m_Transparent = bitmap->Transparent();
    m_AlphaBlend = bitmap->AlphaBlend();
}

void TvoBitmap::LoadFromStream(vcl::TStream& stream) {
    m_Name = ReadString(stream);
    const auto width = vcl::ReadLE<std::int32_t>(stream);
    const auto height = vcl::ReadLE<std::int32_t>(stream);
    const std::int64_t absWidth = std::abs(static_cast<std::int64_t>(width));
    const std::int64_t absHeight = std::abs(static_cast<std::int64_t>(height));
    // The sizes are untrusted: pixels the stream does not hold are never allocated. Dividing
    // keeps the check itself from overflowing.
    const std::int64_t pixelsLeft = vcl::BytesLeft(stream) / 4;
    // Example: 400 bytes left make 100 pixels, so width 10 with height 11 fails because 11 > 100 /
    // 10, while height 10 passes. A zero width skips the check.
    if (absWidth != 0 && absHeight > pixelsLeft / absWidth) {
        Release();
        m_Width = 0;
        m_Height = 0;
        throw vcl::EReadError("Stream read error");
    }
    const std::int64_t pixelBytes = absWidth * absHeight * 4;
    SetSize(width, height);
    // Pixels are read only when SetSize gave exactly the stored size; a zero side reads no pixel
    // bytes and keeps the old pixels under the new name.
    if (m_Width != absWidth || m_Height != absHeight || Empty()) {
        return;
    }
    stream.ReadBuffer(m_Bits, pixelBytes);
    // Rows stored bottom first are put into the bitmap's top-down order after reading.
    if (height <= 0) {
        FlipHorz();
    }
}

void TvoBitmap::SaveToStream(vcl::TStream& stream) const {
    WriteString(stream, m_Name);
    vcl::WriteLE<std::int32_t>(stream, m_Width);
    vcl::WriteLE<std::int32_t>(stream, m_Height);
    if (!Empty()) {
        stream.WriteBuffer(m_Bits, std::int64_t(m_Width) * m_Height * 4);
    }
}

void TvoBitmap::ChangeBitmapBrightness(int step) {
    if (!Empty()) {
        ChangePixelsBrightness(std::span(m_Bits, std::size_t(m_Width) * m_Height),
                               static_cast<std::int16_t>(step));
    }
}

void TvoBitmap::ChangeBitmapHue(int step) {
    if (!Empty()) {
        ChangePixelsHue(std::span(m_Bits, std::size_t(m_Width) * m_Height), step);
    }
}

void TvoBitmap::SetBitmapHue(int hue) {
    if (!Empty()) {
        SetPixelsHue(std::span(m_Bits, std::size_t(m_Width) * m_Height), hue);
    }
}

void TvoBitmap::ChangeBitmapSat(int step) {
    if (!Empty()) {
        ChangePixelsSat(std::span(m_Bits, std::size_t(m_Width) * m_Height), step);
    }
}

TvoDrawMode TvoBitmap::DrawMode() const {
    // AlphaBlend wins over Transparent; with neither set, the draw is opaque.
    if (m_AlphaBlend) {
        return TvoDrawMode::AlphaBlend;
    }
    return m_Transparent ? TvoDrawMode::Transparent : TvoDrawMode::Opaque;
}

void TvoBitmap::Draw(TvoBitmap* target, int x, int y) const {
    // Example: a 30 x 40 bitmap at (10, 20) gives dstRect {10, 20, 40, 60} and srcRect {0, 0, 30,
    // 40}; the sizes agree, so DrawPixels copies it unscaled.
    Draw(target, {x, y, x + m_Width, y + m_Height}, {0, 0, m_Width, m_Height});
}

void TvoBitmap::Draw(TvoBitmap* target, int x, int y, const win::RECT& srcRect) const {
    Draw(target, {x, y, x + srcRect.right - srcRect.left, y + srcRect.bottom - srcRect.top},
         srcRect);
}

void TvoBitmap::Draw(TvoBitmap* target, const win::RECT& dstRect) const {
    Draw(target, dstRect, {0, 0, m_Width, m_Height});
}

void TvoBitmap::Draw(TvoBitmap* target, const win::RECT& dstRect, const win::RECT& srcRect) const {
    if (target == nullptr || Empty() || target->Empty()) {
        return;
    }
    // Rectangle checks and scaling are left to DrawPixels; here only a null target or an empty
    // bitmap on either side stops the draw.
    DrawPixels(Pixels(), srcRect, target->Pixels(), dstRect, DrawMode());
}

void TvoBitmap::Tile(TvoBitmap* target, const win::RECT& dstRect, const win::RECT& srcRect) const {
    TileClip(target, dstRect, srcRect, {});
}

void TvoBitmap::TileClip(TvoBitmap* target, const win::RECT& dstRect, const win::RECT& srcRect,
                         const win::RECT& clip) const {
    if (target == nullptr || Empty() || target->Empty()) {
        return;
    }
    TilePixels(Pixels(), srcRect, target->Pixels(), dstRect, clip, DrawMode());
}

void TvoBitmap::MergeDraw(const TvoBitmap& source, int x, int y, win::RECT srcRect) {
    if (Empty() || source.Empty()) {
        return;
    }
    // A negative source edge moves the destination by the same amount. Example: srcRect.left -3
    // with x 10 gives x 13 and left 0. Right and bottom are then clamped to the source's size.
    if (srcRect.left < 0) {
        x -= srcRect.left;
        srcRect.left = 0;
    }
    if (srcRect.top < 0) {
        y -= srcRect.top;
        srcRect.top = 0;
    }
    srcRect.right = std::min(srcRect.right, source.Width());
    srcRect.bottom = std::min(srcRect.bottom, source.Height());
    const TPixelAlphaBlendFunc blend = Routines().pixelAlphaBlendFunc;
    for (int v = srcRect.top; v < srcRect.bottom; ++v) {
        const int dy = y + v - srcRect.top;
        // Destination pixels outside this bitmap are skipped one by one, so the source may hang
        // over any edge.
        if (dy < 0 || dy >= m_Height) {
            continue;
        }
        for (int u = srcRect.left; u < srcRect.right; ++u) {
            const int dx = x + u - srcRect.left;
            if (dx < 0 || dx >= m_Width) {
                continue;
            }
            TvoColor& d = *GetPixelPtr(dx, dy);
            const TvoColor p = *source.GetPixelPtr(u, v);
            // Only this bitmap's alpha decides: 0 takes the source pixel, 255 keeps its own, and
            // anything in between goes through the blend.
            if (AlphaOf(d) == 0) {
                d = p;
            } else if (AlphaOf(d) != 255) {
                // The blend's first argument is its source, so this bitmap's pixel is laid over
                // the source pixel.
                d = blend(d, p);
            }
        }
    }
}

void TvoBitmap::FillRect(const win::RECT& rect, TvoColor color) {
    if (Empty()) {
        return;
    }
    const win::RECT r = ClippedTo(rect, m_Width, m_Height);
    const int width = r.right - r.left;
    if (width <= 0 || r.bottom <= r.top) {
        return;
    }
    // One row of the colour is built and blended by its own alpha over each clipped row; without
    // AlphaBlend, the colour is written straight in.
    if (m_AlphaBlend) {
        const std::vector<TvoColor> row(static_cast<std::size_t>(width), color);
        for (int y = r.top; y < r.bottom; ++y) {
            Routines().lineAlphaBlendFunc(row.data(), GetPixelPtr(r.left, y), width);
        }
        return;
    }
    for (int y = r.top; y < r.bottom; ++y) {
        Routines().fillLongwordFunc(GetPixelPtr(r.left, y), width, color);
    }
}

} // namespace vo
