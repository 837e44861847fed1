// Menus: menu items with captions, accelerators, short-cut text, images and click events, and the
// popup menu that shows them in a modal tracking loop.
#pragma once

#include "platform/vcl/controls.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vcl {

class TImageList;
class TMenu;

// A key with modifier bits: scShift, scCtrl, scAlt.
using TShortCut = std::uint16_t;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
inline constexpr TShortCut scNone = 0;

// Where a popup menu lies against the point it pops up at.
enum class TPopupAlignment : std::uint8_t { paLeft, paRight, paCenter };
using enum TPopupAlignment;
[[nodiscard]] const TEnumInfo& PopupAlignmentEnumInfo();

[[nodiscard]] TShortCut ShortCut(win::WORD key, TShiftState shift);
// "Ctrl+S", "Shift+F5", "Del"; empty for no short cut.
[[nodiscard]] std::string ShortCutToText(TShortCut shortCut);

class TMenuItem : public TComponent {
    VCL_DECLARE_CLASS(TMenuItem)
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    [[nodiscard]] const std::string& Caption() const { return m_Caption; }
    void SetCaption(const std::string& value) { m_Caption = value; }
    [[nodiscard]] bool IsLine() const { return m_Caption == "-"; }
    [[nodiscard]] bool Checked() const { return m_Checked; }
    void SetChecked(bool value) { m_Checked = value; }
    [[nodiscard]] bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool value) { m_Enabled = value; }
    [[nodiscard]] bool Visible() const { return m_Visible; }
    void SetVisible(bool value) { m_Visible = value; }
    [[nodiscard]] TShortCut ShortCut() const { return m_ShortCut; }
    void SetShortCut(TShortCut value) { m_ShortCut = value; }
    [[nodiscard]] int ShortCutValue() const { return m_ShortCut; }
    void SetShortCutValue(int value) { m_ShortCut = static_cast<TShortCut>(value); }
    [[nodiscard]] int ImageIndex() const { return m_ImageIndex; }
    void SetImageIndex(int value) { m_ImageIndex = value; }
    [[nodiscard]] const std::string& Hint() const { return m_Hint; }
    void SetHint(const std::string& value) { m_Hint = value; }
    [[nodiscard]] const TNotifyEvent& OnClick() const { return m_OnClick; }
    void SetOnClick(TNotifyEvent value) { m_OnClick = std::move(value); }

    // Sub-items; they belong to their owner component, the parent item only lists them.
    [[nodiscard]] int Count() const { return static_cast<int>(m_Items.size()); }
    [[nodiscard]] TMenuItem* Items(int index) const;
    [[nodiscard]] TMenuItem* Parent() const { return m_Parent; }
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);
    [[nodiscard]] int IndexOf(const TMenuItem* item) const;
    // The menu this item's tree belongs to, or null.
    [[nodiscard]] TMenu* GetParentMenu() const;

    // Runs OnClick when the item is enabled.
    virtual void Click();

    [[nodiscard]] bool HasParent() const override { return true; }
    [[nodiscard]] TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;

private:
    friend class TMenu;
    std::string m_Caption;
    bool m_Checked = false;
    bool m_Enabled = true;
    bool m_Visible = true;
    TShortCut m_ShortCut = scNone;
    int m_ImageIndex = -1;
    std::string m_Hint;
    TNotifyEvent m_OnClick;
    std::vector<TMenuItem*> m_Items;
    TMenuItem* m_Parent = nullptr;
    TMenu* m_Menu = nullptr; // set on the root item only
};

class TMenu : public TComponent {
    VCL_DECLARE_CLASS(TMenu)
public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;

    [[nodiscard]] TMenuItem* Items() const { return m_Items.get(); }
    [[nodiscard]] TImageList* Images() const { return m_Images; }
    void SetImages(TImageList* value);

    void Notification(TComponent* component, TOperation operation) override;
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;

private:
    std::unique_ptr<TMenuItem> m_Items;
    TImageList* m_Images = nullptr;
};

class TPopupMenu : public TMenu {
    VCL_DECLARE_CLASS(TPopupMenu)
public:
    explicit TPopupMenu(TComponent* owner);
    ~TPopupMenu() override;

    [[nodiscard]] TPopupAlignment Alignment() const { return m_Alignment; }
    void SetAlignment(TPopupAlignment value) { m_Alignment = value; }
    [[nodiscard]] bool AutoPopup() const { return m_AutoPopup; }
    void SetAutoPopup(bool value) { m_AutoPopup = value; }
    [[nodiscard]] TComponent* PopupComponent() const { return m_PopupComponent; }
    void SetPopupComponent(TComponent* value);
    [[nodiscard]] const TNotifyEvent& OnPopup() const { return m_OnPopup; }
    void SetOnPopup(TNotifyEvent value) { m_OnPopup = std::move(value); }

    // Shows the menu at a screen point and tracks it with mouse and keyboard until an item is
    // chosen (its OnClick runs and it is returned) or the menu is dismissed (null).
    virtual TMenuItem* Popup(int x, int y);

    void Notification(TComponent* component, TOperation operation) override;

private:
    void Build(win::HMENU menu, TMenuItem& parent, std::vector<TMenuItem*>& commands);
    bool HandleOwnerDraw(TMessage& message);

    std::unique_ptr<TUtilityWindow> m_Window;
    std::vector<TMenuItem*> m_Commands;
    TPopupAlignment m_Alignment = paLeft;
    bool m_AutoPopup = true;
    TComponent* m_PopupComponent = nullptr;
    TNotifyEvent m_OnPopup;
};

} // namespace vcl
