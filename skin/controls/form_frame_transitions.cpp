// The transitions between the frame's window states (the table in form_frame_states.h).
#include "skin/controls/form_frame_states.h"

namespace vo {

void TVoFrameStates::Take(TVoWindowState state) {
    switch (state) {
    case qwsMaximized:
        return Maximize();
    case qwsMinimized:
        return Minimize();
    case qwsRollup:
        return Rollup();
    case qwsTray:
        return MinToTray();
    case qwsNormal:
        return;
    }
}

bool TVoFrameStates::BeginAction(TVoWindowState state) {
    if (!m_Host->Agrees(state)) {
        return false;
    }
    if (m_Current == state) {
        Restore();
        return false;
    }
    return true;
}

void TVoFrameStates::Maximize() {
    if (!BeginAction(qwsMaximized)) {
        return;
    }
    Enter(qwsMaximized);
    m_Host->PlatformLeaveMinimized();
    m_Host->PlatformMaximize();
    m_Host->SetBounds(m_Host->MaximizedBounds());
    m_Host->Repaint(true);
}

void TVoFrameStates::Minimize() {
    if (!BeginAction(qwsMinimized)) {
        return;
    }
    Enter(qwsMinimized);
    m_Host->PlatformMinimize();
    m_Host->Repaint(false);
}

// Rolled up where it is, at its width, maximized or not; the platform no longer holds it
// maximized.
void TVoFrameStates::Rollup() {
    if (!BeginAction(qwsRollup)) {
        return;
    }
    Enter(qwsRollup, true);
    m_Host->PlatformLeaveMinimized();
    const TRect rolled = m_Host->RolledUpBounds();
    m_Host->PlatformLeaveMaximized(rolled);
    m_Host->SetBounds(rolled);
    m_Host->Repaint(false);
}

// The icon goes up first: a window hidden with no icon to bring it back would be lost, so where
// the screen has no notification area this is a plain minimize.
void TVoFrameStates::MinToTray() {
    if (!BeginAction(qwsTray)) {
        return;
    }
    if (!m_Host->ShowTrayIcon()) {
        if (m_Current != qwsMinimized) {
            Minimize();
        }
        return;
    }
    Enter(qwsTray);
    m_Host->HideToTray();
}

void TVoFrameStates::FollowPlatformMinimize() {
    Enter(qwsMinimized);
    m_Host->Repaint(false);
}

void TVoFrameStates::Restore() {
    if (!m_Host->Agrees(qwsNormal)) {
        return;
    }
    switch (m_Current) {
    case qwsNormal:
        // A normal window is at its normal bounds already; those kept from an earlier state,
        // or never set at all, would move it.
        m_NormalBounds = m_Host->Bounds();
        break;
    case qwsMaximized:
        RestoreFromMaximized();
        break;
    case qwsMinimized:
        RestoreFromMinimized();
        break;
    case qwsRollup:
        RestoreFromRollup();
        break;
    case qwsTray:
        RestoreFromTray();
        break;
    }
    m_Host->Repaint(true);
}

// Back to the normal bounds; a form that was minimized (and not with the application, whose
// restore brings it back) is maximized again, one rolled up before it was maximized rolls up.
void TVoFrameStates::RestoreFromMaximized() {
    const TVoWindowState before = m_Previous;
    if (before == qwsMinimized && m_Host->MinimizesWithApplication()) {
        return;
    }
    if (before != qwsMinimized && before != qwsRollup) {
        m_Previous = qwsMaximized;
    }
    m_Current = qwsNormal;
    m_Host->PlatformLeaveMaximized(m_NormalBounds);
    m_Host->SetBounds(m_NormalBounds);
    if (before == qwsMinimized) {
        Maximize();
    } else if (before == qwsRollup) {
        Rollup();
    }
}

// Back at the normal bounds: the platform is handed them for the window it minimized, a window it
// never minimized (one with an owner) is moved there.
void TVoFrameStates::RestoreFromMinimized() {
    const TVoWindowState before = m_Previous;
    if (before == qwsMaximized || before == qwsRollup) {
        TakeAgain(before);
    } else {
        m_Current = qwsNormal;
        m_Host->PlatformRestore(m_NormalBounds);
    }
    m_Previous = qwsNormal;
}

// A rolled-up form as wide as the maximized one, or rolled up from maximized, is maximized
// again; otherwise it unrolls where it is, at its normal size.
void TVoFrameStates::RestoreFromRollup() {
    if (m_Host->AtMaximizedWidth() || m_Previous == qwsMaximized) {
        Maximize();
        m_Previous = qwsNormal;
        return;
    }
    m_Current = qwsNormal;
    const TRect now = m_Host->Bounds();
    const TRect& normal = m_NormalBounds;
    m_Host->SetBounds({now.left, now.top, now.left + (normal.right - normal.left),
                       now.top + (normal.bottom - normal.top)});
}

void TVoFrameStates::RestoreFromTray() {
    m_Host->ShowFromTray();
    const TVoWindowState before = m_Previous;
    m_Previous = qwsNormal;
    m_Current = qwsNormal;
    m_Host->SetBounds(m_NormalBounds);
    TakeAgain(before);
    m_Previous = qwsNormal;
}

void TVoFrameStates::TakeAgain(TVoWindowState before) {
    if (before == qwsMaximized) {
        Maximize();
    } else if (before == qwsRollup) {
        Rollup();
    }
}

} // namespace vo
