// X key symbols to the interface's virtual-key numbers.
#pragma once

#include <X11/X.h>

namespace backend::x11 {

// The virtual key of the key that produced `unshifted` (the symbol of its first level) and
// `shifted` (the symbol under the event's modifiers, which decides the keypad's two meanings).
// 0 when the key has no virtual key of its own.
[[nodiscard]] unsigned VirtualKeyFromKeySym(KeySym unshifted, KeySym shifted);

} // namespace backend::x11
