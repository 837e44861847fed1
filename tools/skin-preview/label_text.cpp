/*
 * Creates the sheet's label font through GDI and measures or draws word-wrapped label text with
 * it. MeasureLabel and DrawLabel use the same kLabelFormat, so a rect sized by measuring wraps the
 * same way when the text is drawn into it. Each selects the font into the DC through a scope
 * object that lasts only for its own call.
 */
#include "tools/skin-preview/label_text.h"

#include "platform/win/gdi/dc_savers.h"
#include "platform/win/gdi/objects.h"
#include "platform/win/text/text.h"

namespace skin_preview {

namespace {

// A face every build machine has (fonts-dejavu-core), so sheets look alike everywhere.
constexpr char kLabelFace[] = "DejaVu Sans";
// DT_NOPREFIX keeps an ampersand in a title from being drawn as an underline under the next
// letter.
constexpr win::UINT kLabelFormat = win::DT_WORDBREAK | win::DT_NOPREFIX;

} // namespace

TLabelFont::TLabelFont(int height, int weight)
    : m_Object(reinterpret_cast<win::HGDIOBJ>(win::CreateFontA(
          -height, 0, 0, 0, weight, 0, 0, 0, win::DEFAULT_CHARSET, win::OUT_DEFAULT_PRECIS,
          win::CLIP_DEFAULT_PRECIS, win::ANTIALIASED_QUALITY, win::DEFAULT_PITCH, kLabelFace))) {}

// CreateFontA returns null when it fails, so only a font that was actually created is deleted.
TLabelFont::~TLabelFont() {
    if (m_Object != nullptr) {
        win::DeleteObject(m_Object);
    }
}

win::SIZE MeasureLabel(win::HDC dc, const TLabelFont& font, std::string_view text, int wrapWidth) {
    const gdi_scope::SelectedObject selected(dc, font.Object());
    // With DT_CALCRECT, DrawText only measures: it keeps the width at wrapWidth for breaking lines
    // and moves the bottom down to fit them, drawing nothing.
    win::RECT rect{0, 0, wrapWidth, 0};
    win::DrawTextA(dc, text.data(), static_cast<int>(text.size()), &rect,
                   kLabelFormat | win::DT_CALCRECT);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

void DrawLabel(win::HDC dc, const TLabelFont& font, std::string_view text, const win::RECT& rect,
               win::COLORREF colour, win::UINT format) {
    const gdi_scope::SelectedObject selected(dc, font.Object());
    const gdi_scope::TextColor textColour(dc, colour);
    const gdi_scope::BkMode mode(dc, win::TRANSPARENT);
    // DrawTextA takes a non-const rect, so the const input is copied first.
    win::RECT box = rect;
    win::DrawTextA(dc, text.data(), static_cast<int>(text.size()), &box, kLabelFormat | format);
}

} // namespace skin_preview
