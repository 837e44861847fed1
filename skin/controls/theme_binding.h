// What binds a skinned control to a theme: the link it draws with (or none, for the current
// theme) and the name of the theme object it asks for. Both control bases hold one.
#pragma once

#include "skin/theme/Vo_theme.h"

#include <string>

namespace vo {

inline constexpr char kDefaultThemeObject[] = "default";

class TVoThemeBinding {
public:
    // `owner` is the control; it receives the link's free-notification.
    explicit TVoThemeBinding(vcl::TComponent* owner) : m_Owner(owner) {}

    [[nodiscard]] TvoCustomThemeLink* Link() const { return m_Link; }
    // False when `link` is already the link.
    bool SetLink(TvoCustomThemeLink* link);
    [[nodiscard]] const std::string& ObjectName() const { return m_ObjectName; }
    // False when the name is already `value`.
    bool SetObjectName(const std::string& value);
    // Whether an SNM_LINKCHANGED message names this binding's link.
    [[nodiscard]] bool IsOwnLink(const vcl::TMessage& linkChanged) const {
        return m_Link != nullptr &&
               reinterpret_cast<TvoCustomThemeLink*>(linkChanged.WParam) == m_Link;
    }

    // The link's own theme, else the current one; null when there is none.
    [[nodiscard]] TvoTheme* Theme() const { return GetThemeLink(m_Link); }
    template <class Subclass> [[nodiscard]] bool IsDefined(Subclass subclass) const {
        return IsObjectDefined(subclass, m_ObjectName, m_Link);
    }
    // The theme to draw `subclass` with when it defines it for this binding, else null: the
    // caller then draws the classic look, as the platform has no visual styles.
    template <class Subclass> [[nodiscard]] TvoTheme* Defining(Subclass subclass) const {
        return IsDefined(subclass) ? Theme() : nullptr;
    }
    // Called from the owner's Notification: true when the removed component was the link.
    bool Forget(const vcl::TComponent* component);

private:
    vcl::TComponent* m_Owner;
    TvoCustomThemeLink* m_Link = nullptr;
    std::string m_ObjectName = kDefaultThemeObject;
};

// Publishes a control's ThemeLink; a stored name that is not a theme link reads as none.
template <class C> void PublishThemeLink(vcl::TPublisher<C>& p) {
    p.Component(
        "ThemeLink", vcl::TComponent::StaticClass(),
        [](const C& c) -> vcl::TComponent* { return c.ThemeLink(); },
        [](C& c, vcl::TComponent* v) { c.SetThemeLink(dynamic_cast<TvoCustomThemeLink*>(v)); });
}

// Gives `control` a theme object's bounds, a negative left or top replaced by the control's own,
// when the result has a positive size; answers whether it did.
bool ApplyThemeBounds(vcl::TControl& control, TRect bounds);

// Applies the theme object's bounds to `control` (ApplyThemeBounds); when there are none,
// invalidates when asked to.
void UpdateThemeLink(vcl::TControl* control, TvoCustomThemeLink* link,
                     const std::string& objectName, bool invalidate);

} // namespace vo
