// The classic non-client area: its size from the styles, its hit test and its painting.
#include "platform/win/gdi/dc_savers.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/user_draw.h"
#include "platform/win/system/sys_colors.h"
#include "platform/win/system/system.h"
#include "platform/win/text/text.h"
#include "platform/win/windowing/detail/classic_frame.h"
#include "platform/win/windowing/detail/window_geometry.h"
#include "platform/win/windowing/detail/window_table.h"
#include "platform/win/windowing/window.h"

#include <algorithm>
#include <map>

namespace win::detail {

namespace {

// WS_EX_DLGMODALFRAME overrides WS_THICKFRAME, so such a window is never sizable here and is drawn
// with a dialog frame instead.
bool HasThickFrame(DWORD style, DWORD exStyle) {
    return (exStyle & WS_EX_DLGMODALFRAME) == 0 && (style & WS_THICKFRAME) != 0;
}

// This and HasThickFrame can never both be true: a thick frame needs WS_THICKFRAME without
// WS_EX_DLGMODALFRAME, and each branch here rules that out.
bool HasDialogFrame(DWORD style, DWORD exStyle) {
    return (exStyle & WS_EX_DLGMODALFRAME) != 0 ||
           ((style & WS_THICKFRAME) == 0 && (style & WS_DLGFRAME) != 0);
}

// WS_CAPTION combines two style bits, and both must be set; either bit alone is not a caption.
bool HasCaption(DWORD style) {
    return (style & WS_CAPTION) == WS_CAPTION;
}

// Half-open test: points on the right or bottom edge are outside.
bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

bool IsEmptyRect(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

// A client edge takes precedence when both edge styles are set.
int InnerEdge(DWORD exStyle) {
    if ((exStyle & WS_EX_CLIENTEDGE) != 0) {
        return GetSystemMetrics(SM_CXEDGE);
    }
    return (exStyle & WS_EX_STATICEDGE) != 0 ? GetSystemMetrics(SM_CXBORDER) : 0;
}

// 11 pixels high at 96 dots per inch, in proportion to the caption on a denser screen; one font
// is made for each height asked for and kept.
HFONT CaptionFont() {
    constexpr int kStandardCaption = 19;
    // Scales 11 by the caption height over 19, rounded to the nearest pixel. Worked example: a
    // caption of 19 gives (209+9)/19 = 11, and a caption of 38 gives (418+9)/19 = 22.
    const int height =
        (11 * GetSystemMetrics(SM_CYCAPTION) + kStandardCaption / 2) / kStandardCaption;
    // Fonts are kept for each height asked for and are never deleted here. A new one is made only
    // when the caption metric gives a new height.
    static std::map<int, HFONT> fonts;
    HFONT& font = fonts[height];
    if (font == nullptr) {
        LOGFONTA lf;
        lf.lfHeight = -height;
        lf.lfWeight = FW_BOLD;
        lf.lfCharSet = DEFAULT_CHARSET;
        const char face[] = "Tahoma";
        std::copy(std::begin(face), std::end(face), lf.lfFaceName);
        font = CreateFontIndirectA(&lf);
    }
    return font;
}

void FillWithColour(HDC dc, const RECT& r, int colour) {
    if (!IsEmptyRect(r)) {
        FillRect(dc, &r, GetSysColorBrush(colour));
    }
}

// Fills width nested one-pixel rectangles, each one pixel inside the last, forming a solid border
// inward from outer. A width of zero or less draws nothing.
void FillRing(HDC dc, RECT outer, int width, int colour) {
    for (int i = 0; i < width; ++i) {
        FillWithColour(dc, {outer.left, outer.top, outer.right, outer.top + 1}, colour);
        FillWithColour(dc, {outer.left, outer.bottom - 1, outer.right, outer.bottom}, colour);
        FillWithColour(dc, {outer.left, outer.top, outer.left + 1, outer.bottom}, colour);
        FillWithColour(dc, {outer.right - 1, outer.top, outer.right, outer.bottom}, colour);
        ++outer.left;
        ++outer.top;
        --outer.right;
        --outer.bottom;
    }
}

// A horizontal blend from the caption colour to its gradient partner, as the classic scheme
// draws captions.
void FillCaption(HDC dc, const RECT& r, bool active) {
    const COLORREF from = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    const COLORREF to =
        GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
    const int width = r.right - r.left;
    if (width <= 0) {
        return;
    }
    // The stock DC brush is recoloured for each column, and the DC's earlier brush colour is
    // restored afterwards.
    const HGDIOBJ brush = GetStockObject(DC_BRUSH);
    const COLORREF saved = SetDCBrushColor(dc, from);
    for (int x = 0; x < width; ++x) {
        auto mix = [&](BYTE a, BYTE b) {
            // Linear blend per column. Worked example: with width 3, column 0 is from, column 1 is
            // halfway and column 2 is to. The max with 1 avoids dividing by zero, so a one-column
            // caption gets only from.
            return static_cast<BYTE>(a + (static_cast<int>(b) - a) * x / std::max(width - 1, 1));
        };
        SetDCBrushColor(dc, RGB(mix(GetRValue(from), GetRValue(to)),
                                mix(GetGValue(from), GetGValue(to)),
                                mix(GetBValue(from), GetBValue(to))));
        const RECT column{r.left + x, r.top, r.left + x + 1, r.bottom};
        FillRect(dc, &column, reinterpret_cast<HBRUSH>(brush));
    }
    SetDCBrushColor(dc, saved);
}

// An empty rectangle means the button is absent. The pushed and inactive states are added to the
// DFCS kind.
void DrawCaptionButton(HDC dc, RECT r, UINT kind, bool pushed, bool disabled) {
    if (IsEmptyRect(r)) {
        return;
    }
    DrawFrameControl(dc, &r, DFC_CAPTION,
                     kind | (pushed ? DFCS_PUSHED : 0) | (disabled ? DFCS_INACTIVE : 0));
}

// Falls back in order: the window's small icon, its big icon, the class's small icon, the class
// icon, then the stock application icon.
HICON SmallIconOf(const Window* w) {
    if (w->iconSmall != nullptr) {
        return w->iconSmall;
    }
    if (w->iconBig != nullptr) {
        return w->iconBig;
    }
    if (w->windowClass != nullptr && w->windowClass->iconSmall != nullptr) {
        return w->windowClass->iconSmall;
    }
    if (w->windowClass != nullptr && w->windowClass->icon != nullptr) {
        return w->windowClass->icon;
    }
    return LoadIconA(nullptr, IDI_APPLICATION);
}

// A thick frame takes precedence over a dialog frame, which takes precedence over a one-pixel
// WS_BORDER; with none of these the width is 0.
int FrameThickness(DWORD style, DWORD exStyle) {
    if (HasThickFrame(style, exStyle)) {
        return GetSystemMetrics(SM_CXFRAME);
    }
    if (HasDialogFrame(style, exStyle)) {
        return GetSystemMetrics(SM_CXDLGFRAME);
    }
    return (style & WS_BORDER) != 0 ? GetSystemMetrics(SM_CXBORDER) : 0;
}

int CaptionHeight(DWORD style, DWORD exStyle) {
    if (!HasCaption(style)) {
        return 0;
    }
    return GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) != 0 ? SM_CYSMCAPTION : SM_CYCAPTION);
}

// Where the parts of a classic caption are, in window coordinates; empty rectangles are absent.
struct CaptionLayout {
    RECT caption{};
    RECT icon{};
    RECT close{};
    RECT maximize{};
    RECT minimize{};
    RECT help{};
};

// Buttons are placed right to left with 2-pixel gaps: close first, then maximize and minimize as a
// touching pair if either box style is set, otherwise help if requested. Tool windows get only
// close. Without WS_SYSMENU the layout has no buttons and no icon.
CaptionLayout LayoutCaption(const Window* w) {
    CaptionLayout layout;
    const int captionHeight = CaptionHeight(w->style, w->exStyle);
    if (captionHeight == 0) {
        return layout;
    }
    const int frame = FrameThickness(w->style, w->exStyle);
    // The caption stops one row short of its height, and PaintCaption fills that last row as a
    // separator. Example: frame 4, caption 19 and width 300 give (4,4)-(296,22).
    layout.caption = {frame, frame, w->Width() - frame, frame + captionHeight - 1};
    const bool tool = (w->exStyle & WS_EX_TOOLWINDOW) != 0;
    // Buttons are 2 narrower and 4 shorter than the metric. Example: with a button width of 16 and
    // right at 294, close spans 278–294, maximize 260–276 and minimize 244–260.
    const int buttonWidth = GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE) - 2;
    const int buttonHeight = GetSystemMetrics(tool ? SM_CYSMSIZE : SM_CYSIZE) - 4;
    const int top = layout.caption.top + 2;
    int right = layout.caption.right - 2;
    if ((w->style & WS_SYSMENU) == 0) {
        return layout;
    }
    layout.close = {right - buttonWidth, top, right, top + buttonHeight};
    right = layout.close.left - 2;
    // Both buttons appear when only one box style is set; PaintCaption draws the missing one
    // disabled.
    if (!tool && (w->style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0) {
        layout.maximize = {right - buttonWidth, top, right, top + buttonHeight};
        layout.minimize = {layout.maximize.left - buttonWidth, top, layout.maximize.left,
                           top + buttonHeight};
    } else if ((w->exStyle & WS_EX_CONTEXTHELP) != 0) {
        layout.help = {right - buttonWidth, top, right, top + buttonHeight};
    }
    // A dialog frame shows an icon only when the window was given one, as message boxes show.
    const bool dialogWithoutIcon =
        (w->exStyle & WS_EX_DLGMODALFRAME) != 0 && w->iconSmall == nullptr && w->iconBig == nullptr;
    if (!tool && !dialogWithoutIcon) {
        const int icon = GetSystemMetrics(SM_CXSMICON);
        // Centres the icon in the caption without its separator row.
        const int iconTop = layout.caption.top + (captionHeight - 1 - icon) / 2;
        layout.icon = {layout.caption.left + 2, iconTop, layout.caption.left + 2 + icon,
                       iconTop + icon};
    }
    return layout;
}

// Paints in order: gradient, separator row, icon, title text ending before the leftmost button,
// then the buttons.
void PaintCaption(const Window* w, HDC dc) {
    const CaptionLayout layout = LayoutCaption(w);
    const bool active = w->frameActive;
    FillCaption(dc, layout.caption, active);
    FillWithColour(dc,
                   {layout.caption.left, layout.caption.bottom, layout.caption.right,
                    layout.caption.bottom + 1},
                   COLOR_3DFACE);
    int textLeft = layout.caption.left + 2;
    if (!IsEmptyRect(layout.icon)) {
        DrawIconEx(dc, layout.icon.left, layout.icon.top, SmallIconOf(w),
                   layout.icon.right - layout.icon.left, layout.icon.bottom - layout.icon.top, 0,
                   nullptr, DI_NORMAL);
        textLeft = layout.icon.right + 2;
    }
    int textRight = layout.caption.right - 2;
    for (const RECT* b : {&layout.close, &layout.maximize, &layout.minimize, &layout.help}) {
        if (!IsEmptyRect(*b)) {
            textRight = std::min<int>(textRight, b->left - 2);
        }
    }
    if (!w->text.empty() && textRight > textLeft) {
        const gdi_scope::SelectedObject font(dc, reinterpret_cast<HGDIOBJ>(CaptionFont()));
        const gdi_scope::BkMode mode(dc, TRANSPARENT);
        const gdi_scope::TextColor colour(
            dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        RECT textRect{textLeft, layout.caption.top, textRight, layout.caption.bottom};
        DrawTextA(dc, w->text.c_str(), static_cast<int>(w->text.size()), &textRect,
                  DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    // Close is disabled by the class style CS_NOCLOSE, and maximize or minimize by a missing box
    // style. The pressed look comes from pressedCaptionButton, which TrackCaptionButton sets.
    const UINT classStyle = w->windowClass != nullptr ? w->windowClass->style : 0;
    const int pressed = w->pressedCaptionButton;
    DrawCaptionButton(dc, layout.close, DFCS_CAPTIONCLOSE, pressed == HTCLOSE,
                      (classStyle & CS_NOCLOSE) != 0);
    DrawCaptionButton(dc, layout.maximize,
                      (w->style & WS_MAXIMIZE) != 0 ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX,
                      pressed == HTMAXBUTTON, (w->style & WS_MAXIMIZEBOX) == 0);
    DrawCaptionButton(dc, layout.minimize,
                      (w->style & WS_MINIMIZE) != 0 ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMIN,
                      pressed == HTMINBUTTON, (w->style & WS_MINIMIZEBOX) == 0);
    DrawCaptionButton(dc, layout.help, DFCS_CAPTIONHELP, pressed == HTHELP, false);
}

// Only called for points inside the frame strips. Corners reach along each edge by a caption
// button's size, so they are easier to grab. Example: width 300 and a corner size of 18 make
// (10,2) HTTOPLEFT and (150,2) HTTOP. The final line covers the right strip.
LRESULT SizingHit(POINT p, int width, int height) {
    const int cornerX = GetSystemMetrics(SM_CXSIZE);
    const int cornerY = GetSystemMetrics(SM_CYSIZE);
    const int frame = GetSystemMetrics(SM_CXFRAME);
    if (p.y < frame) {
        return p.x < cornerX ? HTTOPLEFT : p.x >= width - cornerX ? HTTOPRIGHT : HTTOP;
    }
    if (p.y >= height - frame) {
        return p.x < cornerX ? HTBOTTOMLEFT : p.x >= width - cornerX ? HTBOTTOMRIGHT : HTBOTTOM;
    }
    if (p.x < frame) {
        return p.y < cornerY ? HTTOPLEFT : p.y >= height - cornerY ? HTBOTTOMLEFT : HTLEFT;
    }
    return p.y < cornerY ? HTTOPRIGHT : p.y >= height - cornerY ? HTBOTTOMRIGHT : HTRIGHT;
}

} // namespace

// Insets the frame and inner edge on every side and the caption at the top. A scroll bar is taken
// only if there is room for it. A minimized window gets an empty rectangle at its top-left. The
// result is never inverted.
RECT ClassicClientRect(DWORD style, DWORD exStyle, const RECT& windowRect) {
    RECT r = windowRect;
    if ((style & WS_MINIMIZE) != 0) {
        return {r.left, r.top, r.left, r.top};
    }
    const int frame = FrameThickness(style, exStyle) + InnerEdge(exStyle);
    r.left += frame;
    r.right -= frame;
    r.top += frame + CaptionHeight(style, exStyle);
    r.bottom -= frame;
    if ((style & WS_VSCROLL) != 0 && r.right - r.left >= GetSystemMetrics(SM_CXVSCROLL)) {
        r.right -= GetSystemMetrics(SM_CXVSCROLL);
    }
    if ((style & WS_HSCROLL) != 0 && r.bottom - r.top >= GetSystemMetrics(SM_CYHSCROLL)) {
        r.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    }
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

// The order of the tests matters: outside, then minimized (the whole window is caption), then
// client, then frame strips, then caption parts, then scroll bars, then the corner where two bars
// meet. Anything left is the inner edge, which is HTBORDER.
LRESULT ClassicHitTest(Window* w, POINT screen) {
    const POINT origin = WindowOriginOnScreen(w);
    const POINT p{screen.x - origin.x, screen.y - origin.y};
    const int width = w->Width();
    const int height = w->Height();
    if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height) {
        return HTNOWHERE;
    }
    if ((w->style & WS_MINIMIZE) != 0) {
        return HTCAPTION;
    }
    if (Contains(ClientRectInWindow(w), p)) {
        return HTCLIENT;
    }
    const int frame = FrameThickness(w->style, w->exStyle);
    const bool inFrame =
        p.x < frame || p.y < frame || p.x >= width - frame || p.y >= height - frame;
    if (inFrame) {
        return HasThickFrame(w->style, w->exStyle) ? SizingHit(p, width, height) : HTBORDER;
    }
    const CaptionLayout layout = LayoutCaption(w);
    // The +1 counts the separator row as part of the caption.
    if (!IsEmptyRect(layout.caption) && p.y < layout.caption.bottom + 1) {
        if (Contains(layout.close, p)) {
            return HTCLOSE;
        }
        if (Contains(layout.maximize, p)) {
            return HTMAXBUTTON;
        }
        if (Contains(layout.minimize, p)) {
            return HTMINBUTTON;
        }
        if (Contains(layout.help, p)) {
            return HTHELP;
        }
        // Everything left of the icon's right edge, margin included, opens the system menu.
        if (!IsEmptyRect(layout.icon) && p.x < layout.icon.right + 1) {
            return HTSYSMENU;
        }
        return HTCAPTION;
    }
    const RECT vertical = ScrollBarRect(w, SB_VERT);
    const RECT horizontal = ScrollBarRect(w, SB_HORZ);
    if (Contains(vertical, p)) {
        return HTVSCROLL;
    }
    if (Contains(horizontal, p)) {
        return HTHSCROLL;
    }
    if (!IsEmptyRect(vertical) && !IsEmptyRect(horizontal) && p.x >= vertical.left &&
        p.y >= horizontal.top) {
        // The corner box is a size grip only on a sizable window.
        return HasThickFrame(w->style, w->exStyle) ? HTSIZE : HTNOWHERE;
    }
    return HTBORDER;
}

// DrawEdge with BF_ADJUST shrinks r past the raised edge, and the ring fills the rest of the
// frame. Thick frames use the active or inactive border colour, dialog frames the face colour, and
// plain borders COLOR_WINDOWFRAME.
void PaintClassicFrame(Window* w, HDC dc) {
    RECT r{0, 0, w->Width(), w->Height()};
    const int frame = FrameThickness(w->style, w->exStyle);
    const int edge = GetSystemMetrics(SM_CXEDGE);
    if (HasThickFrame(w->style, w->exStyle) || HasDialogFrame(w->style, w->exStyle)) {
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        const bool thick = HasThickFrame(w->style, w->exStyle);
        const int colour = !thick           ? COLOR_3DFACE
                           : w->frameActive ? COLOR_ACTIVEBORDER
                                            : COLOR_INACTIVEBORDER;
        FillRing(dc, r, frame - edge, colour);
    } else if (frame > 0) {
        FillRing(dc, r, frame, COLOR_WINDOWFRAME);
    }
    if (HasCaption(w->style)) {
        PaintCaption(w, dc);
    }
    const int inner = InnerEdge(w->exStyle);
    if (inner > 0) {
        // The inner edge is drawn around the client area together with its scroll bars.
        RECT client = ClientRectInWindow(w);
        const RECT vertical = ScrollBarRect(w, SB_VERT);
        const RECT horizontal = ScrollBarRect(w, SB_HORZ);
        if (!IsEmptyRect(vertical)) {
            client.right = vertical.right;
        }
        if (!IsEmptyRect(horizontal)) {
            client.bottom = horizontal.bottom;
        }
        RECT around{client.left - inner, client.top - inner, client.right + inner,
                    client.bottom + inner};
        DrawEdge(dc, &around, (w->exStyle & WS_EX_CLIENTEDGE) != 0 ? EDGE_SUNKEN : BDR_SUNKENOUTER,
                 BF_RECT);
    }
    PaintScrollBars(w, dc);
}

MINMAXINFO QueryMinMaxInfo(Window* w) {
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const int frame = FrameThickness(w->style, w->exStyle);
    MINMAXINFO info;
    info.ptReserved = {w->Width(), w->Height()};
    // By default a maximized window covers the work area plus one frame width on every side, so
    // its frame lies off the work area. The window may change any field through WM_GETMINMAXINFO.
    // ptReserved carries the current size.
    info.ptMaxSize = {work.right - work.left + 2 * frame, work.bottom - work.top + 2 * frame};
    info.ptMaxPosition = {work.left - frame, work.top - frame};
    info.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    info.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    Send(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

} // namespace win::detail
