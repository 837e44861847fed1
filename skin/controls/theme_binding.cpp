/*
 * Keeps a control's theme link and object name, each setter answering whether anything changed so
 * the control can repaint, and sizes a control from a theme object's bounds.
 */
#include "skin/controls/theme_binding.h"

namespace vo {

bool TVoThemeBinding::SetLink(TvoCustomThemeLink* link) {
    if (link == m_Link) {
        return false;
    }
    // Moves the free-notification from the old link to the new one, so Forget can clear the
    // pointer when the link is destroyed.
    if (m_Link != nullptr) {
        m_Owner->RemoveFreeNotification(m_Link);
    }
    m_Link = link;
    if (link != nullptr) {
        m_Owner->FreeNotification(link);
    }
    return true;
}

bool TVoThemeBinding::SetObjectName(const std::string& value) {
    if (value == m_ObjectName) {
        return false;
    }
    m_ObjectName = value;
    return true;
}

bool TVoThemeBinding::Forget(const vcl::TComponent* component) {
    if (component == nullptr || component != m_Link) {
        return false;
    }
    m_Link = nullptr;
    return true;
}

bool ApplyThemeBounds(vcl::TControl& control, TRect bounds) {
    // The size is judged with the control's own corner in place: a corner right of or below
    // the given right or bottom leaves no size to give.
    if (bounds.left < 0) {
        // For example, {-1, -1, 100, 50} on a control at (20, 10) becomes {20, 10, 100, 50}, an
        // 80×40 control.
        bounds.left = control.Left();
    }
    if (bounds.top < 0) {
        bounds.top = control.Top();
    }
    if (bounds.right - bounds.left <= 0 || bounds.bottom - bounds.top <= 0) {
        return false;
    }
    control.SetBoundsRect(bounds);
    return true;
}

void UpdateThemeLink(vcl::TControl* control, TvoCustomThemeLink* link,
                     const std::string& objectName, bool invalidate) {
    if (control == nullptr) {
        return;
    }
    TRect bounds = NullRect;
    if (TvoTheme* theme = GetThemeLink(link)) {
        bounds = theme->GetBounds(objectName);
    }
    if (ApplyThemeBounds(*control, bounds)) {
        // A control that was resized skips the invalidate; the request applies only when the
        // bounds were not applied.
        return;
    }
    if (invalidate) {
        control->Invalidate();
    }
}

} // namespace vo
