// TvoTheme, the abstract theme: the drawing contract of every element kind with the base
// answers a concrete theme inherits, and the metaclass through which the registry creates
// themes and asks a theme class about itself without an instance.
#pragma once

#include "platform/vcl/persistent.h"
#include "skin/theme/theme_records.h"
#include "skin/theme/theme_scale.h"
#include "skin/theme/theme_tables.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vcl {
// Only references to TCanvas and TStream appear in this header, so forward declarations suffice.
class TCanvas;
class TStream;
} // namespace vcl

namespace vo {

// Declared ahead so that the metaclass can name std::unique_ptr<TvoTheme> before the class is
// defined.
class TvoTheme;

// Where the placeholder look's arrows point.
enum class TvoArrowDirection : std::uint8_t { Up, Down, Left, Right };

// The class-level operations of a theme class. Every theme class declares its metaclass with
// TvoThemeClassOf, so these answer for the class that the object really is.
class TvoThemeClass : public vcl::TMetaClass {
public:
    using vcl::TMetaClass::TMetaClass;

    // Creates a theme of the class this metaclass stands for. In TvoThemeClassOf that is a
    // default-constructed T, whose constructor has already run its reset. CreateCopy builds its
    // copies through this.
    [[nodiscard]] virtual std::unique_ptr<TvoTheme> NewTheme() const = 0;
    // The class-level name, "Default" for the base class. It is separate from an instance's
    // ThemeName, which starts as "Default theme".
    [[nodiscard]] virtual std::string GetThemeName() const = 0;
    // The class-level configuration, a value-initialised TvoThemeConfig for the base class.
    [[nodiscard]] virtual TvoThemeConfig GetThemeConfig() const = 0;
    // Looks at the stream from its position; the caller restores the position.
    [[nodiscard]] virtual bool CheckStream(vcl::TStream& stream) const = 0;
};

// The metaclass of theme class T; T answers the class-level operations with static functions
// (a class that does not declare its own inherits its base's).
template <class T> class TvoThemeClassOf : public vcl::TClassOf<T, TvoThemeClass> {
public:
    using vcl::TClassOf<T, TvoThemeClass>::TClassOf;

    // T must be default-constructible and convertible to TvoTheme. The caller receives sole
    // ownership of the new theme.
    [[nodiscard]] std::unique_ptr<TvoTheme> NewTheme() const override {
        return std::make_unique<T>();
    }
    // T::GetThemeName is bound at compile time to the T the template was instantiated with, not
    // looked up through the object.
    [[nodiscard]] std::string GetThemeName() const override { return T::GetThemeName(); }
    [[nodiscard]] TvoThemeConfig GetThemeConfig() const override { return T::GetThemeConfig(); }
    // TvoTheme::CheckStream answers false, so a class that inherits it recognises no stream.
    [[nodiscard]] bool CheckStream(vcl::TStream& stream) const override {
        return T::CheckStream(stream);
    }
};

// Declares the class identity of a theme class; its metaclass is a TvoThemeClassOf.
#define VO_DECLARE_THEME_CLASS(ClassName_)                                                         \
public:                                                                                            \
    static const ::vo::TvoThemeClass& StaticClass();                                               \
    [[nodiscard]] const ::vcl::TMetaClass& ClassType() const override {                            \
        return StaticClass();                                                                      \
    }

// Holds only its owner; themes that draw through helper objects extend it.
class TvoThemeDrawing {
public:
    // Each helper of a theme keeps a plain back pointer to it. The theme owns the helper through a
    // unique_ptr, so the pointer stays valid for the helper's whole life.
    explicit TvoThemeDrawing(TvoTheme* theme) : m_Theme(theme) {}
    // The owner given at construction; nothing here changes it.
    [[nodiscard]] TvoTheme* Theme() const { return m_Theme; }

private:
    // Non-owning back pointer to the theme that owns this object.
    TvoTheme* m_Theme;
};

// Owned by a theme, yet its GetMargin measures the current theme, not this owner.
class TvoThemeMetrics {
public:
    // Stores the owner only; all the work happens in GetMargin.
    explicit TvoThemeMetrics(TvoTheme* theme) : m_Theme(theme) {}
    [[nodiscard]] TvoTheme* Theme() const { return m_Theme; }
    // The frame widths of the current theme's window of that kind, (0, 0, 0, 0) without one.
    [[nodiscard]] TqtlMargin GetMargin(TqtlMarginId id) const;

private:
    // Non-owning back pointer, which GetMargin does not read.
    TvoTheme* m_Theme;
};

using vcl::TCanvas;

// A theme owns six helper objects, each holding a back pointer to it. ResetTheme rebuilds the
// tables from defaults plus the hue and brightness shift. Every element query takes a subclass and
// an object name, and the base class answers with fixed values.
class TvoTheme : public vcl::TPersistent {
public:
    // Declared by hand here, the way VO_DECLARE_THEME_CLASS declares it for a derived class.
    static const TvoThemeClass& StaticClass();
    // A class that uses VO_DECLARE_THEME_CLASS overrides this, so the metaclass returned is that
    // of the object's real class.
    [[nodiscard]] const vcl::TMetaClass& ClassType() const override { return StaticClass(); }
    // The static_cast holds only while ClassType returns a TvoThemeClass, as TvoTheme's own
    // version and every VO_DECLARE_THEME_CLASS version do.
    [[nodiscard]] const TvoThemeClass& ThemeClass() const {
        return static_cast<const TvoThemeClass&>(ClassType());
    }

