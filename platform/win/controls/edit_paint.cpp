// Painting of the "EDIT" class: the parent's control colours, visible lines and the selection.
#include "platform/unicode/utf8.h"
#include "platform/win/controls/controls.h"
#include "platform/win/controls/detail/edit_control.h"
#include "platform/win/gdi/dc_savers.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/user_draw.h"
#include "platform/win/system/sys_colors.h"
#include "platform/win/text/text.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/window.h"

#include <vector>

namespace win::detail {

namespace {

// Draws the characters [from, to) of one line, tabs as blank space. `x` is the pixel offset of
// `from` within the line and advances past the drawn text.
void DrawSpan(EditControl& edit, HDC dc, std::size_t from, std::size_t to, int baseX, int y,
              int& x) {
    const std::string& text = edit.Text().Text();
    // One advance per drawn character is passed to ExtTextOutA, so the drawn spacing matches the
    // widths used by the layout.
    std::vector<INT> advances;
    std::size_t runStart = from;
    int runX = x;
    auto flush = [&](std::size_t runEnd) {
        if (runEnd > runStart && !advances.empty()) {
            ExtTextOutA(dc, baseX + runX, y, 0, nullptr, text.data() + runStart,
                        static_cast<UINT>(runEnd - runStart), advances.data());
        }
        advances.clear();
    };
    for (std::size_t i = from; i < to;) {
        const std::size_t start = i;
        const char32_t ch = unicode::NextCodePoint(text, i);
        const int advance = edit.Advance(ch, x);
        // A tab or other control character ends the current run; the next run starts after its
        // advance, so tabs appear as blank space.
        if (ch == '\t' || ch < 0x20) {
            flush(start);
            runStart = i;
            runX = x + advance;
        } else {
            advances.push_back(advance);
        }
        x += advance;
    }
    flush(to);
}

// Where the text [from, to) of a line ends when it starts at pixel offset `x`.
int SpanEnd(EditControl& edit, std::size_t from, std::size_t to, int x) {
    const std::string& text = edit.Text().Text();
    for (std::size_t i = from; i < to;) {
        x += edit.Advance(unicode::NextCodePoint(text, i), x);
    }
    return x;
}

HBRUSH AskParentForColours(const EditControl& edit, HDC dc, bool asStatic) {
    const HWND hwnd = edit.Handle();
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    // These defaults stand unless the parent's WM_CTLCOLOR handler changes the DC. Its returned
    // brush fills the background, with the system brush as the fallback.
    SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    SetBkColor(dc, GetSysColor(asStatic ? COLOR_BTNFACE : COLOR_WINDOW));
    HBRUSH brush = nullptr;
    if (const HWND parent = GetParent(hwnd)) {
        brush = reinterpret_cast<HBRUSH>(
            SendMessageA(parent, asStatic ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                         reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
    }
    return brush != nullptr ? brush : GetSysColorBrush(asStatic ? COLOR_BTNFACE : COLOR_WINDOW);
}

} // namespace

void PaintEdit(EditControl& edit, HDC dc) {
    const HWND hwnd = edit.Handle();
    const gdi_scope::SavedDc saved(dc);
    // A read-only or disabled edit is drawn with static colours.
    const bool asStatic = edit.ReadOnly() || !IsWindowEnabled(hwnd);
    const HBRUSH brush = AskParentForColours(edit, dc, asStatic);
    RECT client{};
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, brush);

    if (edit.Font() != nullptr) {
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(edit.Font()));
    } else {
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
    }
    const RECT format = edit.FormatRect();
    // Clipping to the format rectangle keeps text out of the margins.
    IntersectClipRect(dc, format.left, format.top, format.right, format.bottom);
    SetBkMode(dc, TRANSPARENT);
    const COLORREF textColour = GetTextColor(dc);
    const bool showSelection =
        edit.SelMin() != edit.SelMax() && (edit.HasFocus() || (edit.Style() & ES_NOHIDESEL) != 0);
    const HBRUSH highlight = GetSysColorBrush(COLOR_HIGHLIGHT);

    const EditText& text = edit.Text();
    const int lineHeight = edit.LineHeight();
    const int last = std::min(text.LineCount(),
                              edit.FirstLine() + (format.bottom - format.top) / lineHeight + 1);
    for (int i = edit.FirstLine(); i < last; ++i) {
        const EditLine& line = text.Lines()[static_cast<std::size_t>(i)];
        const int y = format.top + (i - edit.FirstLine()) * lineHeight;
        const int baseX = format.left + edit.AlignOffset(i) - edit.XOffset();
        // The selection is cut to this line and is empty when it does not touch the line.
        const std::size_t selFrom = std::clamp(edit.SelMin(), line.start, line.end);
        const std::size_t selTo = std::clamp(edit.SelMax(), line.start, line.end);
        int x = 0;
        SetTextColor(dc, textColour);
        if (!showSelection || selFrom >= selTo) {
            DrawSpan(edit, dc, line.start, line.end, baseX, y, x);
            continue;
        }
        // The line is drawn in three spans: before the selection, the selection over its highlight
        // band, and after it. `x` carries across the spans so tab stops stay relative to the line
        // start.
        DrawSpan(edit, dc, line.start, selFrom, baseX, y, x);
        const int selX = x;
        const RECT band{baseX + selX, y, baseX + SpanEnd(edit, selFrom, selTo, selX),
                        y + lineHeight};
        FillRect(dc, &band, highlight);
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        DrawSpan(edit, dc, selFrom, selTo, baseX, y, x);
        SetTextColor(dc, textColour);
        DrawSpan(edit, dc, selTo, line.end, baseX, y, x);
    }
}

} // namespace win::detail
