/*
 * Keeps the state behind one EDIT window: the text model, selection anchor and caret, vertical and
 * horizontal scroll, margins, font metrics and a one-level undo snapshot. The text model gets each
 * character's pixel width from Advance, so its line layout follows the measured font. Content
 * changes pass through ReplaceSelection, SetWindowText or Undo into m_Text and then into
 * TextChanged, which clamps the scroll, repaints, refreshes the scroll bar and caret, and raises
 * an accessibility event. FormatRect, AlignOffset, m_FirstLine and m_XOffset together map text
 * positions to client pixels and back. Width caches are cleared on every font change, so
 * MeasureFont must run before the text is laid out again.
 */
#include "platform/win/controls/detail/edit_control.h"

#include "platform/unicode/utf8.h"
#include "platform/win/controls/controls.h"
#include "platform/win/controls/detail/system_classes.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/text/text.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/scroll_bar.h"
#include "platform/win/windowing/win_event.h"
#include "platform/win/windowing/window.h"

namespace win::detail {

namespace {

// Tab stops fall every eight average character widths: with an average width of 7 a tab stop is 56
// pixels wide.
constexpr int kTabChars = 8;

} // namespace

EditControl::EditControl(HWND hwnd)
    : m_Hwnd(hwnd), m_Text([this](char32_t ch, int x) { return Advance(ch, x); }) {
    // A width of -1 marks an ASCII character that has not been measured yet.
    m_AsciiWidths.fill(-1);
    // A memory DC compatible with the screen, used only for measuring; Advance and MeasureFont
    // both cope with it being null.
    m_MeasureDc = CreateCompatibleDC(nullptr);
    MeasureFont();
}

EditControl::~EditControl() {
    if (m_MeasureDc != nullptr) {
        DeleteDC(m_MeasureDc);
    }
}

// The style is read from the window each time, so style bits changed later with SetWindowLong take
// effect at the next query.
DWORD EditControl::Style() const {
    return static_cast<DWORD>(GetWindowLongA(m_Hwnd, GWL_STYLE));
}
bool EditControl::Multiline() const {
    return (Style() & ES_MULTILINE) != 0;
}
bool EditControl::ReadOnly() const {
    return (Style() & ES_READONLY) != 0;
}
// Word wrap applies only to a multi-line edit with neither a horizontal scroll bar nor
// ES_AUTOHSCROLL; Resized uses this to choose the wrap width.
bool EditControl::Wraps() const {
    return Multiline() && (Style() & (WS_HSCROLL | ES_AUTOHSCROLL)) == 0;
}

// Returns the width of `ch` when it starts `x` pixels into its line; `x` matters only for tabs.
// Widths come from the ASCII table, then the map, then GetTextExtentPoint32A on the UTF-8 bytes,
// and each new result is cached.
int EditControl::Advance(char32_t ch, int x) {
    // A lone CR or LF (one that is not half of a line break) is kept but neither drawn nor spaced.
    if (ch == '\r' || ch == '\n') {
        return 0;
    }
    if (ch == '\t') {
        const int tab = std::max(1, kTabChars * m_AverageWidth);
        // A tab reaches the next stop: with a 56-pixel stop and x = 60 it advances 52, ending at
        // 112.
        return tab - x % tab;
    }
    if (ch < 0x80 && m_AsciiWidths[ch] >= 0) {
        return m_AsciiWidths[ch];
    }
    if (const auto it = m_OtherWidths.find(ch); it != m_OtherWidths.end()) {
        return it->second;
    }
    SIZE size{};
    const std::string utf8 = unicode::EncodeUtf8(ch);
    // If measuring fails, the average width is used and cached, so the call is not retried until
    // MeasureFont clears the caches.
    if (m_MeasureDc == nullptr ||
        !GetTextExtentPoint32A(m_MeasureDc, utf8.data(), static_cast<int>(utf8.size()), &size)) {
        size.cx = m_AverageWidth;
    }
    if (ch < 0x80) {
        m_AsciiWidths[ch] = size.cx;
    } else {
        m_OtherWidths[ch] = size.cx;
    }
    return size.cx;
}

void EditControl::MeasureFont() {
    // Caches are cleared even when there is no DC, so widths from an earlier font are never
    // reused.
    m_AsciiWidths.fill(-1);
    m_OtherWidths.clear();
    if (m_MeasureDc == nullptr) {
        return;
    }
    SelectObject(m_MeasureDc, m_Font != nullptr ? reinterpret_cast<HGDIOBJ>(m_Font)
                                                : GetStockObject(SYSTEM_FONT));
    TEXTMETRICA tm{};
    // If the metrics call fails, or the height is not positive, the previous line height and
    // average width stay. The average width is floored at 1 so the tab width and the margins
    // derived from it are never zero.
    if (GetTextMetricsA(m_MeasureDc, &tm) && tm.tmHeight > 0) {
        m_LineHeight = tm.tmHeight;
        m_AverageWidth = std::max<LONG>(1, tm.tmAveCharWidth);
    }
}

// The client area minus the margins, with right never left of left so the width is never negative.
// For a single line with a 30-pixel client and a 16-pixel line, top is 7 and bottom 23.
RECT EditControl::FormatRect() const {
    RECT rc{};
    GetClientRect(m_Hwnd, &rc);
    rc.left += m_LeftMargin;
    rc.right = std::max(rc.left, rc.right - m_RightMargin);
    if (!Multiline()) {
        // A single line sits in the vertical middle of the client area.
        const int top = std::max<LONG>(0, (rc.bottom - m_LineHeight) / 2);
        rc.top = top;
        rc.bottom = top + m_LineHeight;
    }
    return rc;
}

int EditControl::VisibleLines() const {
    const RECT rc = FormatRect();
    // Counts whole lines only and at least one: a 100-pixel area with 16-pixel lines gives 6.
    return std::max(1, static_cast<int>(rc.bottom - rc.top) / std::max(1, m_LineHeight));
}

int EditControl::AlignOffset(int line) const {
    const DWORD align = Style() & (ES_CENTER | ES_RIGHT);
    // ES_LEFT is zero, so this is true when neither the centre bit nor the right bit is set.
    if (align == ES_LEFT || line < 0 || line >= m_Text.LineCount()) {
        return 0;
    }
    const RECT rc = FormatRect();
    const int free =
        static_cast<int>(rc.right - rc.left) - m_Text.Lines()[static_cast<std::size_t>(line)].width;
    if (free <= 0) {
        return 0;
    }
    // In a 200-pixel area a 150-pixel line is shifted 50 when right-aligned and 25 when centred; a
    // line as wide as the area or wider is not shifted.
    return align == ES_RIGHT ? free : free / 2;
}

POINT EditControl::PosToPoint(std::size_t pos) const {
    const RECT rc = FormatRect();
    const int line = m_Text.LineFromPos(pos);
    // Lines above m_FirstLine give a negative y, and text scrolled off to the left gives a
    // negative x.
    return POINT{rc.left + AlignOffset(line) + m_Text.XFromPos(pos) - m_XOffset,
                 rc.top + (line - m_FirstLine) * m_LineHeight};
}

std::size_t EditControl::PointToPos(int x, int y) const {
    const RECT rc = FormatRect();
    const int dy = y - rc.top;
    // Rounds toward minus infinity, so a point 1 pixel above the area maps to row -1 rather than
    // 0. With a 16-pixel line, dy = -1 gives -((1 + 15) / 16) = -1.
    const int row = dy >= 0 ? dy / m_LineHeight : -((-dy + m_LineHeight - 1) / m_LineHeight);
    // Points beyond the text land on the first or last line.
    const int line = std::clamp(m_FirstLine + row, 0, m_Text.LineCount() - 1);
    return m_Text.PosFromX(line, x - rc.left - AlignOffset(line) + m_XOffset);
}

void EditControl::Notify(WORD code) const {
    NotifyParent(m_Hwnd, code);
}

void EditControl::Invalidate() const {
    InvalidateRect(m_Hwnd, nullptr, FALSE);
}

void EditControl::UpdateCaret() const {
    // The caret exists only while the edit has focus, since SetFocus creates and destroys it.
    if (!m_Focus) {
        return;
    }
    const POINT p = PosToPoint(m_Caret);
    SetCaretPos(p.x, p.y);
}

void EditControl::UpdateScrollBar() {
    if ((Style() & WS_VSCROLL) == 0) {
        return;
    }
    // The bar stays shown, disabled, while everything fits: the edit keeps the frame it was
    // created with.
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMin = 0;
    // With 20 lines and 6 visible the range is 0 to 19 and the page is 6, so the thumb's positions
    // 0 to 14 match the first lines that ScrollTo allows.
    si.nMax = m_Text.LineCount() - 1;
    si.nPage = static_cast<UINT>(VisibleLines());
    si.nPos = m_FirstLine;
    SetScrollInfo(m_Hwnd, SB_VERT, &si, TRUE);
}

int EditControl::ScrollTo(int firstLine) {
    // The first line is limited so that the last page stays full: with 20 lines and 6 visible it
    // is at most 14.
    const int maxFirst = std::max(0, m_Text.LineCount() - VisibleLines());
    firstLine = std::clamp(firstLine, 0, maxFirst);
    const int moved = firstLine - m_FirstLine;
    if (moved != 0) {
        m_FirstLine = firstLine;
        Invalidate();
        UpdateCaret();
    }
    // The scroll bar is refreshed even when nothing moved. The return value is the number of lines
    // actually scrolled, negative when scrolling up.
    UpdateScrollBar();
    return moved;
}

void EditControl::SetXOffset(int x) {
    // Negative offsets become 0; there is no upper limit here.
    x = std::max(0, x);
    if (x != m_XOffset) {
        m_XOffset = x;
        Invalidate();
        UpdateCaret();
    }
}

void EditControl::ScrollCaretIntoView() {
    const int line = m_Text.LineFromPos(m_Caret);
    const int visible = VisibleLines();
    if (line < m_FirstLine) {
        ScrollTo(line);
    } else if (line >= m_FirstLine + visible) {
        ScrollTo(line - visible + 1);
    }
    // Horizontal scrolling applies only when lines do not wrap. It jumps so the caret lands a
    // quarter of the width in from the left, or three quarters from the left when it runs off the
    // right. With a 200-pixel width, an offset of 200 and the caret at 450, the new offset is 300
    // and the caret shows at 150.
    if (!Wraps()) {
        const RECT rc = FormatRect();
        const int width = static_cast<int>(rc.right - rc.left);
        const int x = AlignOffset(line) + m_Text.XFromPos(m_Caret);
        if (x < m_XOffset) {
            SetXOffset(x - width / 4);
        } else if (x >= m_XOffset + width) {
            SetXOffset(x - width * 3 / 4);
        }
    }
    UpdateCaret();
}

void EditControl::SetSelection(std::size_t anchor, std::size_t caret) {
    // The anchor may lie after the caret; SelMin and SelMax put the two in order.
    anchor = m_Text.Clamp(anchor);
    caret = m_Text.Clamp(caret);
    // An unchanged selection causes no repaint. This method never scrolls, so callers that need
    // the caret visible call ScrollCaretIntoView.
    if (anchor == m_Anchor && caret == m_Caret) {
        return;
    }
    m_Anchor = anchor;
    m_Caret = caret;
    Invalidate();
    UpdateCaret();
}

void EditControl::MoveCaret(std::size_t pos, bool extend) {
    // When extending, the anchor stays where it is, as in Shift-selection; otherwise the selection
    // collapses to `pos`.
    SetSelection(extend ? m_Anchor : pos, pos);
    ScrollCaretIntoView();
}

void EditControl::TextChanged(bool byUser) {
    // After the text or its layout changes, the view is pulled back so it does not start past the
    // last full page.
    const int maxFirst = std::max(0, m_Text.LineCount() - VisibleLines());
    if (m_FirstLine > maxFirst) {
        m_FirstLine = maxFirst;
    }
    Invalidate();
    UpdateScrollBar();
    // Only user edits scroll to the caret, so text set by the program leaves the view where it
    // was.
    if (byUser) {
        ScrollCaretIntoView();
    }
    UpdateCaret();
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_Hwnd, OBJID_CLIENT, CHILDID_SELF);
}

