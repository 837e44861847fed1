// The six skin-object classes that draw without images.
#include "skin/rv3/skin_subclasses.h"

#include "skin/bitmap/Vo_utils.h"
#include "skin/rv3/draw_swap.h"

namespace vo {
namespace {

bool IsHotPressedOrFocused(TRvState state) {
    // True for the hot, pressed and focused states only. TRvActiveObject uses it in both GetFont
    // and Draw.
    return state == ssHot || state == ssPressed || state == ssFocused;
}

void ShiftFontHue(vcl::TFont& font, int delta) {
    // Only the font's colour changes, to the hue-shifted value; the name, size and style stay.
    font.SetColor(ShiftColorHue(font.Color(), delta));
}

void ShiftFontBrightness(vcl::TFont& font, int delta) {
    font.SetColor(ShiftColorBrightness(font.Color(), delta));
}

bool HasArea(const TRvSkinObject& object) {
    // A width or height of zero or less makes the Draw methods below return before any swap or
    // drawing.
    return object.Width() > 0 && object.Height() > 0;
}

} // namespace

// --- TRvActiveObject ----------------------------------------------------------------------------

const vcl::TMetaClass& TRvActiveObject::StaticClass() {
    using C = TRvActiveObject;
    static const vcl::TClassOf<C> meta(
        "TRvActiveObject", &TRvSkinObject::StaticClass(), [](vcl::TPublisher<C>& p) {
            // ActiveColor is published as an integer with the colour identifiers and a default of
            // 0. The two fonts are published through getters only, since the object owns them.
            p.Integer("ActiveColor", &C::ActiveColor, &C::SetActiveColor)
                .Idents(vcl::ColorIdents())
                .Default(0);
            p.Object("ActiveFont", vcl::TFont::StaticClass(), &C::ActiveFont);
            p.Object("DisabledFont", vcl::TFont::StaticClass(), &C::DisabledFont);
        });
    return meta;
}

// Both fonts are created here and never reset, so the methods below dereference them without a
// check.
TRvActiveObject::TRvActiveObject(vcl::TComponent* owner)
    : TRvSkinObject(owner), m_ActiveFont(std::make_unique<vcl::TFont>()),
      m_DisabledFont(std::make_unique<vcl::TFont>()) {}

vcl::TFont* TRvActiveObject::GetFont() const {
    // Chooses the active font in the hot, pressed and focused states and the base Font otherwise.
    // Unlike Draw, this does not look at Active().
    return IsHotPressedOrFocused(State()) ? m_ActiveFont.get() : Font();
}

void TRvActiveObject::Draw(vcl::TCanvas& canvas, const TRect& clipRect) {
    if (!HasArea(*this)) {
        return;
    }
    // The swap is made before the choice and lives until the base Draw returns, so whatever it
    // puts in place applies while the base class draws.
    TRvDrawSwap swap(*this);
    // Active() wins over the disabled state: a disabled object with Active() true draws with the
    // active colour and font. A disabled one without it gets only the disabled font, and its
    // colour is left as it is.
    if (Active() || IsHotPressedOrFocused(State())) {
        swap.Use(m_ActiveColor, m_ActiveFont.get());
    } else if (State() == ssDisabled) {
        swap.Use(m_DisabledFont.get());
    }
    TRvSkinObject::Draw(canvas, clipRect);
}

void TRvActiveObject::ChangeHue(int delta) {
    // The base class is shifted first; then the active colour and both own fonts get the same
    // delta.
    TRvSkinObject::ChangeHue(delta);
    m_ActiveColor = ShiftColorHue(m_ActiveColor, delta);
    ShiftFontHue(*m_ActiveFont, delta);
    ShiftFontHue(*m_DisabledFont, delta);
}

void TRvActiveObject::ChangeBrightness(int delta) {
    TRvSkinObject::ChangeBrightness(delta);
    m_ActiveColor = ShiftColorBrightness(m_ActiveColor, delta);
    ShiftFontBrightness(*m_ActiveFont, delta);
    ShiftFontBrightness(*m_DisabledFont, delta);
}

void TRvActiveObject::SetCharset(vcl::TFontCharset charset) {
    TRvSkinObject::SetCharset(charset);
    m_ActiveFont->SetCharset(charset);
}

void TRvActiveObject::Assign(const vcl::TPersistent* source) {
    // The base part is copied for any source. The own colour and fonts are copied only when the
    // source is a TRvActiveObject or derived from one. Fonts are copied into this object's fonts,
    // not shared.
    TRvSkinObject::Assign(source);
    if (const auto* other = dynamic_cast<const TRvActiveObject*>(source)) {
        m_ActiveColor = other->m_ActiveColor;
        m_ActiveFont->Assign(other->m_ActiveFont.get());
        m_DisabledFont->Assign(other->m_DisabledFont.get());
    }
}

// --- TRvTextObject ------------------------------------------------------------------------------

const vcl::TMetaClass& TRvTextObject::StaticClass() {
    using C = TRvTextObject;
    static const vcl::TClassOf<C> meta(
        "TRvTextObject", &TRvSkinObject::StaticClass(), [](vcl::TPublisher<C>& p) {
            // Four fonts are published and no colours, so the state changes only the font this
            // object draws with.
            p.Object("FontHot", vcl::TFont::StaticClass(), &C::FontHot);
            p.Object("FontFocused", vcl::TFont::StaticClass(), &C::FontFocused);
            p.Object("FontPressed", vcl::TFont::StaticClass(), &C::FontPressed);
            p.Object("FontDisabled", vcl::TFont::StaticClass(), &C::FontDisabled);
        });
    return meta;
}

TRvTextObject::TRvTextObject(vcl::TComponent* owner)
    : TRvSkinObject(owner), m_FontHot(std::make_unique<vcl::TFont>()),
      m_FontFocused(std::make_unique<vcl::TFont>()), m_FontPressed(std::make_unique<vcl::TFont>()),
      m_FontDisabled(std::make_unique<vcl::TFont>()) {}

vcl::TFont* TRvTextObject::GetFont() const {
    // Each of the four states picks its own font. Any other state falls back to the base Font.
    switch (State()) {
    case ssHot:
        return m_FontHot.get();
    case ssPressed:
        return m_FontPressed.get();
    case ssFocused:
        return m_FontFocused.get();
    case ssDisabled:
        return m_FontDisabled.get();
    default:
        return Font();
    }
}

void TRvTextObject::Draw(vcl::TCanvas& canvas, const TRect& clipRect) {
    if (!HasArea(*this)) {
        return;
    }
    TRvDrawSwap swap(*this);
    // A swap happens only when the state font differs from the base Font; the colour is never
    // changed here.
    if (vcl::TFont* font = GetFont(); font != Font()) {
        swap.Use(font);
    }
    TRvSkinObject::Draw(canvas, clipRect);
}

void TRvTextObject::ChangeHue(int delta) {
    TRvSkinObject::ChangeHue(delta);
    // Every one of the four state fonts gets the same delta after the base class.
    for (vcl::TFont* font :
         {m_FontHot.get(), m_FontFocused.get(), m_FontPressed.get(), m_FontDisabled.get()}) {
        ShiftFontHue(*font, delta);
    }
}

void TRvTextObject::ChangeBrightness(int delta) {
    TRvSkinObject::ChangeBrightness(delta);
    for (vcl::TFont* font :
         {m_FontHot.get(), m_FontFocused.get(), m_FontPressed.get(), m_FontDisabled.get()}) {
        ShiftFontBrightness(*font, delta);
    }
}

void TRvTextObject::SetCharset(vcl::TFontCharset charset) {
    TRvSkinObject::SetCharset(charset);
    // The charset goes to all four state fonts, so switching state does not change the character
    // set.
    for (vcl::TFont* font :
         {m_FontHot.get(), m_FontFocused.get(), m_FontPressed.get(), m_FontDisabled.get()}) {
        font->SetCharset(charset);
    }
}

void TRvTextObject::Assign(const vcl::TPersistent* source) {
    TRvSkinObject::Assign(source);
    if (const auto* other = dynamic_cast<const TRvTextObject*>(source)) {
        m_FontHot->Assign(other->m_FontHot.get());
        m_FontFocused->Assign(other->m_FontFocused.get());
        m_FontPressed->Assign(other->m_FontPressed.get());
        m_FontDisabled->Assign(other->m_FontDisabled.get());
    }
}

// --- TRvLinkSkinObject --------------------------------------------------------------------------

const vcl::TMetaClass& TRvLinkSkinObject::StaticClass() {
    using C = TRvLinkSkinObject;
    static const vcl::TClassOf<C> meta(
        "TRvLinkSkinObject", &TRvSkinObject::StaticClass(), [](vcl::TPublisher<C>& p) {
            p.String("LinkControl", &C::LinkControl, &C::SetLinkControl);
        });
    return meta;
}

void TRvLinkSkinObject::Draw(vcl::TCanvas& canvas, const TRect& /*clipRect*/) {
    // Draws only in the design state, when visible and with an area. clipRect is ignored, and at
    // run time nothing at all is drawn.
    if (State() != ssDesign || !Visible() || !HasArea(*this)) {
        return;
    }
    // A white box with a black frame and the LinkControl text in italic black Arial, centred on
    // one line. The DrawText result is discarded.
    const TRect bounds = GetBoundsRect();
    FillRect(canvas, bounds, vcl::clWhite);
    DrawRect(canvas, bounds, vcl::clBlack);
    vcl::TFont font;
    font.SetName("Arial");
    font.SetStyle({vcl::fsItalic});
    font.SetColor(vcl::clBlack);
    canvas.SetFont(&font);
    static_cast<void>(DrawText(canvas, m_LinkControl, bounds,
                               win::DT_CENTER | win::DT_VCENTER | win::DT_SINGLELINE));
}

void TRvLinkSkinObject::Assign(const vcl::TPersistent* source) {
    TRvSkinObject::Assign(source);
    if (const auto* other = dynamic_cast<const TRvLinkSkinObject*>(source)) {
        m_LinkControl = other->m_LinkControl;
    }
}

// --- TRvActiveSkinObject ------------------------------------------------------------------------

const vcl::TMetaClass& TRvActiveSkinObject::StaticClass() {
    using C = TRvActiveSkinObject;
    static const vcl::TClassOf<C> meta(
        "TRvActiveSkinObject", &TRvSkinObject::StaticClass(), [](vcl::TPublisher<C>& p) {
            // The same ActiveColor and ActiveFont properties as TRvActiveObject, but with no
            // disabled font.
            p.Integer("ActiveColor", &C::ActiveColor, &C::SetActiveColor)
                .Idents(vcl::ColorIdents())
                .Default(0);
            p.Object("ActiveFont", vcl::TFont::StaticClass(), &C::ActiveFont);
        });
    return meta;
}

TRvActiveSkinObject::TRvActiveSkinObject(vcl::TComponent* owner)
    : TRvSkinObject(owner), m_ActiveFont(std::make_unique<vcl::TFont>()) {}

void TRvActiveSkinObject::Draw(vcl::TCanvas& canvas, const TRect& clipRect) {
    if (!HasArea(*this)) {
        return;
    }
    TRvDrawSwap swap(*this);
    // Only the focused and hot states swap. Pressed, disabled and an active window all draw with
    // the base settings, unlike TRvActiveObject.
    if (State() == ssFocused || State() == ssHot) {
        swap.Use(m_ActiveColor, m_ActiveFont.get());
    }
    TRvSkinObject::Draw(canvas, clipRect);
}

void TRvActiveSkinObject::ChangeHue(int delta) {
    TRvSkinObject::ChangeHue(delta);
    m_ActiveColor = ShiftColorHue(m_ActiveColor, delta);
    ShiftFontHue(*m_ActiveFont, delta);
}

void TRvActiveSkinObject::ChangeBrightness(int delta) {
    TRvSkinObject::ChangeBrightness(delta);
    m_ActiveColor = ShiftColorBrightness(m_ActiveColor, delta);
    ShiftFontBrightness(*m_ActiveFont, delta);
}

void TRvActiveSkinObject::Assign(const vcl::TPersistent* source) {
    TRvSkinObject::Assign(source);
    if (const auto* other = dynamic_cast<const TRvActiveSkinObject*>(source)) {
        m_ActiveColor = other->m_ActiveColor;
        m_ActiveFont->Assign(other->m_ActiveFont.get());
    }
}

// --- TRvColorButtonObject -----------------------------------------------------------------------

const vcl::TMetaClass& TRvColorButtonObject::StaticClass() {
    using C = TRvColorButtonObject;
    static const vcl::TClassOf<C> meta(
        "TRvColorButtonObject", &TRvSkinObject::StaticClass(), [](vcl::TPublisher<C>& p) {
            // Four colour-and-font pairs, one for each state Draw handles; each colour is
            // published with a default of 0.
            p.Integer("HotColor", &C::HotColor, &C::SetHotColor)
                .Idents(vcl::ColorIdents())
                .Default(0);
            p.Object("HotFont", vcl::TFont::StaticClass(), &C::HotFont);
            p.Integer("PressedColor", &C::PressedColor, &C::SetPressedColor)
                .Idents(vcl::ColorIdents())
                .Default(0);
            p.Object("PressedFont", vcl::TFont::StaticClass(), &C::PressedFont);
            p.Integer("FocusedColor", &C::FocusedColor, &C::SetFocusedColor)
                .Idents(vcl::ColorIdents())
                .Default(0);
            p.Object("FocusedFont", vcl::TFont::StaticClass(), &C::FocusedFont);
            p.Integer("DisabledColor", &C::DisabledColor, &C::SetDisabledColor)
                .Idents(vcl::ColorIdents())
                .Default(0);
            p.Object("DisabledFont", vcl::TFont::StaticClass(), &C::DisabledFont);
        });
    return meta;
}

TRvColorButtonObject::TRvColorButtonObject(vcl::TComponent* owner)
    : TRvSkinObject(owner), m_HotFont(std::make_unique<vcl::TFont>()),
      m_PressedFont(std::make_unique<vcl::TFont>()), m_FocusedFont(std::make_unique<vcl::TFont>()),
      m_DisabledFont(std::make_unique<vcl::TFont>()) {}

void TRvColorButtonObject::Draw(vcl::TCanvas& canvas, const TRect& clipRect) {
    if (!HasArea(*this)) {
        return;
    }
    TRvDrawSwap swap(*this);
    // Example: in ssPressed, m_PressedColor and m_PressedFont are used for this draw. A state not
    // listed here draws with the base settings unchanged.
    switch (State()) {
    case ssHot:
        swap.Use(m_HotColor, m_HotFont.get());
        break;
    case ssPressed:
        swap.Use(m_PressedColor, m_PressedFont.get());
        break;
    case ssFocused:
        swap.Use(m_FocusedColor, m_FocusedFont.get());
        break;
    case ssDisabled:
        swap.Use(m_DisabledColor, m_DisabledFont.get());
        break;
    default:
        break;
    }
    TRvSkinObject::Draw(canvas, clipRect);
}

void TRvColorButtonObject::Assign(const vcl::TPersistent* source) {
    TRvSkinObject::Assign(source);
    if (const auto* other = dynamic_cast<const TRvColorButtonObject*>(source)) {
        m_HotColor = other->m_HotColor;
        m_HotFont->Assign(other->m_HotFont.get());
        m_PressedColor = other->m_PressedColor;
        m_PressedFont->Assign(other->m_PressedFont.get());
        m_FocusedColor = other->m_FocusedColor;
        m_FocusedFont->Assign(other->m_FocusedFont.get());
        m_DisabledColor = other->m_DisabledColor;
        m_DisabledFont->Assign(other->m_DisabledFont.get());
    }
}

// --- TRvRollPanelObject -------------------------------------------------------------------------

const vcl::TMetaClass& TRvRollPanelObject::StaticClass() {
    using C = TRvRollPanelObject;
    static const vcl::TClassOf<C> meta(
        "TRvRollPanelObject", &TRvSkinObject::StaticClass(), [](vcl::TPublisher<C>& p) {
            // RollKind is published through RollKindInfo and RollValue as an integer, both with a
            // default of 0.
            p.Enum("RollKind", RollKindInfo(), &C::RollKind, &C::SetRollKind).Default(0);
            p.Integer("RollValue", &C::RollValue, &C::SetRollValue).Default(0);
        });
    return meta;
}

void TRvRollPanelObject::Assign(const vcl::TPersistent* source) {
    // Both roll fields are copied only from another TRvRollPanelObject; any other source sets just
    // the base part.
    TRvSkinObject::Assign(source);
    if (const auto* other = dynamic_cast<const TRvRollPanelObject*>(source)) {
        m_RollKind = other->m_RollKind;
        m_RollValue = other->m_RollValue;
    }
}

} // namespace vo
