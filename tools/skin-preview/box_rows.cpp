// Framed boxes and bars: hint, panel, splitter, header, status bar, edit and its buttons, memo,
// group box and box.
#include "tools/skin-preview/sheet_rows.h"

#include <array>

namespace skin_preview {

using namespace vo;

namespace {

// Labels for the header section draw states, passed whole to StateRow for each of the three
// section rows.
constexpr std::array<TNamed<TvoSectionDrawState>, 7> kSectionStates = {{
    {qhdsNormal, "normal"},
    {qhdsHot, "hot"},
    {qhdsPressed, "pressed"},
    {qhdsDragging, "dragging"},
    {qhdsUnderDrag, "under drag"},
    {qhdsDraggedOut, "dragged out"},
    {qhdsDisabled, "disabled"},
}};

// Edit frame states, shared by the rows of every edit subclass the theme defines.
constexpr std::array<TNamed<TvoEditDrawState>, 7> kEditStates = {{
    {qedsNormal, "normal"},
    {qedsHot, "hot"},
    {qedsFocused, "focused"},
    {qedsFocusedHot, "focused hot"},
    {qedsDisabled, "disabled"},
    {qedsReadOnly, "read-only"},
    {qedsSelection, "selection"},
}};

// Every edit subclass is tried, and undefined ones add no row. The labels are the enum names as
// written.
constexpr std::array<TNamed<TvoEditSubclass>, 9> kEditSubclasses = {{
    {qescEdit, "qescEdit"},
    {qescEditLeft, "qescEditLeft"},
    {qescEditRight, "qescEditRight"},
    {qescEditBoth, "qescEditBoth"},
    {qescComboBox, "qescComboBox"},
    {qescComboBoxLeft, "qescComboBoxLeft"},
    {qescComboBoxRight, "qescComboBoxRight"},
    {qescSingleEdit, "qescSingleEdit"},
    {qescSingleComboBox, "qescSingleComboBox"},
}};

// States shared by the rows of all ten edit button classes.
constexpr std::array<TNamed<TvoEditButtonDrawState>, 5> kEditButtonStates = {{
    {qebdsNormal, "normal"},
    {qebdsHot, "hot"},
    {qebdsPressed, "pressed"},
    {qebdsFocused, "focused"},
    {qebdsDisabled, "disabled"},
}};

// The order of this array is the order of the edit button rows.
constexpr std::array<TNamed<TvoEditButtonClass>, 10> kEditButtonClasses = {{
    {qebcDropDown, "drop-down (qebcDropDown)"},
    {qebcUpDown, "up-down (qebcUpDown)"},
    {qebcUp, "up (qebcUp)"},
    {qebcDown, "down (qebcDown)"},
    {qebcLeft, "left (qebcLeft)"},
    {qebcRight, "right (qebcRight)"},
    {qebcPlus, "plus (qebcPlus)"},
    {qebcMinus, "minus (qebcMinus)"},
    {qebcDialog, "dialog (qebcDialog)"},
    {qebcCustom, "custom (qebcCustom)"},
}};

// Memo draw states, used only when qmscMemo is defined.
constexpr std::array<TNamed<TvoMemoDrawState>, 6> kMemoStates = {{
    {qmdsNormal, "normal"},
    {qmdsHot, "hot"},
    {qmdsFocused, "focused"},
    {qmdsDisabled, "disabled"},
    {qmdsReadOnly, "read-only"},
    {qmdsSelection, "selection"},
}};

// Each part is added only when the theme defines it for kDefaultObject, so a skin without a hint
// window or a splitter simply yields fewer rows.
void AddHintAndPanelRows(std::vector<TSheetRow>& rows, TvoTheme& theme) {
    if (theme.IsHintDefined(qhscHintWindow, kDefaultObject)) {
        rows.push_back(SingleRow("Hint window (qhscHintWindow)", "normal", {120, 24}, {220, 40},
                                 [](TvoTheme& t, TCanvas& c, const TRect& r) {
                                     t.HintDraw(qhscHintWindow, c, RectInfo<TvoHintInfo>(r),
                                                kDefaultObject);
                                 }));
    }
    const TNamed<TvoPanelSubclass> panels[] = {{qpscPanel, "Panel (qpscPanel)"},
                                               {qpscHeader, "Panel (qpscHeader)"}};
    for (const auto& panel : panels) {
        if (!theme.IsPanelDefined(panel.value, kDefaultObject)) {
            continue;
        }
        // The subclass is captured by value because the lambda is stored in the row and called
        // after this loop's variable has gone.
        rows.push_back(SingleRow(std::string(panel.name), "normal", {140, 60}, {240, 100},
                                 [sc = panel.value](TvoTheme& t, TCanvas& c, const TRect& r) {
                                     t.PanelDraw(sc, c, RectInfo<TvoPanelInfo>(r), kDefaultObject);
                                 }));
    }
    if (theme.IsSplitterDefined(qsscSplitter, kDefaultObject)) {
        rows.push_back(SingleRow("Splitter (qsscSplitter)", "normal", {6, 60}, {8, 120},
                                 [](TvoTheme& t, TCanvas& c, const TRect& r) {
                                     t.SplitterDraw(qsscSplitter, c, RectInfo<TvoSplitterInfo>(r),
                                                    kDefaultObject);
                                 }));
    }
}

void AddHeaderAndStatusRows(std::vector<TSheetRow>& rows, TvoTheme& theme) {
    // The background row and the three section rows all depend on qhscHeader being defined. First,
    // middle and last each get one row over kSectionStates.
    if (theme.IsHeaderDefined(qhscHeader, kDefaultObject)) {
        rows.push_back(SingleRow("Header (qhscHeader): background", "normal", {200, 20}, {360, 28},
                                 [](TvoTheme& t, TCanvas& c, const TRect& r) {
                                     t.HeaderDraw(qhscHeader, c, RectInfo<TvoHeaderInfo>(r),
                                                  kDefaultObject);
                                 }));
        const TNamed<TvoSectionState> sections[] = {
            {qhssFirst, "first"}, {qhssMiddle, "middle"}, {qhssLast, "last"}};
        for (const auto& section : sections) {
            rows.push_back(StateRow<TvoSectionDrawState>(
                "Header (qhscHeader): " + std::string(section.name) + " section", {80, 20},
                {160, 28}, kSectionStates,
                [ss = section.value](TvoTheme& t, TCanvas& c, const TRect& r,
                                     TvoSectionDrawState s) {
                    t.HeaderDrawSection(qhscHeader, c, HeaderSectionInfo(r, ss, s), kDefaultObject);
                }));
        }
    }
    if (theme.IsStatusDefined(qsscStatusBar, kDefaultObject)) {
        // The status bar is a single row of five cells: the bar, the three panel classes listed
        // below and the gripper.
        TSheetRow row{"Status bar (qsscStatusBar)", {}};
        row.cells.push_back(
            {"bar", {200, 20}, {360, 26}, [](TvoTheme& t, TCanvas& c, const TRect& r) {
                 t.StatusDraw(qsscStatusBar, c, RectInfo<TvoStatusInfo>(r), kDefaultObject);
             }});
        const TNamed<TvoStatusPanelClass> panels[] = {{qspcNormal, "panel"},
                                                      {qspcDisabled, "panel disabled"},
                                                      {qspcGripperPanel, "gripper panel"}};
        for (const auto& panel : panels) {
            row.cells.push_back({std::string(panel.name),
                                 {80, 20},
                                 {160, 26},
                                 [pc = panel.value](TvoTheme& t, TCanvas& c, const TRect& r) {
                                     t.StatusDrawPanel(qsscStatusBar, c, StatusPanelInfo(r, pc),
                                                       kDefaultObject);
                                 }});
        }
        // qspcGripper is not in the panels list above; it gets its own small square cell.
        row.cells.push_back(
            {"gripper", {16, 16}, {24, 24}, [](TvoTheme& t, TCanvas& c, const TRect& r) {
                 t.StatusDrawPanel(qsscStatusBar, c, StatusPanelInfo(r, qspcGripper),
                                   kDefaultObject);
             }});
        rows.push_back(std::move(row));
    }
}

void AddEditRows(std::vector<TSheetRow>& rows, TvoTheme& theme) {
    for (const auto& sc : kEditSubclasses) {
        if (!theme.IsEditDefined(sc.value, kDefaultObject)) {
            continue;
        }
        rows.push_back(StateRow<TvoEditDrawState>(
            "Edit frame (" + std::string(sc.name) + ")", {100, 21}, {200, 30}, kEditStates,
            [v = sc.value](TvoTheme& t, TCanvas& c, const TRect& r, TvoEditDrawState s) {
                t.EditDraw(v, c, EditInfo(r, s), kDefaultObject);
            }));
    }
    // The buttons belong to the edit or combo box that shows them.
    for (const auto& button : kEditButtonClasses) {
        // The drop-down button is drawn for the right combo box and every other class for the
        // plain edit. The row is skipped when that owner subclass is undefined, even if other edit
        // subclasses are defined.
        const TvoEditSubclass owner = button.value == qebcDropDown ? qescComboBoxRight : qescEdit;
        if (!theme.IsEditDefined(owner, kDefaultObject)) {
            continue;
        }
        rows.push_back(StateRow<TvoEditButtonDrawState>(
            "Edit button: " + std::string(button.name), {17, 19}, {26, 28}, kEditButtonStates,
            [owner, bc = button.value](TvoTheme& t, TCanvas& c, const TRect& r,
                                       TvoEditButtonDrawState s) {
                // owner is captured so that the button is drawn with the same subclass the
                // definition check used.
                t.EditDrawButton(owner, c, EditButtonInfo(r, s, bc), kDefaultObject);
            }));
    }
}

void AddMemoGroupAndBoxRows(std::vector<TSheetRow>& rows, TvoTheme& theme) {
    if (theme.IsMemoDefined(qmscMemo, kDefaultObject)) {
        rows.push_back(StateRow<TvoMemoDrawState>(
            "Memo (qmscMemo)", {100, 50}, {200, 90}, kMemoStates,
            [](TvoTheme& t, TCanvas& c, const TRect& r, TvoMemoDrawState s) {
                t.MemoDraw(qmscMemo, c, MemoInfo(r, s), kDefaultObject);
            }));
    }
    // The two group subclasses share the two-entry state list below and the same cell sizes.
    const TNamed<TvoGroupSubclass> groups[] = {{qgscGroupBox, "Group box (qgscGroupBox)"},
                                               {qgscRadioGroup, "Group box (qgscRadioGroup)"}};
    const TNamed<TvoGroupDrawState> groupStates[] = {{qgdsNormal, "normal"},
                                                     {qgdsDisabled, "disabled"}};
    for (const auto& group : groups) {
        if (!theme.IsGroupDefined(group.value, kDefaultObject)) {
            continue;
        }
        // The caption's place is left alone by the frame.
        rows.push_back(StateRow<TvoGroupDrawState>(
            std::string(group.name), {140, 70}, {240, 120}, groupStates,
            [sc = group.value](TvoTheme& t, TCanvas& c, const TRect& r, TvoGroupDrawState s) {
                // The caption starts 8 pixels in from the left and is 52 wide and 14 high. For a
                // cell at (0, 0, 140, 70) it is (8, 0, 60, 14).
                const TRect caption{r.left + 8, r.top, r.left + 60, r.top + 14};
                t.GroupDraw(sc, c, GroupInfo(r, caption, s), kDefaultObject);
            }));
    }
    // Box states live inside this branch because only the box row uses them.
    if (theme.IsBoxDefined(qbscBox, kDefaultObject)) {
        const TNamed<TvoBoxDrawState> boxStates[] = {{qbxdsNormal, "normal"},
                                                     {qbxdsDisabled, "disabled"}};
        rows.push_back(StateRow<TvoBoxDrawState>(
            "Box (qbscBox)", {100, 50}, {200, 90}, boxStates,
            [](TvoTheme& t, TCanvas& c, const TRect& r, TvoBoxDrawState s) {
                t.BoxDraw(qbscBox, c, BoxInfo(r, s), kDefaultObject);
            }));
    }
}

} // namespace

// Rows come in a fixed order: hint, panels and splitter; header and status bar; edit frames and
// edit buttons; memo, group boxes and box. Each helper appends to rows, so the order of the calls
// is the order of the result.
std::vector<TSheetRow> BoxRows(TvoTheme& theme) {
    std::vector<TSheetRow> rows;
    AddHintAndPanelRows(rows, theme);
    AddHeaderAndStatusRows(rows, theme);
    AddEditRows(rows, theme);
    AddMemoGroupAndBoxRows(rows, theme);
    return rows;
}

} // namespace skin_preview
