// The text of the upgrade utility's message pane at start-up: 41 lines, more than its 273 pixels
// show, so the pane scrolls. Tests and benches fill a memo with it to stand where the pane does.
#pragma once

#include <array>
#include <string_view>

namespace vo::memo_pane {

inline constexpr std::array<std::string_view, 41> kLines{
    "▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼",
    "●Introduction:",
    "Welcome to the Firmware Upgrade Utility of the ZARV M640 ",
    "Mobile Phone, This utility would upgrade the firmware of your ",
    "ZARV M640 Mobile Phone in order to increase its stability as ",
    "well as optimize the performance. To upgrade, please follow ",
    "the instructions and notes below:",
    "",
    "●Firmware Version",
    "M640-ZARV-PH-Z103-0-V.4.8.0 ",
    "",
    "●Supported Operating System",
    "Windows 2000, Windows XP for English version",
    "",
    "●Upgrade Steps",
    "1. Connect the USB Cable to your computer.",
    "2. Make sure the mobile phone is turned off and the USB cable",
    "    is NOT connected yet.",
    "3. Click the \"Upgrade\" button below to start the connect ",
    "    session.",
    "4. Press and hold down the number \"1\" button on the phone, ",
    "    then insert the USB cable into the phone. The upgrade utility ",
    "    would start searching for COM Port automatically, once found ",
    "    it will start upgrading the firmware.",
    "5. If the COM Port search is failed after 15 ~ 30 seconds,please ",
    "    unplug the battery and repeat the above steps.",
    "6. When a popup message shows \"Upgrade Compele\",it indi-",
    "    cates the upgrade process is completed.Please click \"Quit\" ",
    "    to exit the utility.",
    "",
    "●Important Notes:",
    "1. Please make sure the battery is fully charged before",
    "   upgrading to avoid any disruption during upgrade ",
    "   process.",
    "2. Please DO NOT terminate the utility or disconnect the",
    "   USB cable during upgrade, if unfortunately disconnected,",
    "   please unplug the battery and plug in again and repeat",
    "   the upgrade steps above.",
    "3. The upgrade process would take approximately 3 to 5 ",
    "   minute, please be patient.",
    "▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼",
};

// Where the pane sits on the main window, and its font.
inline constexpr int kLeft = 0;
inline constexpr int kTop = 17;
inline constexpr int kWidth = 392;
inline constexpr int kHeight = 273;
inline constexpr int kFontHeight = -13;
inline constexpr std::string_view kFontName = "MS Sans Serif";

} // namespace vo::memo_pane
