/*
 * Draws a list of window frames through a theme into one white sheet bitmap, two shots per row.
 * Each shot is drawn at the origin of a reused frame bitmap, in order: the frame, the client area,
 * the title text and then each requested caption button. The result is copied into the sheet cell
 * that ShotRect gives for its index. Callers use ShotRect as well, to find the pixels of a given
 * shot on the sheet.
 */
#include "tests/skin/frame_sheet.h"

#include "platform/vcl/testing/testing.h"
#include "platform/win/automation/automation.h"
#include "platform/win/gdi/draw.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/window.h"

namespace vo::testing {

TRect ShotRect(int index) {
    // Even indices go in the left column and odd ones in the right. Index 3 gives left 1 * 410 =
    // 410 and top 1 * 310 = 310, so its cell is {410, 310, 810, 610}.
    const int left = (index % 2) * (kShotWidth + kSheetGap);
    const int top = (index / 2) * (kShotHeight + kSheetGap);
    return {left, top, left + kShotWidth, top + kShotHeight};
}

// Each frame is drawn at the origin of a picture of its own, as the frame draws into its window:
// skins may place parts relative to the canvas origin (saAll, saTopRightAngle).
void DrawFrameSheet(TVoSkinFile& theme, const std::vector<TFrameShot>& shots, TvoBitmap& sheet) {
    // Rounds up so that an odd last shot still gets a row. For example, 3 shots give 2 rows.
    const int rows = (static_cast<int>(shots.size()) + 1) / 2;
    // Two columns make 2 * 400 + 10 = 810 pixels of width. The height counts a gap under every
    // row, minus the gap under the last one; 2 rows give 2 * 310 - 10 = 610.
    sheet.SetSize(2 * kShotWidth + kSheetGap, rows * (kShotHeight + kSheetGap) - kSheetGap);
    sheet.Clear(0xFFFFFFFF);
    // One frame bitmap is shared by every shot, so each shot draws in window coordinates from (0,
    // 0).
    TvoBitmap frame;
    frame.SetSize(kShotWidth, kShotHeight);
    TCanvas& canvas = *frame.Canvas();
    for (int i = 0; i < static_cast<int>(shots.size()); ++i) {
        const TFrameShot& shot = shots[i];
        TvoWindowDrawStates states;
        if (shot.active) {
            states.Include(qwdsActive);
        }
        const TvoWindowInfo info = WindowInfo({0, 0, kShotWidth, kShotHeight}, states, shot.buttons,
                                              NullRect, shot.caption, false);
        // Clears the previous shot's drawing before this shot is drawn.
        frame.Clear(0xFFFFFFFF);
        // Order matters, because each call paints over the one before it. The client and the title
        // are drawn over the frame, and the buttons are drawn last, on top of the caption.
        theme.WindowDraw(qwscStandard, canvas, info, "default");
        theme.WindowDrawClient(qwscStandard, canvas,
                               theme.WindowGetClientRect(qwscStandard, info.Rect, "default"),
                               "default");
        theme.WindowDrawText(qwscStandard, canvas, info,
                             theme.WindowGetTitleRect(qwscStandard, info, "default"), "default");
        // Walks every button class from the first value up to qwbCustom, drawing only those the
        // shot asks for.
        for (int b = 0; b <= static_cast<int>(qwbCustom); ++b) {
            const auto button = static_cast<TvoWindowButtonClass>(b);
            if (!shot.buttons.Contains(button)) {
                continue;
            }
            // Buttons follow the window's activity. The marked button then takes its own state,
            // even in an inactive frame.
            TvoWindowButtonDrawState state = shot.active ? qwbdsNormal : qwbdsInactive;
            if (button == shot.marked) {
                state = shot.markedState;
            }
            theme.WindowDrawButton(
                qwscStandard, canvas,
                WindowButtonInfo(theme.WindowGetButtonRect(qwscStandard, info, button, "default"),
                                 button, state, nullptr),
                "default");
        }
        const TRect at = ShotRect(i);
        // Copies the whole frame into its cell of the sheet.
        win::BitBlt(sheet.DC(), at.left, at.top, kShotWidth, kShotHeight, frame.DC(), 0, 0,
                    win::SRCCOPY);
    }
}

} // namespace vo::testing
