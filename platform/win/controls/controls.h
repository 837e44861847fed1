// The system's built-in control classes: the multi-line edit ("EDIT"), push buttons ("BUTTON"),
// static text ("STATIC") and the progress bar ("msctls_progress32"); their styles, messages and
// notification codes. The classes exist without anyone registering them.
#pragma once

#include "platform/win/types.h"

namespace win {

// Class names passed when creating one of these controls; the window procedures behind them are
// the ones declared in system_classes.h and registered by RegisterSystemClasses.
inline constexpr char WC_EDITA[] = "EDIT";
inline constexpr char WC_BUTTONA[] = "BUTTON";
inline constexpr char WC_STATICA[] = "STATIC";
inline constexpr char PROGRESS_CLASSA[] = "msctls_progress32";

// Edit styles
inline constexpr DWORD ES_LEFT = 0x0000;
// Alignment is a value in the low two bits, not a set of independent flags: ES_LEFT is zero, so a
// style that sets neither ES_CENTER nor ES_RIGHT is left-aligned.
inline constexpr DWORD ES_CENTER = 0x0001;
inline constexpr DWORD ES_RIGHT = 0x0002;
// The edit procedure checks this bit for scrolling and dialog keys: without it EM_SCROLL and
// EM_LINESCROLL return FALSE and WM_GETDLGCODE leaves out DLGC_WANTALLKEYS.
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_UPPERCASE = 0x0008;
inline constexpr DWORD ES_LOWERCASE = 0x0010;
inline constexpr DWORD ES_PASSWORD = 0x0020;
inline constexpr DWORD ES_AUTOVSCROLL = 0x0040;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_NOHIDESEL = 0x0100;
inline constexpr DWORD ES_OEMCONVERT = 0x0400;
// EM_SETREADONLY sets or clears only this bit of the window style and keeps the other bits as they
// were.
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr DWORD ES_WANTRETURN = 0x1000;
inline constexpr DWORD ES_NUMBER = 0x2000;

// Edit messages
inline constexpr UINT EM_GETSEL = 0x00B0;
inline constexpr UINT EM_SETSEL = 0x00B1;
inline constexpr UINT EM_GETRECT = 0x00B2;
inline constexpr UINT EM_SETRECT = 0x00B3;
inline constexpr UINT EM_SETRECTNP = 0x00B4;
inline constexpr UINT EM_SCROLL = 0x00B5;
inline constexpr UINT EM_LINESCROLL = 0x00B6;
inline constexpr UINT EM_SCROLLCARET = 0x00B7;
inline constexpr UINT EM_GETMODIFY = 0x00B8;
inline constexpr UINT EM_SETMODIFY = 0x00B9;
inline constexpr UINT EM_GETLINECOUNT = 0x00BA;
inline constexpr UINT EM_LINEINDEX = 0x00BB;
inline constexpr UINT EM_GETTHUMB = 0x00BE;
inline constexpr UINT EM_LINELENGTH = 0x00C1;
inline constexpr UINT EM_REPLACESEL = 0x00C2;
inline constexpr UINT EM_GETLINE = 0x00C4;
inline constexpr UINT EM_LIMITTEXT = 0x00C5;
// Same code under its other name; a zero limit is stored as the edit's largest allowed length
// rather than as zero.
inline constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
inline constexpr UINT EM_CANUNDO = 0x00C6;
inline constexpr UINT EM_UNDO = 0x00C7;
inline constexpr UINT EM_LINEFROMCHAR = 0x00C9;
inline constexpr UINT EM_EMPTYUNDOBUFFER = 0x00CD;
inline constexpr UINT EM_GETFIRSTVISIBLELINE = 0x00CE;
inline constexpr UINT EM_SETREADONLY = 0x00CF;
inline constexpr UINT EM_SETMARGINS = 0x00D3;
inline constexpr UINT EM_GETMARGINS = 0x00D4;
inline constexpr UINT EM_GETLIMITTEXT = 0x00D5;
inline constexpr UINT EM_POSFROMCHAR = 0x00D6;
// The last edit code: the edit procedure treats every message from EM_GETSEL up to here as an edit
// message, so a new EM_ code must fall inside this range to reach its handler.
inline constexpr UINT EM_CHARFROMPOS = 0x00D7;

// EM_SETMARGINS
inline constexpr WPARAM EC_LEFTMARGIN = 0x0001;
inline constexpr WPARAM EC_RIGHTMARGIN = 0x0002;
// It fills a whole WORD because EM_SETMARGINS carries the left margin in the low word of lParam
// and the right margin in the high word, while EC_LEFTMARGIN and EC_RIGHTMARGIN in wParam choose
// which of the two apply.
inline constexpr WORD EC_USEFONTINFO = 0xFFFF;

// Edit notifications (WM_COMMAND, HIWORD of wParam)
inline constexpr WORD EN_SETFOCUS = 0x0100;
// These codes go to the parent through NotifyParent as the high word of a WM_COMMAND wParam, with
// the control ID in the low word and the control's handle in lParam.
inline constexpr WORD EN_KILLFOCUS = 0x0200;
inline constexpr WORD EN_CHANGE = 0x0300;
inline constexpr WORD EN_UPDATE = 0x0400;
inline constexpr WORD EN_ERRSPACE = 0x0500;
inline constexpr WORD EN_MAXTEXT = 0x0501;
inline constexpr WORD EN_HSCROLL = 0x0601;
// The edit procedure sends this after a WM_VSCROLL action it handles and after a mouse-wheel
// scroll.
inline constexpr WORD EN_VSCROLL = 0x0602;

// Button styles
inline constexpr DWORD BS_PUSHBUTTON = 0x0000;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
inline constexpr DWORD BS_CHECKBOX = 0x0002;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
inline constexpr DWORD BS_RADIOBUTTON = 0x0004;
inline constexpr DWORD BS_3STATE = 0x0005;
inline constexpr DWORD BS_AUTO3STATE = 0x0006;
inline constexpr DWORD BS_GROUPBOX = 0x0007;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
inline constexpr DWORD BS_OWNERDRAW = 0x000B;
// The button type is a number in the low four bits, not a set of flags: BS_AUTOCHECKBOX (3) has
// the bits of both BS_DEFPUSHBUTTON and BS_CHECKBOX, so a type is read as style & BS_TYPEMASK and
// compared for equality.
inline constexpr DWORD BS_TYPEMASK = 0x000F;
inline constexpr DWORD BS_LEFTTEXT = 0x0020;
inline constexpr DWORD BS_LEFT = 0x0100;
inline constexpr DWORD BS_RIGHT = 0x0200;
// Horizontal alignment is a two-bit field in which BS_CENTER is BS_LEFT | BS_RIGHT, so testing for
// BS_LEFT alone also matches a centred button; BS_VCENTER is likewise BS_TOP | BS_BOTTOM.
inline constexpr DWORD BS_CENTER = 0x0300;
inline constexpr DWORD BS_TOP = 0x0400;
inline constexpr DWORD BS_BOTTOM = 0x0800;
inline constexpr DWORD BS_VCENTER = 0x0C00;
inline constexpr DWORD BS_PUSHLIKE = 0x1000;
inline constexpr DWORD BS_MULTILINE = 0x2000;
inline constexpr DWORD BS_NOTIFY = 0x4000;
inline constexpr DWORD BS_FLAT = 0x8000;

// Button messages
inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr UINT BM_GETSTATE = 0x00F2;
inline constexpr UINT BM_SETSTATE = 0x00F3;
inline constexpr UINT BM_SETSTYLE = 0x00F4;
inline constexpr UINT BM_CLICK = 0x00F5;

// Button states
inline constexpr LRESULT BST_UNCHECKED = 0x0000;
// BM_GETCHECK answers with one of the first three values, while BST_PUSHED and BST_FOCUS are
// separate bits that can appear alongside a check state.
inline constexpr LRESULT BST_CHECKED = 0x0001;
inline constexpr LRESULT BST_INDETERMINATE = 0x0002;
inline constexpr LRESULT BST_PUSHED = 0x0004;
inline constexpr LRESULT BST_FOCUS = 0x0008;

// Button notifications
inline constexpr WORD BN_CLICKED = 0;
// BN_CLICKED is zero, so a click arrives as a WM_COMMAND whose wParam holds only the button's ID
// in its low word.
inline constexpr WORD BN_DOUBLECLICKED = 5;
inline constexpr WORD BN_SETFOCUS = 6;
inline constexpr WORD BN_KILLFOCUS = 7;

// WM_GETDLGCODE results
inline constexpr LRESULT DLGC_WANTARROWS = 0x0001;
// A control ORs these bits together in its WM_GETDLGCODE answer; a single-line edit, for example,
// returns DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS, which is 0x0089.
inline constexpr LRESULT DLGC_WANTTAB = 0x0002;
inline constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
inline constexpr LRESULT DLGC_HASSETSEL = 0x0008;
inline constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
inline constexpr LRESULT DLGC_WANTCHARS = 0x0080;
inline constexpr LRESULT DLGC_STATIC = 0x0100;
inline constexpr LRESULT DLGC_BUTTON = 0x2000;

// Static styles
inline constexpr DWORD SS_LEFT = 0x0000;
inline constexpr DWORD SS_CENTER = 0x0001;
inline constexpr DWORD SS_RIGHT = 0x0002;
inline constexpr DWORD SS_ICON = 0x0003;
inline constexpr DWORD SS_SIMPLE = 0x000B;
inline constexpr DWORD SS_LEFTNOWORDWRAP = 0x000C;
// Static types are values in the low five bits and are compared after masking; SS_ICON (3) equals
// SS_CENTER | SS_RIGHT, so these cannot be tested one bit at a time.
inline constexpr DWORD SS_TYPEMASK = 0x001F;
inline constexpr DWORD SS_NOPREFIX = 0x0080;
inline constexpr DWORD SS_NOTIFY = 0x0100;
inline constexpr DWORD SS_CENTERIMAGE = 0x0200;
inline constexpr DWORD SS_SUNKEN = 0x1000;
inline constexpr DWORD SS_ENDELLIPSIS = 0x4000;

// Static messages
inline constexpr UINT STM_SETICON = 0x0170;
inline constexpr UINT STM_GETICON = 0x0171;

// Progress bar styles and messages
inline constexpr DWORD PBS_SMOOTH = 0x01;
inline constexpr DWORD PBS_VERTICAL = 0x04;
// Progress messages are numbered upward from 0x0400, the first code free for a control's own
// messages; PBM_SETBKCOLOR lies outside that run.
inline constexpr UINT PBM_SETRANGE = 0x0400 + 1;
inline constexpr UINT PBM_SETPOS = 0x0400 + 2;
inline constexpr UINT PBM_DELTAPOS = 0x0400 + 3;
inline constexpr UINT PBM_SETSTEP = 0x0400 + 4;
inline constexpr UINT PBM_STEPIT = 0x0400 + 5;
inline constexpr UINT PBM_SETRANGE32 = 0x0400 + 6;
inline constexpr UINT PBM_GETRANGE = 0x0400 + 7;
inline constexpr UINT PBM_GETPOS = 0x0400 + 8;
inline constexpr UINT PBM_SETBARCOLOR = 0x0400 + 9;
inline constexpr UINT PBM_SETBKCOLOR = 0x2001;
// Its top byte is set, and no colour built from red, green and blue bytes has that, so it cannot
// be mistaken for a real colour.
inline constexpr COLORREF CLR_DEFAULT = 0xFF000000;

// The low and high ends of a progress bar's range, in the shape PBM_GETRANGE fills when it is
// given a pointer to one.
struct PBRANGE {
    int iLow = 0;
    int iHigh = 0;
};
using PPBRANGE = PBRANGE*;

} // namespace win
