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
using enum TVoPerformance;

enum class TVoBevelCut : std::uint8_t {
    qbvNone,
    qbvLowered,
    qbvRaised,
    qbvSpace,
    qbvBorder,
    qbvFlatBorder
};
using enum TVoBevelCut;

enum class TVoBevelSide : std::uint8_t { qbsLeft, qbsTop, qbsRight, qbsBottom };
using TVoBevelSides = vcl::TSet<TVoBevelSide>;
using enum TVoBevelSide;
inline constexpr TVoBevelSides kAllBevelSides{qbsLeft, qbsTop, qbsRight, qbsBottom};

enum class TVoBevelKind : std::uint8_t { qbkNone, qbkSingle, qbkTile, qbkSoft, qbkBorder, qbkFlat };
using enum TVoBevelKind;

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
using enum TVoScrollOrientation;

// Before every scroll step; the handler may change the position.
using TVoScrollEvent =
    std::function<void(vcl::TObject* sender, TVoScrollCode scrollCode, int& scrollPos)>;

[[nodiscard]] const vcl::TEnumInfo& PerformanceEnumInfo();
[[nodiscard]] const vcl::TEnumInfo& BevelCutEnumInfo();
[[nodiscard]] const vcl::TEnumInfo& BevelSideEnumInfo();
[[nodiscard]] const vcl::TEnumInfo& BevelKindEnumInfo();
[[nodiscard]] const vcl::TEnumInfo& ScrollOrientationEnumInfo();

} // namespace vo
