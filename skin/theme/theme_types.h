// The vocabulary every theme draws in: element kinds with their subclass, part, class and state
// enumerations (one byte each; sets are bit sets). The records that carry them are in
// theme_records.h.
#pragma once

#include "platform/vcl/graphics.h"
#include "platform/vcl/sets.h"

#include <cstdint>
#include <string>

namespace vo {

using TRect = vcl::TRect;
using TPoint = vcl::TPoint;
using TSize = vcl::TSize;

// "No rectangle"; as a clip rectangle, "nothing clipped".
inline constexpr TRect NullRect{-1, -1, -1, -1};

// A rectangle counts as null only when all four sides are -1. Its zero width also means the
// half-open Contains test in the window code matches no point in it, so absent caption buttons
// drop out of hit testing.
[[nodiscard]] constexpr bool IsNullRect(const TRect& r) {
    return r.left == -1 && r.top == -1 && r.right == -1 && r.bottom == -1;
}

// --- Window -------------------------------------------------------------------------------------

enum class TvoWindowSubclass : std::uint8_t {
    // WindowGetHitTest answers only for qwscStandard, qwscDialog, qwscBorder and qwscToolWindow
    // and returns qwhtClient for the others. Every enumeration in this header has std::uint8_t as
    // its underlying type, and `using enum` puts its enumerators straight into namespace vo, so a
    // new enumerator name must differ from those of every other enumeration here.
    qwscStandard,
    qwscDialog,
    qwscBorder,
    qwscMessage,
    qwscNoBorder,
    qwscTextured,
    qwscToolWindow,
};
using enum TvoWindowSubclass;

enum class TvoWindowDrawState : std::uint8_t {
    // WindowDrawText chooses the normal caption font when the window's state set contains
    // qwdsActive and the inactive caption font otherwise.
    qwdsActive,
    qwdsMaximized,
    qwdsMinimized,
    qwdsRolled,
    qwdsTopmost,
};
using enum TvoWindowDrawState;
using TvoWindowDrawStates = vcl::TSet<TvoWindowDrawState>;

enum class TvoWindowHitTest : std::uint8_t {
    // WindowGetHitTest returns qwhtClient for points outside every frame band, the title and the
    // buttons, and WindowButtonToHitTest returns it for button classes with no caption-button row.
    qwhtClient,
    qwhtCaption,
    qwhtLeft,
    qwhtTop,
    qwhtRight,
    qwhtBottom,
    qwhtBorder,
    qwhtTopLeft,
    qwhtTopRight,
    qwhtBottomLeft,
    qwhtBottomRight,
    qwhtCloseButton,
    qwhtHelpButton,
    qwhtMinButton,
    qwhtMaxButton,
    qwhtRollButton,
    qwhtTrayButton,
    qwhtSysMenu,
    qwhtNonClient,
    qwhtMenu,
};
using enum TvoWindowHitTest;

enum class TvoWindowButtonClass : std::uint8_t {
    // The order matters twice. WindowGetHitTest tries each class from qwbSysMenu through qwbCustom
    // in this order and returns the first whose rectangle holds the point, so qwbCustom must stay
    // last to be tried. WindowGetButtonRect moves a button one cell left for each present class
    // from qwbClose up to itself: with qwbClose, qwbMin and qwbMax present, close takes cell 0,
    // min cell 1 and max cell 2.
    qwbSysMenu,
    qwbClose,
    qwbHelp,
    qwbMin,
    qwbMinRestore,
    qwbMax,
    qwbMaxRestore,
    qwbRoll,
    qwbRollRestore,
    qwbTray,
    qwbTopmost,
    qwbTopmostRestore,
    qwbCustom,
};
using enum TvoWindowButtonClass;
// Stored in two bytes.
using TvoWindowButtons = vcl::TSet<TvoWindowButtonClass>;

enum class TvoWindowButtonDrawState : std::uint8_t {
    // WindowDrawButton reads qwbdsHot only to pick the hot face colour, and qwbdsPressed to swap
    // the bevel, shift the pictures and add the pushed flag; qwbdsNormal and qwbdsInactive draw
    // alike there.
    qwbdsNormal,
    qwbdsHot,
    qwbdsPressed,
    qwbdsInactive,
};
using enum TvoWindowButtonDrawState;

// --- Hint, label, panel
// ---------------------------------------------------------------------------

enum class TvoHintSubclass : std::uint8_t { qhscHintWindow };
using enum TvoHintSubclass;

enum class TvoLabelSubclass : std::uint8_t { qlscLabel, qlscHyperlink, qlscHighlight };
using enum TvoLabelSubclass;
enum class TvoLabelDrawState : std::uint8_t { qldsNormal, qldsHot, qldsDisabled };
using enum TvoLabelDrawState;

enum class TvoPanelSubclass : std::uint8_t { qpscPanel, qpscHeader };
using enum TvoPanelSubclass;
enum class TvoPanelButtonClass : std::uint8_t {
    qpbcRollUp,
    qpbcRollDown,
    qpbcRollLeft,
    qpbcRollRight,
    qpbcClose,
    qpbcCustom,
};
using enum TvoPanelButtonClass;
enum class TvoPanelButtonDrawState : std::uint8_t {
    qpbdsNormal,
    qpbdsHot,
    qpbdsPressed,
    qpbdsDiabled,
};
using enum TvoPanelButtonDrawState;

// --- Button, check ------------------------------------------------------------------------------

enum class TvoButtonSubclass : std::uint8_t {
    // Three button kinds come first, then six spin parts in pairs: up and down, left and right,
    // plus and minus.
    qbscButton,
    qbscComboButton,
    qbscComboDropDown,
    qbscDropDown,
    qbscSpinUp,
    qbscSpinDown,
    qbscSpinLeft,
    qbscSpinRight,
    qbscSpinPlus,
    qbscSpinMinus,
};
using enum TvoButtonSubclass;
enum class TvoButtonDrawState : std::uint8_t {
    qbdsNormal,
    qbdsHot,
    qbdsPressed,
    qbdsDisabled,
    qbdsFocused,
    qbdsFocusedHot,
    qbdsDefault,
    qbdsDefaultHot,
    qbdsChecked,
    qbdsCheckedDisabled,
    qbdsCheckedHot,
    qbdsCheckedFocused,
};
using enum TvoButtonDrawState;

enum class TvoCheckSubclass : std::uint8_t { qcscCheckBox, qcscRadioButton };
using enum TvoCheckSubclass;
enum class TvoCheckDrawState : std::uint8_t {
    // Fifteen states in three runs of five, checked, unchecked, then mixed, each run ordered
    // normal, hot, pressed, disabled, focused; the ordinal is 5 * run + position, so
    // qcdsUncheckedHot is 6.
    qcdsCheckedNormal,
    qcdsCheckedHot,
    qcdsCheckedPressed,
    qcdsCheckedDisabled,
    qcdsCheckedFocused,
    qcdsUncheckedNormal,
    qcdsUncheckedHot,
    qcdsUncheckedPressed,
    qcdsUncheckedDisabled,
    qcdsUncheckedFocused,
    qcdsMixedNormal,
    qcdsMixedHot,
    qcdsMixedPressed,
    qcdsMixedDisabled,
    qcdsMixedFocused,
};
using enum TvoCheckDrawState;

// --- Splitter, scroll, progress, track ----------------------------------------------------------

enum class TvoSplitterSubclass : std::uint8_t { qsscSplitter };
using enum TvoSplitterSubclass;
enum class TvoSplitterButtonClass : std::uint8_t { qspbcLeft, qspbcUp, qspbcDown, qspbcRight };
using enum TvoSplitterButtonClass;

enum class TvoScrollSubclass : std::uint8_t { qsscScrollBar };
using enum TvoScrollSubclass;
enum class TvoScrollButtonClass : std::uint8_t {
    // Thirteen classes: the four vertical arrow and page parts, the four horizontal ones, the two
    // sliders, plus and minus, with qsbcCustom last.
    qsbcUp,
    qsbcDown,
    qsbcPageUp,
    qsbcPageDown,
    qsbcLeft,
    qsbcRight,
    qsbcPageLeft,
    qsbcPageRight,
    qsbcHorzSlider,
    qsbcVertSlider,
    qsbcPlus,
    qsbcMinus,
    qsbcCustom,
};
using enum TvoScrollButtonClass;
enum class TvoScrollButtonDrawState : std::uint8_t {
    // Here and in TvoScrollAreaDrawState, pressed comes before hot, unlike most draw-state
    // enumerations in this header, where hot is second.
    qsbdsNormal,
    qsbdsPressed,
    qsbdsHot,
    qsbdsDisabled,
};
using enum TvoScrollButtonDrawState;
enum class TvoScrollAreaClass : std::uint8_t { qsacVertical, qsacHorizontal };
using enum TvoScrollAreaClass;
enum class TvoScrollAreaDrawState : std::uint8_t {
    qsadsNormal,
    qsadsPressed,
    qsadsHot,
    qsadsDisabled,
};
using enum TvoScrollAreaDrawState;

enum class TvoProgressSubclass : std::uint8_t { qpscProgressBar, qpscSingleProgressBar };
using enum TvoProgressSubclass;
enum class TvoProgressPart : std::uint8_t {
    // Parts alternate vertical and horizontal, so even ordinals are vertical and odd ones
    // horizontal.
    qppBarVert,
    qppBarHorz,
    qppChunkVert,
    qppChunkHorz,
    qppSolidVert,
    qppSolidHorz,
};
using enum TvoProgressPart;
enum class TvoProgressDrawState : std::uint8_t { qpdsNormal, qpdsDisabled };
using enum TvoProgressDrawState;

enum class TvoTrackSubclass : std::uint8_t { qtscTrackBar, qtscRangeBar };
using enum TvoTrackSubclass;
enum class TvoTrackBarClass : std::uint8_t { qtbcVertical, qtbcHorizontal };
using enum TvoTrackBarClass;
enum class TvoTrackBarDrawState : std::uint8_t { qtrbdsNormal, qtrbdsDisabled };
using enum TvoTrackBarDrawState;
enum class TvoTrackThumbClass : std::uint8_t {
    // Three vertical thumb classes, then three horizontal ones; ordinal / 3 gives the orientation.
    qtbmVertBoth,
    qtbmVertRight,
    qtbmVertLeft,
    qtbmHorzBoth,
    qtbmHorzBottom,
    qtbmHorzTop,
};
using enum TvoTrackThumbClass;
enum class TvoTrackThumbDrawState : std::uint8_t {
    qttdsNormal,
    qttdsHot,
    qttdsPressed,
    qttdsFocused,
    qttdsDisabled,
};
using enum TvoTrackThumbDrawState;

// --- Header, status -----------------------------------------------------------------------------

enum class TvoHeaderSubclass : std::uint8_t { qhscHeader };
using enum TvoHeaderSubclass;
enum class TvoSectionState : std::uint8_t { qhssFirst, qhssMiddle, qhssLast };
using enum TvoSectionState;
enum class TvoSectionDrawState : std::uint8_t {
    qhdsNormal,
    qhdsPressed,
    qhdsDraggedOut,
    qhdsDragging,
    qhdsHot,
    qhdsUnderDrag,
    qhdsDisabled,
};
using enum TvoSectionDrawState;

enum class TvoStatusSubclass : std::uint8_t { qsscStatusBar };
using enum TvoStatusSubclass;
enum class TvoStatusPanelClass : std::uint8_t {
    qspcNormal,
    qspcDisabled,
    qspcGripperPanel,
    qspcGripper,
};
using enum TvoStatusPanelClass;

// --- Edit, group, memo, box ---------------------------------------------------------------------

enum class TvoEditSubclass : std::uint8_t {
    // Nine subclasses: the plain edit and three variants, the combo box and two variants, then the
    // two single forms.
    qescEdit,
    qescEditLeft,
    qescEditRight,
    qescEditBoth,
    qescComboBox,
    qescComboBoxLeft,
    qescComboBoxRight,
    qescSingleEdit,
    qescSingleComboBox,
};
using enum TvoEditSubclass;
enum class TvoEditDrawState : std::uint8_t {
    qedsNormal,
    qedsHot,
    qedsFocused,
    qedsFocusedHot,
    qedsDisabled,
    qedsReadOnly,
    qedsSelection,
};
using enum TvoEditDrawState;
enum class TvoEditButtonClass : std::uint8_t {
    qebcDropDown,
    qebcUpDown,
    qebcUp,
    qebcDown,
    qebcLeft,
    qebcRight,
    qebcPlus,
    qebcMinus,
    qebcDialog,
    qebcCustom,
};
using enum TvoEditButtonClass;
enum class TvoEditButtonDrawState : std::uint8_t {
    qebdsNormal,
    qebdsHot,
    qebdsPressed,
    qebdsFocused,
    qebdsDisabled,
};
using enum TvoEditButtonDrawState;

enum class TvoGroupSubclass : std::uint8_t { qgscGroupBox, qgscRadioGroup };
using enum TvoGroupSubclass;
enum class TvoGroupDrawState : std::uint8_t { qgdsNormal, qgdsDisabled };
using enum TvoGroupDrawState;

enum class TvoMemoSubclass : std::uint8_t { qmscMemo };
using enum TvoMemoSubclass;
enum class TvoMemoDrawState : std::uint8_t {
    qmdsNormal,
    qmdsHot,
    qmdsFocused,
    qmdsDisabled,
    qmdsReadOnly,
    qmdsSelection,
};
using enum TvoMemoDrawState;

enum class TvoBoxSubclass : std::uint8_t { qbscBox };
using enum TvoBoxSubclass;
enum class TvoBoxDrawState : std::uint8_t { qbxdsNormal, qbxdsDisabled };
using enum TvoBoxDrawState;

// --- Menu, dock, tool, bar dock, bar ------------------------------------------------------------

enum class TvoMenuSubclass : std::uint8_t { qmscMenuBar, qmscPopupMenu };
using enum TvoMenuSubclass;
enum class TvoMenuItemClass : std::uint8_t {
    qmicNormal,
    qmicSeparator,
    qmicSpace,
    qmicHomeButton,
    qmicEndButton,
    qmicExpandButton,
    qmicSysMenu,
    qmicMin,
    qmicRestore,
    qmicClose,
};
using enum TvoMenuItemClass;
enum class TvoMenuItemDrawState : std::uint8_t {
    qmidsNormal,
    qmidsHot,
    qmidsSelected,
    qmidsDisabled,
    qmidsUnused,
};
using enum TvoMenuItemDrawState;
enum class TvoMenuGlyph : std::uint8_t {
    // TvoMenuGlyph and TvoToolGlyph list the same fourteen entries in the same order, so matching
    // names have equal ordinals from 0 to 13, with the none entry last in both.
    qmgCheckGlyph,
    qmgRadioGlyph,
    qmgSubMenuGlyph,
    qmgGlyph,
    qmgSysMenu,
    qmgClose,
    qmgMin,
    qmgMax,
    qmgRoll,
    qmgMinRestore,
    qmgMaxRestore,
    qmgRollRestore,
    qmgTray,
    qmgNone,
};
using enum TvoMenuGlyph;

enum class TvoDockSubclass : std::uint8_t { qdscDock };
using enum TvoDockSubclass;

enum class TvoToolSubclass : std::uint8_t {
    qtscToolMenu,
    qtscToolBar,
    qtscToolPopup,
    qtscToolWindow,
    qtscRebar,
};
using enum TvoToolSubclass;
enum class TvoToolItemClass : std::uint8_t {
    // Unlike TvoMenuItemClass, this enumeration puts three combo and drop-down classes after
    // qticSpace and adds two gripper classes at the end, so its ordinals differ from the menu's
    // from the fourth entry on.
    qticNormal,
    qticSeparator,
    qticSpace,
    qticComboButton,
    qticComboDropDown,
    qticDropDown,
    qticHomeButton,
    qticendButton,
    qticExpandButton,
    qticSysMenu,
    qticMin,
    qticRestore,
    qticClose,
    qticGripper,
    qticGripperVert,
};
using enum TvoToolItemClass;
enum class TvoToolItemDrawState : std::uint8_t {
    mtidsNormal,
    mtidsHot,
    mtidsPressed,
    mtidsDisabled,
    mtidsUnused,
    mtidsChecked,
    mtidsCheckedHot,
    mtidsCheckedPressed,
};
using enum TvoToolItemDrawState;
enum class TvoToolButtonClass : std::uint8_t {
    qtlbcCaption,
    qtlbcGripper,
    qtlbcClose,
    qtlbcPick,
};
using enum TvoToolButtonClass;
enum class TvoToolGlyph : std::uint8_t {
    qtigCheckGlyph,
    qtigRadioGlyph,
    qtigSubMenuGlyph,
    qtigGlyph,
    qtigSysMenu,
    qtigClose,
    qtigMin,
    qtigMax,
    qtigRoll,
    qtigMinRestore,
    qtigMaxRestore,
    qtigRollRestore,
    qtigTray,
    qtgNone,
};
using enum TvoToolGlyph;

enum class TvoBarDockSubclass : std::uint8_t { qbdscBarDock };
using enum TvoBarDockSubclass;

enum class TvoBarSubclass : std::uint8_t { qbscOutlookBar, qbscExplorerBar, qbscGroupBar };
using enum TvoBarSubclass;
enum class TvoBarCaptionDrawState : std::uint8_t {
    qbcdsNormal,
    qbcdsHot,
    qbcdsPressed,
    qbcdsDisabled,
    qbcdsRolled,
};
using enum TvoBarCaptionDrawState;
enum class TvoBarButtonClass : std::uint8_t { qbbcText, qbbcUp, qbbcDown, qbbcClose };
using enum TvoBarButtonClass;
enum class TvoBarButtonDrawState : std::uint8_t {
    qbbdsNormal,
    qbbdsHot,
    qbbdsPressed,
    qbbdsDisabled,
};
using enum TvoBarButtonDrawState;
enum class TvoBarItemClass : std::uint8_t { qbicNormal };
using enum TvoBarItemClass;
enum class TvoBarItemDrawState : std::uint8_t {
    qbidsNormal,
    qbidsHot,
    qbidsPressed,
    qbidsDisabled,
};
using enum TvoBarItemDrawState;

// --- Tab, list, tree, grid ----------------------------------------------------------------------

enum class TvoTabSubclass : std::uint8_t { qtscTab, qtscPage };
using enum TvoTabSubclass;
enum class TvoTabItemClass : std::uint8_t {
    // Twelve classes in four runs of three, top, left, right, then bottom, each run ordered
    // middle, first, last; ordinal / 3 gives the side and ordinal % 3 the position, so
    // qtisRightLast is 8.
    qtisTopMiddle,
    qtisTopFirst,
    qtisTopLast,
    qtisLeftMiddle,
    qtisLeftFirst,
    qtisLeftLast,
    qtisRightMiddle,
    qtisRightFirst,
    qtisRightLast,
    qtisBottomMiddle,
    qtisBottomFirst,
    qtisBottomLast,
};
using enum TvoTabItemClass;
enum class TvoTabItemDrawState : std::uint8_t {
    // The three inactive states come first and their active twins follow in the same order, so
    // adding 3 to an inactive state gives its active form.
    qtidsNormal,
    qtidsHot,
    qtidsDisabled,
    qtidsActive,
    qtidsActiveHot,
    qtidsActiveDisabled,
};
using enum TvoTabItemDrawState;
enum class TvoTabButtonClass : std::uint8_t {
    qtbcClose,
    qtbcLeft,
    qtbcDown,
    qtbcUp,
    qtbcRight,
    qtbcCustom,
};
using enum TvoTabButtonClass;
enum class TvoTabButtonDrawState : std::uint8_t {
    qtbdsNormal,
    qtbdsHot,
    qtbdsPressed,
    qtbdsDisabled,
};
using enum TvoTabButtonDrawState;

enum class TvoListSubclass : std::uint8_t { qlscListBox };
using enum TvoListSubclass;
enum class TvoListItemDrawState : std::uint8_t {
    // List, tree and grid item draw states share the same five entries in the same order: normal,
    // hot, selected, focused, disabled.
    qlidsNormal,
    qlidsHot,
    qlidsSelected,
    qlidsFocused,
    qlidsDisabled,
};
using enum TvoListItemDrawState;
enum class TvoListGlyph : std::uint8_t { qlgChecked, qlgUnchecked, qlgMixed, qlgCustom };
using enum TvoListGlyph;

enum class TvoTreeSubclass : std::uint8_t { qtscTreeList };
using enum TvoTreeSubclass;
enum class TvoTreeItemDrawState : std::uint8_t {
    qridsNormal,
    qridsHot,
    qridsSelected,
    qridsFocused,
    qridsDisabled,
};
using enum TvoTreeItemDrawState;

enum class TvoGridSubclass : std::uint8_t { qgscGrid };
using enum TvoGridSubclass;
enum class TvoGridItemClass : std::uint8_t { qgicNormal, qgicFixed };
using enum TvoGridItemClass;
enum class TvoGridItemDrawState : std::uint8_t {
    qgidsNormal,
    qgidsHot,
    qgidsSelected,
    qgidsFocused,
    qgidsDisabled,
};
using enum TvoGridItemDrawState;

} // namespace vo
