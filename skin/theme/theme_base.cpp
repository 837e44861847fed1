// TvoTheme: construction, assignment, the base defaults of the tables with their hue and
// brightness shift, storage, and the base answers of the defined, transparency, geometry and
// object queries.
#include "skin/theme/Vo_theme.h"

#include "skin/bitmap/Vo_bitmap.h"

namespace vo {

namespace {

// The colour is made an opaque TvoColor (alpha 255), its hue is changed by `hue` through
// ChangeHue, and the result is turned back into a VCL colour. The colour tables and the font
// colours both go through this helper.
vcl::TColor ShiftHue(vcl::TColor color, int hue) {
    const TvoColor shifted = ChangeHue(voColor(static_cast<TColor>(color), 255), hue);
    return static_cast<vcl::TColor>(voColorToColor(shifted));
}

// This is the same round trip as ShiftHue, but through ChangeBrightness. The shift is narrowed to
// std::int16_t, so only brightness values within -32768..32767 reach ChangeBrightness unchanged.
vcl::TColor ShiftBrightness(vcl::TColor color, int brightness) {
    const TvoColor shifted = ChangeBrightness(voColor(static_cast<TColor>(color), 255),
                                              static_cast<std::int16_t>(brightness));
    return static_cast<vcl::TColor>(voColorToColor(shifted));
}

// One row of the base colour table: the entry, and the colour it takes before ResetThemeColors
// applies the hue and brightness shift.
struct ColorDefault {
    TvoThemeColor id;
    vcl::TColor color;
};

// qtcBorder is left as it is.
constexpr ColorDefault kColorDefaults[] = {
    {qtcCaptionNormal, vcl::clBlue},
    {qtcCaptionInactive, vcl::clSilver},
    {qtcWindowBorder, vcl::clGray},
    {qtcWindow, vcl::clSilver},
    {qtcPanelNormal, vcl::clBtnFace},
    {qtcPanelDisabled, vcl::clBtnFace},
    {qtcButtonNormal, vcl::clBtnFace},
    {qtcButtonHot, vcl::clBtnFace},
    {qtcButtonPressed, vcl::clBtnFace},
    {qtcButtonFocused, vcl::clBtnFace},
    {qtcButtonDisabled, vcl::clBtnFace},
    {qtcEditNormal, vcl::clWindow},
    {qtcEditHot, vcl::clWindow},
    {qtcEditFocused, vcl::clWindow},
    {qtcEditDisabled, vcl::clBtnFace},
    {qtcEditSelection, vcl::clHighlight},
    {qtcHint, vcl::clInfoBk},
    {qtcList, vcl::clWindow},
    {qtcTree, vcl::clWindow},
    {qtcGrid, vcl::clWindow},
    {qtcBarDock, vcl::clBtnFace},
};

// One row of the base font table: the size in points as passed to SetSize, whether the style is
// bold, and the colour before the shift. ResetThemeFonts sets the face to Tahoma for every row.
struct FontDefault {
    TvoThemeFont id;
    int size;
    bool bold;
    vcl::TColor color;
};

// Entries not listed keep what they have.
constexpr FontDefault kFontDefaults[] = {
    {qtfCaptionTextNormal, 10, true, vcl::clWhite},
    {qtfCaptionTextInactive, 10, true, vcl::clSilver},
    {qtfSmCaptionTextNormal, 8, true, vcl::clWhite},
    {qtfSmCaptionTextInactive, 8, true, vcl::clSilver},
    {qtfStaticTextNormal, 8, false, vcl::clBlack},
    {qtfStaticTextHot, 8, false, vcl::clBlack},
    {qtfStaticTextFocused, 8, false, vcl::clBlack},
    {qtfStaticTextDisabled, 8, false, vcl::clBlack},
    {qtfButtonTextNormal, 8, false, vcl::clBlack},
    {qtfButtonTextPressed, 8, false, vcl::clBlack},
    {qtfButtonTextHot, 8, false, vcl::clBlack},
    {qtfButtonTextFocused, 8, false, vcl::clBlack},
    {qtfCheckBoxTextNormal, 8, false, vcl::clBlack},
    {qtfCheckBoxTextPressed, 8, false, vcl::clBlack},
    {qtfCheckBoxTextHot, 8, false, vcl::clBlack},
    {qtfCheckBoxTextFocused, 8, false, vcl::clBlack},
    {qtfCheckBoxTextDisabled, 8, false, vcl::clBlack},
    {qtfRadioButtonTextNormal, 8, false, vcl::clBlack},
    {qtfRadioButtonTextPressed, 8, false, vcl::clBlack},
    {qtfRadioButtonTextHot, 8, false, vcl::clBlack},
    {qtfRadioButtonTextFocused, 8, false, vcl::clBlack},
    {qtfRadioButtonTextDisabled, 8, false, vcl::clBlack},
    {qtfGroupBoxTextNormal, 8, false, vcl::clBlack},
    {qtfWindowTextNormal, 8, false, vcl::clBlack},
    {qtfEditBoxTextNormal, 8, false, vcl::clBlack},
    {qtfEditBoxTextFocused, 8, false, vcl::clBlack},
    {qtfEditBoxTextHot, 8, false, vcl::clBlack},
    {qtfHeaderSectionTextHot, 8, false, vcl::clBlack},
    {qtfButtonTextDisabled, 8, false, vcl::clBtnShadow},
    {qtfGroupBoxTextDisabled, 8, false, vcl::clBtnShadow},
    {qtfWindowTextDisabled, 8, false, vcl::clBtnShadow},
    {qtfEditBoxTextDisabled, 8, false, vcl::clBtnShadow},
    {qtfMenuItemTextDisabled, 8, false, vcl::clBtnShadow},
    {qtfToolItemTextDisabled, 8, false, vcl::clBtnShadow},
    {qtfPopupMenuItemTextDisabled, 8, false, vcl::clBtnShadow},
    {qtfEditBoxTextSelected, 8, false, vcl::clWhite},
};

// Shrinks a rectangle by dx on the left and right and by dy on the top and bottom, with no
// clamping. For example, {0, 0, 100, 50} with (10, 13) gives {10, 13, 90, 37}, and a rectangle
// narrower than 2 * dx comes out with left greater than right.
TRect Inset(const TRect& r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.right - dx, r.bottom - dy};
}

} // namespace

