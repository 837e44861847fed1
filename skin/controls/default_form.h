// The skinned form frame. TVoDefaultForm is a non-visual component placed on a form: it hooks
// the form's window and takes over its non-client area (the client area's place, the hit test,
// the frame's painting and the window's shape) and paints the form's background. Without a
// theme it draws a frame in the platform's look. TVoForm draws through the theme of its link (or
// the current one) wherever that theme defines the window object.
#pragma once

#include "platform/vcl/forms.h"
#include "skin/bitmap/Vo_bitmap.h"
#include "skin/controls/form_frame_states.h"
#include "skin/controls/form_frame_tracker.h"
#include "skin/controls/form_system_menu.h"
#include "skin/controls/form_tray_icon.h"
#include "skin/controls/form_types.h"
#include "skin/controls/hooks.h"
#include "skin/controls/theme_binding.h"

#include "platform/win/shell/shell.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vcl {
class TPopupMenu;
class TMenuItem;
} // namespace vcl

namespace vo {

class TVoScrollBar;

using TVoFormActionEvent = std::function<void(vcl::TObject* sender, bool& callDefault)>;
using TVoPaintBackgroundEvent =
    std::function<void(vcl::TObject* sender, win::HDC dc, const TRect& rect)>;

// The hover timer's identifier on the frame's own hidden window.
inline constexpr win::UINT_PTR kHoverTimerId = 1;
inline constexpr win::UINT kHoverInterval = 400;

class TVoDefaultForm : public TVoHook {
    VCL_DECLARE_CLASS(TVoDefaultForm)
public:
    explicit TVoDefaultForm(vcl::TComponent* owner);
    ~TVoDefaultForm() override;

    // --- Properties ---
    // Whether the frame is wanted; it attaches to the form once loaded.
    [[nodiscard]] bool Active() const { return m_ActiveWanted; }
    void SetActive(bool value) override;
    [[nodiscard]] TVoAnimation* Animation() const { return m_Animation.get(); }
    [[nodiscard]] TVoBlending* Blending() const { return m_Blending.get(); }
    [[nodiscard]] TVoShadow* Shadow() const { return m_Shadow.get(); }
    [[nodiscard]] TVoGravitation* Gravitation() const { return m_Gravitation.get(); }
    [[nodiscard]] TVoDragging* Dragging() const { return m_Dragging.get(); }
    [[nodiscard]] vcl::TSizeConstraints* Constraints() const { return m_Constraints.get(); }
    [[nodiscard]] TVoBorderIcons BorderIcons() const { return m_BorderIcons; }
    void SetBorderIcons(TVoBorderIcons value);
    [[nodiscard]] TVoBorderStyle BorderStyle() const { return m_BorderStyle; }
    void SetBorderStyle(TVoBorderStyle value);
    // The form's text; not stored by the frame.
    [[nodiscard]] std::string GetCaption() const;
    void SetCaption(const std::string& value);
    [[nodiscard]] vcl::TPopupMenu* SystemMenuLink() const { return m_SystemMenuLink; }
    void SetSystemMenuLink(vcl::TPopupMenu* value);
    [[nodiscard]] vcl::TPopupMenu* TrayMenuLink() const { return m_TrayMenuLink; }
    void SetTrayMenuLink(vcl::TPopupMenu* value);
    [[nodiscard]] bool SystemMenuLinkMerge() const { return m_SystemMenuLinkMerge; }
    void SetSystemMenuLinkMerge(bool value) { m_SystemMenuLinkMerge = value; }
    [[nodiscard]] bool SystemMenuLinkMergeAtFirst() const { return m_SystemMenuLinkMergeAtFirst; }
    void SetSystemMenuLinkMergeAtFirst(bool value) { m_SystemMenuLinkMergeAtFirst = value; }
    // The form's menu bar: it takes the keyboard's menu activation (Alt and a letter).
    [[nodiscard]] vcl::TWinControl* MenuBar() const { return m_MenuBar; }
    void SetMenuBar(vcl::TWinControl* value);
    // The window list of a form holding other forms.
    [[nodiscard]] vcl::TMenuItem* WindowMenu() const { return m_WindowMenu; }
    void SetWindowMenu(vcl::TMenuItem* value);
    // How the built-in menu pops up outside the notification area, and in it.
    [[nodiscard]] TVoPopupMenuOptions* SystemMenuOptions() const {
        return m_SystemMenuOptions.get();
    }
    [[nodiscard]] TVoPopupMenuOptions* TrayMenuOptions() const { return m_TrayMenuOptions.get(); }
    [[nodiscard]] bool MinimizeApplication() const { return m_MinimizeApplication; }
    void SetMinimizeApplication(bool value) { m_MinimizeApplication = value; }
    [[nodiscard]] TVoFormPerformance Performance() const { return m_Performance; }
    void SetPerformance(TVoFormPerformance value);
    [[nodiscard]] bool StayOnTop() const { return m_StayOnTop; }
    void SetStayOnTop(bool value);
    [[nodiscard]] bool StretchBackground() const { return m_StretchBackground; }
    void SetStretchBackground(bool value) { m_StretchBackground = value; }
    [[nodiscard]] TVoWindowState WindowState() const { return m_States.Current(); }
    void SetWindowState(TVoWindowState value);
    [[nodiscard]] bool DisabledNCArea() const { return m_DisabledNCArea; }
    void SetDisabledNCArea(bool value);

