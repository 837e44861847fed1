// TVoStylist: chooses the registry's current theme from a theme list, a file or the built-in
// themes, and keeps its own properties describing the current theme whoever changed it.
#include "platform/win/scope_exit.h"
#include "skin/theme/theme_choice.h"

#include <utility>

namespace vo {

// Publishes the stylist's properties once, through a function-local static. The ThemeIndex default
// of -1 means no list item.
const vcl::TMetaClass& TVoStylist::StaticClass() {
    static const vcl::TClassOf<TVoStylist> meta(
        "TVoStylist", &vcl::TComponent::StaticClass(), [](vcl::TPublisher<TVoStylist>& p) {
            p.Integer("DeltaHue", &TVoStylist::DeltaHue, &TVoStylist::SetDeltaHue);
            p.Integer("DeltaBrightness", &TVoStylist::DeltaBrightness,
                      &TVoStylist::SetDeltaBrightness);
            p.String("ThemeFile", &TVoStylist::ThemeFile, &TVoStylist::SetThemeFile);
            p.Component("ThemeList", TVoThemeList::StaticClass(), &TVoStylist::ThemeList,
                        &TVoStylist::SetThemeList);
            p.Integer("ThemeIndex", &TVoStylist::ThemeIndex, &TVoStylist::SetThemeIndex)
                .Default(-1);
            p.String("ThemeBuilding", &TVoStylist::ThemeBuilding, &TVoStylist::SetThemeBuilding);
            p.String("Version", &TVoStylist::Version, &TVoStylist::SetVersion);
            p.Event("OnThemeChanged", &TVoStylist::OnThemeChanged, &TVoStylist::SetOnThemeChanged);
        });
    return meta;
}

// Joins the theme notifications so that Dispatch hears theme messages. The destructor leaves them.
TVoStylist::TVoStylist(vcl::TComponent* owner) : vcl::TComponent(owner) {
    AddThemeNotification(this);
}

TVoStylist::~TVoStylist() {
    RemoveThemeNotification(this);
}

// --- Choosing ---

void TVoStylist::MakeCurrent(std::unique_ptr<TvoTheme> theme) {
    // m_Choosing stays true while the theme and the deltas are applied, so Dispatch does not
    // re-describe the theme from messages arriving meanwhile. The earlier value comes back on any
    // exit, including an exception.
    const bool wasChoosing = std::exchange(m_Choosing, true);
    const scope::OnExit restore([&] { m_Choosing = wasChoosing; });
    ChangeTheme(std::move(theme));
    // The stylist's hue and brightness shifts are applied to the new theme only when they are
    // nonzero.
    if (m_DeltaHue != 0) {
        ChangeThemeHue(m_DeltaHue);
    }
    if (m_DeltaBrightness != 0) {
        ChangeThemeBrightness(m_DeltaBrightness);
    }
}

void TVoStylist::SetThemeIndex(int value) {
    m_ThemeIndex = value;
    TVoThemeStream* item = ChooseListItem(m_ThemeList, m_ThemeIndex);
    // When no item is found, the current theme is released only if no file names the theme.
    if (item == nullptr) {
        // While the description is read the list is not resolved yet, so this releases
        // whatever theme is current; Loaded chooses again.
        if (m_ThemeFile.empty()) {
            vo::ReleaseTheme();
        }
        return;
    }
    std::unique_ptr<TvoTheme> theme =
        LoadListItemForScreen(*m_ThemeList, *item, ScreenPixelsPerInch());
    // A failed load leaves the current theme and the other sources as they were, though
    // m_ThemeIndex already holds the new value.
    if (theme == nullptr) {
        return;
    }
    // A theme from the list clears the file and the built-in name, so State reports it as a list
    // choice.
    m_ThemeFile.clear();
    m_ThemeBuilding = kNoTheme;
    MakeCurrent(std::move(theme));
}

void TVoStylist::SetThemeFile(const std::string& value) {
    m_ThemeFile = value;
    std::unique_ptr<TvoTheme> theme = LoadThemeFromFile(value);
    if (theme == nullptr) {
        // A failed file load releases the theme only when no list index is chosen. Either way,
        // m_ThemeFile keeps the new name.
        if (m_ThemeIndex == -1) {
            vo::ReleaseTheme();
        }
        return;
    }
    m_ThemeIndex = -1;
    m_ThemeBuilding = kNoTheme;
    MakeCurrent(std::move(theme));
}

void TVoStylist::SetThemeBuilding(const std::string& value) {
    std::unique_ptr<TvoTheme> theme = NewBuiltInTheme(value, m_ThemeBuilding);
    // A null result leaves every source as it was.
    if (theme == nullptr) {
        return;
    }
    m_ThemeFile.clear();
    m_ThemeIndex = -1;
    MakeCurrent(std::move(theme));
}

void TVoStylist::SetThemeList(TVoThemeList* value) {
    SetListReference(*this, m_ThemeList, value);
}

// The registry ignores a zero shift, so going back to 0 while the other delta is 0 leaves the
// theme shifted; the Reset operations are the way back.
void TVoStylist::SetDeltaHue(int value) {
    if (value == m_DeltaHue) {
        return;
    }
    m_DeltaHue = value;
    // With both deltas nonzero they are applied together; otherwise only the changed one is. For
    // example, with brightness 0, moving hue from 0 to 10 calls ChangeThemeHue(10).
    if (m_DeltaBrightness != 0) {
        ChangeThemeHueAndBrightness(m_DeltaHue, m_DeltaBrightness);
    } else {
        ChangeThemeHue(value);
    }
}

void TVoStylist::SetDeltaBrightness(int value) {
    if (value == m_DeltaBrightness) {
        return;
    }
    m_DeltaBrightness = value;
    if (m_DeltaHue != 0) {
        ChangeThemeHueAndBrightness(m_DeltaHue, m_DeltaBrightness);
    } else {
        ChangeThemeBrightness(value);
    }
}

void TVoStylist::ResetThemeColors() {
    m_DeltaHue = 0;
    m_DeltaBrightness = 0;
    vo::ResetThemeColors();
}

void TVoStylist::ResetThemeHue() {
    m_DeltaHue = 0;
    // Only an existing current theme is shifted back. The repaint broadcast goes out even when
    // there is no theme.
    if (TvoTheme* theme = CurrentTheme()) {
        theme->ChangeThemeHue(0);
    }
    ThemeManager().Broadcast(SNM_THEMEMESSAGE, smRepaint, 1);
}

void TVoStylist::ResetThemeBrightness() {
    m_DeltaBrightness = 0;
    if (TvoTheme* theme = CurrentTheme()) {
        theme->ChangeThemeBrightness(0);
    }
    ThemeManager().Broadcast(SNM_THEMEMESSAGE, smRepaint, 1);
}

// Encodes the source as a tag and a value followed by both deltas, checking a file first, then a
// list index, then a built-in name. List item 3 with hue 10 and brightness 0 gives "2,3,10,0". No
// source gives "0" without deltas.
std::string TVoStylist::State() const {
    const std::string deltas =
        "," + std::to_string(m_DeltaHue) + "," + std::to_string(m_DeltaBrightness);
    if (!m_ThemeFile.empty()) {
        return "1," + m_ThemeFile + deltas;
    }
    if (m_ThemeList != nullptr && m_ThemeIndex >= 0) {
        return "2," + std::to_string(m_ThemeIndex) + deltas;
    }
    if (m_ThemeBuilding != kNoTheme) {
        return "3," + m_ThemeBuilding + deltas;
    }
    return "0";
}

// --- Component life ---

void TVoStylist::Loaded() {
    vcl::TComponent::Loaded();
    // The index is applied again once loading ends, because during reading the list could not yet
    // be resolved.
    if (m_ThemeList != nullptr && m_ThemeIndex >= 0) {
        SetThemeIndex(m_ThemeIndex);
    }
}

void TVoStylist::Notification(vcl::TComponent* component, vcl::TOperation operation) {
    // When the linked list is removed, the theme is released unless the stylist itself is being
    // destroyed, and the index is dropped.
    if (operation == vcl::opRemove && component != nullptr && component == m_ThemeList) {
        m_ThemeList = nullptr;
        if (!ComponentState().Contains(vcl::csDestroying)) {
            vo::ReleaseTheme();
        }
        m_ThemeIndex = -1;
    }
    vcl::TComponent::Notification(component, operation);
}

// --- Keeping the description in step ---

bool TVoStylist::IsDesigningOrReading() const {
    const vcl::TComponentState state = ComponentState();
    return state.Contains(vcl::csDesigning) || state.Contains(vcl::csLoading);
}

void TVoStylist::Dispatch(vcl::TMessage& message) {
    // Theme messages are ignored while designing or loading, so streamed properties are not
    // overwritten by a description.
    if (message.Msg != SNM_THEMEMESSAGE || IsDesigningOrReading()) {
        return;
    }
    switch (message.WParam) {
    case smThemeChanged:
    case smThemeSet:
        // Only changes made elsewhere are described, since during MakeCurrent the setters have
        // already set the properties.
        if (!m_Choosing) {
            DescribeCurrentTheme();
        }
        break;
    case smThemeReleased:
        m_ThemeFile.clear();
        m_ThemeBuilding = kNoTheme;
        m_ThemeIndex = -1;
        break;
    // Returning here keeps OnThemeChanged to the three handled messages.
    default:
        return;
    }
    if (m_OnThemeChanged) {
        m_OnThemeChanged(this);
    }
}

void TVoStylist::DescribeCurrentTheme() {
    TvoTheme* theme = CurrentTheme();
    if (theme == nullptr) {
        return;
    }
    const TvoThemeClass& themeClass = theme->ThemeClass();
    // A built-in theme is described by its name alone.
    if (themeClass.GetThemeConfig().BuiltIn) {
        m_ThemeBuilding = themeClass.GetThemeName();
        m_ThemeIndex = -1;
        m_ThemeFile.clear();
        return;
    }
    m_ThemeBuilding = kNoTheme;
    // A file name already held is kept. Otherwise the theme's own file name is taken, when it has
    // one.
    if (m_ThemeFile.empty() && !theme->FileName().empty()) {
        m_ThemeFile = theme->FileName();
        m_ThemeIndex = -1;
        return;
    }
    if (m_ThemeList == nullptr) {
        return;
    }
    const TVoThemeCollection& themes = *m_ThemeList->Themes();
    // The first item whose store matches the theme's name becomes the index. With no match, the
    // index is left unchanged.
    for (int i = 0; i < themes.Count(); ++i) {
        if (themes.Items(i)->ThemeStore() == theme->ThemeName()) {
            m_ThemeIndex = i;
            m_ThemeFile.clear();
            return;
        }
    }
}

} // namespace vo
