// Popup menus on the screen: each open level is a top-level "#32768" window, and a modal loop
// with the mouse captured chooses an item or dismisses the menu.
#include "platform/win/controls/detail/system_classes.h"
#include "platform/win/gdi/dc_savers.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/user_draw.h"
#include "platform/win/menus/detail/menu_model.h"
#include "platform/win/system/sys_colors.h"
#include "platform/win/system/system.h"
#include "platform/win/text/text.h"
#include "platform/win/windowing/input.h"
#include "platform/win/windowing/message_queue.h"
#include "platform/win/windowing/paint.h"
#include "platform/win/windowing/window.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace win::detail {

namespace {

// Pixel inset between the popup edge and the item rectangles on every side.
constexpr int kFrame = 3;
// Left column for check marks and item bitmaps.
constexpr int kCheckColumn = 20;
// Right column kept for the submenu arrow.
constexpr int kArrowColumn = 16;
constexpr int kSeparatorHeight = 9;
// Space between the longest caption and the shortcut column.
constexpr int kShortcutGap = 24;
// Flags word of the final WM_MENUSELECT, sent with a null menu once tracking ends.
constexpr UINT kCloseSelect = 0xFFFF;

struct Tracker;

// One open level of a tracked menu. rects runs parallel to menu->items, and hot is the highlighted
// index or -1. The window keeps a pointer to this object in its window word 0.
struct Popup {
    Tracker* tracker = nullptr;
    HMENU handle = nullptr;
    std::shared_ptr<Menu> menu;
    HWND hwnd = nullptr;
    std::vector<RECT> rects; // client coordinates
    int hot = -1;
};

// Lives on TrackPopupMenuEx's stack. popups[i + 1] is the submenu of popups[i]'s hot item, and
// done ends RunLoop. chose and chosen record a picked command.
struct Tracker {
    HWND owner = nullptr;
    UINT flags = 0;
    HFONT font = nullptr;
    std::vector<std::unique_ptr<Popup>> popups; // the root first
    bool done = false;
    bool chose = false;
    UINT chosen = 0;
};

// The menu being tracked; there is at most one, as on the system.
Tracker*& ActiveTracker() {
    static Tracker* active = nullptr;
    return active;
}

// Text after the first tab is the shortcut column: "Copy\tCtrl+C" gives {"Copy", "Ctrl+C"}.
std::pair<std::string, std::string> SplitShortcut(const std::string& text) {
    const std::size_t tab = text.find('\t');
    if (tab == std::string::npos) {
        return {text, {}};
    }
    return {text.substr(0, tab), text.substr(tab + 1)};
}

// DT_CALCRECT measures without drawing. Callers pass 0 for captions so prefix handling drops '&'
// from the width, and DT_NOPREFIX for shortcuts.
int TextWidth(HDC dc, const std::string& text, UINT format) {
    if (text.empty()) {
        return 0;
    }
    RECT rc{0, 0, 0, 0};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rc,
              format | DT_CALCRECT | DT_SINGLELINE);
    return rc.right - rc.left;
}

// Lays the items out; returns the size of the popup window.
SIZE Measure(Popup& p) {
    Tracker& t = *p.tracker;
    // A memory DC with the tracker font gives text metrics without drawing on screen.
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, reinterpret_cast<HGDIOBJ>(t.font));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    // Owner-drawn items get this height as their default, and the owner's answer is capped at 4096
    // in both directions.
    const int itemHeight = std::max<int>(tm.tmHeight + 6, 18);
    std::vector<int> heights;
    int captionWidth = 0;
    int shortcutWidth = 0;
    int ownerWidth = 0;
    for (const MenuItem& item : p.menu->items) {
        if (item.Separator()) {
            heights.push_back(kSeparatorHeight);
        } else if (item.OwnerDrawn()) {
            MEASUREITEMSTRUCT mis;
            mis.CtlType = ODT_MENU;
            mis.itemID = item.id;
            mis.itemHeight = static_cast<UINT>(itemHeight);
            mis.itemData = item.data;
            SendMessageA(t.owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
            heights.push_back(static_cast<int>(std::min<UINT>(mis.itemHeight, 4096)));
            ownerWidth =
                std::max(ownerWidth, static_cast<int>(std::min<UINT>(mis.itemWidth, 4096)));
        } else {
            const auto [caption, shortcut] = SplitShortcut(item.text);
            captionWidth = std::max(captionWidth, TextWidth(dc, caption, 0));
            shortcutWidth = std::max(shortcutWidth, TextWidth(dc, shortcut, DT_NOPREFIX));
            heights.push_back(itemHeight);
        }
    }
    DeleteDC(dc);
    // Example: caption 60 and shortcut 40 give 20 + 60 + 24 + 40 + 16 = 160, and the window
    // becomes 166 wide.
    const int width =
        std::max(kCheckColumn + captionWidth +
                     (shortcutWidth > 0 ? kShortcutGap + shortcutWidth : 0) + kArrowColumn,
                 kCheckColumn + ownerWidth);
    p.rects.clear();
    int y = kFrame;
    for (const int h : heights) {
        p.rects.push_back(RECT{kFrame, y, kFrame + width, y + h});
        y += h;
    }
    return SIZE{width + 2 * kFrame, y + kFrame};
}

