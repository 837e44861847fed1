// Rectangle arithmetic of the drawing helpers.
#include "skin/bitmap/Vo_utils.h"

namespace vo {

int RectWidth(const win::RECT& r) {
    return r.right - r.left;
}
int RectHeight(const win::RECT& r) {
    return r.bottom - r.top;
}
bool IsRectEmpty(const win::RECT& r) {
    return RectWidth(r) <= 0 || RectHeight(r) <= 0;
}

namespace {

win::RECT Moved(const win::RECT& r, int left, int top) {
    return {left, top, left + RectWidth(r), top + RectHeight(r)};
}

// Division truncates toward zero, so a larger R overhangs one pixel more to the left and top.
int CentredLeft(const win::RECT& r, const win::RECT& b) {
    return b.left + (RectWidth(b) - RectWidth(r)) / 2;
}
int CentredTop(const win::RECT& r, const win::RECT& b) {
    return b.top + (RectHeight(b) - RectHeight(r)) / 2;
}

} // namespace

win::RECT RectCenter(const win::RECT& r, const win::RECT& b) {
    return Moved(r, CentredLeft(r, b), CentredTop(r, b));
}

win::RECT RectVCenter(const win::RECT& r, const win::RECT& b) {
    return Moved(r, b.left, CentredTop(r, b));
}

win::RECT RectHCenter(const win::RECT& r, const win::RECT& b) {
    return Moved(r, CentredLeft(r, b), b.top);
}

win::RECT RectOffset(const win::RECT& r, int d) {
    return {r.left - d, r.top - d, r.right + d, r.bottom + d};
}

bool RectInRect(const win::RECT& inner, const win::RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool CompareRect(const win::RECT& a, const win::RECT& b) {
    return a == b;
}

bool PointInPolygon(const win::POINT& p, const win::POINT* points, int highIndex) {
    bool inside = false;
    for (int i = 0, j = highIndex; i <= highIndex; j = i++) {
        const win::POINT& a = points[i];
        const win::POINT& b = points[j];
        if ((a.y > p.y) == (b.y > p.y)) {
            continue;
        }
        // The edge crosses the horizontal through p; count it when the crossing is right of p.
        const double crossX = a.x + static_cast<double>(p.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (p.x < crossX) {
            inside = !inside;
        }
    }
    return inside;
}

} // namespace vo
