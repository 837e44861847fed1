// Push and spin buttons, check boxes and radio buttons, scroll bars, progress bars and track
// bars, each in every draw state.
#include "tools/skin-preview/sheet_rows.h"

#include <array>

namespace skin_preview {

using namespace vo;

namespace {

// Twelve button draw states, shared by the row of every button subclass.
constexpr std::array<TNamed<TvoButtonDrawState>, 12> kButtonStates = {{
    {qbdsNormal, "normal"},
    {qbdsHot, "hot"},
    {qbdsPressed, "pressed"},
    {qbdsDisabled, "disabled"},
    {qbdsFocused, "focused"},
    {qbdsFocusedHot, "focused hot"},
    {qbdsDefault, "default"},
    {qbdsDefaultHot, "default hot"},
    {qbdsChecked, "checked"},
    {qbdsCheckedDisabled, "checked disabled"},
    {qbdsCheckedHot, "checked hot"},
    {qbdsCheckedFocused, "checked focused"},
}};

// Pairs a button subclass with its label and the two cell sizes its row is given.
struct TButtonKind {
    TvoButtonSubclass subclass;
    std::string_view name;
    TSize small;
    TSize large;
};

// Rows are tried in this order. Sizes follow the shape: spin up is 17 x 11, spin left is 11 x 17,
// and push buttons are 75 x 23.
constexpr std::array<TButtonKind, 10> kButtonKinds = {{
    {qbscButton, "push button (qbscButton)", {75, 23}, {150, 40}},
    {qbscComboButton, "combo button (qbscComboButton)", {75, 23}, {150, 40}},
    {qbscComboDropDown, "combo drop-down (qbscComboDropDown)", {17, 21}, {26, 32}},
    {qbscDropDown, "drop-down (qbscDropDown)", {17, 21}, {26, 32}},
    {qbscSpinUp, "spin up (qbscSpinUp)", {17, 11}, {34, 22}},
    {qbscSpinDown, "spin down (qbscSpinDown)", {17, 11}, {34, 22}},
    {qbscSpinLeft, "spin left (qbscSpinLeft)", {11, 17}, {22, 34}},
    {qbscSpinRight, "spin right (qbscSpinRight)", {11, 17}, {22, 34}},
    {qbscSpinPlus, "spin plus (qbscSpinPlus)", {17, 11}, {34, 22}},
    {qbscSpinMinus, "spin minus (qbscSpinMinus)", {17, 11}, {34, 22}},
}};

// Checked, unchecked and mixed, each in its five variants.
constexpr std::array<TNamed<TvoCheckDrawState>, 15> kCheckStates = {{
    {qcdsCheckedNormal, "checked"},
    {qcdsCheckedHot, "checked hot"},
    {qcdsCheckedPressed, "checked pressed"},
    {qcdsCheckedDisabled, "checked disabled"},
    {qcdsCheckedFocused, "checked focused"},
    {qcdsUncheckedNormal, "unchecked"},
    {qcdsUncheckedHot, "unchecked hot"},
    {qcdsUncheckedPressed, "unchecked pressed"},
    {qcdsUncheckedDisabled, "unchecked disabled"},
    {qcdsUncheckedFocused, "unchecked focused"},
    {qcdsMixedNormal, "mixed"},
    {qcdsMixedHot, "mixed hot"},
    {qcdsMixedPressed, "mixed pressed"},
    {qcdsMixedDisabled, "mixed disabled"},
    {qcdsMixedFocused, "mixed focused"},
}};

// Scroll buttons and scroll tracks have separate state enums, so each gets its own array typed for
// its StateRow.
constexpr std::array<TNamed<TvoScrollButtonDrawState>, 4> kScrollButtonStates = {{
    {qsbdsNormal, "normal"},
    {qsbdsHot, "hot"},
    {qsbdsPressed, "pressed"},
    {qsbdsDisabled, "disabled"},
}};

constexpr std::array<TNamed<TvoScrollAreaDrawState>, 4> kScrollAreaStates = {{
    {qsadsNormal, "normal"},
    {qsadsHot, "hot"},
    {qsadsPressed, "pressed"},
    {qsadsDisabled, "disabled"},
}};

// The counterpart of TButtonKind for the scroll bar button classes.
struct TScrollButtonKind {
    TvoScrollButtonClass buttonClass;
    std::string_view name;
    TSize small;
    TSize large;
};

// Sliders and page areas are long in the axis they move along, 40 x 17 when horizontal and 17 x 40
// when vertical. Arrows, plus, minus and custom are square.
constexpr std::array<TScrollButtonKind, 13> kScrollButtonKinds = {{
    {qsbcUp, "up arrow (qsbcUp)", {17, 17}, {30, 30}},
    {qsbcDown, "down arrow (qsbcDown)", {17, 17}, {30, 30}},
    {qsbcLeft, "left arrow (qsbcLeft)", {17, 17}, {30, 30}},
    {qsbcRight, "right arrow (qsbcRight)", {17, 17}, {30, 30}},
    {qsbcHorzSlider, "horizontal slider (qsbcHorzSlider)", {40, 17}, {90, 30}},
    {qsbcVertSlider, "vertical slider (qsbcVertSlider)", {17, 40}, {30, 90}},
    {qsbcPageUp, "page up (qsbcPageUp)", {17, 40}, {30, 90}},
    {qsbcPageDown, "page down (qsbcPageDown)", {17, 40}, {30, 90}},
    {qsbcPageLeft, "page left (qsbcPageLeft)", {40, 17}, {90, 30}},
    {qsbcPageRight, "page right (qsbcPageRight)", {40, 17}, {90, 30}},
    {qsbcPlus, "plus (qsbcPlus)", {17, 17}, {30, 30}},
    {qsbcMinus, "minus (qsbcMinus)", {17, 17}, {30, 30}},
    {qsbcCustom, "custom (qsbcCustom)", {17, 17}, {30, 30}},
}};

constexpr std::array<TNamed<TvoTrackThumbDrawState>, 5> kThumbStates = {{
    {qttdsNormal, "normal"},
    {qttdsHot, "hot"},
    {qttdsPressed, "pressed"},
    {qttdsFocused, "focused"},
    {qttdsDisabled, "disabled"},
}};

// The labels give the pointing direction, and the array order is the order of the thumb rows.
constexpr std::array<TNamed<TvoTrackThumbClass>, 6> kThumbClasses = {{
    {qtbmHorzBoth, "horizontal, both sides (qtbmHorzBoth)"},
    {qtbmHorzTop, "horizontal, pointing up (qtbmHorzTop)"},
    {qtbmHorzBottom, "horizontal, pointing down (qtbmHorzBottom)"},
    {qtbmVertBoth, "vertical, both sides (qtbmVertBoth)"},
    {qtbmVertLeft, "vertical, pointing left (qtbmVertLeft)"},
    {qtbmVertRight, "vertical, pointing right (qtbmVertRight)"},
}};

// One row per defined button subclass. The subclass is captured by value for the stored lambda.
void AddButtonRows(std::vector<TSheetRow>& rows, TvoTheme& theme) {
    for (const TButtonKind& kind : kButtonKinds) {
        if (!theme.IsButtonDefined(kind.subclass, kDefaultObject)) {
            continue;
        }
        rows.push_back(StateRow<TvoButtonDrawState>(
            "Button: " + std::string(kind.name), kind.small, kind.large, kButtonStates,
            [sc = kind.subclass](TvoTheme& t, TCanvas& c, const TRect& r, TvoButtonDrawState s) {
                t.ButtonDraw(sc, c, ButtonInfo(r, s), kDefaultObject);
            }));
    }
}

void AddCheckRows(std::vector<TSheetRow>& rows, TvoTheme& theme) {
    const TNamed<TvoCheckSubclass> kinds[] = {{qcscCheckBox, "Check box (qcscCheckBox)"},
                                              {qcscRadioButton, "Radio button (qcscRadioButton)"}};
    for (const auto& kind : kinds) {
        // Check boxes and radio buttons are checked separately, so a skin may define one without
        // the other.
        if (!theme.IsCheckDefined(kind.value, kDefaultObject)) {
            continue;
        }
        // The box keeps its own size inside the rectangle; the large cell shows the centring.
        rows.push_back(StateRow<TvoCheckDrawState>(
            std::string(kind.name), {17, 17}, {34, 34}, kCheckStates,
            [sc = kind.value](TvoTheme& t, TCanvas& c, const TRect& r, TvoCheckDrawState s) {
                t.CheckDraw(sc, c, CheckInfo(r, s), kDefaultObject);
            }));
    }
}

void AddScrollRows(std::vector<TSheetRow>& rows, TvoTheme& theme) {
    // Everything for the scroll bar depends on qsscScrollBar alone. When it is defined this adds
    // the frame row, thirteen button rows and two track rows, sixteen in all; otherwise it adds
    // none.
    if (!theme.IsScrollDefined(qsscScrollBar, kDefaultObject)) {
        return;
    }
    rows.push_back(SingleRow("Scroll bar: frame", "normal", {120, 17}, {240, 30},
                             [](TvoTheme& t, TCanvas& c, const TRect& r) {
                                 t.ScrollDraw(qsscScrollBar, c, RectInfo<TvoScrollInfo>(r),
                                              kDefaultObject);
                             }));
    for (const TScrollButtonKind& kind : kScrollButtonKinds) {
        rows.push_back(StateRow<TvoScrollButtonDrawState>(
            "Scroll bar: " + std::string(kind.name), kind.small, kind.large, kScrollButtonStates,
            [bc = kind.buttonClass](TvoTheme& t, TCanvas& c, const TRect& r,
                                    TvoScrollButtonDrawState s) {
                t.ScrollDrawButton(qsscScrollBar, c, ScrollButtonInfo(r, bc, s), kDefaultObject);
            }));
    }
    // Local counterpart of TScrollButtonKind for the two track areas.
    struct TAreaKind {
        TvoScrollAreaClass areaClass;
        std::string_view name;
        TSize small;
        TSize large;
    };
    const TAreaKind areas[] = {
        {qsacHorizontal, "horizontal track (qsacHorizontal)", {120, 17}, {240, 30}},
        {qsacVertical, "vertical track (qsacVertical)", {17, 80}, {30, 160}},
    };
    for (const TAreaKind& area : areas) {
        rows.push_back(StateRow<TvoScrollAreaDrawState>(
            "Scroll bar: " + std::string(area.name), area.small, area.large, kScrollAreaStates,
            [ac = area.areaClass](TvoTheme& t, TCanvas& c, const TRect& r,
                                  TvoScrollAreaDrawState s) {
                t.ScrollDrawArea(qsscScrollBar, c, ScrollAreaInfo(r, ac, s), kDefaultObject);
            }));
    }
}

void AddProgressRows(std::vector<TSheetRow>& rows, TvoTheme& theme) {
    const TNamed<TvoProgressSubclass> kinds[] = {{qpscProgressBar, "qpscProgressBar"},
                                                 {qpscSingleProgressBar, "qpscSingleProgressBar"}};
    struct TPartCell {
        TvoProgressPart part;
        std::string_view name;
    };
    const TPartCell horizontal[] = {
        {qppBarHorz, "frame"}, {qppChunkHorz, "chunk"}, {qppSolidHorz, "solid"}};
    const TPartCell vertical[] = {
        {qppBarVert, "frame"}, {qppChunkVert, "chunk"}, {qppSolidVert, "solid"}};
    // State names are suffixes: an empty one for normal and " disabled" with its leading space,
    // which gives cell labels such as "chunk" and "chunk disabled".
    const TNamed<TvoProgressDrawState> states[] = {{qpdsNormal, ""}, {qpdsDisabled, " disabled"}};
    for (const auto& kind : kinds) {
        if (!theme.IsProgressDefined(kind.value, kDefaultObject)) {
            continue;
        }
        // Builds the row for one direction of the current subclass. It captures kind, states and
        // rows by reference and is called at once. The cell lambdas copy their values because they
        // outlive this iteration.
        const auto addRow = [&](std::string_view direction, std::span<const TPartCell> parts,
                                TSize small, TSize large) {
            TSheetRow row{
                "Progress bar (" + std::string(kind.name) + "): " + std::string(direction), {}};
            // Parts form the outer loop, so each row holds six cells in the order frame, frame
            // disabled, chunk, chunk disabled, solid, solid disabled.
            for (const TPartCell& part : parts) {
                for (const auto& state : states) {
                    row.cells.push_back(
                        {std::string(part.name) + std::string(state.name), small, large,
                         [sc = kind.value, p = part.part, s = state.value](TvoTheme& t, TCanvas& c,
                                                                           const TRect& r) {
                             t.ProgressDraw(sc, c, ProgressInfo(r, p, s), kDefaultObject);
                         }});
                }
            }
            rows.push_back(std::move(row));
        };
        // The plain arrays convert to std::span, so both directions share addRow; each defined
        // subclass gives two rows.
        addRow("horizontal", horizontal, {100, 18}, {200, 26});
        addRow("vertical", vertical, {18, 60}, {26, 120});
    }
}

void AddTrackRows(std::vector<TSheetRow>& rows, TvoTheme& theme) {
    const TNamed<TvoTrackSubclass> kinds[] = {{qtscTrackBar, "qtscTrackBar"},
                                              {qtscRangeBar, "qtscRangeBar"}};
    const TNamed<TvoTrackBarDrawState> barStates[] = {{qtrbdsNormal, "normal"},
                                                      {qtrbdsDisabled, "disabled"}};
    // Each defined subclass adds nine rows: the whole control, two track rows and six thumb rows.
    for (const auto& kind : kinds) {
        if (!theme.IsTrackDefined(kind.value, kDefaultObject)) {
            continue;
        }
        const std::string prefix = "Track bar (" + std::string(kind.name) + "): ";
        rows.push_back(SingleRow(prefix + "whole control", "normal", {120, 30}, {240, 40},
                                 [sc = kind.value](TvoTheme& t, TCanvas& c, const TRect& r) {
                                     t.TrackDraw(sc, c, RectInfo<TvoTrackInfo>(r), kDefaultObject);
                                 }));
        const TNamed<TvoTrackBarClass> bars[] = {{qtbcHorizontal, "horizontal track"},
                                                 {qtbcVertical, "vertical track"}};
        for (const auto& bar : bars) {
            // The track size follows the orientation: 120 x 6 and 240 x 10 when horizontal, 6 x 80
            // and 10 x 160 when vertical.
            const bool horizontal = bar.value == qtbcHorizontal;
            rows.push_back(StateRow<TvoTrackBarDrawState>(
                prefix + std::string(bar.name), horizontal ? TSize{120, 6} : TSize{6, 80},
                horizontal ? TSize{240, 10} : TSize{10, 160}, barStates,
                [sc = kind.value, bc = bar.value](TvoTheme& t, TCanvas& c, const TRect& r,
                                                  TvoTrackBarDrawState s) {
                    t.TrackBarDraw(sc, c, TrackBarInfo(r, bc, s), kDefaultObject);
                }));
        }
        // Thumbs keep their own size, centred in the rectangle.
        for (const auto& thumb : kThumbClasses) {
            // Thumb rows are added for all six classes once the subclass is defined, with no check
            // for each class.
            rows.push_back(StateRow<TvoTrackThumbDrawState>(
                prefix + "thumb " + std::string(thumb.name), {24, 24}, {40, 40}, kThumbStates,
                [sc = kind.value, tc = thumb.value](TvoTheme& t, TCanvas& c, const TRect& r,
                                                    TvoTrackThumbDrawState s) {
                    t.TrackDrawThumb(sc, c, TrackThumbInfo(r, tc, s), kDefaultObject);
                }));
        }
    }
}

} // namespace

// The helpers append in a fixed order: buttons, check and radio, scroll bar, progress bars, track
// bars. This is the order of the returned rows.
std::vector<TSheetRow> ControlRows(TvoTheme& theme) {
    std::vector<TSheetRow> rows;
    AddButtonRows(rows, theme);
    AddCheckRows(rows, theme);
    AddScrollRows(rows, theme);
    AddProgressRows(rows, theme);
    AddTrackRows(rows, theme);
    return rows;
}

} // namespace skin_preview
