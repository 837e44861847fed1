/*
 * Implements the base shared by the windowed and the windowless skinned controls, instantiated for
 * both at the end. Construction makes the control opaque with the button-face colour and registers
 * it for theme notifications, which destruction undoes. Dispatch turns hover messages into
 * MouseEnter and MouseLeave and sends the two theme messages to handlers that repaint, and the
 * setters repaint only when the value actually changed.
 */
#include "skin/controls/skinned_base.h"

namespace vo {

bool RepaintsOn(win::WPARAM themeCode) {
    return themeCode == smThemeChanged || themeCode == smThemeSet || themeCode == smThemeReleased ||
           themeCode == smRepaint;
}

template <class Base>
TVoSkinnedBase<Base>::TVoSkinnedBase(vcl::TComponent* owner)
    : Base(owner), m_PaintFont(std::make_unique<vcl::TFont>()), m_Theme(this) {
    // `this->` is needed because these members come from the dependent base class.
    this->m_ControlStyle.Include(vcl::csOpaque);
    this->SetColor(vcl::clBtnFace);
    AddThemeNotification(this);
}

template <class Base> TVoSkinnedBase<Base>::~TVoSkinnedBase() {
    RemoveThemeNotification(this);
}

template <class Base> void TVoSkinnedBase<Base>::SetPerformance(TVoPerformance value) {
    if (value == m_Performance) {
        return;
    }
    m_Performance = value;
    this->Invalidate();
}

template <class Base> void TVoSkinnedBase<Base>::SetThemeLink(TvoCustomThemeLink* value) {
    if (m_Theme.SetLink(value)) {
        this->Invalidate();
    }
}

template <class Base> void TVoSkinnedBase<Base>::SetThemeObject(const std::string& value) {
    if (m_Theme.SetObjectName(value)) {
        this->Invalidate();
    }
}

template <class Base>
void TVoSkinnedBase<Base>::Notification(vcl::TComponent* component, vcl::TOperation operation) {
    if (operation == vcl::opRemove) {
        // The link is cleared before the toolkit class sees the removal, so the binding does not
        // keep a pointer to the freed link.
        m_Theme.Forget(component);
    }
    Base::Notification(component, operation);
}

// A windowed control also hears of the pointer entering and leaving its windowless children,
// which name themselves in the low parameter.
template <class Base> void TVoSkinnedBase<Base>::Dispatch(vcl::TMessage& message) {
    // An LParam of 0 or this control's own address means the pointer entered or left this control;
    // any other value names a windowless child, whose message still reaches the toolkit class but
    // raises no hover event here.
    const bool ownHover =
        message.LParam == 0 || message.LParam == reinterpret_cast<win::LPARAM>(this);
    switch (message.Msg) {
    case vcl::CM_MOUSEENTER:
        Base::Dispatch(message);
        if (ownHover) {
            MouseEnter();
        }
        return;
    case vcl::CM_MOUSELEAVE:
        Base::Dispatch(message);
        if (ownHover) {
            MouseLeave();
        }
        return;
    // Unlike the hover messages, these two never reach Base::Dispatch.
    case SNM_THEMEMESSAGE:
        SNMThemeMessage(message);
        return;
    case SNM_LINKCHANGED:
        SNMLinkChanged(message);
        return;
    default:
        Base::Dispatch(message);
        return;
    }
}

template <class Base> void TVoSkinnedBase<Base>::MouseEnter() {
    m_Hovered = true;
    if (m_OnMouseEnter) {
        m_OnMouseEnter(this);
    }
}

template <class Base> void TVoSkinnedBase<Base>::MouseLeave() {
    m_Hovered = false;
    if (m_OnMouseLeave) {
        m_OnMouseLeave(this);
    }
}

template <class Base> void TVoSkinnedBase<Base>::SNMThemeMessage(vcl::TMessage& message) {
    if (RepaintsOn(message.WParam)) {
        this->Invalidate();
    }
}

template <class Base> void TVoSkinnedBase<Base>::SNMLinkChanged(vcl::TMessage& message) {
    // A control without a link ignores every link change.
    if (m_Theme.IsOwnLink(message)) {
        this->Invalidate();
    }
}

template class TVoSkinnedBase<vcl::TCustomControl>;
template class TVoSkinnedBase<vcl::TGraphicControl>;

} // namespace vo
