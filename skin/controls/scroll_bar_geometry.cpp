// Where the parts of TVoScrollBar lie, and the mapping between the position and the thumb's
// coordinate. Arithmetic on the range is done in long long: Max - Min may exceed int.
#include "skin/controls/scroll_bar.h"

#include "platform/win/system/system.h"

#include <algorithm>
#include <cstdint>

namespace vo {

namespace {

int Metric() {
    return win::GetSystemMetrics(win::SM_CYVTHUMB);
}

// Nearest integer of num / den (den > 0), halves away from zero.
long long RoundDiv(long long num, long long den) {
    return num >= 0 ? (num + den / 2) / den : -((-num + den / 2) / den);
}

bool Contains(const TRect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

} // namespace

int TVoScrollBar::Length() const {
    return m_Orientation == qsoVertical ? Height() : Width();
}

int TVoScrollBar::Along(int x, int y) const {
    return m_Orientation == qsoVertical ? y : x;
}

// Without a page the thumb can stand on every position but the last counts as the end.
long long TVoScrollBar::ThumbRange() const {
    const long long range = static_cast<long long>(m_Max) - m_Min - m_PageSize;
    return m_PageSize != 0 ? range + 1 : range;
}

// The position of a thumb at the track's end: the last page starts there. Without a page it is
// Max itself, so a thumb dragged to the end never reports a position beyond the range.
long long TVoScrollBar::LastThumbPosition() const {
    return m_PageSize >= 1 ? static_cast<long long>(m_Max) - m_PageSize + 1 : m_Max;
}

// Half the bar each when it is too short for two whole buttons.
int TVoScrollBar::GetBtnSize() const {
    const int m = Metric();
    const int n = std::max(Length() - 2 * m_BorderWidth, 0);
    return n < 2 * m ? n / 2 : m;
}

int TVoScrollBar::CalculateSliderSize() const {
    const TRect bg = GetBackgroundRect();
    const long long track = m_Orientation == qsoVertical ? bg.bottom - bg.top : bg.right - bg.left;
    const long long size = RoundDiv(track * m_PageSize, static_cast<long long>(m_Max) - m_Min + 1);
    return static_cast<int>(std::max<long long>(size, (Metric() / 3) * 2));
}

int TVoScrollBar::GetSliderSize() const {
    const TRect bg = GetBackgroundRect();
    const int track = m_Orientation == qsoVertical ? bg.bottom - bg.top : bg.right - bg.left;
    const int size = m_PageSize > 0 ? CalculateSliderSize() : Metric();
    return size >= track ? 0 : size;
}

TRect TVoScrollBar::GetLeftTopBtnRect() const {
    const int bw = m_BorderWidth;
    const int size = GetBtnSize();
    if (m_Orientation == qsoVertical) {
        return {bw, bw, Width() - bw, bw + size};
    }
    return {bw, bw, bw + size, Height() - bw};
}

TRect TVoScrollBar::GetRightBottomBtnRect() const {
    const int bw = m_BorderWidth;
    const int size = GetBtnSize();
    if (m_Orientation == qsoVertical) {
        return {bw, Height() - bw - size, Width() - bw, Height() - bw};
    }
    return {Width() - bw - size, bw, Width() - bw, Height() - bw};
}

// Never inverted: a border wider than half the bar leaves an empty track at its middle.
TRect TVoScrollBar::GetBackgroundRect() const {
    const int bw = m_BorderWidth;
    TRect r{bw, bw, Width() - bw, Height() - bw};
    if (m_ShowButtons) {
        const int size = GetBtnSize();
        if (m_Orientation == qsoVertical) {
            r.top += size;
            r.bottom -= size;
        } else {
            r.left += size;
            r.right -= size;
        }
    }
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

int TVoScrollBar::PositionCoordinate() const {
    const TRect bg = GetBackgroundRect();
    const bool vertical = m_Orientation == qsoVertical;
    const int start = vertical ? bg.top : bg.left;
    const int track = vertical ? bg.bottom - bg.top : bg.right - bg.left;
    const long long range = ThumbRange();
    const long long room = track - GetSliderSize();
    if (static_cast<long long>(m_Max) - m_Min - m_PageSize + 1 <= 0 || range <= 0) {
        return start;
    }
    if (m_Position > static_cast<long long>(m_Max) - m_PageSize + 1) {
        return static_cast<std::uint16_t>(start + room);
    }
    const long long offset = RoundDiv((static_cast<long long>(m_Position) - m_Min) * room, range);
    return static_cast<std::uint16_t>(start + offset);
}

int TVoScrollBar::CoordinatePosition(int coordinate) const {
    const TRect bg = GetBackgroundRect();
    const bool vertical = m_Orientation == qsoVertical;
    const int start = vertical ? bg.top : bg.left;
    const int track = vertical ? bg.bottom - bg.top : bg.right - bg.left;
    const long long x = static_cast<std::uint16_t>(coordinate);
    const long long range = ThumbRange();
    const long long room = track - GetSliderSize();
    long long position = 0;
    if (room != 0 && range > 0) {
        position = RoundDiv((x - start) * range, room) + m_Min;
    }
    position = std::max<long long>(position, m_Min);
    position = std::min(position, LastThumbPosition());
    return static_cast<int>(position);
}

TRect TVoScrollBar::GetSliderRect() const {
    const TRect bg = GetBackgroundRect();
    const int c = PositionCoordinate();
    const int size = GetSliderSize();
    if (m_Orientation == qsoVertical) {
        return {bg.left, c, bg.right, c + size};
    }
    return {c, bg.top, c + size, bg.bottom};
}

TRect TVoScrollBar::GetLeftTopTrackRect() const {
    const TRect bg = GetBackgroundRect();
    const int c = PositionCoordinate();
    if (m_Orientation == qsoVertical) {
        return {bg.left, bg.top, bg.right, c};
    }
    return {bg.left, bg.top, c, bg.bottom};
}

TRect TVoScrollBar::GetRightBottomTrackRect() const {
    const TRect bg = GetBackgroundRect();
    const int end = PositionCoordinate() + GetSliderSize();
    if (m_Orientation == qsoVertical) {
        return {bg.left, end, bg.right, bg.bottom};
    }
    return {end, bg.top, bg.right, bg.bottom};
}

bool TVoScrollBar::PtInLeftTopBtn(int x, int y) const {
    return Contains(GetLeftTopBtnRect(), x, y);
}

bool TVoScrollBar::PtInRightBottomBtn(int x, int y) const {
    return Contains(GetRightBottomBtnRect(), x, y);
}

bool TVoScrollBar::PtInSlider(int x, int y) const {
    return Contains(GetSliderRect(), x, y);
}

bool TVoScrollBar::PtInLeftTopTrack(int x, int y) const {
    return Contains(GetLeftTopTrackRect(), x, y);
}

bool TVoScrollBar::PtInRightBottomTrack(int x, int y) const {
    return Contains(GetRightBottomTrackRect(), x, y);
}

bool TVoScrollBar::IsSliderVizible() const {
    const TRect r = GetSliderRect();
    return r.right - r.left >= 1 && r.bottom - r.top >= 1 &&
           (Enabled() || ComponentState().Contains(vcl::csDesigning));
}

} // namespace vo
