// Controls: windowless controls (TControl, TGraphicControl) painted on their parent, windowed
// controls (TWinControl, TCustomControl) bound to a window whose procedure calls the object, and
// the component messages (CM_*) and reflected notifications (CN_*) they exchange.
//
// A message travels WndProc -> Dispatch -> DefaultHandler. Dispatch switches on the message
// number and hands the rest to its base; DefaultHandler of a windowed control calls the window
// class's own procedure (DefWindowProc for our classes, the built-in procedure for controls
// made on "EDIT", "BUTTON" or "msctls_progress32").
#pragma once

#include "platform/vcl/classes.h"
#include "platform/vcl/graphics.h"
#include "platform/win/messages.h"
#include "platform/win/types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vcl {

struct TMessage {
    win::UINT Msg = 0;
    win::WPARAM WParam = 0;
    win::LPARAM LParam = 0;
    win::LRESULT Result = 0;
};

// Component messages, numbered as the classic toolkit numbers them.
inline constexpr win::UINT CM_BASE = 0xB000;
inline constexpr win::UINT CM_ACTIVATE = CM_BASE + 0;
inline constexpr win::UINT CM_DEACTIVATE = CM_BASE + 1;
inline constexpr win::UINT CM_GOTFOCUS = CM_BASE + 2;
inline constexpr win::UINT CM_LOSTFOCUS = CM_BASE + 3;
inline constexpr win::UINT CM_CANCELMODE = CM_BASE + 4;
inline constexpr win::UINT CM_DIALOGKEY = CM_BASE + 5;
inline constexpr win::UINT CM_DIALOGCHAR = CM_BASE + 6;
inline constexpr win::UINT CM_FOCUSCHANGED = CM_BASE + 7;
inline constexpr win::UINT CM_PARENTFONTCHANGED = CM_BASE + 8;
inline constexpr win::UINT CM_PARENTCOLORCHANGED = CM_BASE + 9;
inline constexpr win::UINT CM_HITTEST = CM_BASE + 10;
inline constexpr win::UINT CM_VISIBLECHANGED = CM_BASE + 11;
inline constexpr win::UINT CM_ENABLEDCHANGED = CM_BASE + 12;
inline constexpr win::UINT CM_COLORCHANGED = CM_BASE + 13;
inline constexpr win::UINT CM_FONTCHANGED = CM_BASE + 14;
inline constexpr win::UINT CM_CURSORCHANGED = CM_BASE + 15;
inline constexpr win::UINT CM_TEXTCHANGED = CM_BASE + 18;
inline constexpr win::UINT CM_MOUSEENTER = CM_BASE + 19;
inline constexpr win::UINT CM_MOUSELEAVE = CM_BASE + 20;
inline constexpr win::UINT CM_MENUCHANGED = CM_BASE + 21;
inline constexpr win::UINT CM_APPKEYDOWN = CM_BASE + 22;
inline constexpr win::UINT CM_APPSYSCOMMAND = CM_BASE + 23;
inline constexpr win::UINT CM_BUTTONPRESSED = CM_BASE + 24;
inline constexpr win::UINT CM_SHOWINGCHANGED = CM_BASE + 25;
inline constexpr win::UINT CM_ENTER = CM_BASE + 26;
inline constexpr win::UINT CM_EXIT = CM_BASE + 27;
inline constexpr win::UINT CM_DESIGNHITTEST = CM_BASE + 28;
inline constexpr win::UINT CM_ICONCHANGED = CM_BASE + 29;
inline constexpr win::UINT CM_WANTSPECIALKEY = CM_BASE + 30;
inline constexpr win::UINT CM_INVOKEHELP = CM_BASE + 31;
inline constexpr win::UINT CM_WINDOWHOOK = CM_BASE + 32;
inline constexpr win::UINT CM_RELEASE = CM_BASE + 33;
inline constexpr win::UINT CM_SHOWHINTCHANGED = CM_BASE + 34;
inline constexpr win::UINT CM_PARENTSHOWHINTCHANGED = CM_BASE + 35;
inline constexpr win::UINT CM_SYSCOLORCHANGE = CM_BASE + 36;
inline constexpr win::UINT CM_TABSTOPCHANGED = CM_BASE + 40;
inline constexpr win::UINT CM_CONTROLLISTCHANGE = CM_BASE + 44;
inline constexpr win::UINT CM_CHILDKEY = CM_BASE + 46;
inline constexpr win::UINT CM_HINTSHOW = CM_BASE + 48;
inline constexpr win::UINT CM_RECREATEWND = CM_BASE + 51;
inline constexpr win::UINT CM_INVALIDATE = CM_BASE + 52;
inline constexpr win::UINT CM_CONTROLCHANGE = CM_BASE + 54;
inline constexpr win::UINT CM_CHANGED = CM_BASE + 55;
inline constexpr win::UINT CM_BORDERCHANGED = CM_BASE + 59;
inline constexpr win::UINT CM_MOUSEWHEEL = CM_BASE + 67;

