// TvoBitmap with the toolkit's graphics: its canvas, copies to and from toolkit bitmaps,
// pictures and other graphics, and drawing onto a canvas.
#include "platform/vcl/clipbrd.h"
#include "platform/vcl/graphics.h"
#include "skin/bitmap/Vo_bitmap.h"

#include "skin/bitmap/bitmap_canvas.h"

#include <cstring>

namespace vo {
namespace {

// Pure magenta marks the pixels a graphic leaves untouched; the same value in both byte orders.
constexpr TvoColor kHoleColor = 0x00FF00FF;
constexpr vcl::TColor kHoleFrameworkColor = 0x00FF00FF;

} // namespace

// Made on first request and owned by the bitmap; it draws through the bitmap's memory DC.
vcl::TCanvas* TvoBitmap::GetCanvas() {
    if (!m_Canvas) {
        m_Canvas = std::make_unique<TvoBitmapCanvas>(*this);
    }
    return m_Canvas.get();
}

// A picture is unwrapped to its graphic; false only when the source is neither, or the picture has
// no graphic.
bool TvoBitmap::AssignToolkit(const vcl::TPersistent* source) {
    const auto* graphic = dynamic_cast<const vcl::TGraphic*>(source);
    if (const auto* picture = dynamic_cast<const vcl::TPicture*>(source)) {
        graphic = picture->Graphic();
    }
    if (graphic == nullptr) {
        return false;
    }
    SetSize(graphic->Width(), graphic->Height());
    // When the graphic is empty or the size did not take, the bitmap keeps its new size with
    // untouched pixels, and the call still counts as handled.
    if (graphic->Empty() || Empty() || m_Width != graphic->Width() ||
        m_Height != graphic->Height()) {
        return true;
    }
    if (const auto* bitmap = dynamic_cast<const vcl::TBitmap*>(graphic)) {
        // Every toolkit bitmap is held as 32-bit memory, so a row copy is what the platform's
        // opaque copy would do; only a 32-bit image means its alpha byte.
        for (int y = 0; y < m_Height; ++y) {
            // Each row is m_Width pixels of 4 bytes on both sides.
            std::memcpy(GetScanLine(y), bitmap->ScanLine(y), std::size_t(m_Width) * 4);
        }
        if (bitmap->PixelFormat() == vcl::TPixelFormat::pf32bit &&
            bitmap->HandleType() == vcl::TBitmapHandleType::bmDIB) {
            CheckingAlphaBlend();
        } else {
            // Other formats carry no meaningful alpha byte, so every pixel is made fully opaque.
            SetAlpha(255);
        }
        return true;
    }
    // Drawing reads the graphic; the toolkit's drawing call is not const.
    DrawGraphic(const_cast<vcl::TGraphic*>(graphic), {0, 0, m_Width, m_Height});
    SetAlpha(255);
    return true;
}

void TvoBitmap::AssignTo(vcl::TPersistent* dest) const {
    if (auto* clipboard = dynamic_cast<vcl::TClipboard*>(dest)) {
        vcl::TBitmap copy;
        // The clipboard receives a toolkit bitmap made by this same method.
        AssignTo(&copy);
        clipboard->Assign(&copy);
        return;
    }
    auto* bitmap = dynamic_cast<vcl::TBitmap*>(dest);
    if (auto* picture = dynamic_cast<vcl::TPicture*>(dest)) {
        bitmap = picture->Bitmap();
    }
    if (bitmap == nullptr) {
        vcl::TPersistent::AssignTo(dest);
        return;
    }
    // The destination becomes a 32-bit DIB of this bitmap's size before it is drawn on, whatever
    // format it had.
    bitmap->SetPixelFormat(vcl::TPixelFormat::pf32bit);
    bitmap->SetHandleType(vcl::TBitmapHandleType::bmDIB);
    bitmap->SetSize(m_Width, m_Height);
    if (!Empty()) {
        Draw(bitmap->Canvas(), 0, 0);
    }
}

void TvoBitmap::DrawGraphic(vcl::TGraphic* graphic, const win::RECT& rect) {
    if (graphic == nullptr || graphic->Empty() || Empty()) {
        return;
    }
    // The work bitmap is first flooded with the hole colour; after StretchDraw, any pixel still
    // equal to it in its low 24 bits counts as untouched and is not copied, so graphic pixels that
    // are exactly magenta are skipped too.
    vcl::TBitmap work;
    work.SetPixelFormat(vcl::TPixelFormat::pf32bit);
    work.SetSize(m_Width, m_Height);
    vcl::TCanvas* canvas = work.Canvas();
    // Clearing the brush bitmap makes the fill a solid colour rather than a pattern.
    canvas->Brush()->SetBitmap(nullptr);
    canvas->Brush()->SetStyle(vcl::bsSolid);
    canvas->Brush()->SetColor(kHoleFrameworkColor);
    canvas->FillRect({0, 0, m_Width, m_Height});
    canvas->StretchDraw(rect, graphic);
    for (int y = 0; y < m_Height; ++y) {
        const auto* from = static_cast<const TvoColor*>(work.ScanLine(y));
        TvoColor* to = GetScanLine(y);
        for (int x = 0; x < m_Width; ++x) {
            if ((from[x] & 0x00FFFFFF) != kHoleColor) {
                to[x] = from[x];
            }
        }
    }
}

void TvoBitmap::Draw(vcl::TCanvas* canvas, int x, int y) const {
    // A null canvas is ignored; otherwise its handle goes to the matching DC overload.
    if (canvas != nullptr) {
        Draw(canvas->Handle(), x, y);
    }
}

void TvoBitmap::Draw(vcl::TCanvas* canvas, int x, int y, const win::RECT& srcRect) const {
    if (canvas != nullptr) {
        Draw(canvas->Handle(), x, y, srcRect);
    }
}

void TvoBitmap::Draw(vcl::TCanvas* canvas, const win::RECT& dstRect) const {
    if (canvas != nullptr) {
        Draw(canvas->Handle(), dstRect);
    }
}

void TvoBitmap::Draw(vcl::TCanvas* canvas, const win::RECT& dstRect,
                     const win::RECT& srcRect) const {
    if (canvas != nullptr) {
        Draw(canvas->Handle(), dstRect, srcRect);
    }
}

void TvoBitmap::Tile(vcl::TCanvas* canvas, const win::RECT& dstRect,
                     const win::RECT& srcRect) const {
    if (canvas != nullptr) {
        Tile(canvas->Handle(), dstRect, srcRect);
    }
}

void TvoBitmap::TileClip(vcl::TCanvas* canvas, const win::RECT& dstRect, const win::RECT& srcRect,
                         const win::RECT& clip) const {
    if (canvas != nullptr) {
        TileClip(canvas->Handle(), dstRect, srcRect, clip);
    }
}

} // namespace vo
