// Scaling controls to another density: a description laid out at 96 dots per inch is shown on a
// denser screen by multiplying every control's bounds and font heights once.
#include "platform/vcl/controls.h"

#include <vector>

namespace vcl {

void TControl::ScaleBy(int multiplier, int divider) {
    if (multiplier <= 0 || divider <= 0 || multiplier == divider) {
        return;
    }
    ChangeScale(multiplier, divider);
}

void TControl::ChangeScale(int multiplier, int divider) {
    const int left = MulDiv(m_Left, multiplier, divider);
    const int top = MulDiv(m_Top, multiplier, divider);
    const int right = MulDiv(m_Left + m_Width, multiplier, divider);
    const int bottom = MulDiv(m_Top + m_Height, multiplier, divider);
    SetBounds(left, top, right - left, bottom - top);
    ScaleFont(multiplier, divider);
}

void TControl::ScaleFont(int multiplier, int divider) {
    // A parent font arrives already scaled when the parent's changes.
    if (m_ParentFont) {
        return;
    }
    // The density first: the height's change tells the children, who copy both.
    m_Font->SetPixelsPerInch(MulDiv(m_Font->PixelsPerInch(), multiplier, divider));
    m_Font->SetHeight(MulDiv(m_Font->Height(), multiplier, divider));
}

void TWinControl::ChangeScale(int multiplier, int divider) {
    TControl::ChangeScale(multiplier, divider);
    ScaleChildren(multiplier, divider);
}

void TWinControl::ScaleChildren(int multiplier, int divider) {
    for (TControl* child : std::vector<TControl*>(m_Controls)) {
        child->ChangeScale(multiplier, divider);
    }
}

} // namespace vcl
