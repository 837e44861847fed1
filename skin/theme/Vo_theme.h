// Unit Vo_theme: the abstract theme with its tables (theme_base.h, theme_tables.h,
// theme_types.h), the process-wide registry of theme classes with the one current theme and its
// change notifications, and the helpers every skinned control uses to find its theme, paint its
// parent's background and fill draw-info records.
#pragma once

#include "platform/vcl/component.h"
#include "platform/vcl/controls.h"
#include "skin/theme/theme_base.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {
// Only pointers to these two classes appear below, so forward declarations are enough and their
// headers need not be included.
class TGraphic;
class TImageList;
} // namespace vcl

namespace vo {

// --- Notifications ------------------------------------------------------------------------------

inline constexpr win::UINT SNM_THEMEMESSAGE = 0x0800;
// The second notification number, one above SNM_THEMEMESSAGE. The wParam codes listed next belong
// to SNM_THEMEMESSAGE alone.
inline constexpr win::UINT SNM_LINKCHANGED = 0x0801;

// wParam codes of SNM_THEMEMESSAGE; lParam is 1 when colours, hue or brightness were reset.
inline constexpr win::WPARAM smThemeChanged = 0;
// The codes run consecutively from 0 to 5. A new code belongs after smRepaint so that the existing
// numbers stay the same.
inline constexpr win::WPARAM smBeforeChange = 1;
inline constexpr win::WPARAM smAfterChange = 2;
inline constexpr win::WPARAM smThemeSet = 3;
inline constexpr win::WPARAM smThemeReleased = 4;
inline constexpr win::WPARAM smRepaint = 5;

// A subscriber that is not a control receives notifications through this.
class TvoNotificationTarget {
public:
    // The destructor is virtual, so a target deleted through this base runs its full destructor.
    virtual ~TvoNotificationTarget() = default;
    // The message comes by non-const reference, so a receiver may write into it.
    virtual void Dispatch(vcl::TMessage& message) = 0;
};

// What a control's ThemeLink names: a component that may hold a theme of its own.
class TvoCustomThemeLink : public vcl::TComponent {
public:
    using vcl::TComponent::TComponent;
    // Null when the link has no theme of its own.
    [[nodiscard]] virtual TvoTheme* GetTheme() = 0;
};

// --- The registry -------------------------------------------------------------------------------

class TvoThemeManager : public vcl::TComponent {
public:
    // Code normally reaches the single registry through ThemeManager() below rather than building
    // one.
    explicit TvoThemeManager(vcl::TComponent* owner);
    ~TvoThemeManager() override;

    // The list keeps the class's address, not a copy, so a registered class must stay alive until
    // it is unregistered.
    void RegisterTheme(const TvoThemeClass& themeClass);
    void UnregisterTheme(const TvoThemeClass& themeClass);
    // Looks a class up by its class name, whereas ChangeTheme and IsThemeAvailable also accept a
    // display name; the two strings need not match. The result is a pointer, so check it before
    // use.
    [[nodiscard]] const TvoThemeClass* GetThemeClass(std::string_view className) const;
    // Together with GetTheme(index) this walks the registered classes; note that GetTheme answers
    // a theme class, not a theme.
    [[nodiscard]] int GetThemeCount() const { return static_cast<int>(m_ThemeClasses.size()); }
    [[nodiscard]] const TvoThemeClass* GetTheme(int index) const;

    // The registry owns the current theme through m_CurrentTheme. Never delete this pointer, and
    // do not keep it across ChangeTheme or ReleaseTheme, which may free the theme.
    [[nodiscard]] TvoTheme* CurrentTheme() const { return m_CurrentTheme.get(); }
    // Overloaded on what the caller holds: a theme object, a display name or a theme class.
    [[nodiscard]] bool IsThemeAvailable(const TvoTheme* theme) const;
    [[nodiscard]] bool IsThemeAvailable(std::string_view displayName) const;
    [[nodiscard]] bool IsThemeAvailable(const TvoThemeClass& themeClass) const;

