// TvoThemeManager: theme classes, the current theme, subscriptions and broadcasts, loading and
// saving through the classes, and the utility window that turns system changes into repaints.
#include "skin/theme/Vo_theme.h"

#include "platform/vcl/forms.h"
#include "platform/vcl/streams.h"
#include "platform/vcl/sysutils.h"
#include "platform/win/windowing/window.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace vo {

namespace {

// Characters go through unsigned char because tolower is undefined for negative char values.
std::string LowerCase(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

bool FileExists(const std::string& name) {
    std::error_code error;
    return std::filesystem::is_regular_file(name, error);
}

std::string ApplicationDirectory() {
    return std::filesystem::path(vcl::TApplication::ExeName()).parent_path().string();
}

// Starts false. HookWndProc sets it on each WM_THEMECHANGED, and UseVisualStyles reads it.
bool& VisualStylesFlag() {
    static bool flag = false;
    return flag;
}

// Our platform has no visual styles; the query is kept so that a platform with them only
// changes this function.
bool QueryVisualStyles() {
    return false;
}

} // namespace

// The base theme class is registered first, so until it is unregistered it is the first class that
// every lookup and stream check tries.
TvoThemeManager::TvoThemeManager(vcl::TComponent* owner) : vcl::TComponent(owner) {
    RegisterTheme(TvoTheme::StaticClass());
}

TvoThemeManager::~TvoThemeManager() = default;

// There is no duplicate check: registering a class twice lists it twice, and UnregisterTheme then
// removes only the first copy. Order matters because every lookup takes the first match.
void TvoThemeManager::RegisterTheme(const TvoThemeClass& themeClass) {
    m_ThemeClasses.push_back(&themeClass);
}

void TvoThemeManager::UnregisterTheme(const TvoThemeClass& themeClass) {
    const auto it = std::find(m_ThemeClasses.begin(), m_ThemeClasses.end(), &themeClass);
    if (it != m_ThemeClasses.end()) {
        m_ThemeClasses.erase(it);
    }
}

// Compares class names exactly, with case, unlike the display-name lookups, which use SameText.
const TvoThemeClass* TvoThemeManager::GetThemeClass(std::string_view className) const {
    for (const TvoThemeClass* themeClass : m_ThemeClasses) {
        if (themeClass->ClassName() == className) {
            return themeClass;
        }
    }
    return nullptr;
}

const TvoThemeClass* TvoThemeManager::GetTheme(int index) const {
    if (index < 0 || index >= GetThemeCount()) {
        return nullptr;
    }
    return m_ThemeClasses[static_cast<size_t>(index)];
}

// Checks identity only: an equal theme that is not the very object the manager holds gives false.
bool TvoThemeManager::IsThemeAvailable(const TvoTheme* theme) const {
    return theme != nullptr && theme == m_CurrentTheme.get();
}

bool TvoThemeManager::IsThemeAvailable(std::string_view displayName) const {
    // The current theme's class is checked first, so a theme made by a class that has since been
    // unregistered still counts.
    if (m_CurrentTheme && vcl::SameText(m_CurrentTheme->ThemeClass().GetThemeName(), displayName)) {
        return true;
    }
    return std::any_of(m_ThemeClasses.begin(), m_ThemeClasses.end(), [&](const TvoThemeClass* c) {
        return vcl::SameText(c->GetThemeName(), displayName);
    });
}

bool TvoThemeManager::IsThemeAvailable(const TvoThemeClass& themeClass) const {
    // The current theme matches by inheritance, but the registry matches by exact pointer, so a
    // registered subclass does not make its base available.
    if (m_CurrentTheme && m_CurrentTheme->InheritsFrom(themeClass)) {
        return true;
    }
    return std::find(m_ThemeClasses.begin(), m_ThemeClasses.end(), &themeClass) !=
           m_ThemeClasses.end();
}

// --- Subscriptions ---

void TvoThemeManager::AddNotification(vcl::TObject* object) {
    if (object == nullptr || std::find(m_Notifications.begin(), m_Notifications.end(), object) !=
                                 m_Notifications.end()) {
        return;
    }
    // Every broadcast would pass over anything else without a word.
    if (dynamic_cast<vcl::TControl*>(object) == nullptr &&
        dynamic_cast<TvoNotificationTarget*>(object) == nullptr) {
        throw vcl::EInvalidOperation(object->ClassName() + " cannot receive theme notifications");
    }
    (void)Handle();
    // The Handle call just above creates the utility window on the first subscription, so system
    // changes start becoming repaints once anyone listens.
    m_Notifications.push_back(object);
    // A newcomer subscribing while a theme is current is sent smThemeSet at once, even if it is an
    // invisible control.
    if (m_CurrentTheme) {
        vcl::TMessage message{SNM_THEMEMESSAGE, smThemeSet, 0, 0};
        SendTo(object, message, false);
    }
}

void TvoThemeManager::RemoveNotification(vcl::TObject* object) {
    const auto it = std::find(m_Notifications.begin(), m_Notifications.end(), object);
    if (it != m_Notifications.end()) {
        m_Notifications.erase(it);
    }
}

// Controls get the message through Perform, and its result lands in message.Result. Notification
// targets get it through Dispatch. Invisible controls are passed over only when skipInvisible is
// set.
void TvoThemeManager::SendTo(vcl::TObject* object, vcl::TMessage& message, bool skipInvisible) {
    if (auto* control = dynamic_cast<vcl::TControl*>(object)) {
        if (skipInvisible && !control->Visible()) {
            return;
        }
        message.Result = control->Perform(message.Msg, message.WParam, message.LParam);
    } else if (auto* target = dynamic_cast<TvoNotificationTarget*>(object)) {
        target->Dispatch(message);
    }
}

// Walks by index so that a subscriber leaving the list while it is told does not upset the walk.
void TvoThemeManager::Broadcast(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    // Only smRepaint skips invisible controls. Every other code, theme changes included, also
    // reaches hidden controls.
    const bool repaint = message == SNM_THEMEMESSAGE && wParam == smRepaint;
    for (std::size_t i = 0; i < m_Notifications.size(); ++i) {
        // A fresh record for each subscriber keeps one subscriber's Result from reaching the next.
        vcl::TMessage record{message, wParam, lParam, 0};
        SendTo(m_Notifications[i], record, repaint);
    }
}

// --- The current theme ---

bool TvoThemeManager::DropCurrent() {
    // The returned flag picks the code that the change broadcasts: smThemeChanged when a theme was
    // dropped, smThemeSet when none was current.
    const bool had = m_CurrentTheme != nullptr;
    m_CurrentTheme.reset();
    return had;
}

void TvoThemeManager::ChangeTheme(std::unique_ptr<TvoTheme> theme) {
    // Without this early return, DropCurrent would delete the very theme that is then moved back
    // in. Returning here sends no broadcasts.
    if (theme != nullptr && theme.get() == m_CurrentTheme.get()) {
        // The caller handed back the theme this registry already owns.
        (void)theme.release();
        return;
    }
    // smBeforeChange goes out while the old theme is still current. Passing nullptr when none is
    // current still sends all three messages and leaves no theme current.
    Broadcast(SNM_THEMEMESSAGE, smBeforeChange, 0);
    const win::WPARAM code = DropCurrent() ? smThemeChanged : smThemeSet;
    m_CurrentTheme = std::move(theme);
    Broadcast(SNM_THEMEMESSAGE, code, 0);
    Broadcast(SNM_THEMEMESSAGE, smAfterChange, 0);
}

void TvoThemeManager::ChangeTheme(const TvoThemeClass& themeClass) {
    Broadcast(SNM_THEMEMESSAGE, smBeforeChange, 0);
    const win::WPARAM code = DropCurrent() ? smThemeChanged : smThemeSet;
    m_CurrentTheme = themeClass.NewTheme();
    Broadcast(SNM_THEMEMESSAGE, code, 0);
    Broadcast(SNM_THEMEMESSAGE, smAfterChange, 0);
}

void TvoThemeManager::ChangeTheme(std::string_view displayName) {
    Broadcast(SNM_THEMEMESSAGE, smBeforeChange, 0);
    const win::WPARAM code = DropCurrent() ? smThemeChanged : smThemeSet;
    // Display names match without case, and the first match wins. When none matches, no theme is
    // current afterwards, yet the same three messages are sent.
    for (const TvoThemeClass* themeClass : m_ThemeClasses) {
        if (vcl::SameText(themeClass->GetThemeName(), displayName)) {
            m_CurrentTheme = themeClass->NewTheme();
            break;
        }
    }
    Broadcast(SNM_THEMEMESSAGE, code, 0);
    Broadcast(SNM_THEMEMESSAGE, smAfterChange, 0);
}

void TvoThemeManager::ReleaseTheme() {
    Broadcast(SNM_THEMEMESSAGE, smBeforeChange, 0);
    DropCurrent();
    Broadcast(SNM_THEMEMESSAGE, smThemeReleased, 0);
    Broadcast(SNM_THEMEMESSAGE, smAfterChange, 0);
}

void TvoThemeManager::ResetTheme() {
    if (m_CurrentTheme) {
        m_CurrentTheme->ResetTheme();
    }
    // ResetTheme and ResetThemeColors broadcast smRepaint with lParam 1, while the repaints
    // HookWndProc makes for system messages send 0.
    Broadcast(SNM_THEMEMESSAGE, smRepaint, 1);
}

void TvoThemeManager::ResetThemeColors() {
    if (m_CurrentTheme) {
        m_CurrentTheme->ChangeThemeHueAndBrightness(0, 0);
    }
    Broadcast(SNM_THEMEMESSAGE, smRepaint, 1);
}

// --- Files and streams ---

const TvoThemeClass* TvoThemeManager::GetThemeByFileName(const std::string& fileName) const {
    // The extension keeps its dot, is lowered, and is searched as a substring of the lowered
    // filter. For example, "Blue.SKN" gives ".skn", which matches a filter holding "*.skn"; so
    // does "a.sk". A name without an extension gives nullptr.
    const std::string ext = LowerCase(std::filesystem::path(fileName).extension().string());
    if (ext.empty()) {
        return nullptr;
    }
    for (const TvoThemeClass* themeClass : m_ThemeClasses) {
        const TvoThemeConfig config = themeClass->GetThemeConfig();
        if (config.HasFileFilter && LowerCase(config.Filter).find(ext) != std::string::npos) {
            return themeClass;
        }
    }
    return nullptr;
}

// Worked example: the filters "A|*.a" and "B|*.b;*.c" give "All
// (*.a;*.b;*.c)|*.a;*.b;*.c|A|*.a|B|*.b;*.c". Classes without a file filter are left out, and when
// there are no patterns the plain joined text comes back.
std::string TvoThemeManager::GetDialogFilter() const {
    std::string text;
    std::string patterns;
    for (const TvoThemeClass* themeClass : m_ThemeClasses) {
        const TvoThemeConfig config = themeClass->GetThemeConfig();
        if (!config.HasFileFilter) {
            continue;
        }
        if (!text.empty()) {
            text += "|";
        }
        text += config.Filter;
        // Description and pattern parts alternate; the patterns are the odd ones.
        std::size_t start = 0;
        // The bound start <= size lets the last part, which has no bar after it, be read. Then bar
        // becomes size, start passes size, and the walk ends.
        for (int part = 0; start <= config.Filter.size(); ++part) {
            std::size_t bar = config.Filter.find('|', start);
            if (bar == std::string::npos) {
                bar = config.Filter.size();
            }
            if (part % 2 == 1) {
                patterns += config.Filter.substr(start, bar - start) + ";";
            }
            start = bar + 1;
        }
    }
    if (patterns.empty()) {
        return text;
    }
    patterns.pop_back();
    return "All (" + patterns + ")|" + patterns + "|" + text;
}

std::unique_ptr<TvoTheme> TvoThemeManager::LoadFromStream(vcl::TStream& stream) const {
    // Each CheckStream may read ahead, so the position is restored after every check. The class
    // that accepts then loads from where the caller left the stream.
    const std::int64_t start = stream.Position();
    const TvoThemeClass* accepted = nullptr;
    for (const TvoThemeClass* themeClass : m_ThemeClasses) {
        const bool accepts = themeClass->CheckStream(stream);
        stream.SetPosition(start);
        if (accepts) {
            accepted = themeClass;
            break;
        }
    }
    if (accepted == nullptr) {
        return nullptr;
    }
    std::unique_ptr<TvoTheme> theme = accepted->NewTheme();
    if (!theme->LoadFromStream(stream)) {
        return nullptr;
    }
    return theme;
}

std::unique_ptr<TvoTheme> TvoThemeManager::LoadFromFile(const std::string& fileName) const {
    if (fileName.empty()) {
        return nullptr;
    }
    std::string name = fileName;
    if (!FileExists(name)) {
        // A missing name is retried beside the executable unless it is one character long or has a
        // colon as its second character. For example, "skins/blue.skn" becomes that path under the
        // executable's directory.
        if (name.size() <= 1 || name[1] == ':') {
            return nullptr;
        }
        name = (std::filesystem::path(ApplicationDirectory()) / name).string();
        if (!FileExists(name)) {
            return nullptr;
        }
    }
    // A class found by extension loads the file itself. Otherwise the file is opened read-only
    // without denying sharing, and its contents pick the class.
    if (const TvoThemeClass* themeClass = GetThemeByFileName(name)) {
        std::unique_ptr<TvoTheme> theme = themeClass->NewTheme();
        if (!theme->LoadFromFile(name)) {
            return nullptr;
        }
        return theme;
    }
    vcl::TFileStream file(name, vcl::fmOpenRead | vcl::fmShareDenyNone);
    return LoadFromStream(file);
}

void TvoThemeManager::SaveToFile(TvoTheme* theme, const std::string& fileName) const {
    // Themes whose class cannot save are skipped without notice, as is a null theme.
    if (theme != nullptr && theme->ThemeClass().GetThemeConfig().CanSave) {
        theme->SaveToFile(fileName);
    }
}

void TvoThemeManager::SaveToStream(TvoTheme* theme, vcl::TStream& stream) const {
    if (theme != nullptr && theme->ThemeClass().GetThemeConfig().CanSave) {
        theme->SaveToStream(stream);
    }
}

// --- System broadcasts ---

win::HWND TvoThemeManager::Handle() {
    // The window is made on first use. Its callback stores HookWndProc's result in the message and
    // reports every message as handled.
    if (!m_Handle) {
        m_Handle = std::make_unique<vcl::TUtilityWindow>([this](vcl::TMessage& message) {
            message.Result = HookWndProc(message);
            return true;
        });
    }
    return m_Handle->Handle();
}

win::LRESULT TvoThemeManager::HookWndProc(vcl::TMessage& message) {
    switch (message.Msg) {
    case win::WM_THEMECHANGED:
        // The flag is refreshed before the broadcast, so controls that read UseVisualStyles while
        // repainting see the new value.
        VisualStylesFlag() = QueryVisualStyles();
        Broadcast(SNM_THEMEMESSAGE, smRepaint, 0);
        break;
    case win::WM_SYSCOLORCHANGE:
    case win::WM_DISPLAYCHANGE:
        Broadcast(SNM_THEMEMESSAGE, smRepaint, 0);
        break;
    default:
        break;
    }
    // Every message, handled above or not, still goes on to DefWindowProcA, and its result is
    // returned.
    return win::DefWindowProcA(m_Handle ? m_Handle->Handle() : nullptr, message.Msg, message.WParam,
                               message.LParam);
}

TvoThemeManager& ThemeManager() {
    // Built on the first call with no owner and never deleted, so it is still reachable from code
    // that runs during shutdown.
    static TvoThemeManager* manager = new TvoThemeManager(nullptr);
    return *manager;
}

bool UseVisualStyles() {
    return VisualStylesFlag();
}

} // namespace vo
