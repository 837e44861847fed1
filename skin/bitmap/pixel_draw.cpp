// Drawing one pixel area onto another: the unscaled copy, the nearest-pixel stretch and tiling,
// each reduced to row kernels of the routine table.
#include "skin/bitmap/Vo_bitmap.h"
#include "skin/bitmap/Vo_utils.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vo {
namespace {

// Rectangles come from skin files: one whose sides are too far apart for an int draws nothing,
// which keeps all later arithmetic in range.
bool Representable(const win::RECT& r) {
    const auto fits = [](std::int64_t first, std::int64_t end) {
        return end - first <= INT32_MAX && end - first >= INT32_MIN;
    };
    return fits(r.left, r.right) && fits(r.top, r.bottom);
}

win::RECT Intersect(const win::RECT& a, const win::RECT& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

win::RECT Bounds(const TvoPixelArea& area) {
    return {0, 0, area.width, area.height};
}

bool Inside(const win::RECT& r, const TvoPixelArea& area) {
    return r.left >= 0 && r.top >= 0 && r.right <= area.width && r.bottom <= area.height;
}

TLineFunc LineFunc(TvoDrawMode mode) {
    switch (mode) {
    case TvoDrawMode::AlphaBlend:
        return Routines().lineAlphaBlendFunc;
    case TvoDrawMode::Transparent:
        return Routines().lineTransparentFunc;
    case TvoDrawMode::Opaque:
        break;
    }
    return Routines().moveLongwordFunc;
}

TStretchLineFunc StretchLineFunc(TvoDrawMode mode) {
    switch (mode) {
    case TvoDrawMode::AlphaBlend:
        return Routines().stretchLineAlphaBlendFunc;
    case TvoDrawMode::Transparent:
        return Routines().stretchLineTransparentFunc;
    case TvoDrawMode::Opaque:
        break;
    }
    return Routines().stretchLineOpaqueFunc;
}

// The source index for offset `offset` into a destination span of `dstLength`, with both end
// points aligned. The exact quotient of these integers truncates like the extended-precision one.
int SourceIndex(int offset, int srcFirst, int srcEnd, int dstLength) {
    if (dstLength == 1) {
        return (srcFirst + srcEnd - 1) / 2;
    }
    const std::int64_t span = static_cast<std::int64_t>(srcEnd) - srcFirst - 1;
    return srcFirst + static_cast<int>(offset * span / (dstLength - 1));
}

void DrawUnscaled(const TvoPixelArea& src, const win::RECT& srcRect, const TvoPixelArea& dst,
                  const win::RECT& dstRect, const win::RECT& clipped, TvoDrawMode mode) {
    const TLineFunc line = LineFunc(mode);
    const int dx = srcRect.left - dstRect.left;
    const int dy = srcRect.top - dstRect.top;
    for (int y = clipped.top; y < clipped.bottom; ++y) {
        line(src.Row(y + dy) + clipped.left + dx, dst.Row(y) + clipped.left, RectWidth(clipped));
    }
}

void DrawStretched(const TvoPixelArea& src, const win::RECT& srcRect, const TvoPixelArea& dst,
                   const win::RECT& dstRect, const win::RECT& clipped, TvoDrawMode mode) {
    std::vector<int> columns(static_cast<std::size_t>(RectWidth(clipped)));
    for (int x = clipped.left; x < clipped.right; ++x) {
        columns[static_cast<std::size_t>(x - clipped.left)] =
            SourceIndex(x - dstRect.left, srcRect.left, srcRect.right, RectWidth(dstRect));
    }
    const TStretchLineFunc line = StretchLineFunc(mode);
    int previousSourceRow = -1;
    for (int y = clipped.top; y < clipped.bottom; ++y) {
        const int sourceRow =
            SourceIndex(y - dstRect.top, srcRect.top, srcRect.bottom, RectHeight(dstRect));
        TvoColor* target = dst.Row(y) + clipped.left;
        if (mode == TvoDrawMode::Opaque && sourceRow == previousSourceRow) {
            Routines().moveLongwordFunc(dst.Row(y - 1) + clipped.left, target, RectWidth(clipped));
        } else {
            line(src.Row(sourceRow), columns.data(), target, RectWidth(clipped));
        }
        previousSourceRow = sourceRow;
    }
}

// Along one axis: the span [First, End) of tile cells to draw, or an empty span. Cells start at
// `origin` every `cell` units and cover `length`; a cell is drawn when it meets the clip span (if
// any) and its part of the source, which starts at srcFirst, fits into srcLimit.
struct Span {
    int first;
    int end;
};

Span TileSpan(int origin, int length, int cell, int srcFirst, int srcLimit, bool clipped,
              int clipFirst, int clipEnd) {
    using Wide = std::int64_t;
    Span span{origin, origin + length};
    if (Wide{srcFirst} + cell > srcLimit) {
        // Only the cut last cell can still fit.
        const int lastStart = origin + (length - 1) / cell * cell;
        if (Wide{srcFirst} + (span.end - lastStart) > srcLimit) {
            return {0, 0};
        }
        span.first = lastStart;
    }
    if (clipped) {
        const int from = std::max(clipFirst, span.first);
        const int to = std::min(clipEnd, span.end);
        if (from >= to) {
            return {0, 0};
        }
        span.first = origin + (from - origin) / cell * cell;
        const Wide cellEnd = Wide{origin} + (Wide{to} - 1 - origin) / cell * cell + cell;
        span.end = static_cast<int>(std::min<Wide>(span.end, cellEnd));
    }
    return span;
}

// Writes n pixels of the endless repetition of period[0 .. w), starting at period[phase].
void FillRepeated(TvoColor* dst, int n, const TvoColor* period, int w, int phase) {
    const TLineFunc move = Routines().moveLongwordFunc;
    const int head = std::min(n, w - phase);
    move(period + phase, dst, head);
    move(period, dst + head, std::min(n - head, phase));
    int filled = std::min(n, w);
    while (filled < n) {
        const int repeat = filled / w * w;
        const int count = std::min(n - filled, repeat);
        move(dst + filled - repeat, dst + filled, count);
        filled += count;
    }
}

} // namespace

void DrawPixels(const TvoPixelArea& src, const win::RECT& srcRect, const TvoPixelArea& dst,
                const win::RECT& dstRect, TvoDrawMode mode) {
    if (!Representable(srcRect) || !Representable(dstRect) || IsRectEmpty(srcRect)) {
        return;
    }
    const win::RECT clipped = Intersect(dstRect, Bounds(dst));
    if (IsRectEmpty(clipped) || !Inside(srcRect, src)) {
        return;
    }
    if (RectWidth(dstRect) == RectWidth(srcRect) && RectHeight(dstRect) == RectHeight(srcRect)) {
        DrawUnscaled(src, srcRect, dst, dstRect, clipped, mode);
    } else {
        DrawStretched(src, srcRect, dst, dstRect, clipped, mode);
    }
}

void TilePixels(const TvoPixelArea& src, const win::RECT& srcRect, const TvoPixelArea& dst,
                const win::RECT& dstRect, const win::RECT& clip, TvoDrawMode mode) {
    if (!Representable(srcRect) || !Representable(dstRect) || !Representable(clip)) {
        return;
    }
    const int w = RectWidth(srcRect);
    const int h = RectHeight(srcRect);
    if (w <= 0 || h <= 0 || IsRectEmpty(dstRect) || srcRect.left < 0 || srcRect.top < 0) {
        return;
    }
    const bool clipping = !IsRectEmpty(clip);
    const Span xs = TileSpan(dstRect.left, RectWidth(dstRect), w, srcRect.left, src.width, clipping,
                             clip.left, clip.right);
    const Span ys = TileSpan(dstRect.top, RectHeight(dstRect), h, srcRect.top, src.height, clipping,
                             clip.top, clip.bottom);
    const win::RECT area = Intersect({xs.first, ys.first, xs.end, ys.end}, Bounds(dst));
    if (IsRectEmpty(area)) {
        return;
    }
    const int areaWidth = RectWidth(area);
    const int phase = (area.left - dstRect.left) % w;
    const auto sourceRow = [&](int y) {
        return src.Row(srcRect.top + (y - dstRect.top) % h) + srcRect.left;
    };
    if (mode == TvoDrawMode::Opaque) {
        for (int y = area.top; y < area.bottom; ++y) {
            TvoColor* target = dst.Row(y) + area.left;
            if (y - h >= area.top) {
                Routines().moveLongwordFunc(dst.Row(y - h) + area.left, target, areaWidth);
            } else {
                FillRepeated(target, areaWidth, sourceRow(y), w, phase);
            }
        }
        return;
    }
    // One repeated row per distinct source row, then one kernel call per destination row.
    const int patternRows = std::min(h, RectHeight(area));
    std::vector<TvoColor> pattern(static_cast<std::size_t>(patternRows) *
                                  static_cast<std::size_t>(areaWidth));
    for (int i = 0; i < patternRows; ++i) {
        FillRepeated(pattern.data() + static_cast<std::size_t>(i) * areaWidth, areaWidth,
                     sourceRow(area.top + i), w, phase);
    }
    const TLineFunc line = LineFunc(mode);
    for (int y = area.top; y < area.bottom; ++y) {
        const auto index = static_cast<std::size_t>((y - area.top) % h);
        line(pattern.data() + index * areaWidth, dst.Row(y) + area.left, areaWidth);
    }
}

} // namespace vo