// A function-local static built on the first call, named "TvoTheme", with TPersistent's metaclass
// as its parent. As a TvoThemeClassOf<TvoTheme>, it answers NewTheme with a fresh TvoTheme and
// answers the class queries with TvoTheme's static functions.
const TvoThemeClass& TvoTheme::StaticClass() {
    static const TvoThemeClassOf<TvoTheme> meta("TvoTheme", &vcl::TPersistent::StaticClass());
    return meta;
}

// A derived theme whose ResetTheme does more calls it again at the end of its own constructor:
// while this constructor runs, the theme is still only a TvoTheme.
TvoTheme::TvoTheme()
    : m_Colors(std::make_unique<TvoThemeColors>(this)),
      m_Fonts(std::make_unique<TvoThemeFonts>(this)),
      m_SysColors(std::make_unique<TvoThemeSysColors>(this)),
      m_Drawing(std::make_unique<TvoThemeDrawing>(this)),
      m_Metrics(std::make_unique<TvoThemeMetrics>(this)),
      m_Options(std::make_unique<TvoThemeOptions>(this)) {
    // All six helper objects and the defaulted members (hue 0, brightness 0, default density)
    // exist before the body runs. So this first reset applies no hue or brightness change to the
    // colour tables and fits the fonts to the default density.
    ResetTheme();
}

// The members are destroyed in reverse declaration order, so the options, metrics, drawing and
// system-colour objects go before the fonts and colours.
TvoTheme::~TvoTheme() = default;

