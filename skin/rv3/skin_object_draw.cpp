// Drawing of colour and text, and regions, of the base skin object.
#include "skin/rv3/skin_object.h"

#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/objects.h"
#include "platform/win/gdi/region_api.h"
#include "skin/bitmap/Vo_utils.h"

namespace vo {
namespace {

constexpr TColor kShadowColor = 0x808080;

// Strict comparisons mean rectangles that only share an edge do not intersect; for example,
// a.right == b.left gives false.
bool Intersects(const TRect& a, const TRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Zero or negative width or height; Draw and DrawChild read such a clip as clipping nothing.
bool IsEmptyClip(const TRect& clip) {
    return clip.right <= clip.left || clip.bottom <= clip.top;
}

} // namespace

// Two independent switches split the alignment into a row (top or bottom, else vertically centred)
// and a column (centre or right, else left), so taLeft and any unlisted value become left and
// vertically centred. For example, taTopRight with a right-to-left system and bdRightToLeft gives
// DT_TOP | DT_LEFT | DT_RTLREADING.
win::UINT TextAlignFlags(TRvTextAlign align, bool systemRightToLeft, TBiDiMode mode) {
    enum class Side : std::uint8_t { Left, Center, Right };
    Side side = Side::Left;
    win::UINT vertical = win::DT_VCENTER;
    switch (align) {
    case taTopLeft:
    case taTopCenter:
    case taTopRight:
        vertical = win::DT_TOP;
        break;
    case taBottomLeft:
    case taBottomCenter:
    case taBottomRight:
        vertical = win::DT_BOTTOM;
        break;
    default:
        break;
    }
    switch (align) {
    case taTopCenter:
    case taCenter:
    case taBottomCenter:
        side = Side::Center;
        break;
    case taTopRight:
    case taRight:
    case taBottomRight:
        side = Side::Right;
        break;
    default:
        break;
    }
    // DT_VCENTER and DT_BOTTOM only act with DT_SINGLELINE, and DT_NOPREFIX keeps an ampersand
    // literal.
    win::UINT flags = win::DT_SINGLELINE | win::DT_NOPREFIX | vertical;
    if (systemRightToLeft && mode != bdLeftToRight) {
        side = side == Side::Left ? Side::Right : side == Side::Right ? Side::Left : side;
        if (mode == bdRightToLeft) {
            flags |= win::DT_RTLREADING;
        }
    }
    flags |= side == Side::Left    ? win::DT_LEFT
             : side == Side::Right ? win::DT_RIGHT
                                   : win::DT_CENTER;
    return flags;
}

// An skRoundMask object draws neither itself nor its children; it only shapes the region in
// CreateRegion.
void TRvSkinObject::Draw(vcl::TCanvas& canvas, const TRect& clipRect) {
    if (!m_Visible || m_Width <= 0 || m_Height <= 0) {
        return;
    }
    if (!IsEmptyClip(clipRect) && !Intersects(clipRect, GetBoundsRect())) {
        return;
    }
    if (m_Kind == skRoundMask) {
        return;
    }
    // An object with children paints its colour and text only when DrawIfOwner is set. Children
    // are drawn afterwards, so they end up on top.
    if (GetCount() == 0 || m_DrawIfOwner) {
        if (m_Color != vcl::clNone) {
            FillRect(canvas, GetBoundsRect(), m_Color);
        }
        DrawObjectText(canvas);
    }
    DrawChild(canvas, clipRect);
}

void TRvSkinObject::DrawChild(vcl::TCanvas& canvas, const TRect& clipRect) {
    for (int i = 0; i < GetCount(); ++i) {
        TRvSkinObject* child = GetObject(i);
        // Later children paint over earlier ones; the checks repeat Draw's so hidden children are
        // not even entered.
        if (child == nullptr || !child->Visible() || child->Width() <= 0 || child->Height() <= 0) {
            continue;
        }
        if (IsEmptyClip(clipRect) || Intersects(clipRect, child->GetBoundsRect())) {
            child->Draw(canvas, clipRect);
        }
    }
}

void TRvSkinObject::DrawObjectText(vcl::TCanvas& canvas) {
    // The text "-" is a separator: a one-pixel line in the font colour, inset three pixels on each
    // side. For example, Top 10 and Height 20 put it at y = 19.
    if (m_Text == "-") {
        const int top = m_Top + m_Height / 2 - 1;
        FillRect(canvas, {m_Left + 3, top, m_Left + m_Width - 3, top + 1}, GetFont()->Color());
        return;
    }
    if (m_Text.empty()) {
        return;
    }
    // Only the top, left and right text margins narrow the box; the bottom stays the object's
    // bottom.
    const TRect rect{m_Left + m_TextMarginLeft, m_Top + m_TextMarginTop,
                     m_Left + m_Width - m_TextMarginRight, m_Top + m_Height};
    canvas.SetFont(m_Font.get());
    std::string text = m_Text;
    if (m_Kind == skTitle) {
        const int available = m_Width - m_TextMarginLeft - m_TextMarginRight;
        text = FormatStr([&canvas](std::string_view s) { return canvas.TextWidth(std::string(s)); },
                         text, available);
    }
    // The system keeps a left-to-right layout on our platform.
    const win::UINT flags = TextAlignFlags(m_TextAlign, false, m_BiDiMode);
    // The shadow is drawn first, one pixel right and down. The font colour is then restored so the
    // real text lands over it.
    if (m_TextEffect == teShadow) {
        const TColor color = canvas.Font()->Color();
        canvas.Font()->SetColor(kShadowColor);
        static_cast<void>(DrawText(
            canvas, text, {rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1}, flags));
        canvas.Font()->SetColor(color);
    }
    static_cast<void>(DrawText(canvas, text, rect, flags));
}

// Transparent kinds, skNoMask and empty objects give no region. A masked parent without
// DrawIfOwner gives the union of its visible children's regions; this is an empty region, not
// null, when none of them gives one. Each child region is deleted once merged into the result.
win::HRGN TRvSkinObject::GetRegion() {
    if (m_Kind == skTranparent || m_Kind == skTranparentOnly || m_Kind == skNoMask ||
        m_Width <= 0 || m_Height <= 0) {
        return nullptr;
    }
    if (GetCount() == 0 || m_DrawIfOwner || !m_Masked) {
        return CreateRegion();
    }
    win::HRGN result = win::CreateRectRgn(0, 0, 0, 0);
    for (int i = 0; i < GetCount(); ++i) {
        TRvSkinObject* child = GetObject(i);
        if (child == nullptr || !child->Visible()) {
            continue;
        }
        if (win::HRGN part = child->GetRegion()) {
            win::CombineRgn(result, result, part, win::RGN_OR);
            win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(part));
        }
    }
    return result;
}

win::HRGN TRvSkinObject::CreateRegion() {
    // The corner ellipse's width and height are taken from MarginLeft and MarginTop.
    if (m_Kind == skRoundMask) {
        return win::CreateRoundRectRgn(m_Left, m_Top, m_Left + m_Width + 1, m_Top + m_Height + 1,
                                       m_MarginLeft, m_MarginTop);
    }
    return win::CreateRectRgn(m_Left, m_Top, m_Left + m_Width, m_Top + m_Height);
}

} // namespace vo