// Submenus sit beside their parent item's screen rectangle, while the root honours the TPM_
// alignment flags. Both are then pulled back onto the screen. &p reaches MenuPopupWndProc as
// lpCreateParams.
HWND CreatePopupWindow(Popup& p, int x, int y, UINT flags, const RECT* beside) {
    const SIZE size = Measure(p);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    if (beside != nullptr) {
        // A submenu opens to the right of its item, or to the left when there is no room.
        x = beside->right - kFrame;
        y = beside->top - kFrame;
        if (x + size.cx > screenWidth) {
            x = beside->left - size.cx + kFrame;
        }
    } else {
        if ((flags & TPM_RIGHTALIGN) != 0) {
            x -= size.cx;
        } else if ((flags & TPM_CENTERALIGN) != 0) {
            x -= size.cx / 2;
        }
        if ((flags & TPM_BOTTOMALIGN) != 0) {
            y -= size.cy;
        } else if ((flags & TPM_VCENTERALIGN) != 0) {
            y -= size.cy / 2;
        }
        if (x + size.cx > screenWidth) {
            x -= size.cx;
        }
    }
    // A popup that would run off the bottom flips above y if that fits, or else sits against the
    // bottom edge. Example: screen height 768, y = 700, height 200 gives y = 500.
    if (y + size.cy > screenHeight) {
        y = y - size.cy >= 0 ? y - size.cy : screenHeight - size.cy;
    }
    x = std::max(0, std::min<int>(x, screenWidth - size.cx));
    y = std::max(0, y);
    p.hwnd =
        CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kMenuClass, "",
                        WS_POPUP, x, y, size.cx, size.cy, p.tracker->owner, nullptr, nullptr, &p);
    if (p.hwnd != nullptr) {
        // No-activate showing keeps the owner window active while the menu is up.
        ShowWindow(p.hwnd, SW_SHOWNOACTIVATE);
    }
    return p.hwnd;
}

// The owner can be destroyed during tracking; messages to it are then dropped.
void Notify(const Tracker& t, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (IsWindow(t.owner)) {
        SendMessageA(t.owner, msg, wParam, lParam);
    }
}

void InvalidateItem(const Popup& p, int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < p.rects.size()) {
        InvalidateRect(p.hwnd, &p.rects[static_cast<std::size_t>(index)], FALSE);
    }
}

// Repaints the old and new items and tells the owner with WM_MENUSELECT: the id is in the low word
// (the item index for a submenu item), the flags are in the high word and the menu handle is in
// lParam. Only the low 16 bits of the id survive.
void SetHot(Popup& p, int index, bool byMouse) {
    if (index == p.hot) {
        return;
    }
    InvalidateItem(p, p.hot);
    p.hot = index;
    InvalidateItem(p, index);
    if (index < 0) {
        return;
    }
    const MenuItem& item = p.menu->items[static_cast<std::size_t>(index)];
    UINT flags = (item.state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)) | MF_HILITE |
                 (item.type & (MF_SEPARATOR | MF_OWNERDRAW | MF_BITMAP));
    if (item.subMenu != nullptr) {
        flags |= MF_POPUP;
    }
    if (byMouse) {
        flags |= MF_MOUSESELECT;
    }
    const UINT idOrIndex = item.subMenu != nullptr ? static_cast<UINT>(index) : item.id;
    Notify(*p.tracker, WM_MENUSELECT,
           MAKEWPARAM(static_cast<WORD>(idOrIndex), static_cast<WORD>(flags)),
           reinterpret_cast<LPARAM>(p.handle));
}

