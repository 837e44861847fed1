/*
 * Implements the skinned push button's behaviour: its published properties, the kind presets,
 * input handling and the control messages it answers. Mouse and Space input change the pressed
 * state through SetPressed, and a release that completes a press ends in Click. Click either
 * closes the form or hands it the modal result, then runs the base click. Enter, Escape and
 * accelerators arrive as dialog messages and click through the same path. Which button acts as the
 * default is worked out again on each focus change. Theme messages repaint and reapply theme
 * bounds, and most setters store the value and repaint.
 */
#include "skin/controls/button.h"

#include "platform/vcl/filer.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/window.h"

#include <algorithm>

namespace vo {

// Value names in the order of TButtonLayout's values, from blGlyphLeft to blGlyphBottom.
const vcl::TEnumInfo& ButtonLayoutEnumInfo() {
    static const vcl::TEnumInfo info{
        "TButtonLayout", {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"}};
    return info;
}

// Position 0 is bkCustom, which matches the Kind default of 0 published below.
const vcl::TEnumInfo& BitBtnKindEnumInfo() {
    static const vcl::TEnumInfo info{"TBitBtnKind",
                                     {"bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo",
                                      "bkClose", "bkAbort", "bkRetry", "bkIgnore", "bkAll"}};
    return info;
}

const vcl::TEnumInfo& AlignmentEnumInfo() {
    static const vcl::TEnumInfo info{"TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"}};
    return info;
}

const vcl::TMetaClass& TVoButton::StaticClass() {
    // Each Default given here matches the value a new button starts with, from the constructor or
    // the field initialisers.
    static const vcl::TClassOf<TVoButton> meta(
        "TVoButton", &TVoControl::StaticClass(), [](vcl::TPublisher<TVoButton>& p) {
            p.Enum("Performance", PerformanceEnumInfo(), &TVoButton::Performance,
                   &TVoButton::SetPerformance)
                .Default(static_cast<int>(qmpDoubleBuffer));
            p.Bool("TabStop", &TVoButton::TabStop, &TVoButton::SetTabStop).Default(1);
            // Before Kind, so that a stored caption is in place when the kind's preset arrives.
            p.String("Caption", &TVoButton::Caption, &TVoButton::SetCaption);
            p.Enum("Alignment", AlignmentEnumInfo(), &TVoButton::Alignment,
                   &TVoButton::SetAlignment)
                .Default(static_cast<int>(vcl::taCenter));
            p.Bool("BlackAndWhiteGlyph", &TVoButton::BlackAndWhiteGlyph,
                   &TVoButton::SetBlackAndWhiteGlyph)
                .Default(0);
            p.Bool("Cancel", &TVoButton::Cancel, &TVoButton::SetCancel).Default(0);
            p.Bool("Default", &TVoButton::Default, &TVoButton::SetDefault).Default(0);
            p.Object("FontOptions", TVoFontOptions::StaticClass(), &TVoButton::FontOptions);
            p.Integer("ImageIndex", &TVoButton::ImageIndex, &TVoButton::SetImageIndex).Default(-1);
            p.Component(
                "Images", vcl::TImageList::StaticClass(),
                [](const TVoButton& b) -> vcl::TComponent* { return b.Images(); },
                [](TVoButton& b, vcl::TComponent* v) {
                    // A component that is not an image list arrives here as null, which clears the
                    // images.
                    b.SetImages(dynamic_cast<vcl::TImageList*>(v));
                });
            p.Enum("Kind", BitBtnKindEnumInfo(), &TVoButton::Kind, &TVoButton::SetKind).Default(0);
            p.Integer("ModalResult", &TVoButton::ModalResult, &TVoButton::SetModalResult)
                .Default(0);
            p.Integer("NumGlyphs", &TVoButton::NumGlyphs, &TVoButton::SetNumGlyphs).Default(1);
            p.Integer("Spacing", &TVoButton::Spacing, &TVoButton::SetSpacing).Default(4);
            p.Enum("Layout", ButtonLayoutEnumInfo(), &TVoButton::Layout, &TVoButton::SetLayout)
                .Default(static_cast<int>(blGlyphLeft));
            p.String("ThemeObject", &TVoButton::ThemeObject, &TVoButton::SetThemeObject)
                .Stored([](const vcl::TObject& o) {
                    // ThemeObject is stored only when it differs from kDefaultThemeObject.
                    return static_cast<const TVoButton&>(o).ThemeObject() != kDefaultThemeObject;
                });
            PublishThemeLink(p);
            p.Bool("Transparent", &TVoButton::Transparent, &TVoButton::SetTransparent).Default(0);
            p.Bool("WordWrap", &TVoButton::WordWrap, &TVoButton::SetWordWrap).Default(0);
        });
    return meta;
}

TVoButton::TVoButton(vcl::TComponent* owner)
    : TVoControl(owner),
      m_FontOptions(std::make_unique<TVoFontOptions>([this] { FontOptionsChanged(); })),
      m_Glyph(std::make_unique<vcl::TBitmap>()), m_WorkingGlyph(std::make_unique<vcl::TBitmap>()) {
    m_ControlStyle = vcl::TControlStyle{vcl::csCaptureMouse, vcl::csSetCaption, vcl::csDoubleClicks,
                                        vcl::csActionClient};
    SetColor(vcl::clBtnFace);
    SetPerformance(qmpDoubleBuffer);
    SetTabStop(true);
    SetParentFont(true);
    // Keeps the position and gives a new button a size of 75 by 25 pixels.
    SetBounds(Left(), Top(), 75, 25);
    // Every change of the glyph bitmap runs GlyphChanged, including the Assign in SetKind, and
    // GlyphChanged may recount NumGlyphs.
    m_Glyph->SetOnChange([this](vcl::TObject*) { GlyphChanged(); });
    // The base subscribed while the object was still a plain control; subscribing again now
    // delivers the current theme's smThemeSet to the button itself (bounds included).
    RemoveThemeNotification(this);
    AddThemeNotification(this);
}

// Ends the theme subscription taken in the constructor.
TVoButton::~TVoButton() {
    RemoveThemeNotification(this);
}

// --- Properties ---

void TVoButton::SetAlignment(vcl::TAlignment value) {
    if (value != m_Alignment) {
        m_Alignment = value;
        Invalidate();
    }
}

void TVoButton::SetBlackAndWhiteGlyph(bool value) {
    if (value != m_BlackAndWhiteGlyph) {
        m_BlackAndWhiteGlyph = value;
        Invalidate();
    }
}

// Every button of the form looks at the focus again, so that only one acts as the default.
void TVoButton::SetDefault(bool value) {
    // There is no early return on an equal value, so each call runs the focus check again and
    // repaints.
    m_Default = value;
    if (HandleAllocated()) {
        if (vcl::TCustomForm* form = GetParentForm()) {
            // The focus check needs both a window handle and a parent form. LParam carries the
            // form's active control, which is what CMFocusChanged reads back.
            form->Perform(vcl::CM_FOCUSCHANGED, 0,
                          reinterpret_cast<win::LPARAM>(form->ActiveControl()));
        }
    }
    Invalidate();
}

void TVoButton::SetImageIndex(int value) {
    if (value != m_ImageIndex) {
        m_ImageIndex = value;
        Invalidate();
    }
}

void TVoButton::SetImages(vcl::TImageList* value) {
    if (value == m_Images) {
        return;
    }
    // The old list's free notification is dropped and the new list's is requested, so Notification
    // clears m_Images if the assigned list is destroyed.
    if (m_Images != nullptr) {
        m_Images->RemoveFreeNotification(this);
    }
    m_Images = value;
    if (value != nullptr) {
        value->FreeNotification(this);
    }
    Invalidate();
}

void TVoButton::SetKind(TBitBtnKind value) {
    if (value == m_Kind) {
        return;
    }
    m_Kind = value;
    // bkCustom only records the kind; the caption, glyph and modal result stay as they are.
    if (value == bkCustom) {
        return;
    }
    const TBitBtnKindPreset& preset = KindPreset(value);
    SetDefault(value == bkOK || value == bkYes);
    // While loading, a caption already read from the stored description wins over the preset's.
    // Outside loading, the preset always replaces it.
    if (!ComponentState().Contains(vcl::csLoading) || Caption().empty()) {
        SetCaption(std::string(preset.caption));
    }
    m_ModalResult = preset.modalResult;
    m_Glyph->Assign(&KindGlyph(value));
    // The kind glyphs are 32 by 16, two cells, so this agrees with the count GlyphChanged takes
    // from the assigned bitmap.
    SetNumGlyphs(2);
}

// Stored descriptions may hold any number; outside 1..4 the nearest is taken.
void TVoButton::SetNumGlyphs(int value) {
    // For example, 0 becomes 1 and 7 becomes 4.
    value = std::clamp(value, 1, 4);
    if (value != m_NumGlyphs) {
        m_NumGlyphs = value;
        Invalidate();
    }
}

void TVoButton::SetSpacing(int value) {
    if (value != m_Spacing) {
        m_Spacing = value;
        Invalidate();
    }
}

void TVoButton::SetLayout(TButtonLayout value) {
    if (value != m_Layout) {
        m_Layout = value;
        Invalidate();
    }
}

void TVoButton::SetTransparent(bool value) {
    if (value != m_Transparent) {
        m_Transparent = value;
        Invalidate();
    }
}

void TVoButton::SetWordWrap(bool value) {
    if (value != m_WordWrap) {
        m_WordWrap = value;
        Invalidate();
    }
}

void TVoButton::SetThemeLink(TvoCustomThemeLink* value) {
    if (Binding().SetLink(value)) {
        UpdateThemeLink(this, value, ThemeObject(), true);
    }
}

void TVoButton::SetThemeObject(const std::string& value) {
    if (Binding().SetObjectName(value)) {
        UpdateThemeLink(this, ThemeLink(), value, true);
    }
}

// A glyph of square cells side by side tells how many cells it has.
void TVoButton::GlyphChanged() {
    const int width = m_Glyph->Width();
    const int height = m_Glyph->Height();
    // Height 0 is skipped, as is a width that is not a whole number of cells, so a 30 by 16 glyph
    // keeps its count. A 64 by 16 glyph gives 4 cells, while 80 by 16 gives 5, which falls back to
    // 1.
    if (height != 0 && width % height == 0) {
        const int cells = width / height;
        SetNumGlyphs(cells < 5 ? cells : 1);
    }
    Invalidate();
}

// At run time the next paint picks the options up.
void TVoButton::FontOptionsChanged() {
    if (Designing()) {
        Invalidate();
    }
}

void TVoButton::SetPressed(bool value) {
    if (value != m_Pressed) {
        m_Pressed = value;
        Invalidate();
    }
}

// --- Component ---

void TVoButton::Loaded() {
    TVoControl::Loaded();
    // Runs once all stored properties are read, so the link and the object name are applied
    // together. The setters pass true where this call passes false.
    UpdateThemeLink(this, ThemeLink(), ThemeObject(), false);
}

// A link or image list going away changes the look, so the button shows its fallback.
void TVoButton::Notification(vcl::TComponent* component, vcl::TOperation operation) {
    // The link check comes before the base handles the notice, so it compares against the link as
    // it was when the notice arrived.
    const bool removing = operation == vcl::opRemove && component != nullptr;
    const bool link = removing && component == ThemeLink();
    TVoControl::Notification(component, operation);
    if (removing && component == m_Images) {
        m_Images = nullptr;
        Invalidate();
    } else if (link) {
        Invalidate();
    }
}

// The glyph's pixels are stored as a BMP file; the toolkit's bitmap has no stored form of its own.
void TVoButton::DefineProperties(vcl::TFiler& filer) {
    TVoControl::DefineProperties(filer);
    // Written only when the glyph holds an image; reading goes through the glyph's own
    // LoadFromStream.
    filer.DefineBinaryProperty(
        "GlyphData", [this](vcl::TStream& stream) { m_Glyph->LoadFromStream(stream); },
        [this](vcl::TStream& stream) { m_Glyph->SaveToStream(stream); }, !m_Glyph->Empty());
}

// --- Input ---

void TVoButton::MouseEnter() {
    TVoControl::MouseEnter();
    // Hovering changes the drawn state, so both entering and leaving repaint.
    Invalidate();
}

void TVoButton::MouseLeave() {
    TVoControl::MouseLeave();
    Invalidate();
}

void TVoButton::KeyDown(win::WORD& key, vcl::TShiftState shift) {
    // Alt+Space is left alone, so it never presses the button.
    if (key == win::VK_SPACE && !shift.Contains(vcl::ssAlt)) {
        SetPressed(true);
    }
    TVoControl::KeyDown(key, shift);
}

// Only a Space that pressed the button clicks it: one released after Alt+Space did not.
void TVoButton::KeyUp(win::WORD& key, vcl::TShiftState shift) {
    const bool space = key == win::VK_SPACE;
    TVoControl::KeyUp(key, shift);
    if (!space) {
        return;
    }
    // Space is consumed here whether or not it clicks.
    key = 0;
    if (m_Pressed) {
        SetPressed(false);
        Click();
    }
}

void TVoButton::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
    if (button == vcl::mbLeft && Enabled()) {
        // At design time a press never moves the focus. m_Tracking lets MouseMove and MouseUp
        // follow this press.
        if (!Designing() && CanFocus()) {
            SetFocus();
        }
        m_Tracking = true;
        SetPressed(true);
    }
    TVoControl::MouseDown(button, shift, x, y);
}

void TVoButton::MouseMove(vcl::TShiftState shift, int x, int y) {
    TVoControl::MouseMove(shift, x, y);
    if (m_Tracking) {
        // While tracking, the face shows pressed only while the pointer is inside. On a 75 by 25
        // button, x = 80 lifts the face, and moving back in presses it again.
        SetPressed(x >= 0 && x < ClientWidth() && y >= 0 && y < ClientHeight());
    }
}

// The click comes last: its handler may take the button away.
void TVoButton::MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
    // Tracking and the pressed state end before the base handler runs, wherever the pointer is.
    const bool release = button == vcl::mbLeft && m_Tracking;
    if (release) {
        m_Tracking = false;
        SetPressed(false);
    }
    TVoControl::MouseUp(button, shift, x, y);
    // A release outside the painted area cancels the click.
    if (release && x >= 0 && x < PaintWidth() && y >= 0 && y < PaintHeight()) {
        Click();
    }
}