// Notifications a parent reflects back to the control that sent them: CN_BASE + the message.
inline constexpr win::UINT CN_BASE = 0xBC00;
inline constexpr win::UINT CN_CHARTOITEM = CN_BASE + 0x002F;
inline constexpr win::UINT CN_COMMAND = CN_BASE + win::WM_COMMAND;
inline constexpr win::UINT CN_CTLCOLORMSGBOX = CN_BASE + win::WM_CTLCOLORMSGBOX;
inline constexpr win::UINT CN_CTLCOLORLISTBOX = CN_BASE + win::WM_CTLCOLORLISTBOX;
inline constexpr win::UINT CN_CTLCOLORDLG = CN_BASE + win::WM_CTLCOLORDLG;
inline constexpr win::UINT CN_CTLCOLORBTN = CN_BASE + win::WM_CTLCOLORBTN;
inline constexpr win::UINT CN_CTLCOLOREDIT = CN_BASE + win::WM_CTLCOLOREDIT;
inline constexpr win::UINT CN_CTLCOLORSCROLLBAR = CN_BASE + win::WM_CTLCOLORSCROLLBAR;
inline constexpr win::UINT CN_CTLCOLORSTATIC = CN_BASE + win::WM_CTLCOLORSTATIC;
inline constexpr win::UINT CN_DRAWITEM = CN_BASE + win::WM_DRAWITEM;
inline constexpr win::UINT CN_MEASUREITEM = CN_BASE + win::WM_MEASUREITEM;
inline constexpr win::UINT CN_HSCROLL = CN_BASE + win::WM_HSCROLL;
inline constexpr win::UINT CN_VSCROLL = CN_BASE + win::WM_VSCROLL;
inline constexpr win::UINT CN_NOTIFY = CN_BASE + win::WM_NOTIFY;
inline constexpr win::UINT CN_KEYDOWN = CN_BASE + win::WM_KEYDOWN;
inline constexpr win::UINT CN_KEYUP = CN_BASE + win::WM_KEYUP;
inline constexpr win::UINT CN_CHAR = CN_BASE + win::WM_CHAR;
inline constexpr win::UINT CN_SYSKEYDOWN = CN_BASE + win::WM_SYSKEYDOWN;
inline constexpr win::UINT CN_SYSCHAR = CN_BASE + win::WM_SYSCHAR;

enum class TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
using enum TAlign;

enum class TAnchorKind : std::uint8_t { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;
using enum TAnchorKind;

enum class TControlStateItem : std::uint8_t {
    csLButtonDown,
    csClicked,
    csPalette,
    csReadingState,
    csAlignmentNeeded,
    csFocusing,
    csCreating,
    csPaintCopy,
    csCustomPaint,
    csDestroyingHandle,
    csDocking,
};
using TControlState = TSet<TControlStateItem>;
using enum TControlStateItem;

enum class TControlStyleItem : std::uint8_t {
    csAcceptsControls,
    csCaptureMouse,
    csDesignInteractive,
    csClickEvents,
    csFramed,
    csSetCaption,
    csOpaque,
    csDoubleClicks,
    csFixedWidth,
    csFixedHeight,
    csNoDesignVisible,
    csReplicatable,
    csNoStdEvents,
    csDisplayDragImage,
    csReflector,
    csActionClient,
    csMenuEvents,
};
using TControlStyle = TSet<TControlStyleItem>;
using enum TControlStyleItem;

enum class TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };
using enum TMouseButton;