    // --- Events ---
    [[nodiscard]] const vcl::TNotifyEvent& OnFormShown() const { return m_OnFormShown; }
    void SetOnFormShown(vcl::TNotifyEvent value) { m_OnFormShown = std::move(value); }
    [[nodiscard]] const vcl::TNotifyEvent& OnCreate() const { return m_OnCreate; }
    void SetOnCreate(vcl::TNotifyEvent value) { m_OnCreate = std::move(value); }
    [[nodiscard]] const vcl::TNotifyEvent& OnPaint() const { return m_OnPaint; }
    void SetOnPaint(vcl::TNotifyEvent value) { m_OnPaint = std::move(value); }
    [[nodiscard]] const vcl::TNotifyEvent& OnResize() const { return m_OnResize; }
    void SetOnResize(vcl::TNotifyEvent value) { m_OnResize = std::move(value); }
    [[nodiscard]] const TVoPaintBackgroundEvent& OnPaintBackground() const {
        return m_OnPaintBackground;
    }
    void SetOnPaintBackground(TVoPaintBackgroundEvent value) {
        m_OnPaintBackground = std::move(value);
    }
    [[nodiscard]] const TVoFormActionEvent& OnClose() const { return m_OnClose; }
    void SetOnClose(TVoFormActionEvent value) { m_OnClose = std::move(value); }
    [[nodiscard]] const TVoFormActionEvent& OnMinimize() const { return m_OnMinimize; }
    void SetOnMinimize(TVoFormActionEvent value) { m_OnMinimize = std::move(value); }
    [[nodiscard]] const TVoFormActionEvent& OnMaximize() const { return m_OnMaximize; }
    void SetOnMaximize(TVoFormActionEvent value) { m_OnMaximize = std::move(value); }
    [[nodiscard]] const TVoFormActionEvent& OnRollup() const { return m_OnRollup; }
    void SetOnRollup(TVoFormActionEvent value) { m_OnRollup = std::move(value); }
    [[nodiscard]] const TVoFormActionEvent& OnMinToTray() const { return m_OnMinToTray; }
    void SetOnMinToTray(TVoFormActionEvent value) { m_OnMinToTray = std::move(value); }

    // --- Virtual operations, in slot order. Geometry is in window coordinates of a frame of
    // FrameWidth x FrameHeight ---
protected:
    // After every size change: the persistent buffer, the region, OnResize.
    virtual void ChangeSize();

public:
    [[nodiscard]] virtual win::HRGN GetRegion();
    // An item of the built-in system menu, owned by `owner`.
    [[nodiscard]] virtual vcl::TMenuItem* CreateMenuItem(vcl::TComponent* owner);
    [[nodiscard]] virtual TRect GetCaptionButtonRect(TVoBorderIcon icon);
    [[nodiscard]] virtual TRect GetClientBounds();
    [[nodiscard]] virtual TRect GetRollupRect();
    [[nodiscard]] virtual TRect GetMinimizedRect();
    [[nodiscard]] virtual TRect GetMaximizedRect();
    [[nodiscard]] virtual TPoint GetMaxTrackSize();
    [[nodiscard]] virtual TPoint GetMinTrackSize();
    // A scroll bar for the form, owned by `owner`.
    [[nodiscard]] virtual TVoScrollBar* CreateScrollBar(vcl::TComponent* owner);
    [[nodiscard]] virtual TRect GetGripperRect();
    virtual void PaintGripper(vcl::TCanvas& canvas);
    virtual void PaintNonClientArea(vcl::TCanvas& canvas);
    virtual void PaintClientArea(vcl::TCanvas& canvas);
    [[nodiscard]] virtual TvoWindowHitTest GetHitTest(int x, int y);