void EditControl::SetWindowText(std::string_view text, bool notify) {
    m_Text.SetText(std::string(text));
    // Selection, scroll, modified flag and undo are reset before TextChanged runs, so it sees the
    // view at the top.
    m_Anchor = m_Caret = 0;
    m_FirstLine = 0;
    m_XOffset = 0;
    m_Modified = false;
    m_CanUndo = false;
    TextChanged(false);
    // A multi-line edit does not report text set by the program; a single-line one does.
    if (notify && !Multiline()) {
        Notify(EN_UPDATE);
        Notify(EN_CHANGE);
    }
}

bool EditControl::ReplaceSelection(std::string_view with, bool byUser, bool undoable) {
    // Only user edits respect the read-only style and m_Limit; calls with byUser false bypass
    // both.
    if (byUser && ReadOnly()) {
        return false;
    }
    const std::size_t from = SelMin();
    const std::size_t to = SelMax();
    std::string insert(with);
    if (!Multiline()) {
        std::erase_if(insert, [](char c) { return c == '\r' || c == '\n'; });
    }
    if (byUser) {
        // The room left is the limit minus the text that remains once the selection is removed,
        // floored at zero. With a limit of 10, 9 bytes and 2 selected, 7 remain and the room is 3.
        // When the program has set text longer than the limit, the room is 0.
        const std::size_t room = m_Limit - std::min(m_Limit, m_Text.Size() - (to - from));
        if (insert.size() > room) {
            insert.resize(unicode::CharacterStart(insert, room)); // whole characters only
            Notify(EN_MAXTEXT);
            // EN_MAXTEXT has already been sent even when nothing is inserted and nothing is
            // deleted, so the text stays as it was.
            if (insert.empty() && from == to) {
                return false;
            }
        }
    }
    if (undoable) {
        // The snapshot is the whole text before the change and replaces any earlier snapshot.
        m_UndoText = m_Text.Text();
        m_UndoAnchor = m_Anchor;
        m_UndoCaret = m_Caret;
        m_CanUndo = true;
    }
    m_Text.Replace(from, to, insert);
    // The selection collapses to just after the inserted text. Resetting m_DesiredX makes the next
    // vertical move take its column from the new caret.
    m_Anchor = m_Caret = from + insert.size();
    m_Modified = true;
    m_DesiredX = -1;
    TextChanged(true);
    Notify(EN_UPDATE);
    Notify(EN_CHANGE);
    return true;
}

