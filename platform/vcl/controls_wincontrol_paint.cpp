/*
 * Keeps the showing state of windowed controls in step with their parents and paints them. A
 * window's own class draws first through PaintWindow, then windowless children are drawn into the
 * same DC, each offset and clipped to its bounds. UpdateShowing recurses through windowed
 * children, creating a handle when a control becomes shown. PaintTo renders a control and its
 * visible windowed descendants into any DC while csPaintCopy is set.
 */
#include "platform/vcl/controls.h"

#include "platform/win/gdi/dc_savers.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/user_draw.h"
#include "platform/win/scope_exit.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/window.h"

#include <algorithm>
#include <optional>

namespace vcl {

// ---- showing and painting ----

void TWinControl::UpdateShowing() {
    // A control shows only when it is visible and its parent shows; a parentless control needs
    // only Visible. The early return stops recursion at subtrees already in the right state.
    const bool showing = Visible() && (m_Parent == nullptr ? true : m_Parent->Showing());
    if (showing == m_Showing) {
        return;
    }
    m_Showing = showing;
    if (showing) {
        // The handle is created before the children update and before CM_SHOWINGCHANGED, whose
        // handler calls SetWindowPos only when a handle exists.
        HandleNeeded();
    }
    for (TControl* child : m_Controls) {
        if (auto* win = dynamic_cast<TWinControl*>(child)) {
            win->UpdateShowing();
        }
    }
    Perform(CM_SHOWINGCHANGED, 0, 0);
}

void TWinControl::Invalidate() {
    if (m_Handle != nullptr) {
        // For opaque controls, invalidation asks for no background erase.
        win::InvalidateRect(m_Handle, nullptr, m_ControlStyle.Contains(csOpaque) ? 0 : 1);
    }
}

void TWinControl::Update() {
    if (m_Handle != nullptr) {
        win::UpdateWindow(m_Handle);
    }
}

void TWinControl::Repaint() {
    Invalidate();
    Update();
}

void TWinControl::PaintWindow(win::HDC dc) {
    // A window using the plain default procedure has nothing of its own to draw.
    if (m_DefWndProc == win::DefWindowProcA) {
        return;
    }
    TMessage message{win::WM_PAINT, reinterpret_cast<win::WPARAM>(dc), 0, 0};
    DefaultHandler(message);
}

void TWinControl::PaintHandler(TMessage& message) {
    auto dc = reinterpret_cast<win::HDC>(message.WParam);
    std::optional<gdi_scope::Painting> painting;
    // A null WParam means a real WM_PAINT: the Painting scope supplies the DC and stays open until
    // return.
    if (dc == nullptr) {
        dc = painting.emplace(m_Handle).Dc();
    }
    {
        // Opaque windowless children are clipped out while the window class draws, so it does not
        // paint under them; restoring the saved DC drops that clip before the children paint.
        const gdi_scope::SavedDc saved(dc);
        for (TControl* c : m_Controls) {
            if (IsWindowless(c) && c->Visible() && c->ControlStyle().Contains(csOpaque)) {
                const TRect r = c->BoundsRect();
                win::ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
            }
        }
        PaintWindow(dc);
    }
    PaintControls(dc, nullptr);
}

void TWinControl::PaintControls(win::HDC dc, TControl* first) {
    auto it = m_Controls.begin();
    if (first != nullptr) {
        // If first is not in the list, find returns end and nothing is painted.
        it = std::find(m_Controls.begin(), m_Controls.end(), first);
    }
    for (; it != m_Controls.end(); ++it) {
        TControl* c = *it;
        if (!IsWindowless(c) || !c->Visible()) {
            continue;
        }
        const TRect r = c->BoundsRect();
        if (win::RectVisible(dc, &r) == 0) {
            continue;
        }
        const gdi_scope::SavedDc saved(dc);
        // Each child paints in its own coordinates; for example, a child at (40, 20) sized 100 by
        // 30 sees origin (0, 0) and a 100 by 30 clip.
        win::OffsetViewportOrgEx(dc, r.left, r.top, nullptr);
        win::IntersectClipRect(dc, 0, 0, r.right - r.left, r.bottom - r.top);
        c->Perform(win::WM_PAINT, reinterpret_cast<win::WPARAM>(dc), 0);
    }
}

void TWinControl::PaintTo(win::HDC dc, int x, int y) {
    m_ControlState.Include(csPaintCopy);
    // csPaintCopy is cleared on every exit, exceptions included.
    const scope::OnExit copied([this] { m_ControlState.Exclude(csPaintCopy); });
    const gdi_scope::SavedDc saved(dc);
    win::OffsetViewportOrgEx(dc, x, y, nullptr);
    win::IntersectClipRect(dc, 0, 0, Width(), Height());
    if (m_Handle != nullptr) {
        // The frame first (edges and scroll bars), then the client area at its origin.
        TRect window;
        win::GetWindowRect(m_Handle, &window);
        TPoint origin;
        win::ClientToScreen(m_Handle, &origin);
        const win::LONG_PTR exStyle = win::GetWindowLongPtrA(m_Handle, win::GWL_EXSTYLE);
        if ((exStyle & win::WS_EX_CLIENTEDGE) != 0) {
            TRect edge = Rect(0, 0, Width(), Height());
            win::DrawEdge(dc, &edge, win::EDGE_SUNKEN, win::BF_RECT);
        }
        // Moves the origin from the window's corner to the client's; with a 2-pixel border, the
        // client area starts at (2, 2).
        win::OffsetViewportOrgEx(dc, origin.x - window.left, origin.y - window.top, nullptr);
        const TRect client = GetClientRect();
        win::IntersectClipRect(dc, 0, 0, client.right, client.bottom);
    }
    Perform(win::WM_ERASEBKGND, reinterpret_cast<win::WPARAM>(dc),
            reinterpret_cast<win::LPARAM>(dc));
    Perform(win::WM_PAINT, reinterpret_cast<win::WPARAM>(dc), 0);
    for (TControl* c : m_Controls) {
        auto* child = dynamic_cast<TWinControl*>(c);
        if (child != nullptr && child->Visible()) {
            // Each child is placed at its position in this client area, relative to the origin
            // already set.
            child->PaintTo(dc, child->Left(), child->Top());
        }
    }
}

} // namespace vcl
