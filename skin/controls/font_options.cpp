/*
 * Holds the font adjustments a control layers onto a font it is given, and publishes them as
 * streamable properties. Every setter goes through Store, which writes the field and calls the
 * change callback only when the value really differs. Assign copies all fields at once and calls
 * the callback a single time. ApplyOptions then layers the stored values onto a font.
 */
#include "skin/controls/font_options.h"

#include "platform/vcl/graphics.h"

namespace vo {

const vcl::TMetaClass& TVoFontOptions::StaticClass() {
    // Built once, on the first call. A default of 0 leaves a false or zero value out of the
    // stream, FontName is written only when it is not empty, and FontColor streams with colour
    // identifiers and is left out when it is clNone.
    static const vcl::TClassOf<TVoFontOptions> meta(
        "TVoFontOptions", &vcl::TPersistent::StaticClass(), [](vcl::TPublisher<TVoFontOptions>& p) {
            p.Bool("Bold", &TVoFontOptions::Bold, &TVoFontOptions::SetBold).Default(0);
            p.Bool("Italic", &TVoFontOptions::Italic, &TVoFontOptions::SetItalic).Default(0);
            p.Integer("SizeDelta", &TVoFontOptions::SizeDelta, &TVoFontOptions::SetSizeDelta)
                .Default(0);
            p.Bool("Underline", &TVoFontOptions::Underline, &TVoFontOptions::SetUnderline)
                .Default(0);
            p.Bool("StrikeOut", &TVoFontOptions::StrikeOut, &TVoFontOptions::SetStrikeOut)
                .Default(0);
            p.String("FontName", &TVoFontOptions::FontName, &TVoFontOptions::SetFontName)
                .Stored([](const vcl::TObject& o) {
                    return !static_cast<const TVoFontOptions&>(o).FontName().empty();
                });
            p.Integer("FontColor", &TVoFontOptions::FontColor, &TVoFontOptions::SetFontColor)
                .Idents(vcl::ColorIdents())
                .Default(vcl::clNone);
        });
    return meta;
}

// Setting the value a field already holds does nothing, so repeated equal writes fire no callback.
template <class T> void TVoFontOptions::Store(T& field, const T& value) {
    if (field == value) {
        return;
    }
    field = value;
    Changed();
}

// A form built with the default constructor has no callback, so changes are then silent.
void TVoFontOptions::Changed() const {
    if (m_OnChange) {
        m_OnChange();
    }
}

void TVoFontOptions::SetBold(bool value) {
    Store(m_Bold, value);
}
void TVoFontOptions::SetItalic(bool value) {
    Store(m_Italic, value);
}
void TVoFontOptions::SetSizeDelta(int value) {
    Store(m_SizeDelta, value);
}
void TVoFontOptions::SetUnderline(bool value) {
    Store(m_Underline, value);
}
void TVoFontOptions::SetStrikeOut(bool value) {
    Store(m_StrikeOut, value);
}
void TVoFontOptions::SetFontName(const std::string& value) {
    Store(m_FontName, value);
}
void TVoFontOptions::SetFontColor(vcl::TColor value) {
    Store(m_FontColor, value);
}

void TVoFontOptions::ApplyOptions(vcl::TFont* font) const {
    if (font == nullptr) {
        return;
    }
    // Starts from the font's current style and only includes flags, so a false option never clears
    // a style the font already has.
    vcl::TFontStyles style = font->Style();
    if (m_Bold) {
        style.Include(vcl::fsBold);
    }
    if (m_Italic) {
        style.Include(vcl::fsItalic);
    }
    if (m_Underline) {
        style.Include(vcl::fsUnderline);
    }
    if (m_StrikeOut) {
        style.Include(vcl::fsStrikeOut);
    }
    font->SetStyle(style);
    if (m_SizeDelta != 0) {
        // Relative to the font's size: a 9-point font with a delta of 2 becomes 11, and a negative
        // delta shrinks it.
        font->SetSize(font->Size() + m_SizeDelta);
    }
    if (!m_FontName.empty()) {
        font->SetName(m_FontName);
    }
    // clNone means keep the font's own colour.
    if (m_FontColor != vcl::clNone) {
        font->SetColor(m_FontColor);
    }
}

void TVoFontOptions::Assign(const vcl::TPersistent* source) {
    const auto* other = dynamic_cast<const TVoFontOptions*>(source);
    // Any other source type goes to the base class's Assign.
    if (other == nullptr) {
        vcl::TPersistent::Assign(source);
        return;
    }
    m_Bold = other->m_Bold;
    m_Italic = other->m_Italic;
    m_SizeDelta = other->m_SizeDelta;
    m_Underline = other->m_Underline;
    m_StrikeOut = other->m_StrikeOut;
    m_FontName = other->m_FontName;
    m_FontColor = other->m_FontColor;
    // Fires once for the whole copy, even when every field was already equal.
    Changed();
}

} // namespace vo
