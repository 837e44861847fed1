// The choices the Stylist and the theme link share: a list item by index, a built-in theme class
// by display name.
#pragma once

#include "skin/theme/Vo_engine.h"

#include <string_view>

namespace vo {

// The item that `index` chooses in `list`: null without a list, with an empty list or with a
// negative index. An index past the last item is clamped to it.
[[nodiscard]] TVoThemeStream* ChooseListItem(TVoThemeList* list, int& index);

// The first registered theme class that is built in and whose display name is `name`, ignoring
// case; null when there is none.
[[nodiscard]] const TvoThemeClass* FindBuiltInTheme(std::string_view name);

} // namespace vo
