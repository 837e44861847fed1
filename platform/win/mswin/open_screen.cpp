// On Windows the desktop is always there: there is no display to open and no backend to choose.
#include "platform/win/windowing/open_screen.h"

void backend_host::OpenScreen() {}
