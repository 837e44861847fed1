// Painting of TVoScrollBar: every part through the theme's scroll element when the theme
// defines it, else the platform's classic look (our platform has no visual styles).
#include "skin/controls/scroll_bar.h"

#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/dc_savers.h"
#include "platform/win/gdi/user_draw.h"
#include "skin/bitmap/Vo_utils.h"

namespace vo {

namespace {

bool IsEmpty(const TRect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

TvoScrollButtonDrawState PartState(bool enabled, bool pressed, bool hot) {
    return !enabled ? qsbdsDisabled : pressed ? qsbdsPressed : hot ? qsbdsHot : qsbdsNormal;
}

} // namespace

TvoTheme* TVoScrollBar::DefiningTheme() {
    return Binding().Defining(qsscScrollBar);
}

// The canvas outlives a paint, and the classic track may leave its halftone pattern on the
// brush, which would win over the colour a theme part sets. (A hollow brush left by the
// classic edges needs nothing: given a colour, it becomes solid.)
void TVoScrollBar::PaintBuffer() {
    Canvas()->Brush()->SetBitmap(nullptr);
    TvoTheme* theme = DefiningTheme();
    if (theme != nullptr && theme->IsScrollTransparent(qsscScrollBar, ThemeObject())) {
        DrawControlBackground(this, *Canvas());
    }
    DrawBorder();
    DrawBackground();
    if (m_ShowButtons) {
        DrawLeftTopBtn();
        DrawRightBottomBtn();
    }
    if (theme != nullptr) {
        DrawTrack();
    }
    if (IsSliderVizible()) {
        DrawSlider();
    }
}

// The classic frame is one pixel; the rest of a wider border shows the control's colour.
void TVoScrollBar::DrawBorder() {
    if (DefiningTheme() != nullptr || m_BorderWidth <= 0) {
        return;
    }
    vcl::TCanvas& canvas = *Canvas();
    const TRect bounds{0, 0, Width(), Height()};
    {
        const gdi_scope::SavedDc saved(canvas.Handle());
        win::ExcludeClipRect(canvas.Handle(), m_BorderWidth, m_BorderWidth, Width() - m_BorderWidth,
                             Height() - m_BorderWidth);
        FillRect(canvas, bounds, Color());
    }
    DrawEdge(canvas, bounds, vcl::clBtnShadow, vcl::clBtnHighlight);
}

void TVoScrollBar::DrawBackground() {
    if (DefiningTheme() != nullptr) {
        return;
    }
    FillHalftoneRect(*Canvas(), GetBackgroundRect(), vcl::clScrollBar, vcl::clBtnHighlight);
}

void TVoScrollBar::DrawLeftTopBtn() {
    DrawButton(GetLeftTopBtnRect(), true, LeftTopBtnPressed(), m_HotLeftTopBtn);
}

void TVoScrollBar::DrawRightBottomBtn() {
    DrawButton(GetRightBottomBtnRect(), false, RightBottomBtnPressed(), m_HotRightBottomBtn);
}

void TVoScrollBar::DrawButton(const TRect& rect, bool leftTop, bool pressed, bool hot) {
    if (IsEmpty(rect)) {
        return;
    }
    const bool vertical = m_Orientation == qsoVertical;
    if (TvoTheme* theme = DefiningTheme()) {
        const TvoScrollButtonClass kind =
            leftTop ? (vertical ? qsbcUp : qsbcLeft) : (vertical ? qsbcDown : qsbcRight);
        const TvoScrollButtonDrawState state = PartState(Enabled(), pressed, hot);
        theme->ScrollDrawButton(qsscScrollBar, *Canvas(), ScrollButtonInfo(rect, kind, state),
                                ThemeObject());
        return;
    }
    win::UINT kind = leftTop ? (vertical ? win::DFCS_SCROLLUP : win::DFCS_SCROLLLEFT)
                             : (vertical ? win::DFCS_SCROLLDOWN : win::DFCS_SCROLLRIGHT);
    if (pressed) {
        kind |= win::DFCS_PUSHED | win::DFCS_FLAT;
    }
    if (!Enabled()) {
        kind |= win::DFCS_INACTIVE;
    }
    TRect r = rect;
    win::DrawFrameControl(Canvas()->Handle(), &r, win::DFC_SCROLL, kind);
}

// Only a theme draws the track over the background; the classic track is the background.
void TVoScrollBar::DrawTrack() {
    TvoTheme* theme = DefiningTheme();
    if (theme == nullptr) {
        return;
    }
    const TvoScrollAreaClass kind = m_Orientation == qsoVertical ? qsacVertical : qsacHorizontal;
    theme->ScrollDrawArea(qsscScrollBar, *Canvas(),
                          ScrollAreaInfo(GetBackgroundRect(), kind, qsadsNormal), ThemeObject());
}

void TVoScrollBar::DrawSlider() {
    const TRect rect = GetSliderRect();
    if (IsEmpty(rect)) {
        return;
    }
    const bool pressed = SliderPressed();
    if (TvoTheme* theme = DefiningTheme()) {
        const TvoScrollButtonClass kind =
            m_Orientation == qsoVertical ? qsbcVertSlider : qsbcHorzSlider;
        const TvoScrollButtonDrawState state = PartState(Enabled(), pressed, m_HotSlider);
        theme->ScrollDrawButton(qsscScrollBar, *Canvas(), ScrollButtonInfo(rect, kind, state),
                                ThemeObject());
        return;
    }
    vcl::TCanvas& canvas = *Canvas();
    FillRect(canvas, rect, vcl::clBtnFace);
    if (pressed) {
        DrawEdge(canvas, rect, vcl::clBtnShadow, vcl::clBtnShadow);
        return;
    }
    DrawEdge(canvas, rect, vcl::cl3DLight, vcl::cl3DDkShadow);
    DrawEdge(canvas, {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1},
             vcl::clBtnHighlight, vcl::clBtnShadow);
}

} // namespace vo