void TVoButton::Click() {
    if (vcl::TCustomForm* form = GetParentForm()) {
        // Acts only with a parent form: bkClose closes it, and every other kind hands the form its
        // modal result.
        if (m_Kind == bkClose) {
            form->Close();
        } else {
            form->SetModalResult(m_ModalResult);
        }
    }
    TVoControl::Click();
}

// --- Messages ---

void TVoButton::Dispatch(vcl::TMessage& message) {
    // CMDialogKey, CMDialogChar and CMFocusChanged pass the message to the base when they do not
    // consume it; CMEnabledChanged does not pass it on.
    switch (message.Msg) {
    case vcl::CM_DIALOGKEY:
        CMDialogKey(message);
        return;
    case vcl::CM_DIALOGCHAR:
        CMDialogChar(message);
        return;
    case vcl::CM_FOCUSCHANGED:
        CMFocusChanged(message);
        return;
    case vcl::CM_ENABLEDCHANGED:
        CMEnabledChanged(message);
        return;
    default:
        TVoControl::Dispatch(message);
        return;
    }
}

void TVoButton::CMDialogKey(vcl::TMessage& message) {
    // GetKeyState is negative while a key is down, so plain means none of Shift, Ctrl or Alt is
    // held.
    const bool plain = win::GetKeyState(win::VK_SHIFT) >= 0 &&
                       win::GetKeyState(win::VK_CONTROL) >= 0 &&
                       win::GetKeyState(win::VK_MENU) >= 0;
    // Enter belongs to this button when it is the active default or has the focus. Escape belongs
    // to it only when it is the cancel button.
    const bool enter = message.WParam == win::VK_RETURN && (m_Active || HasFocusFlag());
    const bool escape = message.WParam == win::VK_ESCAPE && m_Cancel;
    if (plain && (enter || escape) && CanFocus()) {
        // A result of 1 tells the sender the key was used.
        message.Result = 1;
        Click();
        return;
    }
    TVoControl::Dispatch(message);
}

