/*
 * Rewrites a description's text to hold a skin. The skin bytes are wrapped in an envelope, and the
 * text is split into lines. The one matching theme item is found by nesting depth and by its
 * ThemeStore and Scale lines. Its old ThemeStream lines, if any, are replaced by hex lines of the
 * envelope. Lines are only removed and inserted, never reformatted, and are joined back with the
 * same newlines. RunThemeEmbed reads both files, calls EmbedThemeItem and writes the result,
 * turning every EmbedError into exit code 1.
 */
#include "tools/theme-embed/theme_embed.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string_view>

namespace theme_embed {

namespace {

// The leading byte of every envelope built here.
constexpr std::uint8_t kStoredTheme = 2;
// Bytes per line of a binary value, as the description writer lays them out.
constexpr std::size_t kBytesPerLine = 32;

// Strips spaces, tabs and carriage returns at both ends, so lines from a file with CRLF endings
// still compare equal to the keywords; an all-blank line gives an empty view.
std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The leading spaces and tabs of a line; inserted value lines reuse the ThemeStore line's indent
// so they sit at the same depth.
std::string Indent(std::string_view line) {
    return std::string(line.substr(0, line.find_first_not_of(" \t")));
}

// Wraps text in single quotes and doubles any quote inside, so it's becomes 'it''s', the form the
// ThemeStore lines are matched against.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c;
        if (c == '\'') {
            quoted += '\'';
        }
    }
    return quoted + "'";
}

// Splits on '\n' only, so a trailing newline leaves a final empty line: "a\nb\n" gives a, b and an
// empty line, and joining with '\n' between lines restores the text exactly.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

// A line trimmed to end, or one starting with end>, closes the innermost open item.
bool IsItemEnd(std::string_view trimmed) {
    return trimmed == "end" || trimmed.starts_with("end>");
}

// The line after the last line of the item that starts at `start`; collections nested in the
// item hold items of their own.
std::size_t ItemEnd(const std::vector<std::string>& lines, std::size_t start) {
    // Each nested item line raises the depth and its end lowers it; the first end at depth 0
    // closes this item, so for item, item, end, end starting at 0 the result is 3.
    int depth = 0;
    for (std::size_t i = start + 1; i < lines.size(); ++i) {
        const std::string_view trimmed = Trim(lines[i]);
        if (trimmed == "item") {
            ++depth;
        } else if (IsItemEnd(trimmed)) {
            if (depth == 0) {
                return i;
            }
            --depth;
        }
    }
    throw EmbedError("an item is not closed by 'end'");
}

// True for a line that starts with `name` followed, after optional blanks, by '='; a line such as
// ThemeStreamX = ... does not count as ThemeStream.
bool IsProperty(std::string_view trimmed, std::string_view name) {
    if (!trimmed.starts_with(name)) {
        return false;
    }
    return Trim(trimmed.substr(name.size())).starts_with("=");
}

// Line indexes within one item: its ThemeStore line, its ThemeStream line if there is one, and the
// item's closing end line.
struct ItemLines {
    std::size_t themeStore = 0;
    std::optional<std::size_t> themeStream;
    std::size_t end = 0;
};

// The items of that name whose Scale is `scale`; an item without a Scale line is drawn at 1.
std::vector<ItemLines> ItemsNamed(const std::vector<std::string>& lines, const std::string& name,
                                  int scale) {
    const std::string nameLine = "ThemeStore = " + Quoted(name);
    const std::string scaleLine = "Scale = " + std::to_string(scale);
    std::vector<ItemLines> found;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (Trim(lines[i]) != "item") {
            continue;
        }
        const std::size_t end = ItemEnd(lines, i);
        std::optional<std::size_t> store;
        std::optional<std::size_t> stream;
        // With no Scale line the item counts as scale 1, so it matches only when 1 is asked for; a
        // Scale line decides either way, and the last one seen wins.
        bool scaleMatches = scale == 1;
        for (std::size_t j = i + 1; j < end; ++j) {
            const std::string_view trimmed = Trim(lines[j]);
            if (trimmed == nameLine) {
                store = j;
            } else if (IsProperty(trimmed, "ThemeStream")) {
                stream = j;
            } else if (IsProperty(trimmed, "Scale")) {
                scaleMatches = trimmed == scaleLine;
            }
        }
        // Items without the ThemeStore line are skipped; every match is kept so the caller can
        // reject both zero and several.
        if (store && scaleMatches) {
            found.push_back({*store, stream, end});
        }
    }
    return found;
}

// The last line of the binary value that starts on line `first`.
std::size_t BinaryValueEnd(const std::vector<std::string>& lines, std::size_t first,
                           std::size_t limit, const std::string& name) {
    const std::string& line = lines[first];
    const std::size_t equals = line.find('=');
    // The value must open with '{' after the '=' that IsProperty guaranteed; the first line
    // holding '}' before the item's end closes it, which is `first` itself for a one-line value.
    if (Trim(std::string_view(line).substr(equals + 1)).substr(0, 1) != "{") {
        throw EmbedError("the ThemeStream of item " + Quoted(name) + " is not a binary value");
    }
    for (std::size_t i = first; i < limit; ++i) {
        if (lines[i].find('}') != std::string::npos) {
            return i;
        }
    }
    throw EmbedError("the ThemeStream of item " + Quoted(name) + " is not closed by '}'");
}

