// Text and glyph requests, the draw-info records handed to the drawing operations, and what a
// theme class says about itself.
#pragma once

#include "skin/theme/theme_types.h"

#include <string>

namespace vcl {
class TControl;
class TWinControl;
} // namespace vcl

namespace vo {

// Used in this file only through pointers, so a declaration is enough.
class TvoBitmap;

// --- Text and glyphs ----------------------------------------------------------------------------

// row + 3 * column; rows top, middle, bottom; columns left, centre, right.
enum class TvoTextAlign : std::uint8_t {
    qtxaTopLeft,
    qtxaMiddleLeft,
    qtxaBottomLeft,
    qtxaTopCenter,
    // Value 4, from row 1 plus 3 times column 1; likewise qtxaBottomRight is 2 + 3 * 2 = 8 and
    // qtxaTopLeft is 0, the default used by TvoTextInfo.
    qtxaMiddleCenter,
    qtxaBottomCenter,
    qtxaTopRight,
    qtxaMiddleRight,
    qtxaBottomRight,
};
using enum TvoTextAlign;

// The values are sequential, not bit masks; they are combined only as members of the TvoTextStyles
// set declared below.
enum class TvoTextStyle : std::uint8_t {
    qtxsDropShadow,
    qtxsRTLReading,
    qtxsNoPrefix,
    qtxsWordBreak,
    qtxsSingleLine,
};
using enum TvoTextStyle;
using TvoTextStyles = vcl::TSet<TvoTextStyle>;

enum class TvoTextOrientation : std::uint8_t {
    qtxoHorizontal,
    qtxoVerticalTop,
    qtxoVerticalBottom,
};
using enum TvoTextOrientation;

// One text request: Text placed inside Rect according to Align, Style and Orientation. A default
// record asks for top-left, horizontal text.
struct TvoTextInfo {
    TRect Rect{};
    std::string Text;
    TvoTextAlign Align = qtxaTopLeft;
    TvoTextStyles Style;
    TvoTextOrientation Orientation = qtxoHorizontal;
};

// Unlike TvoTextAlign this follows no row-and-column rule: the four corners come first and the
// centre is value 4.
enum class TvoGlyphAlign : std::uint8_t {
    qgfaTopLeft,
    qgfaTopRight,
    qgfaBottomLeft,
    qgfaBottomRight,
    qgfaCenter,
};
using enum TvoGlyphAlign;

// The bitmaps of glyph records are never owned by the record.
struct TvoGlyphInfo {
    TRect Rect{};
    TvoBitmap* Bitmap = nullptr;
    TvoGlyphAlign Align = qgfaTopLeft;
};
// The menu and tool variants add which predefined glyph to draw; both default to their None value,
// with Bitmap left null.
struct TvoMenuGlyphInfo {
    TRect Rect{};
    TvoBitmap* Bitmap = nullptr;
    TvoGlyphAlign Align = qgfaTopLeft;
    TvoMenuGlyph Glyph = qmgNone;
};
struct TvoToolGlyphInfo {
    TRect Rect{};
    TvoBitmap* Bitmap = nullptr;
    TvoGlyphAlign Align = qgfaTopLeft;
    TvoToolGlyph Glyph = qtgNone;
};
// Declares Align before Bitmap, the reverse of the other glyph records, so a positional brace
// initialiser for this type must follow that order.
struct TvoListGlyphInfo {
    TRect Rect{};
    TvoGlyphAlign Align = qgfaTopLeft;
    TvoBitmap* Bitmap = nullptr;
    // Defaults to qlgCustom rather than to a None value, unlike the menu and tool glyph records.
    TvoListGlyph Glyph = qlgCustom;
};

// --- Draw-info records --------------------------------------------------------------------------

struct TvoWindowInfo {
    TRect Rect{};
    TvoWindowDrawStates States;
    TvoWindowButtons Buttons;
    // The only rectangle in this file that starts as NullRect instead of a value-initialised
    // TRect; TvoBackground's ClipRect, for one, starts as {}.
    TRect ClipRect = NullRect;
    std::string Caption;
    bool DisabledNCArea = false;
};
struct TvoWindowButtonInfo {
    TRect Rect{};
    TvoWindowButtonClass ButtonClass = qwbSysMenu;
    TvoWindowButtonDrawState DrawState = qwbdsNormal;
    TvoBitmap* Glyph = nullptr;
};
struct TvoWindowGripperInfo {
    TRect Rect{};
    bool Visible = false;
};

// Records that carry only the element's rectangle.
struct TvoRectInfo {
    TRect Rect{};
};
// Each empty subclass is a separate type over the one inherited Rect, so functions can be
// overloaded per element while any of these records still binds to a TvoRectInfo reference.
struct TvoHintInfo : TvoRectInfo {};
struct TvoPanelInfo : TvoRectInfo {};
struct TvoScrollInfo : TvoRectInfo {};
struct TvoTrackInfo : TvoRectInfo {};
struct TvoSplitterInfo : TvoRectInfo {};
struct TvoTabInfo : TvoRectInfo {};
struct TvoHeaderInfo : TvoRectInfo {};
struct TvoStatusInfo : TvoRectInfo {};
struct TvoBarDockInfo : TvoRectInfo {};
struct TvoBarInfo : TvoRectInfo {};
struct TvoMenuInfo : TvoRectInfo {};
struct TvoDockInfo : TvoRectInfo {};
struct TvoToolInfo : TvoRectInfo {};
struct TvoListInfo : TvoRectInfo {};
struct TvoListColumnInfo : TvoRectInfo {};
struct TvoTreeInfo : TvoRectInfo {};
struct TvoGridInfo : TvoRectInfo {};
struct TvoMemoGutterInfo : TvoRectInfo {};
// The caption text is not part of the record.
struct TvoBarCaptionInfo : TvoRectInfo {};

using TvoLabelInfo = TvoLabelDrawState;

// From here most records add a draw state, and many a class, to Rect; every draw-state field below
// defaults to a value whose name ends in Normal.
struct TvoButtonInfo {
    TRect Rect{};
    TvoButtonDrawState DrawState = qbdsNormal;
};
struct TvoCheckInfo {
    TRect Rect{};
    TvoCheckDrawState DrawState = qcdsUncheckedNormal;
};
struct TvoEditInfo {
    TRect Rect{};
    TvoEditDrawState DrawState = qedsNormal;
};
// DrawState comes before ButtonClass here, the reverse of TvoScrollButtonInfo and
// TvoPanelButtonInfo, which matters for positional brace initialisation.
struct TvoEditButtonInfo {
    TRect Rect{};
    TvoEditButtonDrawState DrawState = qebdsNormal;
    TvoEditButtonClass ButtonClass = qebcDropDown;
};
struct TvoScrollButtonInfo {
    TRect Rect{};
    TvoScrollButtonClass ButtonClass = qsbcUp;
    TvoScrollButtonDrawState DrawState = qsbdsNormal;
};
struct TvoScrollAreaInfo {
    TRect Rect{};
    TvoScrollAreaClass AreaClass = qsacVertical;
    TvoScrollAreaDrawState DrawState = qsadsNormal;
};
struct TvoProgressInfo {
    TRect Rect{};
    TvoProgressPart Part = qppBarHorz;
    TvoProgressDrawState DrawState = qpdsNormal;
};
struct TvoPanelButtonInfo {
    TRect Rect{};
    TvoPanelButtonClass ButtonClass = qpbcClose;
    TvoPanelButtonDrawState DrawState = qpbdsNormal;
};
struct TvoTrackBarInfo {
    TRect Rect{};
    TvoTrackBarClass BarClass = qtbcHorizontal;
    TvoTrackBarDrawState DrawState = qtrbdsNormal;
};
struct TvoTrackThumbInfo {
    TRect Rect{};
    TvoTrackThumbClass ThumbClass = qtbmHorzBoth;
    TvoTrackThumbDrawState DrawState = qttdsNormal;
};
struct TvoSplitterButtonInfo {
    TRect Rect{};
    TvoSplitterButtonClass ButtonClass = qspbcLeft;
};
struct TvoGroupInfo {
    TRect Rect{};
    TRect CaptionRect{};
    TvoGroupDrawState DrawState = qgdsNormal;
};
struct TvoMemoInfo {
    TRect Rect{};
    TvoMemoDrawState DrawState = qmdsNormal;
};
struct TvoBoxInfo {
    TRect Rect{};
    TvoBoxDrawState DrawState = qbxdsNormal;
};
struct TvoTabItemInfo {
    TRect Rect{};
    TvoTabItemClass ItemClass = qtisTopMiddle;
    TvoTabItemDrawState DrawState = qtidsNormal;
};
struct TvoTabButtonInfo {
    TRect Rect{};
    TvoTabButtonClass ButtonClass = qtbcClose;
    TvoTabButtonDrawState DrawState = qtbdsNormal;
};
struct TvoHeaderSectionInfo {
    TRect Rect{};
    TvoSectionState SectionState = qhssMiddle;
    TvoSectionDrawState DrawState = qhdsNormal;
};
struct TvoStatusPanelInfo {
    TRect Rect{};
    TvoStatusPanelClass PanelClass = qspcNormal;
};
struct TvoBarButtonInfo {
    TRect Rect{};
    TvoBarButtonClass ButtonClass = qbbcText;
    TvoBarButtonDrawState DrawState = qbbdsNormal;
};
struct TvoBarItemInfo {
    TRect Rect{};
    TvoBarItemClass ItemClass = qbicNormal;
    TvoBarItemDrawState DrawState = qbidsNormal;
};
struct TvoMenuItemInfo {
    TRect Rect{};
    TvoMenuItemClass ItemClass = qmicNormal;
    TvoMenuItemDrawState DrawState = qmidsNormal;
};
struct TvoToolItemInfo {
    TRect Rect{};
    TvoToolItemClass ItemClass = qticNormal;
    TvoToolItemDrawState DrawState = mtidsNormal;
};
struct TvoListItemInfo {
    TRect Rect{};
    TvoListItemDrawState DrawState = qlidsNormal;
};
struct TvoTreeItemInfo {
    TRect Rect{};
    TvoTreeItemDrawState DrawState = qridsNormal;
};
// ItemClass comes after DrawState, unlike the tab, bar, menu and tool item records, so positional
// initialisers differ.
struct TvoGridItemInfo {
    TRect Rect{};
    TvoGridItemDrawState DrawState = qgidsNormal;
    TvoGridItemClass ItemClass = qgicNormal;
};

// What a parent-background painter is asked to paint.
struct TvoBackground {
    TRect Rect{};
    TRect ClipRect{};
    vcl::TControl* Control = nullptr;
    vcl::TWinControl* Parent = nullptr;
};

// What a theme class says about itself.
struct TvoThemeConfig {
    bool BuiltIn = false;
    bool CanSave = false;
    bool HasFileFilter = false;
    std::string Filter;
    std::string DefaultExt;
};

// --- Margins ------------------------------------------------------------------------------------

enum class TqtlMarginId : std::uint8_t {
    qtmiWindowStandard,
    qtmiWindowDialog,
    qtmiWindowBorder,
    qtmiWindowMessage,
    qtmiWindowTextured,
    qtmiWindowToolWindow,
    qtmiWindowToolbarVert,
    qtmiWindowToolbarHorz,
};
using enum TqtlMarginId;

// Edges are held in left, top, right, bottom order; a default margin is zero on every side.
struct TqtlMargin {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    // The defaulted comparison goes member by member, so two margins are equal only when all four
    // edges match.
    bool operator==(const TqtlMargin&) const = default;
};

} // namespace vo
