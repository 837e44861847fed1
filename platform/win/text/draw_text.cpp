// DrawText: prefixes, tabs, line breaks, word wrap, ellipsis, alignment and measuring.
#include "platform/unicode/utf8.h"
#include "platform/win/error.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/text/detail/text_layout.h"
#include "platform/win/text/text.h"

#include <cstring>
#include <string>
#include <vector>

namespace win {

using namespace detail;

namespace {

// Marks "none" both for the prefix position and for WrapParagraph's last space.
constexpr std::size_t kNoPrefix = std::string::npos;
constexpr std::string_view kEllipsis = "...";

// One output line after breaking; start lets DrawTextA find which line holds the underlined prefix
// character.
struct Line {
    std::string text;
    std::size_t start = 0; // byte offset in the prefix-processed text
    int width = 0;
};

struct Layout {
    const FontResolved* font = nullptr;
    UINT format = 0;
    int tabWidth = 0; // 0: tabs are ordinary characters

    // Advances x over one character, tab stops included.
    [[nodiscard]] int Advance(int x, char32_t c) const {
        if (c == U'\t' && tabWidth > 0) {
            // Moves to the next stop strictly after x: with tabWidth 64, x 70 goes to 128 and x 64
            // also goes to 128.
            return (x / tabWidth + 1) * tabWidth;
        }
        const GlyphRef glyph = Fonts().Lookup(*font, c);
        // A lookup that returns no face adds no width.
        return x + (glyph.face != nullptr ? glyph.face->Glyph(glyph.index).advance : 0);
    }

    [[nodiscard]] int Width(std::string_view text) const {
        int x = 0;
        std::size_t pos = 0;
        while (pos < text.size()) {
            x = Advance(x, unicode::NextCodePoint(text, pos));
        }
        return x;
    }
};

// Removes '&' prefixes ("&&" is a literal '&') and reports where the underlined character is.
std::string StripPrefixes(std::string_view text, std::size_t& prefix) {
    std::string out;
    out.reserve(text.size());
    prefix = kNoPrefix;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '&') {
            out += '&';
            ++i;
            continue;
        }
        // A trailing '&' is dropped without marking anything, and when several single '&' appear
        // the last one sets prefix. "&File" gives "File" with prefix 0; "A&&B" gives "A&B" with
        // none.
        if (i + 1 < text.size()) {
            prefix = out.size();
        }
    }
    return out;
}

std::size_t SkipSpaces(std::string_view text, std::size_t pos) {
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
    return pos;
}

