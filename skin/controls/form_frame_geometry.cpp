// Where the frame's parts are: the client bounds, the caption buttons, the region and the hit
// test, from the theme when it defines the window object, else in the platform's look.
#include "platform/win/gdi/region_api.h"
#include "platform/win/system/system.h"
#include "platform/win/windowing/window.h"
#include "skin/controls/default_form.h"
#include "skin/controls/form_frame_metrics.h"

#include <array>

namespace vo {

namespace form_frame {

namespace {

TFrameMetrics& Metrics() {
    // Shared by every frame in the process and filled by ReadFrameMetrics.
    static TFrameMetrics metrics;
    return metrics;
}

bool& MetricsRead() {
    static bool read = false;
    return read;
}

} // namespace

// Reads the system values lazily on first use. Later calls return the cached copy until
// ReadFrameMetrics runs again, as the theme-change handler does.
const TFrameMetrics& FrameMetrics() {
    if (!MetricsRead()) {
        ReadFrameMetrics();
    }
    return Metrics();
}

void ReadFrameMetrics() {
    TFrameMetrics& m = Metrics();
    m.frame = win::GetSystemMetrics(win::SM_CXFRAME);
    m.caption = win::GetSystemMetrics(win::SM_CYCAPTION);
    m.smallCaption = win::GetSystemMetrics(win::SM_CYSMCAPTION);
    m.buttonWidth = win::GetSystemMetrics(win::SM_CXSIZE);
    m.buttonHeight = win::GetSystemMetrics(win::SM_CYSIZE);
    m.smallIcon = win::GetSystemMetrics(win::SM_CXSMICON);
    // A zero small-icon width falls back to the caption button width, so the left-end icon always
    // gets a size.
    if (m.smallIcon == 0) {
        m.smallIcon = m.buttonWidth;
    }
    MetricsRead() = true;
}

} // namespace form_frame

namespace {

using form_frame::FrameMetrics;

bool Contains(const TRect& r, int x, int y) {
    // Half-open: the right and bottom edges are outside.
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

bool IsEmpty(const TRect& r) {
    // A zero or negative width or height counts as empty.
    return r.right <= r.left || r.bottom <= r.top;
}

} // namespace

// --- TVoDefaultForm: the platform's look ---

TRect TVoDefaultForm::GetClientRect() {
    const TRect bounds = GetClientBounds();
    // The client bounds moved to the origin: bounds {4, 27, 396, 296} give {0, 0, 392, 269}.
    return {0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top};
}

TRect TVoDefaultForm::GetClientBounds() {
    const auto& m = FrameMetrics();
    const int w = m_FrameWidth;
    const int h = m_FrameHeight;
    // Standard and dialog frames use the frame width on three sides and frame plus caption on top.
    // With frame 4, caption 23 and a 400x300 window this gives {4, 27, 396, 296}. Tool windows use
    // the small caption instead. None and Border make the whole window client.
    switch (m_BorderStyle) {
    case qbsStandard:
    case qbsDialog:
        return {m.frame, m.frame + m.caption, w - m.frame, h - m.frame};
    case qbsToolWindow:
        return {m.frame, m.frame + m.smallCaption, w - m.frame, h - m.frame};
    case qbsNone:
    case qbsBorder:
        break;
    }
    return {0, 0, w, h};
}

win::HRGN TVoDefaultForm::GetRegion() {
    // The platform has no visual styles, so its frame is always the plain rectangle.
    return win::CreateRectRgn(0, 0, m_FrameWidth, m_FrameHeight);
}

TRect TVoDefaultForm::GetCaptionButtonRect(TVoBorderIcon icon) {
    // Icons not in the set, and styles without a caption, get an empty rectangle, which Contains
    // never matches.
    if (!m_BorderIcons.Contains(icon) || m_BorderStyle == qbsNone || m_BorderStyle == qbsBorder) {
        return {};
    }
    const auto& m = FrameMetrics();
    const TRect client = GetClientBounds();
    // Caption strip's top edge, which equals the frame width for the captioned styles.
    const int stripTop = client.top - (m_BorderStyle == qbsToolWindow ? m.smallCaption : m.caption);
    // Buttons are 2 pixels narrower and 4 shorter than the system size, and sit 2 pixels below the
    // strip's top.
    const int width = m.buttonWidth - 2;
    const int height = m.buttonHeight - 4;
    const int top = stripTop + 2;
    const TVoCaptionButton* wanted = CaptionButtonOfIcon(icon);
    if (wanted == nullptr) {
        return {};
    }
    if (wanted->stripPlace == kStripLeftEnd) {
        const int side = m.smallIcon;
        // Square of the small-icon size, centred in the strip: with a strip from 4 to 27 and a
        // 16-pixel icon, the top is 4 + (23 - 16) / 2 = 7.
        const int iconTop = stripTop + (client.top - stripTop - side) / 2;
        return {client.left + 2, iconTop, client.left + 2 + side, iconTop + side};
    }
    // The present buttons from the right end; the one at the very end stands a little apart.
    int right = client.right - 2;
    // Absent buttons are skipped, so the present ones pack to the right. With client.right 396 and
    // a button width of 16, the first cell is 378..394. After a button whose stripPlace is 0, the
    // next right edge is 376, so the next cell is 360..376.
    for (const TVoCaptionButton* each : CaptionButtonsRightToLeft()) {
        if (each->stripPlace == kStripLeftEnd || !m_BorderIcons.Contains(each->icon)) {
            continue;
        }
        const TRect cell{right - width, top, right, top + height};
        if (each == wanted) {
            return cell;
        }
        right = cell.left - (each->stripPlace == 0 ? 2 : 0);
    }
    return {};
}

TRect TVoDefaultForm::MonitorArea() const {
    TRect r{};
    const win::HWND hwnd = GetHandle();
    win::MONITORINFO info{};
    info.cbSize = sizeof info;
    if (hwnd != nullptr &&
        win::GetMonitorInfoA(win::MonitorFromWindow(hwnd, win::MONITOR_DEFAULTTONEAREST), &info)) {
        // Stay-on-top windows use the whole monitor, others the work area. The result is empty
        // when there is no handle or the monitor query fails.
        const win::RECT area = m_StayOnTop ? info.rcMonitor : info.rcWork;
        r = {area.left, area.top, area.right, area.bottom};
    }
    return r;
}

// The platform's frame hangs off the screen, so that only the client area shows.
TRect TVoDefaultForm::GetMaximizedRect() {
    const TRect r = MonitorArea();
    // An empty monitor area is passed through unchanged.
    if (IsEmpty(r)) {
        return r;
    }
    // The overhang is the frame width on every side. A work area of 0,0,1920,1040 with frame 4
    // gives -4,-4,1924,1044.
    const int inset = GetClientBounds().left;
    return {r.left - inset, r.top - inset, r.right + inset, r.bottom + inset};
}

// The frame's own limit, else the one its form set: a form may set its limits after its frame
// was made (when it has fitted itself to its children, say).
int TVoDefaultForm::ConstraintOr(int (vcl::TSizeConstraints::*limit)() const, int fallback) {
    // A limit of 0 or less counts as unset, here and for the form's limit.
    if (const int own = (m_Constraints.get()->*limit)(); own > 0) {
        return own;
    }
    const vcl::TCustomForm* form = GetForm();
    const int formLimit = form != nullptr ? (form->Constraints()->*limit)() : 0;
    return formLimit > 0 ? formLimit : fallback;
}

TPoint TVoDefaultForm::GetMaxTrackSize() {
    // Without set limits the maximum is the maximized rectangle's size, 1928x1048 in the example
    // above.
    const TRect r = GetMaximizedRect();
    return {ConstraintOr(&vcl::TSizeConstraints::MaxWidth, r.right - r.left),
            ConstraintOr(&vcl::TSizeConstraints::MaxHeight, r.bottom - r.top)};
}

TPoint TVoDefaultForm::GetMinTrackSize() {
    // The fallback minimum is 140 wide, and as tall as the top and bottom insets together (27 + 4
    // = 31), so the client area can shrink to nothing.
    const TRect client = GetClientBounds();
    return {ConstraintOr(&vcl::TSizeConstraints::MinWidth, 140),
            ConstraintOr(&vcl::TSizeConstraints::MinHeight,
                         client.top + (m_FrameHeight - client.bottom))};
}

TRect TVoDefaultForm::GetGripperRect() {
    // No gripper in the platform's look, so SizeGripHit answers client here.
    return {};
}

TvoWindowHitTest TVoDefaultForm::GetHitTest(int x, int y) {
    // Points outside the window are non-client.
    if (x < 0 || y < 0 || x >= m_FrameWidth || y >= m_FrameHeight) {
        return qwhtNonClient;
    }
    const TRect cb = GetClientBounds();
    const int w = m_FrameWidth;
    const int h = m_FrameHeight;
    const auto& m = FrameMetrics();
    const int caption = m_BorderStyle == qbsToolWindow ? m.smallCaption
                        : (m_BorderStyle == qbsStandard || m_BorderStyle == qbsDialog) ? m.caption
                                                                                       : 0;
    // Later checks override earlier ones. The caption strip comes first, then the caption buttons.
    // Maximized, minimized and rolled-up windows stop here and offer no sizing edges.
    TvoWindowHitTest hit = qwhtClient;
    if (y < cb.top && x < w) {
        hit = qwhtCaption;
    }
    for (const TVoCaptionButton& button : kCaptionButtons) {
        if (Contains(GetCaptionButtonRect(button.icon), x, y)) {
            hit = button.part;
        }
    }
    if (m_States.Current() == qwsMaximized || m_States.Current() == qwsMinimized ||
        m_States.Current() == qwsRollup) {
        return hit;
    }
    if (y < cb.top - caption) {
        // The top band above the caption, 20-pixel corner zones at each end. With frame 4 the band
        // is y 0..3.
        hit = x <= 19 ? qwhtTopLeft : x > w - 20 ? qwhtTopRight : qwhtTop;
    }
    if (cb.bottom < y && y < h) {
        hit = x <= 19 ? qwhtBottomLeft : x > w - 20 ? qwhtBottomRight : qwhtBottom;
    }
    // Left and right edges run last, so in an overlap they win over the top and bottom answers.
    if (x < cb.left) {
        hit = y <= 19 ? qwhtTopLeft : y > h - 20 ? qwhtBottomLeft : qwhtLeft;
    }
    if (cb.right < x && x < w) {
        hit = y <= 19 ? qwhtTopRight : y > h - 20 ? qwhtBottomRight : qwhtRight;
    }
    // Only a client answer can still become the gripper's corner.
    return hit == qwhtClient ? SizeGripHit(x, y) : hit;
}

// The frame's gripper (client coordinates) turns a client answer into the bottom-right corner
// while the window is sizable.
TvoWindowHitTest TVoDefaultForm::SizeGripHit(int x, int y) {
    const TRect grip = GetGripperRect();
    // Nothing while the window cannot be sized, or when there is no gripper.
    if (!m_Dragging->Sizeable() || IsEmpty(grip)) {
        return qwhtClient;
    }
    const TRect cb = GetClientBounds();
    // The gripper is kept in client coordinates and is shifted by the client origin to compare
    // with window coordinates.
    const TRect inWindow{grip.left + cb.left, grip.top + cb.top, grip.right + cb.left,
                         grip.bottom + cb.top};
    return Contains(inWindow, x, y) ? qwhtBottomRight : qwhtClient;
}

// --- TVoForm: the theme's geometry ---

TRect TVoForm::GetClientBounds() {
    // Each TVoForm method below uses the platform's look until the theme defines the window
    // object. The theme gets the whole frame as a rectangle at the origin.
    if (!Defined()) {
        return TVoDefaultForm::GetClientBounds();
    }
    return Theme()->WindowGetClientRect(WindowSubclass(), {0, 0, FrameWidth(), FrameHeight()},
                                        ThemeObject());
}

win::HRGN TVoForm::GetRegion() {
    if (!Defined()) {
        return TVoDefaultForm::GetRegion();
    }
    return Theme()->WindowGetRegion(WindowSubclass(), {0, 0, FrameWidth(), FrameHeight()},
                                    ThemeObject());
}

TRect TVoForm::GetCaptionButtonRect(TVoBorderIcon icon) {
    if (!Defined()) {
        return TVoDefaultForm::GetCaptionButtonRect(icon);
    }
    TvoWindowButtonClass buttonClass{};
    // A button needs its icon in the set and a theme button class for that icon.
    if (!BorderIcons().Contains(icon) || !ButtonClassOf(icon, buttonClass)) {
        return {};
    }
    return Theme()->WindowGetButtonRect(WindowSubclass(), WindowInfo(), buttonClass, ThemeObject());
}

TRect TVoForm::GetMaximizedRect() {
    // A themed frame fills the monitor area exactly, with no overhang.
    return Defined() ? MonitorArea() : TVoDefaultForm::GetMaximizedRect();
}

TvoWindowHitTest TVoForm::GetHitTest(int x, int y) {
    if (!Defined()) {
        return TVoDefaultForm::GetHitTest(x, y);
    }
    // Points outside the window are answered here before the theme is asked.
    if (x < 0 || y < 0 || x >= FrameWidth() || y >= FrameHeight()) {
        return qwhtNonClient;
    }
    const TvoWindowHitTest hit =
        Theme()->WindowGetHitTest(WindowSubclass(), WindowInfo(), x, y, ThemeObject());
    // A client answer from the theme still passes through the gripper check.
    return hit == qwhtClient ? SizeGripHit(x, y) : hit;
}

} // namespace vo
