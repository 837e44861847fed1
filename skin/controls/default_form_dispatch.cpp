// Where each message of the frame goes: the hooked window's messages before its own procedure
// and after it, and the frame's own hidden window. Each case names the handler that takes it;
// a handler that answers for the window marks the message handled itself.
#include "platform/win/windowing/window.h"
#include "skin/controls/default_form.h"

namespace vo {

// clang-format off
void TVoDefaultForm::Dispatch(vcl::TMessage& message) {
    switch (message.Msg) {
    case win::WM_NCLBUTTONDOWN:      return WMNCLButtonDown(message);
    case win::WM_NCLBUTTONUP:        return WMNCLButtonUp(message);
    case win::WM_NCRBUTTONDOWN:      return WMNCRButtonDown(message);
    case win::WM_NCRBUTTONUP:        return WMNCRButtonUp(message);
    case win::WM_NCLBUTTONDBLCLK:    return WMNCLButtonDblClk(message);
    case win::WM_NCMOUSEMOVE:        return WMNCMouseMove(message);
    case win::WM_MOUSEMOVE:          return WMClientMouse(message);
    case win::WM_LBUTTONUP:          return WMClientMouse(message);
    case win::WM_SYSCOMMAND:         return WMSysCommand(message);
    case win::WM_WINDOWPOSCHANGING:  return WMWindowPosChangingBefore(message);
    case win::WM_SIZE:               return WMSize(message);
    case win::WM_CLOSE:              return WMClose(message);
    case kMaximizeMessage:           return WMMaximizeRequest(message);
    case kStartActionMessage:        return WMStartAction(message);
    case win::WM_NCCALCSIZE:         return WMNCCalcSize(message);
    case win::WM_NCPAINT:            return WMNCPaint(message);
    case win::WM_NCACTIVATE:         return WMNCActivate(message);
    case win::WM_NCHITTEST:          return WMNCHitTest(message);
    case win::WM_ERASEBKGND:         return WMEraseBkgnd(message);
    case win::WM_PAINT:              return WMPaint(message);
    case win::WM_ACTIVATE:           return WMActivate(message);
    case win::WM_THEMECHANGED:       return WMThemeChanged(message);
    case win::WM_ENTERMENULOOP:      return WMEnterMenuLoop(message);
    case win::WM_SETTEXT:            return WMSetTextBefore(message);
    case win::WM_SETICON:            return WMSetIconBefore(message);
    case kRepaintFrameMessage:       return WMRepaintFrame(message);
    case kPaintToBitmapMessage:      return WMPaintToBitmap(message);
    default:                         return;
    }
}

void TVoDefaultForm::DoAfterMessage(vcl::TMessage& message, bool&) {
    switch (message.Msg) {
    case win::WM_GETMINMAXINFO:      return WMGetMinMaxInfo(message);
    case win::WM_NCACTIVATE:         return WMNCActivateAfter(message);
    case win::WM_SETTEXT:            return WMSetTextAfter(message);
    case win::WM_SETICON:            return WMSetIconAfter(message);
    case win::WM_SYSCOMMAND:         return WMSysCommandAfter(message);
    case win::WM_WINDOWPOSCHANGING:  return WMWindowPosChangingAfter(message);
    default:                         return;
    }
}

// The frame's own window: the hover timer, the notification-area icon and the session's end;
// true for what it takes.
bool TVoDefaultForm::HandleOwnWindow(vcl::TMessage& message) {
    switch (message.Msg) {
    case kTrayCallbackMessage:       return WMTrayCallback(message);
    case win::WM_QUERYENDSESSION:    return WMQueryEndSession(message);
    case win::WM_ENDSESSION:         return WMEndSession(message);
    case win::WM_TIMER:              return WMTimer(message);
    default:                         return false;
    }
}
// clang-format on

} // namespace vo