    // `object` is a vcl::TControl or a TvoNotificationTarget; anything else raises
    // vcl::EInvalidOperation.
    void AddNotification(vcl::TObject* object);
    // The list holds raw pointers, so each subscriber must be removed before it is destroyed.
    void RemoveNotification(vcl::TObject* object);
    // The arguments are those of a window message: number, wParam and lParam, such as
    // SNM_THEMEMESSAGE with smRepaint and 0.
    void Broadcast(win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

    // Takes ownership. Given the theme that is already current, does nothing.
    void ChangeTheme(std::unique_ptr<TvoTheme> theme);
    // These forms name a registered theme instead of handing one over, so the caller has nothing
    // to give up or keep.
    void ChangeTheme(std::string_view displayName);
    void ChangeTheme(const TvoThemeClass& themeClass);
    void ReleaseTheme();
    void ResetTheme();
    void ResetThemeColors();

    [[nodiscard]] const TvoThemeClass* GetThemeByFileName(const std::string& fileName) const;
    [[nodiscard]] std::string GetDialogFilter() const;
    // Loading is const, so it cannot make the result current; pass the theme to ChangeTheme for
    // that. The caller owns what comes back.
    [[nodiscard]] std::unique_ptr<TvoTheme> LoadFromFile(const std::string& fileName) const;
    [[nodiscard]] std::unique_ptr<TvoTheme> LoadFromStream(vcl::TStream& stream) const;
    // Saving is const and takes a raw pointer, so the registry neither takes the theme over nor
    // changes its own state. Any theme can be saved, current or not.
    void SaveToFile(TvoTheme* theme, const std::string& fileName) const;
    void SaveToStream(TvoTheme* theme, vcl::TStream& stream) const;

    // The utility window that hears system colour, display and visual-style changes; made with
    // the first subscription.
    [[nodiscard]] win::HWND Handle();
    // That window's procedure; answers what the default window procedure answers.
    win::LRESULT HookWndProc(vcl::TMessage& message);

private:
    void SendTo(vcl::TObject* object, vcl::TMessage& message, bool skipInvisible);
    // Frees the current theme; true when there was one.
    bool DropCurrent();

    // Holds only the addresses of registered classes and owns none of them; GetThemeCount reports
    // its size.
    std::vector<const TvoThemeClass*> m_ThemeClasses;
    std::vector<vcl::TObject*> m_Notifications;
    // Stays null until Handle() makes the window. The registry owns it, so the window lives as
    // long as the registry does.
    std::unique_ptr<vcl::TUtilityWindow> m_Handle;
    std::unique_ptr<TvoTheme> m_CurrentTheme;
};

// The one registry. Like the application object it is never destroyed: it owns a window, which
// must not outlive the backend at process exit.
[[nodiscard]] TvoThemeManager& ThemeManager();

// Whether the platform's visual styles are on, refreshed when the platform says they changed.
[[nodiscard]] bool UseVisualStyles();

// --- Module functions ---------------------------------------------------------------------------

void RegisterTheme(const TvoThemeClass& themeClass);
// The free functions from RegisterTheme to ResetThemeColors mirror the registry's methods of the
// same names and take the same arguments. LoadThemeFromFile, LoadThemeFromStream, SaveThemeToFile
// and SaveThemeToStream match LoadFromFile, LoadFromStream, SaveToFile and SaveToStream.
void UnregisterTheme(const TvoThemeClass& themeClass);
[[nodiscard]] const TvoThemeClass* GetThemeClass(std::string_view className);
[[nodiscard]] TvoTheme* CurrentTheme();
[[nodiscard]] bool IsThemeAvailable(const TvoTheme* theme);
[[nodiscard]] bool IsThemeAvailable(std::string_view displayName);
[[nodiscard]] bool IsThemeAvailable(const TvoThemeClass& themeClass);
void AddThemeNotification(vcl::TObject* object);
void RemoveThemeNotification(vcl::TObject* object);
// The unique_ptr is taken by value, so the caller must move the theme in and keeps nothing of it.
void ChangeTheme(std::unique_ptr<TvoTheme> theme);
void ChangeTheme(std::string_view displayName);
void ChangeTheme(const TvoThemeClass& themeClass);
void ReleaseTheme();
[[nodiscard]] const TvoThemeClass* GetThemeByFileName(const std::string& fileName);
[[nodiscard]] std::string GetDialogFilter();
// The caller owns the returned theme.
[[nodiscard]] std::unique_ptr<TvoTheme> LoadThemeFromFile(const std::string& fileName);
[[nodiscard]] std::unique_ptr<TvoTheme> LoadThemeFromStream(vcl::TStream& stream);
void SaveThemeToFile(TvoTheme* theme, const std::string& fileName);
void SaveThemeToStream(TvoTheme* theme, vcl::TStream& stream);
void RepaintThemedControls();
void UpdateThemedControls();
void UpdateLinkedControls(TvoCustomThemeLink* link);
void ResetTheme();
void ResetThemeColors();
void ChangeThemeHue(int hue);
void ChangeThemeBrightness(int brightness);
void ChangeThemeHueAndBrightness(int hue, int brightness);
// The result is a plain pointer, not a unique_ptr, so this call gives the caller no ownership and
// the caller must not delete it.
[[nodiscard]] TvoTheme* GetThemeLink(TvoCustomThemeLink* link);
void BeforeWriteState(vcl::TComponent* component);
void AfterWriteState(vcl::TComponent* component);

// Whether the element is defined for a control: its link's theme alone when the link has one,
// else the current theme for the object name or else for "default".
[[nodiscard]] bool IsObjectDefined(TvoWindowSubclass sc, const std::string& obj,
                                   TvoCustomThemeLink* link);
// These overloads differ only in the subclass enumeration of the first argument, so the compiler
// picks the one for the control's kind from the type of sc; obj is the object name looked up.
[[nodiscard]] bool IsObjectDefined(TvoHintSubclass sc, const std::string& obj,
                                   TvoCustomThemeLink* link);
[[nodiscard]] bool IsObjectDefined(TvoLabelSubclass sc, const std::string& obj,
                                   TvoCustomThemeLink* link);
[[nodiscard]] bool IsObjectDefined(TvoPanelSubclass sc, const std::string& obj,
                                   TvoCustomThemeLink* link);
[[nodiscard]] bool IsObjectDefined(TvoButtonSubclass sc, const std::string& obj,
                                   TvoCustomThemeLink* link);
[[nodiscard]] bool IsObjectDefined(TvoCheckSubclass sc, const std::string& obj,
                                   TvoCustomThemeLink* link);
[[nodiscard]] bool IsObjectDefined(TvoSplitterSubclass sc, const std::string& obj,
                                   TvoCustomThemeLink* link);
[[nodiscard]] bool IsObjectDefined(TvoScrollSubclass sc, const std::string& obj,
                                   TvoCustomThemeLink* link);
[[nodiscard]] bool IsObjectDefined(TvoProgressSubclass sc, const std::string& obj,
                                   TvoCustomThemeLink* link);
[[nodiscard]] bool IsObjectDefined(TvoTrackSubclass sc, const std::string& obj,
                                   TvoCustomThemeLink* link);
[[nodiscard]] bool IsObjectDefined(TvoHeaderSubclass sc, const std::string& obj,
                                   TvoCustomThemeLink* link);
[[nodiscard]] bool IsObjectDefined(TvoStatusSubclass sc, const std::string& obj,
                                   TvoCustomThemeLink* link);
[[nodiscard]] bool IsObjectDefined(TvoEditSubclass sc, const std::string& obj,
                                   TvoCustomThemeLink* link);
[[nodiscard]] bool IsObjectDefined(TvoGroupSubclass sc, const std::string& obj,
                                   TvoCustomThemeLink* link);
[[nodiscard]] bool IsObjectDefined(TvoMemoSubclass sc, const std::string& obj,
                                   TvoCustomThemeLink* link);
[[nodiscard]] bool IsObjectDefined(TvoBoxSubclass sc, const std::string& obj,
                                   TvoCustomThemeLink* link);
[[nodiscard]] bool IsObjectDefined(TvoMenuSubclass sc, const std::string& obj,
                                   TvoCustomThemeLink* link);
[[nodiscard]] bool IsObjectDefined(TvoDockSubclass sc, const std::string& obj,
                                   TvoCustomThemeLink* link);
[[nodiscard]] bool IsObjectDefined(TvoToolSubclass sc, const std::string& obj,
                                   TvoCustomThemeLink* link);
[[nodiscard]] bool IsObjectDefined(TvoBarDockSubclass sc, const std::string& obj,
                                   TvoCustomThemeLink* link);
[[nodiscard]] bool IsObjectDefined(TvoBarSubclass sc, const std::string& obj,
                                   TvoCustomThemeLink* link);
[[nodiscard]] bool IsObjectDefined(TvoTabSubclass sc, const std::string& obj,
                                   TvoCustomThemeLink* link);
[[nodiscard]] bool IsObjectDefined(TvoListSubclass sc, const std::string& obj,
                                   TvoCustomThemeLink* link);
[[nodiscard]] bool IsObjectDefined(TvoTreeSubclass sc, const std::string& obj,
                                   TvoCustomThemeLink* link);
// This is the last overload. A control kind with a new subclass enumeration needs its own
// overload, because a value of one enumeration type does not convert to another.
[[nodiscard]] bool IsObjectDefined(TvoGridSubclass sc, const std::string& obj,
                                   TvoCustomThemeLink* link);

// --- Parent backgrounds -------------------------------------------------------------------------

// Paints the request's area of the parent; the answer is not used.
using TvoBackgroundPainter = std::function<bool(TCanvas& canvas, const TvoBackground& request)>;

// Painters are registered per control class. The std::function is taken by value, so a lambda with
// captures can be moved in.
void RegisterDrawControlBackground(const vcl::TMetaClass& controlClass,
                                   TvoBackgroundPainter painter);
// Overloaded for a raw device context and for a canvas, so paint code working at either level can
// call it.
void DrawControlBackground(vcl::TControl* control, win::HDC dc);
void DrawControlBackground(vcl::TControl* control, TCanvas& canvas);

// --- Object and property stores -----------------------------------------------------------------

void AddObjectToStore(vcl::TPersistent* object);
void RemoveObjectFromStore(vcl::TPersistent* object);
void AssignFromStoredObject(vcl::TPersistent* object);
// The property store holds int values looked up by an object together with a name; adding, getting
// and removing all take the same pair.
void AddPropToStore(vcl::TObject* object, std::string_view name, int value);
[[nodiscard]] int GetPropFromStore(vcl::TObject* object, std::string_view name);
void RemovePropFromStore(vcl::TObject* object, std::string_view name);

// --- Picture conversions and info constructors --------------------------------------------------

// The conversion bitmap, replaced by the next conversion; never to be freed by the caller.
[[nodiscard]] TvoBitmap* GraphicToBitmap(vcl::TGraphic* graphic);
[[nodiscard]] TvoBitmap* ImagesToBitmap(vcl::TImageList* imageList, int index, bool enabled);

// Text can be described in two ways: raw draw-text flags packed into one UINT, or separate align,
// style and orientation values.
[[nodiscard]] TvoTextInfo TextInfo(const TRect& rect, const std::string& text, win::UINT flags);
[[nodiscard]] TvoTextInfo TextInfo(const TRect& rect, const std::string& text, TvoTextAlign align,
                                   TvoTextStyles style, TvoTextOrientation orientation);

[[nodiscard]] TvoGlyphInfo GlyphInfo();
// A glyph can come from a bitmap, a graphic or one image of an image list picked by index; each
// form takes the rectangle first.
[[nodiscard]] TvoGlyphInfo GlyphInfo(const TRect& rect, TvoBitmap* bitmap, TvoGlyphAlign align);
[[nodiscard]] TvoGlyphInfo GlyphInfo(const TRect& rect, vcl::TGraphic* graphic,
                                     TvoGlyphAlign align);
[[nodiscard]] TvoGlyphInfo GlyphInfo(const TRect& rect, vcl::TImageList* images, int index,
                                     bool enabled, TvoGlyphAlign align);

// Menu and tool glyph records also accept a built-in glyph value (TvoMenuGlyph, TvoToolGlyph) in
// place of a picture.
[[nodiscard]] TvoMenuGlyphInfo MenuGlyphInfo();
[[nodiscard]] TvoMenuGlyphInfo MenuGlyphInfo(const TRect& rect, TvoMenuGlyph glyph);
[[nodiscard]] TvoMenuGlyphInfo MenuGlyphInfo(const TRect& rect, vcl::TGraphic* graphic,
                                             TvoGlyphAlign align);
[[nodiscard]] TvoMenuGlyphInfo MenuGlyphInfo(const TRect& rect, vcl::TImageList* images, int index,
                                             bool enabled, TvoGlyphAlign align);
[[nodiscard]] TvoToolGlyphInfo ToolGlyphInfo();
[[nodiscard]] TvoToolGlyphInfo ToolGlyphInfo(const TRect& rect, TvoToolGlyph glyph);
[[nodiscard]] TvoToolGlyphInfo ToolGlyphInfo(const TRect& rect, vcl::TGraphic* graphic,
                                             TvoGlyphAlign align);
[[nodiscard]] TvoToolGlyphInfo ToolGlyphInfo(const TRect& rect, vcl::TImageList* images, int index,
                                             bool enabled, TvoGlyphAlign align);
// Unlike the menu and tool forms, list glyphs take no alignment.
[[nodiscard]] TvoListGlyphInfo ListGlyphInfo(const TRect& rect, TvoListGlyph glyph);
[[nodiscard]] TvoListGlyphInfo ListGlyphInfo(const TRect& rect, vcl::TGraphic* graphic);
[[nodiscard]] TvoListGlyphInfo ListGlyphInfo(const TRect& rect, vcl::TImageList* images, int index,
                                             bool enabled);

// Besides its rectangle, a window record takes a separate clip rectangle and the caption text.
[[nodiscard]] TvoWindowInfo WindowInfo(const TRect& rect, TvoWindowDrawStates states,
                                       TvoWindowButtons buttons, const TRect& clipRect,
                                       const std::string& caption, bool disabledNCArea);
[[nodiscard]] TvoWindowButtonInfo WindowButtonInfo(const TRect& rect,
                                                   TvoWindowButtonClass buttonClass,
                                                   TvoWindowButtonDrawState drawState,
                                                   TvoBitmap* glyph);
// The gripper takes a visibility flag instead of a draw state.
[[nodiscard]] TvoWindowGripperInfo WindowGripperInfo(const TRect& rect, bool visible);
[[nodiscard]] TvoButtonInfo ButtonInfo(const TRect& rect, TvoButtonDrawState drawState);
[[nodiscard]] TvoCheckInfo CheckInfo(const TRect& rect, TvoCheckDrawState drawState);
[[nodiscard]] TvoEditInfo EditInfo(const TRect& rect, TvoEditDrawState drawState);
// The argument order differs here: the draw state comes before the button class, whereas
// ScrollButtonInfo and most others take the class first.
[[nodiscard]] TvoEditButtonInfo EditButtonInfo(const TRect& rect, TvoEditButtonDrawState drawState,
                                               TvoEditButtonClass buttonClass);
[[nodiscard]] TvoScrollButtonInfo ScrollButtonInfo(const TRect& rect,
                                                   TvoScrollButtonClass buttonClass,
                                                   TvoScrollButtonDrawState drawState);
[[nodiscard]] TvoScrollAreaInfo ScrollAreaInfo(const TRect& rect, TvoScrollAreaClass areaClass,
                                               TvoScrollAreaDrawState drawState);
[[nodiscard]] TvoProgressInfo ProgressInfo(const TRect& rect, TvoProgressPart part,
                                           TvoProgressDrawState drawState);
[[nodiscard]] TvoPanelButtonInfo PanelButtonInfo(const TRect& rect, TvoPanelButtonClass buttonClass,
                                                 TvoPanelButtonDrawState drawState);
[[nodiscard]] TvoTrackBarInfo TrackBarInfo(const TRect& rect, TvoTrackBarClass barClass,
                                           TvoTrackBarDrawState drawState);
[[nodiscard]] TvoTrackThumbInfo TrackThumbInfo(const TRect& rect, TvoTrackThumbClass thumbClass,
                                               TvoTrackThumbDrawState drawState);
// The splitter button takes a class but no draw state, as does StatusPanelInfo below.
[[nodiscard]] TvoSplitterButtonInfo SplitterButtonInfo(const TRect& rect,
                                                       TvoSplitterButtonClass buttonClass);
// The group record takes a second rectangle for its caption, separate from the group's own
// rectangle.
[[nodiscard]] TvoGroupInfo GroupInfo(const TRect& rect, const TRect& captionRect,
                                     TvoGroupDrawState drawState);
[[nodiscard]] TvoMemoInfo MemoInfo(const TRect& rect, TvoMemoDrawState drawState);
[[nodiscard]] TvoBoxInfo BoxInfo(const TRect& rect, TvoBoxDrawState drawState);
[[nodiscard]] TvoTabItemInfo TabItemInfo(const TRect& rect, TvoTabItemClass itemClass,
                                         TvoTabItemDrawState drawState);
[[nodiscard]] TvoTabButtonInfo TabButtonInfo(const TRect& rect, TvoTabButtonClass buttonClass,
                                             TvoTabButtonDrawState drawState);
[[nodiscard]] TvoHeaderSectionInfo
HeaderSectionInfo(const TRect& rect, TvoSectionState sectionState, TvoSectionDrawState drawState);
[[nodiscard]] TvoStatusPanelInfo StatusPanelInfo(const TRect& rect, TvoStatusPanelClass panelClass);
[[nodiscard]] TvoBarButtonInfo BarButtonInfo(const TRect& rect, TvoBarButtonClass buttonClass,
                                             TvoBarButtonDrawState drawState);
[[nodiscard]] TvoBarItemInfo BarItemInfo(const TRect& rect, TvoBarItemClass itemClass,
                                         TvoBarItemDrawState drawState);
[[nodiscard]] TvoMenuItemInfo MenuItemInfo(const TRect& rect, TvoMenuItemClass itemClass,
                                           TvoMenuItemDrawState drawState);
[[nodiscard]] TvoToolItemInfo ToolItemInfo(const TRect& rect, TvoToolItemClass itemClass,
                                           TvoToolItemDrawState drawState);
// List and tree items take only a rectangle and a draw state; only the grid form adds an item
// class, and it comes after the draw state.
[[nodiscard]] TvoListItemInfo ListItemInfo(const TRect& rect, TvoListItemDrawState drawState);
[[nodiscard]] TvoTreeItemInfo TreeItemInfo(const TRect& rect, TvoTreeItemDrawState drawState);
[[nodiscard]] TvoGridItemInfo GridItemInfo(const TRect& rect, TvoGridItemDrawState drawState,
                                           TvoGridItemClass itemClass);
// The records that carry only a rectangle.
template <class Info> [[nodiscard]] Info RectInfo(const TRect& rect) {
    // Info must be default-constructible and have a Rect field assignable from TRect; every other
    // field keeps the value default construction gives it. For a rectangle r, RectInfo<Info>(r)
    // equals a default Info whose Rect is r.
    Info info;
    info.Rect = rect;
    return info;
}

} // namespace vo
