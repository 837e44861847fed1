// The Text interface, for labels and the pane: offsets count characters, the text is the
// control's with one '\n' per line end, and a character's place on the screen is where the pane
// draws it, so a magnifier can follow the caret.
#include "accessibility/atspi_answer.h"

#include <cstring>

namespace accessibility {

namespace {

// One snapshot of the control per call, so the count, the caret and the text a handler answers all
// come from the same read. raw holds the control's own bytes, text holds the reader's code points
// and caret is a reader offset.
struct ReadText {
    std::string raw;
    std::u32string text;
    int caret = 0;
};

ReadText Read(const TextControl& control) {
    ReadText read{control.Text(), {}, 0};
    read.text = ReaderText(read.raw);
    const int caretByte = control.CaretByte();
    // A negative caret byte becomes offset 0. Any other caret byte is converted by counting the
    // reader characters before it, so a CR LF counts once: raw "a\r\nb" with caret byte 3 gives
    // offset 2.
    read.caret = caretByte < 0 ? 0 : ReaderOffset(read.raw, static_cast<std::size_t>(caretByte));
    return read;
}

// Runs `answer` with the text at the call's path, after reading the call's arguments.
template <class Answer>
int WithText(sd_bus_message* m, void* userdata, sd_bus_error* error, Answer answer) {
    return WithControl<TextControl>(m, userdata, error,
                                    [&](const TextControl& control) { return answer(control); });
}

// Serves both properties in kTextTable. The property name picks the answer: "CharacterCount" gives
// the length in code points, and any other name gives the caret offset.
int GetTextCounts(sd_bus* /*bus*/, const char* path, const char* /*iface*/, const char* property,
                  sd_bus_message* reply, void* userdata, sd_bus_error* error) {
    return WithControl<TextControl>(userdata, path, error, [&](const TextControl& control) {
        const ReadText read = Read(control);
        const bool count = std::strcmp(property, "CharacterCount") == 0;
        return sd_bus_message_append(reply, "i",
                                     count ? static_cast<int>(read.text.size()) : read.caret);
    });
}

int GetText(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    return WithText(m, userdata, error, [&](const TextControl& control) {
        int start = 0;
        int end = 0;
        if (sd_bus_message_read(m, "ii", &start, &end) < 0) {
            return -EINVAL;
        }
        const ReadText read = Read(control);
        // The start is clamped into the text, and an end before the start reaches the text's end.
        // With a text of 5 characters, (2, -1) gives [2, 5) and the reply holds 3 characters.
        const TextRange range = ClampRange(read.text, start, end);
        const std::u32string_view all(read.text);
        return ReplyString(m,
                           ToUtf8(all.substr(static_cast<std::size_t>(range.start),
                                             static_cast<std::size_t>(range.end - range.start))));
    });
}

// Kind 0 gives a character, kinds 1 and 2 both give a word, and every larger value falls to a
// line.
TextUnit UnitOfBoundary(std::uint32_t boundary) {
    switch (boundary) {
    case 0:
        return TextUnit::Character;
    case 1:
    case 2:
        return TextUnit::Word;
    default:
        return TextUnit::Line;
    }
}

// Granularity 0 gives a character and 1 a word; every other value gives a line.
TextUnit UnitOfGranularity(std::uint32_t granularity) {
    switch (granularity) {
    case 0:
        return TextUnit::Character;
    case 1:
        return TextUnit::Word;
    default:
        return TextUnit::Line;
    }
}

// Replies with the piece as UTF-8 followed by its own start and end, so an empty range answers ""
// with equal offsets. The range has to lie inside the text, as the ranges from UnitAt and
// ClampRange do.
int ReplyRange(sd_bus_message* m, const std::u32string& text, TextRange range) {
    const std::u32string_view all(text);
    const std::string piece = ToUtf8(all.substr(static_cast<std::size_t>(range.start),
                                                static_cast<std::size_t>(range.end - range.start)));
    return sd_bus_reply_method_return(m, "sii", piece.c_str(), range.start, range.end);
}

// Which unit: the one at the offset, the one before it or the one after it.
enum class Around : std::uint8_t { At, Before, After };

// One handler per method, picked at compile time. Before looks up the unit holding the character
// just before the current unit's start, and answers an empty 0, 0 at the text's start. After looks
// up the unit at the current unit's end. For "ab cd" and a word at offset 4: At gives [3, 5) "cd",
// Before gives [0, 3) "ab ", and After gives [5, 5). An offset past the end gives an empty unit at
// the end, and Before then finds the last unit.
template <Around kAround, bool kGranularity>
int TextAround(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    return WithText(m, userdata, error, [&](const TextControl& control) {
        int offset = 0;
        std::uint32_t kind = 0;
        if (sd_bus_message_read(m, "iu", &offset, &kind) < 0) {
            return -EINVAL;
        }
        const ReadText read = Read(control);
        const TextUnit unit = kGranularity ? UnitOfGranularity(kind) : UnitOfBoundary(kind);
        TextRange range = UnitAt(read.text, offset, unit);
        if (kAround == Around::Before) {
            range = range.start > 0 ? UnitAt(read.text, range.start - 1, unit) : TextRange{0, 0};
        } else if (kAround == Around::After) {
            range = UnitAt(read.text, range.end, unit);
        }
        return ReplyRange(m, read.text, range);
    });
}

int GetCharacterAtOffset(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    return WithText(m, userdata, error, [&](const TextControl& control) {
        int offset = 0;
        if (sd_bus_message_read(m, "i", &offset) < 0) {
            return -EINVAL;
        }
        const ReadText read = Read(control);
        // The reply is the code point itself as an int, and 0 for any offset outside the text.
        const bool inside = offset >= 0 && offset < static_cast<int>(read.text.size());
        return sd_bus_reply_method_return(
            m, "i", inside ? static_cast<int>(read.text[static_cast<std::size_t>(offset)]) : 0);
    });
}

// Where the character at the offset shows, in the coordinates the client asked for; a character
// that does not show (past the end, or in a text drawn without a window) is an empty box at 0, 0.
int GetCharacterExtents(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    return WithText(m, userdata, error, [&](const TextControl& control) {
        int offset = 0;
        std::uint32_t coordType = 0;
        if (sd_bus_message_read(m, "iu", &offset, &coordType) < 0) {
            return -EINVAL;
        }
        const ReadText read = Read(control);
        win::RECT box{};
        if (offset >= 0 && offset < static_cast<int>(read.text.size())) {
            // The control measures bytes, so the character becomes the byte span from its own
            // start to the next character's start. In "a\r\nb", offset 1 maps to bytes [1, 3) and
            // so covers the whole CR LF.
            const std::size_t start = ByteOffset(read.raw, offset);
            const std::size_t end = ByteOffset(read.raw, offset + 1);
            if (const std::optional<win::RECT> shown = control.CharacterBounds(start, end)) {
                // The screen box is shifted by the origin for the requested coordinate type. The
                // reply is x, y, width and height, so a box that is not shown answers four zeros.
                const win::POINT origin = OriginFor(control, coordType);
                box = win::RECT{shown->left - origin.x, shown->top - origin.y,
                                shown->right - origin.x, shown->bottom - origin.y};
            }
        }
        return sd_bus_reply_method_return(m, "iiii", box.left, box.top, box.right - box.left,
                                          box.bottom - box.top);
    });
}

// No selection is ever reported.
int GetNSelections(sd_bus_message* m, void* /*userdata*/, sd_bus_error* /*error*/) {
    return sd_bus_reply_method_return(m, "i", 0);
}

// Answers an empty span at 0 whatever index is asked.
int GetSelection(sd_bus_message* m, void* /*userdata*/, sd_bus_error* /*error*/) {
    return sd_bus_reply_method_return(m, "ii", 0, 0);
}

// GetAttributes (offset) and GetAttributeRun (offset, with the defaults or without).
template <bool kWithDefaults>
int GetTextAttributes(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    return WithText(m, userdata, error, [&](const TextControl& control) {
        int offset = 0;
        int includeDefaults = 0;
        // GetAttributeRun carries a boolean after the offset, so the flag picks the read
        // signature. sd-bus reads a "b" into an int, which is why includeDefaults is an int. A
        // body that does not match returns -EINVAL.
        if ((kWithDefaults ? sd_bus_message_read(m, "ib", &offset, &includeDefaults)
                           : sd_bus_message_read(m, "i", &offset)) < 0) {
            return -EINVAL;
        }
        // One run of default attributes covers the whole text.
        const int size = static_cast<int>(Read(control).text.size());
        return Reply(m, [&](sd_bus_message* reply) {
            // The 0 after "a{ss}" is the entry count, so the map is empty. The run is then given
            // as 0 to the text's size.
            return sd_bus_message_append(reply, "a{ss}ii", 0, 0, size);
        });
    });
}

int GetDefaultAttributes(sd_bus_message* m, void* /*userdata*/, sd_bus_error* /*error*/) {
    return Reply(m, [](sd_bus_message* reply) { return sd_bus_message_append(reply, "a{ss}", 0); });
}

// Answers false and leaves the caret where it is.
int SetCaretOffset(sd_bus_message* m, void* /*userdata*/, sd_bus_error* /*error*/) {
    return sd_bus_reply_method_return(m, "b", 0);
}

} // namespace

// The method signatures here must match what each handler reads, for example "iu" for the offset
// and kind of TextAround. Both properties share one getter, which tells them apart by name. The
// template instances sit in parentheses so that their commas do not split the macro's arguments.
const sd_bus_vtable kTextTable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("CharacterCount", "i", GetTextCounts, 0, 0),
    SD_BUS_PROPERTY("CaretOffset", "i", GetTextCounts, 0, 0),
    SD_BUS_METHOD("GetText", "ii", "s", GetText, 0),
    SD_BUS_METHOD("SetCaretOffset", "i", "b", SetCaretOffset, 0),
    SD_BUS_METHOD("GetTextAtOffset", "iu", "sii", (TextAround<Around::At, false>), 0),
    SD_BUS_METHOD("GetTextBeforeOffset", "iu", "sii", (TextAround<Around::Before, false>), 0),
    SD_BUS_METHOD("GetTextAfterOffset", "iu", "sii", (TextAround<Around::After, false>), 0),
    SD_BUS_METHOD("GetStringAtOffset", "iu", "sii", (TextAround<Around::At, true>), 0),
    SD_BUS_METHOD("GetCharacterAtOffset", "i", "i", GetCharacterAtOffset, 0),
    SD_BUS_METHOD("GetCharacterExtents", "iu", "iiii", GetCharacterExtents, 0),
    SD_BUS_METHOD("GetNSelections", "", "i", GetNSelections, 0),
    SD_BUS_METHOD("GetSelection", "i", "ii", GetSelection, 0),
    SD_BUS_METHOD("GetAttributes", "i", "a{ss}ii", GetTextAttributes<false>, 0),
    SD_BUS_METHOD("GetAttributeRun", "ib", "a{ss}ii", GetTextAttributes<true>, 0),
    SD_BUS_METHOD("GetDefaultAttributes", "", "a{ss}", GetDefaultAttributes, 0),
    SD_BUS_VTABLE_END,
};

} // namespace accessibility