// Keeps levels 0..level. pop_back frees the Popup, so the window word is zeroed before
// DestroyWindow, and MenuPopupWndProc then finds no Popup for messages sent during destruction.
void CloseAfter(Tracker& t, std::size_t level) {
    while (t.popups.size() > level + 1) {
        const HWND hwnd = t.popups.back()->hwnd;
        t.popups.pop_back();
        if (IsWindow(hwnd)) {
            SetWindowLongPtrA(hwnd, 0, 0);
            DestroyWindow(hwnd);
        }
    }
}

std::size_t LevelOf(const Tracker& t, const Popup& p) {
    for (std::size_t i = 0; i < t.popups.size(); ++i) {
        if (t.popups[i].get() == &p) {
            return i;
        }
    }
    // 0 when p is not open, which callers treat as the root level.
    return 0;
}

int FirstSelectable(const Popup& p, int from, int direction) {
    const int count = static_cast<int>(p.menu->items.size());
    for (int n = 0; n < count; ++n) {
        // The double modulo keeps negative starts in range: count 5 and from -1 give 4. With no
        // items the loop never runs, so there is no division by zero.
        const int i = ((from + direction * n) % count + count) % count;
        if (p.menu->items[static_cast<std::size_t>(i)].Selectable()) {
            return i;
        }
    }
    return -1;
}

// WM_INITMENUPOPUP goes out before measuring, so the owner can still change the items. The Popup
// is heap-allocated and pushed first, which keeps raw stable as the vector grows, and it is popped
// again if the window cannot be made.
Popup* Open(Tracker& t, HMENU handle, int x, int y, const RECT* beside, int index) {
    auto menu = MenuFromHandle(handle);
    if (menu == nullptr) {
        return nullptr;
    }
    Notify(t, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(handle),
           MAKELPARAM(static_cast<WORD>(std::max(index, 0)), FALSE));
    auto popup = std::make_unique<Popup>();
    popup->tracker = &t;
    popup->handle = handle;
    popup->menu = std::move(menu);
    Popup* raw = popup.get();
    t.popups.push_back(std::move(popup));
    if (CreatePopupWindow(*raw, x, y, t.flags, beside) == nullptr) {
        t.popups.pop_back();
        return nullptr;
    }
    return raw;
}

// Opens the submenu of `p`'s hot item; `select` highlights its first item (keyboard).
void OpenSubMenu(Popup& p, bool select) {
    Tracker& t = *p.tracker;
    const std::size_t level = LevelOf(t, p);
    if (p.hot < 0) {
        return;
    }
    const MenuItem& item = p.menu->items[static_cast<std::size_t>(p.hot)];
    if (item.subMenu == nullptr || !item.Selectable()) {
        return;
    }
    // The submenu is already open at the next level, so moving across its item does nothing.
    if (t.popups.size() > level + 1 && t.popups[level + 1]->handle == item.subMenu) {
        return;
    }
    CloseAfter(t, level);
    RECT beside = p.rects[static_cast<std::size_t>(p.hot)];
    // Converts both corners of the item rectangle to screen coordinates for placement.
    MapWindowPoints(p.hwnd, nullptr, reinterpret_cast<POINT*>(&beside), 2);
    Popup* sub = Open(t, item.subMenu, 0, 0, &beside, p.hot);
    if (sub != nullptr && select) {
        SetHot(*sub, FirstSelectable(*sub, 0, 1), false);
    }
}

void Choose(Tracker& t, const MenuItem& item) {
    t.chose = true;
    t.chosen = item.id;
    t.done = true;
}

// Searches the deepest level first because submenus can overlap their parents. It returns the
// popup even when index is -1, which marks frame or separator space.
Popup* PopupAt(Tracker& t, POINT screen, int* index) {
    for (auto it = t.popups.rbegin(); it != t.popups.rend(); ++it) {
        Popup& p = **it;
        RECT window{};
        GetWindowRect(p.hwnd, &window);
        if (screen.x < window.left || screen.x >= window.right || screen.y < window.top ||
            screen.y >= window.bottom) {
            continue;
        }
        POINT client = screen;
        ScreenToClient(p.hwnd, &client);
        *index = -1;
        for (std::size_t i = 0; i < p.rects.size(); ++i) {
            const RECT& r = p.rects[i];
            if (client.x >= r.left && client.x < r.right && client.y >= r.top &&
                client.y < r.bottom) {
                *index = p.menu->items[i].Separator() ? -1 : static_cast<int>(i);
            }
        }
        return &p;
    }
    return nullptr;
}