void TVoButton::CMDialogChar(vcl::TMessage& message) {
    // For a caption of "&Yes", typing Y focuses the button and clicks it.
    if (vcl::IsAccel(message.WParam, Caption()) && CanFocus()) {
        message.Result = 1;
        SetFocus();
        Click();
        return;
    }
    TVoControl::Dispatch(message);
}

// While a push button has the focus, Enter is that button's; otherwise the default button's.
void TVoButton::CMFocusChanged(vcl::TMessage& message) {
    auto* focused = reinterpret_cast<vcl::TWinControl*>(message.LParam);
    const bool pushButton = dynamic_cast<TVoButton*>(focused) != nullptr ||
                            dynamic_cast<vcl::TButton*>(focused) != nullptr;
    // Example: with OK as the default, focusing an edit makes OK active. Focusing another button,
    // skinned or standard, leaves no button active, so Enter goes to the focused one.
    const bool active = pushButton ? false : m_Default;
    if (active != m_Active) {
        m_Active = active;
        Invalidate();
    }
    TVoControl::Dispatch(message);
}

// A button disabled while held down does not stay pressed.
void TVoButton::CMEnabledChanged(vcl::TMessage&) {
    if (HandleAllocated() && !Designing()) {
        // The window's enabled state follows the property only at run time and only once a window
        // exists.
        win::EnableWindow(WindowHandle(), Enabled() ? 1 : 0);
    }
    if (!Enabled()) {
        m_Tracking = false;
        m_Pressed = false;
    }
    Invalidate();
}

void TVoButton::SNMThemeMessage(vcl::TMessage& message) {
    switch (message.WParam) {
    case smThemeChanged:
    case smThemeSet:
        Invalidate();
        // A theme being set or changed may carry new bounds for this object, so they are applied
        // as well as repainted; the result of ApplyThemeBounds is not needed here.
        if (TvoTheme* theme = Theme()) {
            // The same rule as at loading: a negative corner keeps the button's own.
            static_cast<void>(ApplyThemeBounds(*this, theme->GetBounds(ThemeObject())));
        }
        return;
    case smThemeReleased:
    case smRepaint:
        Invalidate();
        return;
    default:
        return;
    }
}

void TVoButton::SNMLinkChanged(vcl::TMessage& message) {
    // Link-changed messages about other links are ignored.
    if (Binding().IsOwnLink(message)) {
        UpdateThemeLink(this, ThemeLink(), ThemeObject(), true);
    }
}

} // namespace vo
