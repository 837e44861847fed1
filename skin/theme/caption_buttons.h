// The caption buttons of a window frame, one row each: the border icon that shows it, the part of
// the frame it is, what the platform's hit test answers over it, the theme's button class for it
// (and the class while the state it enters is on), the system command it runs, its place in the
// drawing order and in the platform look's caption strip, the platform's symbol for it, and how a
// screen reader meets it. Hit testing, painting (themed, in the platform look and in the skin
// preview), clicking, the system menu, WM_SYSCOMMAND, the button set handed to the theme and the
// accessible frame all read this table: a new caption button is a new row.
#pragma once

#include "platform/win/gdi/user_draw.h"
#include "platform/win/messages.h"
#include "skin/theme/theme_types.h"

#include <array>
#include <cstdint>
#include <string_view>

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

// The caption strip's place of the button that sits at its left end, before the caption.
inline constexpr int kStripLeftEnd = -1;

// How a screen reader meets a button among the frame's actions, on the bus and on Windows alike:
// the action's name, and its name and system command while the state the button enters is on.
// The system's frame shows the button with `platformStyle` in the window's style. A button without
// an action is no action of the frame.
struct TVoCaptionReading {
    const char* action;
    const char* onAction;
    win::WPARAM onCommand;
    win::DWORD platformStyle;
};

struct TVoCaptionButton {
    TVoBorderIcon icon;
    TvoWindowHitTest part;
    win::LRESULT hitCode;
    TvoWindowButtonClass button;
    TvoWindowButtonClass restoreButton;
    win::WPARAM command;
    int drawOrder;
    int stripPlace;           // counted from the strip's right end; kStripLeftEnd
    win::UINT platformSymbol; // DFCS_CAPTION..., while the state it enters is on the restore one
    TVoCaptionReading reading;
};

inline constexpr win::UINT kNoSymbol = 0xFFFF;
inline constexpr TVoCaptionReading kNoAction{nullptr, nullptr, 0, 0};

// In the order the hit test gives them precedence, later ones winning. Roll-up and tray are no
// buttons the platform knows: over them it hears a border, which does nothing, and it has no
// symbol for them.
inline constexpr std::array<TVoCaptionButton, 7> kCaptionButtons{{
    // {icon, part, hit code, button, restore button, command, draw order, strip place,
    //  platform symbol, reading}
    {qbiSystemMenu, qwhtSysMenu, win::HTSYSMENU, qwbSysMenu, qwbSysMenu, win::SC_MOUSEMENU, 1,
     kStripLeftEnd, kNoSymbol, kNoAction},
    {qbiClose,
     qwhtCloseButton,
     win::HTCLOSE,
     qwbClose,
     qwbClose,
     win::SC_CLOSE,
     0,
     0,
     win::DFCS_CAPTIONCLOSE,
     {"close", "close", win::SC_CLOSE, win::WS_SYSMENU}},
    {qbiMinimize,
     qwhtMinButton,
     win::HTMINBUTTON,
     qwbMin,
     qwbMinRestore,
     win::SC_MINIMIZE,
     2,
     2,
     win::DFCS_CAPTIONMIN,
     {"minimize", "minimize", win::SC_MINIMIZE, win::WS_MINIMIZEBOX}},
    {qbiMaximize,
     qwhtMaxButton,
     win::HTMAXBUTTON,
     qwbMax,
     qwbMaxRestore,
     win::SC_MAXIMIZE,
     3,
     1,
     win::DFCS_CAPTIONMAX,
     {"maximize", "restore", win::SC_RESTORE, win::WS_MAXIMIZEBOX}},
    {qbiHelp, qwhtHelpButton, win::HTHELP, qwbHelp, qwbHelp, win::SC_CONTEXTHELP, 4, 3,
     win::DFCS_CAPTIONHELP, kNoAction},
    {qbiRollup, qwhtRollButton, win::HTBORDER, qwbRoll, qwbRollRestore, kScRollup, 5, 4, kNoSymbol,
     kNoAction},
    {qbiTray, qwhtTrayButton, win::HTBORDER, qwbTray, qwbTray, kScTray, 6, 5, kNoSymbol, kNoAction},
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
// The rows by their place in the caption strip, from its right end; the one at its left end last.
[[nodiscard]] const TVoCaptionButtonOrder& CaptionButtonsRightToLeft();
// The row whose reading has `action` as its name or its name while on; null when none has.
[[nodiscard]] const TVoCaptionButton* CaptionButtonOfAction(std::string_view action);
// The platform's symbol for the row, the restore symbol while the state it enters is `on`;
// kNoSymbol when the platform has none for it.
[[nodiscard]] win::UINT PlatformSymbolOf(const TVoCaptionButton& row, bool on);

} // namespace vo