std::unique_ptr<TvoTheme> TvoTheme::CreateCopy() const {
    // The lookup goes by the runtime class name, so a registered derived theme is copied as that
    // derived class.
    const TvoThemeClass* themeClass = GetThemeClass(ClassName());
    if (themeClass == nullptr) {
        return nullptr;
    }
    // NewTheme builds the copy through its default constructor, which already runs a reset; Assign
    // then overwrites the name, tables, options and density. TvoTheme::Assign copies neither hue
    // nor brightness, so the copy reports 0 for both while holding the source's shifted tables.
    std::unique_ptr<TvoTheme> copy = themeClass->NewTheme();
    copy->Assign(this);
    return copy;
}

void TvoTheme::ChangeThemeHue(int hue) {
    // An unchanged hue returns before the reset, so repeating the same value rebuilds nothing.
    if (hue == m_Hue) {
        return;
    }
    // Stored before the reset because all three table resets read m_Hue. Entries restored from the
    // default lists are shifted from their defaults, so after hue 30 and then hue 40 they carry a
    // shift of 40, not 70. Entries missing from those lists, and every system-colour row, are
    // shifted again from their current value.
    m_Hue = hue;
    ResetTheme();
}

void TvoTheme::ChangeThemeBrightness(int brightness) {
    if (brightness == m_Brightness) {
        return;
    }
    // Stored before the reset because the reset reads m_Brightness. The same split between listed
    // entries, shifted from their defaults, and the rest, shifted again, applies here as for the
    // hue.
    m_Brightness = brightness;
    ResetTheme();
}

void TvoTheme::ChangeThemeHueAndBrightness(int hue, int brightness) {
    // Both values change under one reset instead of the two that separate hue and brightness calls
    // would run. The reset is skipped only when neither value changes.
    if (hue == m_Hue && brightness == m_Brightness) {
        return;
    }
    m_Hue = hue;
    m_Brightness = brightness;
    ResetTheme();
}

void TvoTheme::Assign(const vcl::TPersistent* source) {
    // A source that is not a theme goes to TPersistent::Assign. A theme assigned to itself returns
    // at once and copies nothing.
    const auto* theme = dynamic_cast<const TvoTheme*>(source);
    if (theme == nullptr) {
        vcl::TPersistent::Assign(source);
        return;
    }
    if (theme == this) {
        return;
    }
    // Copied: the instance name, the colour, system-colour and font tables, the options, and the
    // font density. Not copied: hue, brightness, file name, and the drawing and metrics objects,
    // which keep pointing at their own theme.
    m_ThemeName = theme->m_ThemeName;
    m_Colors->Assign(*theme->m_Colors);
    m_SysColors->Assign(*theme->m_SysColors);
    m_Fonts->Assign(*theme->m_Fonts);
    m_Options->Assign(*theme->m_Options);
    m_FontPixelsPerInch = theme->m_FontPixelsPerInch;
}

void TvoTheme::SetFontPixelsPerInch(int pixelsPerInch) {
    // A non-positive density is ignored, and so is one equal to the current value; in both cases
    // the fonts are neither reset nor refitted.
    if (pixelsPerInch <= 0 || pixelsPerInch == m_FontPixelsPerInch) {
        return;
    }
    m_FontPixelsPerInch = pixelsPerInch;
    // Only the font table depends on the density: it is read again from the theme's own fonts
    // and fitted, while a skin's objects and images stay as they are (a whole reset would copy
    // them all once more).
    ResetThemeFonts();
    // Fitting follows the font reset so that it scales the sizes the reset has just set.
    FitFontsToDensity();
}

