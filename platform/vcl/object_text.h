// Conversion between the text form of stored descriptions ("object Name: TClass" ... "end") and
// the binary form. Each is the exact inverse of the other for the binary form that TWriter
// writes: strings in the narrowest kind (8-bit, UTF-8 when not ASCII), integers in the smallest
// tag, and True/False/nil as their own tags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

class TStream;

// Both raise EParserError (text) or EReadError (binary) naming the problem on malformed input.
void ObjectTextToBinary(TStream& input, TStream& output);
void ObjectBinaryToText(TStream& input, TStream& output);

[[nodiscard]] std::vector<std::uint8_t> ObjectTextToBinary(const std::string& text);
[[nodiscard]] std::string ObjectBinaryToText(const std::vector<std::uint8_t>& binary);

// A text holding several objects one after another, each converted to a binary form of its own;
// anything after an object's "end" must start the next object.
[[nodiscard]] std::vector<std::vector<std::uint8_t>>
ObjectListTextToBinary(const std::string& text);

} // namespace vcl
