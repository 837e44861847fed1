// TVoControl, the windowed base of the skinned controls: a custom-drawn control that paints
// through one of three buffering modes, draws a plain border with bevels around the face that
// subclasses paint, tracks hover and focus, may carry its own scroll bars, and follows the theme
// it is bound to.
#pragma once

#include "platform/vcl/stdctrls.h"
#include "skin/controls/skinned_base.h"

#include <memory>

namespace vo {

class TVoScrollBar;

// Minimum, maximum, page and position of an own scroll bar.
struct TVoScrollInfo {
    int min = 0;
    int max = 0;
    int page = 0;
    int pos = 0;
};

inline constexpr int kHorizontalBar = 0;
inline constexpr int kVerticalBar = 1;

// Paints every window with a pending update now, through the queue (a quit message met on the
// way is posted again).
void DispatchPendingPaints();

class TVoControl : public TVoSkinnedBase<vcl::TCustomControl> {
    VCL_DECLARE_CLASS(TVoControl)
public:
    explicit TVoControl(vcl::TComponent* owner);
    ~TVoControl() override;

    [[nodiscard]] int BorderWidth() const { return m_BorderWidth; }
    void SetBorderWidth(int value);
    [[nodiscard]] TVoBevelCut BevelInner() const { return m_BevelInner; }
    void SetBevelInner(TVoBevelCut value);
    [[nodiscard]] TVoBevelCut BevelOuter() const { return m_BevelOuter; }
    void SetBevelOuter(TVoBevelCut value);
    [[nodiscard]] TVoBevelSides BevelSides() const { return m_BevelSides; }
    void SetBevelSides(TVoBevelSides value);
    [[nodiscard]] TVoBevelKind BevelKind() const { return m_BevelKind; }
    void SetBevelKind(TVoBevelKind value);
    [[nodiscard]] int BevelWidth() const { return m_BevelWidth; }
    void SetBevelWidth(int value);
    [[nodiscard]] vcl::TScrollStyle ScrollBars() const { return m_ScrollBars; }
    void SetScrollBars(vcl::TScrollStyle value);

    [[nodiscard]] bool HasFocusFlag() const { return m_Focused; }
    [[nodiscard]] int PaintWidth() const { return m_PaintWidth; }
    [[nodiscard]] int PaintHeight() const { return m_PaintHeight; }
    [[nodiscard]] TVoScrollBar* HorzScrollBar() const { return m_HorzScrollBar.get(); }
    [[nodiscard]] TVoScrollBar* VertScrollBar() const { return m_VertScrollBar.get(); }

    void SetBounds(int left, int top, int width, int height) override;
    // The face less the own scroll bars.
    [[nodiscard]] TRect GetClientRect() const override;
    [[nodiscard]] virtual TRect GetBorderRect() const;
    void Loaded() override;
    void Dispatch(vcl::TMessage& message) override;

    // Invalidates without erasing.
    void InvalidateRect(const TRect& rect);
    // Invalidates the client area and paints every paint already waiting, at once.
    void InvalidateNow();
    // Invalidates the strips between the control's edge and its face.
    void InvalidateBorder();

    // Bar 0 is the horizontal, 1 the vertical own bar.
    [[nodiscard]] int GetScrollPos(int bar) const;
    bool GetScrollInfo(int bar, TVoScrollInfo& info) const;
    void GetScrollRange(int bar, int& min, int& max) const;
    void SetScrollPos(int bar, int pos, bool redraw);
    void SetScrollInfo(int bar, const TVoScrollInfo& info, bool redraw);
    void SetScrollRange(int bar, int min, int max, bool redraw);

protected:
    void CreateParams(vcl::TCreateParams& params) override;
    void CreateWnd() override;
    void Paint() override;

    // The border and bevels, outside the border rectangle.
    virtual void PaintBorder();
    // The face, inside the border rectangle; fills it with the colour by default.
    virtual void PaintBuffer();
    [[nodiscard]] virtual std::unique_ptr<TVoScrollBar> CreateScrollBar();
    [[nodiscard]] virtual int GetScrollBarHeight() const;
    // After any border or bevel property changed.
    virtual void BorderChanged() {}

    virtual void HasFocus();
    virtual void KillFocus();

    [[nodiscard]] bool BothScrollBars() const {
        return m_HorzScrollBar != nullptr && m_VertScrollBar != nullptr;
    }
    void UpdateScrollBars();

private:
    void InitScrollBars();
    void DoHScroll(vcl::TObject* sender, TVoScrollCode code, int& pos);
    void DoVScroll(vcl::TObject* sender, TVoScrollCode code, int& pos);
    [[nodiscard]] TVoScrollBar* Bar(int bar) const;
    void WMEraseBkgnd(vcl::TMessage& message);
    void WMPaint(vcl::TMessage& message);
    void PaintClippedBuffer(win::HDC dc);
    void PaintBevel(TRect& rect, vcl::TColor topLeft, vcl::TColor bottomRight);
    void BevelChanged();

    bool m_Focused = false;
    std::unique_ptr<TVoScrollBar> m_HorzScrollBar;
    std::unique_ptr<TVoScrollBar> m_VertScrollBar;
    vcl::TScrollStyle m_ScrollBars = vcl::ssNone;
    int m_BorderWidth = 0;
    TVoBevelCut m_BevelInner = qbvLowered;
    TVoBevelCut m_BevelOuter = qbvLowered;
    TVoBevelSides m_BevelSides = kAllBevelSides;
    TVoBevelKind m_BevelKind = qbkNone;
    int m_BevelWidth = 0;
    int m_PaintWidth = 0;
    int m_PaintHeight = 0;
};

} // namespace vo
