// Signed distance functions of the shapes the skin's art is made of, in pixel coordinates
// (a pixel's centre is at +0.5).
#pragma once

#include "skins/aqua/art/art_layer.h"

#include <initializer_list>

namespace aqua_art {

struct TCorners {
    float topLeft = 0;
    float topRight = 0;
    float bottomRight = 0;
    float bottomLeft = 0;
};

struct TPoint {
    float x;
    float y;
};

// The rectangle from (left, top) to (right, bottom) with its corners rounded by their radii.
[[nodiscard]] TShape RoundRect(float left, float top, float right, float bottom, TCorners radii);
[[nodiscard]] TShape RoundRect(float left, float top, float right, float bottom, float radius);
[[nodiscard]] TShape Circle(float cx, float cy, float radius);
// A stroke of `width` along the open polyline through the points, with round ends and joins.
[[nodiscard]] TShape Polyline(std::initializer_list<TPoint> points, float width);
// The closed polygon through the points.
[[nodiscard]] TShape Polygon(std::initializer_list<TPoint> points);

[[nodiscard]] TShape Union(TShape a, TShape b);
// The part of `a` outside `b`.
[[nodiscard]] TShape Subtract(TShape a, TShape b);
[[nodiscard]] TShape Intersect(TShape a, TShape b);
[[nodiscard]] TShape Moved(TShape shape, float dx, float dy);
// Grown by `amount` pixels on every side (shrunk when negative).
[[nodiscard]] TShape Grown(TShape shape, float amount);

} // namespace aqua_art
