// Whole pictures compared exactly with reference PNGs kept in the source tree. With the
// environment variable VO_UPDATE_REFERENCES set, a comparison writes the picture as the new
// reference instead (scripts/update-reference-pictures does this).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pictures {

// Pixels 0x00RRGGBB, rows top-down.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Empty when the file is not a PNG that libpng reads.
[[nodiscard]] std::optional<Picture> ReadPng(const std::filesystem::path& path);
[[nodiscard]] bool WritePng(const Picture& picture, const std::filesystem::path& path);
// The part of `picture` from (left, top), clipped to the picture.
[[nodiscard]] Picture Crop(const Picture& picture, int left, int top, int width, int height);

// The picture at half its width and height, each 2 x 2 block averaged into one pixel (a box
// filter); an odd last row or column is dropped.
[[nodiscard]] Picture HalveByBoxFilter(const Picture& picture);

// How far apart two pictures of one size are: the mean absolute difference over every channel
// of every pixel (0 to 255), and the share of pixels (0 to 1) that differ by more than
// `tolerance` in some channel. Empty when the sizes differ.
struct Distance {
    double meanChannelDifference = 0;
    double shareBeyondTolerance = 0;
};
[[nodiscard]] std::optional<Distance> MeasureDistance(const Picture& a, const Picture& b,
                                                      int tolerance);

// Empty when `actual` equals the reference pixel for pixel (or has just been made the
// reference); otherwise what differs, for the failure message.
[[nodiscard]] std::string CompareWithReference(const std::filesystem::path& actual,
                                               const std::filesystem::path& reference);

} // namespace pictures
