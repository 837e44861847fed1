/*
 * Encodes a key plus modifiers as a TShortCut and prints it, and keeps menu items in a tree of
 * parent links under a root item held by each TMenu. TPopupMenu shows that tree as a native popup
 * menu. Popup fires OnPopup, rebuilds the native menu from the visible items while numbering leaf
 * items 1..n in m_Commands, waits for the choice with TrackPopupMenuEx, destroys the menu and
 * clicks the chosen item. When Images is set, items are owner-drawn: a utility window created on
 * first use passes WM_MEASUREITEM and WM_DRAWITEM to HandleOwnerDraw, which maps the item data
 * back through m_Commands while the popup is open.
 */
#include "platform/vcl/menus.h"

#include "platform/vcl/imglist.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/user_draw.h"
#include "platform/win/menus/menu.h"
#include "platform/win/system/sys_colors.h"
#include "platform/win/text/text.h"

#include <algorithm>

namespace vcl {

// ---- short cuts ----

TShortCut ShortCut(win::WORD key, TShiftState shift) {
    // Only key codes that fit in the low byte are encoded; any larger key gives scNone. The
    // modifiers are OR-ed in as flags, so Ctrl+S becomes 'S' | scCtrl.
    if ((key & 0xFF00) != 0) {
        return scNone;
    }
    TShortCut result = key;
    if (shift.Contains(ssShift)) {
        result |= scShift;
    }
    if (shift.Contains(ssCtrl)) {
        result |= scCtrl;
    }
    if (shift.Contains(ssAlt)) {
        result |= scAlt;
    }
    return result;
}

namespace {

std::string KeyName(win::WORD key) {
    // Letters and digits use their own character, because their virtual-key codes equal their
    // ASCII codes.
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) {
        return std::string(1, static_cast<char>(key));
    }
    if (key >= win::VK_F1 && key <= win::VK_F24) {
        // VK_F1..VK_F24 are consecutive codes, so VK_F12 gives "F12".
        return "F" + std::to_string(key - win::VK_F1 + 1);
    }
    switch (key) {
    case win::VK_BACK:
        return "BkSp";
    case win::VK_TAB:
        return "Tab";
    case win::VK_RETURN:
        return "Enter";
    case win::VK_ESCAPE:
        return "Esc";
    case win::VK_SPACE:
        return "Space";
    case win::VK_PRIOR:
        return "PgUp";
    case win::VK_NEXT:
        return "PgDn";
    case win::VK_END:
        return "End";
    case win::VK_HOME:
        return "Home";
    case win::VK_LEFT:
        return "Left";
    case win::VK_UP:
        return "Up";
    case win::VK_RIGHT:
        return "Right";
    case win::VK_DOWN:
        return "Down";
    case win::VK_INSERT:
        return "Ins";
    case win::VK_DELETE:
        return "Del";
    default:
        return {};
    }
}

} // namespace

std::string ShortCutToText(TShortCut shortCut) {
    const std::string name = KeyName(static_cast<win::WORD>(shortCut & 0xFF));
    // A key without a name empties the whole text, modifiers included.
    if (name.empty()) {
        return {};
    }
    std::string text;
    // Modifiers print in Shift, Ctrl, Alt order, so Ctrl+Shift+S prints "Shift+Ctrl+S".
    if ((shortCut & scShift) != 0) {
        text += "Shift+";
    }
    if ((shortCut & scCtrl) != 0) {
        text += "Ctrl+";
    }
    if ((shortCut & scAlt) != 0) {
        text += "Alt+";
    }
    return text + name;
}

// ---- TMenuItem ----

