// The faces the window and the skin name are Windows interface faces that Linux lacks. They are
// drawn with Liberation Sans, whose advances are Arial's, so that lines measure and wrap as they
// were laid out; any other face is left to fontconfig.
#pragma once

#include <string_view>

namespace win::detail {

// The family to ask fontconfig for when a logical font names `face` (compared ignoring case,
// as face names are).
[[nodiscard]] std::string_view SubstituteFace(std::string_view face);

} // namespace win::detail
