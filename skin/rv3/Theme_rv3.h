// Unit Theme_rv3: TVoSkinFile, the theme that draws every element from a loaded skin file. It
// keeps the skin as loaded and a working copy with the hue and brightness shift applied, and a
// table of default objects per element taken from the working copy. Controls name an object of
// the skin or "default"; a name the skin does not hold falls back to the element's default.
#pragma once

#include "skin/rv3/Theme_rv3objects.h"
#include "skin/theme/Vo_theme.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace vo {

// Element groups below pair an Is...Defined query with geometry and drawing overrides, and each
// element override takes the control's object name as its last argument.
class TVoSkinFile : public TvoTheme {
    VO_DECLARE_THEME_CLASS(TVoSkinFile)
public:
    // The element table. The plain slots point into the working skin; the copies are owned.
    // The element table's slots.
    static constexpr int kSlotForm = 0;
    // The Form block fills slots 0 to 4 in the same order TWindowSlots lists its fields: form,
    // client, layout, buttons, client copy.
    static constexpr int kSlotFormClient = 1; // the empty object that replaces the client of "Form"
    static constexpr int kSlotFormLayout = 2; // copy: caption-button layout and hit tests
    static constexpr int kSlotFormButtons = 3;    // copy: caption-button drawing
    static constexpr int kSlotFormClientCopy = 4; // copy of the client of "Form" as loaded
    // From here to slot 29, and again at 35 and 36, each slot holds one control element's default
    // object.
    static constexpr int kSlotButton = 5;
    static constexpr int kSlotCheckbox = 6;
    static constexpr int kSlotRadioButton = 7;
    static constexpr int kSlotGroupBox = 8;
    static constexpr int kSlotScrollBar = 9;
    static constexpr int kSlotProgressBar = 10;
    static constexpr int kSlotEdit = 11;
    static constexpr int kSlotComboBox = 12;
    static constexpr int kSlotTrackBar = 13;
    static constexpr int kSlotMenuBar = 14;
    static constexpr int kSlotPopupMenu = 15;
    static constexpr int kSlotHeader = 16;
    static constexpr int kSlotStatusBar = 17;
    static constexpr int kSlotTabs = 18;
    static constexpr int kSlotContainer = 19;
    static constexpr int kSlotFrame = 20;
    static constexpr int kSlotScrollBox = 21;
    static constexpr int kSlotSplitter = 22;
    static constexpr int kSlotSpinButton = 23;
    static constexpr int kSlotControlBar = 24;
    static constexpr int kSlotGrid = 25;
    static constexpr int kSlotListBox = 26;
    static constexpr int kSlotHint = 27;
    static constexpr int kSlotSpeedButton = 28;
    static constexpr int kSlotToolBar = 29;
    // The ToolWindow block repeats the Form block's five-slot order at 30 to 34: each offset from
    // kSlotToolWindow matches the same offset from kSlotForm.
    static constexpr int kSlotToolWindow = 30;
    static constexpr int kSlotToolWindowClient = 31;
    static constexpr int kSlotToolWindowLayout = 32;
    static constexpr int kSlotToolWindowButtons = 33;
    static constexpr int kSlotToolWindowClientCopy = 34;
    static constexpr int kSlotPanel = 35;
    static constexpr int kSlotScrollBox2 = 36;
    // Larger than the 37 named slots; 37 to 49 have no constant, and both slot arrays are sized by
    // this value.
    static constexpr int kSlotCount = 50;

    TVoSkinFile();
    ~TVoSkinFile() override;

    // Both skin accessors are const yet hand out a mutable reference through the owned pointer, so
    // the skin object must exist when they are called.
    [[nodiscard]] TRvSkinSource& LoadedSkin() const { return *m_LoadedSkin; }
    [[nodiscard]] TRvSkinSource& WorkingSkin() const { return *m_WorkingSkin; }
    // Null for an empty slot or a slot outside the table.
    [[nodiscard]] TRvSkinObject* ElementObject(int slot) const;

    // --- Class operations ---
    [[nodiscard]] static std::string GetThemeName() { return "Rivet 3 theme"; }
    [[nodiscard]] static TvoThemeConfig GetThemeConfig();
    // A filter sign at the position (which stays), or else "QMLZ" in the four bytes read there.
    [[nodiscard]] static bool CheckStream(vcl::TStream& stream);

    // --- Element table ---
    virtual void ResetObjects();
    void FreeObjects();

