// Unit Vo_engine: the components that store themes inside a window description and select them.
// TVoThemeList keeps stored themes as collection items (TVoThemeStream); TVoStylist makes one of
// them, a theme file or a built-in theme the registry's current theme; TVoThemeLink does the same
// for a private theme that the controls naming it draw with.
#pragma once

#include "platform/vcl/collection.h"
#include "platform/vcl/component.h"
#include "platform/vcl/streams.h"
#include "skin/theme/Vo_theme.h"

#include <memory>
#include <string>

namespace vo {

// The name of "no built-in theme" in the ThemeBuilding properties.
inline constexpr const char* kNoTheme = "No theme";
// What the components' Version properties read.
inline constexpr const char* kEngineVersion = "6.0";
// The display name of an item that holds nothing.
inline constexpr const char* kEmptyThemeStore = "(empty)";

// One stored theme: the bytes a theme class wrote about itself, under a display name. Stored in a
// description as the binary property "ThemeStream" (the envelope, see theme_stream.cpp).
class TVoThemeStream : public vcl::TCollectionItem {
    VCL_DECLARE_CLASS(TVoThemeStream)
public:
    explicit TVoThemeStream(vcl::TCollection* collection);
    ~TVoThemeStream() override;

    // A new theme loaded from the payload by the first registered class that accepts it; null
    // for an empty payload or when no class accepts it. The caller owns the result.
    [[nodiscard]] std::unique_ptr<TvoTheme> GetTheme();
    // Stores what the theme's class writes about it (nothing for null) and takes its name.
    void SetTheme(TvoTheme* theme);

    [[nodiscard]] const std::string& ThemeStore() const { return m_ThemeStore; }
    // The name comes from the stored data; a stored ThemeStore value is ignored.
    void SetThemeStore(const std::string&) {}
    [[nodiscard]] int Tag() const { return m_Tag; }
    void SetTag(int tag) { m_Tag = tag; }
    // The whole-number scale of 96 dpi the item's skin was drawn for; values below 1 read as 1.
    [[nodiscard]] int Scale() const { return m_Scale; }
    void SetScale(int value) { m_Scale = value < 1 ? 1 : value; }
    [[nodiscard]] vcl::TMemoryStream& Stream() const { return *m_Stream; }
    // The theme made while an old-form item was read; freed when the owning list has loaded.
    [[nodiscard]] TvoTheme* Theme() const { return m_Theme.get(); }
    void FreeTheme() { m_Theme.reset(); }
    void SetOnChange(vcl::TNotifyEvent onChange) { m_OnChange = std::move(onChange); }

    [[nodiscard]] std::string DisplayName() const override { return m_ThemeStore; }
    // Another item's payload and name; anything else as the framework assigns.
    void Assign(const vcl::TPersistent* source) override;
    void DefineProperties(vcl::TFiler& filer) override;

    // The "ThemeStream" value. Reading raises vcl::EReadError for a value that is cut short or
    // announces more payload than it holds, and then leaves the item as it was.
    void ReadThemeStream(vcl::TStream& stream);
    void WriteThemeStream(vcl::TStream& stream) const;

private:
    void ReadOldForm(vcl::TStream& stream);
    void StoreTheme(TvoTheme& theme);

    std::unique_ptr<TvoTheme> m_Theme;
    std::unique_ptr<vcl::TMemoryStream> m_Stream;
    std::string m_ThemeStore = kEmptyThemeStore;
    int m_Tag = 0;
    int m_Scale = 1;
    vcl::TNotifyEvent m_OnChange;
};

class TVoThemeList;

class TVoThemeCollection : public vcl::TOwnedCollection {
    VCL_DECLARE_CLASS(TVoThemeCollection)
public:
    // Owned by the list (or by nobody).
    explicit TVoThemeCollection(TVoThemeList* owner);

    TVoThemeStream* Add();
    [[nodiscard]] TVoThemeStream* Items(int index) const;
    void SetItems(int index, TVoThemeStream* value);
};

class TVoThemeList : public vcl::TComponent {
    VCL_DECLARE_CLASS(TVoThemeList)
public:
    explicit TVoThemeList(vcl::TComponent* owner);
    ~TVoThemeList() override;

    [[nodiscard]] TVoThemeCollection* Themes() const { return m_Themes.get(); }
    void SetThemes(TVoThemeCollection* value) { m_Themes->Assign(value); }
    [[nodiscard]] std::string Version() const { return kEngineVersion; }
    void SetVersion(const std::string&) {}

