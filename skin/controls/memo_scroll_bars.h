// The in-place scroll bars of a platform edit: sibling windows laid exactly over the edit's own
// scroll bars, each holding a skinned TVoScrollBar that shows the edit's scroll state and scrolls
// the edit with the platform's scroll messages. TVoSubScrollBar keeps the vertical and the
// horizontal one of a control and owns both.
#pragma once

#include "platform/vcl/controls.h"
#include "skin/controls/control_types.h"

#include <functional>
#include <memory>

namespace vo {

class TVoScrollBar;
class TVoSubScrollBar;

// Makes the inner bar of an in-place bar; the served control decides its class.
using TVoScrollBarFactory = std::function<std::unique_ptr<TVoScrollBar>()>;

class TVoInplaceScrollBar : public vcl::TWinControl {
    VCL_DECLARE_CLASS(TVoInplaceScrollBar)
public:
    // Without a factory the inner bar is a plain TVoScrollBar.
    TVoInplaceScrollBar(vcl::TComponent* owner, const TVoScrollBarFactory& factory);
    ~TVoInplaceScrollBar() override;

    [[nodiscard]] TVoScrollBar* ScrollBar() const { return m_ScrollBar.get(); }
    [[nodiscard]] vcl::TWinControl* Control() const { return m_Control; }
    void SetControl(vcl::TWinControl* control) { m_Control = control; }
    void SetSubScrollBar(TVoSubScrollBar* pair) { m_SubScrollBar = pair; }
    [[nodiscard]] TVoScrollOrientation GetOrientation() const;
    void SetOrientation(TVoScrollOrientation orientation);
    [[nodiscard]] bool Destroying() const { return m_Destroying; }

    // Sees every message of the served control before the control handles it.
    void ScrollBarWndProc(vcl::TMessage& message);
    // Lays the bar over the control's platform bar of its orientation and copies that bar's
    // range, page and (unless the bar itself is scrolling) position into the inner bar.
    void ScrollBarUpdate();

    // Only ScrollBarUpdate places the bar: alignment and anchoring cannot move it.
    void SetBounds(int left, int top, int width, int height) override;
    void Dispatch(vcl::TMessage& message) override;

protected:
    // A bar lies above its siblings from the moment its window exists.
    void CreateWnd() override;
    // The inner bar's OnScroll: the step goes to the control as a scroll message.
    virtual void DoScroll(vcl::TObject* sender, TVoScrollCode code, int& pos);

private:
    [[nodiscard]] bool Serving() const;

    std::unique_ptr<TVoScrollBar> m_ScrollBar;
    vcl::TWinControl* m_Control = nullptr;
    TVoSubScrollBar* m_SubScrollBar = nullptr;
    bool m_PositionSync = true;
    bool m_BoundsAllowed = false;
    bool m_Destroying = false;
};

class TVoSubScrollBar {
public:
    TVoSubScrollBar(vcl::TWinControl* control, const TVoScrollBarFactory& factory);
    ~TVoSubScrollBar();
    TVoSubScrollBar(const TVoSubScrollBar&) = delete;
    TVoSubScrollBar& operator=(const TVoSubScrollBar&) = delete;

    [[nodiscard]] TVoInplaceScrollBar* VertScrollBar() const { return m_VertScrollBar.get(); }
    [[nodiscard]] TVoInplaceScrollBar* HorzScrollBar() const { return m_HorzScrollBar.get(); }
    [[nodiscard]] bool Destroying() const { return m_Destroying; }
    void MarkDestroying() { m_Destroying = true; }

    // Makes both bars children of `parent`, so that they are siblings of the control.
    void SetParent(vcl::TWinControl* parent);
    // None detaches the pair: the bars leave their parent and see no further messages.
    void SetControl(vcl::TWinControl* control);
    // Called with every message of the control, before the control handles it.
    void SubWndProc(vcl::TMessage& message);
    // Puts both bars above every sibling, the control included.
    void BringToFront();

private:
    vcl::TWinControl* m_Control;
    std::unique_ptr<TVoInplaceScrollBar> m_VertScrollBar;
    std::unique_ptr<TVoInplaceScrollBar> m_HorzScrollBar;
    bool m_Destroying = false;
};

} // namespace vo
