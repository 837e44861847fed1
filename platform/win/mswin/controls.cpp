// Our declarations of message boxes on the real interface.
#include "platform/win/controls/dialog.h"

#include "platform/win/mswin/bridge.h"

using mswin::Ours;
using mswin::Real;

namespace win {

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    return Ours<int>(::MessageBoxA(Real(owner), Real(text), Real(caption), Real(type)));
}

} // namespace win
