/*
 * Draws a TVoControl's border, bevels and face, and asks for or forces repaints of its parts.
 * Paint is the normal path. It binds a TVoPaintTarget to the canvas for the Performance mode,
 * paints the border with the face clipped out, then paints the face through PaintClippedBuffer,
 * then calls PaintControls, and finally flushes the target. WMEraseBkgnd uses the same
 * border-then-face order on a DC passed in by the caller, which it puts into the canvas for the
 * length of the call. The repaint helpers invalidate only the strips outside the face and the
 * scroll-bar corner.
 */
#include "skin/controls/control_base.h"

#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/dc_savers.h"
#include "platform/win/scope_exit.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/paint.h"
#include "skin/controls/scroll_bar.h"
#include "skin/controls/shared_buffer.h"

#include <optional>

namespace vo {

namespace {

// Side, in pixels, of the square at the bottom-right of the face that lies between two scroll
// bars; PaintBorder fills it and InvalidateBorder invalidates it, so both use this one value.
constexpr int kScrollCorner = 20;

} // namespace

// --- Painting ---

void TVoControl::Paint() {
    // There is nothing to draw on an empty window or before a paint size is known, and this return
    // keeps the target below from being built with a zero or negative size.
    if (Width() <= 0 || Height() <= 0 || m_PaintWidth <= 0 || m_PaintHeight <= 0) {
        return;
    }
    vcl::TCanvas& canvas = *Canvas();
    // The target is built before any drawing, so every step up to Flush goes through the buffering
    // that Performance() selects.
    TVoPaintTarget target(canvas, Performance(), m_PaintWidth, m_PaintHeight);
    PaintFont()->Assign(Font());
    const win::HDC dc = canvas.Handle();
    TRect face = GetBorderRect();
    // With both bars, the face stops at the client rect's right and bottom edges. The corner
    // square between the bars is then not excluded, and PaintBorder paints it. Example: border
    // rect {2,2,198,148} and client {2,2,178,128} give a face of {2,2,178,128}.
    if (BothScrollBars()) {
        const TRect client = GetClientRect();
        face.right = client.right;
        face.bottom = client.bottom;
    }
    {
        // Restoring the saved DC state at the end of the block removes the exclusion, so the face
        // painting after it is not clipped away.
        const gdi_scope::SavedDc saved(dc);
        win::ExcludeClipRect(dc, face.left, face.top, face.right, face.bottom);
        PaintBorder();
    }
    PaintClippedBuffer(dc);
    PaintControls(dc, nullptr);
    target.Flush();
}

// Fills the scroll corner, then walks a rectangle inward from the full paint size. Each bevel pass
// and each border frame shrinks it, so the outer bevel, the inner bevel and the border come out as
// nested rings.
void TVoControl::PaintBorder() {
    vcl::TCanvas& canvas = *Canvas();
    const TRect face = GetBorderRect();
    if (BothScrollBars()) {
        canvas.Brush()->SetColor(Color());
        canvas.FillRect(
            {face.right - kScrollCorner, face.bottom - kScrollCorner, face.right, face.bottom});
    }
    // When the face covers the whole paint area there is no border to draw; the corner fill above
    // has still been done.
    if (face == TRect{0, 0, m_PaintWidth, m_PaintHeight}) {
        return;
    }
    // The platform has no visual styles, so the plain border is always drawn with bevels.
    TRect r{0, 0, m_PaintWidth, m_PaintHeight};
    // Each bevel ring is repeated m_BevelWidth times, and each PaintBevel moves r inward. Example:
    // width 2 with both cuts set gives four one-pixel rings before the border frames.
    if (m_BevelWidth > 0) {
        // The cut's ordinal picks its colour pair from the tables in control_types.h, which are
        // indexed by TVoBevelCut.
        const auto outer = static_cast<std::size_t>(m_BevelOuter);
        const auto inner = static_cast<std::size_t>(m_BevelInner);
        if (m_BevelOuter != qbvNone) {
            for (int i = 0; i < m_BevelWidth; ++i) {
                PaintBevel(r, OuterBevelRaisedColor[outer], OuterBevelSunkenColor[outer]);
            }
        }
        if (m_BevelInner != qbvNone) {
            for (int i = 0; i < m_BevelWidth; ++i) {
                PaintBevel(r, InnerBevelRaisedColor[inner], InnerBevelSunkenColor[inner]);
            }
        }
    }
    canvas.Brush()->SetColor(Color());
    // Border frames are one pixel each in the control's colour, and they shrink r on all four
    // sides whatever m_BevelSides holds.
    for (int i = 0; i < m_BorderWidth; ++i) {
        canvas.FrameRect(r);
        r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
}

// One one-pixel frame on the bevelled sides; each of those sides then moves in by a pixel.
void TVoControl::PaintBevel(TRect& r, vcl::TColor topLeft, vcl::TColor bottomRight) {
    vcl::TCanvas& canvas = *Canvas();
    auto line = [&canvas](vcl::TColor color, const TRect& strip) {
        canvas.Brush()->SetColor(color);
        canvas.FillRect(strip);
    };
    if (m_BevelSides.Contains(qbsLeft)) {
        line(topLeft, {r.left, r.top, r.left + 1, r.bottom});
    }
    if (m_BevelSides.Contains(qbsTop)) {
        line(topLeft, {r.left, r.top, r.right, r.top + 1});
    }
    if (m_BevelSides.Contains(qbsRight)) {
        line(bottomRight, {r.right - 1, r.top, r.right, r.bottom});
    }
    if (m_BevelSides.Contains(qbsBottom)) {
        line(bottomRight, {r.left, r.bottom - 1, r.right, r.bottom});
    }
    // r shrinks only on the sides that were drawn, so a side outside m_BevelSides keeps its edge
    // for the next ring and for the border.
    r.left += m_BevelSides.Contains(qbsLeft) ? 1 : 0;
    r.top += m_BevelSides.Contains(qbsTop) ? 1 : 0;
    r.right -= m_BevelSides.Contains(qbsRight) ? 1 : 0;
    r.bottom -= m_BevelSides.Contains(qbsBottom) ? 1 : 0;
}

// The default face is a flat fill of the border rect in the control's colour. When the call comes
// from PaintClippedBuffer with both bars, the clip keeps this fill off the scroll corner.
void TVoControl::PaintBuffer() {
    vcl::TCanvas& canvas = *Canvas();
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(GetBorderRect());
}

// A DC in both parameters is a request to paint the border and face into that DC (how another
// part of the library asks for this control's background); nothing is ever erased here.
void TVoControl::WMEraseBkgnd(vcl::TMessage& message) {
    const auto dc = reinterpret_cast<win::HDC>(message.WParam);
    // This is set before the early return, so an ordinary erase request with LParam 0 also reports
    // the background as handled.
    message.Result = 1;
    if (dc == nullptr || message.LParam == 0) {
        return;
    }
    vcl::TCanvas& canvas = *Canvas();
    // The canvas is locked and its current handle saved; the OnExit guard puts that handle back
    // and unlocks, even if painting throws.
    canvas.Lock();
    const win::HDC previous = canvas.HandleAllocated() ? canvas.Handle() : nullptr;
    canvas.SetHandle(dc);
    const scope::OnExit restore([&canvas, previous] {
        canvas.SetHandle(previous);
        canvas.Unlock();
    });
    PaintFont()->Assign(Font());
    {
        const gdi_scope::SavedDc saved(dc);
        PaintBorder();
    }
    PaintClippedBuffer(dc);
}

// With both own bars the corner between them is the border's, not the face's.
void TVoControl::PaintClippedBuffer(win::HDC dc) {
    // The saved state is restored on return, so the clip to the client rect does not carry over
    // into PaintControls or the caller's drawing.
    const gdi_scope::SavedDc saved(dc);
    if (BothScrollBars()) {
        const TRect client = GetClientRect();
        win::IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
    }
    PaintBuffer();
}

// The windowless children are painted by Paint itself (into the buffer), so the toolkit's own
// pass over them would only paint them a second time.
void TVoControl::WMPaint(vcl::TMessage& message) {
    // A DC passed in WParam is painted into directly. Otherwise a Painting scope is opened on the
    // window and its DC is used; the optional keeps that scope alive until the method returns.
    auto dc = reinterpret_cast<win::HDC>(message.WParam);
    std::optional<gdi_scope::Painting> painting;
    if (dc == nullptr) {
        dc = painting.emplace(WindowHandle()).Dc();
    }
    if (dc != nullptr) {
        PaintWindow(dc);
    }
}

// --- Repaint requests ---

void TVoControl::InvalidateRect(const TRect& rect) {
    // Before the window exists there is nothing to invalidate; the final 0 asks the platform not
    // to erase the background.
    if (HandleAllocated()) {
        win::InvalidateRect(WindowHandle(), &rect, 0);
    }
}

// Runs only WM_PAINT messages and leaves every other message queued. PeekMessage with PM_NOREMOVE
// checks that one is waiting, and GetMessage then takes it. A WM_QUIT returned with 0 is posted
// again with its exit code so the outer loop still sees it, and -1 ends the loop.
void DispatchPendingPaints() {
    win::MSG msg;
    while (win::PeekMessageA(&msg, nullptr, win::WM_PAINT, win::WM_PAINT, win::PM_NOREMOVE)) {
        const win::BOOL fetched = win::GetMessageA(&msg, nullptr, win::WM_PAINT, win::WM_PAINT);
        if (fetched == 0 && msg.message == win::WM_QUIT) {
            win::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (fetched <= 0) {
            return;
        }
        win::DispatchMessageA(&msg);
    }
}

// Queues a repaint of the client rect, then dispatches the pending paints, so the redraw happens
// before this returns.
void TVoControl::InvalidateNow() {
    InvalidateRect(GetClientRect());
    DispatchPendingPaints();
}

// Invalidates the four strips around the face, not the whole window. Example: paint size 200×150
// and face {2,2,198,148} give top {0,0,200,2}, bottom {0,148,200,150}, left {0,2,2,148} and right
// {198,2,200,148}.
void TVoControl::InvalidateBorder() {
    const TRect face = GetBorderRect();
    const TRect whole{0, 0, m_PaintWidth, m_PaintHeight};
    if (face != whole) {
        InvalidateRect({whole.left, whole.top, whole.right, face.top});
        InvalidateRect({whole.left, face.bottom, whole.right, whole.bottom});
        InvalidateRect({whole.left, face.top, face.left, face.bottom});
        InvalidateRect({face.right, face.top, whole.right, face.bottom});
    }
    // The scroll corner lies inside the face rect, so it needs its own invalidation.
    if (BothScrollBars()) {
        InvalidateRect(
            {face.right - kScrollCorner, face.bottom - kScrollCorner, face.right, face.bottom});
    }
}

} // namespace vo
