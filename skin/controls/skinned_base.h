// TVoSkinnedBase, what both skinned control bases add to the toolkit class they derive from (a
// windowed custom control or a windowless graphic control): the buffering mode, the theme
// binding and the repaints its notifications ask for, hover tracking with its events, and the
// copy of the font that painting draws with.
#pragma once

#include "platform/vcl/controls.h"
#include "skin/controls/control_types.h"
#include "skin/controls/theme_binding.h"

#include <memory>

namespace vo {

template <class Base> class TVoSkinnedBase : public Base {
public:
    explicit TVoSkinnedBase(vcl::TComponent* owner);
    ~TVoSkinnedBase() override;

    [[nodiscard]] TVoPerformance Performance() const { return m_Performance; }
    void SetPerformance(TVoPerformance value);
    [[nodiscard]] TvoCustomThemeLink* ThemeLink() const { return m_Theme.Link(); }
    virtual void SetThemeLink(TvoCustomThemeLink* value);
    [[nodiscard]] const std::string& ThemeObject() const { return m_Theme.ObjectName(); }
    virtual void SetThemeObject(const std::string& value);
    // The theme this control draws with: its link's, else the current one; null for none.
    [[nodiscard]] TvoTheme* Theme() const { return m_Theme.Theme(); }
    [[nodiscard]] bool Hovered() const { return m_Hovered; }

    [[nodiscard]] const vcl::TNotifyEvent& OnMouseEnter() const { return m_OnMouseEnter; }
    void SetOnMouseEnter(vcl::TNotifyEvent value) { m_OnMouseEnter = std::move(value); }
    [[nodiscard]] const vcl::TNotifyEvent& OnMouseLeave() const { return m_OnMouseLeave; }
    void SetOnMouseLeave(vcl::TNotifyEvent value) { m_OnMouseLeave = std::move(value); }

    void Notification(vcl::TComponent* component, vcl::TOperation operation) override;
    // Hover and theme messages; everything else goes to the toolkit class.
    void Dispatch(vcl::TMessage& message) override;

protected:
    virtual void MouseEnter();
    virtual void MouseLeave();
    // Theme notifications: codes of SNM_THEMEMESSAGE and changes of a link. By default the
    // control repaints for every code that changes what it shows and for its own link.
    virtual void SNMThemeMessage(vcl::TMessage& message);
    virtual void SNMLinkChanged(vcl::TMessage& message);

    // Copy of Font made at the start of every paint; painting code draws with it.
    [[nodiscard]] vcl::TFont* PaintFont() const { return m_PaintFont.get(); }
    [[nodiscard]] TVoThemeBinding& Binding() { return m_Theme; }

private:
    TVoPerformance m_Performance = qmpNoBuffer;
    std::unique_ptr<vcl::TFont> m_PaintFont;
    bool m_Hovered = false;
    vcl::TNotifyEvent m_OnMouseEnter;
    vcl::TNotifyEvent m_OnMouseLeave;
    TVoThemeBinding m_Theme;
};

extern template class TVoSkinnedBase<vcl::TCustomControl>;
extern template class TVoSkinnedBase<vcl::TGraphicControl>;

// Whether a theme notification code changes what a control shows.
[[nodiscard]] bool RepaintsOn(win::WPARAM themeCode);

} // namespace vo