void OnMouse(Tracker& t, const MSG& msg) {
    // Mouse lParam is in msg.hwnd's client coordinates; screen coordinates let every level be
    // tested.
    POINT screen{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    ClientToScreen(msg.hwnd, &screen);
    int index = -1;
    Popup* p = PopupAt(t, screen, &index);
    switch (msg.message) {
    case WM_MOUSEMOVE:
        if (p != nullptr) {
            SetHot(*p, index, true);
            if (index >= 0) {
                // Hovering a plain item closes all deeper levels. Hovering a submenu item keeps
                // one level, so its submenu stays open if it is already showing.
                CloseAfter(t,
                           LevelOf(t, *p) +
                               (p->menu->items[static_cast<std::size_t>(index)].subMenu != nullptr
                                    ? 1
                                    : 0));
                OpenSubMenu(*p, false);
            }
        }
        return;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
        if (p == nullptr) {
            t.done = true; // a click elsewhere dismisses the menu and is used up
            return;
        }
        SetHot(*p, index, true);
        OpenSubMenu(*p, false);
        return;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
        // The right button chooses only with TPM_RIGHTBUTTON. Submenu items and disabled items are
        // never chosen by a click.
        if (p == nullptr || index < 0 ||
            (msg.message == WM_RBUTTONUP && (t.flags & TPM_RIGHTBUTTON) == 0)) {
            return;
        }
        const MenuItem& item = p->menu->items[static_cast<std::size_t>(index)];
        if (item.Selectable() && item.subMenu == nullptr) {
            Choose(t, item);
        }
        return;
    }
    default:
        return;
    }
}

void OnKey(Tracker& t, UINT key) {
    // Keys act on the deepest open level.
    Popup& p = *t.popups.back();
    const int count = static_cast<int>(p.menu->items.size());
    switch (key) {
    case VK_UP:
    case VK_DOWN: {
        const int direction = key == VK_DOWN ? 1 : -1;
        // With nothing highlighted, Down starts at the first item and Up at the last. Otherwise
        // the search starts one step past hot and wraps.
        const int from = p.hot < 0 ? (direction > 0 ? 0 : count - 1) : p.hot + direction;
        if (count > 0) {
            SetHot(p, FirstSelectable(p, from, direction), false);
        }
        return;
    }
    case VK_RIGHT:
        OpenSubMenu(p, true);
        return;
    // Left closes the deepest level but never the root; Escape below does the same, except that at
    // the root it ends tracking.
    case VK_LEFT:
        if (t.popups.size() > 1) {
            CloseAfter(t, t.popups.size() - 2);
        }
        return;
    case VK_RETURN:
        if (p.hot >= 0) {
            const MenuItem& item = p.menu->items[static_cast<std::size_t>(p.hot)];
            if (item.subMenu != nullptr) {
                OpenSubMenu(p, true);
            } else if (item.Selectable()) {
                Choose(t, item);
            }
        }
        return;
    case VK_ESCAPE:
        if (t.popups.size() > 1) {
            CloseAfter(t, t.popups.size() - 2);
        } else {
            t.done = true;
        }
        return;
    case VK_MENU:
    case VK_F10:
        t.done = true;
        return;
    default:
        break;
    }
    // Virtual-key codes for letters and digits equal their ASCII uppercase characters.
    const bool letter = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
    if (!letter) {
        return;
    }
    const char wanted = static_cast<char>(std::tolower(static_cast<int>(key)));
    std::vector<int> matches;
    for (int i = 0; i < count; ++i) {
        const MenuItem& item = p.menu->items[static_cast<std::size_t>(i)];
        if (item.Selectable() && AcceleratorOf(item.text) == wanted) {
            matches.push_back(i);
        }
    }
    // A single match acts at once, opening or choosing. Several matches cycle: with matches at 1
    // and 4, hot 1 moves to 4, and hot 4 wraps back to 1.
    if (matches.size() == 1) {
        SetHot(p, matches[0], false);
        const MenuItem& item = p.menu->items[static_cast<std::size_t>(matches[0])];
        if (item.subMenu != nullptr) {
            OpenSubMenu(p, true);
        } else {
            Choose(t, item);
        }
    } else if (!matches.empty()) {
        const auto next = std::upper_bound(matches.begin(), matches.end(), p.hot);
        SetHot(p, next != matches.end() ? *next : matches[0], false);
    }
}

