/*
 * Builds the name tables that the property tables use to write and read the skin enumerations by
 * name. Each accessor keeps one function-local static vcl::TEnumInfo. It is built on the first
 * call and shared by every later one, so the returned reference stays valid for the rest of the
 * program, and concurrent first calls still build it only once. Each list holds the enumerator
 * names in declaration order, spelled exactly as in skin_types.h, so a new or reordered enumerator
 * needs the same edit in both places.
 */
#include "skin/rv3/skin_types.h"

namespace vo {

// TRvAlign has 18 values, saNone through saAll, and this list has 18 names. A name's position
// equals its enumerator's value; for example, saClient is the tenth name and has the value 9.
const vcl::TEnumInfo& AlignInfo() {
    static const vcl::TEnumInfo info{
        "TRvAlign",
        {"saNone", "saLeft", "saMostLeft", "saTop", "saMostTop", "saRight", "saMostRight",
         "saBottom", "saMostBottom", "saClient", "saTopLeft", "saTopRight", "saBottomLeft",
         "saBottomRight", "saCenter", "saText", "saTopRightAngle", "saAll"}};
    return info;
}

// 25 names for TRvKind, from skNone (0) to skNoMask (24). Each is spelled letter for letter as its
// enumerator, since a skin file names the value with this exact text.
const vcl::TEnumInfo& KindInfo() {
    static const vcl::TEnumInfo info{"TRvKind",
                                     {"skNone",
                                      "skForm",
                                      "skCaption",
                                      "skTitle",
                                      "skTop",
                                      "skLeft",
                                      "skRight",
                                      "skBottom",
                                      "skTopLeft",
                                      "skTopRight",
                                      "skBottomLeft",
                                      "skBottomRight",
                                      "skSysButton",
                                      "skClient",
                                      "skMenuBar",
                                      "skMenuBarItem",
                                      "skMenuBarItemText",
                                      "skPopupMenu",
                                      "skPopupMenuItem",
                                      "skPopupMenuItemText",
                                      "skItemText",
                                      "skTranparentOnly",
                                      "skTranparent",
                                      "skRoundMask",
                                      "skNoMask"}};
    return info;
}

const vcl::TEnumInfo& TextAlignInfo() {
    static const vcl::TEnumInfo info{"TRvTextAlign",
                                     {"taTopLeft", "taTopCenter", "taTopRight", "taLeft",
                                      "taCenter", "taRight", "taBottomLeft", "taBottomCenter",
                                      "taBottomRight"}};
    return info;
}

// Two names for the two values of TRvTextEffect: teNone is 0 and teShadow is 1.
const vcl::TEnumInfo& TextEffectInfo() {
    static const vcl::TEnumInfo info{"TRvTextEffect", {"teNone", "teShadow"}};
    return info;
}

const vcl::TEnumInfo& TileStyleInfo() {
    static const vcl::TEnumInfo info{"TRvTileStyle",
                                     {"tsTile", "tsStretch", "tsCenter", "tsVertCenterStretch",
                                      "tsVertCenterTile", "tsHorzCenterStretch",
                                      "tsHorzCenterTile"}};
    return info;
}

const vcl::TEnumInfo& ActionInfo() {
    static const vcl::TEnumInfo info{"TRvAction",
                                     {"sbaNone", "sbaClose", "sbaHelp", "sbaMinimize",
                                      "sbaMaximize", "sbaRestore", "sbaRollUp", "sbaRollDown",
                                      "sbaTray", "sbaSysMenu", "sbaRollPanel", "sbaCustom"}};
    return info;
}

// TRvState, TRvButtonState and TBiDiMode get no table here; RollKindInfo is the last accessor.
const vcl::TEnumInfo& RollKindInfo() {
    static const vcl::TEnumInfo info{"TRvRollKind", {"rkLeft", "rkTop", "rkRight", "rkBottom"}};
    return info;
}

} // namespace vo
