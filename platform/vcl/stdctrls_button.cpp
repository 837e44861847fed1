/*
 * Implements the push button on the BUTTON window class. It publishes the button's streamable
 * properties, builds its window creation parameters, and turns click notifications, dialog keys
 * and accelerator characters into Click. The default-button look is tracked in m_Active and pushed
 * to the window with BM_SETSTYLE. SetDefault sets that look only when focus is not on a button,
 * and each CM_FOCUSCHANGED works it out again, so the focused button shows it, or the default one
 * if the focus is elsewhere. Click passes a nonzero ModalResult to the parent form before the
 * inherited click handling runs.
 */
#include "platform/vcl/stdctrls.h"

#include "platform/vcl/forms.h"
#include "platform/win/controls/controls.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/message_queue.h"

namespace vcl {

const TMetaClass& TButton::StaticClass() {
    static const TClassOf<TButton> meta(
        "TButton", &TWinControl::StaticClass(), [](TPublisher<TButton>& p) {
            p.Bool("Cancel", &TButton::Cancel, &TButton::SetCancel).Default(0);
            p.String("Caption", &TButton::Caption, &TButton::SetCaption);
            p.Bool("Default", &TButton::Default, &TButton::SetDefault).Default(0);
            p.Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult).Default(0);
        });
    return meta;
}

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    // Assigns the whole style set, replacing whatever the base constructor set up.
    m_ControlStyle = TControlStyle{csSetCaption, csDoubleClicks};
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
    SetColor(clBtnFace);
}

void TButton::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.BaseClassName = win::WC_BUTTONA;
    // The initial style follows m_Default, not m_Active.
    params.Style |= win::WS_TABSTOP | (m_Default ? win::BS_DEFPUSHBUTTON : win::BS_PUSHBUTTON);
}

void TButton::SetButtonStyle(bool active) {
    // Returning early avoids sending BM_SETSTYLE again when nothing changed. The final argument 1
    // asks the button to redraw itself in the new style.
    if (active == m_Active) {
        return;
    }
    m_Active = active;
    if (HandleAllocated()) {
        win::SendMessageA(WindowHandle(), win::BM_SETSTYLE,
                          active ? win::BS_DEFPUSHBUTTON : win::BS_PUSHBUTTON, 1);
    }
}

void TButton::SetDefault(bool value) {
    m_Default = value;
    TCustomForm* form = GetParentForm();
    // If the form's active control is any button, including this one, the default look is turned
    // off here, and later CM_FOCUSCHANGED handling decides it.
    const bool focusElsewhere =
        form == nullptr || dynamic_cast<TButton*>(form->ActiveControl()) == nullptr;
    SetButtonStyle(value && focusElsewhere);
}

void TButton::Click() {
    if (m_ModalResult != 0) {
        if (TCustomForm* form = GetParentForm()) {
            form->SetModalResult(m_ModalResult);
        }
    }
    TWinControl::Click();
}

void TButton::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CN_COMMAND:
        if (win::HIWORD(message.WParam) == win::BN_CLICKED) {
            Click();
        }
        return;
    case CM_DIALOGKEY: {
        // GetKeyState sets the sign bit while a key is down, so a non-negative result for Shift,
        // Ctrl and Alt means none of them is held.
        const bool plain = win::GetKeyState(win::VK_SHIFT) >= 0 &&
                           win::GetKeyState(win::VK_CONTROL) >= 0 &&
                           win::GetKeyState(win::VK_MENU) >= 0;
        // Enter reaches this button only while it is showing the default style, not just because
        // Default is set.
        const bool enter = message.WParam == win::VK_RETURN && m_Active;
        const bool escape = message.WParam == win::VK_ESCAPE && m_Cancel;
        if (plain && (enter || escape) && CanFocus()) {
            Click();
            message.Result = 1;
            return;
        }
        TWinControl::Dispatch(message);
        return;
    }
    case CM_DIALOGCHAR:
        // A matching accelerator first moves focus to the button and then clicks it, and setting
        // Result to 1 marks the character as handled.
        if (IsAccel(message.WParam, Caption()) && CanFocus()) {
            SetFocus();
            Click();
            message.Result = 1;
            return;
        }
        TWinControl::Dispatch(message);
        return;
    case CM_FOCUSCHANGED: {
        auto* focused = reinterpret_cast<TWinControl*>(message.LParam);
        // Example: if focus moves to another button, this one drops the default look. If focus
        // moves to a control that is not a button, the look goes back to m_Default.
        SetButtonStyle(dynamic_cast<TButton*>(focused) != nullptr ? focused == this : m_Default);
        TWinControl::Dispatch(message);
        // Result is set to 0 after the inherited handler, whatever that handler left in it.
        message.Result = 0;
        return;
    }
    default:
        TWinControl::Dispatch(message);
        return;
    }
}

} // namespace vcl
