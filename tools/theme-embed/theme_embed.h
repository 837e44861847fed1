// Puts a skin file into a stored description in its text form: the theme list item whose
// ThemeStore is the given name (and whose Scale is the given one; no Scale line is 1) gets a
// "ThemeStream" value of kind 2 (the item's name, the 8-byte size field, the skin's bytes) in place
// of whatever value it held. The rest of the text is kept as it was, line for line.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace theme_embed {

// The text does not hold exactly one item of that name, or the skin is empty.
class EmbedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The "ThemeStream" value of a stored theme: kind 2, the display name with its 32-bit length,
// the payload size in the low half of 8 bytes, the payload.
[[nodiscard]] std::vector<std::uint8_t> StoredThemeEnvelope(const std::string& name,
                                                            std::span<const std::uint8_t> payload);

[[nodiscard]] std::string EmbedThemeItem(const std::string& description, const std::string& name,
                                         std::span<const std::uint8_t> payload, int scale = 1);

// The command line: theme-embed [--scale N] DESCRIPTION NAME SKIN OUTPUT. Messages go to `errors`.
int RunThemeEmbed(const std::vector<std::string>& args, std::ostream& errors);

} // namespace theme_embed
