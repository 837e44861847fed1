/*
 * Implements the base control: geometry, parent links, shared mouse capture, message dispatch and
 * the published properties. Windowless controls live in a parent TWinControl's child list and draw
 * into that parent's window, so invalidation, capture and painting all go through the parent's
 * handle. Perform builds a TMessage and runs WndProc, which may rewrite the message before
 * Dispatch turns mouse and CM_ notifications into virtual events such as Click, MouseDown and
 * Invalidate. Two process-wide slots record which control holds the mouse capture and which is
 * under the mouse; the destructor clears them so they never keep a pointer to a destroyed control.
 */
#include "platform/vcl/controls.h"

#include "platform/vcl/forms.h"
#include "platform/vcl/menus.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/window.h"

#include <cctype>

namespace vcl {

const TEnumInfo& AlignEnumInfo() {
    // A function-local static, so the names are built once on first use and the same instance is
    // shared by every caller.
    static const TEnumInfo info{
        "TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"}};
    return info;
}

const TEnumInfo& AnchorsEnumInfo() {
    static const TEnumInfo info{"TAnchorKind", {"akLeft", "akTop", "akRight", "akBottom"}};
    return info;
}

// Mouse messages carry the Shift, Ctrl and button states in their key flags, but not Alt, so Alt
// is read from the live keyboard state; a negative GetKeyState means the key is down.
TShiftState KeysToShiftState(win::WPARAM keys) {
    TShiftState shift;
    if ((keys & win::MK_SHIFT) != 0) {
        shift.Include(ssShift);
    }
    if ((keys & win::MK_CONTROL) != 0) {
        shift.Include(ssCtrl);
    }
    if ((keys & win::MK_LBUTTON) != 0) {
        shift.Include(ssLeft);
    }
    if ((keys & win::MK_RBUTTON) != 0) {
        shift.Include(ssRight);
    }
    if ((keys & win::MK_MBUTTON) != 0) {
        shift.Include(ssMiddle);
    }
    if (win::GetKeyState(win::VK_MENU) < 0) {
        shift.Include(ssAlt);
    }
    return shift;
}

// Key messages carry no modifier flags, so Shift and Ctrl come from the live keyboard state and
// Alt from the message's key data.
TShiftState KeyDataToShiftState(win::LPARAM keyData) {
    TShiftState shift;
    if (win::GetKeyState(win::VK_SHIFT) < 0) {
        shift.Include(ssShift);
    }
    if (win::GetKeyState(win::VK_CONTROL) < 0) {
        shift.Include(ssCtrl);
    }
    // Bit 29 of a key message's data is the context code: Alt was down.
    if ((keyData & 0x20000000) != 0) {
        shift.Include(ssAlt);
    }
    return shift;
}

// Finds the first single '&' in the caption and compares the character after it with the key,
// ignoring case; "&&" is a literal ampersand and is skipped. Example: caption "Save && &Quit" with
// key 'q' matches 'Q' and returns true. A trailing '&' has no next character and is never tested,
// and keys of 128 or more never match.
bool IsAccel(win::WPARAM key, const std::string& caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') {
            continue;
        }
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        const auto c = static_cast<unsigned char>(caption[i + 1]);
        return key < 128 && std::toupper(c) == std::toupper(static_cast<int>(key));
    }
    return false;
}

