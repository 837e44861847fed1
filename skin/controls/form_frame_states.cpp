/*
 * Tracks the window's current and previous state and the normal bounds to return to. A state asked
 * for at loading stays pending until the window is up, and is then handed out once. The object can
 * take over the application's minimize and restore events and chains each one to the handler it
 * replaced.
 */
#include "skin/controls/form_frame_states.h"

#include "platform/vcl/forms.h"

namespace vo {

// Only these four commands enter a state; any other gives no state.
std::optional<TVoWindowState> StateEnteredBy(win::WPARAM command) {
    switch (command) {
    case win::SC_MAXIMIZE:
        return qwsMaximized;
    case win::SC_MINIMIZE:
        return qwsMinimized;
    case kScRollup:
        return qwsRollup;
    case kScTray:
        return qwsTray;
    default:
        return std::nullopt;
    }
}

void TVoFrameStates::Enter(TVoWindowState next, bool despitePending) {
    const TVoWindowState left = m_Current;
    m_Previous = left;
    m_Current = next;
    // Bounds are saved only when leaving normal or tray, and not while an initial state is pending
    // unless despitePending is set. For example, going from normal to maximized saves them, while
    // going on from maximized to minimized keeps the earlier ones.
    const bool keep =
        (despitePending || !m_InitialStatePending) && (left == qwsNormal || left == qwsTray);
    m_InitialStatePending = false;
    if (keep) {
        m_NormalBounds = RestingBounds();
    }
}

TRect TVoFrameStates::RestingBounds() const {
    // The platform's normal bounds are preferred when it reports them; otherwise the current
    // bounds are used.
    return m_Host->PlatformNormalBounds().value_or(m_Host->Bounds());
}

void TVoFrameStates::AskAtLoading(TVoWindowState state) {
    m_Current = state;
    m_InitialStatePending = state != qwsNormal;
}

std::optional<TVoWindowState> TVoFrameStates::TakeInitialState(bool windowUp) {
    if (!m_InitialStatePending) {
        return std::nullopt;
    }
    // A pending state is handed out only once the window is up; asking earlier drops it.
    if (!windowUp) {
        m_InitialStatePending = false;
        return std::nullopt;
    }
    if (m_Current != qwsRollup) {
        m_NormalBounds = m_Host->Bounds();
    }
    return m_Current;
}

void TVoFrameStates::StartAction(TVoWindowState asked) {
    if (m_StartingAction) {
        return;
    }
    // The flag stops re-entry while Take runs. The state is set back to normal first so that the
    // asked state is entered from normal.
    m_StartingAction = true;
    if (asked != qwsNormal) {
        m_Current = qwsNormal;
        Take(asked);
    }
    m_InitialStatePending = false;
    m_StartingAction = false;
}

void TVoFrameStates::TakeApplicationEvents(vcl::TNotifyEvent minimized,
                                           vcl::TNotifyEvent restored) {
    if (vcl::Application == nullptr) {
        return;
    }
    m_ApplicationEventsTaken = true;
    m_Minimized = std::move(minimized);
    m_Restored = std::move(restored);
    m_SavedApplicationMinimize = vcl::Application->OnMinimize();
    m_SavedApplicationRestore = vcl::Application->OnRestore();
    // The handlers capture this, so GiveBackApplicationEvents has to run before the object goes
    // away.
    vcl::Application->SetOnMinimize([this](vcl::TObject* sender) {
        RunApplicationEvent(m_Minimized, m_SavedApplicationMinimize, sender);
    });
    vcl::Application->SetOnRestore([this](vcl::TObject* sender) {
        RunApplicationEvent(m_Restored, m_SavedApplicationRestore, sender);
    });
}

void TVoFrameStates::GiveBackApplicationEvents() {
    if (!m_ApplicationEventsTaken || vcl::Application == nullptr) {
        return;
    }
    vcl::Application->SetOnMinimize(m_SavedApplicationMinimize);
    vcl::Application->SetOnRestore(m_SavedApplicationRestore);
    m_ApplicationEventsTaken = false;
}

void TVoFrameStates::RunApplicationEvent(const vcl::TNotifyEvent& own,
                                         const vcl::TNotifyEvent& saved, vcl::TObject* sender) {
    // A handler that raises the same event again does not run the pair a second time.
    if (m_InApplicationEvent) {
        return;
    }
    m_InApplicationEvent = true;
    own(sender);
    if (saved) {
        saved(sender);
    }
    m_InApplicationEvent = false;
}

} // namespace vo
