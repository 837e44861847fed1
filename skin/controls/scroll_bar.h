// TVoScrollBar, the skinned scroll bar: a windowless control with a range, a page and a
// position, reporting every step through OnScroll before it takes effect and OnChange after.
#pragma once

#include "skin/controls/graphic_control.h"

namespace vo {

class TVoScrollBar : public TVoGraphicControl {
    VCL_DECLARE_CLASS(TVoScrollBar)
public:
    explicit TVoScrollBar(vcl::TComponent* owner);

    [[nodiscard]] int Min() const { return m_Min; }
    void SetMin(int value);
    [[nodiscard]] int Max() const { return m_Max; }
    void SetMax(int value);
    [[nodiscard]] int PageSize() const { return m_PageSize; }
    void SetPageSize(int value);
    [[nodiscard]] int Position() const { return m_Position; }
    void SetPosition(int value);
    [[nodiscard]] int SmallChange() const { return m_SmallChange; }
    void SetSmallChange(int value) { m_SmallChange = value; }
    [[nodiscard]] int LargeChange() const { return m_LargeChange; }
    void SetLargeChange(int value) { m_LargeChange = value; }
    [[nodiscard]] TVoScrollOrientation Orientation() const { return m_Orientation; }
    void SetOrientation(TVoScrollOrientation value);
    [[nodiscard]] int BorderWidth() const { return m_BorderWidth; }
    void SetBorderWidth(int value);
    [[nodiscard]] bool ShowButtons() const { return m_ShowButtons; }
    void SetShowButtons(bool value);

    [[nodiscard]] const vcl::TNotifyEvent& OnChange() const { return m_OnChange; }
    void SetOnChange(vcl::TNotifyEvent value) { m_OnChange = std::move(value); }
    [[nodiscard]] const TVoScrollEvent& OnScroll() const { return m_OnScroll; }
    void SetOnScroll(TVoScrollEvent value) { m_OnScroll = std::move(value); }

    // Sets the thickness across the orientation from the system's scroll-bar metric.
    void UpdateSytemSize();

protected:
    virtual void Change();
    virtual void Scroll(TVoScrollCode code, int& pos);

private:
    // How many positions the range holds.
    [[nodiscard]] int RangeCount() const { return m_Max - m_Min + 1; }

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
};

} // namespace vo
