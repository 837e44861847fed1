/*
 * Sets a published property straight from a TReader when the next value's type suits the
 * property's kind, after following a dotted path through owned sub-objects. ReadObjectProperties
 * calls it for each property and, on false, rewinds and hands the property to
 * TReader::ReadProperty, so every false return leaves the value unread. Identifier look-ups for
 * integer properties are memoised per identifier map.
 */
#include "skin/rv3/property_reader.h"

#include "platform/vcl/sysutils.h"

#include <string>
#include <unordered_map>

namespace vo {
namespace {

// ASCII-only lower-casing for memo keys, so identifiers that differ only in ASCII case share one
// entry.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// A memo of identifier look-ups (colour and character-set names).
bool FromIdent(const vcl::TIdentMap& map, const std::string& ident, std::int64_t& value) {
    static std::unordered_map<const vcl::TIdentMap*, std::unordered_map<std::string, std::int64_t>>
        known;
    // Entries are kept per map pointer and only for successful look-ups, so an unknown identifier
    // asks the map again each time.
    auto& values = known[&map];
    const std::string key = Lower(ident);
    if (const auto it = values.find(key); it != values.end()) {
        value = it->second;
        return true;
    }
    if (!map.FromIdent(ident, value)) {
        return false;
    }
    values.emplace(key, value);
    return true;
}

bool IsInteger(vcl::TValueType type) {
    // Accepts every type from vaInt8 to vaInt32 in enumeration order, plus vaInt64.
    return (type >= vcl::TValueType::vaInt8 && type <= vcl::TValueType::vaInt32) ||
           type == vcl::TValueType::vaInt64;
}

bool IsString(vcl::TValueType type) {
    return type == vcl::TValueType::vaString || type == vcl::TValueType::vaLString ||
           type == vcl::TValueType::vaUTF8String || type == vcl::TValueType::vaWString;
}

} // namespace

bool ReadKnownProperty(vcl::TReader& reader, vcl::TPersistent& instance, std::string_view path) {
    vcl::TPersistent* target = &instance;
    std::size_t start = 0;
    // Walks each dotted segment but the last: for Font.Color it fetches the Font object and looks
    // Color up on it. A segment that is missing, not a class, a reference or null makes the whole
    // path fall back.
    for (std::size_t dot = path.find('.'); dot != std::string_view::npos;
         start = dot + 1, dot = path.find('.', start)) {
        const vcl::TPropInfo* prop =
            target->ClassType().FindProperty(path.substr(start, dot - start));
        if (prop == nullptr || prop->Kind != vcl::TTypeKind::tkClass || prop->IsReference) {
            return false;
        }
        auto* nested = dynamic_cast<vcl::TPersistent*>(prop->GetObj(*target));
        if (nested == nullptr) {
            return false;
        }
        target = nested;
    }
    const vcl::TPropInfo* prop = target->ClassType().FindProperty(path.substr(start));
    if (prop == nullptr) {
        return false;
    }
    // Only peeks, so a mismatched value type can still return false with nothing consumed.
    const vcl::TValueType next = reader.NextValue();
    switch (prop->Kind) {
    case vcl::TTypeKind::tkInteger:
    case vcl::TTypeKind::tkInt64:
        if (IsInteger(next)) {
            prop->SetOrd(*target, reader.ReadInt64());
            return true;
        }
        if (next == vcl::TValueType::vaIdent && prop->IdentMap != nullptr) {
            const std::string ident = reader.ReadIdent();
            std::int64_t value = 0;
            // An identifier the map does not know throws rather than falling back.
            if (!FromIdent(*prop->IdentMap, ident, value)) {
                throw vcl::EReadError("Invalid value " + ident + " for property " + prop->Name);
            }
            prop->SetOrd(*target, value);
            return true;
        }
        return false;
    case vcl::TTypeKind::tkEnumeration:
        if (next == vcl::TValueType::vaIdent) {
            const std::string ident = reader.ReadIdent();
            const int value = prop->EnumType->ValueOf(ident);
            if (value < 0) {
                throw vcl::EReadError("Invalid value " + ident + " for property " + prop->Name);
            }
            prop->SetOrd(*target, value);
            return true;
        }
        return false;
    case vcl::TTypeKind::tkBool:
        if (next == vcl::TValueType::vaTrue || next == vcl::TValueType::vaFalse) {
            prop->SetOrd(*target, reader.ReadBoolean() ? 1 : 0);
            return true;
        }
        return false;
    case vcl::TTypeKind::tkSet:
        if (next == vcl::TValueType::vaSet) {
            // Consumes the vaSet marker; names follow until an empty one, each setting its
            // ordinal's bit, so elements with values 0 and 2 give 5. Ordinals of 64 or more cannot
            // fit and throw.
            static_cast<void>(reader.ReadValue());
            std::uint64_t bits = 0;
            for (std::string ident = reader.ReadStr(); !ident.empty(); ident = reader.ReadStr()) {
                const int value = prop->EnumType->ValueOf(ident);
                if (value < 0 || value >= 64) {
                    throw vcl::EReadError("Invalid set element " + ident + " for type " +
                                          prop->EnumType->Name);
                }
                bits |= std::uint64_t{1} << value;
            }
            prop->SetOrd(*target, static_cast<std::int64_t>(bits));
            return true;
        }
        return false;
    case vcl::TTypeKind::tkString:
        if (IsString(next)) {
            prop->SetStr(*target, reader.ReadString());
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace vo
