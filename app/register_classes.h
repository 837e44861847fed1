// The classes the main window's description names, registered so that reading it can make them.
#pragma once

inline constexpr const char* Application_Title = "M640 Upgrade";

void Register_Main_Window_Classes();
