// Window frames as the skinned form frame draws them: the frame, the client area, the caption
// text and every caption button the window shows, all buttons in one state per cell.
#include "tools/skin-preview/sheet_rows.h"

#include "skin/bitmap/Vo_bitmap.h"
#include "skin/theme/caption_buttons.h"

#include <array>
#include <memory>

namespace skin_preview {

using namespace vo;

namespace {

// One window look: the buttons it shows and the states its caption buttons follow.
struct TFrameKind {
    // Appended to the row title after the subclass name, as in "Window qwscStandard: maximised",
    // so kinds of one subclass are told apart on the sheet.
    std::string_view title;
    // Passed to WindowInfo as the text the title bar draws, so each kind shows a caption matching
    // its look.
    std::string_view caption;
    TvoWindowButtons buttons;
    // Base window states only; DrawFrame adds qwdsActive per cell instead, so one kind serves both
    // the active and inactive cells of its row.
    TvoWindowDrawStates states;
};

// The window's state and its caption buttons' state, one per cell.
struct TFrameState {
    bool active;
    TvoWindowButtonDrawState buttons;
};

// The three active entries vary only the caption button state, while the inactive entry pairs an
// inactive frame with qwbdsInactive buttons, so no cell shows an inactive frame with hot or
// pressed buttons.
constexpr std::array<TNamed<TFrameState>, 4> kFrameStates = {{
    {{true, qwbdsNormal}, "active, buttons normal"},
    {{true, qwbdsHot}, "active, buttons hot"},
    {{true, qwbdsPressed}, "active, buttons pressed"},
    {{false, qwbdsInactive}, "inactive"},
}};

// Passed to StateRow as the small and large cell sizes for every frame row, whatever its subclass
// or kind.
constexpr TSize kSmallFrame{240, 110};
constexpr TSize kLargeFrame{340, 150};

// The window icon shown by the system-menu button: a plain blue tile with a light centre.
std::shared_ptr<TvoBitmap> MakeWindowIcon() {
    // One icon for every frame cell: AddFrameRows copies this shared_ptr into each row's lambda,
    // so the bitmap lives as long as any of those lambdas does.
    auto icon = std::make_shared<TvoBitmap>();
    icon->SetSize(16, 16);
    icon->Clear(0xFF2F6DB5);
    icon->FillRect({4, 4, 12, 12}, 0xFFE8F0FA);
    return icon;
}

void DrawFrame(TvoTheme& theme, TCanvas& canvas, const TRect& rect, TvoWindowSubclass sc,
               const TFrameKind& kind, TFrameState state, TvoBitmap* icon) {
    // Copied so the active flag is added for this cell only, leaving the kind's own states
    // unchanged for the other cells of the row.
    TvoWindowDrawStates states = kind.states;
    if (state.active) {
        states.Include(qwdsActive);
    }
    // The same info is reused for the title rect and every button rect, so title and buttons are
    // laid out against the same states and button set.
    const TvoWindowInfo info =
        WindowInfo(rect, states, kind.buttons, NullRect, std::string(kind.caption), false);
    // Frame first, then the client area inside the rect WindowGetClientRect returns, then the
    // caption text, then the buttons, so each later part paints over the earlier ones.
    theme.WindowDraw(sc, canvas, info, kDefaultObject);
    theme.WindowDrawClient(sc, canvas, theme.WindowGetClientRect(sc, rect, kDefaultObject),
                           kDefaultObject);
    theme.WindowDrawText(sc, canvas, info, theme.WindowGetTitleRect(sc, info, kDefaultObject),
                         kDefaultObject);
    // Walks the button classes by integer value from 0 up to and including qwbCustom, and draws
    // only those the kind's button set contains.
    for (int b = 0; b <= static_cast<int>(qwbCustom); ++b) {
        const auto button = static_cast<TvoWindowButtonClass>(b);
        if (!kind.buttons.Contains(button)) {
            continue;
        }
        const TRect buttonRect = theme.WindowGetButtonRect(sc, info, button, kDefaultObject);
        // A theme may return a null rect for a button it places nowhere; that button is then
        // skipped instead of drawn into an empty rect.
        if (IsNullRect(buttonRect)) {
            continue;
        }
        // Every button in the cell gets the cell's one button state; the raw icon pointer stays
        // valid because the calling lambda holds the shared_ptr.
        theme.WindowDrawButton(
            sc, canvas, WindowButtonInfo(buttonRect, button, state.buttons, icon), kDefaultObject);
    }
}

void AddFrameRows(std::vector<TSheetRow>& rows, TvoTheme& theme, TvoWindowSubclass sc,
                  std::string_view subclassName, std::span<const TFrameKind> kinds,
                  const std::shared_ptr<TvoBitmap>& icon) {
    // A theme without this subclass adds no rows, so the sheet leaves the subclass out instead of
    // showing empty cells.
    if (!theme.IsWindowDefined(sc, kDefaultObject)) {
        return;
    }
    for (const TFrameKind& kind : kinds) {
        // kind is copied into the lambda by value because the kinds arrays are locals of FrameRows
        // and are gone once the rows are returned.
        rows.push_back(StateRow<TFrameState>(
            std::string("Window ") + std::string(subclassName) + ": " + std::string(kind.title),
            kSmallFrame, kLargeFrame, kFrameStates,
            [sc, kind, icon](TvoTheme& t, TCanvas& c, const TRect& r, TFrameState state) {
                DrawFrame(t, c, r, sc, kind, state, icon.get());
            }));
    }
}

// Every caption button, each as its plain class.
TvoWindowButtons EveryButton() {
    // Takes the button of each row in kCaptionButtons, so the standard window shows whatever set
    // that table lists.
    TvoWindowButtons every;
    for (const TVoCaptionButton& row : kCaptionButtons) {
        every.Include(row.button);
    }
    return every;
}

// Every caption button, the one that has `restore` as its restore class showing that instead.
TvoWindowButtons EveryButtonWith(TvoWindowButtonClass restore) {
    // Finds the row whose restore class is `restore`, removes that row's plain button and adds the
    // restore class in its place, so exactly one button differs from EveryButton.
    const TVoCaptionButton* row = CaptionButtonOfClass(restore);
    return EveryButton() - TvoWindowButtons{row->button} + TvoWindowButtons{restore};
}

} // namespace

std::vector<TSheetRow> FrameRows(TvoTheme& theme) {
    const std::shared_ptr<TvoBitmap> icon = MakeWindowIcon();
    // Each kind pairs a restore button with its window state, so a maximised, minimised or
    // rolled-up frame shows the matching restore button.
    const TFrameKind standard[] = {
        {"every caption button", "Standard window", EveryButton(), {}},
        {"maximised", "Maximised window", EveryButtonWith(qwbMaxRestore), {qwdsMaximized}},
        {"minimised", "Minimised window", EveryButtonWith(qwbMinRestore), {qwdsMinimized}},
        {"rolled up", "Rolled-up window", EveryButtonWith(qwbRollRestore), {qwdsRolled}},
    };
    const TFrameKind dialog[] = {{"help and close", "Dialog", {qwbSysMenu, qwbHelp, qwbClose}, {}}};
    const TFrameKind plain[] = {{"close", "Window", {qwbSysMenu, qwbClose}, {}}};
    const TFrameKind tool[] = {{"close", "Tool window", {qwbClose}, {}}};

    std::vector<TSheetRow> rows;
    // The plain kind serves four subclasses; each call checks its own subclass, and the row titles
    // differ only by subclassName.
    AddFrameRows(rows, theme, qwscStandard, "qwscStandard", standard, icon);
    AddFrameRows(rows, theme, qwscDialog, "qwscDialog", dialog, icon);
    AddFrameRows(rows, theme, qwscBorder, "qwscBorder", plain, icon);
    AddFrameRows(rows, theme, qwscMessage, "qwscMessage", plain, icon);
    AddFrameRows(rows, theme, qwscNoBorder, "qwscNoBorder", plain, icon);
    AddFrameRows(rows, theme, qwscTextured, "qwscTextured", plain, icon);
    AddFrameRows(rows, theme, qwscToolWindow, "qwscToolWindow", tool, icon);

    // Client area and gripper have no states, so they share one hand-built row of two cells, each
    // with its own small and large sizes.
    if (theme.IsWindowDefined(qwscStandard, kDefaultObject)) {
        TSheetRow parts{"Window qwscStandard: client area and size gripper", {}};
        parts.cells.push_back(
            {"client", {120, 60}, {200, 100}, [](TvoTheme& t, TCanvas& c, const TRect& r) {
                 t.WindowDrawClient(qwscStandard, c, r, kDefaultObject);
             }});
        parts.cells.push_back(
            {"gripper", {16, 16}, {24, 24}, [](TvoTheme& t, TCanvas& c, const TRect& r) {
                 t.WindowDrawGripper(qwscStandard, c, WindowGripperInfo(r, true), kDefaultObject);
             }});
        rows.push_back(std::move(parts));
    }
    return rows;
}

} // namespace skin_preview
