// The state of one "EDIT" window and the operations its message handlers share.
#pragma once

#include "platform/win/controls/detail/edit_text.h"
#include "platform/win/types.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace win::detail {

class EditControl {
public:
    explicit EditControl(HWND hwnd);
    ~EditControl();
    EditControl(const EditControl&) = delete;
    EditControl& operator=(const EditControl&) = delete;

    [[nodiscard]] HWND Handle() const { return m_hwnd; }
    [[nodiscard]] DWORD Style() const;
    [[nodiscard]] bool Multiline() const;
    [[nodiscard]] bool ReadOnly() const;
    [[nodiscard]] bool Wraps() const;

    EditText& Text() { return m_text; }
    [[nodiscard]] const EditText& Text() const { return m_text; }
    [[nodiscard]] std::size_t Anchor() const { return m_anchor; }
    [[nodiscard]] std::size_t Caret() const { return m_caret; }
    [[nodiscard]] std::size_t SelMin() const { return std::min(m_anchor, m_caret); }
    [[nodiscard]] std::size_t SelMax() const { return std::max(m_anchor, m_caret); }
    [[nodiscard]] int FirstLine() const { return m_firstLine; }
    [[nodiscard]] int XOffset() const { return m_xOffset; }
    [[nodiscard]] int LineHeight() const { return m_lineHeight; }
    [[nodiscard]] HFONT Font() const { return m_font; }
    [[nodiscard]] bool HasFocus() const { return m_focus; }
    [[nodiscard]] int LeftMargin() const { return m_leftMargin; }
    [[nodiscard]] int RightMargin() const { return m_rightMargin; }

    // The formatting rectangle (client coordinates) and how many whole lines it shows (at
    // least one, so that scrolling always moves).
    [[nodiscard]] RECT FormatRect() const;
    [[nodiscard]] int VisibleLines() const;
    // Pixel offset of a line's text inside the formatting rectangle (centre and right styles).
    [[nodiscard]] int AlignOffset(int line) const;
    [[nodiscard]] POINT PosToPoint(std::size_t pos) const;
    [[nodiscard]] std::size_t PointToPos(int x, int y) const;
    [[nodiscard]] int Advance(char32_t ch, int x);

    // Text changes. User edits respect read-only, the limit and undo, and notify the parent.
    void SetWindowText(std::string_view text, bool notify);
    bool ReplaceSelection(std::string_view with, bool byUser, bool undoable);
    bool Undo();
    [[nodiscard]] bool CanUndo() const { return m_canUndo; }
    void EmptyUndo() { m_canUndo = false; }
    [[nodiscard]] bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    [[nodiscard]] std::size_t Limit() const { return m_limit; }
    void SetLimit(std::size_t limit) { m_limit = limit; }

    // Selection and caret. `extend` keeps the anchor.
    void SetSelection(std::size_t anchor, std::size_t caret);
    void MoveCaret(std::size_t pos, bool extend);
    void ScrollCaretIntoView();

    // Scrolling by lines; returns how many lines it moved.
    int ScrollTo(int firstLine);
    void SetXOffset(int x);

    void SetFont(HFONT font, bool redraw);
    void SetMargins(WPARAM which, int left, int right);
    void SetFocus(bool focus);
    void Resized();
    void Notify(WORD code) const;

    // Keeps the caret, the scroll bar and the picture in step with the state.
    void UpdateCaret() const;
    void UpdateScrollBar();
    void Invalidate() const;

    // Mouse tracking and the column that vertical movement keeps.
    bool m_tracking = false;
    int m_desiredX = -1;

private:
    void TextChanged(bool byUser);
    void MeasureFont();

    HWND m_hwnd;
    EditText m_text;
    std::size_t m_anchor = 0;
    std::size_t m_caret = 0;
    int m_firstLine = 0;
    int m_xOffset = 0;
    HFONT m_font = nullptr;
    HDC m_measureDc = nullptr;
    int m_lineHeight = 16;
    int m_averageWidth = 7;
    int m_leftMargin = 1;
    int m_rightMargin = 1;
    bool m_focus = false;
    bool m_modified = false;
    std::size_t m_limit = 32767;
    std::string m_undoText;
    std::size_t m_undoAnchor = 0;
    std::size_t m_undoCaret = 0;
    bool m_canUndo = false;
    std::array<int, 128> m_asciiWidths{};
    std::unordered_map<char32_t, int> m_otherWidths;
};

// Painting, keyboard and mouse live beside the window procedure.
void PaintEdit(EditControl& edit, HDC dc);
bool EditKeyDown(EditControl& edit, UINT key);
void EditChar(EditControl& edit, char32_t ch);
void EditMouse(EditControl& edit, UINT msg, WPARAM keys, int x, int y);
void EditClipboard(EditControl& edit, UINT msg);

} // namespace win::detail
