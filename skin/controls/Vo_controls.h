// Unit Vo_controls: the skinned controls. The control bases with their buffering, border and
// theme binding (control_base.h, graphic_control.h), the font adjustments (font_options.h), the
// window hooks (hooks.h), the skinned form frame (default_form.h, form_types.h), and the
// controls built on them.
#pragma once

#include "skin/controls/button.h"
#include "skin/controls/control_base.h"
#include "skin/controls/control_types.h"
#include "skin/controls/default_form.h"
#include "skin/controls/font_options.h"
#include "skin/controls/form_types.h"
#include "skin/controls/graphic_control.h"
#include "skin/controls/hooks.h"
#include "skin/controls/memo.h"
#include "skin/controls/memo_scroll_bars.h"
#include "skin/controls/scroll_bar.h"
#include "skin/controls/shared_buffer.h"
#include "skin/controls/theme_binding.h"

namespace vo {

// Registers the unit's classes with the toolkit's class registry, so that stored descriptions
// may name them. Registering twice is harmless.
void RegisterControlClasses();

} // namespace vo
