/*
 * Implements the menu API over Menu objects kept in a handle table, where each HMENU is the table
 * key cast to a pointer type. Items are found by position or by command through FindItem and
 * FindByCommand. They are built from legacy MF_ flags by ItemFromFlags or from MENUITEMINFO by
 * ApplyInfo, then placed and taken out by Insert and Remove. A submenu is held only as a handle,
 * so DestroyMenu walks into it by lookup. Failures report through SetLastError: an invalid handle
 * or a missing item.
 */
#include "platform/win/menus/detail/menu_model.h"

#include "platform/win/detail/handle_table.h"
#include "platform/win/error.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace win {

namespace detail {

namespace {

// Function-local static, so the table is built on first use by any menu call.
HandleTable<Menu>& Menus() {
    static HandleTable<Menu> table;
    return table;
}

HMENU NewMenu(bool popup) {
    auto menu = std::make_shared<Menu>();
    menu->popup = popup;
    return reinterpret_cast<HMENU>(Menus().Insert(std::move(menu)));
}

// Where an item is: the menu that holds it (a submenu when searched by command) and its index.
struct ItemRef {
    // The shared_ptr keeps the menu alive while the reference exists. index stays valid only until
    // that menu's item list changes.
    std::shared_ptr<Menu> menu;
    std::size_t index = 0;
    [[nodiscard]] MenuItem& Item() const { return menu->items[index]; }
};

// Depth-first in item order, so a matching command inside an earlier submenu wins over a later
// plain item in this menu. The depth cap turns a cycle of submenus into a plain miss.
bool FindByCommand(const std::shared_ptr<Menu>& menu, UINT id, ItemRef& found, int depth) {
    if (depth > 32) {
        return false; // a menu that holds itself
    }
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        if (item.subMenu == nullptr && item.id == id) {
            found = {menu, i};
            return true;
        }
        if (item.subMenu != nullptr) {
            const auto sub = Menus().Find(reinterpret_cast<std::uintptr_t>(item.subMenu));
            if (sub != nullptr && FindByCommand(sub, id, found, depth + 1)) {
                return true;
            }
        }
    }
    // A popup item is found by command through its own ID as a last resort.
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        if (menu->items[i].id == id) {
            found = {menu, i};
            return true;
        }
    }
    return false;
}

// byPosition treats item as an index into this menu only. By command, the search also reaches
// submenus. A bad handle gets its error from MenuFromHandle.
bool FindItem(HMENU handle, UINT item, bool byPosition, ItemRef& found) {
    const auto menu = MenuFromHandle(handle);
    if (menu == nullptr) {
        return false;
    }
    if (byPosition) {
        if (item >= menu->items.size()) {
            SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
            return false;
        }
        found = {menu, item};
        return true;
    }
    if (!FindByCommand(menu, item, found, 0)) {
        SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
        return false;
    }
    return true;
}

// Type and state bits are split from one flags word. MF_POPUP itself is not stored: a non-null
// subMenu marks a popup item.
MenuItem ItemFromFlags(UINT flags, UINT_PTR idOrSubMenu, LPCSTR text) {
    MenuItem item;
    item.type = flags & (MF_SEPARATOR | MF_OWNERDRAW | MF_BITMAP | MF_MENUBREAK | MF_MENUBARBREAK |
                         MF_RIGHTJUSTIFY);
    item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT | MF_HILITE);
    if ((flags & MF_POPUP) != 0) {
        item.subMenu = reinterpret_cast<HMENU>(idOrSubMenu);
        item.id = static_cast<UINT>(idOrSubMenu);
    } else {
        item.id = static_cast<UINT>(idOrSubMenu);
    }
    // For owner-drawn and bitmap items, the text argument carries a value rather than a string, so
    // its pointer is kept as data and, for bitmaps, as the bitmap handle.
    if ((flags & (MF_OWNERDRAW | MF_BITMAP)) != 0) {
        item.data = reinterpret_cast<ULONG_PTR>(text);
        if ((flags & MF_BITMAP) != 0) {
            item.bitmap = reinterpret_cast<HBITMAP>(const_cast<char*>(text));
        }
    } else if ((flags & MF_SEPARATOR) == 0 && text != nullptr) {
        item.text = text;
    }
    return item;
}

