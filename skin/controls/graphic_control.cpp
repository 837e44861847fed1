#include "skin/controls/graphic_control.h"

#include "skin/controls/shared_buffer.h"

namespace vo {

bool RepaintsOn(win::WPARAM themeCode) {
    return themeCode == smThemeChanged || themeCode == smThemeSet || themeCode == smThemeReleased ||
           themeCode == smRepaint;
}

const vcl::TMetaClass& TVoGraphicControl::StaticClass() {
    static const vcl::TClassOf<TVoGraphicControl> meta(
        "TVoGraphicControl", &vcl::TGraphicControl::StaticClass(),
        [](vcl::TPublisher<TVoGraphicControl>& p) {
            p.Enum("Performance", PerformanceEnumInfo(), &TVoGraphicControl::Performance,
                   &TVoGraphicControl::SetPerformance)
                .Default(0);
            p.Event("OnMouseEnter", &TVoGraphicControl::OnMouseEnter,
                    &TVoGraphicControl::SetOnMouseEnter);
            p.Event("OnMouseLeave", &TVoGraphicControl::OnMouseLeave,
                    &TVoGraphicControl::SetOnMouseLeave);
        });
    return meta;
}

TVoGraphicControl::TVoGraphicControl(vcl::TComponent* owner)
    : vcl::TGraphicControl(owner), m_PaintFont(std::make_unique<vcl::TFont>()), m_Theme(this) {
    m_ControlStyle.Include(vcl::csOpaque);
    SetColor(vcl::clBtnFace);
    SetBounds(Left(), Top(), 100, 30);
    AddThemeNotification(this);
}

TVoGraphicControl::~TVoGraphicControl() {
    RemoveThemeNotification(this);
}

void TVoGraphicControl::SetPerformance(TVoPerformance value) {
    if (value == m_Performance) {
        return;
    }
    m_Performance = value;
    Invalidate();
}

void TVoGraphicControl::SetThemeLink(TvoCustomThemeLink* value) {
    if (m_Theme.SetLink(value)) {
        Invalidate();
    }
}

void TVoGraphicControl::SetThemeObject(const std::string& value) {
    if (m_Theme.SetObjectName(value)) {
        Invalidate();
    }
}

void TVoGraphicControl::Notification(vcl::TComponent* component, vcl::TOperation operation) {
    if (operation == vcl::opRemove) {
        m_Theme.Forget(component);
    }
    vcl::TGraphicControl::Notification(component, operation);
}

void TVoGraphicControl::Dispatch(vcl::TMessage& message) {
    switch (message.Msg) {
    case vcl::CM_MOUSEENTER:
        vcl::TGraphicControl::Dispatch(message);
        MouseEnter();
        return;
    case vcl::CM_MOUSELEAVE:
        vcl::TGraphicControl::Dispatch(message);
        MouseLeave();
        return;
    case SNM_THEMEMESSAGE:
        SNMThemeMessage(message);
        return;
    case SNM_LINKCHANGED:
        SNMLinkChanged(message);
        return;
    default:
        vcl::TGraphicControl::Dispatch(message);
        return;
    }
}

// The toolkit has already locked the canvas on the parent's DC, moved to this control.
void TVoGraphicControl::Paint() {
    if (Width() <= 0 || Height() <= 0) {
        return;
    }
    TVoPaintTarget target(*Canvas(), m_Performance, Width(), Height());
    m_PaintFont->Assign(Font());
    PaintBuffer();
    target.Flush();
}

void TVoGraphicControl::PaintBuffer() {
    vcl::TCanvas& canvas = *Canvas();
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(GetClientRect());
}

void TVoGraphicControl::MouseEnter() {
    m_Hovered = true;
    if (m_OnMouseEnter) {
        m_OnMouseEnter(this);
    }
}

void TVoGraphicControl::MouseLeave() {
    m_Hovered = false;
    if (m_OnMouseLeave) {
        m_OnMouseLeave(this);
    }
}

void TVoGraphicControl::SNMThemeMessage(vcl::TMessage& message) {
    if (RepaintsOn(message.WParam)) {
        Invalidate();
    }
}

void TVoGraphicControl::SNMLinkChanged(vcl::TMessage& message) {
    if (m_Theme.IsOwnLink(message)) {
        Invalidate();
    }
}

} // namespace vo
