// The state mappings of the skin-file theme, one table per draw-state enumeration. A draw state
// without a row shows the skin object's normal state.
#include "skin/rv3/skin_file_states.h"

namespace vo {

namespace {

// Focused and default show the focused face; any button state without a row falls back to the
// normal face through MapState.
constexpr TStateRow<TvoButtonDrawState, TRvState> kButtonStates[] = {
    {qbdsHot, ssHot},         {qbdsFocusedHot, ssHot},  {qbdsDefaultHot, ssHot},
    {qbdsPressed, ssPressed}, {qbdsChecked, ssPressed}, {qbdsDisabled, ssDisabled},
    {qbdsFocused, ssFocused}, {qbdsDefault, ssFocused},
};

// MapState takes the first matching row, so each draw state is listed at most once and order
// between rows does not matter.
constexpr TStateRow<TvoScrollButtonDrawState, TRvState> kScrollButtonStates[] = {
    {qsbdsHot, ssHot},
    {qsbdsPressed, ssPressed},
    {qsbdsDisabled, ssDisabled},
};

constexpr TStateRow<TvoScrollAreaDrawState, TRvState> kScrollAreaStates[] = {
    {qsadsHot, ssHot},
    {qsadsPressed, ssPressed},
    {qsadsDisabled, ssDisabled},
};

constexpr TStateRow<TvoEditButtonDrawState, TRvState> kEditButtonStates[] = {
    {qebdsHot, ssHot},
    {qebdsPressed, ssPressed},
    {qebdsDisabled, ssDisabled},
};

constexpr TStateRow<TvoTabButtonDrawState, TRvState> kTabButtonStates[] = {
    {qtbdsHot, ssHot},
    {qtbdsPressed, ssPressed},
    {qtbdsDisabled, ssDisabled},
};

constexpr TStateRow<TvoBarButtonDrawState, TRvState> kBarButtonStates[] = {
    {qbbdsHot, ssHot},
    {qbbdsPressed, ssPressed},
    {qbbdsDisabled, ssDisabled},
};

// Selection has no face of its own, so selected items share the focused face with the focused
// item.
constexpr TStateRow<TvoListItemDrawState, TRvState> kListItemStates[] = {
    {qlidsSelected, ssFocused},
    {qlidsFocused, ssFocused},
    {qlidsDisabled, ssDisabled},
};

constexpr TStateRow<TvoTreeItemDrawState, TRvState> kTreeItemStates[] = {
    {qridsSelected, ssFocused},
    {qridsFocused, ssFocused},
    {qridsDisabled, ssDisabled},
};

// Unlike list and tree items, grid cells also show a hot face.
constexpr TStateRow<TvoGridItemDrawState, TRvState> kGridItemStates[] = {
    {qgidsHot, ssHot},
    {qgidsSelected, ssFocused},
    {qgidsFocused, ssFocused},
    {qgidsDisabled, ssDisabled},
};

// A selected menu item uses the focused face; hot is kept apart from it.
constexpr TStateRow<TvoMenuItemDrawState, TRvState> kMenuItemStates[] = {
    {qmidsHot, ssHot},
    {qmidsSelected, ssFocused},
    {qmidsDisabled, ssDisabled},
};

// Checked and checked-hot both show pressed, so a checked tool item does not change its face when
// the mouse passes over it.
constexpr TStateRow<TvoToolItemDrawState, TRvState> kToolItemStates[] = {
    {mtidsHot, ssHot},           {mtidsPressed, ssPressed},
    {mtidsChecked, ssPressed},   {mtidsCheckedHot, ssPressed},
    {mtidsDisabled, ssDisabled},
};

// A section being dragged looks hot, the one under the drag looks pressed, and one dragged out of
// the header looks disabled.
constexpr TStateRow<TvoSectionDrawState, TRvState> kSectionStates[] = {
    {qhdsHot, ssHot},           {qhdsDragging, ssHot},        {qhdsPressed, ssPressed},
    {qhdsUnderDrag, ssPressed}, {qhdsDraggedOut, ssDisabled}, {qhdsDisabled, ssDisabled},
};

// The active tab shows the focused face.
constexpr TStateRow<TvoTabItemDrawState, TRvState> kTabItemStates[] = {
    {qtidsHot, ssHot},
    {qtidsActive, ssFocused},
    {qtidsDisabled, ssDisabled},
};

constexpr TStateRow<TvoTrackThumbDrawState, TRvState> kTrackThumbStates[] = {
    {qttdsHot, ssHot},
    {qttdsPressed, ssPressed},
    {qttdsFocused, ssFocused},
    {qttdsDisabled, ssDisabled},
};

// Focus is not shown on the edit frame; only disabled and hot change its face.
constexpr TStateRow<TvoEditDrawState, TRvState> kEditStates[] = {
    {qedsDisabled, ssDisabled},
    {qedsHot, ssHot},
};

// Memo, group and track-bar frames have a single row each, so every other state draws normal.
constexpr TStateRow<TvoMemoDrawState, TRvState> kMemoStates[] = {{qmdsDisabled, ssDisabled}};
constexpr TStateRow<TvoGroupDrawState, TRvState> kGroupStates[] = {{qgdsDisabled, ssDisabled}};
constexpr TStateRow<TvoTrackBarDrawState, TRvState> kTrackBarStates[] = {
    {qtrbdsDisabled, ssDisabled}};

} // namespace

TRvState SkinState(TvoButtonDrawState state) {
    // Each overload passes ssNormal as the fallback; e.g. qbdsChecked is found in the fifth row
    // and gives ssPressed.
    return MapState(kButtonStates, state, ssNormal);
}
TRvState SkinState(TvoScrollButtonDrawState state) {
    return MapState(kScrollButtonStates, state, ssNormal);
}
TRvState SkinState(TvoScrollAreaDrawState state) {
    return MapState(kScrollAreaStates, state, ssNormal);
}
TRvState SkinState(TvoEditButtonDrawState state) {
    return MapState(kEditButtonStates, state, ssNormal);
}
TRvState SkinState(TvoTabButtonDrawState state) {
    return MapState(kTabButtonStates, state, ssNormal);
}
TRvState SkinState(TvoBarButtonDrawState state) {
    return MapState(kBarButtonStates, state, ssNormal);
}
// Hot and any other list-item state without a row give ssNormal here.
TRvState SkinState(TvoListItemDrawState state) {
    return MapState(kListItemStates, state, ssNormal);
}
TRvState SkinState(TvoTreeItemDrawState state) {
    return MapState(kTreeItemStates, state, ssNormal);
}
TRvState SkinState(TvoGridItemDrawState state) {
    return MapState(kGridItemStates, state, ssNormal);
}
TRvState SkinState(TvoMenuItemDrawState state) {
    return MapState(kMenuItemStates, state, ssNormal);
}
// Example: mtidsCheckedHot matches its own row and gives ssPressed, not ssHot.
TRvState SkinState(TvoToolItemDrawState state) {
    return MapState(kToolItemStates, state, ssNormal);
}
// Example: qhdsDraggedOut gives ssDisabled even for an enabled header.
TRvState SkinState(TvoSectionDrawState state) {
    return MapState(kSectionStates, state, ssNormal);
}
TRvState SkinState(TvoTabItemDrawState state) {
    return MapState(kTabItemStates, state, ssNormal);
}
TRvState SkinState(TvoTrackThumbDrawState state) {
    return MapState(kTrackThumbStates, state, ssNormal);
}
// A hot but disabled edit is expressed by one enumeration value only, so whichever value arrives
// decides the face.
TRvState SkinState(TvoEditDrawState state) {
    return MapState(kEditStates, state, ssNormal);
}
TRvState SkinState(TvoMemoDrawState state) {
    return MapState(kMemoStates, state, ssNormal);
}
TRvState SkinState(TvoGroupDrawState state) {
    return MapState(kGroupStates, state, ssNormal);
}
TRvState SkinState(TvoTrackBarDrawState state) {
    // Any track-bar state other than disabled gives ssNormal.
    return MapState(kTrackBarStates, state, ssNormal);
}

} // namespace vo