const TMetaClass& TControl::StaticClass() {
    // Publishes the streamable properties and events; Stored callbacks decide when a value is
    // written, and Default gives the value each property starts from.
    static const TClassOf<TControl> meta(
        "TControl", &TComponent::StaticClass(), [](TPublisher<TControl>& p) {
            p.Integer("Left", &TControl::Left, &TControl::SetLeft);
            p.Integer("Top", &TControl::Top, &TControl::SetTop);
            p.Integer("Width", &TControl::Width, &TControl::SetWidth);
            p.Integer("Height", &TControl::Height, &TControl::SetHeight);
            p.Enum("Align", AlignEnumInfo(), &TControl::Align, &TControl::SetAlign).Default(0);
            p.Set("Anchors", AnchorsEnumInfo(), &TControl::Anchors, &TControl::SetAnchors)
                .Default(TAnchors{akLeft, akTop}.Bits());
            // Color is written only when it is the control's own; an inherited color is taken from
            // the parent again on insertion.
            p.Integer("Color", &TControl::Color, &TControl::SetColor)
                .Idents(ColorIdents())
                .Stored([](const TObject& o) {
                    return !static_cast<const TControl&>(o).ParentColor();
                });
            p.Bool("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(1);
            p.Object("Font", TFont::StaticClass(), &TControl::Font).Stored([](const TObject& o) {
                return !static_cast<const TControl&>(o).ParentFont();
            });
            p.Bool("ParentColor", &TControl::ParentColor, &TControl::SetParentColor);
            p.Bool("ParentFont", &TControl::ParentFont, &TControl::SetParentFont);
            p.Bool("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint)
                .Default(1);
            // An empty hint is not written.
            p.String("Hint", &TControl::Hint, &TControl::SetHint).Stored([](const TObject& o) {
                return !static_cast<const TControl&>(o).Hint().empty();
            });
            p.Bool("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Default(0);
            p.Component("PopupMenu", &TPopupMenu::StaticClass, &TControl::PopupMenu,
                        &TControl::SetPopupMenu);
            p.Bool("Visible", &TControl::Visible, &TControl::SetVisible).Default(1);
            p.Event("OnClick", &TControl::OnClick, &TControl::SetOnClick);
            p.Event("OnDblClick", &TControl::OnDblClick, &TControl::SetOnDblClick);
            p.Event("OnMouseDown", &TControl::OnMouseDown, &TControl::SetOnMouseDown);
            p.Event("OnMouseMove", &TControl::OnMouseMove, &TControl::SetOnMouseMove);
            p.Event("OnMouseUp", &TControl::OnMouseUp, &TControl::SetOnMouseUp);
        });
    return meta;
}

// The font reports its changes through FontChanged, which drops ParentFont for edits made directly
// to this control.
TControl::TControl(TComponent* owner) : TComponent(owner), m_Font(std::make_unique<TFont>()) {
    m_ControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    m_Font->SetOnChange([this](TObject*) { FontChanged(); });
}

// Clearing the static slots keeps them from pointing at this object after it is gone; leaving the
// parent removes it from the parent's lists and tab order.
TControl::~TControl() {
    if (CaptureSlot() == this) {
        SetMouseCapture(false);
        CaptureSlot() = nullptr;
    }
    if (MouseSlot() == this) {
        MouseSlot() = nullptr;
    }
    if (m_Parent != nullptr) {
        m_Parent->RemoveControl(this);
    }
    // The font may outlive this call chain's callbacks, so its change handler no longer reaches
    // the destroyed control.
    m_Font->SetOnChange(nullptr);
}

// Shared by every control: at most one control holds the mouse capture at a time.
TControl*& TControl::CaptureSlot() {
    static TControl* control = nullptr;
    return control;
}

TControl*& TControl::MouseSlot() {
    static TControl* control = nullptr;
    return control;
}

TControl* TControl::CaptureControl() {
    return CaptureSlot();
}
TControl* TControl::MouseControl() {
    return MouseSlot();
}

// Leaving the old parent first lets it unhook focus, capture and layout; InsertControl on the new
// parent sets m_Parent and copies its color and font.
void TControl::SetParent(TWinControl* parent) {
    if (parent == m_Parent) {
        return;
    }
    if (parent == this) {
        throw EInvalidOperation("A control cannot have itself as its parent");
    }
    if (m_Parent != nullptr) {
        m_Parent->RemoveControl(this);
    }
    if (parent != nullptr) {
        parent->InsertControl(this);
    }
}

TComponent* TControl::GetParentComponent() const {
    return m_Parent;
}

// Parents that are not windowed controls are ignored, since only a TWinControl can hold children.
void TControl::SetParentComponent(TComponent* parent) {
    if (auto* winParent = dynamic_cast<TWinControl*>(parent)) {
        SetParent(winParent);
    }
}

// Walks to the topmost parent; the result is null when that root is not a form, including a
// control with no parent whose own type is not a form.
TCustomForm* TControl::GetParentForm() const {
    const TControl* top = this;
    while (top->m_Parent != nullptr) {
        top = top->m_Parent;
    }
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(top));
}

void TControl::UpdateBoundsFields(int left, int top, int width, int height) {
    m_Left = left;
    m_Top = top;
    m_Width = width;
    m_Height = height;
}

// An unchanged rectangle still refreshes the anchor rules, so a call made just to record the
// current bounds takes effect. The area is invalidated both before and after the move, so the
// uncovered old region and the new one both repaint. m_InAlign is set while the parent places the
// control, so layout neither overwrites the recorded explicit bounds nor asks for another realign.
void TControl::SetBounds(int left, int top, int width, int height) {
    if (left == m_Left && top == m_Top && width == m_Width && height == m_Height) {
        if (!m_InAlign) {
            UpdateAnchorRules();
        }
        return;
    }
    Invalidate();
    UpdateBoundsFields(left, top, width, height);
    Invalidate();
    if (!m_InAlign) {
        UpdateAnchorRules();
        RequestAlign();
    }
}

void TControl::RequestAlign() {
    if (m_Parent != nullptr) {
        m_Parent->Realign();
    }
}

// Records the bounds and the parent's client size that anchored layout measures from;
// AlignControls skips a control while its origin is still an empty size.
void TControl::UpdateAnchorRules() {
    m_ExplicitBounds = BoundsRect();
    if (m_Parent != nullptr) {
        const TRect r = m_Parent->GetClientRect();
        m_AnchorOrigin = TSize{r.right - r.left, r.bottom - r.top};
    }
}

TRect TControl::GetClientRect() const {
    return Rect(0, 0, m_Width, m_Height);
}

int TControl::ClientWidth() const {
    const TRect r = GetClientRect();
    return r.right - r.left;
}

int TControl::ClientHeight() const {
    const TRect r = GetClientRect();
    return r.bottom - r.top;
}

// Keeps the non-client margin: with Width 100 and a client width of 96, asking for 200 sets Width
// to 100 - 96 + 200 = 204.
void TControl::SetClientWidth(int value) {
    SetWidth(m_Width - ClientWidth() + value);
}
void TControl::SetClientHeight(int value) {
    SetHeight(m_Height - ClientHeight() + value);
}

// A windowless chain sums each control's offset up to the root; a windowed ancestor with a handle
// answers in screen coordinates instead.
TPoint TControl::GetClientOrigin() const {
    if (m_Parent == nullptr) {
        return Point(m_Left, m_Top);
    }
    const TPoint origin = m_Parent->GetClientOrigin();
    return Point(origin.x + m_Left, origin.y + m_Top);
}

TPoint TControl::ClientToScreen(TPoint point) const {
    const TPoint origin = GetClientOrigin();
    return Point(point.x + origin.x, point.y + origin.y);
}

TPoint TControl::ScreenToClient(TPoint point) const {
    const TPoint origin = GetClientOrigin();
    return Point(point.x - origin.x, point.y - origin.y);
}

void TControl::SetAlign(TAlign value) {
    if (value == m_Align) {
        return;
    }
    m_Align = value;
    RequestAlign();
}

void TControl::SetAnchors(TAnchors value) {
    m_Anchors = value;
    UpdateAnchorRules();
}

// Invalidated while still visible so the old area is repainted before the control disappears; the
// parent realigns because hidden controls take no space in alignment.
void TControl::SetVisible(bool value) {
    if (value == m_Visible) {
        return;
    }
    Invalidate();
    m_Visible = value;
    Perform(CM_VISIBLECHANGED, value ? 1 : 0, 0);
    RequestAlign();
}

// True only while this control and every ancestor up to a windowed one that reports showing are
// visible; a control with no parent never shows.
bool TControl::Showing() const {
    return m_Visible && m_Parent != nullptr && m_Parent->Showing();
}

void TControl::SetEnabled(bool value) {
    if (value == m_Enabled) {
        return;
    }
    m_Enabled = value;
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TControl::SetText(const std::string& value) {
    if (GetText() == value) {
        return;
    }
    SetTextBuf(value);
    Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetTextBuf(const std::string& value) {
    m_Text = value;
}

// m_UpdatingParentFont is set while a parent's font is being copied in, so only direct edits turn
// ParentFont off.
void TControl::FontChanged() {
    if (!m_UpdatingParentFont) {
        m_ParentFont = false;
    }
    Perform(CM_FONTCHANGED, 0, 0);
}

// Turning ParentFont on copies the parent's font at once; turning it off keeps the current font.
void TControl::SetParentFont(bool value) {
    m_ParentFont = value;
    if (value && m_Parent != nullptr) {
        Perform(CM_PARENTFONTCHANGED, 0, 0);
    }
}

// Any explicit color stops inheriting from the parent.
void TControl::SetColor(TColor value) {
    if (value == m_Color) {
        return;
    }
    m_Color = value;
    m_ParentColor = false;
    Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool value) {
    m_ParentColor = value;
    if (value && m_Parent != nullptr) {
        Perform(CM_PARENTCOLORCHANGED, 0, 0);
    }
}

// Registers for free notification so Notification clears the pointer when the menu is destroyed;
// the old menu's registration is dropped first.
void TControl::SetPopupMenu(TPopupMenu* value) {
    if (m_PopupMenu != nullptr) {
        m_PopupMenu->RemoveFreeNotification(this);
    }
    m_PopupMenu = value;
    if (value != nullptr) {
        value->FreeNotification(this);
    }
}

void TControl::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove && component == m_PopupMenu) {
        m_PopupMenu = nullptr;
    }
    TComponent::Notification(component, operation);
}

void TControl::Loaded() {
    TComponent::Loaded();
    UpdateAnchorRules();
    RequestAlign();
}

// Runs the control's own message chain synchronously, without the window manager, and returns
// whatever Result the handlers set.
win::LRESULT TControl::Perform(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    TMessage message{msg, wParam, lParam, 0};
    WndProc(message);
    return message.Result;
}

void TControl::WndProc(TMessage& message) {
    // Controls that do not want double clicks see a second press as a plain one.
    if (message.Msg == win::WM_LBUTTONDBLCLK && !m_ControlStyle.Contains(csDoubleClicks)) {
        message.Msg = win::WM_LBUTTONDOWN;
    }
    Dispatch(message);
}

// Mouse messages become the virtual mouse events; CM_ notifications about appearance only repaint
// the control.
void TControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case win::WM_LBUTTONDOWN:
        DoMouseDown(message, mbLeft, {});
        return;
    // The double click fires DblClick first, then arrives as a left press with ssDouble added to
    // the shift state.
    case win::WM_LBUTTONDBLCLK:
        if (m_ControlStyle.Contains(csClickEvents)) {
            DblClick();
        }
        DoMouseDown(message, mbLeft, {ssDouble});
        return;
    case win::WM_RBUTTONDOWN:
    case win::WM_RBUTTONDBLCLK:
        DoMouseDown(message, mbRight, {});
        return;
    case win::WM_MBUTTONDOWN:
    case win::WM_MBUTTONDBLCLK:
        DoMouseDown(message, mbMiddle, {});
        return;
    case win::WM_LBUTTONUP:
        DoMouseUp(message, mbLeft);
        return;
    case win::WM_RBUTTONUP:
        DoMouseUp(message, mbRight);
        return;
    case win::WM_MBUTTONUP:
        DoMouseUp(message, mbMiddle);
        return;
    // Coordinates are signed, so positions left of or above the control stay negative while the
    // mouse is captured.
    case win::WM_MOUSEMOVE:
        MouseMove(KeysToShiftState(message.WParam), win::GET_X_LPARAM(message.LParam),
                  win::GET_Y_LPARAM(message.LParam));
        DefaultHandler(message);
        return;
    // The system cancelled a mode such as a drag, so a control holding the capture gives it up.
    case win::WM_CANCELMODE:
        if (CaptureSlot() == this) {
            SetMouseCapture(false);
        }
        DefaultHandler(message);
        return;
    case CM_ENABLEDCHANGED:
    case CM_VISIBLECHANGED:
    case CM_FONTCHANGED:
    case CM_COLORCHANGED:
    case CM_TEXTCHANGED:
        Invalidate();
        return;
    case CM_PARENTFONTCHANGED:
        if (m_ParentFont && m_Parent != nullptr) {
            m_UpdatingParentFont = true;
            m_Font->Assign(m_Parent->Font());
            m_UpdatingParentFont = false;
        }
        return;
    // SetColor clears m_ParentColor as it would for a user edit, so it is turned back on after
    // copying the parent's color.
    case CM_PARENTCOLORCHANGED:
        if (m_ParentColor && m_Parent != nullptr) {
            SetColor(m_Parent->Color());
            m_ParentColor = true;
        }
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
    // A hit test answers 1, meaning the whole bounds rectangle is hit; enter and leave
    // notifications answer 0.
    case CM_HITTEST:
        message.Result = message.Msg == CM_HITTEST ? 1 : 0;
        return;
    default:
        DefaultHandler(message);
        return;
    }
}

