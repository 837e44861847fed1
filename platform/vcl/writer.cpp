/*
 * Serializes a component tree into the binary form stream: a signature, then for each component a
 * header, its stored properties, an end marker, its children and another end marker.
 * WriteRootComponent fixes m_Root, which ReferenceName uses to shorten references, and then
 * recurses through WriteComponent. WriteProperties chooses which published properties to emit, and
 * WriteProperty turns each one into a name followed by a typed value. Every value starts with one
 * TValueType byte and is followed by a little-endian payload. m_PropPath is shared state that
 * prefixes names for nested objects and is cleared inside collections. The two conversion helpers
 * at the end move long double to and from the 10-byte extended layout.
 */
#include "platform/vcl/collection.h"
#include "platform/vcl/filer.h"
#include "platform/vcl/sysutils.h"
#include "platform/win/scope_exit.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace vcl {

void TWriter::WriteSignature() {
    m_Stream.WriteBuffer(FilerSignature, 4);
}

void TWriter::WriteRootComponent(TComponent& root) {
    // m_Root has to be set before anything else is written, because ReferenceName compares owners
    // against it for every reference property inside the tree.
    m_Root = &root;
    WriteSignature();
    WriteComponent(root);
}

void TWriter::WriteComponent(TComponent& component) {
    component.m_ComponentState.Include(csWriting);
    // The guard removes csWriting even when WriteState throws, so a failed write never leaves the
    // component marked as being written.
    const scope::OnExit written([&component] { component.m_ComponentState.Exclude(csWriting); });
    component.WriteState(*this);
}

void TWriter::WriteData(TComponent& instance) {
    // The header comes first, then the property list and its end marker, then the children and
    // their end marker.
    WriteObjectHeader(*this, {.className = instance.ClassName(), .name = instance.Name()});
    WriteProperties(instance);
    WriteListEnd();
    // Each child goes through WriteComponent, so it gets its own csWriting flag. Passing m_Root
    // lets GetChildren pick the children relative to the root.
    instance.GetChildren([this](TComponent* child) { WriteComponent(*child); }, m_Root);
    WriteListEnd();
}

void TWriter::WriteProperties(TPersistent& instance) {
    // Only published properties that report IsStored are written. DefineProperties runs
    // afterwards, so defined properties always follow the published ones.
    for (const TPropInfo* prop : instance.ClassType().Properties()) {
        if (prop->IsStored(instance)) {
            WriteProperty(instance, *prop);
        }
    }
    instance.DefineProperties(*this);
}