    // --- Assignment, tables, storage, reset ---
    void Assign(const vcl::TPersistent* source) override;
    void ResetThemeColors() override;
    void ResetThemeFonts() override;
    bool LoadFromStream(vcl::TStream& stream) override;
    bool SaveToStream(vcl::TStream& stream) override;
    bool LoadFromFile(const std::string& fileName) override;
    bool SaveToFile(const std::string& fileName) override;
    void ResetTheme() override;
    // The loaded skin's images resampled with the area filter and its geometry scaled to match.
    void ReduceToScreen(TSkinScaleFactor factor) override;

    // --- Window ---
    [[nodiscard]] bool IsWindowDefined(TvoWindowSubclass sc, const std::string& obj) override;
    [[nodiscard]] win::HRGN WindowGetRegion(TvoWindowSubclass sc, const TRect& rect,
                                            const std::string& obj) override;
    [[nodiscard]] TvoWindowHitTest WindowGetHitTest(TvoWindowSubclass sc, const TvoWindowInfo& info,
                                                    int x, int y, const std::string& obj) override;
    [[nodiscard]] TRect WindowGetClientRect(TvoWindowSubclass sc, const TRect& rect,
                                            const std::string& obj) override;
    [[nodiscard]] TRect WindowGetTitleRect(TvoWindowSubclass sc, const TvoWindowInfo& info,
                                           const std::string& obj) override;
    [[nodiscard]] TRect WindowGetButtonRect(TvoWindowSubclass sc, const TvoWindowInfo& info,
                                            TvoWindowButtonClass button,
                                            const std::string& obj) override;
    void WindowDraw(TvoWindowSubclass sc, TCanvas& canvas, const TvoWindowInfo& info,
                    const std::string& obj) override;
    void WindowDrawClient(TvoWindowSubclass sc, TCanvas& canvas, const TRect& rect,
                          const std::string& obj) override;
    void WindowDrawText(TvoWindowSubclass sc, TCanvas& canvas, const TvoWindowInfo& info,
                        const TRect& rect, const std::string& obj) override;
    void WindowDrawButton(TvoWindowSubclass sc, TCanvas& canvas, const TvoWindowButtonInfo& info,
                          const std::string& obj) override;
    void WindowDrawGripper(TvoWindowSubclass sc, TCanvas& canvas, const TvoWindowGripperInfo& info,
                           const std::string& obj) override;

    // --- Hint and label ---
    [[nodiscard]] bool IsHintDefined(TvoHintSubclass sc, const std::string& obj) override;
    [[nodiscard]] TRect HintGetClientRect(TvoHintSubclass sc, TCanvas& canvas,
                                          const TvoHintInfo& info, const std::string& obj) override;
    void HintDraw(TvoHintSubclass sc, TCanvas& canvas, const TvoHintInfo& info,
                  const std::string& obj) override;
    [[nodiscard]] bool IsLabelDefined(TvoLabelSubclass sc, const std::string& obj) override;

    // --- Panel ---
    [[nodiscard]] bool IsPanelDefined(TvoPanelSubclass sc, const std::string& obj) override;
    [[nodiscard]] TRect PanelGetClientRect(TvoPanelSubclass sc, const TvoPanelInfo& info,
                                           const std::string& obj) override;
    void PanelDraw(TvoPanelSubclass sc, TCanvas& canvas, const TvoPanelInfo& info,
                   const std::string& obj) override;

    // --- Button ---
    [[nodiscard]] bool IsButtonDefined(TvoButtonSubclass sc, const std::string& obj) override;
    [[nodiscard]] bool IsButtonTransparent(TvoButtonSubclass sc, const std::string& obj) override;
    void ButtonDraw(TvoButtonSubclass sc, TCanvas& canvas, const TvoButtonInfo& info,
                    const std::string& obj) override;
    void ButtonDrawText(TvoButtonSubclass sc, TCanvas& canvas, const TvoButtonInfo& info,
                        const TvoTextInfo& text, const std::string& obj) override;

    // --- Check ---
    [[nodiscard]] bool IsCheckDefined(TvoCheckSubclass sc, const std::string& obj) override;
    void CheckDraw(TvoCheckSubclass sc, TCanvas& canvas, const TvoCheckInfo& info,
                   const std::string& obj) override;
    [[nodiscard]] TSize CheckGetSize(TvoCheckSubclass sc, const std::string& obj) override;

    // --- Splitter ---
    [[nodiscard]] bool IsSplitterDefined(TvoSplitterSubclass sc, const std::string& obj) override;
    void SplitterDraw(TvoSplitterSubclass sc, TCanvas& canvas, const TvoSplitterInfo& info,
                      const std::string& obj) override;

