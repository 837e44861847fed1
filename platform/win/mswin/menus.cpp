// Our declarations of menus on the real interface.
#include "platform/win/menus/menu.h"

#include "platform/win/mswin/bridge.h"

using mswin::Ours;
using mswin::Real;

namespace win {

// The new menu is empty and null on failure. A menu not given to a window or attached to a parent
// menu must be freed with DestroyMenu.
HMENU CreateMenu() {
    return Ours<HMENU>(::CreateMenu());
}

HMENU CreatePopupMenu() {
    return Ours<HMENU>(::CreatePopupMenu());
}

// Destroying a menu also destroys every submenu attached to it, so a submenu handle taken from it
// must not be used afterwards.
BOOL DestroyMenu(HMENU menu) {
    return Ours<BOOL>(::DestroyMenu(Real(menu)));
}

BOOL IsMenu(HMENU menu) {
    return Ours<BOOL>(::IsMenu(Real(menu)));
}

// idOrSubMenu holds a command id, or, when flags include MF_POPUP, a submenu handle cast to
// UINT_PTR. The parent menu then owns that submenu.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idOrSubMenu, LPCSTR text) {
    return Ours<BOOL>(::AppendMenuA(Real(menu), Real(flags), Real(idOrSubMenu), Real(text)));
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubMenu, LPCSTR text) {
    return Ours<BOOL>(
        ::InsertMenuA(Real(menu), Real(position), Real(flags), Real(idOrSubMenu), Real(text)));
}

BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubMenu, LPCSTR text) {
    return Ours<BOOL>(
        ::ModifyMenuA(Real(menu), Real(position), Real(flags), Real(idOrSubMenu), Real(text)));
}

BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info) {
    return Ours<BOOL>(::InsertMenuItemA(Real(menu), Real(item), Real(byPosition), Real(info)));
}

BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOA info) {
    return Ours<BOOL>(::GetMenuItemInfoA(Real(menu), Real(item), Real(byPosition), Real(info)));
}

BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info) {
    return Ours<BOOL>(::SetMenuItemInfoA(Real(menu), Real(item), Real(byPosition), Real(info)));
}

// DeleteMenu destroys a submenu found at the item. RemoveMenu only detaches it and leaves the
// caller to keep or destroy it.
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    return Ours<BOOL>(::DeleteMenu(Real(menu), Real(position), Real(flags)));
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    return Ours<BOOL>(::RemoveMenu(Real(menu), Real(position), Real(flags)));
}

// The answer is -1 on failure, not 0.
int GetMenuItemCount(HMENU menu) {
    return Ours<int>(::GetMenuItemCount(Real(menu)));
}

// An item that opens a submenu answers -1, read as 0xFFFFFFFF in the UINT, instead of a command
// id.
UINT GetMenuItemID(HMENU menu, int position) {
    return Ours<UINT>(::GetMenuItemID(Real(menu), Real(position)));
}

HMENU GetSubMenu(HMENU menu, int position) {
    return Ours<HMENU>(::GetSubMenu(Real(menu), Real(position)));
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    return Ours<UINT>(::GetMenuState(Real(menu), Real(item), Real(flags)));
}

int GetMenuStringA(HMENU menu, UINT item, LPSTR text, int maxCount, UINT flags) {
    return Ours<int>(
        ::GetMenuStringA(Real(menu), Real(item), Real(text), Real(maxCount), Real(flags)));
}

// The answer is the item's previous state, or -1 when the item does not exist, rather than a
// success flag.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
    return Ours<BOOL>(::EnableMenuItem(Real(menu), Real(item), Real(enable)));
}

// The answer is the previous MF_CHECKED or MF_UNCHECKED state, or 0xFFFFFFFF when the item does
// not exist.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
    return Ours<DWORD>(::CheckMenuItem(Real(menu), Real(item), Real(check)));
}

// With TPM_RETURNCMD in flags, the answer is the chosen command id, and 0 when the menu is
// dismissed, instead of a success flag.
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params) {
    return Ours<BOOL>(
        ::TrackPopupMenuEx(Real(menu), Real(flags), Real(x), Real(y), Real(owner), Real(params)));
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                    const RECT* rect) {
    return Ours<BOOL>(::TrackPopupMenu(Real(menu), Real(flags), Real(x), Real(y), Real(reserved),
                                       Real(owner), Real(rect)));
}

BOOL EndMenu() {
    return Ours<BOOL>(::EndMenu());
}

} // namespace win
