// The frame's system menu: the linked menus where they stand in for it, otherwise the built-in
// menu of the state's actions (optionally with the linked menu's items merged before or after),
// rebuilt at each opening and popped up at the button, the pointer or the client origin.
#include "platform/vcl/forms.h"
#include "platform/vcl/menus.h"
#include "platform/win/windowing/input.h"
#include "skin/controls/default_form.h"
#include "skin/controls/form_system_menu_images.h"

namespace vo {

namespace {

constexpr const char* kRestoreCaption = "&Restore";
constexpr const char* kMinimizeCaption = "Mi&nimize";
constexpr const char* kMaximizeCaption = "Ma&ximize";
constexpr const char* kRollupCaption = "Ro&llup";
constexpr const char* kTrayCaption = "Minimize to &Tray";
constexpr const char* kCloseCaption = "&Close";

} // namespace

// A copy of a linked menu's item (and its sub-items) whose click runs the original's.
vcl::TMenuItem* TVoDefaultForm::CopyMenuItem(vcl::TComponent* owner, vcl::TMenuItem* source) {
    vcl::TMenuItem* copy = CreateMenuItem(owner);
    copy->SetCaption(source->Caption());
    copy->SetShortCut(source->ShortCut());
    copy->SetEnabled(source->Enabled());
    copy->SetChecked(source->Checked());
    copy->SetVisible(source->Visible());
    copy->SetOnClick([source](vcl::TObject*) { source->Click(); });
    for (int i = 0; i < source->Count(); ++i) {
        copy->Add(CopyMenuItem(owner, source->Items(i)));
    }
    return copy;
}

vcl::TMenuItem* TVoDefaultForm::CreateMenuItem(vcl::TComponent* owner) {
    return new vcl::TMenuItem(owner); // owned by `owner`
}

vcl::TPopupMenu* TVoDefaultForm::CreateSysMenu() {
    m_SystemMenu = std::make_unique<vcl::TPopupMenu>(nullptr);
    vcl::TPopupMenu* menu = m_SystemMenu.get();
    const TVoPopupMenuOptions& options =
        m_WindowState == qwsTray ? *m_TrayMenuOptions : *m_SystemMenuOptions;
    menu->SetAlignment(options.Alignment());
    menu->SetImages(options.ShowImages() ? SystemMenuImages() : nullptr);
    vcl::TMenuItem* root = menu->Items();
    const TVoWindowState s = m_WindowState;
    const auto add = [&](const char* caption, int image, bool present) {
        if (!present) {
            return;
        }
        vcl::TMenuItem* item = CreateMenuItem(menu);
        item->SetCaption(caption);
        item->SetImageIndex(image);
        item->SetOnClick([this](vcl::TObject* sender) {
            (void)ChosenBuiltInItem(dynamic_cast<vcl::TMenuItem*>(sender));
        });
        root->Add(item);
    };
    add(kRestoreCaption, kImageRestore,
        s == qwsMaximized || s == qwsMinimized || s == qwsRollup || s == qwsTray);
    add(kMinimizeCaption, kImageMinimize,
        m_BorderIcons.Contains(qbiMinimize) &&
            (s == qwsNormal || s == qwsMaximized || s == qwsRollup));
    add(kMaximizeCaption, kImageMaximize,
        m_BorderIcons.Contains(qbiMaximize) && (s == qwsNormal || s == qwsRollup));
    add(kRollupCaption, kImageRollup,
        m_BorderIcons.Contains(qbiRollup) && (s == qwsNormal || s == qwsMaximized));
    add(kTrayCaption, kImageTray,
        m_BorderIcons.Contains(qbiTray) && (s == qwsNormal || s == qwsMaximized || s == qwsRollup));
    if (m_BorderIcons.Contains(qbiClose)) {
        if (root->Count() > 0) {
            vcl::TMenuItem* line = CreateMenuItem(menu);
            line->SetCaption("-");
            root->Add(line);
        }
        add(kCloseCaption, kImageClose, true);
        root->Items(root->Count() - 1)->SetShortCut(vcl::scAlt | win::VK_F4);
    }
    if (s != qwsTray && m_SystemMenuLinkMerge && m_SystemMenuLink != nullptr) {
        vcl::TMenuItem* linked = m_SystemMenuLink->Items();
        for (int i = 0; i < linked->Count(); ++i) {
            vcl::TMenuItem* copy = CopyMenuItem(menu, linked->Items(i));
            if (m_SystemMenuLinkMergeAtFirst) {
                root->Insert(i, copy);
            } else {
                root->Add(copy);
            }
        }
    }
    return menu;
}

bool TVoDefaultForm::ChosenBuiltInItem(const vcl::TMenuItem* item) {
    if (item == nullptr) {
        return false;
    }
    const std::string& caption = item->Caption();
    if (caption == kCloseCaption) {
        Close();
    } else if (caption == kMaximizeCaption) {
        Maximize();
    } else if (caption == kMinimizeCaption) {
        Minimize();
    } else if (caption == kRollupCaption) {
        Rollup();
    } else if (caption == kTrayCaption) {
        MinToTray();
    } else if (caption == kRestoreCaption) {
        Restore();
    } else {
        return false;
    }
    return true;
}

void TVoDefaultForm::SysMenu() {
    // One menu at a time: a click on the tray icon while the menu is tracked opens no second.
    if (Designing() || m_InSystemMenu) {
        return;
    }
    m_InSystemMenu = true;
    const TPoint at = SystemMenuPoint();
    if (m_WindowState == qwsTray && m_TrayMenuLink != nullptr) {
        m_TrayMenuLink->Popup(at.x, at.y);
    } else if (m_WindowState != qwsTray && m_SystemMenuLink != nullptr && !m_SystemMenuLinkMerge) {
        m_SystemMenuLink->Popup(at.x, at.y);
    } else {
        CreateSysMenu()->Popup(at.x, at.y);
    }
    m_InSystemMenu = false;
}

TPoint TVoDefaultForm::SystemMenuPoint() const {
    TPoint at{};
    if (m_WindowState == qwsTray) {
        win::GetCursorPos(&at);
    } else if (m_SystemMenuPos.x != 0 || m_SystemMenuPos.y != 0) {
        at = m_SystemMenuPos;
    } else if (const vcl::TCustomForm* form = GetForm()) {
        at = form->GetClientOrigin();
    }
    return at;
}

} // namespace vo