    // The client bounds moved to (0, 0).
    [[nodiscard]] TRect GetClientRect();
    [[nodiscard]] int FrameWidth() const { return m_FrameWidth; }
    [[nodiscard]] int FrameHeight() const { return m_FrameHeight; }

    // --- Painting ---
    // Repaints the frame now.
    void UpdateNonClientArea();
    void InvalidateNonClientArea() { UpdateNonClientArea(); }
    // Paints the form's background in `rect` (client coordinates) into `dc`, for a child.
    void PaintBackgroundFor(win::HDC dc, const TRect& rect);
    // Repaints part of the client background, without erasing first.
    void InvalidateRect(const TRect& rect);
    // Invalidates the form and paints every paint already waiting, at once.
    void InvalidateNow();
    // Re-applies the frame after its geometry may have changed, keeping the client size.
    void Update();
    void DisableDrawing() { m_DrawingEnabled = false; }
    void EnableDrawing() { m_DrawingEnabled = true; }

    // The canvas OnPaint draws the client background on.
    [[nodiscard]] vcl::TCanvas* Canvas() const { return m_Canvas.get(); }

    // --- State ---
    // The window is active, as its last WM_NCACTIVATE said.
    [[nodiscard]] bool FrameActive() const { return m_FrameActive; }
    [[nodiscard]] TvoWindowHitTest HotPart() const { return m_Tracker.HotPart(); }
    [[nodiscard]] TvoWindowHitTest PressedPart() const { return m_Tracker.PressedPart(); }
    // The frame's hidden window: it owns the hover timer and hears the notification area.
    [[nodiscard]] win::HWND MessageHandle() const;

    // ---- Moving, sizing, window states, system menu, notification-area icon ----
    void Close();
    void Help();
    // The window-state actions, each the states' transition (form_frame_transitions.cpp).
    void Minimize() { m_States.Minimize(); }
    void Maximize() { m_States.Maximize(); }
    void Restore() { m_States.Restore(); }
    void Rollup() { m_States.Rollup(); }
    void MinToTray() { m_States.MinToTray(); }
    void SysMenu();
    // Rebuilds the built-in system menu for the current state and returns it.
    vcl::TPopupMenu* CreateSysMenu();
    void MoveWindow(int dx, int dy);
    void MoveWindow(int left, int top, int width, int height);
    void MoveWindow(const TRect& rect);
    // An inverted outline on the screen; an empty rectangle only erases the last one.
    void DrawDragFrame(const TRect& rect);
    // `rect` (in the parent's coordinates) moved to the edges within the snapping distance.
    [[nodiscard]] TRect ApplyGravitation(const TRect& rect);
    // This form's bounds as snapping sees them: the outline while one is dragged.
    [[nodiscard]] TRect GravBoundsRect() const;
    // The area the window lives in: the parent's client area, or the monitor's work area.
    [[nodiscard]] TRect GetParentRect() const;
    void UpdateTrayIcon();
    void EndSession();
    void NCMouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
    void NCMouseMove(vcl::TShiftState shift, int x, int y);
    void NCMouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
    // The screen rectangle a restore returns to.
    [[nodiscard]] TRect NormalBounds() const { return m_States.NormalBounds(); }
    // ---- end of moving, sizing and window states ----

    void Loaded() override;
    void Notification(vcl::TComponent* component, vcl::TOperation operation) override;
    void DoAfterMessage(vcl::TMessage& message, bool& handled) override;
    void DoBeforeDestruction() override;

protected:
    void Dispatch(vcl::TMessage& message) override;

