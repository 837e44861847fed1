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

    [[nodiscard]] HWND Handle() const { return m_Hwnd; }
    [[nodiscard]] DWORD Style() const;
    [[nodiscard]] bool Multiline() const;
    [[nodiscard]] bool ReadOnly() const;
    [[nodiscard]] bool Wraps() const;

    EditText& Text() { return m_Text; }
    [[nodiscard]] const EditText& Text() const { return m_Text; }
    [[nodiscard]] std::size_t Anchor() const { return m_Anchor; }
    [[nodiscard]] std::size_t Caret() const { return m_Caret; }
    [[nodiscard]] std::size_t SelMin() const { return std::min(m_Anchor, m_Caret); }
    [[nodiscard]] std::size_t SelMax() const { return std::max(m_Anchor, m_Caret); }
    [[nodiscard]] int FirstLine() const { return m_FirstLine; }
    [[nodiscard]] int XOffset() const { return m_XOffset; }
    [[nodiscard]] int LineHeight() const { return m_LineHeight; }
    [[nodiscard]] HFONT Font() const { return m_Font; }
    [[nodiscard]] bool HasFocus() const { return m_Focus; }
    [[nodiscard]] int LeftMargin() const { return m_LeftMargin; }
    [[nodiscard]] int RightMargin() const { return m_RightMargin; }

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
    [[nodiscard]] bool CanUndo() const { return m_CanUndo; }
    void EmptyUndo() { m_CanUndo = false; }
    [[nodiscard]] bool Modified() const { return m_Modified; }
    void SetModified(bool modified) { m_Modified = modified; }
    [[nodiscard]] std::size_t Limit() const { return m_Limit; }
    void SetLimit(std::size_t limit) { m_Limit = limit; }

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
    bool m_Tracking = false;
    int m_DesiredX = -1;
    // The bytes so far of a character that arrives one WM_CHAR per byte.
    std::string m_TypedBytes;

private:
    void TextChanged(bool byUser);
    void MeasureFont();

    HWND m_Hwnd;
    EditText m_Text;
    std::size_t m_Anchor = 0;
    std::size_t m_Caret = 0;
    int m_FirstLine = 0;
    int m_XOffset = 0;
    HFONT m_Font = nullptr;
    HDC m_MeasureDc = nullptr;
    int m_LineHeight = 16;
    int m_AverageWidth = 7;
    int m_LeftMargin = 1;
    int m_RightMargin = 1;
    bool m_Focus = false;
    bool m_Modified = false;
    std::size_t m_Limit = 32767;
    std::string m_UndoText;
    std::size_t m_UndoAnchor = 0;
    std::size_t m_UndoCaret = 0;
    bool m_CanUndo = false;
    std::array<int, 128> m_AsciiWidths{};
    std::unordered_map<char32_t, int> m_OtherWidths;
};

// Painting, keyboard and mouse live beside the window procedure.
void PaintEdit(EditControl& edit, HDC dc);
bool EditKeyDown(EditControl& edit, UINT key);
void EditChar(EditControl& edit, char32_t ch);
// One WM_CHAR: a byte of text in the process code page (UTF-8); a character is typed once its
// last byte arrives, and a malformed sequence types nothing.
void EditCharByte(EditControl& edit, BYTE byte);
void EditMouse(EditControl& edit, UINT msg, WPARAM keys, int x, int y);
void EditClipboard(EditControl& edit, UINT msg);

} // namespace win::detail
