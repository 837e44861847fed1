// The menu objects behind HMENU handles, shared by the item functions and the popup tracking.
#pragma once

#include "platform/win/menus/menu.h"

#include <memory>
#include <string>
#include <vector>

namespace win::detail {

struct MenuItem {
    UINT type = MFT_STRING; // MFT_ bits
    UINT state = 0;         // MFS_ bits
    UINT id = 0;
    HMENU subMenu = nullptr;
    std::string text;
    ULONG_PTR data = 0;
    HBITMAP bitmap = nullptr;
    HBITMAP checkedBitmap = nullptr;
    HBITMAP uncheckedBitmap = nullptr;

    [[nodiscard]] bool Separator() const { return (type & MFT_SEPARATOR) != 0; }
    [[nodiscard]] bool Disabled() const { return (state & MFS_GRAYED) != 0; }
    [[nodiscard]] bool OwnerDrawn() const { return (type & MFT_OWNERDRAW) != 0; }
    // An item the keyboard and the mouse can choose or open.
    [[nodiscard]] bool Selectable() const { return !Separator() && !Disabled(); }
};

struct Menu {
    bool popup = false;
    std::vector<MenuItem> items;
};

// The menu behind a handle, or null (and ERROR_INVALID_MENU_HANDLE) for a stale one.
std::shared_ptr<Menu> MenuFromHandle(HMENU menu);

// The lowercase accelerator letter of an item's caption ("&File" -> 'f'), 0 without one.
char AcceleratorOf(const std::string& text);

} // namespace win::detail
