#include "skin/theme/caption_buttons.h"

#include <algorithm>

namespace vo {

namespace {

template <class Matches> const TVoCaptionButton* FindCaptionButton(Matches matches) {
    const auto* found = std::find_if(kCaptionButtons.begin(), kCaptionButtons.end(), matches);
    return found != kCaptionButtons.end() ? found : nullptr;
}

constexpr TVoCaptionButtonOrder SortedByDrawOrder() {
    TVoCaptionButtonOrder order{};
    std::transform(kCaptionButtons.begin(), kCaptionButtons.end(), order.begin(),
                   [](const TVoCaptionButton& row) { return &row; });
    std::sort(order.begin(), order.end(), [](const TVoCaptionButton* a, const TVoCaptionButton* b) {
        return a->drawOrder < b->drawOrder;
    });
    return order;
}

constexpr TVoCaptionButtonOrder kDrawOrder = SortedByDrawOrder();

} // namespace

const TVoCaptionButton* CaptionButtonOfIcon(TVoBorderIcon icon) {
    return FindCaptionButton([icon](const TVoCaptionButton& row) { return row.icon == icon; });
}

const TVoCaptionButton* CaptionButtonOfPart(TvoWindowHitTest part) {
    return FindCaptionButton([part](const TVoCaptionButton& row) { return row.part == part; });
}

const TVoCaptionButton* CaptionButtonOfClass(TvoWindowButtonClass button) {
    return FindCaptionButton([button](const TVoCaptionButton& row) {
        return row.button == button || row.restoreButton == button;
    });
}

const TVoCaptionButton* CaptionButtonOfCommand(win::WPARAM command) {
    return FindCaptionButton(
        [command](const TVoCaptionButton& row) { return row.command == command; });
}

const TVoCaptionButtonOrder& CaptionButtonsInDrawOrder() {
    return kDrawOrder;
}

} // namespace vo