    // The window-info record every theme call of the frame receives.
    [[nodiscard]] TvoWindowInfo WindowInfo();
    [[nodiscard]] TvoWindowSubclass WindowSubclass() const;
    [[nodiscard]] TvoWindowDrawStates WindowStates() const;
    [[nodiscard]] TvoWindowButtons WindowButtons() const;
    // The theme's button class that stands for a caption icon in the current state.
    [[nodiscard]] bool ButtonClassOf(TVoBorderIcon icon, TvoWindowButtonClass& buttonClass) const;
    // The small window icon, fetched once and kept.
    [[nodiscard]] win::HICON WindowIcon();
    // The caption button's draw state from the pressed and hot parts and the active flag.
    [[nodiscard]] TvoWindowButtonDrawState ButtonDrawState(TvoWindowHitTest part) const;
    // qwhtBottomRight on the frame's size grip, else qwhtClient (window coordinates).
    [[nodiscard]] TvoWindowHitTest SizeGripHit(int x, int y);
    // The work area of the window's monitor, or the whole monitor when it stays on top.
    [[nodiscard]] TRect MonitorArea() const;
    // The frame's limit when set, else the form's, else `fallback`.
    [[nodiscard]] int ConstraintOr(int (vcl::TSizeConstraints::*limit)() const, int fallback);
    [[nodiscard]] bool Loading() const;
    // True while nobody should be told anything: loading, designing or being destroyed.
    [[nodiscard]] bool Quiet() const;

private:
    // Where each message goes: default_form_dispatch.cpp, one switch per window and stage.
    bool HandleOwnWindow(vcl::TMessage& message);

    // Non-client area, paint, size, caption and icon (form_frame_messages.cpp).
    void WMNCCalcSize(vcl::TMessage& message);
    void WMNCHitTest(vcl::TMessage& message);
    void WMNCPaint(vcl::TMessage& message);
    void WMEnterMenuLoop(vcl::TMessage& message);
    void WMNCActivate(vcl::TMessage& message);
    void WMNCActivateAfter(vcl::TMessage& message);
    void WMActivate(vcl::TMessage& message);
    void WMEraseBkgnd(vcl::TMessage& message);
    void WMPaint(vcl::TMessage& message);
    void WMWindowPosChangingAfter(vcl::TMessage& message);
    void WMSetTextBefore(vcl::TMessage& message);
    void WMSetTextAfter(vcl::TMessage& message);
    void WMSetIconBefore(vcl::TMessage& message);
    void WMSetIconAfter(vcl::TMessage& message);
    void WMSysCommandAfter(vcl::TMessage& message);
    void WMThemeChanged(vcl::TMessage& message);
    void WMRepaintFrame(vcl::TMessage& message);
    void WMPaintToBitmap(vcl::TMessage& message);
    bool WMTimer(vcl::TMessage& message);
    void HoverTimerTick();
    [[nodiscard]] win::LRESULT MapHitTest(TvoWindowHitTest part, TPoint windowPoint);
    // With the frame inside the client area, whether a windowless control lies under the point.
    [[nodiscard]] bool OnWindowlessControl(TPoint windowPoint);

    // The pointer on the frame: press, move, release (form_moving.cpp).
    void WMNCLButtonDown(vcl::TMessage& message);
    void WMNCLButtonUp(vcl::TMessage& message);
    void WMNCRButtonDown(vcl::TMessage& message);
    void WMNCRButtonUp(vcl::TMessage& message);
    void WMNCLButtonDblClk(vcl::TMessage& message);
    void WMNCMouseMove(vcl::TMessage& message);
    void WMClientMouse(vcl::TMessage& message);
    // The message's screen point in window coordinates.
    [[nodiscard]] TPoint MessagePoint(const vcl::TMessage& message) const;
    void ActivateOnPress();
    // The press and release messages go no further than the frame.
    void EndNCMouseMessage(vcl::TMessage& message);
    void HoverAt(int x, int y);
    void DragTo(TPoint cursor);
    void LeftButtonUp(vcl::TShiftState shift, int x, int y);
    void DoubleClick(TvoWindowHitTest pressed);
    // The action of a caption button released where it was pressed; true when it closed the form.
    bool ClickCaptionButton(TvoWindowHitTest part);
    void EndMoveSize(int x, int y);
    void EndOutline(int x, int y);

