// Keyboard, mouse and clipboard handling of the "EDIT" class.
#include "platform/unicode/utf8.h"
#include "platform/win/controls/controls.h"
#include "platform/win/controls/detail/edit_control.h"
#include "platform/win/system/clipboard.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/window.h"

#include <cstring>
#include <string>

namespace win::detail {

namespace {

bool KeyDown(int key) {
    // The high bit of GetKeyState means the key was down when the current message was generated.
    return (GetKeyState(key) & 0x8000) != 0;
}

// The position on `line` nearest to the column the caret keeps while moving vertically.
std::size_t PosOnLine(EditControl& edit, int line) {
    // The column is computed only on the first move of a vertical run and includes the caret
    // line's alignment shift, so it is a screen column. For a caret 40 pixels into a line centred
    // with offset 30, the column is 70; on a target line offset 10 the search uses 60.
    EditText& text = edit.Text();
    if (edit.m_DesiredX < 0) {
        edit.m_DesiredX =
            text.XFromPos(edit.Caret()) + edit.AlignOffset(text.LineFromPos(edit.Caret()));
    }
    return text.PosFromX(line, edit.m_DesiredX - edit.AlignOffset(line));
}

void MoveVertically(EditControl& edit, int lines, bool extend) {
    const int current = edit.Text().LineFromPos(edit.Caret());
    // Moving past the first or last line stops on that line.
    const int target = std::clamp(current + lines, 0, edit.Text().LineCount() - 1);
    const std::size_t pos = PosOnLine(edit, target);
    // The remembered column is saved around MoveCaret and restored after it, so a run of vertical
    // moves keeps the same column.
    const int keep = edit.m_DesiredX;
    edit.MoveCaret(pos, extend);
    edit.m_DesiredX = keep;
}

std::string SelectedText(const EditControl& edit) {
    // A byte range of the UTF-8 text; the selection ends are byte offsets.
    return edit.Text().Text().substr(edit.SelMin(), edit.SelMax() - edit.SelMin());
}

void CopySelection(const EditControl& edit) {
    const std::string text = SelectedText(edit);
    // An empty selection leaves the clipboard untouched.
    if (text.empty() || !OpenClipboard(edit.Handle())) {
        return;
    }
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (auto* bytes = static_cast<char*>(GlobalLock(block))) {
        // The terminating NUL is copied too, as CF_TEXT needs.
        std::memcpy(bytes, text.c_str(), text.size() + 1);
        GlobalUnlock(block);
        SetClipboardData(CF_TEXT, block);
    } else if (block != nullptr) {
        GlobalFree(block);
    }
    CloseClipboard();
}

void Paste(EditControl& edit) {
    if (edit.ReadOnly() || !OpenClipboard(edit.Handle())) {
        return;
    }
    std::string text;
    HANDLE data = GetClipboardData(CF_TEXT);
    if (const auto* bytes = static_cast<const char*>(GlobalLock(data))) {
        // The length is bounded by the block size, so data lacking a terminating NUL is not read
        // past the block. A missing CF_TEXT handle fails the lock and leaves `text` empty.
        text.assign(bytes, strnlen(bytes, GlobalSize(data)));
        GlobalUnlock(data);
    }
    // The clipboard is closed before the insertion, which sends notifications to the parent.
    CloseClipboard();
    if (!text.empty()) {
        edit.ReplaceSelection(text, true, true);
    }
}

} // namespace

// Returns true for keys this handles. The remembered column is reset for every key except Up,
// Down, Page Up and Page Down, so only a run of those keeps its column.
bool EditKeyDown(EditControl& edit, UINT key) {
    EditText& text = edit.Text();
    const bool shift = KeyDown(VK_SHIFT);
    const bool control = KeyDown(VK_CONTROL);
    const std::size_t caret = edit.Caret();
    const int line = text.LineFromPos(caret);
    // The caret's current line, read before any key changes the text; Home and End use its bounds.
    const EditLine& l = text.Lines()[static_cast<std::size_t>(line)];
    if (key != VK_UP && key != VK_DOWN && key != VK_PRIOR && key != VK_NEXT) {
        edit.m_DesiredX = -1;
    }
    switch (key) {
    case VK_LEFT:
        // Without Shift, Left and Right collapse an existing selection to its start or end instead
        // of moving.
        if (!shift && edit.SelMin() != edit.SelMax()) {
            edit.MoveCaret(edit.SelMin(), false);
        } else {
            // Ctrl steps back one character first, so a caret already at the start of a word moves
            // to the previous one.
            edit.MoveCaret(control ? text.WordStart(text.Prev(caret)) : text.Prev(caret), shift);
        }
        return true;
    case VK_RIGHT:
        if (!shift && edit.SelMin() != edit.SelMax()) {
            edit.MoveCaret(edit.SelMax(), false);
        } else {
            edit.MoveCaret(control ? text.WordEnd(text.Next(caret)) : text.Next(caret), shift);
        }
        return true;
    case VK_UP:
        MoveVertically(edit, -1, shift);
        return true;
    case VK_DOWN:
        MoveVertically(edit, 1, shift);
        return true;
    case VK_PRIOR:
    case VK_NEXT: {
        const int page = edit.VisibleLines();
        const int delta = key == VK_PRIOR ? -page : page;
        // The view scrolls a page first and the caret then moves the same number of lines.
        // ScrollTo clamps, so near either end the view may move less than the caret.
        edit.ScrollTo(edit.FirstLine() + delta);
        MoveVertically(edit, delta, shift);
        return true;
    }
    case VK_HOME:
        edit.MoveCaret(control ? 0 : l.start, shift);
        return true;
    case VK_END:
        edit.MoveCaret(
            control ? text.Size()
                    : (l.end == l.next && line + 1 < text.LineCount() ? text.Prev(l.end) : l.end),
            shift);
        return true;
    case VK_DELETE:
        if (edit.ReadOnly()) {
            return true;
        }
        // Shift+Delete cuts; in a read-only edit Delete is swallowed.
        if (shift) {
            EditClipboard(edit, WM_CUT);
            return true;
        }
        if (edit.SelMin() == edit.SelMax()) {
            if (caret >= text.Size()) {
                return true;
            }
            // With no selection, Delete selects the one character after the caret and removes it;
            // at the end of the text it does nothing.
            edit.SetSelection(caret, text.Next(caret));
        }
        edit.ReplaceSelection("", true, true);
        return true;
    case VK_INSERT:
        // Ctrl+Insert copies and Shift+Insert pastes.
        if (control) {
            EditClipboard(edit, WM_COPY);
        } else if (shift) {
            EditClipboard(edit, WM_PASTE);
        }
        return true;
    default:
        return false;
    }
}

namespace {

// How many bytes the UTF-8 sequence that `lead` starts has; 0 when it starts none.
std::size_t SequenceLength(BYTE lead) {
    // Bytes 0xC0, 0xC1 and 0xF5 and above can start no well-formed sequence and get 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

} // namespace

// Builds code points from WM_CHAR bytes. An ASCII byte drops any partial sequence. A lead byte
// starts a new sequence, and a continuation byte with nothing pending is ignored.
void EditCharByte(EditControl& edit, BYTE byte) {
    std::string& pending = edit.m_TypedBytes;
    if (byte < 0x80) {
        pending.clear();
        EditChar(edit, byte);
        return;
    }
    if (!unicode::IsContinuationByte(static_cast<char>(byte))) {
        pending.clear();
    } else if (pending.empty()) {
        return;
    }
    pending.push_back(static_cast<char>(byte));
    // A byte that starts no sequence gives length 0, so it is decoded at once and inserted only if
    // DecodeAt reports it well formed with that same length.
    const std::size_t length = SequenceLength(static_cast<BYTE>(pending.front()));
    if (pending.size() < length) {
        return;
    }
    const unicode::Character c = unicode::DecodeAt(pending, 0);
    pending.clear();
    // The decoded length must match the lead byte, so a sequence that decodes to fewer bytes than
    // its lead announced is dropped.
    if (c.wellFormed && c.length == length) {
        EditChar(edit, c.codePoint);
    }
}

void EditChar(EditControl& edit, char32_t ch) {
    EditText& text = edit.Text();
    switch (ch) {
    case 0x01:
        edit.SetSelection(0, text.Size());
        return; // Ctrl+A
    case 0x03:
        EditClipboard(edit, WM_COPY);
        return; // Ctrl+C
    case 0x16:
        EditClipboard(edit, WM_PASTE);
        return; // Ctrl+V
    case 0x18:
        EditClipboard(edit, WM_CUT);
        return; // Ctrl+X
    case 0x1A:
        edit.Undo();
        return; // Ctrl+Z
    case '\b':
        if (edit.ReadOnly()) {
            return;
        }
        if (edit.SelMin() == edit.SelMax()) {
            if (edit.Caret() == 0) {
                return;
            }
            edit.SetSelection(text.Prev(edit.Caret()), edit.Caret());
        }
        edit.ReplaceSelection("", true, true);
        return;
    case '\r':
    case '\n':
        // Enter inserts CR LF in a multi-line edit and is ignored in a single-line one; Tab is
        // treated the same way below.
        if (edit.Multiline()) {
            edit.ReplaceSelection("\r\n", true, true);
        }
        return;
    case '\t':
        if (edit.Multiline()) {
            edit.ReplaceSelection("\t", true, true);
        }
        return;
    default:
        break;
    }
    // Remaining control characters, DEL, surrogates and values beyond the Unicode range are
    // dropped.
    if (ch < 0x20 || ch == 0x7F || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) {
        return;
    }
    const DWORD style = edit.Style();
    // ES_NUMBER admits only ASCII digits, and the case styles convert only ASCII letters.
    if ((style & ES_NUMBER) != 0 && (ch < '0' || ch > '9')) {
        return;
    }
    if ((style & ES_UPPERCASE) != 0 && ch >= 'a' && ch <= 'z') {
        ch -= 'a' - 'A';
    } else if ((style & ES_LOWERCASE) != 0 && ch >= 'A' && ch <= 'Z') {
        ch += 'a' - 'A';
    }
    edit.ReplaceSelection(unicode::EncodeUtf8(ch), true, true);
}

void EditMouse(EditControl& edit, UINT msg, WPARAM keys, int x, int y) {
    const HWND hwnd = edit.Handle();
    EditText& text = edit.Text();
    switch (msg) {
    case WM_LBUTTONDOWN: {
        if (GetFocus() != hwnd) {
            SetFocus(hwnd);
        }
        edit.m_DesiredX = -1;
        // Shift+click extends from the existing anchor. Capture keeps mouse moves arriving while a
        // drag leaves the window.
        edit.MoveCaret(edit.PointToPos(x, y), (keys & MK_SHIFT) != 0);
        edit.m_Tracking = true;
        SetCapture(hwnd);
        return;
    }
    case WM_LBUTTONDBLCLK: {
        const std::size_t pos = edit.PointToPos(x, y);
        std::size_t start = text.WordStart(pos);
        std::size_t end = text.WordEnd(pos);
        // When the point is not on a word, one character is selected instead. The caret ends at
        // the word's end.
        if (start == end) {
            end = text.Next(pos);
        }
        edit.SetSelection(start, end);
        edit.ScrollCaretIntoView();
        edit.m_Tracking = true;
        SetCapture(hwnd);
        return;
    }
    case WM_MOUSEMOVE: {
        if (!edit.m_Tracking || (keys & MK_LBUTTON) == 0) {
            return;
        }
        // Dragging past the top or bottom edge scrolls a line at a time.
        const RECT rc = edit.FormatRect();
        if (y < rc.top) {
            edit.ScrollTo(edit.FirstLine() - 1);
        } else if (y >= rc.bottom) {
            edit.ScrollTo(edit.FirstLine() + 1);
        }
        edit.SetSelection(edit.Anchor(),
                          edit.PointToPos(x, std::clamp<int>(y, rc.top, rc.bottom - 1)));
        edit.ScrollCaretIntoView();
        return;
    }
    case WM_LBUTTONUP:
        if (edit.m_Tracking) {
            edit.m_Tracking = false;
            // Capture is released only if this window still holds it.
            if (GetCapture() == hwnd) {
                ReleaseCapture();
            }
        }
        return;
    default:
        return;
    }
}

void EditClipboard(EditControl& edit, UINT msg) {
    switch (msg) {
    case WM_COPY:
        CopySelection(edit);
        return;
    case WM_CUT:
        if (!edit.ReadOnly() && edit.SelMin() != edit.SelMax()) {
            CopySelection(edit);
            edit.ReplaceSelection("", true, true);
        }
        return;
    case WM_CLEAR:
        // Clear has no read-only check here, but ReplaceSelection with byUser true refuses in a
        // read-only edit.
        if (edit.SelMin() != edit.SelMax()) {
            edit.ReplaceSelection("", true, true);
        }
        return;
    case WM_PASTE:
        Paste(edit);
        return;
    default:
        return;
    }
}

} // namespace win::detail