    // --- Scroll ---
    [[nodiscard]] bool IsScrollDefined(TvoScrollSubclass sc, const std::string& obj) override;
    // TVoScrollBar::PaintBuffer asks this first and, when it is true, paints the control's
    // background before the border and the parts.
    [[nodiscard]] bool IsScrollTransparent(TvoScrollSubclass sc, const std::string& obj) override;
    void ScrollDraw(TvoScrollSubclass sc, TCanvas& canvas, const TvoScrollInfo& info,
                    const std::string& obj) override;
    // The scroll bar calls this for both arrow buttons and for the slider, told apart by the
    // button class in the info, with a state chosen as disabled, then pressed, then hot, then
    // normal.
    void ScrollDrawButton(TvoScrollSubclass sc, TCanvas& canvas, const TvoScrollButtonInfo& info,
                          const std::string& obj) override;
    // The scroll bar calls this for its track only, over its background rectangle, always in the
    // normal state.
    void ScrollDrawArea(TvoScrollSubclass sc, TCanvas& canvas, const TvoScrollAreaInfo& info,
                        const std::string& obj) override;

    // --- Progress ---
    [[nodiscard]] bool IsProgressDefined(TvoProgressSubclass sc, const std::string& obj) override;
    [[nodiscard]] bool IsProgressTransparent(TvoProgressSubclass sc,
                                             const std::string& obj) override;
    void ProgressDraw(TvoProgressSubclass sc, TCanvas& canvas, const TvoProgressInfo& info,
                      const std::string& obj) override;

    // --- Track ---
    [[nodiscard]] bool IsTrackDefined(TvoTrackSubclass sc, const std::string& obj) override;
    void TrackDraw(TvoTrackSubclass sc, TCanvas& canvas, const TvoTrackInfo& info,
                   const std::string& obj) override;
    void TrackBarDraw(TvoTrackSubclass sc, TCanvas& canvas, const TvoTrackBarInfo& info,
                      const std::string& obj) override;
    void TrackDrawThumb(TvoTrackSubclass sc, TCanvas& canvas, const TvoTrackThumbInfo& info,
                        const std::string& obj) override;

    // --- Header ---
    [[nodiscard]] bool IsHeaderDefined(TvoHeaderSubclass sc, const std::string& obj) override;
    void HeaderDraw(TvoHeaderSubclass sc, TCanvas& canvas, const TvoHeaderInfo& info,
                    const std::string& obj) override;
    void HeaderDrawSection(TvoHeaderSubclass sc, TCanvas& canvas, const TvoHeaderSectionInfo& info,
                           const std::string& obj) override;

    // --- Status ---
    [[nodiscard]] bool IsStatusDefined(TvoStatusSubclass sc, const std::string& obj) override;
    void StatusDraw(TvoStatusSubclass sc, TCanvas& canvas, const TvoStatusInfo& info,
                    const std::string& obj) override;
    void StatusDrawPanel(TvoStatusSubclass sc, TCanvas& canvas, const TvoStatusPanelInfo& info,
                         const std::string& obj) override;
    void StatusDrawText(TvoStatusSubclass sc, TCanvas& canvas, const TvoStatusPanelInfo& info,
                        const TvoTextInfo& text, const std::string& obj) override;

    // --- Edit ---
    [[nodiscard]] bool IsEditDefined(TvoEditSubclass sc, const std::string& obj) override;
    [[nodiscard]] TRect EditGetClientRect(TvoEditSubclass sc, TCanvas& canvas,
                                          const TvoEditInfo& info, const std::string& obj) override;
    void EditDraw(TvoEditSubclass sc, TCanvas& canvas, const TvoEditInfo& info,
                  const std::string& obj) override;
    void EditDrawButton(TvoEditSubclass sc, TCanvas& canvas, const TvoEditButtonInfo& info,
                        const std::string& obj) override;

    // --- Group ---
    [[nodiscard]] bool IsGroupDefined(TvoGroupSubclass sc, const std::string& obj) override;
    [[nodiscard]] bool IsGroupTransparent(TvoGroupSubclass sc, const std::string& obj) override;
    void GroupDraw(TvoGroupSubclass sc, TCanvas& canvas, const TvoGroupInfo& info,
                   const std::string& obj) override;

    // --- Memo ---
    [[nodiscard]] bool IsMemoDefined(TvoMemoSubclass sc, const std::string& obj) override;
    [[nodiscard]] TRect MemoGetClientRect(TvoMemoSubclass sc, TCanvas& canvas,
                                          const TvoMemoInfo& info, const std::string& obj) override;
    void MemoDraw(TvoMemoSubclass sc, TCanvas& canvas, const TvoMemoInfo& info,
                  const std::string& obj) override;