// Heights scale as a form's fonts do, so that a theme's caption keeps its size beside the
// control's own text on a denser screen.
void TvoTheme::FitFontsToDensity() {
    // Each font is scaled from its own density to m_FontPixelsPerInch with MulDiv: a height of -12
    // at 96 becomes -18 at 144. Fonts already at the target density are skipped, so a second pass
    // changes nothing.
    for (int i = 0; i < kThemeFontCount; ++i) {
        vcl::TFont* font = m_Fonts->GetFont(static_cast<TvoThemeFont>(i));
        if (font->PixelsPerInch() != m_FontPixelsPerInch) {
            font->SetHeight(
                vcl::MulDiv(font->Height(), m_FontPixelsPerInch, font->PixelsPerInch()));
            // The font's density is updated along with its height, so a later pass does not scale
            // it again.
            font->SetPixelsPerInch(m_FontPixelsPerInch);
        }
    }
}

void TvoTheme::ResetThemeColors() {
    // First pass: each listed entry gets its base colour. qtcBorder, and any other entry missing
    // from kColorDefaults, keeps its current value.
    for (const ColorDefault& entry : kColorDefaults) {
        m_Colors->SetColor(entry.id, entry.color);
    }
    // Second pass over every entry from 0 to kThemeColorCount - 1: hue first, then brightness,
    // each skipped when zero. With both at zero, no colour goes through the TvoColor round trip.
    for (int i = 0; i < kThemeColorCount; ++i) {
        const auto id = static_cast<TvoThemeColor>(i);
        vcl::TColor color = m_Colors->GetColor(id);
        if (m_Hue != 0) {
            color = ShiftHue(color, m_Hue);
        }
        if (m_Brightness != 0) {
            color = ShiftBrightness(color, m_Brightness);
        }
        m_Colors->SetColor(id, color);
    }
}

void TvoTheme::ResetThemeSysColors() {
    // The system-colour rows have no default list. Each row is read, shifted by hue and then
    // brightness when those are nonzero, and written back, so every reset with a nonzero shift
    // lands on top of the previous one.
    for (int row = 0; row < kThemeSysColorCount; ++row) {
        vcl::TColor color = m_SysColors->GetRow(row);
        if (m_Hue != 0) {
            color = ShiftHue(color, m_Hue);
        }
        if (m_Brightness != 0) {
            color = ShiftBrightness(color, m_Brightness);
        }
        m_SysColors->SetRow(row, color);
    }
}

void TvoTheme::ResetThemeFonts() {
    // Listed fonts get the Tahoma face, their size, bold or no style, and their base colour. Fonts
    // not listed keep their previous face, size, style and colour.
    for (const FontDefault& entry : kFontDefaults) {
        vcl::TFont* font = m_Fonts->GetFont(entry.id);
        font->SetName("Tahoma");
        font->SetSize(entry.size);
        font->SetStyle(entry.bold ? vcl::TFontStyles{vcl::fsBold} : vcl::TFontStyles{});
        font->SetColor(entry.color);
    }
    // Unlike the colour tables, fonts are recoloured even by a zero shift.
    for (int i = 0; i < kThemeFontCount; ++i) {
        vcl::TFont* font = m_Fonts->GetFont(static_cast<TvoThemeFont>(i));
        // Both shifts are applied unconditionally, hue then brightness, as in the colour tables.
        // The colour of an unlisted font is therefore shifted again on every reset.
        font->SetColor(ShiftBrightness(ShiftHue(font->Color(), m_Hue), m_Brightness));
    }
}

void TvoTheme::SetFontForObject(vcl::TFont& font, TvoThemeFont id, const std::string&) {
    // The object name is ignored: the font is assigned from the theme's table entry for `id`.
    font.Assign(m_Fonts->GetFont(id));
}

bool TvoTheme::LoadFromStream(vcl::TStream&) {
    // The base theme has no storage format. Every load and save here answers false, meaning
    // nothing was read or written, and the stream or file is not touched.
    return false;
}

bool TvoTheme::SaveToStream(vcl::TStream&) {
    return false;
}

bool TvoTheme::LoadFromFile(const std::string&) {
    return false;
}

bool TvoTheme::SaveToFile(const std::string&) {
    return false;
}