void TWriter::WriteProperty(TPersistent& instance, const TPropInfo& prop) {
    switch (prop.Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkInt64: {
        const std::int64_t value = prop.GetOrd(instance);
        // A value equal to the declared default is skipped entirely, name included, so a reader
        // keeps its own default for it.
        if (prop.HasDefault && value == prop.DefaultValue) {
            return;
        }
        WritePropName(prop.Name);
        std::string ident;
        // When an ident map names the value, the name is written instead of the number. Otherwise
        // WriteInteger picks the smallest width that holds it.
        if (prop.IdentMap != nullptr && prop.IdentMap->ToIdent(value, ident)) {
            WriteIdent(ident);
        } else {
            WriteInteger(value);
        }
        return;
    }
    case TTypeKind::tkEnumeration: {
        const std::int64_t value = prop.GetOrd(instance);
        if (prop.HasDefault && value == prop.DefaultValue) {
            return;
        }
        // The range check runs before WritePropName, so an unnamed value throws without leaving a
        // name in the stream that has no value after it.
        if (value < 0 || value >= static_cast<std::int64_t>(prop.EnumType->Names.size())) {
            throw EWriteError("Value " + std::to_string(value) + " of property " + prop.Name +
                              " has no name");
        }
        WritePropName(prop.Name);
        WriteIdent(prop.EnumType->Names[static_cast<std::size_t>(value)]);
        return;
    }
    case TTypeKind::tkBool: {
        const std::int64_t value = prop.GetOrd(instance);
        if (prop.HasDefault && value == prop.DefaultValue) {
            return;
        }
        WritePropName(prop.Name);
        WriteBoolean(value != 0);
        return;
    }
    case TTypeKind::tkSet: {
        // The bits are compared unsigned, so a negative DefaultValue stands for the matching
        // 64-bit pattern.
        const auto bits = static_cast<std::uint64_t>(prop.GetOrd(instance));
        if (prop.HasDefault && bits == static_cast<std::uint64_t>(prop.DefaultValue)) {
            return;
        }
        WritePropName(prop.Name);
        WriteValue(TValueType::vaSet);
        // Each set bit is written as its enum name, and an empty string ends the list. Example:
        // bits 0b101 with names {A,B,C} gives "A", "C", "". Only the first 64 names can be
        // represented.
        for (std::size_t i = 0; i < prop.EnumType->Names.size() && i < 64; ++i) {
            if ((bits >> i & 1) != 0) {
                WriteStr(prop.EnumType->Names[i]);
            }
        }
        WriteStr("");
        return;
    }
    case TTypeKind::tkFloat: {
        const long double value = prop.GetFloat(instance);
        // Floats have no default check: zero, including negative zero, is the one value left out.
        if (value == 0) {
            return;
        }
        WritePropName(prop.Name);
        WriteFloat(value);
        return;
    }
    case TTypeKind::tkString: {
        const std::string value = prop.GetStr(instance);
        if (value.empty()) {
            return;
        }
        WritePropName(prop.Name);
        WriteString(value);
        return;
    }
    case TTypeKind::tkClass: {
        TObject* object = prop.GetObj(instance);
        if (object == nullptr) {
            return;
        }
        // A reference is written as an identifier naming the component, not as its contents.
        if (prop.IsReference) {
            WritePropName(prop.Name);
            WriteIdent(ReferenceName(*static_cast<TComponent*>(object)));
        } else if (auto* collection = dynamic_cast<TCollection*>(object)) {
            // An empty collection is skipped completely, name included.
            if (collection->Count() > 0) {
                WritePropName(prop.Name);
                WriteCollection(*collection);
            }
        } else if (auto* nested = dynamic_cast<TPersistent*>(object)) {
            // A nested persistent has no value of its own. Its properties are flattened under this
            // property's name as a dotted prefix, and the prefix is restored afterwards. Example:
            // Font then Size is written as "Font.Size".
            const std::string saved = m_PropPath;
            m_PropPath += prop.Name + ".";
            WriteProperties(*nested);
            m_PropPath = saved;
        }
        return;
    }
    case TTypeKind::tkMethod: {
        auto* component = dynamic_cast<TComponent*>(&instance);
        if (component == nullptr || !prop.HasMethod(instance)) {
            return;
        }
        // Only components can carry a bound method name. An empty name writes nothing, even when
        // HasMethod returned true.
        const std::string method = component->BoundMethodName(prop.Name);
        if (!method.empty()) {
            WritePropName(prop.Name);
            WriteIdent(method);
        }
        return;
    }
    }
}

std::string TWriter::ReferenceName(const TComponent& component) const {
    // Components that are the root, owned by the root, or have no owner are written by bare name.
    // Others are qualified with their owner, for example "Form2.Button1".
    if (&component == m_Root || component.Owner() == m_Root || component.Owner() == nullptr) {
        return component.Name();
    }
    return component.Owner()->Name() + "." + component.Name();
}

void TWriter::WriteCollection(TCollection& collection) {
    WriteValue(TValueType::vaCollection);
    const std::string saved = m_PropPath;
    // Items start with an empty prefix, so their property names are relative to the item rather
    // than to the property that holds the collection. The outer prefix comes back after the last
    // item.
    m_PropPath.clear();
    for (int i = 0; i < collection.Count(); ++i) {
        // Each item is wrapped in a list-begin and list-end pair. The final WriteListEnd closes
        // the whole collection.
        WriteListBegin();
        WriteProperties(*collection.Items(i));
        WriteListEnd();
    }
    m_PropPath = saved;
    WriteListEnd();
}

