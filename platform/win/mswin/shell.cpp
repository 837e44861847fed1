// Our declarations of the notification-area icon on the real interface.
#include "platform/win/shell/shell.h"

#include "platform/win/mswin/bridge.h"

#include <shellapi.h>

using mswin::Ours;
using mswin::Real;

namespace win {

BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data) {
    return Ours<BOOL>(::Shell_NotifyIconA(Real(message), Real(data)));
}

} // namespace win
