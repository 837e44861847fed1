// The changes a reader must hear about, announced with NotifyWinEvent for the window's client
// (so a reader resolves each to the node it is about): a bar's position, the pane's text, a
// control enabled or disabled, a box shown, a window moved or sized. Windows' own controls
// announce these themselves; Wine 8's do not (only creation and focus), so at start a progress
// bar made for the purpose shows which system this is, and we announce only where the system
// keeps quiet. The skinned caption's "Maximize" turning into "Restore" is ours alone to announce.
#pragma once

#include "accessibility/windows/deferred_work.h"

namespace accessibility {

class Announcements {
public:
    Announcements();

    // After the window's procedure has handled MSG: announces what it changed, if anyone must. A
    // box is announced from WORK, once the messages of its showing are over.
    void After(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, DeferredWork& work) const;

private:
    bool m_SystemAnnounces = true;
};

} // namespace accessibility