enum class TShiftStateItem : std::uint8_t {
    ssShift,
    ssAlt,
    ssCtrl,
    ssLeft,
    ssRight,
    ssMiddle,
    ssDouble
};
using TShiftState = TSet<TShiftStateItem>;
using enum TShiftStateItem;

using TMouseEvent =
    std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;
using TKeyEvent = std::function<void(TObject* sender, win::WORD& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TObject* sender, char& key)>;

// Keyboard state of a key message's time, as the classic toolkit reads it.
[[nodiscard]] TShiftState KeysToShiftState(win::WPARAM keys);
[[nodiscard]] TShiftState KeyDataToShiftState(win::LPARAM keyData);

class TWinControl;
class TCustomForm;
class TPopupMenu;

struct TCreateParams {
    std::string Caption;
    win::DWORD Style = 0;
    win::DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    win::HWND WndParent = nullptr;
    void* Param = nullptr;
    win::UINT WindowClassStyle = 0;
    // The class whose procedure the control's default handling calls; empty for our own
    // classes, whose default is DefWindowProc.
    std::string BaseClassName;
    std::string WinClassName;
};

// A canvas that paints on a control: its window (windowed controls) or its part of the
// parent's window (windowless ones).
class TControlCanvas : public TCanvas {
    VCL_DECLARE_CLASS(TControlCanvas)
public:
    TControlCanvas() = default;
    ~TControlCanvas() override;
    [[nodiscard]] class TControl* Control() const { return m_Control; }
    void SetControl(TControl* control);
    void FreeHandle();

protected:
    void CreateHandle() override;

private:
    TControl* m_Control = nullptr;
    win::HDC m_DeviceContext = nullptr;
    win::HWND m_Window = nullptr;
};

class TControl : public TComponent {
    VCL_DECLARE_CLASS(TControl)
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    [[nodiscard]] TWinControl* Parent() const { return m_Parent; }
    virtual void SetParent(TWinControl* parent);

