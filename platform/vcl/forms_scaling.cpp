// A form laid out at one density shown on a screen of another: scaled once, when read.
#include "platform/vcl/filer.h"
#include "platform/vcl/forms.h"

namespace vcl {

namespace {

// A stored density outside these bounds is a damaged description, not a reason to make a
// window hundreds of times its size.
constexpr int kLeastStoredPixelsPerInch = kDefaultPixelsPerInch / 2;
constexpr int kMostStoredPixelsPerInch = kDefaultPixelsPerInch * 8;

} // namespace

void TCustomForm::ReadState(TReader& reader) {
    TScrollingWinControl::ReadState(reader);
    ScaleToScreen();
}

void TCustomForm::ScaleToScreen() {
    if (!m_Scaled) {
        return;
    }
    const int stored = m_PixelsPerInch;
    const int screen = Screen->PixelsPerInch();
    if (stored < kLeastStoredPixelsPerInch || stored > kMostStoredPixelsPerInch) {
        return;
    }
    ScaleBy(screen, stored);
    m_PixelsPerInch = screen;
}

void TCustomForm::ChangeScale(int multiplier, int divider) {
    SetBounds(Left(), Top(), MulDiv(Width(), multiplier, divider),
              MulDiv(Height(), multiplier, divider));
    // Still being read: Loaded applies these after the frame is known.
    if (m_PendingClientWidth >= 0) {
        m_PendingClientWidth = MulDiv(m_PendingClientWidth, multiplier, divider);
    }
    if (m_PendingClientHeight >= 0) {
        m_PendingClientHeight = MulDiv(m_PendingClientHeight, multiplier, divider);
    }
    TSizeConstraints& limits = *m_Constraints;
    limits.SetMinWidth(MulDiv(limits.MinWidth(), multiplier, divider));
    limits.SetMinHeight(MulDiv(limits.MinHeight(), multiplier, divider));
    limits.SetMaxWidth(MulDiv(limits.MaxWidth(), multiplier, divider));
    limits.SetMaxHeight(MulDiv(limits.MaxHeight(), multiplier, divider));
    ScaleFont(multiplier, divider);
    ScaleChildren(multiplier, divider);
}

} // namespace vcl
