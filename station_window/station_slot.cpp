#include "station_window/station_slot.h"

#include "firmware/comport.h"
#include "platform/vcl/forms.h"
#include "skin/theme/Vo_theme.h"

#include <algorithm>

namespace {

// Lengths at 96 dpi, scaled with the screen's density.
constexpr int kPadding = 4;
constexpr int kBarHeight = 14;
constexpr int kMarkWidth = 18;
constexpr int kChunkInset = 2;
// Below this height a bar shows nothing a person could read.
constexpr int kLeastStrip = 4;

bool SameShown(const TSlotState& a, const TSlotState& b) {
    return a.port == b.port && a.words == b.words && a.percent == b.percent &&
           a.verdict == b.verdict;
}

int Scaled(int length, int pixelsPerInch) {
    return length * pixelsPerInch / 96;
}

} // namespace

TStationSlot::TStationSlot(vcl::TComponent* owner) : vo::TVoGraphicControl(owner) {}

void TStationSlot::SetState(const TSlotState& state) {
    const bool changed = !SameShown(m_State, state);
    m_State = state;
    if (changed) {
        Invalidate();
    }
}

std::string TStationSlot::Spoken() const {
    std::string text = ComPortName(m_State.port) + ", " + m_State.words;
    if (m_State.verdict != TSlotVerdict::None) {
        text += ", " + std::string(VerdictWord(m_State.verdict));
    }
    return text;
}

void TStationSlot::PaintBuffer() {
    vcl::TCanvas& canvas = *Canvas();
    const vcl::TRect client = GetClientRect();
    canvas.Brush()->SetStyle(vcl::TBrushStyle::bsSolid);
    vo::DrawControlBackground(this, canvas);
    // A thin frame keeps neighbouring slots apart without relying on colour.
    canvas.Brush()->SetColor(vcl::clBtnShadow);
    canvas.FrameRect(client);
    canvas.Font()->Assign(PaintFont());

    const int ppi = vcl::Screen->PixelsPerInch();
    const TSlotLines lines{Scaled(kPadding, ppi), canvas.TextHeight("Ag"), Scaled(kBarHeight, ppi),
                           Scaled(kMarkWidth, ppi)};
    const int fullHeight = 2 * lines.pad + 2 * lines.line + lines.pad / 2 + lines.bar;
    if (client.bottom - client.top >= fullHeight) {
        PaintFull(canvas, client, lines);
    } else {
        PaintCompact(canvas, client, lines);
    }
}

// The port and the mark on the first line, the words below (on two lines when the slot is tall
// enough, so that a failure's reason is read whole), the bar at the bottom.
void TStationSlot::PaintFull(vcl::TCanvas& canvas, const vcl::TRect& client,
                             const TSlotLines& lines) {
    const int left = client.left + lines.pad;
    const int right = client.right - lines.pad;
    const int top = client.top + lines.pad;
    PaintText(canvas, {left, top, right - lines.mark, top + lines.line}, ComPortName(m_State.port),
              TTextKind::Bold);
    PaintText(canvas, {right - lines.mark, top, right, top + lines.line},
              VerdictMark(m_State.verdict), TTextKind::Bold);
    const int barTop = client.bottom - lines.pad - lines.bar;
    const vcl::TRect words{left, top + lines.line, right, barTop - lines.pad / 2};
    const bool twoLines = words.bottom - words.top >= 2 * lines.line;
    PaintText(canvas, words, m_State.words, twoLines ? TTextKind::Wrapped : TTextKind::Plain);
    PaintBar(canvas, {left, barTop, right, barTop + lines.bar});
}

