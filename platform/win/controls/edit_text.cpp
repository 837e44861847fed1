/*
 * Keeps a UTF-8 text and its layout as a list of lines, each with a start, an end, the position
 * where the next line begins and a width. SetText, Replace and SetWrapWidth change the text or the
 * wrap width and then call Relayout, which keeps the lines a change cannot reach and lays out the
 * rest paragraph by paragraph through LayoutParagraph. The queries map positions to lines and x
 * offsets and back, using the same advance function as the layout. Next, Prev and Clamp move by
 * whole characters and treat CR LF as one step, and WordStart and WordEnd build on them.
 */
#include "platform/win/controls/detail/edit_text.h"

#include "platform/unicode/utf8.h"

#include <algorithm>

namespace win::detail {

namespace {

// Only CR LF ends a line; a lone CR or LF is an ordinary (invisible) character of the line.
bool IsBreakAt(std::string_view text, std::size_t pos) {
    // pos must be inside the text; the second byte is read only after checking that it exists.
    return text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n';
}

// Anything but space, tab, CR and LF belongs to a word, punctuation included.
bool IsWordChar(char32_t c) {
    return c != ' ' && c != '\t' && c != '\r' && c != '\n';
}

} // namespace

void EditText::SetText(std::string text) {
    // Must be measured before the move, since lines inside the common prefix can be kept; "abc" to
    // "abd" gives a prefix of 2.
    const auto mismatch = std::mismatch(m_Text.begin(), m_Text.end(), text.begin(), text.end());
    const auto prefix = static_cast<std::size_t>(mismatch.first - m_Text.begin());
    m_Text = std::move(text);
    Relayout(prefix);
}

void EditText::Replace(std::size_t from, std::size_t to, std::string_view with) {
    // Out-of-range bounds are clamped: a from past the end appends, and a to below from makes the
    // call a pure insertion at from.
    from = std::min(from, m_Text.size());
    to = std::clamp(to, from, m_Text.size());
    m_Text.replace(from, to - from, with);
    Relayout(from);
}

void EditText::SetWrapWidth(int width) {
    // A width of zero, or a negative one clamped to it, turns wrapping off in LayoutParagraph; a
    // new width can move every line, hence Relayout(0).
    width = std::max(width, 0);
    if (width != m_WrapWidth) {
        m_WrapWidth = width;
        Relayout(0);
    }
}

void EditText::Relayout(std::size_t changedFrom) {
    // A line that ends in a hard break strictly before the change cannot be affected by it.
    std::size_t keep = 0;
    for (std::size_t i = m_Lines.size(); i > 0; --i) {
        const EditLine& line = m_Lines[i - 1];
        // end != next holds only for a line that ends in CR LF; next <= size drops lines left over
        // from a longer text. For "ab\r\ncd" the first line is {0, 2, 4}: a change at 5 keeps it,
        // one at 4 rebuilds everything.
        if (line.end != line.next && line.next < changedFrom && line.next <= m_Text.size()) {
            keep = i;
            break;
        }
    }
    // Layout resumes at the start of the paragraph after the last kept line.
    std::size_t pos = keep == 0 ? 0 : m_Lines[keep - 1].next;
    m_Lines.resize(keep);
    const std::string_view text = m_Text;
    for (;;) {
        std::size_t end = pos;
        while (end < text.size() && !IsBreakAt(text, end)) {
            ++end;
        }
        // The last paragraph is laid out even when empty, so there is always at least one line,
        // and a text ending in CR LF gets an empty last line.
        if (end == text.size()) {
            LayoutParagraph(pos, end, end);
            break;
        }
        const std::size_t next = end + 2;
        LayoutParagraph(pos, end, next);
        pos = next;
    }
}

// Greedy wrapping in which spaces never cause a break, so trailing spaces may run past the wrap
// width. With width 50, every advance 10 and "ab cde", the e overflows, the line breaks after the
// space as {0, 3, 3, 30}, and "cde" starts over at x 0.
void EditText::LayoutParagraph(std::size_t start, std::size_t end, std::size_t next) {
    const std::string_view text = m_Text;
    std::size_t lineStart = start;
    int x = 0;
    std::size_t lastSpaceEnd = 0; // 0: no space on this line yet
    int widthAtSpace = 0;
    std::size_t i = start;
    while (i < end) {
        const unicode::Character c = unicode::DecodeAt(text, i);
        const char32_t cp = c.codePoint;
        const int advance = m_Advance(cp, x);
        const bool space = cp == ' ' || cp == '\t';
        // i > lineStart puts at least one character on every line, so the loop always advances.
        if (!space && m_WrapWidth > 0 && x + advance > m_WrapWidth && i > lineStart) {
            // Break after the last space, or here when the word alone is too wide.
            const std::size_t breakAt = lastSpaceEnd > lineStart ? lastSpaceEnd : i;
            m_Lines.push_back(
                {lineStart, breakAt, breakAt, lastSpaceEnd > lineStart ? widthAtSpace : x});
            lineStart = breakAt;
            // The characters after the break are measured again from x 0, since an advance is
            // computed from the current x.
            i = breakAt;
            x = 0;
            lastSpaceEnd = 0;
            continue;
        }
        x += advance;
        i += c.length;
        if (space) {
            lastSpaceEnd = i;
            widthAtSpace = x;
        }
    }
    // Only the paragraph's last line carries next; lines broken by wrapping have next equal to
    // end.
    m_Lines.push_back({lineStart, end, next, x});
}

// Binary search for the last line starting at or before pos, so a position at a wrap point belongs
// to the line below; 0 when no line does.
int EditText::LineFromPos(std::size_t pos) const {
    const auto it = std::upper_bound(m_Lines.begin(), m_Lines.end(), pos,
                                     [](std::size_t p, const EditLine& l) { return p < l.start; });
    return std::max(0, static_cast<int>(it - m_Lines.begin()) - 1);
}

int EditText::XFromPos(std::size_t pos) const {
    const EditLine& line = m_Lines[static_cast<std::size_t>(LineFromPos(pos))];
    pos = std::min(pos, line.end);
    int x = 0;
    // The loop relies on NextCodePoint moving i past the character it decodes.
    for (std::size_t i = line.start; i < pos;) {
        x += m_Advance(unicode::NextCodePoint(m_Text, i), x);
    }
    return x;
}

// Returns the first character whose middle lies right of x: with advances of 10, x 14 lands on
// position 1 since 14 < 10 + 5.
std::size_t EditText::PosFromX(int line, int x) const {
    line = std::clamp(line, 0, LineCount() - 1);
    const EditLine& l = m_Lines[static_cast<std::size_t>(line)];
    int left = 0;
    for (std::size_t i = l.start; i < l.end;) {
        const unicode::Character c = unicode::DecodeAt(m_Text, i);
        const int advance = m_Advance(c.codePoint, left);
        if (x < left + advance / 2) {
            return i;
        }
        left += advance;
        i += c.length;
    }
    // The end of a wrapped line is the start of the next one: stay before the trailing space.
    if (l.end == l.next && l.end > l.start && line + 1 < LineCount()) {
        // Returning l.end here would make LineFromPos report the next line.
        return Prev(l.end);
    }
    return l.end;
}

// A position at or past the end stays at the end; a CR LF is stepped over as one unit.
std::size_t EditText::Next(std::size_t pos) const {
    if (pos >= m_Text.size()) {
        return m_Text.size();
    }
    if (IsBreakAt(m_Text, pos)) {
        return pos + 2;
    }
    return pos + unicode::DecodeAt(m_Text, pos).length;
}

std::size_t EditText::Prev(std::size_t pos) const {
    pos = std::min(pos, m_Text.size());
    if (pos == 0) {
        return 0;
    }
    if (pos >= 2 && m_Text[pos - 1] == '\n' && m_Text[pos - 2] == '\r') {
        return pos - 2;
    }
    return unicode::CharacterStart(m_Text, pos - 1);
}

// Moves a position back to the start of its character, so a position inside a multibyte sequence
// is accepted.
std::size_t EditText::Clamp(std::size_t pos) const {
    pos = std::min(pos, m_Text.size());
    if (pos < m_Text.size()) {
        pos = unicode::CharacterStart(m_Text, pos);
    }
    // Never between the two halves of "\r\n".
    if (pos > 0 && pos < m_Text.size() && m_Text[pos] == '\n' && m_Text[pos - 1] == '\r') {
        --pos;
    }
    return pos;
}

// In "foo bar" position 6 goes back to 4; a position just after a space stays where it is.
std::size_t EditText::WordStart(std::size_t pos) const {
    pos = Clamp(pos);
    while (pos > 0) {
        const std::size_t prev = Prev(pos);
        if (!IsWordChar(unicode::DecodeAt(m_Text, prev).codePoint)) {
            break;
        }
        pos = prev;
    }
    return pos;
}

std::size_t EditText::WordEnd(std::size_t pos) const {
    pos = Clamp(pos);
    while (pos < m_Text.size()) {
        const unicode::Character c = unicode::DecodeAt(m_Text, pos);
        if (!IsWordChar(c.codePoint)) {
            break;
        }
        pos += c.length;
    }
    return pos;
}

} // namespace win::detail
