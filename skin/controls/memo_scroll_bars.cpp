/*
 * Lays skinned scroll bars over a windowed control's own platform bars. TVoSubScrollBar owns one
 * vertical and one horizontal TVoInplaceScrollBar, puts them on the control's parent, and feeds
 * each of them the control's messages from SubWndProc. Each in-place bar then reads the platform
 * bar's screen rectangle and scroll state, moves itself over that bar, and copies range, page and
 * position into its inner TVoScrollBar. Scrolling the inner bar sends WM_VSCROLL or WM_HSCROLL
 * back to the control, so the control's own scrolling stays in charge. Both classes keep
 * destroying flags that the other checks while it goes away.
 */
#include "skin/controls/memo_scroll_bars.h"

#include "platform/win/scope_exit.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/scroll_bar.h"
#include "platform/win/windowing/window.h"
#include "skin/controls/scroll_bar.h"

#include <algorithm>
#include <climits>

namespace vo {

namespace {

bool IsDestroying(const vcl::TComponent& component) {
    return component.ComponentState().Contains(vcl::csDestroying);
}

} // namespace

// --- TVoInplaceScrollBar ---

const vcl::TMetaClass& TVoInplaceScrollBar::StaticClass() {
    static const vcl::TClassOf<TVoInplaceScrollBar> meta("TVoInplaceScrollBar",
                                                         &vcl::TWinControl::StaticClass());
    return meta;
}

// Hidden until the first update has found the platform bar and placed this one over it.
TVoInplaceScrollBar::TVoInplaceScrollBar(vcl::TComponent* owner, const TVoScrollBarFactory& factory)
    : vcl::TWinControl(owner) {
    SetVisible(false);
    // With no anchors, resizing the parent does not drag the bar along. Only ScrollBarUpdate
    // places it.
    SetAnchors(vcl::TAnchors{});
    // A null factory falls back to a plain TVoScrollBar. The inner bar fills this window and
    // starts vertical until SetOrientation changes it.
    m_ScrollBar = factory ? factory() : std::make_unique<TVoScrollBar>(nullptr);
    m_ScrollBar->SetBorderWidth(0);
    m_ScrollBar->SetAlign(vcl::TAlign::alClient);
    m_ScrollBar->SetPerformance(qmpDoubleBuffer);
    m_ScrollBar->SetOrientation(qsoVertical);
    m_ScrollBar->SetParent(this);
    m_ScrollBar->SetVisible(true);
    m_ScrollBar->SetOnScroll([this](vcl::TObject* sender, TVoScrollCode code, int& pos) {
        DoScroll(sender, code, pos);
    });
}

TVoInplaceScrollBar::~TVoInplaceScrollBar() {
    // The pair checks this flag: SubWndProc and SetControl both skip a bar that is being
    // destroyed.
    m_Destroying = true;
    if (m_SubScrollBar != nullptr) {
        m_SubScrollBar->MarkDestroying();
    }
}

TVoScrollOrientation TVoInplaceScrollBar::GetOrientation() const {
    return m_ScrollBar->Orientation();
}

void TVoInplaceScrollBar::SetOrientation(TVoScrollOrientation orientation) {
    m_ScrollBar->SetOrientation(orientation);
}

void TVoInplaceScrollBar::CreateWnd() {
    vcl::TWinControl::CreateWnd();
    BringToFront();
}

bool TVoInplaceScrollBar::Serving() const {
    // Forwarded messages and updates are acted on only while both windows exist and the control is
    // not being destroyed.
    return m_Control != nullptr && m_Control->HandleAllocated() && HandleAllocated() &&
           !IsDestroying(*m_Control);
}

void TVoInplaceScrollBar::SetBounds(int left, int top, int width, int height) {
    // Bounds from any other caller are ignored. ScrollBarUpdate opens this gate for its own call.
    if (m_BoundsAllowed) {
        vcl::TWinControl::SetBounds(left, top, width, height);
    }
}

void TVoInplaceScrollBar::Dispatch(vcl::TMessage& message) {
    if (message.Msg == win::WM_ERASEBKGND) {
        message.Result = 1; // the inner bar covers all of this window
        return;
    }
    vcl::TWinControl::Dispatch(message);
}

// A control whose window goes away takes its platform bars with it; the next update after a
// new window exists shows this bar again.
void TVoInplaceScrollBar::ScrollBarWndProc(vcl::TMessage& message) {
    if (!Serving()) {
        return;
    }
    switch (message.Msg) {
    case win::WM_DESTROY:
        SetVisible(false);
        return;
    case vcl::CM_VISIBLECHANGED:
        // Follows the control's visibility. A control that becomes visible also needs a fresh
        // position and range.
        SetVisible(m_Control->Visible());
        if (m_Control->Visible()) {
            ScrollBarUpdate();
        }
        return;
    case win::WM_PAINT:
    case win::WM_ERASEBKGND:
    case win::WM_HSCROLL:
    case win::WM_VSCROLL:
    case win::WM_CTLCOLORSCROLLBAR:
        // Each of these can change the platform bar's place or scroll state, so the overlay reads
        // both again.
        ScrollBarUpdate();
        return;
    default:
        return;
    }
}

void TVoInplaceScrollBar::ScrollBarUpdate() {
    if (!Serving()) {
        return;
    }
    const win::HWND control = m_Control->WindowHandle();
    const bool vertical = GetOrientation() == qsoVertical;
    win::SCROLLBARINFO bar;
    const bool known = win::GetScrollBarInfo(
                           control, vertical ? win::OBJID_VSCROLL : win::OBJID_HSCROLL, &bar) != 0;
    // A hidden control shows no bars, whatever its scroll state says.
    if (!known || (bar.rgstate[0] & win::STATE_SYSTEM_INVISIBLE) != 0 || !m_Control->Visible() ||
        Parent() == nullptr) {
        SetVisible(false);
        return;
    }
    SetVisible(true);
    // The platform reports the bar in screen coordinates, but this window is placed in the
    // parent's client coordinates. For example, a bar at screen (500,200)-(517,400) under a parent
    // whose client origin is at screen (300,100) gives left 200, top 100, width 17 and height 200.
    const TPoint topLeft = Parent()->ScreenToClient({bar.rcScrollBar.left, bar.rcScrollBar.top});
    const TPoint bottomRight =
        Parent()->ScreenToClient({bar.rcScrollBar.right, bar.rcScrollBar.bottom});
    {
        // The gate closes again as the block is left.
        m_BoundsAllowed = true;
        const scope::OnExit placed([this] { m_BoundsAllowed = false; });
        SetBounds(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
    }

    win::SCROLLINFO info;
    info.fMask = win::SIF_ALL;
    if (win::GetScrollInfo(control, vertical ? win::SB_VERT : win::SB_HORZ, &info) == 0) {
        return;
    }
    TVoScrollBar& inner = *m_ScrollBar;
    inner.SetEnabled(m_Control->Enabled());
    // Either order of the two setters can clamp one end against the other's old value.
    if (info.nMin > inner.Max()) {
        inner.SetMax(info.nMax);
        inner.SetMin(info.nMin);
    } else {
        inner.SetMin(info.nMin);
        inner.SetMax(info.nMax);
    }
    // nPage is unsigned. Capping it at INT_MAX keeps a huge page from turning negative in the int
    // setter.
    inner.SetPageSize(static_cast<int>(std::min<win::UINT>(info.nPage, INT_MAX)));
    // Skipped while DoScroll is sending a message for a drag or page step, as its comment
    // explains.
    if (m_PositionSync) {
        inner.SetPosition(info.nPos);
    }
}

// Line steps go as the bare code; every other step carries the position in the high word, so a
// position above 65535 arrives truncated. While the message is sent the bar keeps its own
// position: the edit's, read back by an update the message causes, would be the old one.
void TVoInplaceScrollBar::DoScroll(vcl::TObject*, TVoScrollCode code, int& pos) {
    if (m_Control == nullptr || !m_Control->HandleAllocated()) {
        return;
    }
    const win::UINT msg = GetOrientation() == qsoVertical ? win::WM_VSCROLL : win::WM_HSCROLL;
    const auto codeWord = static_cast<win::WORD>(code);
    if (code == TVoScrollCode::qscLineUp || code == TVoScrollCode::qscLineDown) {
        win::SendMessageA(m_Control->WindowHandle(), msg, codeWord, 0);
        return;
    }
    m_PositionSync = false;
    const scope::OnExit synced([this] { m_PositionSync = true; });
    win::SendMessageA(m_Control->WindowHandle(), msg,
                      win::MAKEWPARAM(codeWord, static_cast<win::WORD>(pos)), 0);
}

// --- TVoSubScrollBar ---

TVoSubScrollBar::TVoSubScrollBar(vcl::TWinControl* control, const TVoScrollBarFactory& factory)
    : m_Control(control), m_VertScrollBar(std::make_unique<TVoInplaceScrollBar>(nullptr, factory)),
      m_HorzScrollBar(std::make_unique<TVoInplaceScrollBar>(nullptr, factory)) {
    m_VertScrollBar->SetOrientation(qsoVertical);
    m_HorzScrollBar->SetOrientation(qsoHorizontal);
    for (TVoInplaceScrollBar* bar : {m_VertScrollBar.get(), m_HorzScrollBar.get()}) {
        // Both bars serve the same control and report to this pair. The destructor clears that
        // link before the bars go.
        bar->SetControl(control);
        bar->SetSubScrollBar(this);
    }
}

TVoSubScrollBar::~TVoSubScrollBar() {
    m_Destroying = true;
    for (TVoInplaceScrollBar* bar : {m_VertScrollBar.get(), m_HorzScrollBar.get()}) {
        bar->SetSubScrollBar(nullptr);
    }
}

void TVoSubScrollBar::SetParent(vcl::TWinControl* parent) {
    if (parent == nullptr) {
        return;
    }
    m_VertScrollBar->SetParent(parent);
    m_HorzScrollBar->SetParent(parent);
}

void TVoSubScrollBar::SetControl(vcl::TWinControl* control) {
    m_Control = control;
    for (TVoInplaceScrollBar* bar : {m_VertScrollBar.get(), m_HorzScrollBar.get()}) {
        bar->SetControl(control);
    }
    // A null control means it is going away. The pair stops forwarding messages and takes each bar
    // off its parent, unless the bar has no parent or is being destroyed.
    if (control != nullptr) {
        return;
    }
    m_Destroying = true;
    for (TVoInplaceScrollBar* bar : {m_VertScrollBar.get(), m_HorzScrollBar.get()}) {
        if (bar->Parent() != nullptr && !bar->Destroying()) {
            bar->SetParent(nullptr);
        }
    }
}

// Theme notifications are the control's own; the inner bars receive their own copies.
void TVoSubScrollBar::SubWndProc(vcl::TMessage& message) {
    if (m_Destroying || message.Msg == SNM_THEMEMESSAGE || message.Msg == SNM_LINKCHANGED) {
        return;
    }
    // Nothing is forwarded at design time, while the control is being destroyed, or before it has
    // a window.
    if (m_Control == nullptr || m_Control->ComponentState().Contains(vcl::csDesigning) ||
        IsDestroying(*m_Control) || !m_Control->HandleAllocated()) {
        return;
    }
    for (TVoInplaceScrollBar* bar : {m_VertScrollBar.get(), m_HorzScrollBar.get()}) {
        if (!bar->Destroying()) {
            bar->ScrollBarWndProc(message);
        }
    }
    if (message.Msg != win::WM_WINDOWPOSCHANGED) {
        return;
    }
    const auto* pos = reinterpret_cast<const win::WINDOWPOS*>(message.LParam);
    // A move that changed the Z order may have put the control above the bars, so both are raised
    // again. Moves with SWP_NOZORDER leave the order as it is.
    if (pos != nullptr && (pos->flags & win::SWP_NOZORDER) == 0) {
        BringToFront();
    }
}

void TVoSubScrollBar::BringToFront() {
    m_VertScrollBar->BringToFront();
    m_HorzScrollBar->BringToFront();
}

} // namespace vo
