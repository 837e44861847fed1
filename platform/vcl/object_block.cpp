/*
 * Reads, checks and writes the header that opens each object block in the binary form.
 * ReadObjectHeader treats a first byte whose high nibble is all ones as the prefix; otherwise it
 * steps back so that byte is read as the class name's length. WriteObjectHeader runs
 * ObjectHeaderProblem first and writes the prefix only when a flag is set, so a header without
 * flags round-trips through the step-back path. FlagsValid serves both directions.
 */
#include "platform/vcl/object_block.h"

#include "platform/vcl/filer.h"

namespace vcl {

namespace {

constexpr std::uint8_t kPrefixMark = 0xF0;

// Accepts only the three known flag bits, and never ffInherited together with ffInline.
bool FlagsValid(std::uint8_t flags) {
    const bool unknown = (flags & ~(ffInherited | ffChildPos | ffInline)) != 0;
    const bool both = (flags & (ffInherited | ffInline)) == (ffInherited | ffInline);
    return !unknown && !both;
}

// Keeps error messages short: a 40-character name shows as its first 32 characters followed by
// "...".
std::string Shortened(const std::string& name) {
    return name.size() <= 32 ? name : name.substr(0, 32) + "...";
}

} // namespace

ObjectHeader ReadObjectHeader(TReader& reader) {
    ObjectHeader header;
    std::uint8_t prefix = 0;
    reader.Stream().ReadBuffer(&prefix, 1);
    if ((prefix & kPrefixMark) == kPrefixMark) {
        header.flags = prefix & 0x0F;
        if (!FlagsValid(header.flags)) {
            throw EReadError("Invalid object flags");
        }
        if ((header.flags & ffChildPos) != 0) {
            header.position = reader.ReadInt64();
        }
    } else {
        reader.Stream().Seek(-1, soFromCurrent);
    }
    header.className = reader.ReadStr();
    header.name = reader.ReadStr();
    return header;
}

std::string ObjectHeaderProblem(const ObjectHeader& header) {
    if (header.className.empty()) {
        return "Class name missing"; // its zero length byte would read as the end of a list
    }
    if (header.className.size() > kMaxClassNameLength) {
        return "Class name " + Shortened(header.className) + " is longer than " +
               std::to_string(kMaxClassNameLength) + " characters";
    }
    if (header.name.size() > kMaxNameLength) {
        return "Name " + Shortened(header.name) + " is longer than " +
               std::to_string(kMaxNameLength) + " characters";
    }
    if (!FlagsValid(header.flags)) {
        return "Invalid object flags";
    }
    return {};
}

void WriteObjectHeader(TWriter& writer, const ObjectHeader& header) {
    // The check runs before any byte is written, so a rejected header writes nothing.
    if (const std::string problem = ObjectHeaderProblem(header); !problem.empty()) {
        throw EWriteError(problem);
    }
    if (header.flags != 0) {
        const auto prefix = static_cast<std::uint8_t>(kPrefixMark | header.flags);
        writer.Stream().WriteBuffer(&prefix, 1);
    }
    if ((header.flags & ffChildPos) != 0) {
        writer.WriteInteger(header.position);
    }
    writer.WriteStr(header.className);
    writer.WriteStr(header.name);
}

} // namespace vcl
