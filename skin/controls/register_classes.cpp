/*
 * Registers the skinned scroll bar, button, form, default form and memo classes, plus the button
 * glyph resources after TVoButton.
 */
#include "skin/controls/Vo_controls.h"

namespace vo {

void RegisterControlClasses() {
    vcl::RegisterClass(TVoScrollBar::StaticClass());
    vcl::RegisterClass(TVoButton::StaticClass());
    RegisterButtonGlyphResources();
    vcl::RegisterClass(TVoDefaultForm::StaticClass());
    vcl::RegisterClass(TVoForm::StaticClass());
    vcl::RegisterClass(TVoMemo::StaticClass());
}

} // namespace vo
