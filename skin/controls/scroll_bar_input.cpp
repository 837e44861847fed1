// Steps of TVoScrollBar: the key-step emulation every step goes through, the repetition of held
// parts from the keyboard's delay and rate, and the mouse over the five parts.
//
//   idle --left press on a button or the track--> repeating --release--> idle
//   idle --left press on the thumb--> dragging --release--> idle
#include "skin/controls/scroll_bar.h"

#include "platform/vcl/extctrls.h"
#include "platform/win/messages.h"
#include "skin/bitmap/Vo_utils.h"

#include <algorithm>

namespace vo {

// Every step, whether from a button, the track, repetition or auto-scroll, ends here. It reports
// the target through OnScroll and then applies it.
void TVoScrollBar::ImitateKeyDown(win::WORD key) {
    if (key < win::VK_PRIOR || key > win::VK_DOWN) {
        return;
    }
    // With no page, LargeChange stands in. For example, Position 50, PageSize 0 and LargeChange 10
    // make page up target 40.
    const long long page = m_PageSize >= 1 ? m_PageSize : m_LargeChange;
    long long target = m_Position;
    TVoScrollCode code = TVoScrollCode::qscLineUp;
    switch (key) {
    case win::VK_PRIOR:
        target = m_Position - page;
        code = TVoScrollCode::qscPageUp;
        break;
    case win::VK_NEXT:
        target = m_Position + page;
        code = TVoScrollCode::qscPageDown;
        break;
    case win::VK_END:
        target = m_Max;
        code = TVoScrollCode::qscBottom;
        break;
    case win::VK_HOME:
        target = m_Min;
        code = TVoScrollCode::qscTop;
        break;
    case win::VK_RIGHT:
    case win::VK_DOWN:
        target = static_cast<long long>(m_Position) + m_SmallChange;
        code = TVoScrollCode::qscLineDown;
        break;
    default: // left, up
        target = static_cast<long long>(m_Position) - m_SmallChange;
        code = TVoScrollCode::qscLineUp;
        break;
    }
    // The target is clamped in long long before narrowing, so Position + SmallChange near the int
    // limit cannot wrap. SetPosition clamps again whatever the handler returns.
    int pos = static_cast<int>(std::clamp<long long>(target, m_Min, m_Max));
    Scroll(code, pos);
    SetPosition(pos);
    // Auto-scroll switches itself off once a line step reaches its end of the range.
    if (code == TVoScrollCode::qscLineDown && m_Position >= m_Max && m_AutoScrollDown) {
        SetAutoSrcollDown(false);
    }
    if (code == TVoScrollCode::qscLineUp && m_Position <= m_Min && m_AutoScrollUp) {
        SetAutoSrcollUp(false);
    }
}

// The timer is made on first use and held by the bar, with no owner.
void TVoScrollBar::PartPress(bool first) {
    if (m_RepeatTimer == nullptr) {
        m_RepeatTimer = std::make_unique<vcl::TTimer>(nullptr);
        // It starts disabled so no tick fires before an interval is set.
        m_RepeatTimer->SetEnabled(false);
        m_RepeatTimer->SetOnTimer([this](vcl::TObject*) { TimerExpired(); });
    }
    if (first) {
        TimerExpired();
        // This must follow TimerExpired, which sets the repeat rate; the keyboard delay set here
        // wins for the first wait.
        m_RepeatTimer->SetInterval(GetKeyBoardDelayInterval());
    } else {
        m_RepeatTimer->SetInterval(GetKeyBoardSpeedInterval());
    }
    m_RepeatTimer->SetEnabled(true);
}

// The tracks are tested against the pointer at every tick, so a held track pages towards the
// pointer and stops once the thumb lies under it.
void TVoScrollBar::TimerExpired() {
    if (m_RepeatTimer != nullptr) {
        // Every tick after the first runs at the keyboard repeat rate.
        m_RepeatTimer->SetInterval(GetKeyBoardSpeedInterval());
    }
    try {
        // One step per tick: the up button or auto-scroll up first, then down, then the tracks.
        if (LeftTopBtnPressed() || m_AutoScrollUp) {
            ImitateKeyDown(win::VK_LEFT);
            return;
        }
        if (RightBottomBtnPressed() || m_AutoScrollDown) {
            ImitateKeyDown(win::VK_RIGHT);
            return;
        }
        const bool wasTop = m_HotLeftTopTrack;
        const bool wasBottom = m_HotRightBottomTrack;
        // The thumb moved on the last step, so the track under the pointer is re-tested. The right
        // track is only tested when the left one does not step.
        m_HotLeftTopTrack = PtInLeftTopTrack(m_LastMouse.x, m_LastMouse.y);
        if (LeftTopTrackPressed()) {
            ImitateKeyDown(win::VK_PRIOR);
        } else {
            m_HotRightBottomTrack = PtInRightBottomTrack(m_LastMouse.x, m_LastMouse.y);
            if (RightBottomTrackPressed()) {
                ImitateKeyDown(win::VK_NEXT);
            }
        }
        if (wasTop != m_HotLeftTopTrack || wasBottom != m_HotRightBottomTrack) {
            Refresh();
        }
    } catch (...) {
        // Repetition stops before the exception leaves, so a throwing handler is not called again
        // at the next tick.
        StopRepeating();
        throw;
    }
}

void TVoScrollBar::StopRepeating() {
    if (m_RepeatTimer != nullptr) {
        m_RepeatTimer->SetEnabled(false);
    }
}

void TVoScrollBar::SetAutoSrcollUp(bool value) {
    m_AutoScrollUp = value;
    // The two directions exclude each other. Switching on starts repeating at the rate without an
    // immediate step; switching off stops the timer even while a part is held.
    if (value) {
        m_AutoScrollDown = false;
        PartPress(false);
    } else {
        StopRepeating();
    }
}

void TVoScrollBar::SetAutoSrcollDown(bool value) {
    m_AutoScrollDown = value;
    if (value) {
        m_AutoScrollUp = false;
        PartPress(false);
    } else {
        StopRepeating();
    }
}

bool TVoScrollBar::UpdateHotParts(int x, int y) {
    const bool slider = PtInSlider(x, y);
    // Hidden buttons still have rectangles, which overlap the track there, so they count as hot
    // only while shown.
    const bool leftTopBtn = m_ShowButtons && PtInLeftTopBtn(x, y);
    const bool rightBottomBtn = m_ShowButtons && PtInRightBottomBtn(x, y);
    const bool leftTopTrack = PtInLeftTopTrack(x, y);
    const bool rightBottomTrack = PtInRightBottomTrack(x, y);
    const bool changed = slider != m_HotSlider || leftTopBtn != m_HotLeftTopBtn ||
                         rightBottomBtn != m_HotRightBottomBtn ||
                         leftTopTrack != m_HotLeftTopTrack ||
                         rightBottomTrack != m_HotRightBottomTrack;
    m_HotSlider = slider;
    m_HotLeftTopBtn = leftTopBtn;
    m_HotRightBottomBtn = rightBottomBtn;
    m_HotLeftTopTrack = leftTopTrack;
    m_HotRightBottomTrack = rightBottomTrack;
    return changed;
}

// The pointer's parts are taken from the press itself, so a press that arrives without a
// move before it (the first click after the bar appeared under a resting pointer) still works.
void TVoScrollBar::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
    TVoGraphicControl::MouseDown(button, shift, x, y);
    if (button != vcl::mbLeft) {
        return;
    }
    m_LastMouse = {x, y};
    const bool hotChanged = UpdateHotParts(x, y);
    if (PtInSlider(x, y)) {
        const TRect slider = GetSliderRect();
        // The distance from the thumb's leading edge to the pointer keeps the thumb from jumping.
        // A thumb at 40 pressed at 47 keeps offset 7 during the drag.
        m_DragOffset = Along(x, y) - Along(slider.left, slider.top);
        int pos = m_Position;
        Scroll(TVoScrollCode::qscTrack, pos);
        SetPosition(pos);
        Refresh();
    }
    // The pressed flags only accumulate until release, so only parts that newly became pressed
    // start repetition.
    const bool before[] = {LeftTopBtnPressed(), RightBottomBtnPressed(), LeftTopTrackPressed(),
                           RightBottomTrackPressed()};
    m_PressedLeftTopBtn = m_PressedLeftTopBtn || PtInLeftTopBtn(x, y);
    m_PressedRightBottomBtn = m_PressedRightBottomBtn || PtInRightBottomBtn(x, y);
    m_PressedLeftTopTrack = m_PressedLeftTopTrack || PtInLeftTopTrack(x, y);
    m_PressedRightBottomTrack = m_PressedRightBottomTrack || PtInRightBottomTrack(x, y);
    const bool after[] = {LeftTopBtnPressed(), RightBottomBtnPressed(), LeftTopTrackPressed(),
                          RightBottomTrackPressed()};
    bool pressed = false;
    for (std::size_t i = 0; i < std::size(after); ++i) {
        pressed = pressed || (after[i] && !before[i]);
    }
    if (pressed) {
        Refresh();
        // The pressed look is painted before the first step.
        PartPress(true);
    } else if (hotChanged) {
        Refresh();
    }
}