    // Builds all the helper objects, then resets the tables once with TvoTheme's own ResetTheme.
    TvoTheme();
    // Declared override, so destroying a derived theme through a TvoTheme or TPersistent pointer
    // runs the derived destructor.
    ~TvoTheme() override;

    // These accessors return pointers owned by the theme. They are non-null from construction on
    // and valid until the theme is destroyed; the caller must not delete them.
    [[nodiscard]] TvoThemeColors* Colors() const { return m_Colors.get(); }
    [[nodiscard]] TvoThemeFonts* Fonts() const { return m_Fonts.get(); }
    // The last shift given to a ChangeTheme... call; 0, the starting value, means no shift.
    [[nodiscard]] int Hue() const { return m_Hue; }
    [[nodiscard]] int Brightness() const { return m_Brightness; }
    [[nodiscard]] const std::string& ThemeName() const { return m_ThemeName; }
    // Renaming runs no reset; Assign carries this name over to the target.
    void SetThemeName(const std::string& value) { m_ThemeName = value; }
    [[nodiscard]] const std::string& FileName() const { return m_FileName; }
    // The base storage methods ignore this name, and Assign does not copy it.
    void SetFileName(const std::string& value) { m_FileName = value; }
    [[nodiscard]] TvoThemeSysColors* SysColors() const { return m_SysColors.get(); }
    [[nodiscard]] TvoThemeDrawing* Drawing() const { return m_Drawing.get(); }
    [[nodiscard]] TvoThemeMetrics* Metrics() const { return m_Metrics.get(); }
    [[nodiscard]] TvoThemeOptions* Options() const { return m_Options.get(); }

    // A new theme of this theme's registered class with this theme assigned; null when the
    // registry has no class of that name.
    [[nodiscard]] std::unique_ptr<TvoTheme> CreateCopy() const;

    // Each of the three stores its value and runs ResetTheme only when a value actually changes.
    void ChangeThemeHue(int hue);
    void ChangeThemeBrightness(int brightness);
    void ChangeThemeHueAndBrightness(int hue, int brightness);

    // --- Assignment ---
    void Assign(const vcl::TPersistent* source) override;

    // --- Table resets ---
    virtual void ResetThemeColors();
    // The base version reads each row and writes it back shifted; it does not restore the rows to
    // any default first.
    virtual void ResetThemeSysColors();
    // Restores the listed fonts and recolours every font. Density fitting is left to the caller,
    // as ResetTheme and SetFontPixelsPerInch both do next.
    virtual void ResetThemeFonts();
    // The base version assigns the table font for `id` to `font` and ignores objectName.
    virtual void SetFontForObject(vcl::TFont& font, TvoThemeFont id, const std::string& objectName);

    // --- Class operations (called through the metaclass) ---
    [[nodiscard]] static std::string GetThemeName() { return "Default"; }
    // For the base class: an empty configuration, and no stream is recognised.
    [[nodiscard]] static TvoThemeConfig GetThemeConfig() { return {}; }
    [[nodiscard]] static bool CheckStream(vcl::TStream&) { return false; }

    // --- Storage: true when something was loaded or saved ---
    virtual bool LoadFromStream(vcl::TStream& stream);
    // The base versions answer false and neither read nor write anything.
    virtual bool SaveToStream(vcl::TStream& stream);
    virtual bool LoadFromFile(const std::string& fileName);
    virtual bool SaveToFile(const std::string& fileName);

