/*
 * Base of the skinned windowed controls. It publishes their border, bevel, performance and
 * mouse-event properties with defaults, and keeps a paint size in step with the window's bounds.
 * The border rectangle is derived from that size, less the border width and bevel widths. Property
 * setters ignore unchanged values and send bevel changes through BevelChanged. Dispatch tracks
 * focus and visibility, catches size changes before the window applies them so the own scroll bars
 * follow, and repaints on theme changes.
 */
#include "skin/controls/control_base.h"

#include "skin/controls/scroll_bar.h"

namespace vo {

const vcl::TMetaClass& TVoControl::StaticClass() {
    // Built once, on the first call, as a function-local static. The border and bevel defaults
    // given here match their field initialisers in the header.
    static const vcl::TClassOf<TVoControl> meta(
        "TVoControl", &vcl::TCustomControl::StaticClass(), [](vcl::TPublisher<TVoControl>& p) {
            p.Enum("Performance", PerformanceEnumInfo(), &TVoControl::Performance,
                   &TVoControl::SetPerformance)
                .Default(0);
            p.Integer("BorderWidth", &TVoControl::BorderWidth, &TVoControl::SetBorderWidth)
                .Default(0);
            p.Enum("BevelInner", BevelCutEnumInfo(), &TVoControl::BevelInner,
                   &TVoControl::SetBevelInner)
                .Default(static_cast<int>(qbvLowered));
            p.Enum("BevelOuter", BevelCutEnumInfo(), &TVoControl::BevelOuter,
                   &TVoControl::SetBevelOuter)
                .Default(static_cast<int>(qbvLowered));
            p.Set("BevelSides", BevelSideEnumInfo(), &TVoControl::BevelSides,
                  &TVoControl::SetBevelSides)
                .Default(kAllBevelSides.Bits());
            p.Enum("BevelKind", BevelKindEnumInfo(), &TVoControl::BevelKind,
                   &TVoControl::SetBevelKind)
                .Default(0);
            p.Integer("BevelWidth", &TVoControl::BevelWidth, &TVoControl::SetBevelWidth).Default(0);
            p.Event("OnMouseEnter", &TVoControl::OnMouseEnter, &TVoControl::SetOnMouseEnter);
            p.Event("OnMouseLeave", &TVoControl::OnMouseLeave, &TVoControl::SetOnMouseLeave);
        });
    return meta;
}

TVoControl::TVoControl(vcl::TComponent* owner) : TVoSkinnedBase(owner) {
    // This runs the class's own SetBounds, so the 100 by 30 paint size is cached from the start.
    SetBounds(0, 0, 100, 30);
}

TVoControl::~TVoControl() {
    m_HorzScrollBar.reset();
    m_VertScrollBar.reset();
}

// --- Properties ---

void TVoControl::SetBorderWidth(int value) {
    if (value == m_BorderWidth) {
        return;
    }
    m_BorderWidth = value;
    BevelChanged();
}

void TVoControl::SetBevelInner(TVoBevelCut value) {
    if (value == m_BevelInner) {
        return;
    }
    m_BevelInner = value;
    // Setting inner or outer by hand drops BevelKind to qbkNone, because the pair may no longer
    // match a preset kind.
    m_BevelKind = qbkNone;
    BevelChanged();
}

void TVoControl::SetBevelOuter(TVoBevelCut value) {
    if (value == m_BevelOuter) {
        return;
    }
    m_BevelOuter = value;
    m_BevelKind = qbkNone;
    BevelChanged();
}

void TVoControl::SetBevelSides(TVoBevelSides value) {
    if (value == m_BevelSides) {
        return;
    }
    m_BevelSides = value;
    BevelChanged();
}

void TVoControl::SetBevelKind(TVoBevelKind value) {
    if (value == m_BevelKind) {
        return;
    }
    m_BevelKind = value;
    // Only a real kind copies its inner and outer cuts from the tables. qbkNone leaves the current
    // cuts as they are.
    if (value != qbkNone) {
        m_BevelInner = InnerBevelKind[static_cast<std::size_t>(value)];
        m_BevelOuter = OuterBevelKind[static_cast<std::size_t>(value)];
    }
    BevelChanged();
}

void TVoControl::SetBevelWidth(int value) {
    if (value == m_BevelWidth) {
        return;
    }
    m_BevelWidth = value;
    BevelChanged();
}

void TVoControl::BevelChanged() {
    BorderChanged();
    Invalidate();
}

void TVoControl::SetScrollBars(vcl::TScrollStyle value) {
    if (value == m_ScrollBars) {
        return;
    }
    m_ScrollBars = value;
    // Recreating the window runs CreateWnd again, which sets the own scroll bars up anew while the
    // control has a parent.
    RecreateWnd();
    Invalidate();
}

// --- Geometry ---

void TVoControl::SetBounds(int left, int top, int width, int height) {
    vcl::TCustomControl::SetBounds(left, top, width, height);
    m_PaintWidth = width;
    m_PaintHeight = height;
    UpdateScrollBars();
}

TRect TVoControl::GetBorderRect() const {
    TRect r{0, 0, m_PaintWidth, m_PaintHeight};
    r.left += m_BorderWidth;
    r.top += m_BorderWidth;
    r.right -= m_BorderWidth;
    r.bottom -= m_BorderWidth;
    // Each present bevel, inner or outer, takes BevelWidth from every side listed in BevelSides.
    // For example, a 100 by 30 control with border 2, bevel width 1, both bevels and all sides
    // gives {4,4,96,26}.
    const int bevels = (m_BevelInner != qbvNone ? 1 : 0) + (m_BevelOuter != qbvNone ? 1 : 0);
    const int inset = m_BevelWidth * bevels;
    if (m_BevelSides.Contains(qbsLeft)) {
        r.left += inset;
    }
    if (m_BevelSides.Contains(qbsTop)) {
        r.top += inset;
    }
    if (m_BevelSides.Contains(qbsRight)) {
        r.right -= inset;
    }
    if (m_BevelSides.Contains(qbsBottom)) {
        r.bottom -= inset;
    }
    return r;
}

TRect TVoControl::GetClientRect() const {
    TRect r = GetBorderRect();
    if (m_VertScrollBar != nullptr) {
        r.right -= m_VertScrollBar->Width();
    }
    if (m_HorzScrollBar != nullptr) {
        r.bottom -= m_HorzScrollBar->Height();
    }
    return r;
}

void TVoControl::Loaded() {
    vcl::TCustomControl::Loaded();
    UpdateScrollBars();
}

// --- Window ---

void TVoControl::CreateParams(vcl::TCreateParams& params) {
    vcl::TCustomControl::CreateParams(params);
    // The native scroll bar styles are removed, since the control draws its own bars.
    params.Style &= ~(win::WS_HSCROLL | win::WS_VSCROLL);
}

void TVoControl::CreateWnd() {
    vcl::TCustomControl::CreateWnd();
    if (Parent() != nullptr) {
        InitScrollBars();
    }
}

// --- Messages ---

void TVoControl::Dispatch(vcl::TMessage& message) {
    switch (message.Msg) {
    case vcl::CM_ENTER:
        HasFocus();
        vcl::TCustomControl::Dispatch(message);
        return;
    case vcl::CM_EXIT:
        KillFocus();
        vcl::TCustomControl::Dispatch(message);
        return;
    case vcl::CM_VISIBLECHANGED:
        vcl::TCustomControl::Dispatch(message);
        if (!Visible()) {
            // A hidden control loses its focus flag without a repaint.
            m_Focused = false;
        }
        return;
    case win::WM_ERASEBKGND:
        WMEraseBkgnd(message);
        return;
    case win::WM_PAINT:
        WMPaint(message);
        return;
    case win::WM_WINDOWPOSCHANGING:
        // The new size is taken before the window applies it, so the paint size and scroll bars
        // are already up to date when the resize paints. Moves that keep the size are skipped.
        if (const auto* pos = reinterpret_cast<const win::WINDOWPOS*>(message.LParam);
            pos != nullptr && (pos->flags & win::SWP_NOSIZE) == 0) {
            m_PaintWidth = pos->cx;
            m_PaintHeight = pos->cy;
            UpdateScrollBars();
        }
        vcl::TCustomControl::Dispatch(message);
        return;
    case win::WM_THEMECHANGED:
        Invalidate();
        vcl::TCustomControl::Dispatch(message);
        return;
    default:
        TVoSkinnedBase::Dispatch(message);
        return;
    }
}

void TVoControl::HasFocus() {
    m_Focused = true;
    Invalidate();
}

void TVoControl::KillFocus() {
    m_Focused = false;
    Invalidate();
}

} // namespace vo
