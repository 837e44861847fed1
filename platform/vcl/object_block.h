// What every reader and writer of the binary form shares about object blocks: how deep they may
// nest, and their header (an optional prefix byte 0xF0 | flags, the child position when
// ffChildPos is set, the class name and the object name).
#pragma once

#include "platform/vcl/sysutils.h"

#include <cstdint>
#include <string>

namespace vcl {

class TReader;
class TWriter;

// Nesting of objects, lists and collections that a reader accepts; deeper input is malformed.
inline constexpr int kMaxNestingDepth = 64;
// Names are stored behind a length byte.
inline constexpr std::size_t kMaxNameLength = 255;
// A class name's length byte comes where an object's prefix byte may: a length of 0xF0 or more
// would read as that byte.
inline constexpr std::size_t kMaxClassNameLength = 0xEF;

// Counts one level of nesting for as long as it lives. Entering a level beyond kMaxNestingDepth
// calls `raise` with the message; `raise` throws the caller's kind of error.
class NestingGuard {
public:
    template <class Raise> NestingGuard(int& depth, Raise&& raise) : m_Depth(depth) {
        if (m_Depth >= kMaxNestingDepth) {
            raise(std::string("Description nested too deeply"));
        }
        ++m_Depth;
    }
    // Raises EReadError.
    explicit NestingGuard(int& depth)
        : NestingGuard(depth, [](const std::string& message) { throw EReadError(message); }) {}
    ~NestingGuard() { --m_Depth; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    int& m_Depth;
};

struct ObjectHeader {
    std::uint8_t flags = 0;
    std::int64_t position = 0; // only with ffChildPos
    std::string className;
    std::string name;
};

// Raises EReadError for flags that are unknown or contradict each other.
[[nodiscard]] ObjectHeader ReadObjectHeader(TReader& reader);
// Why the binary form cannot hold the header's names, or empty when it can.
[[nodiscard]] std::string ObjectHeaderProblem(const ObjectHeader& header);
// Raises EWriteError naming the problem when the binary form cannot hold the header.
void WriteObjectHeader(TWriter& writer, const ObjectHeader& header);

} // namespace vcl