    // --- Reset and text ---
    virtual void ResetTheme();
    // Reduces a theme drawn for a denser screen by `factor`, once, right after it was loaded; a
    // theme without images of its own has nothing to reduce.
    virtual void ReduceToScreen(TSkinScaleFactor /*factor*/) {}
    // The density at which the theme's fonts, given in points as a skin gives them, become pixel
    // heights: that of the screen the theme is shown on (96 unless told).
    [[nodiscard]] int FontPixelsPerInch() const { return m_FontPixelsPerInch; }
    // Values of 0 or below, and the current value, are ignored. Any other value resets and refits
    // the font table at once.
    void SetFontPixelsPerInch(int pixelsPerInch);
    virtual void DrawThemeText(TCanvas& canvas, const TvoTextInfo& info);

    // --- Window ---
    [[nodiscard]] virtual bool IsWindowDefined(TvoWindowSubclass sc, const std::string& obj);
    [[nodiscard]] virtual win::HRGN WindowGetRegion(TvoWindowSubclass sc, const TRect& rect,
                                                    const std::string& obj);
    [[nodiscard]] virtual TvoWindowHitTest WindowGetHitTest(TvoWindowSubclass sc,
                                                            const TvoWindowInfo& info, int x, int y,
                                                            const std::string& obj);
    // The base frame is 4 pixels on the left, right and bottom and 22 on top.
    // TvoThemeMetrics::GetMargin derives the frame widths from this.
    [[nodiscard]] virtual TRect WindowGetClientRect(TvoWindowSubclass sc, const TRect& rect,
                                                    const std::string& obj);
    [[nodiscard]] virtual TRect WindowGetTitleRect(TvoWindowSubclass sc, const TvoWindowInfo& info,
                                                   const std::string& obj);
    [[nodiscard]] virtual TRect WindowGetButtonRect(TvoWindowSubclass sc, const TvoWindowInfo& info,
                                                    TvoWindowButtonClass button,
                                                    const std::string& obj);
    // The drawing calls take the same subclass and object name as the queries, plus a canvas and
    // an info record describing the part to draw.
    virtual void WindowDraw(TvoWindowSubclass sc, TCanvas& canvas, const TvoWindowInfo& info,
                            const std::string& obj);
    virtual void WindowDrawClient(TvoWindowSubclass sc, TCanvas& canvas, const TRect& rect,
                                  const std::string& obj);
    virtual void WindowDrawText(TvoWindowSubclass sc, TCanvas& canvas, const TvoWindowInfo& info,
                                const TRect& rect, const std::string& obj);
    virtual void WindowDrawButton(TvoWindowSubclass sc, TCanvas& canvas,
                                  const TvoWindowButtonInfo& info, const std::string& obj);
    virtual void WindowDrawGripper(TvoWindowSubclass sc, TCanvas& canvas,
                                   const TvoWindowGripperInfo& info, const std::string& obj);

    // --- Hint ---
    [[nodiscard]] virtual bool IsHintDefined(TvoHintSubclass sc, const std::string& obj);
    // Base: the hint rectangle inset by 10 horizontally and 13 vertically.
    [[nodiscard]] virtual TRect HintGetClientRect(TvoHintSubclass sc, TCanvas& canvas,
                                                  const TvoHintInfo& info, const std::string& obj);
    virtual void HintDraw(TvoHintSubclass sc, TCanvas& canvas, const TvoHintInfo& info,
                          const std::string& obj);

    // --- Label ---
    [[nodiscard]] virtual bool IsLabelDefined(TvoLabelSubclass sc, const std::string& obj);
    // Base: true.
    [[nodiscard]] virtual bool IsLabelTransparent(TvoLabelSubclass sc, const std::string& obj);
    // The label info is taken by value, unlike the const references of the other draw calls, so an
    // override may change its own copy.
    virtual void LabelDrawText(TvoLabelSubclass sc, TCanvas& canvas, TvoLabelInfo info,
                               const TvoTextInfo& text, const std::string& obj);