    [[nodiscard]] int Left() const { return m_Left; }
    void SetLeft(int value) { SetBounds(value, m_Top, m_Width, m_Height); }
    [[nodiscard]] int Top() const { return m_Top; }
    void SetTop(int value) { SetBounds(m_Left, value, m_Width, m_Height); }
    [[nodiscard]] int Width() const { return m_Width; }
    void SetWidth(int value) { SetBounds(m_Left, m_Top, value, m_Height); }
    [[nodiscard]] int Height() const { return m_Height; }
    void SetHeight(int value) { SetBounds(m_Left, m_Top, m_Width, value); }
    [[nodiscard]] TRect BoundsRect() const { return Bounds(m_Left, m_Top, m_Width, m_Height); }
    void SetBoundsRect(const TRect& r) {
        SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    virtual void SetBounds(int left, int top, int width, int height);

    [[nodiscard]] virtual TRect GetClientRect() const;
    [[nodiscard]] TRect ClientRect() const { return GetClientRect(); }
    [[nodiscard]] int ClientWidth() const;
    [[nodiscard]] int ClientHeight() const;
    virtual void SetClientWidth(int value);
    virtual void SetClientHeight(int value);
    [[nodiscard]] virtual TPoint GetClientOrigin() const;
    [[nodiscard]] TPoint ClientToScreen(TPoint point) const;
    [[nodiscard]] TPoint ScreenToClient(TPoint point) const;

    [[nodiscard]] TAlign Align() const { return m_Align; }
    void SetAlign(TAlign value);
    [[nodiscard]] TAnchors Anchors() const { return m_Anchors; }
    void SetAnchors(TAnchors value);
    // The bounds last set from outside the parent's layout, and the parent's client size then:
    // what anchoring and auto-sizing start from.
    [[nodiscard]] TRect ExplicitBounds() const { return m_ExplicitBounds; }
    [[nodiscard]] TSize AnchorOrigin() const { return m_AnchorOrigin; }

    [[nodiscard]] bool Visible() const { return m_Visible; }
    void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible here and in every parent up to a window that exists on screen.
    [[nodiscard]] virtual bool Showing() const;
    [[nodiscard]] bool Enabled() const { return m_Enabled; }
    virtual void SetEnabled(bool value);

    [[nodiscard]] std::string Caption() const { return GetText(); }
    void SetCaption(const std::string& value) { SetText(value); }
    [[nodiscard]] std::string Text() const { return GetText(); }
    void SetText(const std::string& value);

    [[nodiscard]] TFont* Font() const { return m_Font.get(); }
    void SetFont(const TFont* value) { m_Font->Assign(value); }
    [[nodiscard]] bool ParentFont() const { return m_ParentFont; }
    void SetParentFont(bool value);
    [[nodiscard]] TColor Color() const { return m_Color; }
    void SetColor(TColor value);
    [[nodiscard]] bool ParentColor() const { return m_ParentColor; }
    void SetParentColor(bool value);

    [[nodiscard]] TPopupMenu* PopupMenu() const { return m_PopupMenu; }
    void SetPopupMenu(TPopupMenu* value);
    [[nodiscard]] const std::string& Hint() const { return m_Hint; }
    void SetHint(const std::string& value) { m_Hint = value; }
    [[nodiscard]] bool ShowHint() const { return m_ShowHint; }
    void SetShowHint(bool value) { m_ShowHint = value; }
    [[nodiscard]] bool ParentShowHint() const { return m_ParentShowHint; }
    void SetParentShowHint(bool value) { m_ParentShowHint = value; }

    [[nodiscard]] TControlState ControlState() const { return m_ControlState; }
    void SetControlState(TControlState value) { m_ControlState = value; }
    [[nodiscard]] TControlStyle ControlStyle() const { return m_ControlStyle; }
    void SetControlStyle(TControlStyle value) { m_ControlStyle = value; }

    [[nodiscard]] const TNotifyEvent& OnClick() const { return m_OnClick; }
    void SetOnClick(TNotifyEvent value) { m_OnClick = std::move(value); }
    [[nodiscard]] const TNotifyEvent& OnDblClick() const { return m_OnDblClick; }
    void SetOnDblClick(TNotifyEvent value) { m_OnDblClick = std::move(value); }
    [[nodiscard]] const TMouseEvent& OnMouseDown() const { return m_OnMouseDown; }
    void SetOnMouseDown(TMouseEvent value) { m_OnMouseDown = std::move(value); }
    [[nodiscard]] const TMouseEvent& OnMouseUp() const { return m_OnMouseUp; }
    void SetOnMouseUp(TMouseEvent value) { m_OnMouseUp = std::move(value); }
    [[nodiscard]] const TMouseMoveEvent& OnMouseMove() const { return m_OnMouseMove; }
    void SetOnMouseMove(TMouseMoveEvent value) { m_OnMouseMove = std::move(value); }

    // Sends a message to this control's message chain and answers its result.
    win::LRESULT Perform(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
    virtual void WndProc(TMessage& message);
    virtual void Dispatch(TMessage& message);
    virtual void DefaultHandler(TMessage& message);

    virtual void Invalidate();
    virtual void Update();
    virtual void Repaint();
    void Refresh() { Repaint(); }
    void BringToFront();
    void SendToBack();

    [[nodiscard]] bool MouseCapture() const;
    void SetMouseCapture(bool value);

    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    [[nodiscard]] bool HasParent() const override { return true; }
    [[nodiscard]] TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;

    // The form this control sits on, or null.
    [[nodiscard]] TCustomForm* GetParentForm() const;

    // Multiplies the bounds (edges, so that neighbours stay neighbours) and the own font's pixel
    // height by multiplier / divider, MulDiv-rounded; the font's points then mean the same at
    // the new density. Windowed controls take their children along.
    void ScaleBy(int multiplier, int divider);

    // The control that receives the mouse while a windowless control holds the capture.
    [[nodiscard]] static TControl* CaptureControl();
    // The control the mouse is over, as CM_MOUSEENTER / CM_MOUSELEAVE last told.
    [[nodiscard]] static TControl* MouseControl();

protected:
    virtual std::string GetText() const { return m_Text; }
    virtual void SetTextBuf(const std::string& value);
    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void Changed();
    // Called when the bounds were set from outside the aligning of the parent.
    virtual void RequestAlign();
    // ScaleBy's work for this control; a windowed control scales itself before its children.
    virtual void ChangeScale(int multiplier, int divider);
    void ScaleFont(int multiplier, int divider);
    void UpdateAnchorRules();
    [[nodiscard]] bool InAlign() const { return m_InAlign; }

    void FontChanged();

    TControlStyle m_ControlStyle;
    TControlState m_ControlState;
    std::string m_Text;

private:
    friend class TWinControl;
    // Process-wide like the mouse itself: the control holding the capture, the one under the
    // pointer.
    static TControl*& CaptureSlot();
    static TControl*& MouseSlot();
    void DoMouseDown(TMessage& message, TMouseButton button, TShiftState extra);
    void DoMouseUp(TMessage& message, TMouseButton button);
    void UpdateBoundsFields(int left, int top, int width, int height);

    TWinControl* m_Parent = nullptr;
    int m_Left = 0;
    int m_Top = 0;
    int m_Width = 0;
    int m_Height = 0;
    TRect m_ExplicitBounds;
    TSize m_AnchorOrigin;
    bool m_InAlign = false;
    TAlign m_Align = TAlign::alNone;
    TAnchors m_Anchors{akLeft, akTop};
    bool m_Visible = true;
    bool m_Enabled = true;
    std::unique_ptr<TFont> m_Font;
    bool m_ParentFont = true;
    bool m_UpdatingParentFont = false;
    TColor m_Color = clWindow;
    bool m_ParentColor = false;
    TPopupMenu* m_PopupMenu = nullptr;
    std::string m_Hint;
    bool m_ShowHint = false;
    bool m_ParentShowHint = true;
    TNotifyEvent m_OnClick;
    TNotifyEvent m_OnDblClick;
    TMouseEvent m_OnMouseDown;
    TMouseEvent m_OnMouseUp;
    TMouseMoveEvent m_OnMouseMove;
};

class TWinControl : public TControl {
    VCL_DECLARE_CLASS(TWinControl)
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    // The window, created on first use (and with it the windows of the parents).
    [[nodiscard]] win::HWND Handle();
    [[nodiscard]] win::HWND WindowHandle() const { return m_Handle; }
    [[nodiscard]] bool HandleAllocated() const { return m_Handle != nullptr; }
    void HandleNeeded();
    // Destroys and re-creates the window, keeping text and children.
    void RecreateWnd();
    // The control bound to a window, or null for a window that is not a control's.
    [[nodiscard]] static TWinControl* FindControl(win::HWND hwnd);

    [[nodiscard]] int ControlCount() const { return static_cast<int>(m_Controls.size()); }
    [[nodiscard]] TControl* Controls(int index) const;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    [[nodiscard]] bool ContainsControl(const TControl* control) const;
    // The visible, enabled windowless or windowed child at a client point, or null.
    [[nodiscard]] TControl* ControlAtPos(TPoint pos, bool allowDisabled,
                                         bool allowWinControls = false) const;

    [[nodiscard]] int TabOrder() const;
    void SetTabOrder(int value);
    [[nodiscard]] bool TabStop() const { return m_TabStop; }
    void SetTabStop(bool value);
    // This control's windowed children and theirs, in tab order.
    void GetTabOrderList(std::vector<TWinControl*>& list) const;
    [[nodiscard]] TWinControl* FindNextControl(TWinControl* current, bool goForward,
                                               bool checkTabStop, bool checkParent) const;
    void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);

    [[nodiscard]] virtual bool CanFocus() const;
    [[nodiscard]] bool Focused() const;
    virtual void SetFocus();

    [[nodiscard]] TBrush* Brush() const { return m_Brush.get(); }
    [[nodiscard]] bool Showing() const override { return m_Showing; }

    // Paints this control and its children into `dc` with the top-left corner at (x, y).
    virtual void PaintTo(win::HDC dc, int x, int y);
    void Invalidate() override;
    void Update() override;
    void Repaint() override;
    void SetBounds(int left, int top, int width, int height) override;
    [[nodiscard]] TRect GetClientRect() const override;
    [[nodiscard]] TPoint GetClientOrigin() const override;
    void WndProc(TMessage& message) override;
    void Dispatch(TMessage& message) override;
    void DefaultHandler(TMessage& message) override;
    void Loaded() override;

    // Lays the children out again (alignment and anchors).
    void Realign();
    void DisableAlign() { ++m_AlignLevel; }
    void EnableAlign();
    // Sends `message` to every child control.
    void Broadcast(TMessage& message);

    [[nodiscard]] const TKeyEvent& OnKeyDown() const { return m_OnKeyDown; }
    void SetOnKeyDown(TKeyEvent value) { m_OnKeyDown = std::move(value); }
    [[nodiscard]] const TKeyEvent& OnKeyUp() const { return m_OnKeyUp; }
    void SetOnKeyUp(TKeyEvent value) { m_OnKeyUp = std::move(value); }
    [[nodiscard]] const TKeyPressEvent& OnKeyPress() const { return m_OnKeyPress; }
    void SetOnKeyPress(TKeyPressEvent value) { m_OnKeyPress = std::move(value); }
    [[nodiscard]] const TNotifyEvent& OnEnter() const { return m_OnEnter; }
    void SetOnEnter(TNotifyEvent value) { m_OnEnter = std::move(value); }
    [[nodiscard]] const TNotifyEvent& OnExit() const { return m_OnExit; }
    void SetOnExit(TNotifyEvent value) { m_OnExit = std::move(value); }

protected:
    virtual void CreateParams(TCreateParams& params);
    virtual void CreateWnd();
    virtual void CreateWindowHandle(const TCreateParams& params);
    virtual void DestroyWnd();
    virtual void DestroyWindowHandle();
    virtual void CreateHandle();
    void DestroyHandle();
    // Called once the window exists, to hand it the state kept while it did not.
    virtual void CreateHandleState() {}
    // Saves window state into fields before the window goes away.
    virtual void SaveHandleState() {}
    virtual void AlignControls(TControl* control, TRect& rect);
    void ChangeScale(int multiplier, int divider) override;
    // Scales every child by multiplier / divider, each with its own children.
    void ScaleChildren(int multiplier, int divider);
    // Paints the window's own content: the default procedure, or Paint for custom controls.
    virtual void PaintWindow(win::HDC dc);
    void PaintHandler(TMessage& message);
    // Paints the windowless children intersecting the clip of `dc`; from `first` on if given.
    void PaintControls(win::HDC dc, TControl* first);
    [[nodiscard]] std::string GetText() const override;
    void SetTextBuf(const std::string& value) override;
    virtual bool DoKeyDown(TMessage& message);
    virtual bool DoKeyPress(TMessage& message);
    virtual bool DoKeyUp(TMessage& message);
    virtual void KeyDown(win::WORD& key, TShiftState shift);
    virtual void KeyUp(win::WORD& key, TShiftState shift);
    virtual void KeyPress(char& key);
    virtual void DoEnter();
    virtual void DoExit();
    void UpdateShowing();
    [[nodiscard]] win::WNDPROC DefWndProc() const { return m_DefWndProc; }

private:
    friend class TControl;
    static win::LRESULT InitWndProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                    win::LPARAM lParam);
    static win::LRESULT ObjectWndProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                      win::LPARAM lParam);
    void MainWndProc(TMessage& message);
    void Bind(win::HWND hwnd);
    void Unbind();
    void RegisterWindowClass(TCreateParams& params);
    void AlignChildren();
    bool ReflectNotification(TMessage& message);
    bool RouteMouseToControl(TMessage& message);
    void UpdateMouseControl(TControl* over);
    void WMPaint(TMessage& message);
    void WMEraseBkgnd(TMessage& message);
    void WMSize(TMessage& message);
    void WMWindowPosChanged(TMessage& message);
    void WMSetFocus(TMessage& message);
    void WMKillFocus(TMessage& message);
    void CNKeyDown(TMessage& message);
    void CNChar(TMessage& message);
    void WMContextMenu(TMessage& message);

    win::HWND m_Handle = nullptr;
    win::WNDPROC m_DefWndProc = nullptr;
    std::vector<TControl*> m_Controls;   // bottom of the z-order first
    std::vector<TWinControl*> m_TabList; // windowed children in tab order
    std::unique_ptr<TBrush> m_Brush;
    bool m_TabStop = false;
    int m_LoadedTabOrder = -1;
    int m_AlignLevel = 0;
    bool m_Showing = false;
    bool m_Realigning = false;
    bool m_TrackingLeave = false;
    TKeyEvent m_OnKeyDown;
    TKeyEvent m_OnKeyUp;
    TKeyPressEvent m_OnKeyPress;
    TNotifyEvent m_OnEnter;
    TNotifyEvent m_OnExit;
};

