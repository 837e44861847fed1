// The classes the main window's description names, registered so that reading it can make them,
// and the theme classes that can read the skin it stores.
#pragma once

void RegisterMainWindowClasses();
