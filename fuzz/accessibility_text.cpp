// The text a reader is given comes from the controls (a file's name or a port's answer may reach
// the pane) and the offsets from any client on the bus. Reads the first bytes as an offset, a unit
// and a split point, the rest as two texts; every answer must lie inside the text, and applying
// the difference of the two texts to the first must give the second.
#include "accessibility/reader_text.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void CheckInside(const std::u32string& text, accessibility::TextRange range) {
    const int size = static_cast<int>(text.size());
    if (range.start < 0 || range.start > range.end || range.end > size) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return 0;
    }
    const int offset = static_cast<std::int8_t>(data[0]) * 4 + data[1] % 4;
    const auto unit = static_cast<accessibility::TextUnit>(data[2] % 3);
    const std::string_view rest(reinterpret_cast<const char*>(data + 4), size - 4);
    const std::size_t split = rest.empty() ? 0 : data[3] % (rest.size() + 1);
    const std::u32string before = accessibility::ReaderText(rest.substr(0, split));
    const std::u32string after = accessibility::ReaderText(rest.substr(split));

    CheckInside(before, accessibility::UnitAt(before, offset, unit));
    CheckInside(before, accessibility::ClampRange(before, offset, offset / 2));
    const int caret = accessibility::ReaderOffset(rest, static_cast<std::size_t>(data[1]));
    if (caret < 0 || caret > static_cast<int>(accessibility::ReaderText(rest).size())) {
        std::abort();
    }
    if (accessibility::ReaderText(accessibility::ToUtf8(after)) != after) {
        std::abort();
    }
    const accessibility::TextChange change = accessibility::Difference(before, after);
    std::u32string applied = before;
    applied.replace(static_cast<std::size_t>(change.start),
                    static_cast<std::size_t>(change.removed), change.inserted);
    if (applied != after) {
        std::abort();
    }
    return 0;
}