void TWriter::DefineProperty(const std::string& name, const TReaderProc&,
                             const TWriterProc& writeData, bool hasData) {
    // The reader callback is not used when writing. The name is emitted only when there is data
    // and a writer callback to produce it.
    if (hasData && writeData) {
        WritePropName(name);
        writeData(*this);
    }
}

void TWriter::DefineBinaryProperty(const std::string& name, const TStreamProc&,
                                   const TStreamProc& writeData, bool hasData) {
    if (!hasData || !writeData) {
        return;
    }
    // The data is collected in memory first because the vaBinary header needs its byte count
    // before the bytes.
    TMemoryStream data;
    writeData(data);
    WritePropName(name);
    WriteBinary(data.Bytes());
}

// --- values ---

void TWriter::WriteValue(TValueType value) {
    const auto byte = static_cast<std::uint8_t>(value);
    m_Stream.WriteBuffer(&byte, 1);
}

void TWriter::WriteInteger(std::int64_t value) {
    // The smallest signed width that holds the value is chosen. Example: 200 is outside -128..127
    // but fits int16, so it becomes vaInt16 followed by 2 bytes.
    if (value >= INT8_MIN && value <= INT8_MAX) {
        WriteValue(TValueType::vaInt8);
        WriteLE(m_Stream, static_cast<std::int8_t>(value));
    } else if (value >= INT16_MIN && value <= INT16_MAX) {
        WriteValue(TValueType::vaInt16);
        WriteLE(m_Stream, static_cast<std::int16_t>(value));
    } else if (value >= INT32_MIN && value <= INT32_MAX) {
        WriteValue(TValueType::vaInt32);
        WriteLE(m_Stream, static_cast<std::int32_t>(value));
    } else {
        WriteValue(TValueType::vaInt64);
        WriteLE(m_Stream, value);
    }
}

void TWriter::WriteBoolean(bool value) {
    WriteValue(value ? TValueType::vaTrue : TValueType::vaFalse);
}

void TWriter::WriteFloat(long double value) {
    WriteValue(TValueType::vaExtended);
    // The value becomes the 10-byte extended layout: 8 mantissa bytes followed by 2
    // sign-and-exponent bytes, in little-endian order.
    std::uint8_t bytes[10];
    LongDoubleToExtended(value, bytes);
    m_Stream.WriteBuffer(bytes, 10);
}

void TWriter::WriteString(const std::string& value) {
    // Any byte with the high bit set marks the string as UTF-8, which always uses a 32-bit length.
    // ASCII strings use a 1-byte length up to 255 and a 32-bit length above that.
    const bool ascii = std::ranges::all_of(value, [](char c) { return (c & 0x80) == 0; });
    if (!ascii) {
        WriteValue(TValueType::vaUTF8String);
        WriteLE(m_Stream, static_cast<std::int32_t>(value.size()));
    } else if (value.size() <= 255) {
        WriteValue(TValueType::vaString);
        const auto length = static_cast<std::uint8_t>(value.size());
        m_Stream.WriteBuffer(&length, 1);
    } else {
        WriteValue(TValueType::vaLString);
        WriteLE(m_Stream, static_cast<std::int32_t>(value.size()));
    }
    m_Stream.WriteBuffer(value.data(), static_cast<std::int64_t>(value.size()));
}

void TWriter::WriteIdent(const std::string& ident) {
    // The identifiers False, True and nil, in any letter case, become their own value bytes rather
    // than vaIdent, so an identifier spelled that way is read back as a boolean or nil.
    if (SameText(ident, "False")) {
        WriteValue(TValueType::vaFalse);
    } else if (SameText(ident, "True")) {
        WriteValue(TValueType::vaTrue);
    } else if (SameText(ident, "nil")) {
        WriteValue(TValueType::vaNil);
    } else {
        WriteValue(TValueType::vaIdent);
        WriteStr(ident);
    }
}

