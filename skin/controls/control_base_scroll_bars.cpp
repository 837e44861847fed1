// The own scroll bars of TVoControl: windowless TVoScrollBar children laid along the right and
// bottom of the face, whose steps reach the control as WM_HSCROLL and WM_VSCROLL.
#include "skin/controls/control_base.h"

#include "platform/win/system/system.h"
#include "platform/win/windowing/window.h"
#include "skin/controls/scroll_bar.h"

namespace vo {

std::unique_ptr<TVoScrollBar> TVoControl::CreateScrollBar() {
    // The bar has a null owner, so its lifetime rests only on the returned pointer.
    return std::make_unique<TVoScrollBar>(nullptr);
}

int TVoControl::GetScrollBarHeight() const {
    // This system metric sets the bar thickness: the height of horizontal bars and the width of
    // vertical ones.
    return win::GetSystemMetrics(win::SM_CYVTHUMB);
}

void TVoControl::InitScrollBars() {
    // Existing bars are dropped first, so a call after m_ScrollBars changes leaves only the bars
    // that the new setting asks for.
    m_HorzScrollBar.reset();
    m_VertScrollBar.reset();
    auto make = [this](TVoScrollOrientation orientation) {
        std::unique_ptr<TVoScrollBar> bar = CreateScrollBar();
        bar->SetOrientation(orientation);
        bar->SetBorderWidth(0);
        if (orientation == qsoHorizontal) {
            bar->SetHeight(GetScrollBarHeight());
        } else {
            bar->SetWidth(GetScrollBarHeight());
        }
        bar->SetParent(this);
        bar->SetVisible(true);
        return bar;
    };
    if (m_ScrollBars == vcl::ssHorizontal || m_ScrollBars == vcl::ssBoth) {
        m_HorzScrollBar = make(qsoHorizontal);
        // Each step of the bar reaches DoHScroll, which turns it into a WM_HSCROLL on this
        // control.
        m_HorzScrollBar->SetOnScroll([this](vcl::TObject* sender, TVoScrollCode code, int& pos) {
            DoHScroll(sender, code, pos);
        });
    }
    if (m_ScrollBars == vcl::ssVertical || m_ScrollBars == vcl::ssBoth) {
        m_VertScrollBar = make(qsoVertical);
        m_VertScrollBar->SetOnScroll([this](vcl::TObject* sender, TVoScrollCode code, int& pos) {
            DoVScroll(sender, code, pos);
        });
    }
    UpdateScrollBars();
}

// Lays the bars along the bottom and the right of the area. Each bar is shortened by the other's
// thickness, so they do not overlap and the corner square stays free.
void TVoControl::UpdateScrollBars() {
    if (m_PaintWidth < 0 || m_PaintHeight < 0) {
        return;
    }
    if (m_HorzScrollBar == nullptr && m_VertScrollBar == nullptr) {
        return;
    }
    TRect area{0, 0, m_PaintWidth, m_PaintHeight};
    // Once the window exists, the area is the client rect inset by the border rect's distance from
    // each edge of the paint size. Example: paint 200×150, border rect {2,2,198,148} and client
    // {0,0,196,146} give an area of {2,2,194,144}.
    if (Parent() != nullptr && HandleAllocated()) {
        const TRect border = GetBorderRect();
        win::GetClientRect(WindowHandle(), &area);
        area.left += border.left;
        area.top += border.top;
        area.right += border.right - m_PaintWidth;
        area.bottom += border.bottom - m_PaintHeight;
    }
    const int vertWidth = m_VertScrollBar != nullptr ? m_VertScrollBar->Width() : 0;
    const int horzHeight = m_HorzScrollBar != nullptr ? m_HorzScrollBar->Height() : 0;
    if (m_HorzScrollBar != nullptr) {
        m_HorzScrollBar->SetBoundsRect(
            {area.left, area.bottom - horzHeight, area.right - vertWidth, area.bottom});
    }
    if (m_VertScrollBar != nullptr) {
        m_VertScrollBar->SetBoundsRect(
            {area.right - vertWidth, area.top, area.right, area.bottom - horzHeight});
    }
}

// Any value other than kHorizontalBar or kVerticalBar, or a bar that m_ScrollBars did not create,
// gives null. The getters and setters below turn null into zeros, false or no action.
TVoScrollBar* TVoControl::Bar(int bar) const {
    return bar == kHorizontalBar ? m_HorzScrollBar.get()
           : bar == kVerticalBar ? m_VertScrollBar.get()
                                 : nullptr;
}

int TVoControl::GetScrollPos(int bar) const {
    const TVoScrollBar* b = Bar(bar);
    return b != nullptr ? b->Position() : 0;
}

bool TVoControl::GetScrollInfo(int bar, TVoScrollInfo& info) const {
    const TVoScrollBar* b = Bar(bar);
    if (b == nullptr) {
        return false;
    }
    info = {b->Min(), b->Max(), b->PageSize(), b->Position()};
    return true;
}

void TVoControl::GetScrollRange(int bar, int& min, int& max) const {
    const TVoScrollBar* b = Bar(bar);
    min = b != nullptr ? b->Min() : 0;
    max = b != nullptr ? b->Max() : 0;
}

void TVoControl::SetScrollPos(int bar, int pos, bool redraw) {
    if (TVoScrollBar* b = Bar(bar)) {
        b->SetPosition(pos);
        if (redraw) {
            b->Invalidate();
        }
    }
}

void TVoControl::SetScrollInfo(int bar, const TVoScrollInfo& info, bool redraw) {
    if (TVoScrollBar* b = Bar(bar)) {
        b->SetMin(info.min);
        b->SetMax(info.max);
        b->SetPageSize(info.page);
        // The position is set after the range and page, so it is applied to the new range.
        b->SetPosition(info.pos);
        if (redraw) {
            b->Invalidate();
        }
    }
}

void TVoControl::SetScrollRange(int bar, int min, int max, bool redraw) {
    if (TVoScrollBar* b = Bar(bar)) {
        b->SetMin(min);
        b->SetMax(max);
        if (redraw) {
            b->Invalidate();
        }
    }
}

void TVoControl::DoHScroll(vcl::TObject*, TVoScrollCode code, int& pos) {
    // The code goes out as WParam, since its ordinals match the SB_ codes, and the proposed
    // position as LParam. The bar's position after handling is then written back, so a handler
    // that moved the bar has the final say.
    Perform(win::WM_HSCROLL, static_cast<win::WPARAM>(code), pos);
    pos = m_HorzScrollBar->Position();
}

void TVoControl::DoVScroll(vcl::TObject*, TVoScrollCode code, int& pos) {
    Perform(win::WM_VSCROLL, static_cast<win::WPARAM>(code), pos);
    pos = m_VertScrollBar->Position();
}

} // namespace vo
