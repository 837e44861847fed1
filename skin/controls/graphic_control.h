// TVoGraphicControl, the windowless base of the skinned controls: painted on its parent through
// one of the three buffering modes, with hover tracking and a theme binding.
#pragma once

#include "platform/vcl/controls.h"
#include "skin/controls/control_types.h"
#include "skin/controls/theme_binding.h"

#include <memory>

namespace vo {

class TVoGraphicControl : public vcl::TGraphicControl {
    VCL_DECLARE_CLASS(TVoGraphicControl)
public:
    explicit TVoGraphicControl(vcl::TComponent* owner);
    ~TVoGraphicControl() override;

    [[nodiscard]] TVoPerformance Performance() const { return m_Performance; }
    void SetPerformance(TVoPerformance value);
    [[nodiscard]] TvoCustomThemeLink* ThemeLink() const { return m_Theme.Link(); }
    virtual void SetThemeLink(TvoCustomThemeLink* value);
    [[nodiscard]] const std::string& ThemeObject() const { return m_Theme.ObjectName(); }
    virtual void SetThemeObject(const std::string& value);
    [[nodiscard]] TvoTheme* Theme() const { return m_Theme.Theme(); }
    [[nodiscard]] bool Hovered() const { return m_Hovered; }

    [[nodiscard]] const vcl::TNotifyEvent& OnMouseEnter() const { return m_OnMouseEnter; }
    void SetOnMouseEnter(vcl::TNotifyEvent value) { m_OnMouseEnter = std::move(value); }
    [[nodiscard]] const vcl::TNotifyEvent& OnMouseLeave() const { return m_OnMouseLeave; }
    void SetOnMouseLeave(vcl::TNotifyEvent value) { m_OnMouseLeave = std::move(value); }

    void Notification(vcl::TComponent* component, vcl::TOperation operation) override;
    void Dispatch(vcl::TMessage& message) override;

protected:
    void Paint() override;
    // The whole control; fills the client rectangle with the colour by default.
    virtual void PaintBuffer();
    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual void SNMThemeMessage(vcl::TMessage& message);
    virtual void SNMLinkChanged(vcl::TMessage& message);

    [[nodiscard]] vcl::TFont* PaintFont() const { return m_PaintFont.get(); }
    [[nodiscard]] vcl::TCanvas* PaintCanvas() const { return Canvas(); }
    [[nodiscard]] TVoThemeBinding& Binding() { return m_Theme; }

private:
    TVoPerformance m_Performance = qmpNoBuffer;
    std::unique_ptr<vcl::TFont> m_PaintFont;
    bool m_Hovered = false;
    vcl::TNotifyEvent m_OnMouseEnter;
    vcl::TNotifyEvent m_OnMouseLeave;
    TVoThemeBinding m_Theme;
};

// Whether a theme notification code changes what a control shows.
[[nodiscard]] bool RepaintsOn(win::WPARAM themeCode);

} // namespace vo