const TMetaClass& TMenuItem::StaticClass() {
    static const TClassOf<TMenuItem> meta(
        "TMenuItem", &TComponent::StaticClass(), [](TPublisher<TMenuItem>& p) {
            p.String("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption);
            p.Bool("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked).Default(0);
            p.Bool("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).Default(1);
            // Hint is stored only when it is non-empty. ShortCut is published as its raw integer
            // through ShortCutValue, with default 0.
            p.String("Hint", &TMenuItem::Hint, &TMenuItem::SetHint).Stored([](const TObject& o) {
                return !static_cast<const TMenuItem&>(o).Hint().empty();
            });
            p.Integer("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex).Default(-1);
            p.Integer("ShortCut", &TMenuItem::ShortCutValue, &TMenuItem::SetShortCutValue)
                .Default(0);
            p.Bool("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible).Default(1);
            p.Event("OnClick", &TMenuItem::OnClick, &TMenuItem::SetOnClick);
        });
    return meta;
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() {
    // Children are unlinked rather than deleted. The item then detaches itself so its parent keeps
    // no pointer to it.
    for (TMenuItem* item : m_Items) {
        item->m_Parent = nullptr;
    }
    if (m_Parent != nullptr) {
        m_Parent->Remove(this);
    }
}

TMenuItem* TMenuItem::Items(int index) const {
    if (index < 0 || index >= Count()) {
        throw EListError("Menu index out of range (" + std::to_string(index) + ")");
    }
    return m_Items[static_cast<std::size_t>(index)];
}

void TMenuItem::Add(TMenuItem* item) {
    Insert(Count(), item);
}

void TMenuItem::Insert(int index, TMenuItem* item) {
    // An item can have only one place in the tree. Null, the item itself and any item that already
    // has a parent are rejected, so moving an item means removing it first.
    if (item == nullptr || item == this) {
        throw EListError("Invalid menu item");
    }
    if (item->m_Parent != nullptr) {
        throw EListError("Menu inserted twice");
    }
    // Out-of-range indices are clamped: -5 inserts at the front and 99 at the end.
    index = std::clamp(index, 0, Count());
    m_Items.insert(m_Items.begin() + index, item);
    item->m_Parent = this;
}

void TMenuItem::Remove(TMenuItem* item) {
    // Raises for an item that is not a direct child. A successful removal clears the item's parent
    // link.
    const auto it = std::find(m_Items.begin(), m_Items.end(), item);
    if (it == m_Items.end()) {
        throw EListError("Menu item not found");
    }
    m_Items.erase(it);
    item->m_Parent = nullptr;
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    const auto it = std::find(m_Items.begin(), m_Items.end(), item);
    return it == m_Items.end() ? -1 : static_cast<int>(it - m_Items.begin());
}

TMenu* TMenuItem::GetParentMenu() const {
    // Walks up to the top of the tree. Only the root item created by TMenu has m_Menu set, so a
    // detached subtree gives null.
    const TMenuItem* root = this;
    while (root->m_Parent != nullptr) {
        root = root->m_Parent;
    }
    return root->m_Menu;
}

void TMenuItem::Click() {
    // Disabled items, and items without a handler, do nothing when clicked.
    if (m_Enabled && m_OnClick) {
        m_OnClick(this);
    }
}

TComponent* TMenuItem::GetParentComponent() const {
    // Items directly under a menu's root report the menu as their parent component, deeper items
    // report their parent item, and the root reports null.
    if (m_Parent != nullptr && m_Parent->m_Menu != nullptr) {
        return m_Parent->m_Menu;
    }
    return m_Parent;
}

void TMenuItem::SetParentComponent(TComponent* parent) {
    // Detaching first lets an item move between parents, which Insert would otherwise refuse. A
    // parent that is neither a TMenu nor a TMenuItem leaves the item detached.
    if (m_Parent != nullptr) {
        m_Parent->Remove(this);
    }
    if (auto* menu = dynamic_cast<TMenu*>(parent)) {
        menu->Items()->Add(this);
    } else if (auto* item = dynamic_cast<TMenuItem*>(parent)) {
        item->Add(this);
    }
}

void TMenuItem::GetChildren(const TGetChildProc& proc, TComponent* root) {
    for (TMenuItem* item : m_Items) {
        // Only direct children owned by `root` are reported.
        if (item->Owner() == root) {
            proc(item);
        }
    }
}

// ---- TMenu ----

const TMetaClass& TMenu::StaticClass() {
    static const TClassOf<TMenu> meta(
        "TMenu", &TComponent::StaticClass(), [](TPublisher<TMenu>& p) {
            p.Component("Images", &TImageList::StaticClass, &TMenu::Images, &TMenu::SetImages);
        });
    return meta;
}

// The root item has no owner and lives as long as the menu. Its back-pointer lets GetParentMenu
// and GetParentComponent find the menu.
TMenu::TMenu(TComponent* owner) : TComponent(owner), m_Items(std::make_unique<TMenuItem>(nullptr)) {
    m_Items->m_Menu = this;
}

TMenu::~TMenu() {
    // The owner frees the items; they must not find this menu on the way.
    DestroyComponents();
    // Items the menu does not own survive DestroyComponents and are unlinked from the root here,
    // last first so the remaining indices stay valid.
    for (int i = m_Items->Count() - 1; i >= 0; --i) {
        m_Items->Remove(m_Items->Items(i));
    }
}

void TMenu::SetImages(TImageList* value) {
    // The free notification moves to the new list, so Notification can clear m_Images when that
    // list is destroyed.
    if (m_Images != nullptr) {
        m_Images->RemoveFreeNotification(this);
    }
    m_Images = value;
    if (value != nullptr) {
        value->FreeNotification(this);
    }
}

void TMenu::Notification(TComponent* component, TOperation operation) {
    // Forgets the image list when it goes away, then lets the base class continue.
    if (operation == opRemove && component == m_Images) {
        m_Images = nullptr;
    }
    TComponent::Notification(component, operation);
}

void TMenu::GetChildren(const TGetChildProc& proc, TComponent* root) {
    m_Items->GetChildren(proc, root);
}

// ---- TPopupMenu ----

const TEnumInfo& PopupAlignmentEnumInfo() {
    static const TEnumInfo info{"TPopupAlignment", {"paLeft", "paRight", "paCenter"}};
    return info;
}

const TMetaClass& TPopupMenu::StaticClass() {
    static const TClassOf<TPopupMenu> meta(
        "TPopupMenu", &TMenu::StaticClass(), [](TPublisher<TPopupMenu>& p) {
            p.Enum("Alignment", PopupAlignmentEnumInfo(), &TPopupMenu::Alignment,
                   &TPopupMenu::SetAlignment)
                .Default(static_cast<int>(paLeft));
            p.Bool("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).Default(1);
            p.Event("OnPopup", &TPopupMenu::OnPopup, &TPopupMenu::SetOnPopup);
        });
    return meta;
}

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::SetPopupComponent(TComponent* value) {
    // Uses the same free-notification pairing as SetImages, so Notification below can clear the
    // pointer.
    if (m_PopupComponent != nullptr) {
        m_PopupComponent->RemoveFreeNotification(this);
    }
    m_PopupComponent = value;
    if (value != nullptr) {
        value->FreeNotification(this);
    }
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove && component == m_PopupComponent) {
        m_PopupComponent = nullptr;
    }
    TMenu::Notification(component, operation);
}

namespace {

// Sets the owner-drawn layout in pixels: the margin around the image and the gap before the
// caption.
constexpr int kImageMargin = 3;
constexpr int kTextGap = 6;

std::string ItemText(const TMenuItem& item) {
    const std::string shortCut = ShortCutToText(item.ShortCut());
    // The tab separates the short-cut text so the menu can right-align it.
    return shortCut.empty() ? item.Caption() : item.Caption() + "\t" + shortCut;
}

} // namespace

void TPopupMenu::Build(win::HMENU menu, TMenuItem& parent, std::vector<TMenuItem*>& commands) {
    // Owner drawing is decided once per build from Images. Submenu headings and separators are
    // never owner-drawn.
    const bool ownerDraw = Images() != nullptr;
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem* item = parent.Items(i);
        if (!item->Visible()) {
            continue;
        }
        if (item->IsLine()) {
            win::AppendMenuA(menu, win::MF_SEPARATOR, 0, nullptr);
            continue;
        }
        win::UINT flags = (item->Enabled() ? win::MF_ENABLED : win::MF_GRAYED) |
                          (item->Checked() ? win::MF_CHECKED : win::MF_UNCHECKED);
        const std::string text = ItemText(*item);
        // Items with children become submenus, built recursively; they never become commands.
        if (item->Count() > 0) {
            const win::HMENU sub = win::CreatePopupMenu();
            Build(sub, *item, commands);
            win::AppendMenuA(menu, flags | win::MF_POPUP, reinterpret_cast<win::UINT_PTR>(sub),
                             text.c_str());
            continue;
        }
        commands.push_back(item);
        // Command ids are 1-based positions in `commands`. This keeps 0 free for "nothing chosen",
        // and Popup maps id n back to commands[n - 1].
        const auto id = static_cast<win::UINT_PTR>(commands.size());
        if (ownerDraw) {
            // The item's data is its command number; the owner window measures and draws it.
            win::AppendMenuA(menu, flags | win::MF_OWNERDRAW, id,
                             reinterpret_cast<win::LPCSTR>(id));
            // The text is kept beside the drawing so that the item's accelerator chooses it.
            win::MENUITEMINFOA info{};
            info.cbSize = sizeof info;
            info.fMask = win::MIIM_STRING;
            info.dwTypeData = const_cast<char*>(text.c_str());
            win::SetMenuItemInfoA(menu, static_cast<win::UINT>(id), win::FALSE, &info);
        } else {
            win::AppendMenuA(menu, flags | win::MF_STRING, id, text.c_str());
        }
    }
}

bool TPopupMenu::HandleOwnerDraw(TMessage& message) {
    if (message.Msg == win::WM_MEASUREITEM) {
        auto* measure = reinterpret_cast<win::MEASUREITEMSTRUCT*>(message.LParam);
        // Accepts only menu items whose data is a valid 1-based command number. For anything else
        // it returns false so default handling runs.
        if (measure == nullptr || measure->CtlType != win::ODT_MENU || measure->itemData == 0 ||
            measure->itemData > m_Commands.size()) {
            return false;
        }
        const TMenuItem& item = *m_Commands[measure->itemData - 1];
        // A memory DC compatible with the screen lets DT_CALCRECT measure the text into r.
        const win::HDC dc = win::CreateCompatibleDC(nullptr);
        TRect r;
        const std::string text = ItemText(item);
        win::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r,
                       win::DT_CALCRECT | win::DT_SINGLELINE | win::DT_EXPANDTABS);
        win::DeleteDC(dc);
        const int imageSize = Images() != nullptr ? Images()->Width() : 16;
        // Width is the image plus two margins, the gap, the text and 24: 16-pixel images and
        // 80-pixel text give 16 + 6 + 6 + 80 + 24 = 132. Height is the larger of text + 4 and
        // image + 6.
        measure->itemWidth =
            static_cast<win::UINT>(imageSize + 2 * kImageMargin + kTextGap + r.right + 24);
        measure->itemHeight = static_cast<win::UINT>(std::max<int>(
            r.bottom + 4, (Images() != nullptr ? Images()->Height() : 16) + 2 * kImageMargin));
        message.Result = 1;
        return true;
    }
    if (message.Msg == win::WM_DRAWITEM) {
        auto* draw = reinterpret_cast<win::DRAWITEMSTRUCT*>(message.LParam);
        if (draw == nullptr || draw->CtlType != win::ODT_MENU || draw->itemData == 0 ||
            draw->itemData > m_Commands.size()) {
            return false;
        }
        const TMenuItem& item = *m_Commands[draw->itemData - 1];
        const bool selected = (draw->itemState & win::ODS_SELECTED) != 0;
        // Both the grey and the disabled state draw the image as a silhouette and the text in
        // COLOR_GRAYTEXT.
        const bool grayed = (draw->itemState & (win::ODS_GRAYED | win::ODS_DISABLED)) != 0;
        TRect r = draw->rcItem;
        win::FillRect(draw->hDC, &r,
                      win::GetSysColorBrush(selected ? win::COLOR_HIGHLIGHT : win::COLOR_MENU));
        const int imageSize = Images() != nullptr ? Images()->Width() : 16;
        if (Images() != nullptr && item.ImageIndex() >= 0) {
            TCanvas canvas;
            // The canvas wraps the system's DC only for this image and is detached again before it
            // goes out of scope.
            canvas.SetHandle(draw->hDC);
            Images()->Draw(&canvas, r.left + kImageMargin,
                           r.top + (r.bottom - r.top - Images()->Height()) / 2, item.ImageIndex(),
                           !grayed);
            canvas.SetHandle(nullptr);
        }
        win::SetBkMode(draw->hDC, win::TRANSPARENT);
        win::SetTextColor(draw->hDC, win::GetSysColor(grayed     ? win::COLOR_GRAYTEXT
                                                      : selected ? win::COLOR_HIGHLIGHTTEXT
                                                                 : win::COLOR_MENUTEXT));
        // The caption starts after the image column. The short cut is drawn right-aligned in the
        // same rectangle, 8 pixels in from the right edge.
        TRect text =
            Rect(r.left + imageSize + 2 * kImageMargin + kTextGap, r.top, r.right - 8, r.bottom);
        win::DrawTextA(draw->hDC, item.Caption().c_str(), static_cast<int>(item.Caption().size()),
                       &text, win::DT_SINGLELINE | win::DT_VCENTER | win::DT_LEFT);
        const std::string shortCut = ShortCutToText(item.ShortCut());
        win::DrawTextA(draw->hDC, shortCut.c_str(), static_cast<int>(shortCut.size()), &text,
                       win::DT_SINGLELINE | win::DT_VCENTER | win::DT_RIGHT);
        message.Result = 1;
        return true;
    }
    return false;
}

TMenuItem* TPopupMenu::Popup(int x, int y) {
    // OnPopup runs before the menu is built, so a handler can still change items.
    if (m_OnPopup) {
        m_OnPopup(this);
    }
    // The window is created once and reused; it receives the owner-draw messages for every popup.
    if (!m_Window) {
        m_Window =
            std::make_unique<TUtilityWindow>([this](TMessage& m) { return HandleOwnerDraw(m); });
    }
    const win::HMENU menu = win::CreatePopupMenu();
    if (menu == nullptr) {
        throw EOutOfResources("Cannot create a popup menu");
    }
    m_Commands.clear();
    Build(menu, *Items(), m_Commands);
    const win::UINT align = m_Alignment == paRight    ? win::TPM_RIGHTALIGN
                            : m_Alignment == paCenter ? win::TPM_CENTERALIGN
                                                      : win::TPM_LEFTALIGN;
    // TPM_RETURNCMD makes TrackPopupMenuEx return the chosen id instead of sending WM_COMMAND, and
    // 0 when the menu is dismissed.
    const auto command = static_cast<std::size_t>(
        win::TrackPopupMenuEx(menu, win::TPM_RETURNCMD | align | win::TPM_RIGHTBUTTON, x, y,
                              m_Window->Handle(), nullptr));
    // DestroyMenu also destroys the submenus created in Build.
    win::DestroyMenu(menu);
    if (command == 0 || command > m_Commands.size()) {
        m_Commands.clear();
        return nullptr;
    }
    TMenuItem* chosen = m_Commands[command - 1];
    // m_Commands is emptied before Click, so the handler runs with no popup state left. Disabled
    // items are greyed out and Click ignores them; the chosen item is returned either way.
    m_Commands.clear();
    chosen->Click();
    return chosen;
}

} // namespace vcl
