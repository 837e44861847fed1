/*
 * Turns list indexes, display names and screen density into themes. ChooseListItem clamps an index
 * onto a list item, LoadListItemForScreen gathers that item's namesakes and hands their scales to
 * ChooseSkinScale, and NewBuiltInTheme searches the theme manager's registered classes.
 * ScreenPixelsPerInch reads the density from the toolkit's screen, falling back to
 * kSkinPixelsPerInch when there is none.
 */
#include "skin/theme/theme_choice.h"

#include "platform/vcl/forms.h"

#include <algorithm>
#include <vector>

namespace vo {

TVoThemeStream* ChooseListItem(TVoThemeList* list, int& index) {
    if (list == nullptr || list->Themes()->Count() == 0 || index < 0) {
        return nullptr;
    }
    // The clamped index is written back, so with three items an index of 7 becomes 2 for the
    // caller too.
    index = std::min(index, list->Themes()->Count() - 1);
    return list->Themes()->Items(index);
}

std::unique_ptr<TvoTheme> LoadListItemForScreen(const TVoThemeList& list, TVoThemeStream& item,
                                                int pixelsPerInch) {
    std::vector<TVoThemeStream*> namesakes;
    for (int i = 0; i < list.Themes()->Count(); ++i) {
        TVoThemeStream* other = list.Themes()->Items(i);
        // An item with an empty store or kEmptyThemeStore matches only itself, through the pointer
        // test.
        const bool named = !item.ThemeStore().empty() && item.ThemeStore() != kEmptyThemeStore;
        if (other == &item || (named && vcl::SameText(other->ThemeStore(), item.ThemeStore()))) {
            namesakes.push_back(other);
        }
    }
    if (namesakes.empty()) {
        // An item that is not in the list still gets a scale list of one, so choice.index is
        // always valid.
        namesakes.push_back(&item);
    }
    std::vector<int> scales;
    for (const TVoThemeStream* namesake : namesakes) {
        scales.push_back(namesake->Scale());
    }
    const TSkinScaleChoice choice = ChooseSkinScale(scales, pixelsPerInch);
    // Namesakes of one scale are alike for the screen; the item asked for stays the choice.
    TVoThemeStream* chosen = item.Scale() == scales[choice.index] ? &item : namesakes[choice.index];
    std::unique_ptr<TvoTheme> theme = chosen->GetTheme();
    if (theme != nullptr && !choice.reduction.IsOne()) {
        theme->ReduceToScreen(choice.reduction);
    }
    if (theme != nullptr) {
        theme->SetFontPixelsPerInch(pixelsPerInch);
    }
    return theme;
}

int ScreenPixelsPerInch() {
    return vcl::Screen != nullptr ? vcl::Screen->PixelsPerInch() : kSkinPixelsPerInch;
}

std::unique_ptr<TvoTheme> NewBuiltInTheme(const std::string& name, std::string& building) {
    building = name;
    if (name == kNoTheme) {
        return nullptr;
    }
    const TvoThemeManager& manager = ThemeManager();
    for (int i = 0; i < manager.GetThemeCount(); ++i) {
        const TvoThemeClass* themeClass = manager.GetTheme(i);
        if (themeClass->GetThemeConfig().BuiltIn &&
            vcl::SameText(themeClass->GetThemeName(), name)) {
            building = themeClass->GetThemeName();
            return themeClass->NewTheme();
        }
    }
    building = kNoTheme;
    return nullptr;
}

void SetListReference(vcl::TComponent& holder, TVoThemeList*& reference, TVoThemeList* value) {
    // Setting the same list again leaves the free notification untouched.
    if (value == reference) {
        return;
    }
    if (reference != nullptr) {
        holder.RemoveFreeNotification(reference);
    }
    reference = value;
    if (value != nullptr) {
        holder.FreeNotification(value);
    }
}

} // namespace vo
