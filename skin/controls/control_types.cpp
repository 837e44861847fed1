/*
 * Name tables that let the type-info layer read and write the control enums by name. Each table
 * lists names in ordinal order, so it must follow its enum's declaration order in control_types.h.
 * Each table is a function-local static, built on its first call.
 */
#include "skin/controls/control_types.h"

namespace vo {

const vcl::TEnumInfo& PerformanceEnumInfo() {
    static const vcl::TEnumInfo info{"TVoPerformance",
                                     {"qmpNoBuffer", "qmpSharedBuffer", "qmpDoubleBuffer"}};
    return info;
}

const vcl::TEnumInfo& BevelCutEnumInfo() {
    static const vcl::TEnumInfo info{
        "TVoBevelCut",
        {"qbvNone", "qbvLowered", "qbvRaised", "qbvSpace", "qbvBorder", "qbvFlatBorder"}};
    return info;
}

const vcl::TEnumInfo& BevelSideEnumInfo() {
    static const vcl::TEnumInfo info{"TVoBevelSide",
                                     {"qbsLeft", "qbsTop", "qbsRight", "qbsBottom"}};
    return info;
}

const vcl::TEnumInfo& BevelKindEnumInfo() {
    static const vcl::TEnumInfo info{
        "TVoBevelKind", {"qbkNone", "qbkSingle", "qbkTile", "qbkSoft", "qbkBorder", "qbkFlat"}};
    return info;
}

const vcl::TEnumInfo& ScrollOrientationEnumInfo() {
    static const vcl::TEnumInfo info{"TVoScrollOrientation", {"qsoHorizontal", "qsoVertical"}};
    return info;
}

} // namespace vo
