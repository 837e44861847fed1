// The colour and font tables of a skin derived from its objects, for skins that store none.
#include "platform/vcl/sysutils.h"
#include "skin/rv3/bitmap_objects.h"
#include "skin/rv3/skin_source.h"
#include "skin/rv3/skin_subclasses.h"

#include <initializer_list>
#include <utility>

namespace vo {
namespace {

using TFontState = std::pair<TvoThemeFont, TRvState>;

// Lets lookups chain: a missing parent gives nullptr instead of raising, and later steps skip it.
TRvSkinObject* Within(TRvSkinObject* object, std::string_view name) {
    return object != nullptr ? object->FindObjectByName(name) : nullptr;
}

TRvSkinObject* KindWithin(TRvSkinObject* object, TRvKind kind) {
    return object != nullptr ? object->FindObjectByKind(kind) : nullptr;
}

// A null object leaves every listed entry unchanged. Otherwise all the ids get the same colour,
// the object's Color().
void SetColors(TvoThemeColors& colors, const TRvSkinObject* object,
               std::initializer_list<TvoThemeColor> ids) {
    if (object == nullptr) {
        return;
    }
    for (TvoThemeColor id : ids) {
        colors.SetColor(id, object->Color());
    }
}

// Like SetColors. Each entry is filled by FillFont with its own state, so one object can feed
// several fonts.
void SetFonts(TvoThemeFonts& fonts, const TRvSkinObject* object,
              std::initializer_list<TFontState> entries) {
    if (object == nullptr) {
        return;
    }
    for (const auto& [id, state] : entries) {
        FillFont(*fonts.GetFont(id), *object, state);
    }
}

} // namespace

// Starts from the object's GetFont, then replaces it by type. The else-if chain means only the
// first matching cast applies. Example: a TRvTextObject in ssPressed gets FontPressed, a
// TRvActiveBitmap in ssPressed keeps GetFont, and any object in ssNormal keeps GetFont.
void FillFont(vcl::TFont& font, const TRvSkinObject& object, TRvState state) {
    font.Assign(object.GetFont());
    const bool hotOrFocused = state == ssHot || state == ssFocused;
    if (const auto* active = dynamic_cast<const TRvActiveObject*>(&object)) {
        if (hotOrFocused) {
            font.Assign(active->ActiveFont());
        } else if (state == ssDisabled) {
            font.Assign(active->DisabledFont());
        }
    } else if (const auto* bitmap = dynamic_cast<const TRvActiveBitmap*>(&object)) {
        if (hotOrFocused) {
            font.Assign(bitmap->ActiveFont());
        }
    } else if (const auto* text = dynamic_cast<const TRvTextObject*>(&object)) {
        switch (state) {
        case ssHot:
            font.Assign(text->FontHot());
            break;
        case ssPressed:
            font.Assign(text->FontPressed());
            break;
        case ssFocused:
            font.Assign(text->FontFocused());
            break;
        case ssDisabled:
            font.Assign(text->FontDisabled());
            break;
        default:
            break;
        }
    }
}

// Reads colours and fonts from named skin objects. A missing object leaves its entries as they
// were, except that qtcBorder is always black, qtcHint falls back to clInfoBk, and the two
// window-text fonts are always set to fixed values.
void TRvSkinSource::FillColorsAndFonts() {
    TvoThemeColors& colors = *m_Colors;
    TRvSkinObject* form = GetObjectByName("form");
    // Looked up by kind inside the form, so a skin without a "form" object also gets no title
    // colours or caption fonts.
    TRvSkinObject* title = KindWithin(form, skTitle);
    TRvSkinObject* button = GetObjectByName("button");
    TRvSkinObject* edit = GetObjectByName("edit");
    SetColors(colors, form, {qtcWindow});
    SetColors(colors, title, {qtcCaptionNormal, qtcCaptionInactive});
    SetColors(colors, KindWithin(form, skLeft), {qtcWindowBorder});
    SetColors(colors, GetObjectByName("listbox"), {qtcList, qtcTree});
    SetColors(colors, GetObjectByName("grid"), {qtcGrid});
    colors.SetColor(qtcBorder, vcl::clBlack);
    SetColors(colors, GetObjectByName("container"), {qtcPanelNormal, qtcPanelDisabled});
    SetColors(
        colors, button,
        {qtcButtonNormal, qtcButtonHot, qtcButtonPressed, qtcButtonFocused, qtcButtonDisabled});
    // The selection colour is set only when an edit object exists, like the other edit colours.
    if (edit != nullptr) {
        SetColors(colors, edit, {qtcEditNormal, qtcEditHot, qtcEditFocused, qtcEditDisabled});
        colors.SetColor(qtcEditSelection, vcl::clHighlight);
    }
    const TRvSkinObject* hint = GetObjectByName("hint");
    colors.SetColor(qtcHint, hint != nullptr ? hint->Color() : vcl::clInfoBk);

    TvoThemeFonts& fonts = *m_Fonts;
    // The active caption takes the focused font and the inactive caption takes the normal one.
    SetFonts(fonts, title, {{qtfCaptionTextNormal, ssFocused}, {qtfCaptionTextInactive, ssNormal}});
    SetFonts(fonts, Within(button, "text"),
             {{qtfButtonTextNormal, ssNormal},
              {qtfButtonTextPressed, ssPressed},
              {qtfButtonTextHot, ssHot},
              {qtfButtonTextFocused, ssFocused},
              {qtfButtonTextDisabled, ssDisabled}});
    SetFonts(fonts, Within(GetObjectByName("checkbox"), "text"),
             {{qtfCheckBoxTextNormal, ssNormal},
              {qtfCheckBoxTextPressed, ssPressed},
              {qtfCheckBoxTextHot, ssHot},
              {qtfCheckBoxTextFocused, ssFocused},
              {qtfCheckBoxTextDisabled, ssDisabled}});
    SetFonts(fonts, Within(GetObjectByName("radiobutton"), "text"),
             {{qtfRadioButtonTextNormal, ssNormal},
              {qtfRadioButtonTextPressed, ssPressed},
              {qtfRadioButtonTextHot, ssHot},
              {qtfRadioButtonTextFocused, ssFocused},
              {qtfRadioButtonTextDisabled, ssDisabled}});
    SetFonts(fonts, Within(GetObjectByName("groupbox"), "caption"),
             {{qtfGroupBoxTextNormal, ssNormal}, {qtfGroupBoxTextDisabled, ssDisabled}});
    // Fixed values that no skin object can change.
    for (TvoThemeFont id : {qtfWindowTextNormal, qtfWindowTextDisabled}) {
        vcl::TFont* font = fonts.GetFont(id);
        font->SetName("Tahoma");
        font->SetSize(8);
        font->SetColor(vcl::clBlack);
        font->SetStyle({});
    }
    // The if is needed because qtfEditBoxTextSelected is changed right after, and that font must
    // not be touched when there is no edit text object.
    if (TRvSkinObject* text = Within(edit, "text")) {
        SetFonts(fonts, text,
                 {{qtfEditBoxTextNormal, ssNormal},
                  {qtfEditBoxTextFocused, ssFocused},
                  {qtfEditBoxTextHot, ssHot},
                  {qtfEditBoxTextDisabled, ssDisabled},
                  {qtfEditBoxTextSelected, ssNormal}});
        // The selected font starts from the normal-state font; only its colour is changed to
        // white.
        fonts.GetFont(qtfEditBoxTextSelected)->SetColor(vcl::clWhite);
    }
    // Hot and focused list items use the normal font; only selected items take the focused one.
    SetFonts(fonts, Within(GetObjectByName("listbox"), "item"),
             {{qtfListItemTextNormal, ssNormal},
              {qtfListItemTextHot, ssNormal},
              {qtfListItemTextSelected, ssFocused},
              {qtfListItemTextFocused, ssNormal},
              {qtfListItemTextDisabled, ssDisabled}});
    TRvSkinObject* menuBar = GetObjectByName("menubar");
    SetFonts(fonts, Within(menuBar, "item"),
             {{qtfMenuItemTextNormal, ssNormal},
              {qtfMenuItemTextSelected, ssFocused},
              {qtfMenuItemTextHot, ssHot},
              {qtfMenuItemTextDisabled, ssDisabled}});
    SetFonts(fonts, Within(menuBar, "toolbaritem"),
             {{qtfToolItemTextNormal, ssNormal},
              {qtfToolItemTextSelected, ssFocused},
              {qtfToolItemTextHot, ssHot},
              {qtfToolItemTextDisabled, ssDisabled}});
    if (TRvSkinObject* item = Within(GetObjectByName("popupmenu"), "item")) {
        SetFonts(fonts, item,
                 {{qtfPopupMenuItemTextNormal, ssNormal},
                  {qtfPopupMenuItemTextSelected, ssFocused},
                  {qtfPopupMenuItemTextHot, ssHot},
                  {qtfPopupMenuItemTextDisabled, ssDisabled}});
        // Set after FillFont, so gray replaces whatever colour the disabled font of the item
        // carried.
        fonts.GetFont(qtfPopupMenuItemTextDisabled)->SetColor(vcl::clGray);
    }
}

} // namespace vo