void TWriter::WriteStr(const std::string& value) {
    // Names and short strings carry a one-byte length. Anything longer throws, and the message
    // quotes only the first 32 characters.
    if (value.size() > 255) {
        throw EWriteError("Name " + value.substr(0, 32) + "... is longer than 255 characters");
    }
    const auto length = static_cast<std::uint8_t>(value.size());
    m_Stream.WriteBuffer(&length, 1);
    m_Stream.WriteBuffer(value.data(), length);
}

void TWriter::WriteBinary(std::span<const std::uint8_t> bytes) {
    WriteValue(TValueType::vaBinary);
    WriteLE(m_Stream, static_cast<std::int32_t>(bytes.size()));
    m_Stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

void TWriter::WritePropName(const std::string& name) {
    // The current prefix is prepended to every name, so nested properties come out as dotted
    // paths.
    WriteStr(m_PropPath + name);
}

void WriteComponentRes(TStream& stream, TComponent& root) {
    TWriter writer(stream);
    writer.WriteRootComponent(root);
}

// --- shared helpers ---

long double ExtendedToLongDouble(const std::uint8_t bytes[10]) {
    // Bytes 0..7 are the 64-bit mantissa, little-endian, with an explicit integer bit. Bytes 8..9
    // hold the sign in the top bit and a 15-bit exponent biased by 16383.
    std::uint64_t mantissa = 0;
    for (int i = 7; i >= 0; --i) {
        mantissa = mantissa << 8 | bytes[i];
    }
    const int signExponent = bytes[8] | bytes[9] << 8;
    const bool negative = (signExponent & 0x8000) != 0;
    const int exponent = signExponent & 0x7FFF;
    long double value = 0;
    if (exponent == 0x7FFF) {
        // With the exponent all ones, a mantissa that is zero apart from its integer bit means
        // infinity. Any other mantissa means NaN.
        value = (mantissa << 1) == 0 ? HUGE_VALL : NAN;
    } else {
        // Denormals have exponent 0 but the scale of exponent 1.
        value = std::ldexp(static_cast<long double>(mantissa),
                           (exponent == 0 ? 1 : exponent) - 16383 - 63);
    }
    // The result is mantissa × 2^(exponent − 16383 − 63). Example: 1.0 is stored as mantissa 2^63
    // with exponent 16383, giving 2^63 × 2^−63 = 1.
    return negative ? -value : value;
}

void LongDoubleToExtended(long double value, std::uint8_t bytes[10]) {
    std::uint64_t mantissa = 0;
    int biased = 0;
    // The sign is taken before fabs, so negative zero and negative NaN keep their sign bit.
    const bool negative = std::signbit(value);
    value = std::fabs(value);
    if (std::isnan(value)) {
        biased = 0x7FFF;
        mantissa = 0xC000000000000000ULL;
    } else if (std::isinf(value)) {
        biased = 0x7FFF;
        mantissa = 0x8000000000000000ULL;
    } else if (value != 0) {
        int exponent = 0;
        const long double fraction = std::frexp(value, &exponent); // value = fraction * 2^exponent
        // frexp returns a fraction in [0.5, 1), so the biased exponent is exponent − 1 + 16383 and
        // the fraction × 2^64 puts the leading bit at bit 63. Example: 1.0 gives 0.5 × 2^1, so the
        // biased exponent is 16383 and the mantissa is 2^63.
        biased = exponent - 1 + 16383;
        if (biased <= 0) {
            // Values too small for a normal exponent are stored with exponent 0 and scaled by
            // 2^(16382+63). This matches the reader's rule that exponent 0 has the scale of
            // exponent 1.
            mantissa = static_cast<std::uint64_t>(std::ldexp(value, 16382 + 63));
            biased = 0;
        } else {
            mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
        }
    }
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
    }
    const int signExponent = biased | (negative ? 0x8000 : 0);
    bytes[8] = static_cast<std::uint8_t>(signExponent);
    bytes[9] = static_cast<std::uint8_t>(signExponent >> 8);
}

} // namespace vcl