    // --- Panel ---
    [[nodiscard]] virtual bool IsPanelDefined(TvoPanelSubclass sc, const std::string& obj);
    [[nodiscard]] virtual bool IsPanelTransparent(TvoPanelSubclass sc, const std::string& obj);
    // Base: the panel rectangle unchanged.
    [[nodiscard]] virtual TRect PanelGetClientRect(TvoPanelSubclass sc, const TvoPanelInfo& info,
                                                   const std::string& obj);
    virtual void PanelDraw(TvoPanelSubclass sc, TCanvas& canvas, const TvoPanelInfo& info,
                           const std::string& obj);
    virtual void PanelDrawButton(TvoPanelSubclass sc, TCanvas& canvas,
                                 const TvoPanelButtonInfo& info, const std::string& obj);
    virtual void PanelDrawText(TvoPanelSubclass sc, TCanvas& canvas, const TvoPanelInfo& info,
                               const TvoTextInfo& text, const std::string& obj);

    // --- Button ---
    [[nodiscard]] virtual bool IsButtonDefined(TvoButtonSubclass sc, const std::string& obj);
    [[nodiscard]] virtual bool IsButtonTransparent(TvoButtonSubclass sc, const std::string& obj);
    virtual void ButtonDraw(TvoButtonSubclass sc, TCanvas& canvas, const TvoButtonInfo& info,
                            const std::string& obj);
    virtual void ButtonDrawText(TvoButtonSubclass sc, TCanvas& canvas, const TvoButtonInfo& info,
                                const TvoTextInfo& text, const std::string& obj);
    virtual void ButtonDrawGlyph(TvoButtonSubclass sc, TCanvas& canvas, const TvoButtonInfo& info,
                                 const TvoGlyphInfo& glyph, const std::string& obj);

    // --- Check ---
    [[nodiscard]] virtual bool IsCheckDefined(TvoCheckSubclass sc, const std::string& obj);
    // Base: true.
    [[nodiscard]] virtual bool IsCheckTransparent(TvoCheckSubclass sc, const std::string& obj);
    virtual void CheckDraw(TvoCheckSubclass sc, TCanvas& canvas, const TvoCheckInfo& info,
                           const std::string& obj);
    virtual void CheckDrawText(TvoCheckSubclass sc, TCanvas& canvas, const TvoCheckInfo& info,
                               const TvoTextInfo& text, const std::string& obj);
    // Base: 13 by 13.
    [[nodiscard]] virtual TSize CheckGetSize(TvoCheckSubclass sc, const std::string& obj);

    // --- Splitter ---
    [[nodiscard]] virtual bool IsSplitterDefined(TvoSplitterSubclass sc, const std::string& obj);
    // Base: false.
    [[nodiscard]] virtual bool IsSplitterTransparent(TvoSplitterSubclass sc,
                                                     const std::string& obj);
    virtual void SplitterDraw(TvoSplitterSubclass sc, TCanvas& canvas, const TvoSplitterInfo& info,
                              const std::string& obj);

    // --- Scroll ---
    [[nodiscard]] virtual bool IsScrollDefined(TvoScrollSubclass sc, const std::string& obj);
    [[nodiscard]] virtual bool IsScrollTransparent(TvoScrollSubclass sc, const std::string& obj);
    virtual void ScrollDraw(TvoScrollSubclass sc, TCanvas& canvas, const TvoScrollInfo& info,
                            const std::string& obj);
    virtual void ScrollDrawButton(TvoScrollSubclass sc, TCanvas& canvas,
                                  const TvoScrollButtonInfo& info, const std::string& obj);
    virtual void ScrollDrawArea(TvoScrollSubclass sc, TCanvas& canvas,
                                const TvoScrollAreaInfo& info, const std::string& obj);

    // --- Progress ---
    [[nodiscard]] virtual bool IsProgressDefined(TvoProgressSubclass sc, const std::string& obj);
    [[nodiscard]] virtual bool IsProgressTransparent(TvoProgressSubclass sc,
                                                     const std::string& obj);
    // Base: the rectangle unchanged.
    [[nodiscard]] virtual TRect ProgressGetClientRect(TvoProgressSubclass sc,
                                                      const TvoProgressInfo& info,
                                                      const std::string& obj);
    virtual void ProgressDraw(TvoProgressSubclass sc, TCanvas& canvas, const TvoProgressInfo& info,
                              const std::string& obj);

