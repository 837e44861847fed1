// The skinned frame's window states and the transitions between them:
//
//   from:        normal        maximized     minimized     rolled up     tray
//   Maximize     keep, max     Restore       max           max           keep, max
//   Minimize     keep, min     min           Restore       min           keep, min
//   Rollup       keep, roll    roll          roll          Restore       keep, roll
//   MinToTray    keep, tray    tray          tray          tray          Restore
//
// "keep": the bounds the window leaves become its normal bounds; from the other states the normal
// bounds kept earlier stay. An action from the state it leads to is a Restore.
// Restore goes back to the state before (a maximized window that was minimized is maximized
// again) or to the normal bounds. The states own the normal bounds: the platform's own copy (the
// one it restores a minimized or maximized window to) is written from them whenever the frame
// hands a window back, and read only when the platform took a state on its own (a window manager
// minimized or maximized the window). The states talk to their form through TVoFrameStateHost.
#pragma once

#include "skin/controls/form_types.h"
#include "skin/theme/theme_types.h"

#include <memory>
#include <optional>

namespace vo {

// The state a caption button's or the system menu's command takes the frame to; none for a
// command that takes no state (close, help, the system menu, restore).
[[nodiscard]] std::optional<TVoWindowState> StateEnteredBy(win::WPARAM command);

// What the states ask of the form they belong to.
class TVoFrameStateHost {
public:
    virtual ~TVoFrameStateHost() = default;
    // Whether `state` may be taken now: the form's conditions, then its event, which may veto.
    // For the normal state only the conditions. Asked at the start of every action.
    [[nodiscard]] virtual bool Agrees(TVoWindowState state) = 0;
    [[nodiscard]] virtual TRect Bounds() const = 0;
    virtual void SetBounds(const TRect& bounds) = 0;
    [[nodiscard]] virtual TRect MaximizedBounds() = 0;
    [[nodiscard]] virtual TRect RolledUpBounds() = 0;
    // A rolled-up window as wide as a maximized one unrolls to maximized.
    [[nodiscard]] virtual bool AtMaximizedWidth() = 0;
    // Minimized with the application, whose restore brings the window back.
    [[nodiscard]] virtual bool MinimizesWithApplication() const = 0;

    // The platform's own states: the normal bounds it keeps while it holds the window minimized
    // or maximized, none otherwise; entering them, and leaving them. Leaving the minimized state
    // for another one gives the window back where the platform had it, for that state to move;
    // leaving it for the normal state, or the maximized one, puts the window at `to`.
    [[nodiscard]] virtual std::optional<TRect> PlatformNormalBounds() const = 0;
    virtual void PlatformMinimize() = 0;
    virtual void PlatformLeaveMinimized() = 0;
    virtual void PlatformRestore(const TRect& to) = 0;
    virtual void PlatformMaximize() = 0;
    virtual void PlatformLeaveMaximized(const TRect& to) = 0;

    // The notification area: false when there is none to hold the icon.
    [[nodiscard]] virtual bool ShowTrayIcon() = 0;
    virtual void HideToTray() = 0;
    virtual void ShowFromTray() = 0;

    // The caption shows the new state's buttons; `wholeForm` repaints the client area too.
    virtual void Repaint(bool wholeForm) = 0;
};

class TVoFrameStates {
public:
    explicit TVoFrameStates(std::unique_ptr<TVoFrameStateHost> host) : m_Host(std::move(host)) {}
    TVoFrameStates(const TVoFrameStates&) = delete;
    TVoFrameStates& operator=(const TVoFrameStates&) = delete;

    [[nodiscard]] TVoWindowState Current() const { return m_Current; }
    [[nodiscard]] TVoWindowState Previous() const { return m_Previous; }
    // The screen rectangle a restore returns to.
    [[nodiscard]] const TRect& NormalBounds() const { return m_NormalBounds; }

    // --- Transitions (the table above); each asks the host first ---
    void Maximize();
    void Minimize();
    void Rollup();
    void MinToTray();
    void Restore();
    // The action that takes `state`; nothing for the normal state.
    void Take(TVoWindowState state);
    // The platform minimized the window on its own: the frame follows.
    void FollowPlatformMinimize();

    // --- Before the window is up ---
    // Shows `state` without taking it (designing).
    void Show(TVoWindowState state) { m_Current = state; }
    // A state the stored description asked for, taken once the window is up.
    void AskAtLoading(TVoWindowState state);
    [[nodiscard]] bool InitialStatePending() const { return m_InitialStatePending; }
    // The state asked for, now to be taken; the bounds now are the normal ones unless it rolls
    // up. None when none is pending, or when the window is not there (`windowUp` false).
    [[nodiscard]] std::optional<TVoWindowState> TakeInitialState(bool windowUp);
    // Takes the state asked for at loading, from the normal state; a second request while it is
    // being taken does nothing.
    void StartAction(TVoWindowState asked);

    // The application's minimize and restore run `minimized` and `restored` and then the
    // handlers they had, until given back.
    void TakeApplicationEvents(vcl::TNotifyEvent minimized, vcl::TNotifyEvent restored);
    void GiveBackApplicationEvents();
    [[nodiscard]] bool ApplicationEventsTaken() const { return m_ApplicationEventsTaken; }
    // While one of them runs, the frame's own state changes do not echo back into the other.
    [[nodiscard]] bool InApplicationEvent() const { return m_InApplicationEvent; }

private:
    // Asks the host whether `state` may be taken; an action for the state the window is in
    // restores it instead. True when the action goes on.
    [[nodiscard]] bool BeginAction(TVoWindowState state);
    // Leaves the current state for `next`, keeping the bounds as the normal ones when the state
    // left had them (normal, or the tray a normal window went to) and no state asked for at
    // loading stands in for them, unless `despitePending`.
    void Enter(TVoWindowState next, bool despitePending = false);
    // The bounds a restore should return to now: the form's own, or the platform's while it holds
    // the window minimized or maximized.
    [[nodiscard]] TRect RestingBounds() const;
    void RestoreFromMaximized();
    void RestoreFromMinimized();
    void RestoreFromRollup();
    void RestoreFromTray();
    // After a restore, the state the window was in before the one left, taken again.
    void TakeAgain(TVoWindowState before);
    void RunApplicationEvent(const vcl::TNotifyEvent& own, const vcl::TNotifyEvent& saved,
                             vcl::TObject* sender);

    std::unique_ptr<TVoFrameStateHost> m_Host;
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
