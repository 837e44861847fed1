// TVoScrollBar, the skinned scroll bar: a windowless control with two arrow buttons, a track and
// a thumb (the slider), keeping a position within a range. Every step is reported through
// OnScroll before it takes effect and OnChange after; held parts repeat at the keyboard's rate.
// Geometry: scroll_bar_geometry.cpp; input and repetition: scroll_bar_input.cpp; painting:
// scroll_bar_paint.cpp.
#pragma once

#include "skin/controls/graphic_control.h"

#include <memory>

namespace vcl {
class TTimer;
}

namespace vo {

class TVoScrollBar : public TVoGraphicControl {
    VCL_DECLARE_CLASS(TVoScrollBar)
public:
    explicit TVoScrollBar(vcl::TComponent* owner);
    ~TVoScrollBar() override;

    [[nodiscard]] int Min() const { return m_Min; }
    void SetMin(int value);
    [[nodiscard]] int Max() const { return m_Max; }
    void SetMax(int value);
    [[nodiscard]] int PageSize() const { return m_PageSize; }
    void SetPageSize(int value);
    [[nodiscard]] int Position() const { return m_Position; }
    void SetPosition(int value);
    [[nodiscard]] int SmallChange() const { return m_SmallChange; }
    void SetSmallChange(int value);
    [[nodiscard]] int LargeChange() const { return m_LargeChange; }
    void SetLargeChange(int value);
    [[nodiscard]] TVoScrollOrientation Orientation() const { return m_Orientation; }
    void SetOrientation(TVoScrollOrientation value);
    [[nodiscard]] int BorderWidth() const { return m_BorderWidth; }
    void SetBorderWidth(int value);
    [[nodiscard]] bool ShowButtons() const { return m_ShowButtons; }
    void SetShowButtons(bool value);
    void SetThemeObject(const std::string& value) override;

    [[nodiscard]] const vcl::TNotifyEvent& OnChange() const { return m_OnChange; }
    void SetOnChange(vcl::TNotifyEvent value) { m_OnChange = std::move(value); }
    [[nodiscard]] const TVoScrollEvent& OnScroll() const { return m_OnScroll; }
    void SetOnScroll(TVoScrollEvent value) { m_OnScroll = std::move(value); }

    // Geometry, in client coordinates. Rectangles exclude their right and bottom edges.
    [[nodiscard]] virtual int GetBtnSize() const;
    // 0 when the track is too short for a thumb.
    [[nodiscard]] virtual int GetSliderSize() const;
    [[nodiscard]] virtual TRect GetLeftTopBtnRect() const;
    [[nodiscard]] virtual TRect GetRightBottomBtnRect() const;
    [[nodiscard]] virtual TRect GetSliderRect() const;
    // The track: the bounds less the border and, when shown, the buttons.
    [[nodiscard]] virtual TRect GetBackgroundRect() const;
    [[nodiscard]] virtual TRect GetLeftTopTrackRect() const;
    [[nodiscard]] virtual TRect GetRightBottomTrackRect() const;
    [[nodiscard]] virtual bool PtInLeftTopBtn(int x, int y) const;
    [[nodiscard]] virtual bool PtInRightBottomBtn(int x, int y) const;
    [[nodiscard]] virtual bool PtInSlider(int x, int y) const;
    [[nodiscard]] virtual bool PtInLeftTopTrack(int x, int y) const;
    [[nodiscard]] virtual bool PtInRightBottomTrack(int x, int y) const;

    // The thumb's leading edge along the orientation for the current position, and the
    // position whose thumb starts at a coordinate.
    [[nodiscard]] int PositionCoordinate() const;
    [[nodiscard]] int CoordinatePosition(int coordinate) const;
    // The proportional thumb length for the page, before the track decides whether it fits.
    [[nodiscard]] int CalculateSliderSize() const;
    [[nodiscard]] bool IsSliderVizible() const;
    // Sets the thickness across the orientation from the system's scroll-bar metric.
    void UpdateSytemSize();

    // The one place where steps are taken: the keys page up (33) to down (40) step the bar as
    // they would step a platform scroll bar; other keys are ignored.
    void ImitateKeyDown(win::WORD key);
    // Repeats a line step up (or down) until switched off, the end of the range is reached or
    // the other direction is switched on; used while something is dragged past an edge.
    [[nodiscard]] bool AutoSrcollUp() const { return m_AutoScrollUp; }
    void SetAutoSrcollUp(bool value);
    [[nodiscard]] bool AutoSrcollDown() const { return m_AutoScrollDown; }
    void SetAutoSrcollDown(bool value);