    // --- Track ---
    [[nodiscard]] virtual bool IsTrackDefined(TvoTrackSubclass sc, const std::string& obj);
    // Base: true.
    [[nodiscard]] virtual bool IsTrackTransparent(TvoTrackSubclass sc, const std::string& obj);
    virtual void TrackDraw(TvoTrackSubclass sc, TCanvas& canvas, const TvoTrackInfo& info,
                           const std::string& obj);
    virtual void TrackBarDraw(TvoTrackSubclass sc, TCanvas& canvas, const TvoTrackBarInfo& info,
                              const std::string& obj);
    virtual void TrackDrawThumb(TvoTrackSubclass sc, TCanvas& canvas, const TvoTrackThumbInfo& info,
                                const std::string& obj);
    // Base: (0, 0).
    [[nodiscard]] virtual TPoint TrackGetThumbSize(TvoTrackSubclass sc, TCanvas& canvas,
                                                   const TvoTrackThumbInfo& info,
                                                   const std::string& obj);

    // --- Header ---
    [[nodiscard]] virtual bool IsHeaderDefined(TvoHeaderSubclass sc, const std::string& obj);
    [[nodiscard]] virtual bool IsHeaderTransparent(TvoHeaderSubclass sc, const std::string& obj);
    virtual void HeaderDraw(TvoHeaderSubclass sc, TCanvas& canvas, const TvoHeaderInfo& info,
                            const std::string& obj);
    virtual void HeaderDrawSection(TvoHeaderSubclass sc, TCanvas& canvas,
                                   const TvoHeaderSectionInfo& info, const std::string& obj);
    virtual void HeaderDrawText(TvoHeaderSubclass sc, TCanvas& canvas,
                                const TvoHeaderSectionInfo& info, const TvoTextInfo& text,
                                const std::string& obj);
    virtual void HeaderDrawGlyph(TvoHeaderSubclass sc, TCanvas& canvas,
                                 const TvoHeaderSectionInfo& info, const TvoGlyphInfo& glyph,
                                 const std::string& obj);

    // --- Status ---
    [[nodiscard]] virtual bool IsStatusDefined(TvoStatusSubclass sc, const std::string& obj);
    [[nodiscard]] virtual bool IsStatusTransparent(TvoStatusSubclass sc, const std::string& obj);
    // Base: inset by 5 horizontally and 2 vertically.
    [[nodiscard]] virtual TRect StatusGetClientRect(TvoStatusSubclass sc, const TvoStatusInfo& info,
                                                    const std::string& obj);
    virtual void StatusDraw(TvoStatusSubclass sc, TCanvas& canvas, const TvoStatusInfo& info,
                            const std::string& obj);
    virtual void StatusDrawPanel(TvoStatusSubclass sc, TCanvas& canvas,
                                 const TvoStatusPanelInfo& info, const std::string& obj);
    virtual void StatusDrawText(TvoStatusSubclass sc, TCanvas& canvas,
                                const TvoStatusPanelInfo& info, const TvoTextInfo& text,
                                const std::string& obj);
    virtual void StatusDrawGlyph(TvoStatusSubclass sc, TCanvas& canvas,
                                 const TvoStatusPanelInfo& info, const TvoGlyphInfo& glyph,
                                 const std::string& obj);

    // --- Edit ---
    [[nodiscard]] virtual bool IsEditDefined(TvoEditSubclass sc, const std::string& obj);
    [[nodiscard]] virtual bool IsEditTransparent(TvoEditSubclass sc, const std::string& obj);
    // Base: inset by 3 on every side.
    [[nodiscard]] virtual TRect EditGetClientRect(TvoEditSubclass sc, TCanvas& canvas,
                                                  const TvoEditInfo& info, const std::string& obj);
    virtual void EditDraw(TvoEditSubclass sc, TCanvas& canvas, const TvoEditInfo& info,
                          const std::string& obj);
    virtual void EditDrawButton(TvoEditSubclass sc, TCanvas& canvas, const TvoEditButtonInfo& info,
                                const std::string& obj);

    // --- Group ---
    [[nodiscard]] virtual bool IsGroupDefined(TvoGroupSubclass sc, const std::string& obj);
    // Base: true.
    [[nodiscard]] virtual bool IsGroupTransparent(TvoGroupSubclass sc, const std::string& obj);
    // Base: the rectangle unchanged.
    [[nodiscard]] virtual TRect GroupGetClientRect(TvoGroupSubclass sc, const TvoGroupInfo& info,
                                                   const std::string& obj);
    virtual void GroupDraw(TvoGroupSubclass sc, TCanvas& canvas, const TvoGroupInfo& info,
                           const std::string& obj);
    virtual void GroupDrawText(TvoGroupSubclass sc, TCanvas& canvas, const TvoGroupInfo& info,
                               const TvoTextInfo& text, const std::string& obj);

