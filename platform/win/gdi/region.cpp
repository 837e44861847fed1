// Region arithmetic on y-x banded rectangle lists. Every result is canonical (bands split only
// where the set of x spans changes, vertically touching equal bands merged), so equality is a
// plain comparison of the lists.
#include "platform/win/gdi/detail/region.h"

#include <algorithm>

namespace win::detail {
namespace {

// One horizontal run [left, right) inside a band.
struct Span {
    LONG left;
    LONG right;
};

bool IsEmptyRect(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

// Collects bands in order and merges a band into the previous one when they touch and have the
// same spans.
class BandBuilder {
public:
    // Appends band [top, bottom) with sorted spans. An empty span list adds nothing, so gaps stay
    // out of the list. A band starting where the last one ended with identical spans only
    // stretches the last band's bottoms, which keeps the result canonical.
    void AddBand(LONG top, LONG bottom, const std::vector<Span>& spans) {
        if (spans.empty()) {
            return;
        }
        if (SameAsLastBand(top, spans)) {
            for (std::size_t i = m_LastBandStart; i < m_Rects.size(); ++i) {
                m_Rects[i].bottom = bottom;
            }
            return;
        }
        m_LastBandStart = m_Rects.size();
        for (const Span& s : spans) {
            m_Rects.push_back(RECT{s.left, top, s.right, bottom});
        }
    }

    std::vector<RECT> Take() { return std::move(m_Rects); }

private:
    bool SameAsLastBand(LONG top, const std::vector<Span>& spans) const {
        if (m_Rects.empty() || m_Rects.back().bottom != top) {
            return false;
        }
        if (m_Rects.size() - m_LastBandStart != spans.size()) {
            return false;
        }
        for (std::size_t i = 0; i < spans.size(); ++i) {
            const RECT& r = m_Rects[m_LastBandStart + i];
            if (r.left != spans[i].left || r.right != spans[i].right) {
                return false;
            }
        }
        return true;
    }

    std::vector<RECT> m_Rects;
    // Index of the first rect of the most recent band; the rects of a band are stored
    // contiguously.
    std::size_t m_LastBandStart = 0;
};

// Walks the bands of one region downwards, answering the spans that cover a given y.
class BandCursor {
public:
    explicit BandCursor(std::span<const RECT> rects) : m_Rects(rects) {}

    // `y` must not decrease between calls.
    const std::vector<Span>& SpansAt(LONG y) {
        // Bands whose bottom is at or before y are skipped whole; the cursor never moves back.
        while (m_Next < m_Rects.size() && m_Rects[m_Next].bottom <= y) {
            m_Next = BandEnd(m_Next);
        }
        m_Spans.clear();
        // If the next band starts after y, then y lies in a gap and the spans stay empty.
        if (m_Next < m_Rects.size() && m_Rects[m_Next].top <= y) {
            for (std::size_t i = m_Next, end = BandEnd(m_Next); i < end; ++i) {
                m_Spans.push_back(Span{m_Rects[i].left, m_Rects[i].right});
            }
        }
        return m_Spans;
    }

private:
    // Rects of one band share a top, so the band ends at the first rect with a different top.
    std::size_t BandEnd(std::size_t start) const {
        std::size_t end = start;
        while (end < m_Rects.size() && m_Rects[end].top == m_Rects[start].top) {
            ++end;
        }
        return end;
    }

    std::span<const RECT> m_Rects;
    std::size_t m_Next = 0;
    std::vector<Span> m_Spans;
};

// The 1-D set operation on two sorted, disjoint span lists.
template <typename Op>
void CombineSpans(const std::vector<Span>& a, const std::vector<Span>& b, Op op,
                  std::vector<Span>& out) {
    // Sweeps x from the leftmost edge of either list, stopping at each edge where membership in a
    // or b changes. It emits [x, next) when op says that stretch belongs to the result, and joins
    // adjacent output runs. For a = [0,4) and b = [2,6) under union, it emits [0,2), then [2,4)
    // and [4,6) extend that run to [0,6). At least one list must be non-empty, since front() is
    // read.
    out.clear();
    std::size_t ia = 0;
    std::size_t ib = 0;
    LONG x = std::min(a.empty() ? b.front().left : a.front().left,
                      b.empty() ? a.front().left : b.front().left);
    while (ia < a.size() || ib < b.size()) {
        const bool inA = ia < a.size() && a[ia].left <= x;
        const bool inB = ib < b.size() && b[ib].left <= x;
        // The next x where membership in either list changes.
        LONG next = LONG{0x7FFFFFFF};
        if (ia < a.size()) {
            next = std::min(next, inA ? a[ia].right : a[ia].left);
        }
        if (ib < b.size()) {
            next = std::min(next, inB ? b[ib].right : b[ib].left);
        }
        if (op(inA, inB) && next > x) {
            if (!out.empty() && out.back().right == x) {
                out.back().right = next;
            } else {
                out.push_back(Span{x, next});
            }
        }
        x = next;
        // A run is consumed once the sweep reaches its right edge.
        if (ia < a.size() && a[ia].right <= x) {
            ++ia;
        }
        if (ib < b.size() && b[ib].right <= x) {
            ++ib;
        }
    }
}

void AddEdges(std::span<const RECT> rects, std::vector<LONG>& ys) {
    for (const RECT& r : rects) {
        ys.push_back(r.top);
        ys.push_back(r.bottom);
    }
}

} // namespace

// An empty rect leaves the region empty. A non-empty region with no band list is exactly m_Bounds.
Region::Region(const RECT& rect) {
    if (!IsEmptyRect(rect)) {
        m_Bounds = rect;
    }
}

// Single-rect regions expose m_Bounds as a one-element span, so callers see a single form.
std::span<const RECT> Region::Rects() const {
    if (IsEmpty()) {
        return {};
    }
    if (m_Rects.empty()) {
        return std::span<const RECT>(&m_Bounds, 1);
    }
    return m_Rects;
}

// The bounds test rejects most points before any band search.
bool Region::Contains(int x, int y) const {
    if (x < m_Bounds.left || x >= m_Bounds.right || y < m_Bounds.top || y >= m_Bounds.bottom) {
        return false;
    }
    if (m_Rects.empty()) {
        return true;
    }
    // Finds the first rect whose bottom is below y; the rects of that band follow until one has a
    // top past y.
    auto it = std::partition_point(m_Rects.begin(), m_Rects.end(),
                                   [y](const RECT& r) { return r.bottom <= y; });
    for (; it != m_Rects.end() && it->top <= y; ++it) {
        if (x >= it->left && x < it->right) {
            return true;
        }
    }
    return false;
}

bool Region::Intersects(const RECT& rect) const {
    if (IsEmpty() || IsEmptyRect(rect)) {
        return false;
    }
    if (rect.right <= m_Bounds.left || rect.left >= m_Bounds.right || rect.bottom <= m_Bounds.top ||
        rect.top >= m_Bounds.bottom) {
        return false;
    }
    if (m_Rects.empty()) {
        return true;
    }
    auto it = std::partition_point(m_Rects.begin(), m_Rects.end(),
                                   [&](const RECT& r) { return r.bottom <= rect.top; });
    for (; it != m_Rects.end() && it->top < rect.bottom; ++it) {
        if (it->left < rect.right && it->right > rect.left) {
            return true;
        }
    }
    return false;
}

namespace {

// Cuts the plane at every distinct top and bottom of both regions. Between two cuts neither region
// changes, so each slab is one band: op combines a's and b's spans there, and the builder drops
// empty bands and merges equal neighbours. Slabs where both regions are empty are skipped, which
// also keeps CombineSpans off two empty lists.
template <typename Op> std::vector<RECT> Combine(const Region& a, const Region& b, Op op) {
    std::vector<LONG> ys;
    AddEdges(a.Rects(), ys);
    AddEdges(b.Rects(), ys);
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    BandCursor cursorA(a.Rects());
    BandCursor cursorB(b.Rects());
    BandBuilder builder;
    std::vector<Span> spans;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        const std::vector<Span>& spansA = cursorA.SpansAt(ys[i]);
        const std::vector<Span>& spansB = cursorB.SpansAt(ys[i]);
        if (spansA.empty() && spansB.empty()) {
            continue;
        }
        CombineSpans(spansA, spansB, op, spans);
        builder.AddBand(ys[i], ys[i + 1], spans);
    }
    return builder.Take();
}

} // namespace

// An empty operand returns the other side unchanged.
Region Region::Union(const Region& other) const {
    if (other.IsEmpty()) {
        return *this;
    }
    if (IsEmpty()) {
        return other;
    }
    return FromBands(Combine(*this, other, [](bool a, bool b) { return a || b; }));
}

Region Region::Intersect(const Region& other) const {
    if (IsEmpty() || other.IsEmpty()) {
        return Region();
    }
    // Two plain rectangles intersect to a rectangle. Disjoint inputs give an inverted rect, which
    // the constructor treats as empty.
    if (m_Rects.empty() && other.m_Rects.empty()) {
        return Region(RECT{std::max(m_Bounds.left, other.m_Bounds.left),
                           std::max(m_Bounds.top, other.m_Bounds.top),
                           std::min(m_Bounds.right, other.m_Bounds.right),
                           std::min(m_Bounds.bottom, other.m_Bounds.bottom)});
    }
    return FromBands(Combine(*this, other, [](bool a, bool b) { return a && b; }));
}

Region Region::Subtract(const Region& other) const {
    if (IsEmpty() || other.IsEmpty()) {
        return *this;
    }
    return FromBands(Combine(*this, other, [](bool a, bool b) { return a && !b; }));
}

Region Region::Xor(const Region& other) const {
    // There is no shortcut here: when both regions are empty there are no edges, so the result is
    // empty.
    return FromBands(Combine(*this, other, [](bool a, bool b) { return a != b; }));
}

// Moving every rect by the same amount keeps the band order, so no rebuild is needed.
void Region::Offset(int dx, int dy) {
    if (IsEmpty()) {
        return;
    }
    auto shift = [dx, dy](RECT& r) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    };
    shift(m_Bounds);
    for (RECT& r : m_Rects) {
        shift(r);
    }
}

