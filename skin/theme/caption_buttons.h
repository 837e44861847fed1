// The caption buttons of a window frame, one row each: the border icon that shows it, the part of
// the frame it is, what the platform's hit test answers over it, the theme's button class for it
// (and the class while the state it enters is on), the system command it runs, and its place in
// the drawing order. Hit testing, painting, clicking, the system menu and WM_SYSCOMMAND all read
// this table: a new caption button is a new row.
#pragma once

#include "platform/win/messages.h"
#include "skin/theme/theme_types.h"

#include <array>
#include <cstdint>

namespace vo {

enum class TVoBorderIcon : std::uint8_t {
    qbiClose,
    qbiSystemMenu,
    qbiMinimize,
    qbiMaximize,
    qbiHelp,
    qbiRollup,
    qbiTray,
    qbiTop,
    qbiCustom
};
using enum TVoBorderIcon;

// The frame's own system commands, below the platform's range as an application's own are.
inline constexpr win::WPARAM kScRollup = 0x0010;
inline constexpr win::WPARAM kScTray = 0x0020;

struct TVoCaptionButton {
    TVoBorderIcon icon;
    TvoWindowHitTest part;
    win::LRESULT hitCode;
    TvoWindowButtonClass button;
    TvoWindowButtonClass restoreButton;
    win::WPARAM command;
    int drawOrder;
};

// In the order the hit test gives them precedence, later ones winning. Roll-up and tray are no
// buttons the platform knows: over them it hears a border, which does nothing.
inline constexpr std::array<TVoCaptionButton, 7> kCaptionButtons{{
    // {icon, part, hit code, button, restore button, command, draw order}
    {qbiSystemMenu, qwhtSysMenu, win::HTSYSMENU, qwbSysMenu, qwbSysMenu, win::SC_MOUSEMENU, 1},
    {qbiClose, qwhtCloseButton, win::HTCLOSE, qwbClose, qwbClose, win::SC_CLOSE, 0},
    {qbiMinimize, qwhtMinButton, win::HTMINBUTTON, qwbMin, qwbMinRestore, win::SC_MINIMIZE, 2},
    {qbiMaximize, qwhtMaxButton, win::HTMAXBUTTON, qwbMax, qwbMaxRestore, win::SC_MAXIMIZE, 3},
    {qbiHelp, qwhtHelpButton, win::HTHELP, qwbHelp, qwbHelp, win::SC_CONTEXTHELP, 4},
    {qbiRollup, qwhtRollButton, win::HTBORDER, qwbRoll, qwbRollRestore, kScRollup, 5},
    {qbiTray, qwhtTrayButton, win::HTBORDER, qwbTray, qwbTray, kScTray, 6},
}};

using TVoCaptionButtonOrder = std::array<const TVoCaptionButton*, kCaptionButtons.size()>;

// The row for an icon, a frame part, a theme class (either of the row's two) or a command; null
// when none has it.
[[nodiscard]] const TVoCaptionButton* CaptionButtonOfIcon(TVoBorderIcon icon);
[[nodiscard]] const TVoCaptionButton* CaptionButtonOfPart(TvoWindowHitTest part);
[[nodiscard]] const TVoCaptionButton* CaptionButtonOfClass(TvoWindowButtonClass button);
[[nodiscard]] const TVoCaptionButton* CaptionButtonOfCommand(win::WPARAM command);
// The rows as they are drawn, first to last.
[[nodiscard]] const TVoCaptionButtonOrder& CaptionButtonsInDrawOrder();

} // namespace vo