    // A part counts as pressed while the left button went down on it and the pointer is over it.
    [[nodiscard]] bool LeftTopBtnPressed() const { return m_PressedLeftTopBtn && m_HotLeftTopBtn; }
    [[nodiscard]] bool RightBottomBtnPressed() const {
        return m_PressedRightBottomBtn && m_HotRightBottomBtn;
    }
    [[nodiscard]] bool LeftTopTrackPressed() const {
        return m_PressedLeftTopTrack && m_HotLeftTopTrack;
    }
    [[nodiscard]] bool RightBottomTrackPressed() const {
        return m_PressedRightBottomTrack && m_HotRightBottomTrack;
    }
    [[nodiscard]] bool SliderPressed() const { return m_DragOffset != kNoDrag; }
    [[nodiscard]] bool SliderHot() const { return m_HotSlider; }
    [[nodiscard]] bool LeftTopBtnHot() const { return m_HotLeftTopBtn; }
    [[nodiscard]] bool RightBottomBtnHot() const { return m_HotRightBottomBtn; }
    [[nodiscard]] bool LeftTopTrackHot() const { return m_HotLeftTopTrack; }
    [[nodiscard]] bool RightBottomTrackHot() const { return m_HotRightBottomTrack; }
    // The repeat timer; null until a part was first held.
    [[nodiscard]] const vcl::TTimer* RepeatTimer() const { return m_RepeatTimer.get(); }

    void Dispatch(vcl::TMessage& message) override;

protected:
    virtual void DrawLeftTopBtn();
    virtual void DrawRightBottomBtn();
    virtual void DrawTrack();
    virtual void DrawSlider();
    virtual void DrawBackground();
    virtual void DrawBorder();

    void PaintBuffer() override;
    virtual void Change();
    virtual void Scroll(TVoScrollCode code, int& pos);
    void MouseLeave() override;
    void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
    void MouseMove(vcl::TShiftState shift, int x, int y) override;
    void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;

    // Steps once at once and repeats after the keyboard delay when `first`, else at the
    // keyboard rate.
    void PartPress(bool first);
    void TimerExpired();

private:
    static constexpr int kNoDrag = -1;

    // The length along the orientation, and the coordinate of a point along it.
    [[nodiscard]] int Length() const;
    [[nodiscard]] int Along(int x, int y) const;
    // Positions the thumb can take, and the largest position a coordinate maps to.
    [[nodiscard]] long long ThumbRange() const;
    [[nodiscard]] long long LastThumbPosition() const;
    // The theme when it defines the scroll bar, else null for the classic look.
    [[nodiscard]] TvoTheme* DefiningTheme();
    // Recomputes the hover flags for the point; true when any changed.
    bool UpdateHotParts(int x, int y);
    void StopRepeating();
    void DrawButton(const TRect& rect, bool leftTop, bool pressed, bool hot);

    int m_Min = 0;
    int m_Max = 100;
    int m_PageSize = 0;
    int m_Position = 0;
    int m_SmallChange = 1;
    int m_LargeChange = 1;
    TVoScrollOrientation m_Orientation = qsoHorizontal;
    int m_BorderWidth = 0;
    bool m_ShowButtons = true;
    vcl::TNotifyEvent m_OnChange;
    TVoScrollEvent m_OnScroll;

    TPoint m_LastMouse{-1, -1};
    std::unique_ptr<vcl::TTimer> m_RepeatTimer;
    int m_DragOffset = kNoDrag;
    bool m_HotSlider = false;
    bool m_HotLeftTopBtn = false;
    bool m_HotRightBottomBtn = false;
    bool m_HotLeftTopTrack = false;
    bool m_HotRightBottomTrack = false;
    bool m_PressedLeftTopBtn = false;
    bool m_PressedRightBottomBtn = false;
    bool m_PressedLeftTopTrack = false;
    bool m_PressedRightBottomTrack = false;
    bool m_AutoScrollUp = false;
    bool m_AutoScrollDown = false;
};

} // namespace vo
