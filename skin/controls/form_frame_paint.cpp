// Painting the frame and the form's background through the buffer Performance selects: the
// theme's window element for TVoForm, the platform's look otherwise.
#include "platform/vcl/graphics.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/dc_savers.h"
#include "platform/win/gdi/draw.h"
#include "platform/win/gdi/user_draw.h"
#include "platform/win/system/sys_colors.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/window.h"
#include "skin/controls/default_form.h"
#include "skin/controls/form_frame_metrics.h"
#include "skin/controls/form_frame_states.h"
#include "skin/controls/shared_buffer.h"

namespace vo {

namespace {

// A zero or negative width or height counts as empty, so {5,0,5,10} is empty; blits and icon draws
// skip such rectangles.
bool IsEmpty(const TRect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// A canvas borrowing a DC for the duration of one paint.
class TBorrowedCanvas {
public:
    // The canvas is locked before it gets the DC, and the destructor detaches the DC before
    // unlocking, so the canvas keeps no hold on a DC it does not own once the scope ends.
    explicit TBorrowedCanvas(win::HDC dc) {
        m_Canvas.Lock();
        m_Canvas.SetHandle(dc);
    }
    ~TBorrowedCanvas() {
        m_Canvas.SetHandle(nullptr);
        m_Canvas.Unlock();
    }
    // Copying is forbidden so that exactly one object detaches and unlocks the canvas.
    TBorrowedCanvas(const TBorrowedCanvas&) = delete;
    TBorrowedCanvas& operator=(const TBorrowedCanvas&) = delete;
    vcl::TCanvas& Canvas() { return m_Canvas; }

private:
    vcl::TCanvas m_Canvas;
};

// The bitmap a frame or background paint goes into, or none for painting straight on the DC.
// The shared and persistent buffers outlive the paint; a double buffer is made for it.
class TFrameTarget {
public:
    // The shared buffer is used only when it is at least the asked size. For example, with a
    // 1920x1080 shared buffer, a 3000x200 window falls through and gets its own 3000x200 bitmap.
    // The persistent buffer is resized only when its size differs, and a null one leaves no
    // bitmap.
    TFrameTarget(TVoFormPerformance mode, TvoBitmap* persistent, int width, int height) {
        switch (mode) {
        case qmfpSharedBuffer:
            // The shared buffer is made on first use.
            if (SharedBuffer().Empty()) {
                InitSharedBuffer();
            }
            if (SharedBuffer().Width() >= width && SharedBuffer().Height() >= height) {
                m_Bitmap = &SharedBuffer();
                break;
            }
            [[fallthrough]]; // larger than the screen: a bitmap of its own
        case qmfpDoubleBuffer:
            m_Own = std::make_unique<TvoBitmap>();
            m_Own->SetSize(width, height);
            m_Bitmap = m_Own.get();
            break;
        case qmfpPersistentBuffer:
            if (persistent != nullptr &&
                (persistent->Width() != width || persistent->Height() != height)) {
                persistent->SetSize(width, height);
            }
            m_Bitmap = persistent;
            break;
        case qmfpNoBuffer:
            break;
        }
        // Whichever bitmap is chosen is made opaque before anything is painted into it.
        if (m_Bitmap != nullptr) {
            m_Bitmap->SetTransparent(false);
        }
    }
    [[nodiscard]] TvoBitmap* Bitmap() const { return m_Bitmap; }

private:
    // Owns the double-buffer bitmap, which lives only as long as this target.
    std::unique_ptr<TvoBitmap> m_Own;
    // Points at the bitmap in use, whether owned or borrowed; null means paint straight on the DC.
    TvoBitmap* m_Bitmap = nullptr;
};

// Copies the source rectangle at the same size to (x, y) on the target. For example, {0,0,800,30}
// copies 800x30 pixels.
void Blit(win::HDC target, const TRect& source, int x, int y, win::HDC from) {
    if (!IsEmpty(source)) {
        win::BitBlt(target, x, y, source.right - source.left, source.bottom - source.top, from,
                    source.left, source.top, win::SRCCOPY);
    }
}

void DrawIconCentred(win::HDC dc, const TRect& rect, win::HICON icon) {
    if (icon == nullptr || IsEmpty(rect)) {
        return;
    }
    // The icon is drawn at the small-icon side and centred. For example, with a 20-pixel-wide rect
    // and a 16-pixel side, it starts 2 pixels in.
    const int side = form_frame::FrameMetrics().smallIcon;
    win::DrawIconEx(dc, rect.left + (rect.right - rect.left - side) / 2,
                    rect.top + (rect.bottom - rect.top - side) / 2, icon, side, side, 0, nullptr,
                    win::DI_NORMAL);
}

} // namespace

// --- The frame ---

void TVoDefaultForm::UpdateNonClientArea() {
    const win::HWND hwnd = GetHandle();
    // There is nothing to paint before the window exists, while the frame is not hooked, or while
    // drawing is disabled.
    if (hwnd == nullptr || !m_Hooked || !m_DrawingEnabled) {
        return;
    }
    const TRect client = GetClientBounds();
    const bool shadow = m_Shadow->Enabled() && m_States.Current() != qwsMaximized;
    // A client area at the window's origin leaves no frame to show unless a shadow is drawn, and a
    // window with no width or height has nothing to paint.
    if ((client.left == 0 && client.top == 0 && !shadow) || m_WindowWidth < 1 ||
        m_WindowHeight < 1) {
        return;
    }
    // Translucency and a shadow would compose the frame over the screen behind it, which this
    // platform cannot read back; they take the bitmap path and paint opaque.
    const TVoFormPerformance mode =
        m_Performance == qmfpNoBuffer && (shadow || m_Blending->Enabled()) ? qmfpDoubleBuffer
                                                                           : m_Performance;
    // The persistent buffer is made on first use and kept for later paints.
    if (mode == qmfpPersistentBuffer && !m_PersistentBuffer) {
        m_PersistentBuffer = std::make_unique<TvoBitmap>();
    }
    // With the non-client area disabled, the frame is drawn inside the client area, so the client
    // DC is taken instead of the whole-window DC.
    const win::HDC windowDc = m_DisabledNCArea ? win::GetDC(hwnd) : win::GetWindowDC(hwnd);
    if (windowDc == nullptr) {
        return;
    }
    // The target must live until the blits below finish, because it may own the bitmap they copy
    // from.
    const TFrameTarget target(mode, m_PersistentBuffer.get(), m_WindowWidth, m_WindowHeight);
    PaintFrameInto(target.Bitmap() != nullptr ? target.Bitmap()->DC() : windowDc, client);
    if (const TvoBitmap* bitmap = target.Bitmap()) {
        // Four strips around the client area; the client area itself is never overdrawn.
        const win::HDC from = bitmap->DC();
        const int w = m_WindowWidth;
        const int h = m_WindowHeight;
        // Top strip at full width. For w=800, h=600 and client {4,30,796,596}, this copies
        // {0,0,800,30}.
        Blit(windowDc, {0, 0, w, client.top}, 0, 0, from);
        // Bottom strip, only between the client's sides: {4,596,796,600} in the same example.
        Blit(windowDc, {client.left, client.bottom, client.right, h}, client.left, client.bottom,
             from);
        // Left strip from the caption down: {0,30,4,600}.
        Blit(windowDc, {0, client.top, client.left, h}, 0, client.top, from);
        // Right strip: {796,30,800,600}.
        Blit(windowDc, {client.right, client.top, w, h}, client.right, client.top, from);
    }
    // Reached on every path after the DC was obtained, buffered or not.
    win::ReleaseDC(hwnd, windowDc);
}

void TVoDefaultForm::PaintFrameInto(win::HDC dc, const TRect& client) {
    // The DC state is saved before the client is clipped out, so the clip is undone on return. The
    // canvas, made later, is destroyed first and lets go of the DC before the restore.
    const gdi_scope::SavedDc saved(dc);
    win::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    TBorrowedCanvas canvas(dc);
    PaintNonClientArea(canvas.Canvas());
}

TvoWindowButtonDrawState TVoDefaultForm::ButtonDrawState(TvoWindowHitTest part) const {
    TvoWindowButtonDrawState state = qwbdsNormal;
    // A button is drawn pressed only while the left button is held, the press began on it and the
    // pointer is still over it; dragging off it gives the normal look. Hover shows as hot except
    // while the window is being moved or sized. An inactive frame overrides every other state.
    const TvoWindowHitTest hot = m_Tracker.HotPart();
    if (m_Tracker.Mouse() == TVoFrameMouse::Left && m_Tracker.PressedPart() == part &&
        hot == part) {
        state = qwbdsPressed;
    } else if (hot == part && !m_Tracker.MoveSizing()) {
        state = qwbdsHot;
    }
    return m_FrameActive ? state : qwbdsInactive;
}

win::HICON TVoDefaultForm::WindowIcon() {
    // Once made, the icon copy is returned on every later call.
    if (m_WindowIcon != nullptr) {
        return m_WindowIcon;
    }
    // The icon comes from the form first, then from the application, then the platform's default,
    // and is copied at the small-icon side.
    win::HICON source = nullptr;
    if (const vcl::TCustomForm* form = GetForm(); form != nullptr && !form->Icon()->Empty()) {
        source = form->Icon()->Handle();
    } else if (!vcl::Application->Icon()->Empty()) {
        source = vcl::Application->Icon()->Handle();
    } else {
        source = win::LoadIconA(nullptr, win::IDI_APPLICATION);
    }
    const int side = form_frame::FrameMetrics().smallIcon;
    m_WindowIcon = static_cast<win::HICON>(win::CopyImage(source, win::IMAGE_ICON, side, side, 0));
    return m_WindowIcon;
}

// The platform's look: a raised edge, button-face borders and a caption bar in the caption
// colours with the icon, the text and the caption buttons.
void TVoDefaultForm::PaintNonClientArea(vcl::TCanvas& canvas) {
    // A borderless form gets no frame at all.
    if (m_BorderStyle == qbsNone) {
        return;
    }
    const win::HDC dc = canvas.Handle();
    win::RECT edge{0, 0, m_FrameWidth, m_FrameHeight};
    canvas.Brush()->SetColor(vcl::clBtnFace);
    // The whole frame is filled and edged first; the caption bar is drawn over it afterwards.
    canvas.FillRect({0, 0, m_FrameWidth, m_FrameHeight});
    win::DrawEdge(dc, &edge, win::EDGE_RAISED, win::BF_RECT);
    const TRect client = GetClientBounds();
    const auto& m = form_frame::FrameMetrics();
    // Tool windows use the small caption, border-only forms have none, and other styles use the
    // full caption height.
    const int captionHeight = m_BorderStyle == qbsToolWindow ? m.smallCaption
                              : m_BorderStyle == qbsBorder   ? 0
                                                             : m.caption;
    if (captionHeight <= 0) {
        return;
    }
    // The bar ends one pixel above the client area and spans the client's width.
    const TRect strip{client.left, client.top - captionHeight, client.right, client.top - 1};
    // When buffered, the canvas already draws off-screen, so the bar goes straight onto it.
    if (m_Performance != qmfpNoBuffer) {
        PaintPlatformCaption(canvas, strip);
        return;
    }
    // Composed off-screen so that the bar never shows half drawn.
    TvoBitmap bitmap;
    bitmap.SetSize(m_FrameWidth, client.top);
    bitmap.SetTransparent(false);
    // The bitmap starts as a copy of what is already drawn above the client, so only the strip
    // needs to be painted into it.
    win::BitBlt(bitmap.DC(), 0, 0, m_FrameWidth, client.top, dc, 0, 0, win::SRCCOPY);
    {
        TBorrowedCanvas off(bitmap.DC());
        PaintPlatformCaption(off.Canvas(), strip);
    }
    // Only the strip is copied back; the edge around it stays as drawn on the DC.
    Blit(dc, {strip.left, strip.top, strip.right, strip.bottom}, strip.left, strip.top,
         bitmap.DC());
}

void TVoDefaultForm::PaintPlatformCaption(vcl::TCanvas& canvas, const TRect& strip) {
    canvas.Brush()->SetColor(
        vcl::SystemColor(m_FrameActive ? win::COLOR_ACTIVECAPTION : win::COLOR_INACTIVECAPTION));
    canvas.FillRect(strip);
    // Text starts 4 pixels into the bar, or 2 pixels right of the icon when a system-menu icon is
    // shown; tool windows show no icon.
    int textLeft = strip.left + 4;
    if (m_BorderIcons.Contains(qbiSystemMenu) && m_BorderStyle != qbsToolWindow) {
        const TRect icon = GetCaptionButtonRect(qbiSystemMenu);
        DrawIconCentred(canvas.Handle(), icon, WindowIcon());
        textLeft = icon.right + 2;
    }
    // The buttons are drawn before the text so that the text's right limit stops short of them.
    const int textRight = PaintPlatformButtons(canvas, strip.right - 2);
    PaintPlatformCaptionText(canvas, strip, textLeft, textRight);
}

// The right limit only moves left, to 2 pixels before each button drawn. For example, starting at
// 798 with buttons at 740, 760 and 780, the result is 738. Left-end buttons and empty rects do not
// move it.
int TVoDefaultForm::PaintPlatformButtons(vcl::TCanvas& canvas, int textRight) {
    for (const TVoCaptionButton* button : CaptionButtonsInDrawOrder()) {
        if (button->stripPlace == kStripLeftEnd) {
            continue;
        }
        const TRect r = GetCaptionButtonRect(button->icon);
        if (IsEmpty(r)) {
            continue;
        }
        textRight = std::min(textRight, static_cast<int>(r.left) - 2);
        PaintPlatformButton(canvas, *button, r, ButtonDrawState(button->part));
    }
    return textRight;
}

void TVoDefaultForm::PaintPlatformButton(vcl::TCanvas& canvas, const TVoCaptionButton& button,
                                         const TRect& r, TvoWindowButtonDrawState state) {
    const win::HDC dc = canvas.Handle();
    // A pressed look wins over hot, and hot wins over inactive; normal adds no flag.
    const win::UINT flags = state == qwbdsPressed    ? win::DFCS_PUSHED
                            : state == qwbdsHot      ? win::DFCS_HOT
                            : state == qwbdsInactive ? win::DFCS_INACTIVE
                                                     : 0;
    win::RECT box{r.left, r.top, r.right, r.bottom};
    // A button whose command enters the current state counts as on, which is how its symbol can
    // change while that state holds. A command that enters no state never counts as on.
    const bool on = StateEnteredBy(button.command) == m_States.Current();
    if (const win::UINT symbol = PlatformSymbolOf(button, on); symbol != kNoSymbol) {
        win::DrawFrameControl(dc, &box, win::DFC_CAPTION, symbol | flags);
        return;
    }
    // Roll-up and tray have no platform symbol: a bar at the top, a dot at the bottom.
    win::DrawFrameControl(dc, &box, win::DFC_BUTTON, win::DFCS_BUTTONPUSH | flags);
    // When pressed, the mark shifts one pixel down and right along with the pushed face.
    const int inset = state == qwbdsPressed ? 1 : 0;
    canvas.Brush()->SetColor(state == qwbdsInactive ? vcl::clGrayText : vcl::clBlack);
    const int cx = (r.left + r.right) / 2 + inset;
    // For an 18x16 button at the origin, the roll-up bar is {4,3,14,5}; the tray dot, with cx=9,
    // is {8,10,11,13}.
    const TRect mark =
        button.icon == qbiRollup
            ? TRect{r.left + 4 + inset, r.top + 3 + inset, r.right - 4 + inset, r.top + 5 + inset}
            : TRect{cx - 1, r.bottom - 6 + inset, cx + 2, r.bottom - 3 + inset};
    canvas.FillRect(mark);
}

void TVoDefaultForm::PaintPlatformCaptionText(vcl::TCanvas& canvas, const TRect& strip, int left,
                                              int right) {
    const std::string caption = GetCaption();
    // Nothing is drawn for an empty caption or when the buttons leave no room.
    if (caption.empty() || right <= left) {
        return;
    }
    vcl::TFont* font = canvas.Font();
    font->SetName("Tahoma");
    font->SetHeight(-11);
    font->SetStyle({vcl::fsBold});
    font->SetColor(
        vcl::SystemColor(m_FrameActive ? win::COLOR_CAPTIONTEXT : win::COLOR_INACTIVECAPTIONTEXT));
    // A clear brush keeps the text from filling its own background over the caption colour; the
    // brush is set back to solid at the end.
    canvas.Brush()->SetStyle(vcl::bsClear);
    const win::HDC dc = canvas.Handle();
    const gdi_scope::SavedDc saved(dc);
    // Clipping to the text span cuts a long caption short before the buttons; the saved DC state
    // restores the clip afterwards.
    win::IntersectClipRect(dc, left, strip.top, right, strip.bottom);
    // The text is centred vertically in the strip using its measured height.
    canvas.TextOut(left, strip.top + (strip.bottom - strip.top - canvas.TextHeight(caption)) / 2,
                   caption);
    canvas.Brush()->SetStyle(vcl::bsSolid);
}

// The platform look has no gripper.
void TVoDefaultForm::PaintGripper(vcl::TCanvas&) {}

// --- TVoForm: the theme's window element ---

void TVoForm::PaintNonClientArea(vcl::TCanvas& canvas) {
    // Without a theme definition, the platform look is drawn instead.
    if (!Defined()) {
        TVoDefaultForm::PaintNonClientArea(canvas);
        return;
    }
    const TvoWindowInfo info = WindowInfo();
    if (Performance() != qmfpNoBuffer) {
        PaintThemedFrame(canvas, info);
        return;
    }
    // Only the caption strip (and 50 pixels below it) is composed off-screen; the rest of the
    // frame is drawn straight on the window.
    const int stripHeight = GetClientBounds().top + 50;
    const win::HDC dc = canvas.Handle();
    TvoBitmap strip;
    strip.SetSize(FrameWidth(), stripHeight);
    strip.SetTransparent(false);
    {
        TBorrowedCanvas off(strip.DC());
        PaintThemedFrame(off.Canvas(), info);
    }
    {
        const gdi_scope::SavedDc saved(dc);
        // The theme draws everything except the top band, which is then covered in one copy from
        // the composed strip.
        win::ExcludeClipRect(dc, 0, 0, FrameWidth(), stripHeight);
        Theme()->WindowDraw(WindowSubclass(), canvas, info, ThemeObject());
    }
    win::BitBlt(dc, 0, 0, FrameWidth(), stripHeight, strip.DC(), 0, 0, win::SRCCOPY);
}

void TVoForm::PaintThemedFrame(vcl::TCanvas& canvas, const TvoWindowInfo& info) {
    TvoTheme* theme = Theme();
    const TvoWindowSubclass subclass = WindowSubclass();
    theme->WindowDraw(subclass, canvas, info, ThemeObject());
    const TRect title = theme->WindowGetTitleRect(subclass, info, ThemeObject());
    // The title is skipped when the theme gives a null or empty rect.
    if (!IsNullRect(title) && !IsEmpty(title)) {
        theme->WindowDrawText(subclass, canvas, info, title, ThemeObject());
    }
    for (const TVoCaptionButton* button : CaptionButtonsInDrawOrder()) {
        TvoWindowButtonClass buttonClass{};
        // Buttons not in the border icons, or with no theme button class, are skipped.
        if (!BorderIcons().Contains(button->icon) || !ButtonClassOf(button->icon, buttonClass)) {
            continue;
        }
        const TRect r = theme->WindowGetButtonRect(subclass, info, buttonClass, ThemeObject());
        if (IsNullRect(r) || IsEmpty(r)) {
            continue;
        }
        // The system-menu slot shows the window icon rather than a themed button.
        if (button->icon == qbiSystemMenu) {
            DrawIconCentred(canvas.Handle(), r, WindowIcon());
            continue;
        }
        theme->WindowDrawButton(
            subclass, canvas,
            WindowButtonInfo(r, buttonClass, ButtonDrawState(button->part), nullptr),
            ThemeObject());
    }
}

void TVoForm::PaintGripper(vcl::TCanvas& canvas) {
    const TRect grip = GetGripperRect();
    // An empty gripper rect or a missing theme definition falls back to the default form, which
    // draws nothing.
    if (!Defined() || IsEmpty(grip)) {
        TVoDefaultForm::PaintGripper(canvas);
        return;
    }
    Theme()->WindowDrawGripper(WindowSubclass(), canvas, WindowGripperInfo(grip, true),
                               ThemeObject());
}

// --- The client background ---

void TVoDefaultForm::PaintClientArea(vcl::TCanvas& canvas) {
    const vcl::TCustomForm* form = GetForm();
    // Without a form, the background is button face.
    canvas.Brush()->SetColor(form != nullptr ? form->Color() : vcl::clBtnFace);
    canvas.FillRect(GetClientRect());
}

void TVoForm::PaintClientArea(vcl::TCanvas& canvas) {
    if (!Defined()) {
        TVoDefaultForm::PaintClientArea(canvas);
        return;
    }
    Theme()->WindowDrawClient(WindowSubclass(), canvas, GetClientRect(), ThemeObject());
}

void TVoDefaultForm::PaintBackground(win::HDC dc, const TRect* requested) {
    const TRect client = GetClientRect();
    // The client rect's right and bottom serve as its width and height; an empty client area
    // paints nothing.
    const int w = client.right;
    const int h = client.bottom;
    if (w <= 0 || h <= 0) {
        return;
    }
    // Unlike the frame, only blending forces a double buffer here; a shadow does not.
    const TVoFormPerformance mode =
        m_Performance == qmfpNoBuffer && m_Blending->Enabled() ? qmfpDoubleBuffer : m_Performance;
    if (mode == qmfpPersistentBuffer && !m_PersistentBuffer) {
        m_PersistentBuffer = std::make_unique<TvoBitmap>();
    }
    // Asking for at least the window size means that, when the client fits in the window, frame
    // and background ask for the same size, so the persistent buffer is not resized back and forth
    // between them.
    const TFrameTarget target(mode, m_PersistentBuffer.get(), std::max(w, m_WindowWidth),
                              std::max(h, m_WindowHeight));
    if (target.Bitmap() == nullptr) {
        // Painted straight on the DC, the requested rect is used as a clip.
        PaintBackgroundOn(dc, requested);
        return;
    }
    // Into a buffer the whole background is painted, and then only the requested rect, or the
    // whole client, is copied out.
    PaintBackgroundOn(target.Bitmap()->DC(), nullptr);
    const TRect r = requested != nullptr ? *requested : client;
    Blit(dc, r, r.left, r.top, target.Bitmap()->DC());
}

void TVoDefaultForm::PaintBackgroundOn(win::HDC dc, const TRect* clip) {
    // The previous handle is read only if one exists, and it is put back once the paint ends.
    const win::HDC previous = m_Canvas->HandleAllocated() ? m_Canvas->Handle() : nullptr;
    m_Canvas->Lock();
    m_Canvas->SetHandle(dc);
    {
        const gdi_scope::SavedDc saved(dc);
        if (clip != nullptr) {
            win::IntersectClipRect(dc, clip->left, clip->top, clip->right, clip->bottom);
        }
        // An OnPaint handler replaces the default client paint, except while loading.
        if (m_OnPaint && !Loading()) {
            m_OnPaint(this);
        } else {
            PaintClientArea(*m_Canvas);
        }
        if (m_DisabledNCArea) {
            // The frame lies in the client area, around the windowless controls.
            PaintNonClientArea(*m_Canvas);
        }
    }
    m_Canvas->SetHandle(previous);
    m_Canvas->Unlock();
}

} // namespace vo