void TControl::DefaultHandler(TMessage& message) {
    switch (message.Msg) {
    case win::WM_GETTEXTLENGTH:
        message.Result = static_cast<win::LRESULT>(m_Text.size());
        return;
    default:
        return;
    }
}

// A left press captures the mouse so the release arrives even off the control, and csClicked marks
// a press that may become a click.
void TControl::DoMouseDown(TMessage& message, TMouseButton button, TShiftState extra) {
    if (button == mbLeft) {
        if (m_ControlStyle.Contains(csCaptureMouse)) {
            SetMouseCapture(true);
        }
        if (m_ControlStyle.Contains(csClickEvents)) {
            m_ControlState.Include(csClicked);
        }
        m_ControlState.Include(csLButtonDown);
    }
    MouseDown(button, KeysToShiftState(message.WParam) + extra, win::GET_X_LPARAM(message.LParam),
              win::GET_Y_LPARAM(message.LParam));
    DefaultHandler(message);
}

// Click fires only if the left button is released inside the client rectangle, whose right and
// bottom edges are excluded: with Width 50, a release at x = 50 produces no click.
void TControl::DoMouseUp(TMessage& message, TMouseButton button) {
    const int x = win::GET_X_LPARAM(message.LParam);
    const int y = win::GET_Y_LPARAM(message.LParam);
    if (button == mbLeft) {
        if (m_ControlStyle.Contains(csCaptureMouse)) {
            SetMouseCapture(false);
        }
        m_ControlState.Exclude(csLButtonDown);
        if (m_ControlState.Contains(csClicked)) {
            m_ControlState.Exclude(csClicked);
            const TRect r = GetClientRect();
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
                Click();
            }
        }
    }
    MouseUp(button, KeysToShiftState(message.WParam), x, y);
    DefaultHandler(message);
}