std::vector<std::string> ValueLines(const std::string& indent,
                                    std::span<const std::uint8_t> value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Each 32 bytes become one line of 64 upper-case hex digits under the indent plus two spaces,
    // and '}' goes on the last line; a 27-byte envelope gives the header and one 54-digit line
    // ending in '}'.
    std::vector<std::string> lines{indent + "ThemeStream = {"};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (i % kBytesPerLine == 0) {
            lines.push_back(indent + "  ");
        }
        lines.back() += kHex[value[i] >> 4];
        lines.back() += kHex[value[i] & 15];
    }
    lines.back() += '}';
    return lines;
}

// Reads the whole file in binary mode; a failed open or a read error becomes an EmbedError naming
// the path.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw EmbedError("cannot open " + path);
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    if (in.bad()) {
        throw EmbedError("cannot read " + path);
    }
    return bytes;
}

// Low byte first: 300 (0x12C) is written as 2C 01 00 00.
void WriteLE32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

} // namespace

std::vector<std::uint8_t> StoredThemeEnvelope(const std::string& name,
                                              std::span<const std::uint8_t> payload) {
    // An empty payload is stored as an empty item by the list itself; a stored theme has bytes.
    if (payload.empty()) {
        throw EmbedError("the skin for item " + Quoted(name) + " is empty");
    }
    // Both lengths are written as 32-bit fields, so larger ones are rejected before the casts
    // below.
    if (payload.size() > UINT32_MAX || name.size() > UINT32_MAX) {
        throw EmbedError("the skin for item " + Quoted(name) + " is too large to store");
    }
    // Layout: kind byte, name length, name bytes, payload size, four zero bytes, payload; the name
    // Dark with a 10-byte payload makes 1+4+4+4+4+10 = 27 bytes.
    std::vector<std::uint8_t> envelope{kStoredTheme};
    WriteLE32(envelope, static_cast<std::uint32_t>(name.size()));
    envelope.insert(envelope.end(), name.begin(), name.end());
    WriteLE32(envelope, static_cast<std::uint32_t>(payload.size()));
    WriteLE32(envelope, 0);
    envelope.insert(envelope.end(), payload.begin(), payload.end());
    return envelope;
}

std::string EmbedThemeItem(const std::string& description, const std::string& name,
                           std::span<const std::uint8_t> payload, int scale) {
    // Building the envelope first reports an empty or oversized skin before the description is
    // searched.
    const std::vector<std::uint8_t> envelope = StoredThemeEnvelope(name, payload);
    std::vector<std::string> lines = SplitLines(description);
    const std::vector<ItemLines> items = ItemsNamed(lines, name, scale);
    // Zero matches and several matches both fail, and the message names the scale only when it is
    // not 1.
    if (items.size() != 1) {
        throw EmbedError("the description holds " + std::to_string(items.size()) + " items named " +
                         Quoted(name) + (scale == 1 ? "" : " at scale " + std::to_string(scale)) +
                         ", not one");
    }
    const ItemLines& item = items.front();
    const std::vector<std::string> value = ValueLines(Indent(lines[item.themeStore]), envelope);
    // Without a ThemeStream line, the value goes straight after the ThemeStore line.
    auto at = lines.begin() + static_cast<std::ptrdiff_t>(item.themeStore) + 1;
    if (item.themeStream) {
        const std::size_t last = BinaryValueEnd(lines, *item.themeStream, item.end, name);
        // Erasing invalidates the earlier iterator, so `at` is reset to the position erase
        // returns, where the old value began.
        at = lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*item.themeStream),
                         lines.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    }
    lines.insert(at, value.begin(), value.end());

    // Joins with '\n' only between lines, mirroring SplitLines, so untouched text comes back byte
    // for byte.
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size()) {
            text += '\n';
        }
    }
    return text;
}

int RunThemeEmbed(const std::vector<std::string>& allArgs, std::ostream& errors) {
    std::vector<std::string> args = allArgs;
    int scale = 1;
    // --scale is recognised only as the first of exactly six arguments, and its value must be a
    // single digit from 1 to 4.
    if (args.size() == 6 && args[0] == "--scale") {
        if (args[1].size() != 1 || args[1][0] < '1' || args[1][0] > '4') {
            errors << "theme-embed: --scale takes a whole number from 1 to 4, not \"" << args[1]
                   << "\"\n";
            return 2;
        }
        scale = args[1][0] - '0';
        args.erase(args.begin(), args.begin() + 2);
    }
    // Bad arguments return 2, embedding or file errors return 1, and success returns 0.
    if (args.size() != 4) {
        errors << "usage: theme-embed [--scale N] DESCRIPTION NAME SKIN OUTPUT\n";
        return 2;
    }
    try {
        // Both inputs are read in full before the output is opened, so OUTPUT may name
        // DESCRIPTION, and a failed embed leaves an existing OUTPUT untouched.
        const std::vector<std::uint8_t> description = ReadBytes(args[0]);
        const std::vector<std::uint8_t> skin = ReadBytes(args[2]);
        const std::string text =
            EmbedThemeItem({description.begin(), description.end()}, args[1], skin, scale);
        std::ofstream out(args[3], std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing before checking the stream state catches failures at open, at write and at the
        // final flush.
        out.close();
        if (!out) {
            throw EmbedError("cannot write " + args[3]);
        }
    } catch (const EmbedError& error) {
        errors << "theme-embed: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace theme_embed