void TvoTheme::ResetTheme() {
    // Fitting must follow the font reset. The colour and system-colour resets only read hue and
    // brightness and do not depend on the fonts.
    ResetThemeColors();
    ResetThemeSysColors();
    ResetThemeFonts();
    FitFontsToDensity();
}

// --- Defined and transparent ---

// clang-format off
bool TvoTheme::IsWindowDefined(TvoWindowSubclass, const std::string&) { return false; }
// The base theme defines no element kind, so each Is...Defined query answers false. GetMargin,
// which asks IsWindowDefined, therefore gives zero margins for a plain TvoTheme.
bool TvoTheme::IsHintDefined(TvoHintSubclass, const std::string&) { return false; }
bool TvoTheme::IsLabelDefined(TvoLabelSubclass, const std::string&) { return false; }
// Labels, checks, tracks, groups and tabs are transparent in the base; every other kind with a
// transparency query answers false.
bool TvoTheme::IsLabelTransparent(TvoLabelSubclass, const std::string&) { return true; }
bool TvoTheme::IsPanelDefined(TvoPanelSubclass, const std::string&) { return false; }
bool TvoTheme::IsPanelTransparent(TvoPanelSubclass, const std::string&) { return false; }
bool TvoTheme::IsButtonDefined(TvoButtonSubclass, const std::string&) { return false; }
bool TvoTheme::IsButtonTransparent(TvoButtonSubclass, const std::string&) { return false; }
bool TvoTheme::IsCheckDefined(TvoCheckSubclass, const std::string&) { return false; }
// Checks are transparent, like labels.
bool TvoTheme::IsCheckTransparent(TvoCheckSubclass, const std::string&) { return true; }
bool TvoTheme::IsSplitterDefined(TvoSplitterSubclass, const std::string&) { return false; }
bool TvoTheme::IsSplitterTransparent(TvoSplitterSubclass, const std::string&) { return false; }
bool TvoTheme::IsScrollDefined(TvoScrollSubclass, const std::string&) { return false; }
bool TvoTheme::IsScrollTransparent(TvoScrollSubclass, const std::string&) { return false; }
bool TvoTheme::IsProgressDefined(TvoProgressSubclass, const std::string&) { return false; }
bool TvoTheme::IsProgressTransparent(TvoProgressSubclass, const std::string&) { return false; }
bool TvoTheme::IsTrackDefined(TvoTrackSubclass, const std::string&) { return false; }
// Tracks are transparent.
bool TvoTheme::IsTrackTransparent(TvoTrackSubclass, const std::string&) { return true; }
bool TvoTheme::IsHeaderDefined(TvoHeaderSubclass, const std::string&) { return false; }
bool TvoTheme::IsHeaderTransparent(TvoHeaderSubclass, const std::string&) { return false; }
bool TvoTheme::IsStatusDefined(TvoStatusSubclass, const std::string&) { return false; }
bool TvoTheme::IsStatusTransparent(TvoStatusSubclass, const std::string&) { return false; }
bool TvoTheme::IsEditDefined(TvoEditSubclass, const std::string&) { return false; }
bool TvoTheme::IsEditTransparent(TvoEditSubclass, const std::string&) { return false; }
bool TvoTheme::IsGroupDefined(TvoGroupSubclass, const std::string&) { return false; }
// Groups are transparent.
bool TvoTheme::IsGroupTransparent(TvoGroupSubclass, const std::string&) { return true; }
bool TvoTheme::IsMemoDefined(TvoMemoSubclass, const std::string&) { return false; }
bool TvoTheme::IsMemoTransparent(TvoMemoSubclass, const std::string&) { return false; }
bool TvoTheme::IsBoxDefined(TvoBoxSubclass, const std::string&) { return false; }
bool TvoTheme::IsBoxTransparent(TvoBoxSubclass, const std::string&) { return false; }
bool TvoTheme::IsMenuDefined(TvoMenuSubclass, const std::string&) { return false; }
bool TvoTheme::IsMenuTransparent(TvoMenuSubclass, const std::string&) { return false; }
bool TvoTheme::IsDockDefined(TvoDockSubclass, const std::string&) { return false; }
bool TvoTheme::IsToolDefined(TvoToolSubclass, const std::string&) { return false; }
bool TvoTheme::IsBarDockDefined(TvoBarDockSubclass, const std::string&) { return false; }
bool TvoTheme::IsBarDefined(TvoBarSubclass, const std::string&) { return false; }
bool TvoTheme::IsBarTransparent(TvoBarSubclass, const std::string&) { return false; }
bool TvoTheme::IsTabDefined(TvoTabSubclass, const std::string&) { return false; }
// Tabs are transparent.
bool TvoTheme::IsTabTransparent(TvoTabSubclass, const std::string&) { return true; }
bool TvoTheme::IsListDefined(TvoListSubclass, const std::string&) { return false; }
bool TvoTheme::IsListTransparent(TvoListSubclass, const std::string&) { return false; }
bool TvoTheme::IsTreeDefined(TvoTreeSubclass, const std::string&) { return false; }
bool TvoTheme::IsTreeTransparent(TvoTreeSubclass, const std::string&) { return false; }
bool TvoTheme::IsGridDefined(TvoGridSubclass, const std::string&) { return false; }
bool TvoTheme::IsGridTransparent(TvoGridSubclass, const std::string&) { return false; }
// clang-format on