Region Region::FromRects(std::span<const RECT> rects) {
    // Divide and conquer keeps every union linear in the sizes of its halves.
    if (rects.empty()) {
        return Region();
    }
    if (rects.size() == 1) {
        return Region(rects.front());
    }
    const std::size_t half = rects.size() / 2;
    return FromRects(rects.first(half)).Union(FromRects(rects.subspan(half)));
}

bool operator==(const Region& a, const Region& b) {
    const auto ra = a.Rects();
    const auto rb = b.Rects();
    return std::equal(ra.begin(), ra.end(), rb.begin(), rb.end());
}

// Wraps a banded list such as BandBuilder produces. The top comes from the first band, the bottom
// from the last, and left and right from all rects. A single rect is kept only as m_Bounds, as the
// constructor does.
Region Region::FromBands(std::vector<RECT> rects) {
    Region region;
    if (rects.empty()) {
        return region;
    }
    RECT bounds = rects.front();
    for (const RECT& r : rects) {
        bounds.left = std::min(bounds.left, r.left);
        bounds.right = std::max(bounds.right, r.right);
    }
    bounds.bottom = rects.back().bottom;
    region = Region(bounds);
    if (rects.size() > 1) {
        region.m_Rects = std::move(rects);
    }
    return region;
}

} // namespace win::detail
