// Line ends of a skin folder's text files. A line ends with LF or CR LF, so files saved either
// way build the same bytes. A carriage return anywhere else would reach a value that no line can
// hold when the skin is unpacked again, so the readers refuse it.
#pragma once

#include <string>
#include <string_view>

namespace skin_compiler {

// One line of `text` from `rest`: up to the next LF, without it and without one CR before it.
// `rest` moves past the line.
[[nodiscard]] std::string_view TakeLine(std::string_view& rest);

// Raises ESkinFolderError naming `fileName`, line `number` and the name the line begins with
// ("Caption" of "  Caption = 'x'", "Form" of "object Form: TRvSkinObject", "glow.png" of
// "glow.png 1 1") when `line`, as TakeLine answers it, still holds a carriage return.
void RefuseStrayCarriageReturn(std::string_view line, int number, const std::string& fileName);

// The same for every line of `text`.
void RefuseStrayCarriageReturns(std::string_view text, const std::string& fileName);

} // namespace skin_compiler
