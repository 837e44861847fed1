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

const TvoThemeClass* FindBuiltInTheme(std::string_view name) {
    const TvoThemeManager& manager = ThemeManager();
    for (int i = 0; i < manager.GetThemeCount(); ++i) {
        const TvoThemeClass* themeClass = manager.GetTheme(i);
        if (themeClass->GetThemeConfig().BuiltIn &&
            vcl::SameText(themeClass->GetThemeName(), name)) {
            return themeClass;
        }
    }
    return nullptr;
}

} // namespace vo
