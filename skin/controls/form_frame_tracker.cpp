/*
 * Keeps the state of one press on the skinned frame and turns pointer offsets into window bounds.
 * Press records the part, the screen point and the form's bounds. BeginMoveSize then marks the
 * press as a move or size, live or as an outline. DraggedBounds and MovedBounds always measure
 * from that recorded point and those bounds, never from the last move. The sizing rule looks up
 * which edges a part holds in a fixed table. DrawOutline paints on the whole screen with an XOR
 * pen, so drawing the same rectangle again erases it. EndPress closes the press.
 */
#include "skin/controls/form_frame_tracker.h"

#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/draw.h"
#include "platform/win/gdi/objects.h"
#include "platform/win/windowing/paint.h"

#include <algorithm>
#include <array>

namespace vo {

namespace {

// Which edges a press on a border or corner moves.
struct TSizingEdges {
    TvoWindowHitTest part;
    bool left;
    bool top;
    bool right;
    bool bottom;
};

// A linear lookup over eight entries. qwhtCaption is not in the table, so SizedBounds on the
// caption returns the bounds unchanged.
constexpr std::array<TSizingEdges, 8> kSizingEdges{{
    //  part             left   top    right  bottom
    {qwhtLeft, true, false, false, false},
    {qwhtTop, false, true, false, false},
    {qwhtRight, false, false, true, false},
    {qwhtBottom, false, false, false, true},
    {qwhtTopLeft, true, true, false, false},
    {qwhtTopRight, false, true, true, false},
    {qwhtBottomLeft, true, false, false, true},
    {qwhtBottomRight, false, false, true, true},
}};

// Any other part holds no edge.
constexpr TSizingEdges kNoEdges{qwhtNonClient, false, false, false, false};

const TSizingEdges& EdgesOf(TvoWindowHitTest part) {
    const auto* found = std::find_if(kSizingEdges.begin(), kSizingEdges.end(),
                                     [part](const TSizingEdges& e) { return e.part == part; });
    return found != kSizingEdges.end() ? *found : kNoEdges;
}

bool IsEmptyRect(const TRect& r) {
    // A rectangle with zero or negative width or height counts as empty, and so does a default
    // TRect. DrawOutline skips empty rectangles, and HasOutline reports false for them.
    return r.right <= r.left || r.bottom <= r.top;
}

} // namespace

bool IsMoveOrSizePart(TvoWindowHitTest part) {
    // A range check on the enum values, so every part whose value lies between these two counts.
    return part >= qwhtCaption && part <= qwhtBottomRight;
}

TRect SizedBounds(TvoWindowHitTest part, const TRect& bounds, int dx, int dy, TPoint minTrack) {
    const TSizingEdges& edges = EdgesOf(part);
    TRect r = bounds;
    if (edges.left) {
        // Only the left and top edges are held back. For example, with left 100, right 400,
        // minTrack.x 150 and dx 200, left becomes min(300, 250) = 250, which keeps the width at
        // 150. The right and bottom edges go unclamped here; MoveWindow limits the size later.
        r.left = std::min(r.left + dx, r.right - minTrack.x);
    }
    if (edges.top) {
        r.top = std::min(r.top + dy, r.bottom - minTrack.y);
    }
    if (edges.right) {
        r.right += dx;
    }
    if (edges.bottom) {
        r.bottom += dy;
    }
    return r;
}

bool TVoFrameTracker::SetHotPart(TvoWindowHitTest part) {
    // Returns false for the same part, so callers skip a repaint.
    if (part == m_HotPart) {
        return false;
    }
    m_HotPart = part;
    return true;
}

vcl::TShiftState TVoFrameTracker::HeldButtons() const {
    switch (m_Mouse) {
    case TVoFrameMouse::Left:
        return {vcl::ssLeft};
    case TVoFrameMouse::Right:
        return {vcl::ssRight};
    case TVoFrameMouse::None:
        break;
    }
    // With no button held the set is empty, and NCMouseMove then treats the move as a hover.
    return {};
}

void TVoFrameTracker::Press(TvoWindowHitTest part, TPoint screen, const TRect& bounds) {
    m_PressedPart = part;
    m_HotPart = part;
    m_DownScreen = screen;
    m_DownBounds = bounds;
}

void TVoFrameTracker::BeginMoveSize(bool outline) {
    m_MoveSizing = true;
    // A fresh press has no outline on the screen yet, so the first DrawOutline has nothing to XOR
    // away.
    m_LastOutline = {};
    m_OutlineMode = outline;
    // Sizing drags and outline drags leave the docked forms where they are.
    m_CarryDocked = m_PressedPart == qwhtCaption && !outline;
}

TRect TVoFrameTracker::DraggedBounds(TPoint cursor, TPoint minTrack) const {
    return SizedBounds(m_PressedPart, m_DownBounds, cursor.x - m_DownScreen.x,
                       cursor.y - m_DownScreen.y, minTrack);
}

TRect TVoFrameTracker::MovedBounds(TPoint cursor) const {
    const int dx = cursor.x - m_DownScreen.x;
    const int dy = cursor.y - m_DownScreen.y;
    const TRect& r = m_DownBounds;
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

void TVoFrameTracker::EndPress() {
    m_PressedPart = qwhtNonClient;
    // The outline mode and the hot part stay as they are; callers end the outline mode themselves
    // and re-enable drawing.
    m_MoveSizing = false;
    m_CarryDocked = false;
}

bool TVoFrameTracker::HasOutline() const {
    return m_OutlineMode && !IsEmptyRect(m_LastOutline);
}

void TVoFrameTracker::DrawOutline(const TRect& rect) {
    // This is the screen's DC, so the outline can reach past the window.
    const win::HDC dc = win::GetDC(nullptr);
    if (dc == nullptr) {
        return;
    }
    const int saved = win::SaveDC(dc);
    const win::HPEN pen = win::CreatePen(win::PS_INSIDEFRAME, 2, 0xFFFFFF);
    win::SelectObject(dc, reinterpret_cast<win::HGDIOBJ>(pen));
    win::SelectObject(dc, win::GetStockObject(win::NULL_BRUSH));
    // The XOR pen makes the loop first erase the previous outline and then draw the new one. The
    // null brush leaves the inside untouched.
    win::SetROP2(dc, win::R2_XORPEN);
    for (const TRect& r : {m_LastOutline, rect}) {
        if (!IsEmptyRect(r)) {
            win::Rectangle(dc, r.left, r.top, r.right, r.bottom);
        }
    }
    m_LastOutline = rect;
    // The DC is restored first so the pen is no longer selected when it is deleted.
    win::RestoreDC(dc, saved);
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(pen));
    win::ReleaseDC(nullptr, dc);
}

} // namespace vo