    // --- Memo ---
    [[nodiscard]] virtual bool IsMemoDefined(TvoMemoSubclass sc, const std::string& obj);
    [[nodiscard]] virtual bool IsMemoTransparent(TvoMemoSubclass sc, const std::string& obj);
    // Base: the rectangle unchanged.
    [[nodiscard]] virtual TRect MemoGetClientRect(TvoMemoSubclass sc, TCanvas& canvas,
                                                  const TvoMemoInfo& info, const std::string& obj);
    virtual void MemoDraw(TvoMemoSubclass sc, TCanvas& canvas, const TvoMemoInfo& info,
                          const std::string& obj);

    // --- Box ---
    [[nodiscard]] virtual bool IsBoxDefined(TvoBoxSubclass sc, const std::string& obj);
    [[nodiscard]] virtual bool IsBoxTransparent(TvoBoxSubclass sc, const std::string& obj);
    // Base: the rectangle unchanged.
    [[nodiscard]] virtual TRect BoxGetClientRect(TvoBoxSubclass sc, TCanvas& canvas,
                                                 const TvoBoxInfo& info, const std::string& obj);
    virtual void BoxDraw(TvoBoxSubclass sc, TCanvas& canvas, const TvoBoxInfo& info,
                         const std::string& obj);

    // --- Menu ---
    [[nodiscard]] virtual bool IsMenuDefined(TvoMenuSubclass sc, const std::string& obj);
    [[nodiscard]] virtual bool IsMenuTransparent(TvoMenuSubclass sc, const std::string& obj);
    // Base: inset by 3 horizontally and 5 vertically.
    [[nodiscard]] virtual TRect MenuGetClientRect(TvoMenuSubclass sc, const TvoMenuInfo& info,
                                                  const std::string& obj);
    virtual void MenuDraw(TvoMenuSubclass sc, TCanvas& canvas, const TvoMenuInfo& info,
                          const std::string& obj);
    virtual void MenuDrawItem(TvoMenuSubclass sc, TCanvas& canvas, const TvoMenuItemInfo& info,
                              const std::string& obj);
    virtual void MenuDrawItemText(TvoMenuSubclass sc, TCanvas& canvas, const TvoMenuItemInfo& info,
                                  const TvoTextInfo& text, const std::string& obj);
    virtual void MenuDrawItemGlyph(TvoMenuSubclass sc, TCanvas& canvas, const TvoMenuItemInfo& info,
                                   const TvoMenuGlyphInfo& glyph, const std::string& obj);

    // --- Dock ---
    [[nodiscard]] virtual bool IsDockDefined(TvoDockSubclass sc, const std::string& obj);
    // The dock, tool and bar-dock kinds have no transparency query. Base: the dock rectangle
    // unchanged.
    [[nodiscard]] virtual TRect DockGetClientRect(TvoDockSubclass sc, const TvoDockInfo& info,
                                                  const std::string& obj);
    virtual void DockDraw(TvoDockSubclass sc, TCanvas& canvas, const TvoDockInfo& info,
                          const std::string& obj);

    // --- Tool ---
    [[nodiscard]] virtual bool IsToolDefined(TvoToolSubclass sc, const std::string& obj);
    // Base: inset by 2 on every side, plus 9 more on the left.
    [[nodiscard]] virtual TRect ToolGetClientRect(TvoToolSubclass sc, const TvoToolInfo& info,
                                                  const std::string& obj);
    virtual void ToolDraw(TvoToolSubclass sc, TCanvas& canvas, const TvoToolInfo& info,
                          const std::string& obj);
    virtual void ToolDrawItem(TvoToolSubclass sc, TCanvas& canvas, const TvoToolItemInfo& info,
                              const std::string& obj);
    virtual void ToolDrawItemText(TvoToolSubclass sc, TCanvas& canvas, const TvoToolItemInfo& info,
                                  const TvoTextInfo& text, const std::string& obj);
    virtual void ToolDrawItemGlyph(TvoToolSubclass sc, TCanvas& canvas, const TvoToolItemInfo& info,
                                   const TvoToolGlyphInfo& glyph, const std::string& obj);

    // --- BarDock ---
    [[nodiscard]] virtual bool IsBarDockDefined(TvoBarDockSubclass sc, const std::string& obj);
    // Base: inset by 3 on every side.
    [[nodiscard]] virtual TRect BarDockGetClientRect(TvoBarDockSubclass sc, TCanvas& canvas,
                                                     const TvoBarDockInfo& info,
                                                     const std::string& obj);
    virtual void BarDockDraw(TvoBarDockSubclass sc, TCanvas& canvas, const TvoBarDockInfo& info,
                             const std::string& obj);

