/*
 * Parses and writes "name = value" files. ReadNamedLines turns text into numbered name and value
 * pairs. ExpectNames checks them against a fixed list of names and answers the values in that
 * order. AppendNamedLine writes one pair in the form ReadNamedLines reads back.
 */
#include "tools/skin-compiler/named_lines.h"

#include "tools/skin-compiler/folder_error.h"
#include "tools/skin-compiler/line_ends.h"

namespace skin_compiler {
namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

std::string LineText(int line) {
    return "line " + std::to_string(line);
}

} // namespace

std::vector<TNamedLine> ReadNamedLines(std::string_view text, const std::string& fileName) {
    std::vector<TNamedLine> lines;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::string_view line = TakeLine(text);
        RefuseStrayCarriageReturn(line, number, fileName);
        if (Trimmed(line).empty()) {
            continue;
        }
        // The first "=" splits the line, so a value may itself hold "=": "Title = a=b" gives Title
        // and "a=b".
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            throw ESkinFolderError(fileName, {}, {},
                                   LineText(number) + ": \"name = value\" expected");
        }
        const std::string_view name = Trimmed(line.substr(0, equals));
        if (name.empty()) {
            throw ESkinFolderError(fileName, {}, {},
                                   LineText(number) + ": name missing before \"=\"");
        }
        std::string_view value = line.substr(equals + 1);
        // Only one space is dropped, and never a tab, so "Title =  x" keeps " x". This lets a
        // value that begins with blanks survive a write and a read.
        if (!value.empty() && value.front() == ' ') {
            value.remove_prefix(1);
        }
        lines.push_back({number, std::string(name), std::string(value)});
    }
    return lines;
}

std::vector<std::string> ExpectNames(const std::vector<TNamedLine>& lines,
                                     const std::vector<std::string>& expected,
                                     const std::string& fileName) {
    std::vector<std::string> values;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Names are compared by position, so a line out of place is reported where it stands, with
        // the name found there.
        if (i >= lines.size()) {
            throw ESkinFolderError(fileName, {}, expected[i],
                                   "line missing at the end of the file");
        }
        if (lines[i].name != expected[i]) {
            throw ESkinFolderError(fileName, {}, lines[i].name,
                                   LineText(lines[i].line) + ": " + expected[i] + " expected here");
        }
        values.push_back(lines[i].value);
    }
    // Only the first surplus line is reported.
    if (lines.size() > expected.size()) {
        const TNamedLine& extra = lines[expected.size()];
        throw ESkinFolderError(fileName, {}, extra.name,
                               LineText(extra.line) + ": line after the last entry");
    }
    return values;
}

void AppendNamedLine(std::string& text, std::string_view name, std::string_view value) {
    if (value.find_first_of("\r\n") != std::string_view::npos) {
        throw vcl::EWriteError("The value of " + std::string(name) + " holds a line break");
    }
    // An empty value is written as "Name =" with no trailing space, and any other value as "Name =
    // value". The reader drops exactly that one space, so both forms give back the value
    // unchanged.
    text.append(name).append(value.empty() ? " =" : " = ").append(value).append("\n");
}

} // namespace skin_compiler