void TControl::Click() {
    if (m_OnClick) {
        m_OnClick(this);
    }
}

void TControl::DblClick() {
    if (m_OnDblClick) {
        m_OnDblClick(this);
    }
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (m_OnMouseDown) {
        m_OnMouseDown(this, button, shift, x, y);
    }
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (m_OnMouseMove) {
        m_OnMouseMove(this, shift, x, y);
    }
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (m_OnMouseUp) {
        m_OnMouseUp(this, button, shift, x, y);
    }
}

// The sender travels in lParam so handlers that receive the message can tell which control
// changed.
void TControl::Changed() {
    Perform(CM_CHANGED, 0, reinterpret_cast<win::LPARAM>(this));
}

bool TControl::MouseCapture() const {
    return CaptureSlot() == this;
}

// Releasing clears the slot before the system capture. Windowless controls capture through their
// parent's window, and without an allocated handle nothing is captured and the slot stays empty.
void TControl::SetMouseCapture(bool value) {
    if (value == MouseCapture()) {
        return;
    }
    if (!value) {
        CaptureSlot() = nullptr;
        win::ReleaseCapture();
        return;
    }
    TWinControl* window = dynamic_cast<TWinControl*>(this);
    if (window == nullptr) {
        window = m_Parent;
    }
    if (window != nullptr && window->HandleAllocated()) {
        win::SetCapture(window->WindowHandle());
        CaptureSlot() = this;
    }
}