    // Frees the themes that old-form items made while they were read.
    void Loaded() override;

private:
    std::unique_ptr<TVoThemeCollection> m_Themes;
};

// The application-wide selector: picks the registry's current theme and keeps its own properties
// describing whatever theme is current.
class TVoStylist : public vcl::TComponent, public TvoNotificationTarget {
    VCL_DECLARE_CLASS(TVoStylist)
public:
    explicit TVoStylist(vcl::TComponent* owner);
    ~TVoStylist() override;

    [[nodiscard]] int DeltaHue() const { return m_DeltaHue; }
    void SetDeltaHue(int value);
    [[nodiscard]] int DeltaBrightness() const { return m_DeltaBrightness; }
    void SetDeltaBrightness(int value);
    [[nodiscard]] const std::string& ThemeFile() const { return m_ThemeFile; }
    void SetThemeFile(const std::string& value);
    [[nodiscard]] TVoThemeList* ThemeList() const { return m_ThemeList; }
    void SetThemeList(TVoThemeList* value);
    [[nodiscard]] int ThemeIndex() const { return m_ThemeIndex; }
    void SetThemeIndex(int value);
    [[nodiscard]] const std::string& ThemeBuilding() const { return m_ThemeBuilding; }
    void SetThemeBuilding(const std::string& value);
    [[nodiscard]] std::string Version() const { return kEngineVersion; }
    void SetVersion(const std::string&) {}
    [[nodiscard]] const vcl::TNotifyEvent& OnThemeChanged() const { return m_OnThemeChanged; }
    void SetOnThemeChanged(vcl::TNotifyEvent value) { m_OnThemeChanged = std::move(value); }

    // "1,file,hue,brightness", "2,index,hue,brightness", "3,building,hue,brightness" or "0".
    [[nodiscard]] std::string State() const;

    void ResetThemeColors();
    void ResetThemeHue();
    void ResetThemeBrightness();

    void Loaded() override;
    void Notification(vcl::TComponent* component, vcl::TOperation operation) override;
    // SNM_THEMEMESSAGE from the registry.
    void Dispatch(vcl::TMessage& message) override;

private:
    // Makes the theme current and shifts it by the non-zero deltas. The caller has described its
    // choice already: the notification keeps that description instead of guessing one from the
    // theme's name (two list items may share it, a file theme may be named like an item), so
    // OnThemeChanged sees the state the choice ends in.
    void MakeCurrent(std::unique_ptr<TvoTheme> theme);
    void DescribeCurrentTheme();
    [[nodiscard]] bool IsDesigningOrReading() const;

    int m_DeltaHue = 0;
    int m_DeltaBrightness = 0;
    std::string m_ThemeFile;
    TVoThemeList* m_ThemeList = nullptr;
    int m_ThemeIndex = -1;
    std::string m_ThemeBuilding = kNoTheme;
    vcl::TNotifyEvent m_OnThemeChanged;
    // True while the Stylist makes its own choice current.
    bool m_Choosing = false;
};

// A per-control selector holding a private theme; controls whose ThemeLink names it draw with
// that theme instead of the current one.
class TVoThemeLink : public TvoCustomThemeLink {
    VCL_DECLARE_CLASS(TVoThemeLink)
public:
    explicit TVoThemeLink(vcl::TComponent* owner);
    ~TVoThemeLink() override;

    [[nodiscard]] TvoTheme* GetTheme() override { return m_Theme.get(); }
    // Frees the private theme and tells the linked controls.
    void ReleaseTheme();

    [[nodiscard]] int DeltaHue() const { return m_DeltaHue; }
    void SetDeltaHue(int value);
    [[nodiscard]] int DeltaBrightness() const { return m_DeltaBrightness; }
    void SetDeltaBrightness(int value);
    [[nodiscard]] const std::string& ThemeFile() const { return m_ThemeFile; }
    void SetThemeFile(const std::string& value);
    [[nodiscard]] const std::string& ThemeBuilding() const { return m_ThemeBuilding; }
    void SetThemeBuilding(const std::string& value);
    [[nodiscard]] TVoThemeList* ThemeList() const { return m_ThemeList; }
    void SetThemeList(TVoThemeList* value);
    [[nodiscard]] int ThemeIndex() const { return m_ThemeIndex; }
    void SetThemeIndex(int value);

    void Loaded() override;
    void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

private:
    // Replaces the private theme and shifts it by the non-zero deltas.
    void TakeTheme(std::unique_ptr<TvoTheme> theme);

    std::unique_ptr<TvoTheme> m_Theme;
    std::string m_ThemeFile;
    std::string m_ThemeBuilding = kNoTheme;
    int m_ThemeIndex = -1;
    TVoThemeList* m_ThemeList = nullptr;
    int m_DeltaHue = 0;
    int m_DeltaBrightness = 0;
};

// Registers the unit's classes with the toolkit's class registry, so that stored descriptions
// can name them.
void RegisterEngineClasses();

} // namespace vo