    // --- Menu ---
    [[nodiscard]] bool IsMenuDefined(TvoMenuSubclass sc, const std::string& obj) override;
    [[nodiscard]] TRect MenuGetClientRect(TvoMenuSubclass sc, const TvoMenuInfo& info,
                                          const std::string& obj) override;
    void MenuDraw(TvoMenuSubclass sc, TCanvas& canvas, const TvoMenuInfo& info,
                  const std::string& obj) override;
    void MenuDrawItem(TvoMenuSubclass sc, TCanvas& canvas, const TvoMenuItemInfo& info,
                      const std::string& obj) override;
    void MenuDrawItemGlyph(TvoMenuSubclass sc, TCanvas& canvas, const TvoMenuItemInfo& info,
                           const TvoMenuGlyphInfo& glyph, const std::string& obj) override;

    // --- Dock and tool ---
    [[nodiscard]] bool IsDockDefined(TvoDockSubclass sc, const std::string& obj) override;
    void DockDraw(TvoDockSubclass sc, TCanvas& canvas, const TvoDockInfo& info,
                  const std::string& obj) override;
    [[nodiscard]] bool IsToolDefined(TvoToolSubclass sc, const std::string& obj) override;
    void ToolDraw(TvoToolSubclass sc, TCanvas& canvas, const TvoToolInfo& info,
                  const std::string& obj) override;
    void ToolDrawItem(TvoToolSubclass sc, TCanvas& canvas, const TvoToolItemInfo& info,
                      const std::string& obj) override;

    // --- BarDock and bar ---
    [[nodiscard]] bool IsBarDockDefined(TvoBarDockSubclass sc, const std::string& obj) override;
    [[nodiscard]] TRect BarDockGetClientRect(TvoBarDockSubclass sc, TCanvas& canvas,
                                             const TvoBarDockInfo& info,
                                             const std::string& obj) override;
    void BarDockDraw(TvoBarDockSubclass sc, TCanvas& canvas, const TvoBarDockInfo& info,
                     const std::string& obj) override;
    [[nodiscard]] bool IsBarDefined(TvoBarSubclass sc, const std::string& obj) override;
    [[nodiscard]] bool IsBarTransparent(TvoBarSubclass sc, const std::string& obj) override;
    [[nodiscard]] TRect BarGetClientRect(TvoBarSubclass sc, TCanvas& canvas, const TvoBarInfo& info,
                                         const std::string& obj) override;
    void BarDraw(TvoBarSubclass sc, TCanvas& canvas, const TvoBarInfo& info,
                 const std::string& obj) override;
    void BarDrawCaption(TvoBarSubclass sc, TCanvas& canvas, const TvoBarCaptionInfo& info,
                        const std::string& obj) override;
    void BarDrawButton(TvoBarSubclass sc, TCanvas& canvas, const TvoBarButtonInfo& info,
                       const std::string& obj) override;

    // --- Tab ---
    [[nodiscard]] bool IsTabDefined(TvoTabSubclass sc, const std::string& obj) override;
    [[nodiscard]] TRect TabGetClientRect(TvoTabSubclass sc, const TvoTabInfo& info,
                                         const std::string& obj) override;
    void TabDraw(TvoTabSubclass sc, TCanvas& canvas, const TvoTabInfo& info,
                 const std::string& obj) override;
    void TabDrawItem(TvoTabSubclass sc, TCanvas& canvas, const TvoTabItemInfo& info,
                     const std::string& obj) override;
    void TabDrawButton(TvoTabSubclass sc, TCanvas& canvas, const TvoTabButtonInfo& info,
                       const std::string& obj) override;
    void TabDrawText(TvoTabSubclass sc, TCanvas& canvas, const TvoTabItemInfo& info,
                     const TvoTextInfo& text, const std::string& obj) override;

