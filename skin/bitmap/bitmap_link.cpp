// TvoBitmapLink: a named rectangle of a bitmap, and the classification of its masked pixels.
#include "skin/bitmap/Vo_bitmap.h"

#include <algorithm>
#include <cstdint>

namespace vo {
namespace {

// Link-relative areas; left and top included, right and bottom excluded. 64-bit, because the
// rectangle and margins come from skin files.
struct Area {
    std::int64_t left, top, right, bottom;
};

// voNone is "no colour" and never masked; the key and anything not fully opaque are.
bool IsMasked(TvoColor pixel) {
    return pixel != voNone && (pixel == voTransparentVar || AlphaOf(pixel) < 255);
}

// Whether any pixel of `area` (relative to the link's corner, cut to the link) is masked. Pixels
// outside the bitmap read as 0 and so are masked: only the part inside needs a scan.
bool AnyMasked(const TvoBitmap& bitmap, const Area& link, const Area& area) {
    const std::int64_t left = link.left + std::max<std::int64_t>(area.left, 0);
    const std::int64_t top = link.top + std::max<std::int64_t>(area.top, 0);
    const std::int64_t right = link.left + std::min(area.right, link.right - link.left);
    const std::int64_t bottom = link.top + std::min(area.bottom, link.bottom - link.top);
    if (left >= right || top >= bottom) {
        return false;
    }
    if (bitmap.Empty() || left < 0 || top < 0 || right > bitmap.Width() ||
        bottom > bitmap.Height()) {
        return true;
    }
    for (auto y = static_cast<int>(top); y < bottom; ++y) {
        for (auto x = static_cast<int>(left); x < right; ++x) {
            if (IsMasked(*bitmap.GetPixelPtr(x, y))) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

const vcl::TMetaClass& TvoBitmapLink::StaticClass() {
    static const vcl::TClassOf<TvoBitmapLink> meta("TvoBitmapLink",
                                                   &vcl::TPersistent::StaticClass());
    return meta;
}

void TvoBitmapLink::SetRect(const win::RECT& rect) {
    m_Left = rect.left;
    m_Top = rect.top;
    m_Right = rect.right;
    m_Bottom = rect.bottom;
}

bool TvoBitmapLink::GetAssigned() const {
    return m_Bitmap != nullptr && (static_cast<std::int64_t>(m_Right) - m_Left) *
                                          (static_cast<std::int64_t>(m_Bottom) - m_Top) >
                                      0;
}

void TvoBitmapLink::CheckingMasked() {
    CheckingMasked({0, 0, 0, 0});
}

void TvoBitmapLink::CheckingMasked(const win::RECT& margins) {
    m_Masked = false;
    m_MaskedBorder = false;
    m_MaskedCorner = false;
    if (m_Bitmap == nullptr) {
        return;
    }
    const Area link{m_Left, m_Top, m_Right, m_Bottom};
    const std::int64_t w = link.right - link.left;
    const std::int64_t h = link.bottom - link.top;
    const std::int64_t mL = margins.left;
    const std::int64_t mT = margins.top;
    const std::int64_t mR = margins.right;
    const std::int64_t mB = margins.bottom;
    if (mL == 0 && mT == 0 && mR == 0 && mB == 0) {
        m_Masked = AnyMasked(*m_Bitmap, link, {0, 0, w, h});
        return;
    }
    const Area corners[] = {
        {0, 0, mL, mT}, {w - mR, 0, w, mT}, {w - mR, h - mB, w, h}, {0, h - mB, mL, h}};
    const Area strips[] = {
        {mL, 0, w - mR, mT}, {mL, h - mB, w - mR, h}, {0, mT, mL, h - mB}, {w - mR, mT, w, h - mB}};
    for (const Area& a : corners) {
        m_MaskedCorner = m_MaskedCorner || AnyMasked(*m_Bitmap, link, a);
    }
    for (const Area& a : strips) {
        m_MaskedBorder = m_MaskedBorder || AnyMasked(*m_Bitmap, link, a);
    }
    m_Masked = AnyMasked(*m_Bitmap, link, {mL, mT, w - mR, h - mB});
}

void TvoBitmapLink::Assign(const vcl::TPersistent* source) {
    const auto* link = dynamic_cast<const TvoBitmapLink*>(source);
    if (link == nullptr) {
        vcl::TPersistent::Assign(source);
        return;
    }
    m_Bitmap = link->m_Bitmap;
    SetRect(link->Rect());
    m_Name = link->m_Name;
    m_MaskedBorder = link->m_MaskedBorder;
    m_MaskedCorner = link->m_MaskedCorner;
    m_Masked = link->m_Masked;
}

} // namespace vo
