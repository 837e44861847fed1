/*
 * Splits text into lines at LF, dropping one CR before each LF, and refuses any CR still inside a
 * line. The refusal names the line and the name the line starts with, so it points at the property
 * or image concerned.
 */
#include "tools/skin-compiler/line_ends.h"

#include "tools/skin-compiler/folder_error.h"

#include <algorithm>

namespace skin_compiler {
namespace {

// "object Form: TRvSkinObject" names Form; "Caption = 'x'" names Caption.
std::string FirstName(std::string_view line) {
    constexpr std::string_view kBlanks = " \t\r";
    constexpr std::string_view kObjectWord = "object ";
    const std::size_t start = line.find_first_not_of(kBlanks);
    if (start == std::string_view::npos) {
        return {};
    }
    line.remove_prefix(start);
    if (line.starts_with(kObjectWord)) {
        line.remove_prefix(kObjectWord.size());
        // Blanks after "object " are skipped too, so "object   Form" still names Form. A line that
        // is only "object " gives an empty name.
        line.remove_prefix(std::min(line.find_first_not_of(kBlanks), line.size()));
    }
    return std::string(line.substr(0, line.find_first_of(" \t\r=:")));
}

} // namespace

std::string_view TakeLine(std::string_view& rest) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // Without a final LF the whole rest is the line. With one, rest becomes empty after it, so
    // text ending in LF yields no extra empty line.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    // Only one CR goes: "a\r\r\n" gives "a\r", which RefuseStrayCarriageReturn then refuses. A
    // lone CR at the very end of text without an LF is also taken as a line end.
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

void RefuseStrayCarriageReturn(std::string_view line, int number, const std::string& fileName) {
    if (line.find('\r') != std::string_view::npos) {
        throw ESkinFolderError(fileName, {}, FirstName(line),
                               "line " + std::to_string(number) +
                                   ": a carriage return that ends no line (lines end with LF "
                                   "or CR LF)");
    }
}

void RefuseStrayCarriageReturns(std::string_view text, const std::string& fileName) {
    for (int number = 1; !text.empty(); ++number) {
        RefuseStrayCarriageReturn(TakeLine(text), number, fileName);
    }
}

} // namespace skin_compiler
