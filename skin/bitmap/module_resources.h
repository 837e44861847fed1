// Bitmap resources of a module file (the portable executable format of the platform's program
// and library files), read as data only.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vo {

// The bitmap resource `name` of the module image `module` as a complete BMP file (file header,
// then the resource's own header, palette and pixels); none when the bytes are not a module,
// hold no such resource or point outside themselves. A name "#n" means the numeric identifier n;
// other names match regardless of the case of ASCII letters.
[[nodiscard]] std::optional<std::vector<std::uint8_t>>
BitmapFileFromModule(std::span<const std::uint8_t> module, std::string_view name);

} // namespace vo
