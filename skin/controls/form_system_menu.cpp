#include "skin/controls/form_system_menu.h"

#include "platform/win/windowing/input.h"
#include "skin/controls/form_system_menu_images.h"

#include <array>

namespace vo {

namespace {

using TStates = vcl::TSet<TVoWindowState>;

// One built-in item: the caption button it needs (none for Restore) and the states it is
// offered in.
struct TBuiltInItem {
    TVoSystemMenuAction action;
    const char* caption;
    int image;
    std::optional<TVoBorderIcon> needs;
    TStates offeredIn;
};

const std::array<TBuiltInItem, 5> kStateItems{{
    {TVoSystemMenuAction::Restore, "&Restore", kImageRestore, std::nullopt,
     TStates{qwsMaximized, qwsMinimized, qwsRollup, qwsTray}},
    {TVoSystemMenuAction::Minimize, "Mi&nimize", kImageMinimize, qbiMinimize,
     TStates{qwsNormal, qwsMaximized, qwsRollup}},
    {TVoSystemMenuAction::Maximize, "Ma&ximize", kImageMaximize, qbiMaximize,
     TStates{qwsNormal, qwsRollup}},
    {TVoSystemMenuAction::Rollup, "Ro&llup", kImageRollup, qbiRollup,
     TStates{qwsNormal, qwsMaximized}},
    {TVoSystemMenuAction::Tray, "Minimize to &Tray", kImageTray, qbiTray,
     TStates{qwsNormal, qwsMaximized, qwsRollup}},
}};

// Close comes last, after a line, in every state.
const TBuiltInItem kCloseItem{TVoSystemMenuAction::Close, "&Close", kImageClose, qbiClose,
                              TStates{qwsNormal, qwsMaximized, qwsMinimized, qwsRollup, qwsTray}};

bool Offered(const TBuiltInItem& item, const TVoSystemMenuContents& contents) {
    return (!item.needs || contents.icons.Contains(*item.needs)) &&
           item.offeredIn.Contains(contents.state);
}

vcl::TMenuItem* MakeItem(vcl::TComponent* owner, const TBuiltInItem& item,
                         const TVoFrameSystemMenu::TItemFactory& create,
                         const TVoFrameSystemMenu::TActionHandler& run) {
    vcl::TMenuItem* made = create(owner);
    made->SetCaption(item.caption);
    made->SetImageIndex(item.image);
    made->SetOnClick([run, action = item.action](vcl::TObject*) { run(action); });
    return made;
}

// A copy of a linked menu's item (and its sub-items) whose click runs the original's.
vcl::TMenuItem* CopyItem(vcl::TComponent* owner, vcl::TMenuItem* source,
                         const TVoFrameSystemMenu::TItemFactory& create) {
    vcl::TMenuItem* copy = create(owner);
    copy->SetCaption(source->Caption());
    copy->SetShortCut(source->ShortCut());
    copy->SetEnabled(source->Enabled());
    copy->SetChecked(source->Checked());
    copy->SetVisible(source->Visible());
    copy->SetOnClick([source](vcl::TObject*) { source->Click(); });
    for (int i = 0; i < source->Count(); ++i) {
        copy->Add(CopyItem(owner, source->Items(i), create));
    }
    return copy;
}

void AddCloseItem(vcl::TPopupMenu& menu, const TVoFrameSystemMenu::TItemFactory& create,
                  const TVoFrameSystemMenu::TActionHandler& run) {
    vcl::TMenuItem* root = menu.Items();
    if (root->Count() > 0) {
        vcl::TMenuItem* line = create(&menu);
        line->SetCaption("-");
        root->Add(line);
    }
    vcl::TMenuItem* close = MakeItem(&menu, kCloseItem, create, run);
    root->Add(close);
    close->SetShortCut(vcl::scAlt | win::VK_F4);
}

void MergeItems(vcl::TPopupMenu& menu, const TVoSystemMenuContents& contents,
                const TVoFrameSystemMenu::TItemFactory& create) {
    vcl::TMenuItem* root = menu.Items();
    vcl::TMenuItem* linked = contents.merged->Items();
    for (int i = 0; i < linked->Count(); ++i) {
        vcl::TMenuItem* copy = CopyItem(&menu, linked->Items(i), create);
        if (contents.mergeAtFirst) {
            root->Insert(i, copy);
        } else {
            root->Add(copy);
        }
    }
}

} // namespace

vcl::TPopupMenu* TVoFrameSystemMenu::Build(const TVoSystemMenuContents& contents,
                                           const TItemFactory& create, const TActionHandler& run) {
    m_Menu = std::make_unique<vcl::TPopupMenu>(nullptr);
    vcl::TPopupMenu& menu = *m_Menu;
    menu.SetAlignment(contents.options->Alignment());
    menu.SetImages(contents.options->ShowImages() ? SystemMenuImages() : nullptr);
    for (const TBuiltInItem& item : kStateItems) {
        if (Offered(item, contents)) {
            menu.Items()->Add(MakeItem(&menu, item, create, run));
        }
    }
    if (Offered(kCloseItem, contents)) {
        AddCloseItem(menu, create, run);
    }
    if (contents.merged != nullptr) {
        MergeItems(menu, contents, create);
    }
    return &menu;
}

bool TVoFrameSystemMenu::BeginTracking() {
    if (m_Tracking) {
        return false;
    }
    m_Tracking = true;
    return true;
}

} // namespace vo