bool EditControl::Undo() {
    if (!m_CanUndo || ReadOnly()) {
        return false;
    }
    std::string previous = m_Text.Text();
    const std::size_t anchor = m_Anchor;
    const std::size_t caret = m_Caret;
    m_Text.SetText(std::move(m_UndoText));
    // The saved positions pass through Clamp against the restored text before use.
    m_Anchor = m_Text.Clamp(m_UndoAnchor);
    m_Caret = m_Text.Clamp(m_UndoCaret);
    // Undoing again redoes, as the interface's one-level undo does.
    m_UndoText = std::move(previous);
    m_UndoAnchor = anchor;
    m_UndoCaret = caret;
    m_Modified = true;
    TextChanged(true);
    Notify(EN_UPDATE);
    Notify(EN_CHANGE);
    return true;
}

void EditControl::SetFont(HFONT font, bool redraw) {
    m_Font = font;
    // The caches must be cleared and the metrics read before RelayoutAll, which measures every
    // line again through Advance.
    MeasureFont();
    m_Text.RelayoutAll();
    if (m_Focus) {
        DestroyCaret();
        // The caret is recreated so its height matches the new line height.
        CreateCaret(m_Hwnd, nullptr, 1, m_LineHeight);
        ShowCaret(m_Hwnd);
    }
    TextChanged(false);
    if (redraw) {
        Invalidate();
    }
}

