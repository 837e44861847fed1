/*
 * Converts the skin's colour, system colour and font tables, and its five header strings, to and
 * from "name = value" text. Both readers split the text with ReadNamedLines and check the names
 * with ExpectNames, then take the values by position. The name lists, TableNames for the tables
 * and kHeaderNames for the header, therefore define the file layout. The writers emit the same
 * lists in the same order, so a written file reads back.
 */
#include "tools/skin-compiler/table_text.h"

#include "skin/rv3/skin_source.h"
#include "skin/theme/theme_tables.h"
#include "tools/skin-compiler/folder_error.h"
#include "tools/skin-compiler/named_lines.h"

#include <cstdlib>

namespace skin_compiler {
namespace {

constexpr const char* kHeaderNames[] = {"SkinName", "SkinVersion", "Author", "AuthorEMail",
                                        "AuthorURL"};

// Colours, then system colours, then fonts.
std::vector<std::string> TableNames() {
    // This order must match the loops of ReadTablesText and TablesText, which rely on it position
    // by position.
    std::vector<std::string> names;
    for (int i = 0; i < vo::kThemeColorCount; ++i) {
        names.emplace_back(vo::ThemeColorName(static_cast<vo::TvoThemeColor>(i)));
    }
    for (int row = 0; row < vo::kThemeSysColorCount; ++row) {
        names.push_back(vo::ThemeSysColorIdent(row));
    }
    for (int i = 0; i < vo::kThemeFontCount; ++i) {
        names.emplace_back(vo::ThemeFontName(static_cast<vo::TvoThemeFont>(i)));
    }
    return names;
}

// Reads one value with `parse`, naming the entry and its line when it fails.
template <class Parse>
void ParseEntry(const TNamedLine& line, const std::string& fileName, const char* what,
                Parse&& parse) {
    // Any vcl::Exception thrown by the parse is rethrown as ESkinFolderError. The new error
    // carries the file, the entry name and the line number, followed by the value and the original
    // message.
    try {
        parse(line.value);
    } catch (const vcl::Exception& e) {
        throw ESkinFolderError(fileName, {}, line.name,
                               "line " + std::to_string(line.line) + ": invalid " + what + " \"" +
                                   line.value + "\": " + e.what());
    }
}

// The table reader ignores what it does not understand; a source file should not hide a typo.
void CheckFontFields(const std::string& description) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Splits on both ',' and ';' and runs one past the end so the last field is kept. "a,b;c"
    // gives three fields, and a trailing separator adds an empty last field.
    for (std::size_t i = 0; i <= description.size(); ++i) {
        if (i == description.size() || description[i] == ',' || description[i] == ';') {
            fields.push_back(description.substr(start, i - start));
            start = i + 1;
        }
    }
    // Fields 3 to 5 are checked only when present. strtol reads a leading number, so "300" is
    // refused, while a field with no digits reads as 0 and passes.
    for (std::size_t i = 3; i < 6 && i < fields.size(); ++i) {
        const long channel = std::strtol(fields[i].c_str(), nullptr, 10);
        if (channel < 0 || channel > 255) {
            throw vcl::EConvertError("colour channel " + fields[i] + " outside 0 to 255");
        }
    }
    // Every field from index 6 on must be one of the four style words, spelled exactly.
    for (std::size_t i = 6; i < fields.size(); ++i) {
        if (fields[i] != "bold" && fields[i] != "italic" && fields[i] != "underline" &&
            fields[i] != "strikeout") {
            throw vcl::EConvertError("unknown style " + fields[i]);
        }
    }
}

} // namespace

void ReadTablesText(const std::string& text, const std::string& fileName,
                    vo::TRvSkinSource& source) {
    const std::vector<TNamedLine> lines = ReadNamedLines(text, fileName);
    // Only the name check is wanted here. The loops below index lines by position, relying on
    // ExpectNames to have refused a missing, extra or misplaced line.
    static_cast<void>(ExpectNames(lines, TableNames(), fileName));
    std::size_t next = 0;
    for (int i = 0; i < vo::kThemeColorCount; ++i) {
        // Each lambda captures the loop index by reference and is called at once inside
        // ParseEntry, so it sees the current entry.
        ParseEntry(lines[next++], fileName, "colour", [&](const std::string& value) {
            source.Colors().SetColor(static_cast<vo::TvoThemeColor>(i), vcl::StringToColor(value));
        });
    }
    for (int row = 0; row < vo::kThemeSysColorCount; ++row) {
        ParseEntry(lines[next++], fileName, "colour", [&](const std::string& value) {
            source.SysColors().SetRow(row, vcl::StringToColor(value));
        });
    }
    for (int i = 0; i < vo::kThemeFontCount; ++i) {
        ParseEntry(lines[next++], fileName, "font description", [&](const std::string& value) {
            // The description is applied first, so its own parse errors are reported. The field
            // check then refuses anything that parse lets through.
            vo::DescriptionToFont(value, *source.Fonts().GetFont(static_cast<vo::TvoThemeFont>(i)));
            CheckFontFields(value);
        });
    }
}

std::string TablesText(vo::TRvSkinSource& source) {
    std::string text;
    for (int i = 0; i < vo::kThemeColorCount; ++i) {
        const auto id = static_cast<vo::TvoThemeColor>(i);
        AppendNamedLine(text, vo::ThemeColorName(id),
                        vcl::ColorToString(source.Colors().GetColor(id)));
    }
    for (int row = 0; row < vo::kThemeSysColorCount; ++row) {
        AppendNamedLine(text, vo::ThemeSysColorIdent(row),
                        vcl::ColorToString(source.SysColors().GetRow(row)));
    }
    for (int i = 0; i < vo::kThemeFontCount; ++i) {
        const auto id = static_cast<vo::TvoThemeFont>(i);
        AppendNamedLine(text, vo::ThemeFontName(id),
                        vo::FontToDescription(*source.Fonts().GetFont(id)));
    }
    return text;
}

void ReadHeaderText(const std::string& text, const std::string& fileName,
                    vo::TRvSkinSource& source) {
    const std::vector<std::string> values =
        ExpectNames(ReadNamedLines(text, fileName),
                    {std::begin(kHeaderNames), std::end(kHeaderNames)}, fileName);
    // values follows kHeaderNames order: index 0 is SkinName and index 4 is AuthorURL.
    source.SetSkinName(values[0]);
    source.SetSkinVersion(values[1]);
    source.SetAuthor(values[2]);
    source.SetAuthorEMail(values[3]);
    source.SetAuthorURL(values[4]);
}

std::string HeaderText(const vo::TRvSkinSource& source) {
    std::string text;
    AppendNamedLine(text, kHeaderNames[0], source.SkinName());
    AppendNamedLine(text, kHeaderNames[1], source.SkinVersion());
    AppendNamedLine(text, kHeaderNames[2], source.Author());
    AppendNamedLine(text, kHeaderNames[3], source.AuthorEMail());
    AppendNamedLine(text, kHeaderNames[4], source.AuthorURL());
    return text;
}

} // namespace skin_compiler
