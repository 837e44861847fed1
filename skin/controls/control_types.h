// The small vocabulary the skinned controls share: buffering modes, the bevel model with its
// colour tables, and the scroll codes their scroll bars report.
#pragma once

#include "platform/vcl/colors.h"
#include "platform/vcl/sets.h"
#include "platform/vcl/typinfo.h"

#include <array>
#include <cstdint>
#include <functional>

namespace vo {

// How a control's paint reaches the screen.
enum class TVoPerformance : std::uint8_t { qmpNoBuffer, qmpSharedBuffer, qmpDoubleBuffer };
inline constexpr auto qmpNoBuffer = TVoPerformance::qmpNoBuffer;
inline constexpr auto qmpSharedBuffer = TVoPerformance::qmpSharedBuffer;
inline constexpr auto qmpDoubleBuffer = TVoPerformance::qmpDoubleBuffer;

enum class TVoBevelCut : std::uint8_t {
    qbvNone,
    qbvLowered,
    qbvRaised,
    qbvSpace,
    qbvBorder,
    qbvFlatBorder
};
inline constexpr auto qbvNone = TVoBevelCut::qbvNone;
inline constexpr auto qbvLowered = TVoBevelCut::qbvLowered;
inline constexpr auto qbvRaised = TVoBevelCut::qbvRaised;
inline constexpr auto qbvSpace = TVoBevelCut::qbvSpace;
inline constexpr auto qbvBorder = TVoBevelCut::qbvBorder;
inline constexpr auto qbvFlatBorder = TVoBevelCut::qbvFlatBorder;

enum class TVoBevelSide : std::uint8_t { qbsLeft, qbsTop, qbsRight, qbsBottom };
using TVoBevelSides = vcl::TSet<TVoBevelSide>;
inline constexpr auto qbsLeft = TVoBevelSide::qbsLeft;
inline constexpr auto qbsTop = TVoBevelSide::qbsTop;
inline constexpr auto qbsRight = TVoBevelSide::qbsRight;
inline constexpr auto qbsBottom = TVoBevelSide::qbsBottom;
inline constexpr TVoBevelSides kAllBevelSides{qbsLeft, qbsTop, qbsRight, qbsBottom};

enum class TVoBevelKind : std::uint8_t { qbkNone, qbkSingle, qbkTile, qbkSoft, qbkBorder, qbkFlat };
inline constexpr auto qbkNone = TVoBevelKind::qbkNone;
inline constexpr auto qbkSingle = TVoBevelKind::qbkSingle;
inline constexpr auto qbkTile = TVoBevelKind::qbkTile;
inline constexpr auto qbkSoft = TVoBevelKind::qbkSoft;
inline constexpr auto qbkBorder = TVoBevelKind::qbkBorder;
inline constexpr auto qbkFlat = TVoBevelKind::qbkFlat;

using TVoBevelColors = std::array<vcl::TColor, 6>;
// Indexed by TVoBevelCut: left and top lines, then right and bottom lines, of each bevel.
inline constexpr TVoBevelColors OuterBevelRaisedColor{vcl::clNone,
                                                      vcl::SystemColor(0x10),
                                                      vcl::SystemColor(0x14),
                                                      vcl::SystemColor(0x0F),
                                                      vcl::SystemColor(0x15),
                                                      vcl::SystemColor(0x10)};
inline constexpr TVoBevelColors OuterBevelSunkenColor{vcl::clNone,
                                                      vcl::SystemColor(0x14),
                                                      vcl::SystemColor(0x15),
                                                      vcl::SystemColor(0x0F),
                                                      vcl::SystemColor(0x15),
                                                      vcl::SystemColor(0x10)};
inline constexpr TVoBevelColors InnerBevelRaisedColor{vcl::clNone,
                                                      vcl::SystemColor(0x15),
                                                      vcl::SystemColor(0x10),
                                                      vcl::SystemColor(0x0F),
                                                      vcl::SystemColor(0x05),
                                                      vcl::SystemColor(0x0F)};
inline constexpr TVoBevelColors InnerBevelSunkenColor{vcl::clNone,
                                                      vcl::SystemColor(0x0F),
                                                      vcl::SystemColor(0x10),
                                                      vcl::SystemColor(0x0F),
                                                      vcl::SystemColor(0x05),
                                                      vcl::SystemColor(0x0F)};
// Indexed by TVoBevelKind: the bevels a kind sets.
inline constexpr std::array<TVoBevelCut, 6> InnerBevelKind{qbvNone,    qbvLowered, qbvLowered,
                                                           qbvLowered, qbvBorder,  qbvFlatBorder};
inline constexpr std::array<TVoBevelCut, 6> OuterBevelKind = InnerBevelKind;

// Ordinals equal the platform's SB_ codes, so they can be forwarded as scroll messages.
enum class TVoScrollCode : std::uint8_t {
    qscLineUp,
    qscLineDown,
    qscPageUp,
    qscPageDown,
    qscPosition,
    qscTrack,
    qscTop,
    qscBottom,
    qscEndScroll
};

enum class TVoScrollOrientation : std::uint8_t { qsoHorizontal, qsoVertical };
inline constexpr auto qsoHorizontal = TVoScrollOrientation::qsoHorizontal;
inline constexpr auto qsoVertical = TVoScrollOrientation::qsoVertical;

// Before every scroll step; the handler may change the position.
using TVoScrollEvent =
    std::function<void(vcl::TObject* sender, TVoScrollCode scrollCode, int& scrollPos)>;

[[nodiscard]] const vcl::TEnumInfo& PerformanceEnumInfo();
[[nodiscard]] const vcl::TEnumInfo& BevelCutEnumInfo();
[[nodiscard]] const vcl::TEnumInfo& BevelSideEnumInfo();
[[nodiscard]] const vcl::TEnumInfo& BevelKindEnumInfo();
[[nodiscard]] const vcl::TEnumInfo& ScrollOrientationEnumInfo();

} // namespace vo
