// What the Stylist and the theme link share: choosing a list item by index and a built-in theme by
// display name, and holding a reference to a list.
#pragma once

#include "skin/theme/Vo_engine.h"

#include <memory>
#include <string>

namespace vo {

// The item that `index` chooses in `list`: null without a list, with an empty list or with a
// negative index. An index past the last item is clamped to it.
[[nodiscard]] TVoThemeStream* ChooseListItem(TVoThemeList* list, int& index);

// The theme that `item` of `list` stands for on a screen of `pixelsPerInch`: among the items named
// like it (letter case ignored; an unnamed item stands alone), the one whose Scale
// ChooseSkinScale picks, loaded and reduced to the screen when it was drawn denser. Null when that
// item's payload loads no theme.
[[nodiscard]] std::unique_ptr<TvoTheme>
LoadListItemForScreen(const TVoThemeList& list, TVoThemeStream& item, int pixelsPerInch);

// The density of the screen the toolkit's forms are shown on.
[[nodiscard]] int ScreenPixelsPerInch();

// The theme that a ThemeBuilding property set to `name` chooses: a new instance of the first
// registered built-in class of that display name (ignoring case), with `building` set to the
// class's own spelling. Null for "No theme", and for a name no built-in class has, which sets
// `building` back to "No theme".
[[nodiscard]] std::unique_ptr<TvoTheme> NewBuiltInTheme(const std::string& name,
                                                        std::string& building);

// Points a ThemeList property at `value`, asking to hear of its removal whoever owns it.
void SetListReference(vcl::TComponent& holder, TVoThemeList*& reference, TVoThemeList* value);

} // namespace vo
