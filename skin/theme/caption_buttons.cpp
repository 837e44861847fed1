/*
 * Answers lookups into the kCaptionButtons table and keeps two fixed orderings of it. Each lookup
 * runs a linear std::find_if with a predicate on one row and returns a pointer into the table, or
 * null when no row matches. When several rows match, the first in table order wins. The two
 * orderings are arrays of row pointers that SortedBy builds at compile time, and callers receive
 * references to them.
 */
#include "skin/theme/caption_buttons.h"

#include <algorithm>

namespace vo {

namespace {

template <class Matches> const TVoCaptionButton* FindCaptionButton(Matches matches) {
    const auto* found = std::find_if(kCaptionButtons.begin(), kCaptionButtons.end(), matches);
    return found != kCaptionButtons.end() ? found : nullptr;
}

// Fills the array with one pointer per row, then sorts the pointers ascending by the key.
// std::sort is not stable, so rows with equal keys come out in no fixed order.
template <class Key> constexpr TVoCaptionButtonOrder SortedBy(Key key) {
    TVoCaptionButtonOrder order{};
    std::transform(kCaptionButtons.begin(), kCaptionButtons.end(), order.begin(),
                   [](const TVoCaptionButton& row) { return &row; });
    std::sort(
        order.begin(), order.end(),
        [key](const TVoCaptionButton* a, const TVoCaptionButton* b) { return key(*a) < key(*b); });
    return order;
}

constexpr TVoCaptionButtonOrder kDrawOrder =
    SortedBy([](const TVoCaptionButton& row) { return row.drawOrder; });
// The left end sorts after every place counted from the right.
constexpr TVoCaptionButtonOrder kRightToLeft = SortedBy([](const TVoCaptionButton& row) {
    // With seven rows the left end gets key 7, which is above the highest right-counted place, 5,
    // so the system menu row comes last.
    return row.stripPlace == kStripLeftEnd ? static_cast<int>(kCaptionButtons.size())
                                           : row.stripPlace;
});

} // namespace

const TVoCaptionButton* CaptionButtonOfIcon(TVoBorderIcon icon) {
    return FindCaptionButton([icon](const TVoCaptionButton& row) { return row.icon == icon; });
}

const TVoCaptionButton* CaptionButtonOfPart(TvoWindowHitTest part) {
    return FindCaptionButton([part](const TVoCaptionButton& row) { return row.part == part; });
}

const TVoCaptionButton* CaptionButtonOfClass(TvoWindowButtonClass button) {
    return FindCaptionButton([button](const TVoCaptionButton& row) {
        // Matching either class means both qwbMax and qwbMaxRestore find the maximize row.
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

const TVoCaptionButtonOrder& CaptionButtonsRightToLeft() {
    return kRightToLeft;
}

const TVoCaptionButton* CaptionButtonOfAction(std::string_view action) {
    return FindCaptionButton([action](const TVoCaptionButton& row) {
        // Rows with kNoAction have a null action and are skipped. Because the on name is compared
        // too, "restore" finds the maximize row.
        return row.reading.action != nullptr &&
               (row.reading.action == action || row.reading.onAction == action);
    });
}

win::UINT PlatformSymbolOf(const TVoCaptionButton& row, bool on) {
    if (row.platformSymbol == kNoSymbol) {
        return kNoSymbol;
    }
    // Any row that has a symbol gets DFCS_CAPTIONRESTORE while on, whatever its own symbol is.
    return on ? win::DFCS_CAPTIONRESTORE : row.platformSymbol;
}

} // namespace vo
