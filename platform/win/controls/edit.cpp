// The window procedure of the "EDIT" class: text messages, EM_ messages, scrolling and focus.
#include "platform/win/controls/controls.h"
#include "platform/win/controls/detail/edit_control.h"
#include "platform/win/controls/detail/system_classes.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/scroll_bar.h"
#include "platform/win/windowing/window.h"

#include <cstring>

namespace win::detail {

namespace {

// EM_LIMITTEXT stores this limit when it gets zero, so zero means as much text as allowed rather
// than none; EM_GETLIMITTEXT then reports this value.
constexpr std::size_t kNoLimit = 0x7FFFFFFE;

// Packs a selection into one result, with the start in the low word and the end in the high word:
// 3 and 10 give 0x000A0003. If either end is above 0xFFFF the result is -1, and only the DWORD
// pointers of EM_GETSEL then carry the true values.
LRESULT PackSel(std::size_t a, std::size_t b) {
    if (a > 0xFFFF || b > 0xFFFF) {
        return -1;
    }
    return MAKELRESULT(static_cast<WORD>(a), static_cast<WORD>(b));
}

// wParam is read as a signed line number; -1 or any other negative value picks the line holding
// the caret.
int LineArg(const EditControl& edit, WPARAM wParam) {
    const auto line = static_cast<int>(static_cast<LONG_PTR>(wParam));
    return line < 0 ? edit.Text().LineFromPos(edit.Caret()) : line;
}

// Moves by one line or by VisibleLines and answers in the EM_SCROLL form: the lines actually moved
// go in the low word as a signed 16-bit count, so three lines up is 0xFFFD, and TRUE goes in the
// high word. Any other action returns FALSE and leaves the view alone.
LRESULT ScrollBy(EditControl& edit, WORD action) {
    const int page = edit.VisibleLines();
    int delta = 0;
    switch (action) {
    case SB_LINEUP:
        delta = -1;
        break;
    case SB_LINEDOWN:
        delta = 1;
        break;
    case SB_PAGEUP:
        delta = -page;
        break;
    case SB_PAGEDOWN:
        delta = page;
        break;
    default:
        return FALSE;
    }
    const int moved = edit.ScrollTo(edit.FirstLine() + delta);
    return MAKELRESULT(static_cast<WORD>(static_cast<SHORT>(moved)), TRUE);
}

void OnVScroll(EditControl& edit, WORD action, int thumb) {
    switch (action) {
    case SB_LINEUP:
    case SB_LINEDOWN:
    case SB_PAGEUP:
    case SB_PAGEDOWN:
        ScrollBy(edit, action);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        edit.ScrollTo(thumb);
        break;
    case SB_TOP:
        edit.ScrollTo(0);
        break;
    case SB_BOTTOM:
        // Asks for the line count, one past the last line; ScrollTo decides how far the view
        // actually goes.
        edit.ScrollTo(edit.Text().LineCount());
        break;
    default:
        return;
    }
    edit.Notify(EN_VSCROLL);
}

// Unlike the other line messages, a negative line is not taken as the caret's line: it returns 0,
// as does a null buffer or a line past the end.
LRESULT GetLine(const EditControl& edit, WPARAM wParam, LPARAM lParam) {
    auto* buffer = reinterpret_cast<char*>(lParam);
    const int line = static_cast<int>(static_cast<LONG_PTR>(wParam));
    if (buffer == nullptr || line < 0 || line >= edit.Text().LineCount()) {
        return 0;
    }
    // The first word of the buffer holds its size; the copy is not terminated.
    WORD size = 0;
    // memcpy is used rather than a WORD read because the caller's char buffer need not be aligned
    // for a WORD.
    std::memcpy(&size, buffer, sizeof size);
    const EditLine& l = edit.Text().Lines()[static_cast<std::size_t>(line)];
    // The copy is the line without its break, cut to the size word: with size 4 and the line
    // "hello", "hell" is written over the size word and 4 is returned.
    const std::size_t count = std::min<std::size_t>(size, l.end - l.start);
    std::memcpy(buffer, edit.Text().Text().data() + l.start, count);
    return static_cast<LRESULT>(count);
}

// A position at or above zero is a character index, not a line number: it is clamped to a
// boundary, and the length of the line holding it, without its break, is returned.
LRESULT LineLength(const EditControl& edit, WPARAM wParam) {
    const auto index = static_cast<LONG_PTR>(wParam);
    const EditText& text = edit.Text();
    if (index >= 0) {
        const EditLine& l = text.Lines()[static_cast<std::size_t>(
            text.LineFromPos(text.Clamp(static_cast<std::size_t>(index))))];
        return static_cast<LRESULT>(l.end - l.start);
    }
    // -1: the unselected characters on the lines the selection touches.
    const EditLine& first = text.Lines()[static_cast<std::size_t>(text.LineFromPos(edit.SelMin()))];
    const EditLine& last = text.Lines()[static_cast<std::size_t>(text.LineFromPos(edit.SelMax()))];
    // With lines "abcd" and "efgh" (starting at 0 and 6) and a selection from 2 to 7, this gives
    // (2 - 0) + (10 - 7) = 5, that is "ab" before the selection and "fgh" after it. The std::min
    // keeps the second difference from going below zero.
    return static_cast<LRESULT>((edit.SelMin() - first.start) +
                                (last.end - std::min(last.end, edit.SelMax())));
}

LRESULT OnEditMessage(EditControl& edit, UINT msg, WPARAM wParam, LPARAM lParam) {
    EditText& text = edit.Text();
    switch (msg) {
    case EM_GETSEL:
        // Either pointer may be null; each one given receives the full end as a DWORD, even when
        // the packed result below is -1.
        if (wParam != 0) {
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(edit.SelMin());
        }
        if (lParam != 0) {
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(edit.SelMax());
        }
        return PackSel(edit.SelMin(), edit.SelMax());
    case EM_SETSEL: {
        // Both values are narrowed to int first, so a -1 in a 64-bit WPARAM is read as negative
        // rather than as a huge position.
        const auto start = static_cast<LONG_PTR>(static_cast<int>(wParam));
        const auto end = static_cast<LONG_PTR>(static_cast<int>(lParam));
        // A negative start removes the selection and keeps the caret where it is, and a negative
        // end selects to the end of the text. The start becomes the anchor and the end the caret,
        // so EM_SETSEL(10, 2) leaves the caret at 2.
        if (start < 0) {
            edit.SetSelection(edit.Caret(), edit.Caret());
        } else {
            const std::size_t size = text.Size();
            edit.SetSelection(static_cast<std::size_t>(start),
                              end < 0 ? size : static_cast<std::size_t>(end));
        }
        // Only a single-line edit brings the caret into view here; a multiline edit keeps its
        // scroll position until EM_SCROLLCARET.
        if (!edit.Multiline()) {
            edit.ScrollCaretIntoView();
        }
        return TRUE;
    }
    case EM_GETRECT:
        if (lParam != 0) {
            *reinterpret_cast<RECT*>(lParam) = edit.FormatRect();
        }
        return 0;
    case EM_SCROLL:
        return edit.Multiline() ? ScrollBy(edit, LOWORD(wParam)) : FALSE;
    case EM_LINESCROLL:
        if (!edit.Multiline()) {
            return FALSE;
        }
        edit.ScrollTo(edit.FirstLine() + static_cast<int>(lParam));
        // wParam counts horizontal steps of 8 pixels, so 2 moves the text 16 pixels, while lParam
        // counts lines.
        edit.SetXOffset(edit.XOffset() + static_cast<int>(static_cast<LONG_PTR>(wParam)) * 8);
        return TRUE;
    case EM_SCROLLCARET:
        edit.ScrollCaretIntoView();
        return TRUE;
    case EM_GETMODIFY:
        return edit.Modified() ? TRUE : FALSE;
    case EM_SETMODIFY:
        edit.SetModified(wParam != 0);
        return 0;
    case EM_GETLINECOUNT:
        return text.LineCount();
    case EM_LINEINDEX: {
        const int line = LineArg(edit, wParam);
        // A line at or past the count answers -1; with one line, EM_LINEINDEX(1) is -1.
        return line < text.LineCount()
                   ? static_cast<LRESULT>(text.Lines()[static_cast<std::size_t>(line)].start)
                   : -1;
    }
    case EM_LINELENGTH:
        return LineLength(edit, wParam);
    case EM_LINEFROMCHAR: {
        const auto index = static_cast<LONG_PTR>(wParam);
        // A negative index gives the line where the selection starts, not the caret's line.
        return text.LineFromPos(index < 0 ? edit.SelMin()
                                          : text.Clamp(static_cast<std::size_t>(index)));
    }
    case EM_GETLINE:
        return GetLine(edit, wParam, lParam);
    case EM_REPLACESEL:
        // A null string deletes the selection. The change is not marked as made by the user, and
        // wParam alone decides whether it can be undone.
        edit.ReplaceSelection(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "", false,
                              wParam != 0);
        return 0;
    case EM_LIMITTEXT:
        edit.SetLimit(wParam == 0 ? kNoLimit : static_cast<std::size_t>(wParam));
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(edit.Limit());
    case EM_CANUNDO:
        return edit.CanUndo() ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO:
        return edit.Undo() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
        edit.EmptyUndo();
        return 0;
    case EM_GETFIRSTVISIBLELINE:
        return edit.FirstLine();
    case EM_SETREADONLY: {
        const DWORD style = edit.Style();
        SetWindowLongA(edit.Handle(), GWL_STYLE,
                       static_cast<LONG>(wParam != 0 ? style | ES_READONLY : style & ~ES_READONLY));
        edit.Invalidate();
        return TRUE;
    }
    case EM_SETMARGINS:
        edit.SetMargins(wParam, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case EM_GETMARGINS:
        return MAKELRESULT(static_cast<WORD>(edit.LeftMargin()),
                           static_cast<WORD>(edit.RightMargin()));
    case EM_POSFROMCHAR: {
        // wParam equal to the text size is allowed and gives the point just after the last
        // character, while anything larger gives -1. Both coordinates are cut to 16 bits, so an x
        // of -5 comes back as 0xFFFB in the low word.
        if (wParam > text.Size()) {
            return -1;
        }
        const POINT p = edit.PosToPoint(text.Clamp(wParam));
        return MAKELRESULT(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
    }
    case EM_CHARFROMPOS: {
        const std::size_t pos = edit.PointToPos(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        // The position goes in the low word and its line in the high word, each cut to 16 bits, so
        // position 70000 reads as 4464.
        return MAKELRESULT(static_cast<WORD>(pos), static_cast<WORD>(text.LineFromPos(pos)));
    }
    default:
        return 0;
    }
}

// Codes in this range that have no case, such as EM_SETRECT or EM_GETTHUMB, still go to
// OnEditMessage and return 0 instead of reaching DefWindowProcA.
bool IsEditMessage(UINT msg) {
    return (msg >= EM_GETSEL && msg <= EM_CHARFROMPOS) || msg == WM_UNDO;
}

} // namespace

LRESULT EditWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The state is made at WM_NCCREATE so that WM_CREATE and every later handler find it. While
    // the slot is empty, before this point or after WM_NCDESTROY clears it, ControlState gives
    // null and DefWindowProcA takes the message.
    if (msg == WM_NCCREATE) {
        CreateControlState<EditControl>(hwnd, hwnd);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    EditControl* edit = ControlState<EditControl>(hwnd);
    if (edit == nullptr) {
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    if (IsEditMessage(msg)) {
        return OnEditMessage(*edit, msg, wParam, lParam);
    }
    switch (msg) {
    case WM_CREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        // The size is taken before the creation text goes in, and that text is set without
        // notifying the parent, unlike WM_SETTEXT below.
        edit->Resized();
        edit->SetWindowText(cs != nullptr && cs->lpszName != nullptr ? cs->lpszName : "", false);
        return 0;
    }
    case WM_NCDESTROY:
        DestroyControlState<EditControl>(hwnd);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_SETTEXT:
        edit->SetWindowText(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "", true);
        return TRUE;
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<char*>(lParam);
        if (buffer == nullptr || wParam == 0) {
            return 0;
        }
        const std::string& s = edit->Text().Text();
        // wParam counts the terminator: with 4 and the text "hello" the buffer gets "hel" and a
        // null, and 3 is returned.
        const std::size_t count = std::min<std::size_t>(s.size(), wParam - 1);
        std::memcpy(buffer, s.data(), count);
        buffer[count] = '\0';
        return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH:
        // This is a count of UTF-8 bytes, not characters, and it leaves out the terminator.
        return static_cast<LRESULT>(edit->Text().Size());
    case WM_SETFONT:
        edit->SetFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(edit->Font());
    case WM_SIZE:
        edit->Resized();
        return 0;
    case WM_STYLECHANGED:
    case WM_ENABLE:
        edit->Invalidate();
        return 0;
    case WM_ERASEBKGND:
        return 1; // painting fills the background with the parent's brush
    case WM_PAINT:
    case WM_PRINTCLIENT: {
        // WM_PRINTCLIENT paints straight into the DC it brings, without BeginPaint, so the
        // window's update region stays as it is.
        if (msg == WM_PRINTCLIENT) {
            PaintEdit(*edit, reinterpret_cast<HDC>(wParam));
            return 0;
        }
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (dc != nullptr) {
            PaintEdit(*edit, dc);
        }
        // EndPaint runs even when BeginPaint gave no DC.
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETFOCUS:
        edit->SetFocus(true);
        return 0;
    case WM_KILLFOCUS:
        edit->SetFocus(false);
        return 0;
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
        // Only a multiline edit adds DLGC_WANTALLKEYS, so it also takes keys that the dialog would
        // otherwise handle itself.
        if (edit->Multiline()) {
            code |= DLGC_WANTALLKEYS;
        }
        return code;
    }
    case WM_KEYDOWN:
        // Keys that EditKeyDown does not use go on to DefWindowProcA.
        if (!EditKeyDown(*edit, static_cast<UINT>(wParam))) {
            return DefWindowProcA(hwnd, msg, wParam, lParam);
        }
        return 0;
    case WM_CHAR:
        // Only the low byte of wParam counts; EditCharByte gathers the bytes into a character.
        EditCharByte(*edit, static_cast<BYTE>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        EditMouse(*edit, msg, wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        // Losing the mouse capture ends a drag selection.
        edit->m_Tracking = false;
        return 0;
    case WM_MOUSEWHEEL: {
        // Integer division drops partial notches: a delta of -240 gives -2 and scrolls down six
        // lines, three per notch, while a delta smaller in size than WHEEL_DELTA does nothing.
        const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        if (notches != 0 && edit->Multiline()) {
            edit->ScrollTo(edit->FirstLine() - notches * 3);
            edit->Notify(EN_VSCROLL);
        }
        return 0;
    }
    case WM_VSCROLL:
        OnVScroll(*edit, LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
        EditClipboard(*edit, msg);
        return 0;
    case WM_SETCURSOR:
        // The I-beam shows only over the client area; for other hit-test codes the default
        // handling decides the cursor.
        if (LOWORD(lParam) == HTCLIENT) {
            SetCursor(LoadCursorA(nullptr, IDC_IBEAM));
            return TRUE;
        }
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace win::detail
