// TVoThemeLink: chooses a private theme the way the Stylist chooses the current one; the controls
// whose ThemeLink names it hear of every change through SNM_LINKCHANGED.
#include "skin/theme/theme_choice.h"

namespace vo {

const vcl::TMetaClass& TVoThemeLink::StaticClass() {
    static const vcl::TClassOf<TVoThemeLink> meta(
        "TVoThemeLink", &vcl::TComponent::StaticClass(), [](vcl::TPublisher<TVoThemeLink>& p) {
            p.Integer("DeltaHue", &TVoThemeLink::DeltaHue, &TVoThemeLink::SetDeltaHue);
            p.Integer("DeltaBrightness", &TVoThemeLink::DeltaBrightness,
                      &TVoThemeLink::SetDeltaBrightness);
            p.String("ThemeFile", &TVoThemeLink::ThemeFile, &TVoThemeLink::SetThemeFile);
            p.String("ThemeBuilding", &TVoThemeLink::ThemeBuilding,
                     &TVoThemeLink::SetThemeBuilding);
            p.Component("ThemeList", TVoThemeList::StaticClass(), &TVoThemeLink::ThemeList,
                        &TVoThemeLink::SetThemeList);
            p.Integer("ThemeIndex", &TVoThemeLink::ThemeIndex, &TVoThemeLink::SetThemeIndex)
                .Default(-1);
        });
    return meta;
}

TVoThemeLink::TVoThemeLink(vcl::TComponent* owner) : TvoCustomThemeLink(owner) {}

TVoThemeLink::~TVoThemeLink() = default;

void TVoThemeLink::ReleaseTheme() {
    if (m_Theme == nullptr) {
        return;
    }
    m_Theme.reset();
    UpdateLinkedControls(this);
}

void TVoThemeLink::TakeTheme(std::unique_ptr<TvoTheme> theme) {
    m_Theme = std::move(theme);
    if (m_DeltaHue != 0) {
        m_Theme->ChangeThemeHue(m_DeltaHue);
    }
    if (m_DeltaBrightness != 0) {
        m_Theme->ChangeThemeBrightness(m_DeltaBrightness);
    }
}

void TVoThemeLink::SetThemeIndex(int value) {
    m_ThemeIndex = value;
    TVoThemeStream* item = ChooseListItem(m_ThemeList, m_ThemeIndex);
    if (item == nullptr) {
        // While the link is read its list is not resolved yet; Loaded chooses again.
        if (!ComponentState().Contains(vcl::csLoading)) {
            ReleaseTheme();
        }
        return;
    }
    std::unique_ptr<TvoTheme> theme =
        LoadListItemForScreen(*m_ThemeList, *item, ScreenPixelsPerInch());
    if (theme == nullptr) {
        return;
    }
    TakeTheme(std::move(theme));
    m_ThemeFile.clear();
    m_ThemeBuilding = kNoTheme;
    UpdateLinkedControls(this);
}

// A file that does not load leaves the private theme as it was.
void TVoThemeLink::SetThemeFile(const std::string& value) {
    m_ThemeFile = value;
    std::unique_ptr<TvoTheme> theme = LoadThemeFromFile(value);
    if (theme == nullptr) {
        return;
    }
    TakeTheme(std::move(theme));
    m_ThemeBuilding = kNoTheme;
    m_ThemeIndex = -1;
    UpdateLinkedControls(this);
}

void TVoThemeLink::SetThemeBuilding(const std::string& value) {
    std::unique_ptr<TvoTheme> theme = NewBuiltInTheme(value, m_ThemeBuilding);
    if (theme == nullptr) {
        return;
    }
    TakeTheme(std::move(theme));
    m_ThemeFile.clear();
    m_ThemeIndex = -1;
    UpdateLinkedControls(this);
}

void TVoThemeLink::SetThemeList(TVoThemeList* value) {
    SetListReference(*this, m_ThemeList, value);
}

// Unlike the Stylist's, the link's shifts always reach its theme, 0 included.
void TVoThemeLink::SetDeltaHue(int value) {
    m_DeltaHue = value;
    if (m_Theme != nullptr) {
        m_Theme->ChangeThemeHue(value);
    }
    UpdateLinkedControls(this);
}

void TVoThemeLink::SetDeltaBrightness(int value) {
    m_DeltaBrightness = value;
    if (m_Theme != nullptr) {
        m_Theme->ChangeThemeBrightness(value);
    }
    UpdateLinkedControls(this);
}

void TVoThemeLink::Loaded() {
    vcl::TComponent::Loaded();
    if (m_ThemeList != nullptr && m_ThemeIndex >= 0) {
        SetThemeIndex(m_ThemeIndex);
    }
}

// The link forgets a removed list but keeps the theme it took from it.
void TVoThemeLink::Notification(vcl::TComponent* component, vcl::TOperation operation) {
    if (operation == vcl::opRemove && component != nullptr && component == m_ThemeList) {
        m_ThemeList = nullptr;
        m_ThemeIndex = -1;
    }
    TvoCustomThemeLink::Notification(component, operation);
}

} // namespace vo
