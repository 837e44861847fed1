/*
 * Registers the built-in window classes once per process: edit, button, static, progress, the
 * message box's dialog class and the menu popup class. Each gets its window procedure, class
 * style, system cursor, an optional system-colour background brush and kControlExtraBytes of
 * window extra bytes, in which MessageBoxWndProc keeps its state pointer at offset 0.
 */
#include "platform/win/controls/detail/system_classes.h"

#include "platform/win/controls/controls.h"
#include "platform/win/gdi/user_draw.h"
#include "platform/win/system/module.h"
#include "platform/win/system/sys_colors.h"
#include "platform/win/windowing/input.h"

namespace win::detail {

namespace {

struct BuiltInClass {
    const char* name;
    WNDPROC proc;
    UINT style;
    LPCSTR cursor;
    int background; // system colour index, -1 for none
};

} // namespace

void RegisterSystemClasses() {
    // Registration looks classes up, and the lookup may be what asked for registration: the
    // flag, set first, ends that recursion. The classes are registered once per process.
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    const BuiltInClass builtIns[] = {
        {WC_EDITA, EditWndProc, CS_DBLCLKS | CS_GLOBALCLASS, IDC_IBEAM, -1},
        {WC_BUTTONA, ButtonWndProc, CS_DBLCLKS | CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW,
         IDC_ARROW, -1},
        {WC_STATICA, StaticWndProc, CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW, -1},
        {PROGRESS_CLASSA, ProgressWndProc, CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW, -1},
        {kDialogClass, MessageBoxWndProc, CS_GLOBALCLASS | CS_SAVEBITS, IDC_ARROW, COLOR_BTNFACE},
        {kMenuClass, MenuPopupWndProc, CS_GLOBALCLASS | CS_SAVEBITS | CS_DROPSHADOW, IDC_ARROW,
         COLOR_MENU},
    };
    for (const BuiltInClass& builtIn : builtIns) {
        WNDCLASSA wc;
        // A class already known by this name is left as registered.
        if (GetClassInfoA(nullptr, builtIn.name, &wc)) {
            continue;
        }
        wc = WNDCLASSA{};
        wc.style = builtIn.style;
        wc.lpfnWndProc = builtIn.proc;
        wc.cbWndExtra = kControlExtraBytes;
        wc.hCursor = LoadCursorA(nullptr, builtIn.cursor);
        // A background index of -1 leaves the class without a background brush.
        wc.hbrBackground = builtIn.background >= 0 ? GetSysColorBrush(builtIn.background) : nullptr;
        wc.lpszClassName = builtIn.name;
        wc.hInstance = SystemModule();
        RegisterClassA(&wc);
    }
}

} // namespace win::detail
