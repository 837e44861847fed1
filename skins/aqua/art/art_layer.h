// A floating-point drawing layer for the skin's art: shapes given as signed distance functions are
// filled with anti-aliased edges by a paint (solid or gradient) and composited "over" with
// straight alpha; a finished layer becomes a TvoBitmap. Shapes and sizes are given at 96 dpi; the
// layer keeps what is drawn and rasterises it only when asked, at whole-number scales, so that a
// denser image is drawn from the shapes rather than enlarged from pixels.
#pragma once

#include "skin/bitmap/Vo_bitmap.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace aqua_art {

struct TRgba {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

// 0xRRGGBB with opacity 0 .. 1.
[[nodiscard]] TRgba Rgb(unsigned rgb, float alpha = 1.0f);
[[nodiscard]] TRgba Mix(const TRgba& a, const TRgba& b, float t);

// Distance from a point to the shape's edge: negative inside, positive outside, in pixels.
using TShape = std::function<float(float x, float y)>;
// The colour at a point.
using TPaint = std::function<TRgba(float x, float y)>;

struct TStop {
    float at; // 0 .. 1
    TRgba colour;
};

[[nodiscard]] TPaint Solid(const TRgba& colour);
// From y0 (first stop) to y1 (last stop), linear between stops, held beyond them.
[[nodiscard]] TPaint VerticalGradient(float y0, float y1, std::initializer_list<TStop> stops);

class TArtLayer {
public:
    TArtLayer(int width, int height);

    [[nodiscard]] int Width() const { return m_Width; }
    [[nodiscard]] int Height() const { return m_Height; }
    // A pixel of the layer rasterised at scale 1.
    [[nodiscard]] TRgba Pixel(int x, int y) const;

    // Composites the paint where the shape covers each pixel (edges get partial coverage).
    void Fill(const TShape& shape, const TPaint& paint);
    // A band of `width` pixels just inside the shape's edge.
    void Stroke(const TShape& shape, float width, const TPaint& paint);
    // Every pixel covered, with the colour scaled by `opacity`.
    void FillAll(const TPaint& paint, float opacity = 1.0f);
    // Copies `cell` with its top-left corner at (x, y), replacing what was there.
    void Put(const TArtLayer& cell, int x, int y);
    // The layer mirrored across its main diagonal: (x, y) goes to (y, x).
    [[nodiscard]] TArtLayer Transposed() const;

    // Straight-alpha pixels at `scale` times the size; fully transparent ones become the colour
    // key, so that a reader that derives the image's flags from its pixels sees them as holes.
    [[nodiscard]] std::unique_ptr<vo::TvoBitmap> ToBitmap(int scale = 1) const;
    // For images without partial alpha: the layer composited onto `backdrop`; pixels covered
    // less than half become the colour key.
    [[nodiscard]] std::unique_ptr<vo::TvoBitmap> ToKeyedBitmap(const TRgba& backdrop,
                                                               int scale = 1) const;

private:
    // One drawing step, replayed in order by Rasterise: a fill (coverage from the shape, or whole
    // pixels scaled by `opacity` without one), or a copy of another layer, transposed or not.
    struct TStep {
        TShape shape{};
        TPaint paint{};
        float opacity = 1.0f;
        std::shared_ptr<const TArtLayer> cell{};
        int x = 0;
        int y = 0;
        bool transpose = false;
    };
    struct TRaster {
        int width;
        int height;
        std::vector<TRgba> pixels;
        [[nodiscard]] const TRgba& At(int x, int y) const {
            return pixels[static_cast<std::size_t>(y) * width + x];
        }
    };

    [[nodiscard]] TRaster Rasterise(int scale) const;

    int m_Width;
    int m_Height;
    std::vector<TStep> m_Steps;
    mutable std::optional<TRaster> m_Unscaled; // Pixel's raster, made at the first call
};

} // namespace aqua_art
