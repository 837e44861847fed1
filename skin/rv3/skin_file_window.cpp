// The window element of TVoSkinFile: the frame object laid out on the window's rectangle gives
// the client and title rectangles, the caption-button places, hit codes and the region, and
// draws the frame, the client area, the caption text and the caption buttons.
#include "skin/rv3/Theme_rv3.h"

#include "skin/rv3/skin_file_draw.h"
#include "skin/rv3/skin_file_states.h"

namespace vo {

namespace {

// Passed as the clip rectangle to the button and caption-text draws.
constexpr TRect kNoClip{0, 0, 0, 0};

// The action of the caption button that serves a button class; sbaNone for classes the skin
// has no button for.
TRvAction ActionOf(TvoWindowButtonClass button) {
    switch (button) {
    // Both restore classes share the restore button, and the custom class falls to sbaNone, so no
    // rectangle or drawing is produced for it.
    case qwbSysMenu:
        return sbaSysMenu;
    case qwbClose:
        return sbaClose;
    case qwbHelp:
        return sbaHelp;
    case qwbMin:
        return sbaMinimize;
    case qwbMinRestore:
    case qwbMaxRestore:
        return sbaRestore;
    case qwbMax:
        return sbaMaximize;
    case qwbRoll:
        return sbaRollUp;
    case qwbRollRestore:
        return sbaRollDown;
    case qwbTray:
        return sbaTray;
    default:
        return sbaNone;
    }
}

// The hit code of a caption button by its action; qwhtClient when the action has none.
TvoWindowHitTest HitOf(TRvAction action) {
    // System menu and help have no code here and give qwhtClient, which WindowGetHitTest takes as
    // "not a caption button" and goes on with the part's kind.
    switch (action) {
    case sbaClose:
        return qwhtCloseButton;
    case sbaMinimize:
        return qwhtMinButton;
    case sbaMaximize:
    case sbaRestore:
        return qwhtMaxButton;
    case sbaRollUp:
    case sbaRollDown:
        return qwhtRollButton;
    case sbaTray:
        return qwhtTrayButton;
    default:
        return qwhtClient;
    }
}

// Both caption-button classes answer with their button's code, whoever draws them.
TRvAction CaptionButtonAction(TRvSkinObject& object) {
    // Any other part gives sbaNone, which HitOf turns into qwhtClient.
    if (auto* system = dynamic_cast<TRvSystemButton*>(&object)) {
        return system->Action();
    }
    if (auto* skin = dynamic_cast<TRvSysButtonSkinObject*>(&object)) {
        return skin->Action();
    }
    return sbaNone;
}

// The later of maximised, minimised and rolled up that the buttons show wins.
TRvState WindowState(TvoWindowButtons buttons) {
    // Example: buttons holding qwbMaxRestore and qwbRollRestore give ssRollup, because that test
    // runs last.
    TRvState state = ssNormal;
    if (buttons.Contains(qwbMaxRestore)) {
        state = ssMaximized;
    }
    if (buttons.Contains(qwbMinRestore)) {
        state = ssMinimized;
    }
    if (buttons.Contains(qwbRollRestore)) {
        state = ssRollup;
    }
    return state;
}

void Prepare(TRvSkinObject& object, const TvoWindowInfo& info) {
    // State and buttons go in before the bounds, and AligningAll then lays out every part, so the
    // part rectangles read afterwards fit this window.
    object.SetState(WindowState(info.Buttons));
    object.SetSysButtons(info.Buttons);
    object.SetBoundsRect(info.Rect);
    object.AligningAll();
}

// A caption button found by action is one of the two caption-button classes.
void SetButtonState(TRvSkinObject& button, TRvButtonState state) {
    // Parts of other classes are left as they are.
    if (auto* system = dynamic_cast<TRvSystemButton*>(&button)) {
        system->SetButtonState(state);
    } else if (auto* skin = dynamic_cast<TRvSysButtonSkinObject*>(&button)) {
        skin->SetButtonState(state);
    }
}

constexpr TStateRow<TvoWindowButtonDrawState, TRvButtonState> kCaptionButtonStates[] = {
    {qwbdsPressed, sbsDown},
    {qwbdsHot, sbsHover},
};

TRvButtonState ButtonStateOf(TvoWindowButtonDrawState state) {
    // Inactive and every other state without a row draw the normal button face.
    return MapState(kCaptionButtonStates, state, sbsNormal);
}

} // namespace

TVoSkinFile::TWindowSlots TVoSkinFile::WindowSlots(TvoWindowSubclass sc) {
    switch (sc) {
    case qwscStandard:
    case qwscDialog:
    case qwscBorder:
    case qwscNoBorder:
        // Dialog, border and borderless windows share the form's slots.
        return {kSlotForm, kSlotFormClient, kSlotFormLayout, kSlotFormButtons, kSlotFormClientCopy};
    case qwscToolWindow:
        return {kSlotToolWindow, kSlotToolWindowClient, kSlotToolWindowLayout,
                kSlotToolWindowButtons, kSlotToolWindowClientCopy};
    default:
        // The default value's fields are negative, so callers use the named object alone and the
        // slots are not indexed.
        return {};
    }
}

bool TVoSkinFile::IsWindowDefined(TvoWindowSubclass sc, const std::string& obj) {
    // A named object is accepted for any subclass; border and borderless windows have no default
    // here even though WindowSlots gives them the form's slots.
    if (Named(obj) != nullptr) {
        return true;
    }
    switch (sc) {
    case qwscStandard:
    case qwscDialog:
        return Slot(kSlotForm) != nullptr;
    case qwscToolWindow:
        return Slot(kSlotToolWindow) != nullptr;
    default:
        return false;
    }
}

win::HRGN TVoSkinFile::WindowGetRegion(TvoWindowSubclass sc, const TRect& rect,
                                       const std::string& obj) {
    const TWindowSlots slots = WindowSlots(sc);
    // Without slots for the subclass only a named object is used.
    TRvSkinObject* form = slots.form >= 0 ? Resolve(obj, slots.form) : Named(obj);
    if (form == nullptr) {
        return nullptr;
    }
    form->SetBoundsRect(rect);
    return form->GetRegion();
}

TRect TVoSkinFile::WindowGetClientRect(TvoWindowSubclass sc, const TRect& rect,
                                       const std::string& obj) {
    TRvSkinObject* named = Named(obj);
    TRvSkinObject* form = named;
    TRvSkinObject* client = named != nullptr ? named->FindObjectByKind(skClient) : nullptr;
    // The slot path is taken only without a named object; its client is the placeholder made by
    // ResetWindowObjects.
    if (const TWindowSlots slots = WindowSlots(sc); named == nullptr && slots.form >= 0) {
        form = Slot(slots.form);
        client = Slot(slots.client);
    }
    if (form == nullptr || client == nullptr) {
        return TvoTheme::WindowGetClientRect(sc, rect, obj);
    }
    form->SetBoundsRect(rect);
    if (named != nullptr) {
        // Only a named object is aligned here after its bounds change.
        form->AligningAll();
    }
    return client->GetBoundsRect();
}

TRect TVoSkinFile::WindowGetTitleRect(TvoWindowSubclass sc, const TvoWindowInfo& info,
                                      const std::string& obj) {
    const TWindowSlots slots = WindowSlots(sc);
    TRvSkinObject* form = slots.form >= 0 ? Resolve(obj, slots.form) : Named(obj);
    if (form == nullptr) {
        return TvoTheme::WindowGetTitleRect(sc, info, obj);
    }
    // Active state, bounds and layout are set first because the title's place depends on all
    // three.
    form->SetActive(info.States.Contains(qwdsActive));
    form->SetBoundsRect(info.Rect);
    form->AligningAll();
    TRvSkinObject* title = form->FindObjectByKind(skTitle);
    if (title == nullptr) {
        return NullRect;
    }
    // The caption gives saText neighbours their widths.
    title->SetText(info.Caption);
    if (TRvSkinObject* owner = title->ParentObject()) {
        owner->Aligning();
    }
    const TRect bounds = title->GetBoundsRect();
    // The caption is cleared again so the title holds no text between calls.
    title->SetText("");
    return bounds;
}

TRect TVoSkinFile::WindowGetButtonRect(TvoWindowSubclass sc, const TvoWindowInfo& info,
                                       TvoWindowButtonClass button, const std::string& obj) {
    const TWindowSlots slots = WindowSlots(sc);
    // The layout copy is used, since the frame slot has its caption buttons hidden.
    TRvSkinObject* layout = slots.layout >= 0 ? Resolve(obj, slots.layout) : Named(obj);
    const TRvAction action = ActionOf(button);
    if (layout == nullptr) {
        return NullRect;
    }
    // The layout is prepared before the button checks, so it reflects `info` even when the result
    // is empty.
    Prepare(*layout, info);
    if (!info.Buttons.Contains(button) || action == sbaNone) {
        return NullRect;
    }
    TRvSkinObject* found = layout->FindObjectByAction(action);
    if (found == nullptr) {
        return NullRect;
    }
    // The system-menu button's owner is aligned once more before its rectangle is read.
    if (action == sbaSysMenu) {
        if (TRvSkinObject* owner = found->ParentObject()) {
            owner->Aligning();
        }
    }
    return found->GetBoundsRect();
}

TvoWindowHitTest TVoSkinFile::WindowGetHitTest(TvoWindowSubclass sc, const TvoWindowInfo& info,
                                               int x, int y, const std::string& obj) {
    const TWindowSlots slots = WindowSlots(sc);
    TRvSkinObject* layout = slots.layout >= 0 ? Resolve(obj, slots.layout) : Named(obj);
    if (layout == nullptr) {
        return TvoTheme::WindowGetHitTest(sc, info, x, y, obj);
    }
    Prepare(*layout, info);
    TRvSkinObject* hit = layout->FindObjectByPoint({x, y});
    if (hit == nullptr) {
        return TvoTheme::WindowGetHitTest(sc, info, x, y, obj);
    }
    // Caption buttons come first, so a button lying on the caption still reports its own code.
    if (const TvoWindowHitTest code = HitOf(CaptionButtonAction(*hit)); code != qwhtClient) {
        return code;
    }
    switch (hit->Kind()) {
    case skCaption:
    case skTitle:
        return qwhtCaption;
    case skTop:
        return qwhtTop;
    default:
        break;
    }
    // With its own non-client area the window gets the base theme's codes for every other part.
    if (!info.DisabledNCArea) {
        return TvoTheme::WindowGetHitTest(sc, info, x, y, obj);
    }
    switch (hit->Kind()) {
    case skLeft:
        return qwhtLeft;
    case skRight:
        return qwhtRight;
    case skBottom:
        return qwhtBottom;
    case skBottomRight:
        return qwhtBottomRight;
    case skBottomLeft:
        return qwhtBottomLeft;
    default:
        break;
    }
    // Without its own non-client area the window is not sized from its plain edges.
    TvoWindowInfo withoutButtons = info;
    withoutButtons.Buttons = {};
    // Buttons are cleared so the base theme does not report its own buttons; any plain edge it
    // reports becomes client, so such a window is sized only from the skin's edge parts above.
    const TvoWindowHitTest base = TvoTheme::WindowGetHitTest(sc, withoutButtons, x, y, obj);
    switch (base) {
    case qwhtLeft:
    case qwhtTop:
    case qwhtRight:
    case qwhtBottom:
        return qwhtClient;
    default:
        return base;
    }
}

void TVoSkinFile::WindowDraw(TvoWindowSubclass sc, TCanvas& canvas, const TvoWindowInfo& info,
                             const std::string& obj) {
    TRvSkinObject* named = Named(obj);
    const TWindowSlots slots = WindowSlots(sc);
    // Without slots for the subclass only a named object is drawn.
    TRvSkinObject* form = named != nullptr ? named : slots.form >= 0 ? Slot(slots.form) : nullptr;
    if (form == nullptr) {
        return;
    }
    // A named object still holds its client, which the frame must not paint over.
    TRvSkinObject* client = named != nullptr ? named->FindObjectByKind(skClient) : nullptr;
    // Its visibility is remembered so the flag can be put back after drawing.
    const bool clientVisible = client != nullptr && client->Visible();
    if (client != nullptr) {
        client->SetVisible(false);
    }
    form->SetActive(info.States.Contains(qwdsActive));
    form->SetBoundsRect(info.Rect);
    // The frame is drawn with the caller's clip rectangle, unlike the buttons and text.
    form->Draw(canvas, info.ClipRect);
    if (client != nullptr) {
        // The client regains the visibility it had, so later client-rectangle and client-draw
        // calls still find it as before.
        client->SetVisible(clientVisible);
    }
}

void TVoSkinFile::WindowDrawClient(TvoWindowSubclass sc, TCanvas& canvas, const TRect& rect,
                                   const std::string& obj) {
    TRvSkinObject* client = nullptr;
    if (TRvSkinObject* named = Named(obj)) {
        client = named->FindObjectByKind(skClient);
    } else if (sc == qwscStandard || sc == qwscDialog) {
        // The untouched copy of the client is drawn, since the frame's own client is the empty
        // placeholder; border and borderless windows draw nothing without a named object.
        client = Slot(kSlotFormClientCopy);
    } else if (sc == qwscToolWindow) {
        client = Slot(kSlotToolWindowClientCopy);
    }
    DrawPart(client, canvas, rect);
}

void TVoSkinFile::WindowDrawButton(TvoWindowSubclass sc, TCanvas& canvas,
                                   const TvoWindowButtonInfo& info, const std::string& obj) {
    if (IsEmptyRect(info.Rect)) {
        return;
    }
    const TWindowSlots slots = WindowSlots(sc);
    // The button copy is used because the frame slot hides its caption buttons.
    TRvSkinObject* copy = slots.buttons >= 0 ? Resolve(obj, slots.buttons) : Named(obj);
    const TRvAction action = ActionOf(info.ButtonClass);
    if (copy == nullptr || action == sbaNone) {
        return;
    }
    if (TRvSkinObject* button = copy->FindObjectByAction(action)) {
        // Only the inactive draw state clears the active flag; hot, pressed and the rest draw
        // active.
        button->SetActive(info.DrawState != qwbdsInactive);
        SetButtonState(*button, ButtonStateOf(info.DrawState));
        button->SetBoundsRect(info.Rect);
        button->Draw(canvas, kNoClip);
    }
    if (info.ButtonClass == qwbSysMenu) {
        // The system-menu button is drawn by the base theme as well, after the skin's part.
        TvoTheme::WindowDrawButton(sc, canvas, info, obj);
    }
}

void TVoSkinFile::WindowDrawGripper(TvoWindowSubclass sc, TCanvas& canvas,
                                    const TvoWindowGripperInfo& info, const std::string& obj) {
    // The client background goes under the gripper first, then the status bar's Gripper part on
    // top.
    WindowDrawClient(sc, canvas, info.Rect, obj);
    DrawPart(FindPart(Slot(kSlotStatusBar), "Gripper"), canvas, info.Rect);
}

void TVoSkinFile::WindowDrawText(TvoWindowSubclass sc, TCanvas& canvas, const TvoWindowInfo& info,
                                 const TRect& rect, const std::string& obj) {
    TRvSkinObject* named = Named(obj);
    const TWindowSlots slots = WindowSlots(sc);
    TRvSkinObject* form = named != nullptr ? named : slots.form >= 0 ? Slot(slots.form) : nullptr;
    TRvSkinObject* title = form != nullptr ? form->FindObjectByKind(skTitle) : nullptr;
    if (title == nullptr) {
        return;
    }
    const bool active = info.States.Contains(qwdsActive);
    if (named != nullptr) {
        // A named title takes its state; the slot title instead takes the theme's caption font for
        // the active or inactive window.
        title->SetState(active ? ssFocused : ssNormal);
    } else {
        title->Font()->Assign(
            Fonts()->GetFont(active ? qtfCaptionTextNormal : qtfCaptionTextInactive));
    }
    if (title->TextMarginRightStretch()) {
        // The text stops at the first caption button right of where it starts.
        int right = rect.right;
        // Every class up to qwbCustom is tried with the default objects; example: right 500, title
        // left 10, buttons at 440 and 470 give right 440 and a right margin of 60.
        for (int b = 0; b <= static_cast<int>(qwbCustom); ++b) {
            const TRect button =
                WindowGetButtonRect(sc, info, static_cast<TvoWindowButtonClass>(b), "default");
            if (!IsEmptyRect(button) && button.left > title->Left() && button.left < right) {
                right = button.left;
            }
        }
        // The right margin is not restored after drawing, so the next call recomputes it whenever
        // stretching is on.
        title->SetTextMarginRight(rect.right - right);
    }
    title->SetText(info.Caption);
    title->SetBoundsRect(rect);
    const int marginLeft = title->TextMarginLeft();
    if (info.Buttons.Contains(qwbSysMenu) && title->TextShiftSysIton()) {
        // The left margin grows by 20 pixels when there is a system menu and the title asks for
        // the shift.
        title->SetTextMarginLeft(marginLeft + 20);
    }
    title->Draw(canvas, kNoClip);
    // The left margin and text are restored after drawing so the shift never accumulates over
    // repeated draws.
    title->SetTextMarginLeft(marginLeft);
    title->SetText("");
}

} // namespace vo
