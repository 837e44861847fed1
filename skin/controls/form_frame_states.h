// The skinned frame's window state and what it returns to: the state before, the bounds of the
// normal state, a state asked for before the window was up, and the application's minimize and
// restore events while the frame follows them.
#pragma once

#include "skin/controls/form_types.h"
#include "skin/theme/theme_types.h"

#include <optional>

namespace vo {

// The state a caption button's or the system menu's command takes the frame to; none for a
// command that takes no state (close, help, the system menu, restore).
[[nodiscard]] std::optional<TVoWindowState> StateEnteredBy(win::WPARAM command);

class TVoFrameStates {
public:
    TVoFrameStates() = default;
    TVoFrameStates(const TVoFrameStates&) = delete;
    TVoFrameStates& operator=(const TVoFrameStates&) = delete;

    [[nodiscard]] TVoWindowState Current() const { return m_Current; }
    // Takes `state` without leaving the current one (loading, designing, a restore's last step).
    void Set(TVoWindowState state) { m_Current = state; }
    [[nodiscard]] TVoWindowState Previous() const { return m_Previous; }
    void SetPrevious(TVoWindowState state) { m_Previous = state; }
    // Leaves the current state for `next`, which then has it as the state before. True when the
    // bounds now are the normal ones to keep: the state left had them (normal, or the tray a
    // normal window went to), and no state asked for at loading stands in for them unless
    // `despitePending`.
    [[nodiscard]] bool Enter(TVoWindowState next, bool despitePending = false);

    // The screen rectangle a restore returns to.
    [[nodiscard]] const TRect& NormalBounds() const { return m_NormalBounds; }
    void KeepNormalBounds(const TRect& bounds) { m_NormalBounds = bounds; }

    // A state the stored description asked for, taken once the window is up.
    [[nodiscard]] bool InitialStatePending() const { return m_InitialStatePending; }
    void SetInitialStatePending(bool value) { m_InitialStatePending = value; }
    // True while that state is being taken; a second request then does nothing.
    [[nodiscard]] bool BeginStartAction();
    void EndStartAction();

    // The application's minimize and restore run `minimized` and `restored` and then the
    // handlers they had, until given back.
    void TakeApplicationEvents(vcl::TNotifyEvent minimized, vcl::TNotifyEvent restored);
    void GiveBackApplicationEvents();
    [[nodiscard]] bool ApplicationEventsTaken() const { return m_ApplicationEventsTaken; }
    // While one of them runs, the frame's own state changes do not echo back into the other.
    [[nodiscard]] bool InApplicationEvent() const { return m_InApplicationEvent; }

private:
    void RunApplicationEvent(const vcl::TNotifyEvent& own, const vcl::TNotifyEvent& saved,
                             vcl::TObject* sender);

    TVoWindowState m_Current = qwsNormal;
    TVoWindowState m_Previous = qwsNormal;
    TRect m_NormalBounds{};
    bool m_InitialStatePending = false;
    bool m_StartingAction = false;
    bool m_ApplicationEventsTaken = false;
    bool m_InApplicationEvent = false;
    vcl::TNotifyEvent m_Minimized;
    vcl::TNotifyEvent m_Restored;
    vcl::TNotifyEvent m_SavedApplicationMinimize;
    vcl::TNotifyEvent m_SavedApplicationRestore;
};

} // namespace vo
