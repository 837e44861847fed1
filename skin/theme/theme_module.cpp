// The unit's module functions over the one registry, the theme resolution of controls, and the
// object and property stores.
#include "skin/theme/Vo_theme.h"

#include <algorithm>
#include <cctype>

namespace vo {

namespace {

// Only components in the designing state hear anything, and only while a theme is current.
void SendCode(vcl::TComponent* component, win::WPARAM code) {
    if (component == nullptr || CurrentTheme() == nullptr ||
        !component->ComponentState().Contains(vcl::csDesigning)) {
        return;
    }
    vcl::TMessage message{SNM_THEMEMESSAGE, code, 0, 0};
    // Controls get the code through Perform and targets through Dispatch; any other component gets
    // nothing.
    if (auto* control = dynamic_cast<vcl::TControl*>(component)) {
        control->Perform(message.Msg, message.WParam, message.LParam);
    } else if (auto* target = dynamic_cast<TvoNotificationTarget*>(component)) {
        target->Dispatch(message);
    }
}

// The resolution every control uses before drawing: its link's theme alone, else the current
// theme for the name or for "default".
template <class Subclass>
bool IsDefined(Subclass sc, const std::string& obj, TvoCustomThemeLink* link,
               bool (TvoTheme::*isKindDefined)(Subclass, const std::string&)) {
    if (link != nullptr) {
        if (TvoTheme* own = link->GetTheme()) {
            return (own->*isKindDefined)(sc, obj);
        }
    }
    // Reached when there is no link or the link's theme is nullptr. With no current theme either,
    // nothing counts as defined.
    TvoTheme* theme = CurrentTheme();
    if (theme == nullptr) {
        return false;
    }
    // For example, asked about "OK" when the current theme defines only "default" for that kind,
    // the answer is still true.
    return (theme->*isKindDefined)(sc, obj) || (theme->*isKindDefined)(sc, "default");
}

// Lowers property names so that the prop store's keys ignore case. Characters pass through
// unsigned char because tolower is undefined for negative values.
std::string LowerCase(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// object is only a key and is not owned. copy is the owned snapshot that AssignFromStoredObject
// writes back.
struct StoredObject {
    vcl::TPersistent* object;
    std::unique_ptr<vcl::TPersistent> copy;
};

// name always holds the lowered property name, so matches ignore case.
struct StoredProp {
    vcl::TObject* object;
    std::string name;
    int value;
};

// Both stores are function-local statics made on first use and shared by every caller in the
// process.
std::vector<StoredObject>& ObjectStore() {
    static std::vector<StoredObject> store;
    return store;
}

std::vector<StoredProp>& PropStore() {
    static std::vector<StoredProp> store;
    return store;
}

// Searches linearly by pointer identity. AddObjectToStore keeps at most one entry per object, so
// the first hit is the only one.
StoredObject* FindStored(vcl::TPersistent* object) {
    for (StoredObject& entry : ObjectStore()) {
        if (entry.object == object) {
            return &entry;
        }
    }
    return nullptr;
}

// Any font is copied into a plain TFont, whatever its exact class. Other objects get a new
// instance of their own class, and a class whose instance is not TPersistent throws
// EInvalidOperation.
std::unique_ptr<vcl::TPersistent> NewCopyOf(const vcl::TPersistent& object) {
    if (dynamic_cast<const vcl::TFont*>(&object) != nullptr) {
        return std::make_unique<vcl::TFont>();
    }
    std::unique_ptr<vcl::TObject> made = object.ClassType().NewObject();
    auto* persistent = dynamic_cast<vcl::TPersistent*>(made.get());
    if (persistent == nullptr) {
        throw vcl::EInvalidOperation("Cannot store a copy of " + object.ClassName());
    }
    (void)made.release();
    return std::unique_ptr<vcl::TPersistent>(persistent);
}

} // namespace

// --- Registry forwarding ---

void RegisterTheme(const TvoThemeClass& themeClass) {
    // This function and those below forward to the one manager from ThemeManager(), which is built
    // on the first call.
    ThemeManager().RegisterTheme(themeClass);
}

void UnregisterTheme(const TvoThemeClass& themeClass) {
    ThemeManager().UnregisterTheme(themeClass);
}

const TvoThemeClass* GetThemeClass(std::string_view className) {
    return ThemeManager().GetThemeClass(className);
}

// Gives nullptr when no theme is current.
TvoTheme* CurrentTheme() {
    return ThemeManager().CurrentTheme();
}

bool IsThemeAvailable(const TvoTheme* theme) {
    return ThemeManager().IsThemeAvailable(theme);
}

bool IsThemeAvailable(std::string_view displayName) {
    return ThemeManager().IsThemeAvailable(displayName);
}

bool IsThemeAvailable(const TvoThemeClass& themeClass) {
    return ThemeManager().IsThemeAvailable(themeClass);
}

void AddThemeNotification(vcl::TObject* object) {
    ThemeManager().AddNotification(object);
}

void RemoveThemeNotification(vcl::TObject* object) {
    ThemeManager().RemoveNotification(object);
}

// Handing back the theme that is already current changes nothing and broadcasts nothing.
void ChangeTheme(std::unique_ptr<TvoTheme> theme) {
    ThemeManager().ChangeTheme(std::move(theme));
}

void ChangeTheme(std::string_view displayName) {
    ThemeManager().ChangeTheme(displayName);
}

void ChangeTheme(const TvoThemeClass& themeClass) {
    ThemeManager().ChangeTheme(themeClass);
}

void ReleaseTheme() {
    ThemeManager().ReleaseTheme();
}

const TvoThemeClass* GetThemeByFileName(const std::string& fileName) {
    return ThemeManager().GetThemeByFileName(fileName);
}

std::string GetDialogFilter() {
    return ThemeManager().GetDialogFilter();
}

// Gives nullptr for an empty name, a missing file, or a file that no class loads.
std::unique_ptr<TvoTheme> LoadThemeFromFile(const std::string& fileName) {
    return ThemeManager().LoadFromFile(fileName);
}

std::unique_ptr<TvoTheme> LoadThemeFromStream(vcl::TStream& stream) {
    return ThemeManager().LoadFromStream(stream);
}

void SaveThemeToFile(TvoTheme* theme, const std::string& fileName) {
    ThemeManager().SaveToFile(theme, fileName);
}

void SaveThemeToStream(TvoTheme* theme, vcl::TStream& stream) {
    ThemeManager().SaveToStream(theme, stream);
}

void RepaintThemedControls() {
    // Sent with lParam 0, like the repaints HookWndProc makes for system changes; the colour calls
    // below send 1.
    ThemeManager().Broadcast(SNM_THEMEMESSAGE, smRepaint, 0);
}

void UpdateThemedControls() {
    // Re-sends smThemeChanged without replacing the current theme.
    ThemeManager().Broadcast(SNM_THEMEMESSAGE, smThemeChanged, 0);
}

void UpdateLinkedControls(TvoCustomThemeLink* link) {
    // The same pointer value travels in both wParam and lParam of SNM_LINKCHANGED.
    const auto value = reinterpret_cast<win::LPARAM>(link);
    ThemeManager().Broadcast(SNM_LINKCHANGED, static_cast<win::WPARAM>(value), value);
}

void ResetTheme() {
    ThemeManager().ResetTheme();
}

void ResetThemeColors() {
    ThemeManager().ResetThemeColors();
}

void ChangeThemeHue(int hue) {
    TvoTheme* theme = CurrentTheme();
    // A zero shift, or no current theme, does nothing and broadcasts nothing.
    // ChangeThemeBrightness behaves the same way with 0.
    if (theme == nullptr || hue == 0) {
        return;
    }
    theme->ChangeThemeHue(hue);
    ThemeManager().Broadcast(SNM_THEMEMESSAGE, smRepaint, 1);
}

void ChangeThemeBrightness(int brightness) {
    TvoTheme* theme = CurrentTheme();
    if (theme == nullptr || brightness == 0) {
        return;
    }
    theme->ChangeThemeBrightness(brightness);
    ThemeManager().Broadcast(SNM_THEMEMESSAGE, smRepaint, 1);
}

void ChangeThemeHueAndBrightness(int hue, int brightness) {
    TvoTheme* theme = CurrentTheme();
    // The call is skipped only when both shifts are zero: (0, 10) still calls the combined change
    // with a hue of 0.
    if (theme == nullptr || (hue == 0 && brightness == 0)) {
        return;
    }
    theme->ChangeThemeHueAndBrightness(hue, brightness);
    ThemeManager().Broadcast(SNM_THEMEMESSAGE, smRepaint, 1);
}

// Uses the same precedence as IsDefined, but with no "default" fallback. Returns nullptr when the
// link has no theme and none is current.
TvoTheme* GetThemeLink(TvoCustomThemeLink* link) {
    if (link != nullptr) {
        if (TvoTheme* own = link->GetTheme()) {
            return own;
        }
    }
    return CurrentTheme();
}

// Paired with AfterWriteState: smThemeReleased is sent here and smThemeSet there, both subject to
// SendCode's checks.
void BeforeWriteState(vcl::TComponent* component) {
    SendCode(component, smThemeReleased);
}

void AfterWriteState(vcl::TComponent* component) {
    SendCode(component, smThemeSet);
}

// --- Defined elements, per kind ---

// clang-format off
bool IsObjectDefined(TvoWindowSubclass sc, const std::string& obj, TvoCustomThemeLink* link) { return IsDefined(sc, obj, link, &TvoTheme::IsWindowDefined); }
// Each overload here, the window one just above included, hands IsDefined the matching per-kind
// test, so the subclass type of sc alone picks which test runs.
bool IsObjectDefined(TvoHintSubclass sc, const std::string& obj, TvoCustomThemeLink* link) { return IsDefined(sc, obj, link, &TvoTheme::IsHintDefined); }
bool IsObjectDefined(TvoLabelSubclass sc, const std::string& obj, TvoCustomThemeLink* link) { return IsDefined(sc, obj, link, &TvoTheme::IsLabelDefined); }
bool IsObjectDefined(TvoPanelSubclass sc, const std::string& obj, TvoCustomThemeLink* link) { return IsDefined(sc, obj, link, &TvoTheme::IsPanelDefined); }
bool IsObjectDefined(TvoButtonSubclass sc, const std::string& obj, TvoCustomThemeLink* link) { return IsDefined(sc, obj, link, &TvoTheme::IsButtonDefined); }
bool IsObjectDefined(TvoCheckSubclass sc, const std::string& obj, TvoCustomThemeLink* link) { return IsDefined(sc, obj, link, &TvoTheme::IsCheckDefined); }
bool IsObjectDefined(TvoSplitterSubclass sc, const std::string& obj, TvoCustomThemeLink* link) { return IsDefined(sc, obj, link, &TvoTheme::IsSplitterDefined); }
bool IsObjectDefined(TvoScrollSubclass sc, const std::string& obj, TvoCustomThemeLink* link) { return IsDefined(sc, obj, link, &TvoTheme::IsScrollDefined); }
bool IsObjectDefined(TvoProgressSubclass sc, const std::string& obj, TvoCustomThemeLink* link) { return IsDefined(sc, obj, link, &TvoTheme::IsProgressDefined); }
bool IsObjectDefined(TvoTrackSubclass sc, const std::string& obj, TvoCustomThemeLink* link) { return IsDefined(sc, obj, link, &TvoTheme::IsTrackDefined); }
bool IsObjectDefined(TvoHeaderSubclass sc, const std::string& obj, TvoCustomThemeLink* link) { return IsDefined(sc, obj, link, &TvoTheme::IsHeaderDefined); }
bool IsObjectDefined(TvoStatusSubclass sc, const std::string& obj, TvoCustomThemeLink* link) { return IsDefined(sc, obj, link, &TvoTheme::IsStatusDefined); }
bool IsObjectDefined(TvoEditSubclass sc, const std::string& obj, TvoCustomThemeLink* link) { return IsDefined(sc, obj, link, &TvoTheme::IsEditDefined); }
bool IsObjectDefined(TvoGroupSubclass sc, const std::string& obj, TvoCustomThemeLink* link) { return IsDefined(sc, obj, link, &TvoTheme::IsGroupDefined); }
bool IsObjectDefined(TvoMemoSubclass sc, const std::string& obj, TvoCustomThemeLink* link) { return IsDefined(sc, obj, link, &TvoTheme::IsMemoDefined); }
bool IsObjectDefined(TvoBoxSubclass sc, const std::string& obj, TvoCustomThemeLink* link) { return IsDefined(sc, obj, link, &TvoTheme::IsBoxDefined); }
bool IsObjectDefined(TvoMenuSubclass sc, const std::string& obj, TvoCustomThemeLink* link) { return IsDefined(sc, obj, link, &TvoTheme::IsMenuDefined); }
bool IsObjectDefined(TvoDockSubclass sc, const std::string& obj, TvoCustomThemeLink* link) { return IsDefined(sc, obj, link, &TvoTheme::IsDockDefined); }
bool IsObjectDefined(TvoToolSubclass sc, const std::string& obj, TvoCustomThemeLink* link) { return IsDefined(sc, obj, link, &TvoTheme::IsToolDefined); }
bool IsObjectDefined(TvoBarDockSubclass sc, const std::string& obj, TvoCustomThemeLink* link) { return IsDefined(sc, obj, link, &TvoTheme::IsBarDockDefined); }
bool IsObjectDefined(TvoBarSubclass sc, const std::string& obj, TvoCustomThemeLink* link) { return IsDefined(sc, obj, link, &TvoTheme::IsBarDefined); }
bool IsObjectDefined(TvoTabSubclass sc, const std::string& obj, TvoCustomThemeLink* link) { return IsDefined(sc, obj, link, &TvoTheme::IsTabDefined); }
bool IsObjectDefined(TvoListSubclass sc, const std::string& obj, TvoCustomThemeLink* link) { return IsDefined(sc, obj, link, &TvoTheme::IsListDefined); }
bool IsObjectDefined(TvoTreeSubclass sc, const std::string& obj, TvoCustomThemeLink* link) { return IsDefined(sc, obj, link, &TvoTheme::IsTreeDefined); }
bool IsObjectDefined(TvoGridSubclass sc, const std::string& obj, TvoCustomThemeLink* link) { return IsDefined(sc, obj, link, &TvoTheme::IsGridDefined); }
// clang-format on

// --- Stores ---

void AddObjectToStore(vcl::TPersistent* object) {
    // Null is ignored. An object already stored has its snapshot overwritten in place, so the
    // store holds at most one entry per object and the earlier snapshot is lost.
    if (object == nullptr) {
        return;
    }
    if (StoredObject* entry = FindStored(object)) {
        entry->copy->Assign(object);
        return;
    }
    // The copy is made empty and then filled from the object through Assign.
    std::unique_ptr<vcl::TPersistent> copy = NewCopyOf(*object);
    copy->Assign(object);
    ObjectStore().push_back({object, std::move(copy)});
}

void RemoveObjectFromStore(vcl::TPersistent* object) {
    // Removes every entry for the object and frees its copy. An unknown object leaves the store as
    // it was.
    std::erase_if(ObjectStore(), [object](const StoredObject& e) { return e.object == object; });
}

// An object with no stored copy is left unchanged.
void AssignFromStoredObject(vcl::TPersistent* object) {
    if (StoredObject* entry = FindStored(object)) {
        object->Assign(entry->copy.get());
    }
}

// Names are keyed without case: "Width" and then "WIDTH" for the same object update one entry
// rather than adding a second.
void AddPropToStore(vcl::TObject* object, std::string_view name, int value) {
    const std::string key = LowerCase(name);
    for (StoredProp& entry : PropStore()) {
        if (entry.object == object && entry.name == key) {
            entry.value = value;
            return;
        }
    }
    PropStore().push_back({object, key, value});
}

int GetPropFromStore(vcl::TObject* object, std::string_view name) {
    const std::string key = LowerCase(name);
    for (const StoredProp& entry : PropStore()) {
        if (entry.object == object && entry.name == key) {
            return entry.value;
        }
    }
    // A missing entry gives 0, which cannot be told apart from a stored 0.
    return 0;
}

void RemovePropFromStore(vcl::TObject* object, std::string_view name) {
    const std::string key = LowerCase(name);
    // Removes only the named property; the object's other entries stay.
    std::erase_if(PropStore(),
                  [&](const StoredProp& e) { return e.object == object && e.name == key; });
}

} // namespace vo