// --- Client rectangles and sizes ---

TRect TvoTheme::WindowGetClientRect(TvoWindowSubclass, const TRect& r, const std::string&) {
    // A fixed frame of 4 pixels on the left, right and bottom and 22 on top: {0, 0, 400, 400}
    // gives {4, 22, 396, 396}.
    return {r.left + 4, r.top + 22, r.right - 4, r.bottom - 4};
}

TRect TvoTheme::HintGetClientRect(TvoHintSubclass, TCanvas&, const TvoHintInfo& info,
                                  const std::string&) {
    // The hint area is 10 pixels in from each side and 13 from the top and bottom; the canvas is
    // unused.
    return Inset(info.Rect, 10, 13);
}

TRect TvoTheme::PanelGetClientRect(TvoPanelSubclass, const TvoPanelInfo& info, const std::string&) {
    // Panels, progress bars, groups, memos, boxes, docks, bars and tabs report their whole
    // rectangle as the client area.
    return info.Rect;
}

TRect TvoTheme::ProgressGetClientRect(TvoProgressSubclass, const TvoProgressInfo& info,
                                      const std::string&) {
    return info.Rect;
}

TRect TvoTheme::StatusGetClientRect(TvoStatusSubclass, const TvoStatusInfo& info,
                                    const std::string&) {
    // Status bars are inset 5 pixels horizontally and 2 vertically.
    return Inset(info.Rect, 5, 2);
}

TRect TvoTheme::EditGetClientRect(TvoEditSubclass, TCanvas&, const TvoEditInfo& info,
                                  const std::string&) {
    // Edits are inset 3 pixels on every side.
    return Inset(info.Rect, 3, 3);
}

TRect TvoTheme::GroupGetClientRect(TvoGroupSubclass, const TvoGroupInfo& info, const std::string&) {
    return info.Rect;
}

TRect TvoTheme::MemoGetClientRect(TvoMemoSubclass, TCanvas&, const TvoMemoInfo& info,
                                  const std::string&) {
    return info.Rect;
}

TRect TvoTheme::BoxGetClientRect(TvoBoxSubclass, TCanvas&, const TvoBoxInfo& info,
                                 const std::string&) {
    return info.Rect;
}

TRect TvoTheme::MenuGetClientRect(TvoMenuSubclass, const TvoMenuInfo& info, const std::string&) {
    // Menus are inset 3 pixels horizontally and 5 vertically.
    return Inset(info.Rect, 3, 5);
}

TRect TvoTheme::DockGetClientRect(TvoDockSubclass, const TvoDockInfo& info, const std::string&) {
    return info.Rect;
}

