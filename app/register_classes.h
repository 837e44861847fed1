// The classes the main window's description names, registered so that reading it can make them.
#pragma once

inline constexpr const char* kApplicationTitle = "M640 Upgrade";

void RegisterMainWindowClasses();