    // Window states and the system menu (form_states.cpp, form_state_messages.cpp); the states'
    // transitions are TVoFrameStates', which reach the form through TVoFormStateHost.
    friend class TVoFormStateHost;
    void WMSysCommand(vcl::TMessage& message);
    // A caption button's command arriving as a system command.
    void WMButtonCommand(vcl::TMessage& message);
    void WMKeyMenu(vcl::TMessage& message);
    void WMWindowPosChangingBefore(vcl::TMessage& message);
    void WMSize(vcl::TMessage& message);
    void WMClose(vcl::TMessage& message);
    void WMMaximizeRequest(vcl::TMessage& message);
    void WMStartAction(vcl::TMessage& message);
    void WMGetMinMaxInfo(vcl::TMessage& message);
    bool WMTrayCallback(vcl::TMessage& message);
    bool WMQueryEndSession(vcl::TMessage& message);
    bool WMEndSession(vcl::TMessage& message);
    void ApplyPositionLimits(win::WINDOWPOS& pos);
    void FillMinMaxInfo(win::MINMAXINFO& info);
    void TakeApplicationEvents();
    void LoadedStates();
    void DestroyStates();
    [[nodiscard]] bool FireAction(const TVoFormActionEvent& event);
    [[nodiscard]] TRect FormBounds() const;
    [[nodiscard]] TRect WindowBoundsOnScreen() const;
    void RunCommand(win::WPARAM command);
    [[nodiscard]] TPoint SystemMenuPoint() const;
    // A point of the window (window coordinates) on the screen.
    [[nodiscard]] TPoint WindowToScreen(TPoint windowPoint);
    // The system menu button's lower left corner on the screen; none without the button.
    [[nodiscard]] std::optional<TPoint> SystemMenuButtonPoint();

    // Snapping to other forms and taking docked forms along (form_snapping.cpp).
    // The other shown forms beside this one (same parent) whose frame is attached.
    [[nodiscard]] std::vector<TVoDefaultForm*> OtherFrames() const;
    // The bounds that meet other forms' bounds: the form's, less its shadow.
    [[nodiscard]] TRect SnapRect(const TRect& bounds) const;
    // The offsets that bring `p` to the nearest edge of another form, per axis.
    void SnapToFormEdges(const TRect& p, std::optional<int>& dx, std::optional<int>& dy) const;
    // The forms that move along with this one during the current drag.
    [[nodiscard]] std::vector<TVoDefaultForm*> DockedFrames() const;
    // Moves the form to `rect` and the forms docked to it by the same offset.
    void MoveWithDocked(const TRect& rect);
    [[nodiscard]] bool Designing() const;

    // Painting (form_frame_paint.cpp).
    void PaintFrameInto(win::HDC dc, const TRect& client);
    void PaintBackground(win::HDC dc, const TRect* requested);
    // Paints on `dc`, clipped to `clip` when given: the client background, and the frame where
    // it lies inside the client area.
    void PaintBackgroundOn(win::HDC dc, const TRect* clip);
    void PaintPlatformCaption(vcl::TCanvas& canvas, const TRect& strip);
    // The caption buttons of the platform's look; returns where the caption text must end.
    int PaintPlatformButtons(vcl::TCanvas& canvas, int textRight);
    void PaintPlatformButton(vcl::TCanvas& canvas, const TVoCaptionButton& button, const TRect& r,
                             TvoWindowButtonDrawState state);
    void PaintPlatformCaptionText(vcl::TCanvas& canvas, const TRect& strip, int left, int right);

    // Takes the style bits off whose presence makes the platform paint a frame of its own, and
    // puts them back.
    void StripPlatformFrame();
    void RestorePlatformFrame();
    void OptionChanged();
    // Points a reference at another component, moving the free notification with it.
    template <class T> void ReplaceReference(T*& reference, T* value) {
        if (reference != nullptr) {
            RemoveFreeNotification(reference);
        }
        reference = value;
        if (value != nullptr) {
            FreeNotification(value);
        }
    }
    void ApplyStayOnTop();
    void TakeFormSize();
    [[nodiscard]] TPoint NormalizePoint(TPoint screen) const;
    [[nodiscard]] bool HasOwnerWindow() const;

    std::unique_ptr<TVoAnimation> m_Animation;
    std::unique_ptr<TVoBlending> m_Blending;
    std::unique_ptr<TVoShadow> m_Shadow;
    std::unique_ptr<TVoGravitation> m_Gravitation;
    std::unique_ptr<TVoDragging> m_Dragging;
    std::unique_ptr<vcl::TSizeConstraints> m_Constraints;
    TVoBorderIcons m_BorderIcons = kDefaultBorderIcons;
    TVoBorderStyle m_BorderStyle = qbsStandard;
    vcl::TPopupMenu* m_SystemMenuLink = nullptr;
    vcl::TPopupMenu* m_TrayMenuLink = nullptr;
    vcl::TWinControl* m_MenuBar = nullptr;
    vcl::TMenuItem* m_WindowMenu = nullptr;
    std::unique_ptr<TVoPopupMenuOptions> m_SystemMenuOptions;
    std::unique_ptr<TVoPopupMenuOptions> m_TrayMenuOptions;
    bool m_SystemMenuLinkMerge = false;
    bool m_SystemMenuLinkMergeAtFirst = false;
    bool m_MinimizeApplication = true;
    TVoFormPerformance m_Performance = qmfpNoBuffer;
    bool m_StayOnTop = false;
    bool m_StretchBackground = false;
    bool m_DisabledNCArea = false;

