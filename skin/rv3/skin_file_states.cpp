// The state mappings of the skin-file theme, one per draw-state enumeration.
#include "skin/rv3/skin_file_states.h"

namespace vo {

TRvState SkinState(TvoButtonDrawState state) {
    switch (state) {
    case qbdsHot:
    case qbdsFocusedHot:
    case qbdsDefaultHot:
        return ssHot;
    case qbdsPressed:
    case qbdsChecked:
        return ssPressed;
    case qbdsDisabled:
        return ssDisabled;
    case qbdsFocused:
    case qbdsDefault:
        return ssFocused;
    default:
        return ssNormal;
    }
}

TRvState SkinState(TvoScrollButtonDrawState state) {
    switch (state) {
    case qsbdsHot:
        return ssHot;
    case qsbdsPressed:
        return ssPressed;
    case qsbdsDisabled:
        return ssDisabled;
    default:
        return ssNormal;
    }
}

TRvState SkinState(TvoScrollAreaDrawState state) {
    switch (state) {
    case qsadsHot:
        return ssHot;
    case qsadsPressed:
        return ssPressed;
    case qsadsDisabled:
        return ssDisabled;
    default:
        return ssNormal;
    }
}

TRvState SkinState(TvoEditButtonDrawState state) {
    switch (state) {
    case qebdsHot:
        return ssHot;
    case qebdsPressed:
        return ssPressed;
    case qebdsDisabled:
        return ssDisabled;
    default:
        return ssNormal;
    }
}

TRvState SkinState(TvoTabButtonDrawState state) {
    switch (state) {
    case qtbdsHot:
        return ssHot;
    case qtbdsPressed:
        return ssPressed;
    case qtbdsDisabled:
        return ssDisabled;
    default:
        return ssNormal;
    }
}

TRvState SkinState(TvoBarButtonDrawState state) {
    switch (state) {
    case qbbdsHot:
        return ssHot;
    case qbbdsPressed:
        return ssPressed;
    case qbbdsDisabled:
        return ssDisabled;
    default:
        return ssNormal;
    }
}

TRvState SkinState(TvoListItemDrawState state) {
    switch (state) {
    case qlidsSelected:
    case qlidsFocused:
        return ssFocused;
    case qlidsDisabled:
        return ssDisabled;
    default:
        return ssNormal;
    }
}

TRvState SkinState(TvoTreeItemDrawState state) {
    switch (state) {
    case qridsSelected:
    case qridsFocused:
        return ssFocused;
    case qridsDisabled:
        return ssDisabled;
    default:
        return ssNormal;
    }
}

TRvState SkinState(TvoGridItemDrawState state) {
    switch (state) {
    case qgidsHot:
        return ssHot;
    case qgidsSelected:
    case qgidsFocused:
        return ssFocused;
    case qgidsDisabled:
        return ssDisabled;
    default:
        return ssNormal;
    }
}

TRvState SkinState(TvoMenuItemDrawState state) {
    switch (state) {
    case qmidsHot:
        return ssHot;
    case qmidsSelected:
        return ssFocused;
    case qmidsDisabled:
        return ssDisabled;
    default:
        return ssNormal;
    }
}

TRvState SkinState(TvoToolItemDrawState state) {
    switch (state) {
    case mtidsHot:
        return ssHot;
    case mtidsPressed:
    case mtidsChecked:
    case mtidsCheckedHot:
        return ssPressed;
    case mtidsDisabled:
        return ssDisabled;
    default:
        return ssNormal;
    }
}

TRvState SkinState(TvoSectionDrawState state) {
    switch (state) {
    case qhdsHot:
    case qhdsDragging:
        return ssHot;
    case qhdsPressed:
    case qhdsUnderDrag:
        return ssPressed;
    case qhdsDraggedOut:
    case qhdsDisabled:
        return ssDisabled;
    default:
        return ssNormal;
    }
}

TRvState SkinState(TvoTabItemDrawState state) {
    switch (state) {
    case qtidsHot:
        return ssHot;
    case qtidsActive:
        return ssFocused;
    case qtidsDisabled:
        return ssDisabled;
    default:
        return ssNormal;
    }
}

TRvState SkinState(TvoTrackThumbDrawState state) {
    switch (state) {
    case qttdsHot:
        return ssHot;
    case qttdsPressed:
        return ssPressed;
    case qttdsFocused:
        return ssFocused;
    case qttdsDisabled:
        return ssDisabled;
    default:
        return ssNormal;
    }
}

TRvState SkinState(TvoEditDrawState state) {
    switch (state) {
    case qedsDisabled:
        return ssDisabled;
    case qedsHot:
        return ssHot;
    default:
        return ssNormal;
    }
}

TRvState SkinState(TvoMemoDrawState state) {
    return state == qmdsDisabled ? ssDisabled : ssNormal;
}

TRvState SkinState(TvoGroupDrawState state) {
    return state == qgdsDisabled ? ssDisabled : ssNormal;
}

TRvState SkinState(TvoTrackBarDrawState state) {
    return state == qtrbdsDisabled ? ssDisabled : ssNormal;
}

} // namespace vo