// Windowless controls have no window of their own, so their bounds are invalidated in the parent's
// window; opaque controls skip erasing the background.
void TControl::Invalidate() {
    if (m_Parent == nullptr || !m_Parent->HandleAllocated()) {
        return;
    }
    const TRect r = BoundsRect();
    win::InvalidateRect(m_Parent->WindowHandle(), &r, m_ControlStyle.Contains(csOpaque) ? 0 : 1);
}

void TControl::Update() {
    if (m_Parent != nullptr) {
        m_Parent->Update();
    }
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

// The last entry in the parent's list is painted last and hit first by ControlAtPos, so moving to
// the end puts the control on top; a windowed control also moves its window to the top of the
// z-order.
void TControl::BringToFront() {
    if (m_Parent == nullptr) {
        return;
    }
    TWinControl* parent = m_Parent;
    auto& list = parent->m_Controls;
    std::erase(list, this);
    list.push_back(this);
    if (auto* self = dynamic_cast<TWinControl*>(this); self != nullptr && self->HandleAllocated()) {
        win::SetWindowPos(self->WindowHandle(), nullptr, 0, 0, 0, 0,
                          win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
    }
    Invalidate();
}

void TControl::SendToBack() {
    if (m_Parent == nullptr) {
        return;
    }
    auto& list = m_Parent->m_Controls;
    std::erase(list, this);
    list.insert(list.begin(), this);
    if (auto* self = dynamic_cast<TWinControl*>(this); self != nullptr && self->HandleAllocated()) {
        // Handle value 1 is the window manager's HWND_BOTTOM, placing the window below its
        // siblings.
        win::SetWindowPos(self->WindowHandle(), reinterpret_cast<win::HWND>(1), 0, 0, 0, 0,
                          win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
    }
    Invalidate();
}

} // namespace vcl