std::string_view TrimRight(std::string_view text) {
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// Breaks one paragraph into lines no wider than `width` where spaces allow.
void WrapParagraph(const Layout& layout, std::string_view text, std::size_t start, int width,
                   std::vector<Line>& lines) {
    const bool breakWords = (layout.format & DT_EDITCONTROL) != 0;
    std::size_t pos = 0;
    do {
        int x = 0;
        std::size_t i = pos;
        std::size_t lastSpace = kNoPrefix;
        while (i < text.size()) {
            std::size_t next = i;
            const char32_t c = unicode::NextCodePoint(text, next);
            const int after = layout.Advance(x, c);
            // A character may pass the width only when it is the line's first or a space, so each
            // line takes at least one character and spaces hang past the edge instead of starting
            // the next line.
            if (after > width && i > pos && c != U' ') {
                break;
            }
            // A space at the line's start is no break point, so a break never leaves a line empty.
            if (c == U' ' && i > pos) {
                lastSpace = i;
            }
            x = after;
            i = next;
        }
        std::size_t end = text.size();
        std::size_t resume = text.size();
        if (i < text.size()) {
            if (lastSpace != kNoPrefix) {
                end = lastSpace;
                // With width 50 and 10-pixel glyphs, "ab cdefg" fits "ab cd" and overflows at e,
                // so the line is "ab" and the next starts at c.
                resume = SkipSpaces(text, lastSpace);
            } else if (breakWords) {
                // DT_EDITCONTROL splits the word right where it overflowed.
                end = i;
                resume = i;
            } else {
                // A word longer than the line overflows it.
                end = text.find(' ', i);
                end = end == std::string_view::npos ? text.size() : end;
                resume = SkipSpaces(text, end);
            }
        }
        // Trailing spaces are cut; start keeps the piece's offset in the whole text so the prefix
        // position still matches.
        const std::string_view piece = TrimRight(text.substr(pos, end - pos));
        lines.push_back(Line{std::string(piece), start + pos, 0});
        pos = resume;
    } while (pos < text.size());
}

std::vector<Line> BreakLines(const Layout& layout, std::string_view text, int width) {
    std::vector<Line> lines;
    if (layout.format & DT_SINGLELINE) {
        std::string single;
        for (char c : text) {
            if (c != '\r' && c != '\n') {
                single += c;
            }
        }
        lines.push_back(Line{std::move(single), 0, 0});
        return lines;
    }
    std::size_t pos = 0;
    while (true) {
        std::size_t end = text.find_first_of("\r\n", pos);
        const std::string_view paragraph =
            text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        if (layout.format & DT_WORDBREAK) {
            WrapParagraph(layout, paragraph, pos, width, lines);
        } else {
            lines.push_back(Line{std::string(paragraph), pos, 0});
        }
        if (end == std::string_view::npos) {
            break;
        }
        // CR followed by LF counts as one break.
        pos = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
        // A break that ends the text adds no empty last line.
        if (pos >= text.size()) {
            break;
        }
    }
    return lines;
}

void AddEllipsis(const Layout& layout, Line& line, int width) {
    const int ellipsisWidth = layout.Width(kEllipsis);
    std::size_t keep = 0;
    std::size_t pos = 0;
    int x = 0;
    while (pos < line.text.size()) {
        std::size_t next = pos;
        x = layout.Advance(x, unicode::NextCodePoint(line.text, next));
        // Keeps the longest prefix that still leaves room for "...": width 50, 8-pixel characters
        // and a 12-pixel ellipsis keep four characters (32 + 12 = 44), as a fifth would reach 52.
        if (x + ellipsisWidth > width) {
            break;
        }
        pos = next;
        keep = pos;
    }
    // Spaces before the ellipsis are dropped, so "ab " becomes "ab...".
    line.text = std::string(TrimRight(std::string_view(line.text).substr(0, keep))) +
                std::string(kEllipsis);
}

// Draws one line, tab stops included, starting at (x, top) in surface coordinates.
void DrawLine(Painter& painter, const Layout& layout, std::uint32_t color, int x, int top,
              std::string_view text) {
    if (layout.tabWidth == 0) {
        DrawTextLine(painter, *layout.font, color, x, top, text);
        return;
    }
    // pen is relative to x, so tab stops are counted from where the line begins, not from the
    // surface's edge.
    int pen = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t tab = text.find('\t', pos);
        const std::string_view run =
            text.substr(pos, tab == std::string_view::npos ? std::string_view::npos : tab - pos);
        DrawTextLine(painter, *layout.font, color, x + pen, top, run);
        pen += layout.Width(run);
        if (tab == std::string_view::npos) {
            break;
        }
        pen = layout.Advance(pen, U'\t');
        pos = tab + 1;
    }
}

} // namespace