// The submenu is checked before any field is written, so a failing call leaves the item unchanged.
// Masks apply in the order written: with both MIIM_TYPE and MIIM_FTYPE set, the FTYPE value wins
// and MFT_BITMAP is cleared.
bool ApplyInfo(MenuItem& item, const MENUITEMINFOA& info) {
    const UINT mask = info.fMask;
    if ((mask & MIIM_SUBMENU) != 0 && info.hSubMenu != nullptr &&
        MenuFromHandle(info.hSubMenu) == nullptr) {
        return false;
    }
    if ((mask & MIIM_TYPE) != 0) {
        // The old combined mask: type bits and, for strings, the text.
        item.type = info.fType;
        if ((info.fType & (MFT_BITMAP | MFT_SEPARATOR | MFT_OWNERDRAW)) == 0) {
            item.text = info.dwTypeData != nullptr ? info.dwTypeData : "";
        } else if ((info.fType & MFT_BITMAP) != 0) {
            item.bitmap = reinterpret_cast<HBITMAP>(info.dwTypeData);
        }
    }
    if ((mask & MIIM_FTYPE) != 0) {
        item.type = info.fType & ~MFT_BITMAP;
    }
    if ((mask & MIIM_STRING) != 0) {
        item.text = info.dwTypeData != nullptr ? info.dwTypeData : "";
    }
    if ((mask & MIIM_STATE) != 0) {
        item.state = info.fState;
    }
    if ((mask & MIIM_ID) != 0) {
        item.id = info.wID;
    }
    if ((mask & MIIM_SUBMENU) != 0) {
        item.subMenu = info.hSubMenu;
    }
    if ((mask & MIIM_CHECKMARKS) != 0) {
        item.checkedBitmap = info.hbmpChecked;
        item.uncheckedBitmap = info.hbmpUnchecked;
    }
    if ((mask & MIIM_DATA) != 0) {
        item.data = info.dwItemData;
    }
    if ((mask & MIIM_BITMAP) != 0) {
        item.bitmap = info.hbmpItem;
    }
    return true;
}

// By position, the index is clamped to the end, so AppendMenuA's 0xFFFFFFFF appends. By command,
// the item goes before the found item, possibly inside a submenu. An unknown command, or
// 0xFFFFFFFF, appends to this menu.
BOOL Insert(HMENU handle, UINT position, bool byPosition, MenuItem item) {
    const auto menu = MenuFromHandle(handle);
    if (menu == nullptr) {
        return FALSE;
    }
    if (item.subMenu != nullptr && MenuFromHandle(item.subMenu) == nullptr) {
        return FALSE;
    }
    std::shared_ptr<Menu> target = menu;
    std::size_t index = menu->items.size();
    if (byPosition) {
        index = std::min<std::size_t>(position, menu->items.size());
    } else if (position != 0xFFFFFFFF) {
        ItemRef ref;
        if (FindByCommand(menu, position, ref, 0)) {
            target = ref.menu;
            index = ref.index;
        }
    }
    target->items.insert(target->items.begin() + static_cast<std::ptrdiff_t>(index),
                         std::move(item));
    return TRUE;
}

BOOL Remove(HMENU handle, UINT position, UINT flags, bool destroySubMenu) {
    ItemRef ref;
    if (!FindItem(handle, position, (flags & MF_BYPOSITION) != 0, ref)) {
        return FALSE;
    }
    // The submenu handle is read before erase, because ref.Item() no longer refers to this item
    // afterwards.
    const HMENU sub = ref.Item().subMenu;
    ref.menu->items.erase(ref.menu->items.begin() + static_cast<std::ptrdiff_t>(ref.index));
    if (destroySubMenu && sub != nullptr) {
        DestroyMenu(sub);
    }
    return TRUE;
}

} // namespace

std::shared_ptr<Menu> MenuFromHandle(HMENU menu) {
    auto found = Menus().Find(reinterpret_cast<std::uintptr_t>(menu));
    if (found == nullptr) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
    }
    return found;
}

