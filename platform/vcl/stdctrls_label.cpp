/*
 * Implements the label, a windowless control that draws its caption with GDI DrawText. Property
 * setters, and text or font change messages, rerun AdjustBounds, which measures the caption on a
 * memory DC and resizes the control. They also invalidate, so Paint draws the label again. Paint
 * fills the background unless the label is transparent, lowers the text for center or bottom
 * layout, and draws disabled text twice to give it an engraved look. Alignment and layout are
 * published through name tables that follow the order of the enumerators.
 */
#include "platform/vcl/stdctrls.h"

#include "platform/win/gdi/dc_savers.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/user_draw.h"
#include "platform/win/system/sys_colors.h"
#include "platform/win/text/text.h"

namespace vcl {

namespace {

const TEnumInfo& AlignmentInfo() {
    // The names are in the same order as the enumerators, so the published Default(0) stands for
    // taLeftJustify.
    static const TEnumInfo info{"TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"}};
    return info;
}

const TEnumInfo& LayoutInfo() {
    static const TEnumInfo info{"TTextLayout", {"tlTop", "tlCenter", "tlBottom"}};
    return info;
}

} // namespace

const TMetaClass& TCustomLabel::StaticClass() {
    static const TClassOf<TCustomLabel> meta(
        "TCustomLabel", &TGraphicControl::StaticClass(), [](TPublisher<TCustomLabel>& p) {
            p.Enum("Alignment", AlignmentInfo(), &TCustomLabel::Alignment,
                   &TCustomLabel::SetAlignment)
                .Default(0);
            p.Bool("AutoSize", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize).Default(1);
            p.String("Caption", &TCustomLabel::Caption, &TCustomLabel::SetCaption);
            p.Enum("Layout", LayoutInfo(), &TCustomLabel::Layout, &TCustomLabel::SetLayout)
                .Default(0);
            p.Bool("ShowAccelChar", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar)
                .Default(1);
            // Default(0) matches the constructor, which includes csOpaque, so a new label is not
            // transparent.
            p.Bool("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent)
                .Default(0);
            p.Bool("WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap).Default(0);
        });
    return meta;
}

const TMetaClass& TLabel::StaticClass() {
    static const TClassOf<TLabel> meta("TLabel", &TCustomLabel::StaticClass());
    return meta;
}

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
    m_ControlStyle = TControlStyle{csCaptureMouse, csClickEvents,  csSetCaption,
                                   csOpaque,       csReplicatable, csDoubleClicks};
    SetBounds(0, 0, 65, 17);
    // A label takes its parent's color unless it is given one of its own.
    SetParentColor(true);
}

void TCustomLabel::SetAutoSize(bool value) {
    m_AutoSize = value;
    AdjustBounds();
}

void TCustomLabel::SetTransparent(bool value) {
    // Returning early skips an Invalidate when the value does not change.
    if (value == Transparent()) {
        return;
    }
    if (value) {
        m_ControlStyle.Exclude(csOpaque);
    } else {
        m_ControlStyle.Include(csOpaque);
    }
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool value) {
    m_WordWrap = value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetAlignment(TAlignment value) {
    m_Alignment = value;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout value) {
    m_Layout = value;
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool value) {
    m_ShowAccelChar = value;
    AdjustBounds();
    Invalidate();
}

win::UINT TCustomLabel::TextFlags() const {
    // No flag is added for left justify or for vertical layout; Paint handles center and bottom
    // layout by moving the rectangle's top instead.
    win::UINT flags = win::DT_EXPANDTABS;
    if (m_WordWrap) {
        flags |= win::DT_WORDBREAK;
    }
    if (m_Alignment == taRightJustify) {
        flags |= win::DT_RIGHT;
    } else if (m_Alignment == taCenter) {
        flags |= win::DT_CENTER;
    }
    if (!m_ShowAccelChar) {
        flags |= win::DT_NOPREFIX;
    }
    return flags;
}

void TCustomLabel::DrawText(win::HDC dc, TRect& rect, win::UINT flags) const {
    std::string text = Caption();
    // An empty caption still measures one line high.
    if (text.empty() || (m_ShowAccelChar && text == "&")) {
        text += ' ';
    }
    // Kept alive across the DrawTextA call, so the text is measured and drawn in the label's font.
    const gdi_scope::SelectedObject font(dc, reinterpret_cast<win::HGDIOBJ>(Font()->Handle()));
    win::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, flags);
}

void TCustomLabel::AdjustBounds() {
    // Nothing happens while the label is loading, because Loaded calls this once the properties
    // are all in place.
    if (!m_AutoSize || ComponentState().Contains(csLoading)) {
        return;
    }
    // The memory DC exists only for measuring and is deleted right after DrawText fills in r.
    const win::HDC dc = win::CreateCompatibleDC(nullptr);
    if (dc == nullptr) {
        return;
    }
    // When wrapping, the current width limits the line length so that only the height follows the
    // text. Without wrapping, a width of 0 lets DT_CALCRECT widen the rectangle to the longest
    // line.
    TRect r = Rect(0, 0, m_WordWrap ? Width() : 0, 0);
    DrawText(dc, r, TextFlags() | win::DT_CALCRECT);
    win::DeleteDC(dc);
    int left = Left();
    const int width = r.right - r.left;
    // Example: with Width 100 and a measured width of 60, right justify moves left by 40 and
    // center by 20, so the right edge or the middle stays where it was.
    if (m_Alignment == taRightJustify) {
        left += Width() - width;
    } else if (m_Alignment == taCenter) {
        left += (Width() - width) / 2;
    }
    SetBounds(left, Top(), width, r.bottom - r.top);
}

void TCustomLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TCustomLabel::Paint() {
    const win::HDC dc = Canvas()->Handle();
    TRect client = GetClientRect();
    if (!Transparent()) {
        const win::HBRUSH brush = win::CreateSolidBrush(ColorToRGB(Color()));
        win::FillRect(dc, &client, brush);
        win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(brush));
    }
    const win::UINT flags = TextFlags();
    TRect r = client;
    if (m_Layout != tlTop) {
        TRect measured = client;
        DrawText(dc, measured, flags | win::DT_CALCRECT);
        // Example: with a client height of 40 and text 16 high, offset is 24, so tlBottom moves
        // the top down 24 and tlCenter moves it down 12.
        const int offset = (client.bottom - client.top) - (measured.bottom - measured.top);
        r.top += m_Layout == tlBottom ? offset : offset / 2;
    }
    // Transparent text background mode keeps each DrawText from painting over the fill, or over
    // the parent when the label is transparent.
    win::SetBkMode(dc, win::TRANSPARENT);
    if (!Enabled()) {
        // The classic engraved look of disabled text.
        TRect shadow = Rect(r.left + 1, r.top + 1, r.right + 1, r.bottom + 1);
        win::SetTextColor(dc, win::GetSysColor(win::COLOR_BTNHIGHLIGHT));
        DrawText(dc, shadow, flags);
        win::SetTextColor(dc, win::GetSysColor(win::COLOR_BTNSHADOW));
    } else {
        win::SetTextColor(dc, ColorToRGB(Font()->Color()));
    }
    DrawText(dc, r, flags);
}

void TCustomLabel::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        // A new caption or font can change the text's size, so the bounds are fitted again before
        // the repaint.
        AdjustBounds();
        Invalidate();
        return;
    default:
        TGraphicControl::Dispatch(message);
        return;
    }
}

} // namespace vcl
