// m640-icon-art OUT.ico: draws the utility's icon, a phone whose screen shows a downward arrow,
// in the colours of the "Aqua" skin, and writes it with straight alpha at the sizes a desktop
// asks for from 1x to 2x density (the reader takes the one for the screen).
// m640-icon-art --png SIZE OUT.png: the same drawing at SIZE x SIZE, for the desktop's icon theme.
#include "platform/vcl/graphics_codec.h"
#include "platform/vcl/sysutils.h"
#include "skins/aqua/art/aqua_style.h"
#include "skins/aqua/art/art_shapes.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace aqua_art;

// The drawing's own units: the icon is designed on a 32 x 32 grid and scaled from it.
constexpr int kDesignSide = 32;
constexpr int kIcoSides[] = {16, 32, 48, 64};

// The design's shapes and paints at `scale` output pixels per design unit.
struct TScaled {
    float scale;

    [[nodiscard]] TShape operator()(TShape shape) const {
        return [shape = std::move(shape), k = scale](float x, float y) {
            return shape(x / k, y / k) * k;
        };
    }
    [[nodiscard]] TPaint operator()(TPaint paint) const {
        return
            [paint = std::move(paint), k = scale](float x, float y) { return paint(x / k, y / k); };
    }
    [[nodiscard]] float Width(float designWidth) const { return designWidth * scale; }
};

TArtLayer DrawIcon(int side) {
    const TScaled at{static_cast<float>(side) / kDesignSide};
    TArtLayer layer(side, side);
    const TShape body = RoundRect(8, 1.5f, 24, 30.5f, 3.5f);
    layer.Fill(
        at(body),
        at(VerticalGradient(
            1.5f, 30.5f, {{0.0f, Rgb(0x5A6B82)}, {0.5f, Rgb(0x34435A)}, {1.0f, Rgb(0x1F2A3A)}})));
    layer.Stroke(at(body), at.Width(1.0f), Solid(Rgb(kFrameOutline)));
    layer.Stroke(at(Grown(body, -1.0f)), at.Width(1.0f), Solid(Rgb(0xFFFFFF, 0.25f)));

    const TShape screen = RoundRect(10, 5, 22, 20, 1.5f);
    layer.Fill(at(screen),
               at(VerticalGradient(5, 20, {{0.0f, Rgb(0xBFE3FF)}, {1.0f, Rgb(kAccent)}})));
    layer.Stroke(at(screen), at.Width(0.75f), Solid(Rgb(0x16324F, 0.8f)));
    const TShape arrow = Union(RoundRect(14.75f, 7, 17.25f, 13.5f, 0.5f),
                               Polygon({{11.5f, 12.5f}, {20.5f, 12.5f}, {16, 18}}));
    layer.Fill(at(Moved(arrow, 0, 0.75f)), Solid(Rgb(0x0E2A4A, 0.45f)));
    layer.Fill(at(arrow), Solid(Rgb(0xFFFFFF)));

    for (float y : {23.5f, 27.0f}) {
        for (float x : {12.5f, 16.0f, 19.5f}) {
            layer.Fill(at(Circle(x, y, 1.25f)), Solid(Rgb(0xD8E2EE)));
        }
    }
    return layer;
}

std::uint32_t Channel(float value, int shift) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)) << shift;
}

vcl::detail::TDecodedImage ToIconImage(const TArtLayer& layer) {
    vcl::detail::TDecodedImage image;
    image.width = layer.Width();
    image.height = layer.Height();
    image.bitCount = 32;
    for (int y = 0; y < layer.Height(); ++y) {
        for (int x = 0; x < layer.Width(); ++x) {
            const TRgba p = layer.Pixel(x, y);
            const std::uint32_t alpha = Channel(p.a, 24);
            image.pixels.push_back(
                alpha == 0 ? 0 : alpha | Channel(p.r, 16) | Channel(p.g, 8) | Channel(p.b, 0));
            image.mask.push_back(alpha == 0 ? 1 : 0);
        }
    }
    return image;
}

// Straight-alpha pixels 0xAARRGGBB, which little-endian memory holds as B, G, R, A.
bool WritePng(const vcl::detail::TDecodedImage& icon, const char* path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(icon.width);
    image.height = static_cast<png_uint_32>(icon.height);
    image.format = PNG_FORMAT_BGRA;
    const int written = png_image_write_to_file(&image, path, 0, icon.pixels.data(), 0, nullptr);
    if (written == 0) {
        std::fprintf(stderr, "m640-icon-art: %s: %s\n", path, image.message);
    }
    png_image_free(&image);
    return written != 0;
}

constexpr const char* kUsage = "usage: m640-icon-art OUT.ico | m640-icon-art --png SIZE OUT.png\n";

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--png") == 0) {
        const int side = std::atoi(argv[2]);
        if (side < 16 || side > 512) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        return WritePng(ToIconImage(DrawIcon(side)), argv[3]) ? 0 : 1;
    }
    if (argc != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        vcl::TFileStream out(argv[1], vcl::fmCreate);
        std::vector<vcl::detail::TDecodedImage> images;
        for (const int side : kIcoSides) {
            images.push_back(ToIconImage(DrawIcon(side)));
        }
        vcl::detail::WriteIco(out, images);
    } catch (const vcl::Exception& error) {
        std::fprintf(stderr, "m640-icon-art: %s\n", error.what());
        return 1;
    }
    return 0;
}
