// Painting of TVoMemo: the memo element (or the plain look) behind the edit's text and around
// it, and the off-screen composition of every paint.
#include "skin/controls/memo.h"

#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/dc_savers.h"
#include "platform/win/gdi/draw.h"
#include "platform/win/gdi/objects.h"
#include "platform/win/scope_exit.h"
#include "platform/win/system/system.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/window.h"
#include "skin/bitmap/Vo_bitmap.h"
#include "skin/bitmap/Vo_utils.h"

namespace vo {

namespace {

constexpr int kScrollCorner = 25; // the square where two platform bars would meet

// The sunken edge the platform gives a bordered edit, which grows with the screen's density.
int Edge() {
    return win::GetSystemMetrics(win::SM_CXEDGE);
}

// A canvas drawing on a borrowed DC for one scope.
class TDcCanvas {
public:
    explicit TDcCanvas(win::HDC dc) { m_Canvas.SetHandle(dc); }
    ~TDcCanvas() { m_Canvas.SetHandle(nullptr); }
    TDcCanvas(const TDcCanvas&) = delete;
    TDcCanvas& operator=(const TDcCanvas&) = delete;
    vcl::TCanvas& Canvas() { return m_Canvas; }

private:
    vcl::TCanvas m_Canvas;
};

TRect Inflated(const TRect& r, int by) {
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// Where the client area starts inside the window.
TPoint ClientOffset(win::HWND hwnd) {
    TRect window;
    win::GetWindowRect(hwnd, &window);
    TPoint origin{0, 0};
    win::ClientToScreen(hwnd, &origin);
    return {origin.x - window.left, origin.y - window.top};
}

} // namespace

TvoBitmap& TVoMemo::Buffer(std::unique_ptr<TvoBitmap>& buffer) const {
    if (buffer == nullptr) {
        buffer = std::make_unique<TvoBitmap>();
        buffer->SetTransparent(false);
    }
    if (buffer->Width() != Width() || buffer->Height() != Height()) {
        buffer->SetSize(Width(), Height());
    }
    return *buffer;
}

// The drawn object is always "default": ThemeObject only decides whether the memo is skinned.
void TVoMemo::DrawMemo(TvoTheme& theme, vcl::TCanvas& canvas, const TRect& rect) {
    theme.MemoDraw(qmscMemo, canvas, MemoInfo(rect, DrawState()), kDefaultThemeObject);
}

void TVoMemo::PaintBuffer(vcl::TCanvas& canvas, const TRect& rect) {
    if (TvoTheme* theme = m_Theme.Defining(qmscMemo)) {
        DrawMemo(*theme, canvas, rect);
        return;
    }
    FillRect(canvas, rect, Color());
}

// Our platform has no visual styles, so without a memo element the classic frame is drawn.
void TVoMemo::PaintBorder(vcl::TCanvas& canvas, const TRect& rect) {
    if (TvoTheme* theme = m_Theme.Defining(qmscMemo)) {
        DrawMemo(*theme, canvas, rect);
        return;
    }
    FillRect(canvas, rect.right - kScrollCorner, rect.bottom - kScrollCorner, rect.right,
             rect.bottom, vcl::clBtnFace);
    DrawEdge(canvas, rect, vcl::clBtnShadow, vcl::clBtnHighlight);
    DrawEdge(canvas, Inflated(rect, -1), vcl::cl3DDkShadow, vcl::clBtnFace);
}

// Also reached from PaintTo, whose DC has its origin at the client area: the rectangle grown
// by the edge puts the element's frame outside the client, where the clip leaves it.
void TVoMemo::WMEraseBkgnd(vcl::TMessage& message) {
    message.Result = 1;
    const auto dc = reinterpret_cast<win::HDC>(message.WParam);
    if (dc == nullptr) {
        return;
    }
    TDcCanvas canvas(dc);
    PaintBuffer(canvas.Canvas(), Inflated({0, 0, Width(), Height()}, Edge()));
}

// The platform draws the edge and its scroll bars first; the memo's frame then covers all of
// the non-client area, and the in-place bars lie above the platform's bars. The frame is blended
// over what the platform drew in a bitmap of the library's own, where the skin draws directly,
// and only the frame's ring is read from and written to the window.
void TVoMemo::WMNCPaint(vcl::TMessage& message) {
    vcl::TMemo::WndProc(message);
    message.Result = 0;
    if (!HandleAllocated() || Width() <= 0 || Height() <= 0) {
        return;
    }
    const win::HWND hwnd = WindowHandle();
    const win::HDC dc = win::GetWindowDC(hwnd);
    if (dc == nullptr) {
        return;
    }
    const scope::OnExit release([hwnd, dc] { win::ReleaseDC(hwnd, dc); });
    TRect r{0, 0, Width(), Height()};
    if (BorderStyle() == vcl::TEditBorderStyle::bsNone) {
        r = Inflated(r, Edge());
    }
    const TRect client = GetClientRect();
    const TPoint origin = ClientOffset(hwnd);
    const TRect hole{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
    TvoBitmap& ring = Buffer(m_FrameBuffer);
    {
        const gdi_scope::SavedDc saved(ring.DC());
        win::ExcludeClipRect(ring.DC(), hole.left, hole.top, hole.right, hole.bottom);
        win::BitBlt(ring.DC(), 0, 0, Width(), Height(), dc, 0, 0, win::SRCCOPY);
    }
    {
        TDcCanvas canvas(ring.DC());
        PaintBorder(canvas.Canvas(), r);
    }
    win::ExcludeClipRect(dc, hole.left, hole.top, hole.right, hole.bottom);
    win::BitBlt(dc, 0, 0, Width(), Height(), ring.DC(), 0, 0, win::SRCCOPY);
}

// The toolkit paints the whole control (edge, background, text) into a bitmap of the window's
// size; the client part of it then replaces the client area in one copy. The bitmap is the
// library's own, so the skin draws the background straight into it.
void TVoMemo::DoPaint() {
    if (Parent() == nullptr || !HandleAllocated() || m_Painting || Width() <= 0 || Height() <= 0) {
        return;
    }
    const win::HWND hwnd = WindowHandle();
    m_Painting = true;
    win::HideCaret(hwnd);
    const scope::OnExit done([this, hwnd] {
        win::ShowCaret(hwnd);
        m_Painting = false;
    });
    const win::HDC dc = win::GetDC(hwnd);
    if (dc == nullptr) {
        return;
    }
    const scope::OnExit release([hwnd, dc] { win::ReleaseDC(hwnd, dc); });
    TvoBitmap& composed = Buffer(m_PaintBuffer);
    PaintTo(composed.DC(), 0, 0);
    const TRect client = GetClientRect();
    const TPoint offset = ClientOffset(hwnd);
    win::BitBlt(dc, 0, 0, client.right, client.bottom, composed.DC(), offset.x, offset.y,
                win::SRCCOPY);
}

} // namespace vo
