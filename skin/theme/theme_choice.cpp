#include "skin/theme/theme_choice.h"

#include <algorithm>

namespace vo {

TVoThemeStream* ChooseListItem(TVoThemeList* list, int& index) {
    if (list == nullptr || list->Themes()->Count() == 0 || index < 0) {
        return nullptr;
    }
    index = std::min(index, list->Themes()->Count() - 1);
    return list->Themes()->Items(index);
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