TRect TvoTheme::ToolGetClientRect(TvoToolSubclass, const TvoToolInfo& info, const std::string&) {
    // Tools are inset 2 pixels on every side, plus 9 more on the left, so {0, 0, 100, 30} gives
    // {11, 2, 98, 28}.
    TRect r = Inset(info.Rect, 2, 2);
    r.left += 9;
    return r;
}

TRect TvoTheme::BarDockGetClientRect(TvoBarDockSubclass, TCanvas&, const TvoBarDockInfo& info,
                                     const std::string&) {
    // Bar docks are inset 3 pixels on every side.
    return Inset(info.Rect, 3, 3);
}

TRect TvoTheme::BarGetClientRect(TvoBarSubclass, TCanvas&, const TvoBarInfo& info,
                                 const std::string&) {
    return info.Rect;
}

TRect TvoTheme::TabGetClientRect(TvoTabSubclass, const TvoTabInfo& info, const std::string&) {
    return info.Rect;
}

TRect TvoTheme::ListGetClientRect(TvoListSubclass, const TvoListInfo& info, const std::string&) {
    // Lists are inset 4 pixels horizontally and 5 vertically.
    return Inset(info.Rect, 4, 5);
}

TRect TvoTheme::TreeGetClientRect(TvoTreeSubclass, const TvoTreeInfo& info, const std::string&) {
    // Trees, like grids, are inset 2 pixels on every side.
    return Inset(info.Rect, 2, 2);
}

TRect TvoTheme::GridGetClientRect(TvoGridSubclass, const TvoGridInfo& info, const std::string&) {
    return Inset(info.Rect, 2, 2);
}

TSize TvoTheme::CheckGetSize(TvoCheckSubclass, const std::string&) {
    // 13 by 13 for every subclass and object name.
    return {13, 13};
}

TPoint TvoTheme::TrackGetThumbSize(TvoTrackSubclass, TCanvas&, const TvoTrackThumbInfo&,
                                   const std::string&) {
    // A zero thumb size for every request.
    return {0, 0};
}

TRect TvoTheme::GetBounds(const std::string&) {
    // No object has bounds in the base theme: every name gets NullRect.
    return NullRect;
}

vcl::TColor TvoTheme::CustomColor(const std::string&) {
    // No object has a custom colour: every name gets clNone.
    return vcl::clNone;
}

// --- Margins ---

TqtlMargin TvoThemeMetrics::GetMargin(TqtlMarginId id) const {
    // Margin ids without a window subclass of their own fall to the standard subclass.
    TvoWindowSubclass subclass = qwscStandard;
    switch (id) {
    case qtmiWindowDialog:
        subclass = qwscDialog;
        break;
    case qtmiWindowBorder:
        subclass = qwscBorder;
        break;
    case qtmiWindowMessage:
        subclass = qwscMessage;
        break;
    case qtmiWindowTextured:
        subclass = qwscTextured;
        break;
    case qtmiWindowToolWindow:
        subclass = qwscToolWindow;
        break;
    default:
        break;
    }
    // The current theme is asked, not the theme held in m_Theme. With no current theme, the
    // margins are zero.
    TvoTheme* theme = CurrentTheme();
    if (theme == nullptr) {
        return {};
    }
    // An undefined subclass falls back to the standard window. If that is undefined too, the
    // margins are zero.
    if (!theme->IsWindowDefined(subclass, "default")) {
        subclass = qwscStandard;
        if (!theme->IsWindowDefined(subclass, "default")) {
            return {};
        }
    }
    // The margins are read off a 400 by 400 probe at the origin. A client rectangle of {4, 22,
    // 396, 396} gives left 4, top 22, right 400 - 396 = 4 and bottom 4.
    const TRect client = theme->WindowGetClientRect(subclass, {0, 0, 400, 400}, "default");
    return {client.left, client.top, 400 - client.right, 400 - client.bottom};
}

} // namespace vo
