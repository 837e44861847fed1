// TVoMemo, the platform's multi-line edit with a skinned look: the theme's memo element draws the
// frame and the background, the edit draws only its text on top, and in-place bars cover the
// edit's own scroll bars. Every paint is composed off-screen and copied in one piece, so the
// edit's erase-and-draw never flickers over the skinned background. Painting: memo_paint.cpp;
// the in-place bars: memo_scroll_bars.h.
#pragma once

#include "platform/vcl/stdctrls.h"
#include "skin/bitmap/Vo_bitmap.h"
#include "skin/controls/memo_scroll_bars.h"
#include "skin/controls/theme_binding.h"

#include <memory>

namespace vo {

class TVoMemo : public vcl::TMemo {
    VCL_DECLARE_CLASS(TVoMemo)
public:
    explicit TVoMemo(vcl::TComponent* owner);
    ~TVoMemo() override;

    [[nodiscard]] TvoCustomThemeLink* ThemeLink() const { return m_Theme.Link(); }
    void SetThemeLink(TvoCustomThemeLink* value);
    [[nodiscard]] const std::string& ThemeObject() const { return m_Theme.ObjectName(); }
    void SetThemeObject(const std::string& value);
    // The theme the memo draws with: its link's, else the current one; null for none.
    [[nodiscard]] TvoTheme* Theme() const { return m_Theme.Theme(); }
    [[nodiscard]] bool Hovered() const { return m_Hovered; }
    [[nodiscard]] TVoSubScrollBar& SubScrollBar() const { return *m_SubScrollBar; }
    // The state the memo element is drawn in.
    [[nodiscard]] TvoMemoDrawState DrawState() const;

    // Composes the whole client area off-screen and copies it to the window at once.
    void DoPaint();

    void SetParent(vcl::TWinControl* parent) override;
    void Notification(vcl::TComponent* component, vcl::TOperation operation) override;
    void WndProc(vcl::TMessage& message) override;

protected:
    void CreateWnd() override;
    // The factory of the in-place bars' inner bars.
    [[nodiscard]] virtual std::unique_ptr<TVoScrollBar> CreateScrollBar();
    // Both draw the memo element over `rect` (the caller's clip decides what shows); without
    // one, PaintBuffer fills with the colour and PaintBorder draws a sunken double frame.
    virtual void PaintBuffer(vcl::TCanvas& canvas, const TRect& rect);
    virtual void PaintBorder(vcl::TCanvas& canvas, const TRect& rect);

    void Change() override;
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    virtual void SNMThemeMessage(vcl::TMessage& message);

private:
    void DrawMemo(TvoTheme& theme, vcl::TCanvas& canvas, const TRect& rect);
    void WMEraseBkgnd(vcl::TMessage& message);
    void WMNCPaint(vcl::TMessage& message);
    void CNCtlColor(vcl::TMessage& message);
    // A bitmap of the window's size, kept between paints.
    [[nodiscard]] TvoBitmap& Buffer(std::unique_ptr<TvoBitmap>& buffer) const;

    std::unique_ptr<TVoSubScrollBar> m_SubScrollBar;
    // Where the frame and the whole control are composed before they reach the window.
    std::unique_ptr<TvoBitmap> m_FrameBuffer;
    std::unique_ptr<TvoBitmap> m_PaintBuffer;
    bool m_Hovered = false;
    bool m_Painting = false;
    TVoThemeBinding m_Theme;
};

} // namespace vo