    // --- Bar ---
    [[nodiscard]] virtual bool IsBarDefined(TvoBarSubclass sc, const std::string& obj);
    [[nodiscard]] virtual bool IsBarTransparent(TvoBarSubclass sc, const std::string& obj);
    // Base: the rectangle unchanged.
    [[nodiscard]] virtual TRect BarGetClientRect(TvoBarSubclass sc, TCanvas& canvas,
                                                 const TvoBarInfo& info, const std::string& obj);
    virtual void BarDraw(TvoBarSubclass sc, TCanvas& canvas, const TvoBarInfo& info,
                         const std::string& obj);
    virtual void BarDrawCaption(TvoBarSubclass sc, TCanvas& canvas, const TvoBarCaptionInfo& info,
                                const std::string& obj);
    virtual void BarDrawButton(TvoBarSubclass sc, TCanvas& canvas, const TvoBarButtonInfo& info,
                               const std::string& obj);
    virtual void BarDrawItem(TvoBarSubclass sc, TCanvas& canvas, const TvoBarItemInfo& info,
                             const std::string& obj);
    virtual void BarDrawText(TvoBarSubclass sc, TCanvas& canvas, const TvoTextInfo& text,
                             const std::string& obj);

    // --- Tab ---
    [[nodiscard]] virtual bool IsTabDefined(TvoTabSubclass sc, const std::string& obj);
    // Base: true.
    [[nodiscard]] virtual bool IsTabTransparent(TvoTabSubclass sc, const std::string& obj);
    // Base: the rectangle unchanged.
    [[nodiscard]] virtual TRect TabGetClientRect(TvoTabSubclass sc, const TvoTabInfo& info,
                                                 const std::string& obj);
    virtual void TabDraw(TvoTabSubclass sc, TCanvas& canvas, const TvoTabInfo& info,
                         const std::string& obj);
    virtual void TabDrawItem(TvoTabSubclass sc, TCanvas& canvas, const TvoTabItemInfo& info,
                             const std::string& obj);
    virtual void TabDrawButton(TvoTabSubclass sc, TCanvas& canvas, const TvoTabButtonInfo& info,
                               const std::string& obj);
    virtual void TabDrawText(TvoTabSubclass sc, TCanvas& canvas, const TvoTabItemInfo& info,
                             const TvoTextInfo& text, const std::string& obj);
    virtual void TabDrawGlyph(TvoTabSubclass sc, TCanvas& canvas, const TvoTabItemInfo& info,
                              const TvoGlyphInfo& glyph, const std::string& obj);

    // --- List ---
    [[nodiscard]] virtual bool IsListDefined(TvoListSubclass sc, const std::string& obj);
    [[nodiscard]] virtual bool IsListTransparent(TvoListSubclass sc, const std::string& obj);
    // Base: inset by 4 horizontally and 5 vertically.
    [[nodiscard]] virtual TRect ListGetClientRect(TvoListSubclass sc, const TvoListInfo& info,
                                                  const std::string& obj);
    virtual void ListDraw(TvoListSubclass sc, TCanvas& canvas, const TvoListInfo& info,
                          const std::string& obj);
    virtual void ListDrawColumn(TvoListSubclass sc, TCanvas& canvas, const TvoListColumnInfo& info,
                                const std::string& obj);
    virtual void ListDrawItem(TvoListSubclass sc, TCanvas& canvas, const TvoListItemInfo& info,
                              const std::string& obj);
    virtual void ListDrawText(TvoListSubclass sc, TCanvas& canvas, const TvoListItemInfo& info,
                              const TvoTextInfo& text, const std::string& obj);
    virtual void ListDrawGlyph(TvoListSubclass sc, TCanvas& canvas, const TvoListItemInfo& info,
                               const TvoListGlyphInfo& glyph, const std::string& obj);

