// The steps before the main window is made, shared by the entry, the demo driver and the tests
// that run the real window: the classes its description names, the application object, and the
// application's title and icon.
#pragma once

inline constexpr const char* kApplicationTitle = "M640 Upgrade";
// The embedded resource that holds the utility's icon (an .ico image).
inline constexpr const char* kApplicationIconResource = "MAINICON";

void PrepareApplication();
