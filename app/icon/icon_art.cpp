// m640-icon-art OUT.ico: draws the utility's icon, a phone whose screen shows a downward arrow,
// in the colours of the "Aqua" skin, and writes it as a 32 x 32 icon with straight alpha.
#include "platform/vcl/graphics_codec.h"
#include "platform/vcl/sysutils.h"
#include "skins/aqua/art/aqua_style.h"
#include "skins/aqua/art/art_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using namespace aqua_art;

constexpr int kSide = 32;

TArtLayer DrawIcon() {
    TArtLayer layer(kSide, kSide);
    const TShape body = RoundRect(8, 1.5f, 24, 30.5f, 3.5f);
    layer.Fill(body, VerticalGradient(
                         1.5f, 30.5f,
                         {{0.0f, Rgb(0x5A6B82)}, {0.5f, Rgb(0x34435A)}, {1.0f, Rgb(0x1F2A3A)}}));
    layer.Stroke(body, 1.0f, Solid(Rgb(kFrameOutline)));
    layer.Stroke(Grown(body, -1.0f), 1.0f, Solid(Rgb(0xFFFFFF, 0.25f)));

    const TShape screen = RoundRect(10, 5, 22, 20, 1.5f);
    layer.Fill(screen, VerticalGradient(5, 20, {{0.0f, Rgb(0xBFE3FF)}, {1.0f, Rgb(kAccent)}}));
    layer.Stroke(screen, 0.75f, Solid(Rgb(0x16324F, 0.8f)));
    const TShape arrow = Union(RoundRect(14.75f, 7, 17.25f, 13.5f, 0.5f),
                               Polygon({{11.5f, 12.5f}, {20.5f, 12.5f}, {16, 18}}));
    layer.Fill(Moved(arrow, 0, 0.75f), Solid(Rgb(0x0E2A4A, 0.45f)));
    layer.Fill(arrow, Solid(Rgb(0xFFFFFF)));

    for (float y : {23.5f, 27.0f}) {
        for (float x : {12.5f, 16.0f, 19.5f}) {
            layer.Fill(Circle(x, y, 1.25f), Solid(Rgb(0xD8E2EE)));
        }
    }
    return layer;
}

std::uint32_t Channel(float value, int shift) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)) << shift;
}

vcl::detail::TDecodedImage ToIconImage(const TArtLayer& layer) {
    vcl::detail::TDecodedImage image;
    image.Width = layer.Width();
    image.Height = layer.Height();
    image.BitCount = 32;
    for (int y = 0; y < layer.Height(); ++y) {
        for (int x = 0; x < layer.Width(); ++x) {
            const TRgba p = layer.Pixel(x, y);
            const std::uint32_t alpha = Channel(p.A, 24);
            image.Pixels.push_back(
                alpha == 0 ? 0 : alpha | Channel(p.R, 16) | Channel(p.G, 8) | Channel(p.B, 0));
            image.Mask.push_back(alpha == 0 ? 1 : 0);
        }
    }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: m640-icon-art OUT.ico\n", stderr);
        return 2;
    }
    try {
        vcl::TFileStream out(argv[1], vcl::fmCreate);
        vcl::detail::WriteIco(out, ToIconImage(DrawIcon()));
    } catch (const vcl::Exception& error) {
        std::fprintf(stderr, "m640-icon-art: %s\n", error.what());
        return 1;
    }
    return 0;
}