    // --- List, tree, grid ---
    [[nodiscard]] bool IsListDefined(TvoListSubclass sc, const std::string& obj) override;
    [[nodiscard]] TRect ListGetClientRect(TvoListSubclass sc, const TvoListInfo& info,
                                          const std::string& obj) override;
    void ListDraw(TvoListSubclass sc, TCanvas& canvas, const TvoListInfo& info,
                  const std::string& obj) override;
    void ListDrawItem(TvoListSubclass sc, TCanvas& canvas, const TvoListItemInfo& info,
                      const std::string& obj) override;
    void ListDrawGlyph(TvoListSubclass sc, TCanvas& canvas, const TvoListItemInfo& info,
                       const TvoListGlyphInfo& glyph, const std::string& obj) override;
    [[nodiscard]] bool IsTreeDefined(TvoTreeSubclass sc, const std::string& obj) override;
    [[nodiscard]] TRect TreeGetClientRect(TvoTreeSubclass sc, const TvoTreeInfo& info,
                                          const std::string& obj) override;
    void TreeDraw(TvoTreeSubclass sc, TCanvas& canvas, const TvoTreeInfo& info,
                  const std::string& obj) override;
    void TreeDrawItem(TvoTreeSubclass sc, TCanvas& canvas, const TvoTreeItemInfo& info,
                      const std::string& obj) override;
    [[nodiscard]] bool IsGridDefined(TvoGridSubclass sc, const std::string& obj) override;
    [[nodiscard]] TRect GridGetClientRect(TvoGridSubclass sc, const TvoGridInfo& info,
                                          const std::string& obj) override;
    void GridDraw(TvoGridSubclass sc, TCanvas& canvas, const TvoGridInfo& info,
                  const std::string& obj) override;
    void GridDrawItem(TvoGridSubclass sc, TCanvas& canvas, const TvoGridItemInfo& info,
                      const std::string& obj) override;

    // --- Object queries ---
    [[nodiscard]] TRect GetBounds(const std::string& obj) override;
    [[nodiscard]] vcl::TColor CustomColor(const std::string& obj) override;

protected:
    // Indexes with operator[], unchecked, unlike ElementObject, which answers null outside the
    // table; the index must lie in 0 to kSlotCount - 1.
    [[nodiscard]] TRvSkinObject* Slot(int slot) const { return m_Slots[slot]; }
    // The working skin's object of that name; null for "default" and for names it lacks.
    [[nodiscard]] TRvSkinObject* Named(const std::string& obj) const;
    // The named object, else the default object in `slot`.
    [[nodiscard]] TRvSkinObject* Resolve(const std::string& obj, int slot) const;
    // The named object when a name is given (null when the skin lacks it), else the default.
    [[nodiscard]] TRvSkinObject* ResolveNoFallback(const std::string& obj, int slot) const;
    // `child` within the resolved object; when the named object lacks it, within the default
    // object instead.
    [[nodiscard]] TRvSkinObject* ResolveChild(const std::string& obj, int slot,
                                              std::string_view child) const;

private:
    // The Form slots of a window subclass: the plain object, the layout copy, the button copy,
    // the copy of the client; -1 for subclasses without a default window object.
    struct TWindowSlots {
        // -1 marks a slot the subclass has not got; such a value must not reach Slot.
        int form = -1;
        int client = -1;
        int layout = -1;
        int buttons = -1;
        int clientCopy = -1;
    };
    // Static and by value: the result depends on the subclass alone, and a subclass with no
    // default window object gets every field at -1.
    [[nodiscard]] static TWindowSlots WindowSlots(TvoWindowSubclass sc);
    // The object a button of that subclass draws with: the named one, else its default.
    [[nodiscard]] TRvSkinObject* ButtonObject(TvoButtonSubclass sc, const std::string& obj) const;
    // Static: the slot of a check subclass's default object depends on the subclass alone.
    [[nodiscard]] static int CheckSlot(TvoCheckSubclass sc);
    // Same as CheckSlot, for menu subclasses.
    [[nodiscard]] static int MenuSlot(TvoMenuSubclass sc);
    // Fills the slots of one framed window object ("Form", "ToolWindow").
    void ResetWindowObjects(std::string_view name, int firstSlot, bool clientOwnedByWindow);
    // Before saving: the theme's fonts and colours become the skin's, unless they are shifted.
    void StoreTablesInLoadedSkin();

    // Owned here; the plain slots point into the working copy below, not into this one.
    std::unique_ptr<TRvSkinSource> m_LoadedSkin;
    std::unique_ptr<TRvSkinSource> m_WorkingSkin;
    // `{}` makes all 50 pointers null, so a slot nothing fills reads as empty.
    std::array<TRvSkinObject*, kSlotCount> m_Slots{};
    // Holds the owned copies; each starts null, and whatever remains here is freed with the theme.
    std::array<std::unique_ptr<TRvSkinObject>, kSlotCount> m_OwnedSlots;
};

// Registers TVoSkinFile with the theme registry; a second call does nothing. Programs that may
// load skin files call it before they do.
void RegisterRv3Theme();

} // namespace vo
