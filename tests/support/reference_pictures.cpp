/*
 * Converts between PNG files and Pictures of 0x00RRGGBB pixels with libpng's simplified API, and
 * derives and compares pictures. ReadPng and WritePng use the BGRA format, whose bytes B, G, R, A
 * read as one little-endian word are 0xAARRGGBB. Alpha is masked off on reading and forced opaque
 * on writing. Crop and HalveByBoxFilter make smaller pictures. MeasureDistance gives a tolerant
 * score, while CompareWithReference checks exact equality and reports the bounding box of the
 * changed pixels.
 */
#include "tests/support/reference_pictures.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace pictures {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string Point(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

} // namespace

std::optional<Picture> ReadPng(const std::filesystem::path& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return std::nullopt;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_stdio(&image, file.get()) == 0) {
        return std::nullopt;
    }
    // The format is set after begin_read, so finish_read converts whatever the file holds into
    // BGRA.
    image.format = PNG_FORMAT_BGRA;
    Picture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    // The buffer holds exactly width x height words because finish_read gets a row stride of 0,
    // meaning rows packed at the width.
    picture.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    if (png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return std::nullopt;
    }
    for (std::uint32_t& p : picture.pixels) {
        // Dropping alpha makes a PNG saved with or without an alpha channel read back as the same
        // pixels.
        p &= 0xFFFFFF;
    }
    return picture;
}

bool WritePng(const Picture& picture, const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_BGRA;
    // Works on a copy so that forcing alpha to 0xFF leaves the caller's picture unchanged.
    std::vector<std::uint32_t> opaque(picture.pixels);
    for (std::uint32_t& p : opaque) {
        p |= 0xFF000000u;
    }
    return png_image_write_to_file(&image, path.c_str(), 0, opaque.data(), 0, nullptr) != 0;
}

// Clamps each edge to the picture. In a 10-wide picture, left 8 and width 5 give columns 8 to 10,
// so 2 wide. Left -3 and width 5 give columns 0 to 2. Left 12 gives an empty part.
Picture Crop(const Picture& picture, int left, int top, int width, int height) {
    const int x0 = std::clamp(left, 0, picture.width);
    const int y0 = std::clamp(top, 0, picture.height);
    const int x1 = std::clamp(left + width, x0, picture.width);
    const int y1 = std::clamp(top + height, y0, picture.height);
    Picture part;
    part.width = x1 - x0;
    part.height = y1 - y0;
    for (int y = y0; y < y1; ++y) {
        const auto row = picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width;
        part.pixels.insert(part.pixels.end(), row + x0, row + x1);
    }
    return part;
}

namespace {

int Channel(std::uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xFFu);
}

} // namespace

// Each output channel is the rounded mean of a 2 x 2 block. For example, 10, 11, 11, 11 give (43 +
// 2) / 4 = 11. With a width of 5, half is 2, and column 4 is never read.
Picture HalveByBoxFilter(const Picture& picture) {
    Picture half;
    half.width = picture.width / 2;
    half.height = picture.height / 2;
    half.pixels.reserve(static_cast<std::size_t>(half.width) * half.height);
    const auto at = [&](int x, int y) {
        return picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
    };
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            std::uint32_t pixel = 0;
            for (const int shift : {16, 8, 0}) {
                const int sum =
                    Channel(at(2 * x, 2 * y), shift) + Channel(at(2 * x + 1, 2 * y), shift) +
                    Channel(at(2 * x, 2 * y + 1), shift) + Channel(at(2 * x + 1, 2 * y + 1), shift);
                pixel |= static_cast<std::uint32_t>((sum + 2) / 4) << shift;
            }
            half.pixels.push_back(pixel);
        }
    }
    return half;
}

std::optional<Distance> MeasureDistance(const Picture& a, const Picture& b, int tolerance) {
    // Empty pixels also return nullopt, which keeps 0 x 0 pictures from dividing by a zero count
    // below.
    if (a.width != b.width || a.height != b.height || a.pixels.empty()) {
        return std::nullopt;
    }
    double total = 0;
    std::size_t beyond = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        int largest = 0;
        for (const int shift : {16, 8, 0}) {
            const int difference =
                std::abs(Channel(a.pixels[i], shift) - Channel(b.pixels[i], shift));
            total += difference;
            largest = std::max(largest, difference);
        }
        // A pixel counts as beyond when its largest channel difference exceeds tolerance.
        // Differences (3, 0, 7) with tolerance 5 count; with tolerance 7 they do not.
        beyond += largest > tolerance ? 1 : 0;
    }
    const auto count = static_cast<double>(a.pixels.size());
    // The mean is taken over channels, so it divides by 3 per pixel.
    return Distance{total / (3 * count), static_cast<double>(beyond) / count};
}

std::string CompareWithReference(const std::filesystem::path& actual,
                                 const std::filesystem::path& reference) {
    const std::optional<Picture> got = ReadPng(actual);
    if (!got) {
        return "no picture at " + actual.string();
    }
    // In update mode the file is copied byte for byte as the new reference, with no comparison,
    // and the call reports success.
    if (std::getenv("VO_UPDATE_REFERENCES") != nullptr) {
        std::filesystem::create_directories(reference.parent_path());
        std::filesystem::copy_file(actual, reference,
                                   std::filesystem::copy_options::overwrite_existing);
        return {};
    }
    const std::optional<Picture> want = ReadPng(reference);
    if (!want) {
        return "no reference picture at " + reference.string() +
               " (scripts/update-reference-pictures makes it)";
    }
    if (got->width != want->width || got->height != want->height) {
        return actual.string() + " is " + std::to_string(got->width) + " x " +
               std::to_string(got->height) + ", the reference " + std::to_string(want->width) +
               " x " + std::to_string(want->height);
    }
    // The box starts inverted (left at the width, right at -1), so the first differing pixel sets
    // all four edges.
    std::size_t different = 0;
    int left = got->width;
    int top = got->height;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < got->height; ++y) {
        for (int x = 0; x < got->width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * got->width + x;
            if (got->pixels[i] != want->pixels[i]) {
                ++different;
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (different == 0) {
        return {};
    }
    return actual.string() + " differs from " + reference.string() + " in " +
           std::to_string(different) + " pixels, between " + Point(left, top) + " and " +
           Point(right, bottom);
}

} // namespace pictures