void TVoScrollBar::MouseMove(vcl::TShiftState shift, int x, int y) {
    TVoGraphicControl::MouseMove(shift, x, y);
    m_LastMouse = {x, y};
    if (m_DragOffset != kNoDrag) {
        const TRect bg = GetBackgroundRect();
        const bool vertical = m_Orientation == qsoVertical;
        const int start = vertical ? bg.top : bg.left;
        const int end = vertical ? bg.bottom : bg.right;
        // The coordinate is held within the track; CoordinatePosition then limits the position to
        // Min through LastThumbPosition.
        const int coordinate = std::clamp(Along(x, y) - m_DragOffset, start, end);
        int pos = CoordinatePosition(coordinate);
        Scroll(TVoScrollCode::qscTrack, pos);
        SetPosition(pos);
    }
    if (UpdateHotParts(x, y)) {
        Refresh();
    }
}

void TVoScrollBar::MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
    TVoGraphicControl::MouseUp(button, shift, x, y);
    if (button != vcl::mbLeft) {
        return;
    }
    // A drag ends with qscPosition at the final position. Every left release then ends with
    // qscEndScroll.
    if (m_DragOffset != kNoDrag) {
        int pos = m_Position;
        Scroll(TVoScrollCode::qscPosition, pos);
        SetPosition(pos);
    }
    m_DragOffset = kNoDrag;
    m_PressedLeftTopBtn = false;
    m_PressedRightBottomBtn = false;
    m_PressedLeftTopTrack = false;
    m_PressedRightBottomTrack = false;
    StopRepeating();
    int pos = m_Position;
    Scroll(TVoScrollCode::qscEndScroll, pos);
    SetPosition(pos);
    Refresh();
}

void TVoScrollBar::MouseLeave() {
    TVoGraphicControl::MouseLeave();
    // A repaint happens only when some part was hot.
    if (m_HotSlider || m_HotLeftTopBtn || m_HotRightBottomBtn || m_HotLeftTopTrack ||
        m_HotRightBottomTrack) {
        m_HotSlider = false;
        m_HotLeftTopBtn = false;
        m_HotRightBottomBtn = false;
        m_HotLeftTopTrack = false;
        m_HotRightBottomTrack = false;
        Refresh();
    }
}

} // namespace vo
