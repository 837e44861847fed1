/*
 * Publishes TVoScrollBar's properties and events with their stored defaults, builds the bar, and
 * implements its setters and message handling. The setters keep Min <= Position <= Max and
 * PageSize <= Max - Min + 1. They return early on an unchanged value and otherwise repaint.
 * Position changes go through SetPosition, the only place that fires OnChange, so lowering Max or
 * raising Min past the position reports a change too. Dispatch filters painting, enabling and
 * dialog-key queries before the base class sees them.
 */
#include "skin/controls/scroll_bar.h"

#include "platform/vcl/extctrls.h"
#include "platform/win/messages.h"
#include "platform/win/system/system.h"

#include <algorithm>

namespace vo {

namespace {

// The upper bound for SmallChange and LargeChange; their setters clamp to 1..32767.
constexpr int kMaxChange = 32767;

// How many positions the range holds; wider than int, since Max - Min may not fit.
long long RangeCount(int min, int max) {
    // Min 0 and Max 100 give 101 positions; Min -2147483648 and Max 2147483647 would overflow int,
    // so the sum is formed in long long.
    return static_cast<long long>(max) - min + 1;
}

} // namespace

// Built once, on the first call, as a function-local static. Each property pairs a getter and
// setter with its stored default; these defaults agree with the header's initialisers, e.g. Max
// 100 and ShowButtons 1.
const vcl::TMetaClass& TVoScrollBar::StaticClass() {
    static const vcl::TClassOf<TVoScrollBar> meta(
        "TVoScrollBar", &TVoGraphicControl::StaticClass(), [](vcl::TPublisher<TVoScrollBar>& p) {
            p.Integer("BorderWidth", &TVoScrollBar::BorderWidth, &TVoScrollBar::SetBorderWidth)
                .Default(0);
            p.Integer("LargeChange", &TVoScrollBar::LargeChange, &TVoScrollBar::SetLargeChange)
                .Default(1);
            p.Integer("Max", &TVoScrollBar::Max, &TVoScrollBar::SetMax).Default(100);
            p.Integer("Min", &TVoScrollBar::Min, &TVoScrollBar::SetMin).Default(0);
            p.Enum("Orientation", ScrollOrientationEnumInfo(), &TVoScrollBar::Orientation,
                   &TVoScrollBar::SetOrientation)
                .Default(0);
            p.Integer("PageSize", &TVoScrollBar::PageSize, &TVoScrollBar::SetPageSize).Default(0);
            p.Integer("Position", &TVoScrollBar::Position, &TVoScrollBar::SetPosition).Default(0);
            p.Bool("ShowButtons", &TVoScrollBar::ShowButtons, &TVoScrollBar::SetShowButtons)
                .Default(1);
            p.Integer("SmallChange", &TVoScrollBar::SmallChange, &TVoScrollBar::SetSmallChange)
                .Default(1);
            p.String("ThemeObject", &TVoScrollBar::ThemeObject, &TVoScrollBar::SetThemeObject);
            PublishThemeLink(p);
            p.Event("OnChange", &TVoScrollBar::OnChange, &TVoScrollBar::SetOnChange);
            p.Event("OnScroll", &TVoScrollBar::OnScroll, &TVoScrollBar::SetOnScroll);
        });
    return meta;
}

TVoScrollBar::TVoScrollBar(vcl::TComponent* owner) : TVoGraphicControl(owner) {
    // The bar captures the mouse on press, so moves and the release still reach it while the thumb
    // is dragged off the bar.
    m_ControlStyle.Include(vcl::csCaptureMouse);
    SetPerformance(qmpDoubleBuffer);
    // 121 long, and as thick as the system metric plus the border on both sides; the border is
    // still 0 here.
    SetBounds(Left(), Top(), 121, win::GetSystemMetrics(win::SM_CYVTHUMB) + 2 * m_BorderWidth);
}

TVoScrollBar::~TVoScrollBar() = default;

void TVoScrollBar::SetPosition(int value) {
    // Min 0, Max 100: SetPosition(150) stores 100. An equal value returns before Refresh and
    // Change, so OnChange fires only on a real change.
    value = std::clamp(value, m_Min, m_Max);
    if (value == m_Position) {
        return;
    }
    m_Position = value;
    Refresh();
    Change();
}

void TVoScrollBar::SetMax(int value) {
    // Max never drops below Min: with Min 10, SetMax(5) stores 10.
    value = std::max(value, m_Min);
    if (value == m_Max) {
        return;
    }
    m_Max = value;
    // Going through SetPosition rather than assigning keeps OnChange informed of the forced move.
    if (m_Max < m_Position) {
        SetPosition(m_Max);
    }
    // The page may not exceed the number of positions: Min 0 and Max 9 cap it at 10.
    m_PageSize = static_cast<int>(std::min<long long>(m_PageSize, RangeCount(m_Min, m_Max)));
    Refresh();
}

void TVoScrollBar::SetMin(int value) {
    // Min never rises above Max, mirroring SetMax.
    value = std::min(value, m_Max);
    if (value == m_Min) {
        return;
    }
    m_Min = value;
    if (m_Position < m_Min) {
        SetPosition(m_Min);
    }
    m_PageSize = static_cast<int>(std::min<long long>(m_PageSize, RangeCount(m_Min, m_Max)));
    Refresh();
}

void TVoScrollBar::SetPageSize(int value) {
    // A negative page is ignored. The equality test uses the unclamped value.
    if (value == m_PageSize || value < 0) {
        return;
    }
    m_PageSize = static_cast<int>(std::min<long long>(value, RangeCount(m_Min, m_Max)));
    Refresh();
}

void TVoScrollBar::SetSmallChange(int value) {
    // A step of 0 or less becomes 1, so every line step moves.
    m_SmallChange = std::clamp(value, 1, kMaxChange);
}

void TVoScrollBar::SetLargeChange(int value) {
    m_LargeChange = std::clamp(value, 1, kMaxChange);
}

void TVoScrollBar::SetOrientation(TVoScrollOrientation value) {
    if (value == m_Orientation) {
        return;
    }
    m_Orientation = value;
    // At design time a bar whose shape disagrees with the new orientation gets width and height
    // swapped. A 121x17 horizontal bar set vertical becomes 17x121. At run time the bounds stay as
    // they are.
    const bool tall = Height() > Width();
    if (ComponentState().Contains(vcl::csDesigning) && tall != (value == qsoVertical)) {
        SetBounds(Left(), Top(), Height(), Width());
    }
    Refresh();
}

// A negative frame would put the parts outside the bounds.
void TVoScrollBar::SetBorderWidth(int value) {
    value = std::max(value, 0);
    if (value == m_BorderWidth) {
        return;
    }
    m_BorderWidth = value;
    Refresh();
}

void TVoScrollBar::SetShowButtons(bool value) {
    if (value == m_ShowButtons) {
        return;
    }
    m_ShowButtons = value;
    Refresh();
}

// The name is stored even when unchanged; any other name than "default" may resolve to another
// object, so it repaints.
void TVoScrollBar::SetThemeObject(const std::string& value) {
    const bool changed = Binding().SetObjectName(value);
    if (changed || value != kDefaultThemeObject) {
        Invalidate();
    }
}

void TVoScrollBar::UpdateSytemSize() {
    // Only the thickness across the orientation changes; the length is left alone.
    const int thickness = win::GetSystemMetrics(win::SM_CYVTHUMB) + 2 * m_BorderWidth;
    if (m_Orientation == qsoVertical) {
        SetWidth(thickness);
    } else {
        SetHeight(thickness);
    }
}

void TVoScrollBar::Dispatch(vcl::TMessage& message) {
    switch (message.Msg) {
    case win::WM_PAINT:
        // The parent is painting what lies behind this bar (a transparent theme object) and
        // paints its windowless children with it: this bar must not cover its own background,
        // nor lose the canvas it is painting on.
        if (ControlState().Contains(vcl::csPaintCopy)) {
            return;
        }
        TVoGraphicControl::Dispatch(message);
        return;
    case vcl::CM_ENABLEDCHANGED:
        TVoGraphicControl::Dispatch(message);
        // The base class handles the change first. The repaint then shows the enabled state, which
        // also decides whether the thumb is drawn.
        Refresh();
        return;
    case win::WM_GETDLGCODE:
        // 1 is DLGC_WANTARROWS, so a dialog leaves the arrow keys to the bar.
        message.Result = 1;
        return;
    default:
        TVoGraphicControl::Dispatch(message);
        return;
    }
}

void TVoScrollBar::Change() {
    if (m_OnChange) {
        m_OnChange(this);
    }
}

// pos is passed by reference, so the handler may change the target before the caller applies it
// with SetPosition.
void TVoScrollBar::Scroll(TVoScrollCode code, int& pos) {
    if (m_OnScroll) {
        m_OnScroll(this, code, pos);
    }
}

} // namespace vo