// Returns the height from rect->top to the bottom of the text: with rect top 0, bottom 100 and one
// 16-pixel line under DT_SINGLELINE and DT_VCENTER, the text starts at 42 and 58 is returned.
// DT_CALCRECT instead sizes rect to the widest line and all lines' height, returns that height and
// draws nothing.
int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
    DcObject* d = FindDc(dc);
    if (d == nullptr || rect == nullptr || (text == nullptr && count != 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A negative count means the text ends at its NUL; a null text with count 0 lays out as empty.
    const std::string_view raw =
        text == nullptr ? std::string_view{}
                        : (count < 0 ? std::string_view(text)
                                     : std::string_view(text, static_cast<std::size_t>(count)));
    Layout layout;
    layout.font = &SelectedFont(*d);
    layout.format = format;
    if (format & DT_EXPANDTABS) {
        // Tab stops fall every eight average character widths, at least 8 pixels when that width
        // is below 1.
        layout.tabWidth = 8 * std::max(1, layout.font->aveCharWidth);
    }

    std::size_t prefix = kNoPrefix;
    const std::string shown =
        (format & DT_NOPREFIX) ? std::string(raw) : StripPrefixes(raw, prefix);
    if (format & DT_HIDEPREFIX) {
        // DT_HIDEPREFIX still removes the '&' but no underline is drawn.
        prefix = kNoPrefix;
    }

    const int rectWidth = rect->right - rect->left;
    // The rectangle's width is the wrap width for DT_WORDBREAK and the limit for DT_END_ELLIPSIS.
    std::vector<Line> lines = BreakLines(layout, shown, rectWidth);
    int widest = 0;
    for (Line& line : lines) {
        line.width = layout.Width(line.text);
        if ((format & DT_END_ELLIPSIS) && line.width > rectWidth) {
            AddEllipsis(layout, line, rectWidth);
            line.width = layout.Width(line.text);
        }
        widest = std::max(widest, line.width);
    }

    const int lineHeight = layout.font->Height();
    const int totalHeight = lineHeight * static_cast<int>(lines.size());
    int top = rect->top;
    // Vertical alignment applies only to single-line text; multiline text always starts at
    // rect->top.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) {
            top = rect->top + (rect->bottom - rect->top - totalHeight) / 2;
        } else if (format & DT_BOTTOM) {
            top = rect->bottom - totalHeight;
        }
    }
    const int result = top + totalHeight - rect->top;

    if (format & DT_CALCRECT) {
        rect->right = rect->left + widest;
        rect->bottom = rect->top + totalHeight;
        return totalHeight;
    }

    DcTarget t;
    if (!OpenTarget(dc, t)) {
        // Without a drawing target the height is still returned, as if drawn.
        return result;
    }
    Region clip = t.clip;
    // The rectangle in surface coordinates; text is clipped to it unless DT_NOCLIP is given.
    const RECT box{rect->left + t.offset.x, rect->top + t.offset.y, rect->right + t.offset.x,
                   rect->bottom + t.offset.y};
    if (!(format & DT_NOCLIP)) {
        clip = clip.Intersect(Region(box));
    }
    Painter painter(*t.surface, std::move(clip));
    const std::uint32_t color = ToPixel(d->state.textColor);
    Paint background;
    background.color = ToPixel(d->state.bkColor);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        int x = box.left;
        if (format & DT_CENTER) {
            // Centring a 40-pixel line in a 100-pixel rectangle starts it 30 pixels in; a line
            // wider than the rectangle starts left of it.
            x = box.left + (rectWidth - line.width) / 2;
        } else if (format & DT_RIGHT) {
            x = box.right - line.width;
        }
        const int y = top + t.offset.y + static_cast<int>(i) * lineHeight;
        if (d->state.bkMode == OPAQUE) {
            // OPAQUE fills only behind each line's text, not the whole rectangle.
            painter.FillRect(RECT{x, y, x + line.width, y + lineHeight}, background);
        }
        if (!(format & DT_PREFIXONLY)) {
            DrawLine(painter, layout, color, x, y, line.text);
        }
        // Only the line whose byte range holds the prefix gets the underline.
        if (prefix != kNoPrefix && prefix >= line.start && prefix < line.start + line.text.size()) {
            const std::size_t at = prefix - line.start;
            const std::size_t next = at + unicode::DecodeAt(line.text, at).length;
            const int from = layout.Width(std::string_view(line.text).substr(0, at));
            const int to = layout.Width(std::string_view(line.text).substr(0, next));
            // The underline spans exactly the prefixed character's advance, one pixel below the
            // baseline.
            DrawTextRule(painter, color, x + from, y + layout.font->ascent + 1, to - from, 1);
        }
    }
    return result;
}

} // namespace win
