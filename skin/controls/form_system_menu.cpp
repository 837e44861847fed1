/*
 * Builds the frame's system menu as a popup menu. It adds the state items offered for the current
 * window state and the frame's caption buttons, then Close after a line, then copies of a linked
 * menu's items at the start or the end. A built-in item's click passes its system command to the
 * caller's handler, and a copy's click runs the linked item's own click. TVoFrameSystemMenu keeps
 * the built menu until the next Build replaces it, and a flag stops a second tracking from
 * starting while one is under way.
 */
#include "skin/controls/form_system_menu.h"

#include "platform/win/windowing/input.h"
#include "skin/controls/form_system_menu_images.h"

#include <array>

namespace vo {

namespace {

using TStates = vcl::TSet<TVoWindowState>;

// One built-in item: its system command and the states it is offered in. An item whose command
// is a caption button's is offered only with that button.
struct TBuiltInItem {
    win::WPARAM command;
    const char* caption;
    int image;
    TStates offeredIn;
};

// The array's order is the menu's order. In qwsRollup, for example, Restore, Minimize, Maximize
// and Minimize to Tray are offered but Rollup is not, provided the frame has the matching caption
// buttons.
const std::array<TBuiltInItem, 5> kStateItems{{
    {win::SC_RESTORE, "&Restore", kImageRestore,
     TStates{qwsMaximized, qwsMinimized, qwsRollup, qwsTray}},
    {win::SC_MINIMIZE, "Mi&nimize", kImageMinimize, TStates{qwsNormal, qwsMaximized, qwsRollup}},
    {win::SC_MAXIMIZE, "Ma&ximize", kImageMaximize, TStates{qwsNormal, qwsRollup}},
    {kScRollup, "Ro&llup", kImageRollup, TStates{qwsNormal, qwsMaximized}},
    {kScTray, "Minimize to &Tray", kImageTray, TStates{qwsNormal, qwsMaximized, qwsRollup}},
}};

// Close comes last, after a line, in every state.
const TBuiltInItem kCloseItem{win::SC_CLOSE, "&Close", kImageClose,
                              TStates{qwsNormal, qwsMaximized, qwsMinimized, qwsRollup, qwsTray}};

bool Offered(const TBuiltInItem& item, const TVoSystemMenuContents& contents) {
    const TVoCaptionButton* button = CaptionButtonOfCommand(item.command);
    return (button == nullptr || contents.icons.Contains(button->icon)) &&
           item.offeredIn.Contains(contents.state);
}

vcl::TMenuItem* MakeItem(vcl::TComponent* owner, const TBuiltInItem& item,
                         const TVoFrameSystemMenu::TItemFactory& create,
                         const TVoFrameSystemMenu::TCommandHandler& run) {
    vcl::TMenuItem* made = create(owner);
    made->SetCaption(item.caption);
    made->SetImageIndex(item.image);
    // Capturing the handler and the command by value keeps the click usable after Build returns.
    made->SetOnClick([run, command = item.command](vcl::TObject*) { run(command); });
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
    // Clicking a copy calls the source item, so the linked menu must outlive the built one.
    // Sub-items are copied at every depth, and all of them are owned by `owner`.
    copy->SetOnClick([source](vcl::TObject*) { source->Click(); });
    for (int i = 0; i < source->Count(); ++i) {
        copy->Add(CopyItem(owner, source->Items(i), create));
    }
    return copy;
}

void AddCloseItem(vcl::TPopupMenu& menu, const TVoFrameSystemMenu::TItemFactory& create,
                  const TVoFrameSystemMenu::TCommandHandler& run) {
    vcl::TMenuItem* root = menu.Items();
    // The line is added only when items come before Close, so the menu never starts with a
    // separator.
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
            // Inserting at index i keeps the linked order at the top. Linked items 0, 1 and 2 land
            // at positions 0, 1 and 2, ahead of the built-in items.
            root->Insert(i, copy);
        } else {
            root->Add(copy);
        }
    }
}

} // namespace

vcl::TPopupMenu* TVoFrameSystemMenu::Build(const TVoSystemMenuContents& contents,
                                           const TItemFactory& create, const TCommandHandler& run) {
    // Assigning here destroys the previously built menu together with its items.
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

// The first call sets the flag and returns true. Every later call returns false until the flag is
// cleared.
bool TVoFrameSystemMenu::BeginTracking() {
    if (m_Tracking) {
        return false;
    }
    m_Tracking = true;
    return true;
}

} // namespace vo