    // --- Tree ---
    [[nodiscard]] virtual bool IsTreeDefined(TvoTreeSubclass sc, const std::string& obj);
    [[nodiscard]] virtual bool IsTreeTransparent(TvoTreeSubclass sc, const std::string& obj);
    // Base: inset by 2 on every side.
    [[nodiscard]] virtual TRect TreeGetClientRect(TvoTreeSubclass sc, const TvoTreeInfo& info,
                                                  const std::string& obj);
    virtual void TreeDraw(TvoTreeSubclass sc, TCanvas& canvas, const TvoTreeInfo& info,
                          const std::string& obj);
    virtual void TreeDrawItem(TvoTreeSubclass sc, TCanvas& canvas, const TvoTreeItemInfo& info,
                              const std::string& obj);
    virtual void TreeDrawText(TvoTreeSubclass sc, TCanvas& canvas, const TvoTreeItemInfo& info,
                              const TvoTextInfo& text, const std::string& obj);
    virtual void TreeDrawGlyph(TvoTreeSubclass sc, TCanvas& canvas, const TvoTreeItemInfo& info,
                               const TvoGlyphInfo& glyph, const std::string& obj);

    // --- Grid ---
    [[nodiscard]] virtual bool IsGridDefined(TvoGridSubclass sc, const std::string& obj);
    [[nodiscard]] virtual bool IsGridTransparent(TvoGridSubclass sc, const std::string& obj);
    // Base: inset by 2 on every side.
    [[nodiscard]] virtual TRect GridGetClientRect(TvoGridSubclass sc, const TvoGridInfo& info,
                                                  const std::string& obj);
    virtual void GridDraw(TvoGridSubclass sc, TCanvas& canvas, const TvoGridInfo& info,
                          const std::string& obj);
    virtual void GridDrawItem(TvoGridSubclass sc, TCanvas& canvas, const TvoGridItemInfo& info,
                              const std::string& obj);
    virtual void GridDrawText(TvoGridSubclass sc, TCanvas& canvas, const TvoGridItemInfo& info,
                              const TvoTextInfo& text, const std::string& obj);
    virtual void GridDrawGlyph(TvoGridSubclass sc, TCanvas& canvas, const TvoGridItemInfo& info,
                               const TvoGlyphInfo& glyph, const std::string& obj);

    // --- Object queries ---
    [[nodiscard]] virtual TRect GetBounds(const std::string& obj);
    // Base: clNone for every object.
    [[nodiscard]] virtual vcl::TColor CustomColor(const std::string& obj);

protected:
    // The placeholder look of elements that a concrete theme leaves to this class.
    void PlaceholderFrame(TCanvas& canvas, const TRect& rect, TvoThemeColor face, bool sunken);
    void PlaceholderButton(TCanvas& canvas, const TRect& rect, TvoThemeColor face, bool pressed);
    void PlaceholderArrow(TCanvas& canvas, const TRect& rect, TvoArrowDirection direction,
                          vcl::TColor color);
    void PlaceholderCaption(TCanvas& canvas, const TRect& rect, bool active);

private:
    // Scales each font whose density differs from m_FontPixelsPerInch. Only ResetTheme and
    // SetFontPixelsPerInch call it, each right after the font reset.
    void FitFontsToDensity();

    // The colour table. It and the other table holders are created in the constructor's
    // initialiser list and live as long as the theme.
    std::unique_ptr<TvoThemeColors> m_Colors;
    std::unique_ptr<TvoThemeFonts> m_Fonts;
    // Hue and brightness start at 0, so the constructor's reset leaves the colour and
    // system-colour tables unshifted.
    int m_Hue = 0;
    int m_Brightness = 0;
    // The density the font heights are fitted to. SetFontPixelsPerInch stores only positive values
    // here.
    int m_FontPixelsPerInch = vcl::kDefaultPixelsPerInch;
    // The instance name. It differs from the class-level "Default" that GetThemeName returns, and
    // Assign copies it.
    std::string m_ThemeName = "Default theme";
    // Empty until set; neither the base storage nor Assign touches it.
    std::string m_FileName;
    // Declared after the strings, yet still created in the initialiser list before the
    // constructor's reset reads it.
    std::unique_ptr<TvoThemeSysColors> m_SysColors;
    // The drawing helper holds only the back pointer, and Assign leaves it alone.
    std::unique_ptr<TvoThemeDrawing> m_Drawing;
    // The metrics helper; Assign leaves it alone too.
    std::unique_ptr<TvoThemeMetrics> m_Metrics;
    // The options, which Assign copies from the source theme.
    std::unique_ptr<TvoThemeOptions> m_Options;
};

// Caption-button hit codes.
[[nodiscard]] TvoWindowHitTest WindowButtonToHitTest(TvoWindowButtonClass button);

} // namespace vo
