// The faces the window and the skin name are Windows interface faces that Linux lacks. They are
// drawn with Liberation Sans, whose advances are Arial's, so that lines measure and wrap as they
// were laid out, and the labels' round faces with its narrow cut; any other face is left to
// fontconfig.
#pragma once

#include <string_view>

namespace win::detail {

// The family to ask fontconfig for when a logical font names `face` (compared ignoring case,
// as face names are).
[[nodiscard]] std::string_view SubstituteFace(std::string_view face);

// As SubstituteFace, for faces that are not Windows interface faces (which a Windows system maps
// itself): what the Windows build asks for when the system lacks `face`.
[[nodiscard]] std::string_view SubstituteNonSystemFace(std::string_view face);

// The Debian package that installs `family` when it is one of the substitutes above, else empty.
[[nodiscard]] std::string_view PackageOfFamily(std::string_view family);

// The family that draws the geometric shapes (U+25A0 to U+25FF, the pane's triangles and
// circles) for `face`, or empty when its substitute draws them itself.
[[nodiscard]] std::string_view ShapesFace(std::string_view face);

// A face that draws `face`'s text at nearly its substitute's advances and the geometric shapes no
// wider than ShapesFace does, or empty: what the Windows build asks for instead of `face` when
// the system's own face for it draws the shapes wider, since there one font draws a whole control.
[[nodiscard]] std::string_view TextAndShapesFace(std::string_view face);
[[nodiscard]] constexpr bool IsGeometricShape(char32_t c) {
    return c >= 0x25A0 && c <= 0x25FF;
}

} // namespace win::detail