bool IsMouseMessage(UINT msg) {
    // Wheel messages are left out so they are dispatched normally.
    return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && msg != WM_MOUSEWHEEL &&
           msg != WM_MOUSEHWHEEL;
}

// Capture on the root window sends pointer input to the menu. The loop also ends when the owner or
// root disappears or capture moves elsewhere. A WM_QUIT is posted again so the caller's loop still
// sees it. Other messages, such as paint, are dispatched.
void RunLoop(Tracker& t) {
    const HWND root = t.popups.front()->hwnd;
    SetCapture(root);
    MSG msg;
    while (!t.done) {
        if (!IsWindow(t.owner) || !IsWindow(root) || GetCapture() != root) {
            break;
        }
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got < 0) {
            break;
        }
        if (IsMouseMessage(msg.message)) {
            OnMouse(t, msg);
        } else if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            OnKey(t, static_cast<UINT>(msg.wParam));
        } else if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR || msg.message == WM_KEYUP ||
                   msg.message == WM_SYSKEYUP) {
            // Keys belong to the menu while it is open.
        } else {
            DispatchMessageA(&msg);
        }
    }
    if (GetCapture() == root) {
        ReleaseCapture();
    }
}

void PaintItem(const Popup& p, HDC dc, std::size_t i) {
    const MenuItem& item = p.menu->items[i];
    const RECT r = p.rects[i];
    const bool hot = static_cast<int>(i) == p.hot;
    if (item.Separator()) {
        const int middle = (r.top + r.bottom) / 2;
        RECT line{r.left + 1, middle - 1, r.right - 1, middle + 1};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    if (item.OwnerDrawn()) {
        DRAWITEMSTRUCT dis;
        dis.CtlType = ODT_MENU;
        dis.itemID = item.id;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = (hot ? ODS_SELECTED : 0) |
                        ((item.state & MF_GRAYED) != 0 ? ODS_GRAYED : 0) |
                        ((item.state & MF_DISABLED) != 0 ? ODS_DISABLED : 0) |
                        ((item.state & MF_CHECKED) != 0 ? ODS_CHECKED : 0);
        dis.hwndItem = reinterpret_cast<HWND>(p.handle);
        dis.hDC = dc;
        dis.rcItem = r;
        dis.itemData = item.data;
        const gdi_scope::SavedDc saved(dc);
        Notify(*p.tracker, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    if (hot) {
        FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    SetTextColor(dc, GetSysColor(item.Disabled() ? COLOR_GRAYTEXT
                                 : hot           ? COLOR_HIGHLIGHTTEXT
                                                 : COLOR_MENUTEXT));
    // Glyphs are at most 16 pixels and never taller than the item.
    const int glyph = std::min<int>(16, r.bottom - r.top);
    RECT check{r.left + (kCheckColumn - glyph) / 2, (r.top + r.bottom - glyph) / 2, 0, 0};
    check.right = check.left + glyph;
    check.bottom = check.top + glyph;
    // A check mark takes the left column before any item bitmap, and only real bitmap objects are
    // blitted.
    if ((item.state & MF_CHECKED) != 0) {
        DrawFrameControl(dc, &check, DFC_MENU,
                         (item.type & MFT_RADIOCHECK) != 0 ? DFCS_MENUBULLET : DFCS_MENUCHECK);
    } else if (item.bitmap != nullptr &&
               GetObjectType(reinterpret_cast<HGDIOBJ>(item.bitmap)) == OBJ_BITMAP) {
        BITMAP bm{};
        GetObjectA(reinterpret_cast<HGDIOBJ>(item.bitmap), sizeof bm, &bm);
        HDC source = CreateCompatibleDC(dc);
        SelectObject(source, reinterpret_cast<HGDIOBJ>(item.bitmap));
        BitBlt(dc, r.left + (kCheckColumn - bm.bmWidth) / 2, (r.top + r.bottom - bm.bmHeight) / 2,
               bm.bmWidth, bm.bmHeight, source, 0, 0, SRCCOPY);
        DeleteDC(source);
    }
    const auto [caption, shortcut] = SplitShortcut(item.text);
    // Caption and shortcut share one rectangle between the two columns, aligned left and right.
    RECT text{r.left + kCheckColumn, r.top, r.right - kArrowColumn, r.bottom};
    DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (!shortcut.empty()) {
        DrawTextA(dc, shortcut.c_str(), static_cast<int>(shortcut.size()), &text,
                  DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (item.subMenu != nullptr) {
        RECT arrow{r.right - kArrowColumn, (r.top + r.bottom - glyph) / 2, r.right,
                   (r.top + r.bottom + glyph) / 2};
        DrawFrameControl(dc, &arrow, DFC_MENU, DFCS_MENUARROW);
    }
}

void Paint(const Popup& p, HDC dc) {
    RECT client{};
    GetClientRect(p.hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
    DrawEdge(dc, &client, EDGE_RAISED, BF_RECT);
    const gdi_scope::SavedDc saved(dc);
    SelectObject(dc, reinterpret_cast<HGDIOBJ>(p.tracker->font));
    SetBkMode(dc, TRANSPARENT);
    // Bounded by both sizes, so items changed since Measure cannot index past rects.
    for (std::size_t i = 0; i < p.rects.size() && i < p.menu->items.size(); ++i) {
        PaintItem(p, dc, i);
    }
}

} // namespace

// WM_NCCREATE stores the Popup pointer passed to CreateWindowExA. Later messages read it back, and
// once CloseAfter clears it they fall through to default handling. Mouse messages go to OnMouse,
// activation is refused, and WM_CANCELMODE ends tracking.
LRESULT MenuPopupWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    const auto* popup = reinterpret_cast<const Popup*>(GetWindowLongPtrA(hwnd, 0));
    if (popup != nullptr && IsMouseMessage(msg)) {
        // Whoever dispatches the pointer input while the menu is open, the menu handles it.
        MSG m;
        m.hwnd = hwnd;
        m.message = msg;
        m.wParam = wParam;
        m.lParam = lParam;
        OnMouse(*popup->tracker, m);
        return 0;
    }
    switch (msg) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        // Paint fills the whole client area, so the erase is skipped to avoid flicker.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (dc != nullptr && popup != nullptr) {
            Paint(*popup, dc);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_CANCELMODE:
        if (popup != nullptr) {
            popup->tracker->done = true;
        }
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace win::detail

namespace win {

// Only one menu can be tracked at a time. The Tracker lives on this stack, and ActiveTracker
// points at it so EndMenu can stop the loop. Every level is destroyed, and ActiveTracker is
// cleared before the closing notifications. WM_COMMAND is posted, not sent, so it arrives after
// this call returns. params is ignored.
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS) {
    if (detail::MenuFromHandle(menu) == nullptr) {
        return FALSE;
    }
    if (!IsWindow(owner) || detail::ActiveTracker() != nullptr) {
        return FALSE;
    }
    detail::Tracker t;
    t.owner = owner;
    t.flags = flags;
    t.font = reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    detail::ActiveTracker() = &t;
    detail::Notify(t, WM_ENTERMENULOOP, TRUE, 0);
    if (detail::Open(t, menu, x, y, nullptr, 0) != nullptr) {
        detail::RunLoop(t);
    }
    // CloseAfter keeps level 0, so the root window is cleared and destroyed separately below.
    detail::CloseAfter(t, 0);
    if (!t.popups.empty()) {
        const HWND root = t.popups.front()->hwnd;
        t.popups.clear();
        if (IsWindow(root)) {
            SetWindowLongPtrA(root, 0, 0);
            DestroyWindow(root);
        }
    }
    detail::ActiveTracker() = nullptr;
    detail::Notify(t, WM_MENUSELECT, MAKEWPARAM(0, detail::kCloseSelect), 0);
    detail::Notify(t, WM_EXITMENULOOP, TRUE, 0);
    if (!t.chose) {
        return 0;
    }
    if ((flags & TPM_RETURNCMD) != 0) {
        return static_cast<BOOL>(t.chosen);
    }
    if ((flags & TPM_NONOTIFY) == 0) {
        PostMessageA(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(t.chosen), 0), 0);
    }
    return TRUE;
}

// The reserved value and the rectangle are ignored.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

// Only sets done; the loop leaves after the message being handled returns.
BOOL EndMenu() {
    detail::Tracker* t = detail::ActiveTracker();
    if (t == nullptr) {
        return FALSE;
    }
    t->done = true;
    return TRUE;
}

} // namespace win
