// The text of an edit control and its division into display lines. Positions are byte offsets
// into the UTF-8 text, always on a character boundary. Only "\r\n" ends a line; a lone "\n" or
// "\r" stays in its line as a character that takes no room. With a wrap width, a paragraph longer
// than the width breaks after the last space that fits (or inside a word that is wider than the
// whole line).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace win::detail {

struct EditLine {
    std::size_t start = 0;
    std::size_t end = 0;  // excludes the line break
    std::size_t next = 0; // start of the following line (== end for a wrapped line)
    int width = 0;        // pixels
};

class EditText {
public:
    // Advance of one character drawn at pixel offset `x` of its line (tabs depend on x).
    using Advance = std::function<int(char32_t ch, int x)>;

    explicit EditText(Advance advance) : m_Advance(std::move(advance)) { Relayout(0); }

    [[nodiscard]] const std::string& Text() const { return m_Text; }
    [[nodiscard]] std::size_t Size() const { return m_Text.size(); }
    [[nodiscard]] const std::vector<EditLine>& Lines() const { return m_Lines; }
    [[nodiscard]] int LineCount() const { return static_cast<int>(m_Lines.size()); }

    // Replaces the whole text; lines before the first change keep their layout, so appending
    // to a long text costs only the new lines.
    void SetText(std::string text);
    void Replace(std::size_t from, std::size_t to, std::string_view with);
    // 0 or less: no wrapping. Changing it lays everything out again.
    void SetWrapWidth(int width);
    // Call after the advance function changes (a new font).
    void RelayoutAll() { Relayout(0); }

    [[nodiscard]] int LineFromPos(std::size_t pos) const;
    // Pixel offset of `pos` from the start of its line, and the position nearest to `x`.
    [[nodiscard]] int XFromPos(std::size_t pos) const;
    [[nodiscard]] std::size_t PosFromX(int line, int x) const;

    // Character steps; a "\r\n" pair is one step.
    [[nodiscard]] std::size_t Next(std::size_t pos) const;
    [[nodiscard]] std::size_t Prev(std::size_t pos) const;
    [[nodiscard]] std::size_t WordStart(std::size_t pos) const;
    [[nodiscard]] std::size_t WordEnd(std::size_t pos) const;
    // The nearest character boundary at or before `pos` (clamped to the text).
    [[nodiscard]] std::size_t Clamp(std::size_t pos) const;

private:
    void Relayout(std::size_t changedFrom);
    void LayoutParagraph(std::size_t start, std::size_t end, std::size_t next);

    Advance m_Advance;
    std::string m_Text;
    std::vector<EditLine> m_Lines;
    int m_WrapWidth = 0;
};

} // namespace win::detail