    vcl::TNotifyEvent m_OnFormShown;
    vcl::TNotifyEvent m_OnCreate;
    vcl::TNotifyEvent m_OnPaint;
    vcl::TNotifyEvent m_OnResize;
    TVoPaintBackgroundEvent m_OnPaintBackground;
    TVoFormActionEvent m_OnClose;
    TVoFormActionEvent m_OnMinimize;
    TVoFormActionEvent m_OnMaximize;
    TVoFormActionEvent m_OnRollup;
    TVoFormActionEvent m_OnMinToTray;

    // The canvas on the window's client DC, taken when loaded.
    std::unique_ptr<vcl::TCanvas> m_Canvas;
    win::HDC m_ClientDc = nullptr;
    std::unique_ptr<TvoBitmap> m_PersistentBuffer;
    std::unique_ptr<vcl::TUtilityWindow> m_Window;
    win::HICON m_WindowIcon = nullptr;
    int m_WindowWidth = 0; // W2 x H2: the whole window
    int m_WindowHeight = 0;
    int m_FrameWidth = 0; // W x H: the frame, less a shadow
    int m_FrameHeight = 0;
    bool m_FrameActive = false;
    TVoFrameTracker m_Tracker;
    TVoFrameStates m_States;
    TVoFrameTrayIcon m_TrayIcon;
    TVoFrameSystemMenu m_SystemMenu;
    bool m_DrawingEnabled = true;
    bool m_Shown = false;
    bool m_BackgroundRequest = false;
    TRect m_BackgroundRect{};
    std::string m_LastCaption;
    win::DWORD m_StrippedStyle = 0;
    win::DWORD m_StrippedExStyle = 0;
    bool m_ActiveWanted = true;
    bool m_Loaded = false;
    bool m_Hooked = false;
};

// The frame that draws through a theme.
class TVoForm : public TVoDefaultForm, public TvoNotificationTarget {
    VCL_DECLARE_CLASS(TVoForm)
public:
    explicit TVoForm(vcl::TComponent* owner);
    ~TVoForm() override;

    [[nodiscard]] TvoCustomThemeLink* ThemeLink() const { return m_Theme.Link(); }
    void SetThemeLink(TvoCustomThemeLink* value);
    [[nodiscard]] const std::string& ThemeObject() const { return m_Theme.ObjectName(); }
    void SetThemeObject(const std::string& value);
    [[nodiscard]] TvoTheme* Theme() const { return m_Theme.Theme(); }
    // The theme defines the window object for this frame's subclass.
    [[nodiscard]] bool Defined() const;

    [[nodiscard]] win::HRGN GetRegion() override;
    [[nodiscard]] TRect GetCaptionButtonRect(TVoBorderIcon icon) override;
    [[nodiscard]] TRect GetClientBounds() override;
    [[nodiscard]] TRect GetMaximizedRect() override;
    // A scroll bar that draws with this frame's theme link.
    [[nodiscard]] TVoScrollBar* CreateScrollBar(vcl::TComponent* owner) override;
    [[nodiscard]] TvoWindowHitTest GetHitTest(int x, int y) override;
    void PaintNonClientArea(vcl::TCanvas& canvas) override;
    void PaintClientArea(vcl::TCanvas& canvas) override;
    void PaintGripper(vcl::TCanvas& canvas) override;
    void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

    // Theme notifications, and the hooked window's messages.
    void Dispatch(vcl::TMessage& message) override;

private:
    void PaintThemedFrame(vcl::TCanvas& canvas, const TvoWindowInfo& info);

    TVoThemeBinding m_Theme;
};

// The active frame of the form that holds `control`, or null.
[[nodiscard]] TVoDefaultForm* GetParentQmForm(vcl::TControl* control);

} // namespace vo
