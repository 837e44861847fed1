// How the skin-file theme turns the draw state of an element into the state of its skin object.
#pragma once

#include "skin/rv3/skin_types.h"
#include "skin/theme/theme_types.h"

#include <cstddef>
#include <utility>

namespace vo {

// One row of a state table: a draw state and what it shows.
template <class From, class To> using TStateRow = std::pair<From, To>;

// What `state` shows by `rows`; a state without a row shows `otherwise`.
template <class From, class To, std::size_t N>
[[nodiscard]] constexpr To MapState(const TStateRow<From, To> (&rows)[N], From state,
                                    To otherwise) {
    for (const auto& [from, to] : rows) {
        if (from == state) {
            return to;
        }
    }
    return otherwise;
}

// Push buttons: hot faces for hot, focused-hot and default-hot; pressed for pressed and checked.
[[nodiscard]] TRvState SkinState(TvoButtonDrawState state);
// Scroll buttons and areas, edit, tab and bar buttons: hot, pressed, disabled, else normal.
[[nodiscard]] TRvState SkinState(TvoScrollButtonDrawState state);
[[nodiscard]] TRvState SkinState(TvoScrollAreaDrawState state);
[[nodiscard]] TRvState SkinState(TvoEditButtonDrawState state);
[[nodiscard]] TRvState SkinState(TvoTabButtonDrawState state);
[[nodiscard]] TRvState SkinState(TvoBarButtonDrawState state);
// List and tree items: selected and focused look focused; hot looks normal.
[[nodiscard]] TRvState SkinState(TvoListItemDrawState state);
[[nodiscard]] TRvState SkinState(TvoTreeItemDrawState state);
[[nodiscard]] TRvState SkinState(TvoGridItemDrawState state);
[[nodiscard]] TRvState SkinState(TvoMenuItemDrawState state);
[[nodiscard]] TRvState SkinState(TvoToolItemDrawState state);
[[nodiscard]] TRvState SkinState(TvoSectionDrawState state);
[[nodiscard]] TRvState SkinState(TvoTabItemDrawState state);
[[nodiscard]] TRvState SkinState(TvoTrackThumbDrawState state);
// Frames: disabled or normal; the edit frame also shows hot.
[[nodiscard]] TRvState SkinState(TvoEditDrawState state);
[[nodiscard]] TRvState SkinState(TvoMemoDrawState state);
[[nodiscard]] TRvState SkinState(TvoGroupDrawState state);
[[nodiscard]] TRvState SkinState(TvoTrackBarDrawState state);

} // namespace vo
