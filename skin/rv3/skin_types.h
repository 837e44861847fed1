// The one-byte enumerations of skin objects; skin files store their values by name.
#pragma once

#include "platform/vcl/typinfo.h"

#include <cstdint>

namespace vo {

// Every enumeration here has std::uint8_t as its underlying type, so each value takes one byte.
// The values count up from 0 in declaration order; for example, saClient is 9 and saAll is 17.
enum class TRvAlign : std::uint8_t {
    // The first enumerator of each enumeration is 0, so a value-initialised field of these types
    // holds saNone, skNone, ssNormal, taTopLeft, teNone, tsTile, sbaNone, sbsNormal, rkLeft or
    // bdLeftToRight.
    saNone,
    saLeft,
    saMostLeft,
    saTop,
    saMostTop,
    saRight,
    saMostRight,
    saBottom,
    saMostBottom,
    saClient,
    saTopLeft,
    saTopRight,
    saBottomLeft,
    saBottomRight,
    saCenter,
    saText,
    saTopRightAngle,
    saAll,
};
using enum TRvAlign;

// The using-enum line after each enumeration makes its enumerators usable unqualified in namespace
// vo. The prefixes sa, sk, ss, ta, te, ts, sba, sbs, rk and bd keep the names of different
// enumerations from clashing.
enum class TRvKind : std::uint8_t {
    skNone,
    skForm,
    skCaption,
    skTitle,
    skTop,
    skLeft,
    skRight,
    skBottom,
    skTopLeft,
    skTopRight,
    skBottomLeft,
    skBottomRight,
    skSysButton,
    skClient,
    skMenuBar,
    skMenuBarItem,
    skMenuBarItemText,
    skPopupMenu,
    skPopupMenuItem,
    skPopupMenuItemText,
    skItemText,
    skTranparentOnly,
    skTranparent,
    skRoundMask,
    skNoMask,
};
using enum TRvKind;

// Unlike most of its neighbours, TRvState has no name table among the accessors declared at the
// end of this header.
enum class TRvState : std::uint8_t {
    ssNormal,
    ssDesign,
    ssMaximized,
    ssMinimized,
    ssRollup,
    ssHot,
    ssPressed,
    ssFocused,
    ssDisabled,
};
using enum TRvState;

enum class TRvTextAlign : std::uint8_t {
    taTopLeft,
    taTopCenter,
    taTopRight,
    taLeft,
    taCenter,
    taRight,
    taBottomLeft,
    taBottomCenter,
    taBottomRight,
};
using enum TRvTextAlign;

enum class TRvTextEffect : std::uint8_t { teNone, teShadow };
using enum TRvTextEffect;

enum class TRvTileStyle : std::uint8_t {
    tsTile,
    tsStretch,
    tsCenter,
    tsVertCenterStretch,
    tsVertCenterTile,
    tsHorzCenterStretch,
    tsHorzCenterTile,
};
using enum TRvTileStyle;

enum class TRvAction : std::uint8_t {
    sbaNone,
    sbaClose,
    sbaHelp,
    sbaMinimize,
    sbaMaximize,
    sbaRestore,
    sbaRollUp,
    sbaRollDown,
    sbaTray,
    sbaSysMenu,
    sbaRollPanel,
    sbaCustom,
};
using enum TRvAction;

enum class TRvButtonState : std::uint8_t { sbsNormal, sbsHover, sbsDown };
using enum TRvButtonState;

enum class TRvRollKind : std::uint8_t { rkLeft, rkTop, rkRight, rkBottom };
using enum TRvRollKind;

// The toolkit has no bidirectional mode of its own yet; skin objects take it from the control.
enum class TBiDiMode : std::uint8_t {
    // bdLeftToRight is 0, so a zero-initialised TBiDiMode reads as left to right.
    bdLeftToRight,
    bdRightToLeft,
    bdRightToLeftNoAlign,
    bdRightToLeftReadingOnly,
};
using enum TBiDiMode;

// Names of the values, for the property tables.
[[nodiscard]] const vcl::TEnumInfo& AlignInfo();
[[nodiscard]] const vcl::TEnumInfo& KindInfo();
[[nodiscard]] const vcl::TEnumInfo& TextAlignInfo();
[[nodiscard]] const vcl::TEnumInfo& TextEffectInfo();
[[nodiscard]] const vcl::TEnumInfo& TileStyleInfo();
[[nodiscard]] const vcl::TEnumInfo& ActionInfo();
[[nodiscard]] const vcl::TEnumInfo& RollKindInfo();

} // namespace vo