// A control without a window of its own: its parent's window paints it and routes its input.
[[nodiscard]] bool IsWindowless(const TControl* control);

class TGraphicControl : public TControl {
    VCL_DECLARE_CLASS(TGraphicControl)
public:
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;
    void Dispatch(TMessage& message) override;

protected:
    [[nodiscard]] TCanvas* Canvas() const { return m_Canvas.get(); }
    virtual void Paint() {}

private:
    std::unique_ptr<TControlCanvas> m_Canvas;
};

class TCustomControl : public TWinControl {
    VCL_DECLARE_CLASS(TCustomControl)
public:
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;

    [[nodiscard]] TCanvas* Canvas() const { return m_Canvas.get(); }

protected:
    virtual void Paint() {}
    void PaintWindow(win::HDC dc) override;

private:
    std::unique_ptr<TControlCanvas> m_Canvas;
};

// A windowed container whose content may scroll. Auto-scrolling is accepted and stored; this
// toolkit lays children out without scroll ranges.
class TScrollingWinControl : public TWinControl {
    VCL_DECLARE_CLASS(TScrollingWinControl)
public:
    explicit TScrollingWinControl(TComponent* owner);

    [[nodiscard]] bool AutoScroll() const { return m_AutoScroll; }
    void SetAutoScroll(bool value) { m_AutoScroll = value; }

private:
    bool m_AutoScroll = true;
};

// Hidden window for non-visual components (the application, timers, menus, test drivers):
// every message it receives goes to `handler`, which sets the result and answers true, or answers
// false to leave the message to the default procedure.
class TUtilityWindow {
public:
    explicit TUtilityWindow(std::function<bool(TMessage&)> handler);
    ~TUtilityWindow();
    TUtilityWindow(const TUtilityWindow&) = delete;
    TUtilityWindow& operator=(const TUtilityWindow&) = delete;
    [[nodiscard]] win::HWND Handle() const { return m_Handle; }

private:
    static win::LRESULT WndProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                win::LPARAM lParam);
    std::function<bool(TMessage&)> m_Handler;
    win::HWND m_Handle = nullptr;
};

// Enumeration tables shared by the controls' published properties.
[[nodiscard]] const TEnumInfo& AlignEnumInfo();
[[nodiscard]] const TEnumInfo& AnchorsEnumInfo();

// True when `key` is the accelerator ("&x") of `caption`, compared ignoring case.
[[nodiscard]] bool IsAccel(win::WPARAM key, const std::string& caption);

} // namespace vcl