void EditControl::SetMargins(WPARAM which, int left, int right) {
    // EC_USEFONTINFO gives half the average width, at least 1: an average width of 7 gives 3
    // pixels.
    const int fromFont = std::max(1, m_AverageWidth / 2);
    if ((which & EC_LEFTMARGIN) != 0) {
        m_LeftMargin = left == EC_USEFONTINFO ? fromFont : left;
    }
    if ((which & EC_RIGHTMARGIN) != 0) {
        m_RightMargin = right == EC_USEFONTINFO ? fromFont : right;
    }
    // New margins change the format rectangle, so the wrap width and the scroll limits are
    // recomputed.
    Resized();
}

void EditControl::SetFocus(bool focus) {
    m_Focus = focus;
    if (focus) {
        // A 1-pixel-wide caret, one line tall, is positioned before it is shown.
        CreateCaret(m_Hwnd, nullptr, 1, m_LineHeight);
        UpdateCaret();
        ShowCaret(m_Hwnd);
        Notify(EN_SETFOCUS);
    } else {
        DestroyCaret();
        Notify(EN_KILLFOCUS);
    }
    // Painting shows a selection only while focused or with ES_NOHIDESEL, so a focus change
    // repaints a non-empty selection.
    if ((Style() & ES_NOHIDESEL) == 0 && m_Anchor != m_Caret) {
        Invalidate();
    }
}

void EditControl::Resized() {
    const RECT rc = FormatRect();
    // A wrap width of 0 is passed when the edit does not wrap.
    m_Text.SetWrapWidth(Wraps() ? static_cast<int>(rc.right - rc.left) : 0);
    TextChanged(false);
}

} // namespace win::detail
