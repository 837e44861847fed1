// Files of "name = value" lines in a fixed order (tables.txt, header.txt). Blank lines are
// skipped; one blank after "=" belongs to the layout, everything after it to the value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace skin_compiler {

struct TNamedLine {
    int line = 0; // 1-based, for messages
    std::string name;
    std::string value;
};

// Raises ESkinFolderError naming `fileName` and the line for a line without "=" or without a
// name.
[[nodiscard]] std::vector<TNamedLine> ReadNamedLines(std::string_view text,
                                                     const std::string& fileName);

// Checks that `lines` holds exactly the names of `expected`, in that order (case matters), and
// answers the values; raises ESkinFolderError for a missing, extra or misplaced line.
[[nodiscard]] std::vector<std::string> ExpectNames(const std::vector<TNamedLine>& lines,
                                                   const std::vector<std::string>& expected,
                                                   const std::string& fileName);

// One line; raises vcl::EWriteError for a value that a line cannot hold (a line break).
void AppendNamedLine(std::string& text, std::string_view name, std::string_view value);

} // namespace skin_compiler