// A slot too short for three rows: the port, the words and the mark on one row, the bar as a
// strip in what height is left below it.
void TStationSlot::PaintCompact(vcl::TCanvas& canvas, const vcl::TRect& client,
                                const TSlotLines& lines) {
    const int left = client.left + lines.pad;
    const int right = client.right - lines.pad;
    const int top = client.top + 1;
    const vcl::TRect row{left, top, right - lines.mark, top + lines.line};
    canvas.Font()->SetStyle(vcl::TFontStyles{vcl::TFontStyle::fsBold});
    const std::string name = ComPortName(m_State.port);
    const int nameRight = std::min<int>(row.right, left + canvas.TextWidth(name) + lines.pad);
    PaintText(canvas, {left, row.top, nameRight, row.bottom}, name, TTextKind::Bold);
    PaintText(canvas, {nameRight, row.top, row.right, row.bottom}, m_State.words, TTextKind::Plain);
    PaintText(canvas, {row.right, row.top, right, row.bottom}, VerdictMark(m_State.verdict),
              TTextKind::Bold);
    const int room = client.bottom - 2 - (row.bottom + 1);
    const int height = std::min(room, lines.bar);
    if (height >= kLeastStrip) {
        const int barTop = row.bottom + 1 + (room - height) / 2;
        PaintBar(canvas, {left, barTop, right, barTop + height});
    }
}

void TStationSlot::PaintText(vcl::TCanvas& canvas, vcl::TRect rect, const std::string& text,
                             TTextKind kind) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) {
        return;
    }
    canvas.Font()->SetStyle(kind == TTextKind::Bold ? vcl::TFontStyles{vcl::TFontStyle::fsBold}
                                                    : vcl::TFontStyles{});
    canvas.Brush()->SetStyle(vcl::TBrushStyle::bsClear);
    using enum vcl::TTextFormats;
    const vcl::TTextFormat format =
        kind == TTextKind::Wrapped
            ? vcl::TTextFormat{tfWordBreak, tfEndEllipsis, tfNoPrefix}
            : vcl::TTextFormat{tfSingleLine, tfVerticalCenter, tfEndEllipsis, tfNoPrefix};
    canvas.TextRect(rect, text, format);
    canvas.Brush()->SetStyle(vcl::TBrushStyle::bsSolid);
}

void TStationSlot::PaintBar(vcl::TCanvas& canvas, const vcl::TRect& bar) {
    const int filled = bar.left + (bar.right - bar.left) * m_State.percent / 100;
    if (vo::TvoTheme* theme = Binding().Defining(vo::qpscProgressBar)) {
        theme->ProgressDraw(vo::qpscProgressBar, canvas,
                            vo::ProgressInfo(bar, vo::qppBarHorz, vo::qpdsNormal), ThemeObject());
        if (filled > bar.left) {
            // The chunk is drawn in the frame's client part, as the theme gives it.
            vcl::TRect inner = theme->ProgressGetClientRect(
                vo::qpscProgressBar, vo::ProgressInfo(bar, vo::qppBarHorz, vo::qpdsNormal),
                ThemeObject());
            if (inner == bar) {
                // A theme that names no client part: the chunk stays inside the frame's line.
                const int inset = Scaled(kChunkInset, vcl::Screen->PixelsPerInch());
                inner = {bar.left + inset, bar.top + inset, bar.right - inset, bar.bottom - inset};
            }
            const int right = inner.left + (inner.right - inner.left) * m_State.percent / 100;
            if (right > inner.left) {
                theme->ProgressDraw(vo::qpscProgressBar, canvas,
                                    vo::ProgressInfo({inner.left, inner.top, right, inner.bottom},
                                                     vo::qppChunkHorz, vo::qpdsNormal),
                                    ThemeObject());
            }
        }
        return;
    }
    // Without a theme, the classic bar: a sunken frame and a highlighted fill.
    canvas.Brush()->SetColor(vcl::clBtnShadow);
    canvas.FrameRect(bar);
    if (filled > bar.left + 1) {
        canvas.Brush()->SetColor(vcl::clHighlight);
        canvas.FillRect({bar.left + 1, bar.top + 1, filled - 1, bar.bottom - 1});
    }
}
