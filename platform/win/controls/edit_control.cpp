#include "platform/win/controls/detail/edit_control.h"

#include "platform/win/controls/controls.h"
#include "platform/win/controls/detail/system_classes.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/text/text.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/scroll_bar.h"
#include "platform/win/windowing/window.h"

namespace win::detail {

namespace {

constexpr int kTabChars = 8;

std::string EncodeUtf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

} // namespace

EditControl::EditControl(HWND hwnd)
    : m_hwnd(hwnd), m_text([this](char32_t ch, int x) { return Advance(ch, x); }) {
    m_asciiWidths.fill(-1);
    m_measureDc = CreateCompatibleDC(nullptr);
    MeasureFont();
}

EditControl::~EditControl() {
    if (m_measureDc != nullptr) {
        DeleteDC(m_measureDc);
    }
}

DWORD EditControl::Style() const {
    return static_cast<DWORD>(GetWindowLongA(m_hwnd, GWL_STYLE));
}
bool EditControl::Multiline() const {
    return (Style() & ES_MULTILINE) != 0;
}
bool EditControl::ReadOnly() const {
    return (Style() & ES_READONLY) != 0;
}
bool EditControl::Wraps() const {
    return Multiline() && (Style() & (WS_HSCROLL | ES_AUTOHSCROLL)) == 0;
}

int EditControl::Advance(char32_t ch, int x) {
    if (ch == '\t') {
        const int tab = std::max(1, kTabChars * m_averageWidth);
        return tab - x % tab;
    }
    if (ch < 0x80 && m_asciiWidths[ch] >= 0) {
        return m_asciiWidths[ch];
    }
    if (const auto it = m_otherWidths.find(ch); it != m_otherWidths.end()) {
        return it->second;
    }
    SIZE size{};
    const std::string utf8 = EncodeUtf8(ch);
    if (m_measureDc == nullptr ||
        !GetTextExtentPoint32A(m_measureDc, utf8.data(), static_cast<int>(utf8.size()), &size)) {
        size.cx = m_averageWidth;
    }
    if (ch < 0x80) {
        m_asciiWidths[ch] = size.cx;
    } else {
        m_otherWidths[ch] = size.cx;
    }
    return size.cx;
}

void EditControl::MeasureFont() {
    m_asciiWidths.fill(-1);
    m_otherWidths.clear();
    if (m_measureDc == nullptr) {
        return;
    }
    SelectObject(m_measureDc, m_font != nullptr ? reinterpret_cast<HGDIOBJ>(m_font)
                                                : GetStockObject(SYSTEM_FONT));
    TEXTMETRICA tm{};
    if (GetTextMetricsA(m_measureDc, &tm) && tm.tmHeight > 0) {
        m_lineHeight = tm.tmHeight;
        m_averageWidth = std::max<LONG>(1, tm.tmAveCharWidth);
    }
}

RECT EditControl::FormatRect() const {
    RECT rc{};
    GetClientRect(m_hwnd, &rc);
    rc.left += m_leftMargin;
    rc.right = std::max(rc.left, rc.right - m_rightMargin);
    if (!Multiline()) {
        // A single line sits in the vertical middle of the client area.
        const int top = std::max<LONG>(0, (rc.bottom - m_lineHeight) / 2);
        rc.top = top;
        rc.bottom = top + m_lineHeight;
    }
    return rc;
}

int EditControl::VisibleLines() const {
    const RECT rc = FormatRect();
    return std::max(1, static_cast<int>(rc.bottom - rc.top) / std::max(1, m_lineHeight));
}

int EditControl::AlignOffset(int line) const {
    const DWORD align = Style() & (ES_CENTER | ES_RIGHT);
    if (align == ES_LEFT || line < 0 || line >= m_text.LineCount()) {
        return 0;
    }
    const RECT rc = FormatRect();
    const int free =
        static_cast<int>(rc.right - rc.left) - m_text.Lines()[static_cast<std::size_t>(line)].width;
    if (free <= 0) {
        return 0;
    }
    return align == ES_RIGHT ? free : free / 2;
}

POINT EditControl::PosToPoint(std::size_t pos) const {
    const RECT rc = FormatRect();
    const int line = m_text.LineFromPos(pos);
    return POINT{rc.left + AlignOffset(line) + m_text.XFromPos(pos) - m_xOffset,
                 rc.top + (line - m_firstLine) * m_lineHeight};
}

std::size_t EditControl::PointToPos(int x, int y) const {
    const RECT rc = FormatRect();
    const int dy = y - rc.top;
    const int row = dy >= 0 ? dy / m_lineHeight : -((-dy + m_lineHeight - 1) / m_lineHeight);
    const int line = std::clamp(m_firstLine + row, 0, m_text.LineCount() - 1);
    return m_text.PosFromX(line, x - rc.left - AlignOffset(line) + m_xOffset);
}

void EditControl::Notify(WORD code) const {
    NotifyParent(m_hwnd, code);
}

void EditControl::Invalidate() const {
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

void EditControl::UpdateCaret() const {
    if (!m_focus) {
        return;
    }
    const POINT p = PosToPoint(m_caret);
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
    si.nMax = m_text.LineCount() - 1;
    si.nPage = static_cast<UINT>(VisibleLines());
    si.nPos = m_firstLine;
    SetScrollInfo(m_hwnd, SB_VERT, &si, TRUE);
}

int EditControl::ScrollTo(int firstLine) {
    const int maxFirst = std::max(0, m_text.LineCount() - VisibleLines());
    firstLine = std::clamp(firstLine, 0, maxFirst);
    const int moved = firstLine - m_firstLine;
    if (moved != 0) {
        m_firstLine = firstLine;
        Invalidate();
        UpdateCaret();
    }
    UpdateScrollBar();
    return moved;
}

void EditControl::SetXOffset(int x) {
    x = std::max(0, x);
    if (x != m_xOffset) {
        m_xOffset = x;
        Invalidate();
        UpdateCaret();
    }
}

void EditControl::ScrollCaretIntoView() {
    const int line = m_text.LineFromPos(m_caret);
    const int visible = VisibleLines();
    if (line < m_firstLine) {
        ScrollTo(line);
    } else if (line >= m_firstLine + visible) {
        ScrollTo(line - visible + 1);
    }
    if (!Wraps()) {
        const RECT rc = FormatRect();
        const int width = static_cast<int>(rc.right - rc.left);
        const int x = AlignOffset(line) + m_text.XFromPos(m_caret);
        if (x < m_xOffset) {
            SetXOffset(x - width / 4);
        } else if (x >= m_xOffset + width) {
            SetXOffset(x - width * 3 / 4);
        }
    }
    UpdateCaret();
}

void EditControl::SetSelection(std::size_t anchor, std::size_t caret) {
    anchor = m_text.Clamp(anchor);
    caret = m_text.Clamp(caret);
    if (anchor == m_anchor && caret == m_caret) {
        return;
    }
    m_anchor = anchor;
    m_caret = caret;
    Invalidate();
    UpdateCaret();
}

void EditControl::MoveCaret(std::size_t pos, bool extend) {
    SetSelection(extend ? m_anchor : pos, pos);
    ScrollCaretIntoView();
}

void EditControl::TextChanged(bool byUser) {
    const int maxFirst = std::max(0, m_text.LineCount() - VisibleLines());
    if (m_firstLine > maxFirst) {
        m_firstLine = maxFirst;
    }
    Invalidate();
    UpdateScrollBar();
    if (byUser) {
        ScrollCaretIntoView();
    }
    UpdateCaret();
}

void EditControl::SetWindowText(std::string_view text, bool notify) {
    m_text.SetText(std::string(text));
    m_anchor = m_caret = 0;
    m_firstLine = 0;
    m_xOffset = 0;
    m_modified = false;
    m_canUndo = false;
    TextChanged(false);
    // A multi-line edit does not report text set by the program; a single-line one does.
    if (notify && !Multiline()) {
        Notify(EN_UPDATE);
        Notify(EN_CHANGE);
    }
}

bool EditControl::ReplaceSelection(std::string_view with, bool byUser, bool undoable) {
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
        const std::size_t room = m_limit - std::min(m_limit, m_text.Size() - (to - from));
        if (insert.size() > room) {
            std::size_t cut = room;
            while (cut > 0 && (static_cast<unsigned char>(insert[cut]) & 0xC0) == 0x80) {
                --cut;
            }
            insert.resize(cut);
            Notify(EN_MAXTEXT);
            if (insert.empty() && from == to) {
                return false;
            }
        }
    }
    if (undoable) {
        m_undoText = m_text.Text();
        m_undoAnchor = m_anchor;
        m_undoCaret = m_caret;
        m_canUndo = true;
    }
    m_text.Replace(from, to, insert);
    m_anchor = m_caret = from + insert.size();
    m_modified = true;
    m_desiredX = -1;
    TextChanged(true);
    Notify(EN_UPDATE);
    Notify(EN_CHANGE);
    return true;
}

bool EditControl::Undo() {
    if (!m_canUndo || ReadOnly()) {
        return false;
    }
    std::string previous = m_text.Text();
    const std::size_t anchor = m_anchor;
    const std::size_t caret = m_caret;
    m_text.SetText(std::move(m_undoText));
    m_anchor = m_text.Clamp(m_undoAnchor);
    m_caret = m_text.Clamp(m_undoCaret);
    // Undoing again redoes, as the interface's one-level undo does.
    m_undoText = std::move(previous);
    m_undoAnchor = anchor;
    m_undoCaret = caret;
    m_modified = true;
    TextChanged(true);
    Notify(EN_UPDATE);
    Notify(EN_CHANGE);
    return true;
}

void EditControl::SetFont(HFONT font, bool redraw) {
    m_font = font;
    MeasureFont();
    m_text.RelayoutAll();
    if (m_focus) {
        DestroyCaret();
        CreateCaret(m_hwnd, nullptr, 1, m_lineHeight);
        ShowCaret(m_hwnd);
    }
    TextChanged(false);
    if (redraw) {
        Invalidate();
    }
}

void EditControl::SetMargins(WPARAM which, int left, int right) {
    const int fromFont = std::max(1, m_averageWidth / 2);
    if ((which & EC_LEFTMARGIN) != 0) {
        m_leftMargin = left == EC_USEFONTINFO ? fromFont : left;
    }
    if ((which & EC_RIGHTMARGIN) != 0) {
        m_rightMargin = right == EC_USEFONTINFO ? fromFont : right;
    }
    Resized();
}

void EditControl::SetFocus(bool focus) {
    m_focus = focus;
    if (focus) {
        CreateCaret(m_hwnd, nullptr, 1, m_lineHeight);
        UpdateCaret();
        ShowCaret(m_hwnd);
        Notify(EN_SETFOCUS);
    } else {
        DestroyCaret();
        Notify(EN_KILLFOCUS);
    }
    if ((Style() & ES_NOHIDESEL) == 0 && m_anchor != m_caret) {
        Invalidate();
    }
}

void EditControl::Resized() {
    const RECT rc = FormatRect();
    m_text.SetWrapWidth(Wraps() ? static_cast<int>(rc.right - rc.left) : 0);
    TextChanged(false);
}

} // namespace win::detail
