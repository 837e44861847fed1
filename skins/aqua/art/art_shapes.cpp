/*
 * Builds shapes as closures that return a signed distance for a point, so shapes combine by
 * wrapping one closure in another. Segment distance underlies the polyline and polygon. The
 * combinators take the min or max of distances, while Moved and Grown shift the sampled point or
 * the result.
 */
#include "skins/aqua/art/art_shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace aqua_art {
namespace {

// Projects p onto the segment, clamps to the ends and measures to that point. A zero-length
// segment measures to a.
float SegmentDistance(TPoint p, TPoint a, TPoint b) {
    const float abx = b.x - a.x;
    const float aby = b.y - a.y;
    const float lengthSquared = abx * abx + aby * aby;
    float t = 0.0f;
    if (lengthSquared > 0.0f) {
        t = std::clamp(((p.x - a.x) * abx + (p.y - a.y) * aby) / lengthSquared, 0.0f, 1.0f);
    }
    return std::hypot(p.x - (a.x + abx * t), p.y - (a.y + aby * t));
}

} // namespace

// The radius comes from the quadrant around the centre that the point lies in. The half-size is
// shrunk by r, a box distance is taken, and r is subtracted, which rounds that corner. For
// example, rect 0..10 with radius 0 at (5, 5) gives qx = qy = -5, so -5.
TShape RoundRect(float left, float top, float right, float bottom, TCorners radii) {
    return [=](float x, float y) {
        const float cx = (left + right) / 2;
        const float cy = (top + bottom) / 2;
        const float hx = (right - left) / 2;
        const float hy = (bottom - top) / 2;
        float r = 0;
        if (x < cx) {
            r = y < cy ? radii.topLeft : radii.bottomLeft;
        } else {
            r = y < cy ? radii.topRight : radii.bottomRight;
        }
        const float qx = std::abs(x - cx) - hx + r;
        const float qy = std::abs(y - cy) - hy + r;
        return std::min(std::max(qx, qy), 0.0f) +
               std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) - r;
    };
}

TShape RoundRect(float left, float top, float right, float bottom, float radius) {
    return RoundRect(left, top, right, bottom, {radius, radius, radius, radius});
}

TShape Circle(float cx, float cy, float radius) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

// The distance to the nearest segment minus half the width, so ends and joins come out round. With
// fewer than two points, no segment is tested and 1e9 leaves every point outside.
TShape Polyline(std::initializer_list<TPoint> points, float width) {
    std::vector<TPoint> list(points);
    return [list, width](float x, float y) {
        float best = 1e9f;
        for (std::size_t i = 0; i + 1 < list.size(); ++i) {
            best = std::min(best, SegmentDistance({x, y}, list[i], list[i + 1]));
        }
        return best - width / 2;
    };
}

// The distance to the nearest edge, negated when the even-odd crossing count puts the point
// inside.
TShape Polygon(std::initializer_list<TPoint> points) {
    std::vector<TPoint> list(points);
    return [list](float x, float y) {
        float best = 1e9f;
        bool inside = false;
        for (std::size_t i = 0, j = list.size() - 1; i < list.size(); j = i++) {
            const TPoint a = list[j];
            const TPoint b = list[i];
            best = std::min(best, SegmentDistance({x, y}, a, b));
            // Counts edges crossed by a ray to the right of the point. The first test skips edges
            // that do not span y, which also rules out dividing by a.y - b.y = 0.
            if ((b.y > y) != (a.y > y) && x < (a.x - b.x) * (y - b.y) / (a.y - b.y) + b.x) {
                inside = !inside;
            }
        }
        return inside ? -best : best;
    };
}

TShape Union(TShape a, TShape b) {
    return [a, b](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

// Negating b turns its inside into outside, so a point inside a and outside b stays negative.
TShape Subtract(TShape a, TShape b) {
    return [a, b](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

TShape Intersect(TShape a, TShape b) {
    return [a, b](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

// Samples at the point shifted back, which moves the shape by (dx, dy).
TShape Moved(TShape shape, float dx, float dy) {
    return [shape, dx, dy](float x, float y) { return shape(x - dx, y - dy); };
}

// Subtracting moves the edge outward by `amount`. Grown(shape, -1) lies one pixel inside, where
// DrawFace puts its inner lines.
TShape Grown(TShape shape, float amount) {
    return [shape, amount](float x, float y) { return shape(x, y) - amount; };
}

} // namespace aqua_art