// "&&" is a literal ampersand and is skipped. The scan stops at a tab, so shortcut text never
// supplies the letter, and a trailing '&' yields 0. For example, "Save &As\tCtrl+S" gives 'a', and
// "R&&D" gives 0.
char AcceleratorOf(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '&') {
            if (text[i + 1] == '&') {
                ++i;
                continue;
            }
            return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
        }
        if (text[i] == '\t') {
            break;
        }
    }
    return 0;
}

} // namespace detail

HMENU CreateMenu() {
    return detail::NewMenu(false);
}
HMENU CreatePopupMenu() {
    return detail::NewMenu(true);
}

// The menu leaves the table before its submenus are destroyed. A menu that holds itself then fails
// its own lookup instead of recursing forever. A submenu that is already gone only sets
// ERROR_INVALID_MENU_HANDLE.
BOOL DestroyMenu(HMENU menu) {
    const auto removed = detail::Menus().Remove(reinterpret_cast<std::uintptr_t>(menu));
    if (removed == nullptr) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    for (const detail::MenuItem& item : removed->items) {
        if (item.subMenu != nullptr) {
            DestroyMenu(item.subMenu);
        }
    }
    return TRUE;
}

// Uses the table directly, so a bad handle leaves the last error untouched.
BOOL IsMenu(HMENU menu) {
    return detail::Menus().Find(reinterpret_cast<std::uintptr_t>(menu)) != nullptr ? TRUE : FALSE;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idOrSubMenu, LPCSTR text) {
    return detail::Insert(menu, 0xFFFFFFFF, true, detail::ItemFromFlags(flags, idOrSubMenu, text));
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubMenu, LPCSTR text) {
    return detail::Insert(menu, position, (flags & MF_BYPOSITION) != 0,
                          detail::ItemFromFlags(flags, idOrSubMenu, text));
}

// Replaces the whole item, so check-mark bitmaps and item data go back to their defaults. The
// previous submenu, if any, stays alive.
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubMenu, LPCSTR text) {
    detail::ItemRef ref;
    if (!detail::FindItem(menu, position, (flags & MF_BYPOSITION) != 0, ref)) {
        return FALSE;
    }
    ref.Item() = detail::ItemFromFlags(flags, idOrSubMenu, text);
    return TRUE;
}

BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info) {
    // cbSize must match this struct exactly; any other size is refused.
    if (info == nullptr || info->cbSize != sizeof(MENUITEMINFOA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    detail::MenuItem newItem;
    if (!detail::ApplyInfo(newItem, *info)) {
        return FALSE;
    }
    return detail::Insert(menu, item, byPosition != FALSE, std::move(newItem));
}

BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOA info) {
    if (info == nullptr || info->cbSize != sizeof(MENUITEMINFOA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    detail::ItemRef ref;
    if (!detail::FindItem(menu, item, byPosition != FALSE, ref)) {
        return FALSE;
    }
    const detail::MenuItem& it = ref.Item();
    const UINT mask = info->fMask;
    if ((mask & (MIIM_FTYPE | MIIM_TYPE)) != 0) {
        info->fType = it.type;
    }
    if ((mask & MIIM_STATE) != 0) {
        info->fState = it.state;
    }
    if ((mask & MIIM_ID) != 0) {
        info->wID = it.id;
    }
    if ((mask & MIIM_SUBMENU) != 0) {
        info->hSubMenu = it.subMenu;
    }
    if ((mask & MIIM_CHECKMARKS) != 0) {
        info->hbmpChecked = it.checkedBitmap;
        info->hbmpUnchecked = it.uncheckedBitmap;
    }
    if ((mask & MIIM_DATA) != 0) {
        info->dwItemData = it.data;
    }
    if ((mask & MIIM_BITMAP) != 0) {
        info->hbmpItem = it.bitmap;
    }
    if ((mask & (MIIM_STRING | MIIM_TYPE)) != 0) {
        // Copies as much as fits; cch returns the full length without the terminator.
        if (info->dwTypeData != nullptr && info->cch > 0) {
            // Example: text "Open" with cch = 3 copies "Op" and a terminator, then reports cch =
            // 4.
            const std::size_t count = std::min<std::size_t>(it.text.size(), info->cch - 1);
            std::memcpy(info->dwTypeData, it.text.data(), count);
            info->dwTypeData[count] = '\0';
        }
        info->cch = static_cast<UINT>(it.text.size());
    }
    return TRUE;
}

BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info) {
    if (info == nullptr || info->cbSize != sizeof(MENUITEMINFOA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    detail::ItemRef ref;
    if (!detail::FindItem(menu, item, byPosition != FALSE, ref)) {
        return FALSE;
    }
    // Edits the item in place; a failed submenu check leaves it as it was.
    return detail::ApplyInfo(ref.Item(), *info) ? TRUE : FALSE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    return detail::Remove(menu, position, flags, true);
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    return detail::Remove(menu, position, flags, false);
}

int GetMenuItemCount(HMENU menu) {
    const auto m = detail::MenuFromHandle(menu);
    // -1 distinguishes a bad handle from an empty menu.
    return m == nullptr ? -1 : static_cast<int>(m->items.size());
}

UINT GetMenuItemID(HMENU menu, int position) {
    const auto m = detail::MenuFromHandle(menu);
    if (m == nullptr || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) {
        return 0xFFFFFFFF;
    }
    const detail::MenuItem& item = m->items[static_cast<std::size_t>(position)];
    // Popup items report 0xFFFFFFFF instead of their id.
    return item.subMenu != nullptr ? 0xFFFFFFFF : item.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
    const auto m = detail::MenuFromHandle(menu);
    if (m == nullptr || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) {
        return nullptr;
    }
    return m->items[static_cast<std::size_t>(position)].subMenu;
}

// For a popup item, the submenu's item count goes above the low byte of flags. A checked popup
// with 3 items gives (3 << 8) | MF_CHECKED | MF_POPUP = 0x318.
UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    detail::ItemRef ref;
    if (!detail::FindItem(menu, item, (flags & MF_BYPOSITION) != 0, ref)) {
        return 0xFFFFFFFF;
    }
    const detail::MenuItem& it = ref.Item();
    if (it.subMenu != nullptr) {
        const auto sub = detail::MenuFromHandle(it.subMenu);
        const UINT count = sub == nullptr ? 0 : static_cast<UINT>(sub->items.size());
        return (count << 8) | ((it.state | it.type | MF_POPUP) & 0xFF);
    }
    return it.state | it.type;
}

int GetMenuStringA(HMENU menu, UINT item, LPSTR text, int maxCount, UINT flags) {
    detail::ItemRef ref;
    if (!detail::FindItem(menu, item, (flags & MF_BYPOSITION) != 0, ref)) {
        return 0;
    }
    const std::string& s = ref.Item().text;
    // With no buffer, or with maxCount <= 0, only the length is returned. Otherwise at most
    // maxCount - 1 characters are copied, and the copied count is returned.
    if (text == nullptr || maxCount <= 0) {
        return static_cast<int>(s.size());
    }
    const std::size_t count =
        std::min<std::size_t>(s.size(), static_cast<std::size_t>(maxCount) - 1);
    std::memcpy(text, s.data(), count);
    text[count] = '\0';
    return static_cast<int>(count);
}

// MF_BYPOSITION travels in the same word as the new enable bits. Only MF_GRAYED and MF_DISABLED
// are replaced.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
    detail::ItemRef ref;
    if (!detail::FindItem(menu, item, (enable & MF_BYPOSITION) != 0, ref)) {
        return -1;
    }
    UINT& state = ref.Item().state;
    const UINT previous = state & (MF_GRAYED | MF_DISABLED);
    state = (state & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(previous);
}

// Returns MF_CHECKED or 0 for the previous check state, and 0xFFFFFFFF when the item is missing.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
    detail::ItemRef ref;
    if (!detail::FindItem(menu, item, (check & MF_BYPOSITION) != 0, ref)) {
        return 0xFFFFFFFF;
    }
    UINT& state = ref.Item().state;
    const UINT previous = state & MF_CHECKED;
    state = (state & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
}

} // namespace win
