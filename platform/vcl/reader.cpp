/*
 * Turns the binary form into live components. A root read checks the signature and the object
 * header, then ReadRoot flags the root, lets it read its own state, resolves the component
 * references collected on the way, and calls Loaded on each created component. A property's value
 * is read according to its type-info kind. Names not in the published table go through
 * DefineProperties, with m_PropName and m_PropFound as shared state. Errors raised through
 * PropertyError may be absorbed by the OnError handler, which then skips the value. Type bytes are
 * peeked by reading one byte and seeking back, so the stream must be seekable.
 */
#include "platform/unicode/utf8.h"
#include "platform/vcl/collection.h"
#include "platform/vcl/filer.h"
#include "platform/vcl/sysutils.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace vcl {

// A short read fails in the same way as four bytes that differ from FilerSignature.
void TReader::ReadSignature() {
    char signature[4];
    if (m_Stream.Read(signature, 4) != 4 || !std::equal(signature, signature + 4, FilerSignature)) {
        throw EReadError("Invalid stream format");
    }
}

// The description is accepted when its class name matches the root's class or names a class the
// root inherits from. The header's name is applied only to a root that has no name yet.
void TReader::ReadRootComponent(TComponent& root) {
    ReadSignature();
    const ObjectHeader header = ReadObjectHeader(*this);
    if (!SameText(header.className, root.ClassName()) &&
        !root.ClassType().InheritsFrom(FindClass(header.className))) {
        throw EReadError("Description of class " + header.className + " cannot be read into a " +
                         root.ClassName());
    }
    if (root.Name().empty()) {
        root.SetName(header.name);
    }
    ReadRoot(root);
}

std::unique_ptr<TComponent> TReader::ReadRootComponent() {
    ReadSignature();
    const ObjectHeader header = ReadObjectHeader(*this);
    // The root is created without an owner; the unique_ptr deletes it if ReadRoot throws.
    std::unique_ptr<TComponent> root(FindClass(header.className).NewComponent(nullptr));
    root->SetName(header.name);
    ReadRoot(*root);
    return root;
}

// All per-read state is reset so that a reused reader carries nothing over. The root goes into
// m_Loaded first, so its Loaded runs first. References are fixed up only after the whole tree is
// read, so a property may name a component that appears later. Loaded runs after that, when
// references are already set.
void TReader::ReadRoot(TComponent& root) {
    m_Root = &root;
    m_Owner = &root;
    m_Parent = nullptr;
    m_Loaded.clear();
    m_Fixups.clear();
    m_Loaded.push_back(&root);
    root.m_ComponentState.Include(csLoading).Include(csReading);
    root.ReadState(*this);
    root.m_ComponentState.Exclude(csReading);
    FixupReferences();
    for (TComponent* component : m_Loaded) {
        component->Loaded();
    }
    m_Loaded.clear();
}

// Components are owned by m_Owner, the root, while the parent is set separately. m_Parent is saved
// and restored around ReadState so that nested reads see their own parent. Each component is added
// to m_Loaded before its children, which gives parent-first order.
TComponent* TReader::ReadComponent(TComponent* parent) {
    NestingGuard guard(m_Depth);
    const ObjectHeader header = ReadObjectHeader(*this);
    const TMetaClass& cls = FindClass(header.className);
    if (!cls.InheritsFrom(TComponent::StaticClass())) {
        throw EReadError("Class " + header.className + " is not a component class");
    }
    TComponent* component = cls.NewComponent(m_Owner);
    component->m_ComponentState.Include(csLoading).Include(csReading);
    component->SetName(header.name);
    m_Loaded.push_back(component);
    if (parent != nullptr) {
        component->SetParentComponent(parent);
    }
    TComponent* savedParent = m_Parent;
    m_Parent = parent;
    component->ReadState(*this);
    m_Parent = savedParent;
    component->m_ComponentState.Exclude(csReading);
    return component;
}

// Properties run up to the first end marker, and child components up to the second.
void TReader::ReadData(TComponent& instance) {
    while (!EndOfList()) {
        ReadProperty(instance);
    }
    ReadListEnd();
    TComponent* savedParent = m_Parent;
    m_Parent = &instance;
    while (!EndOfList()) {
        ReadComponent(&instance);
    }
    m_Parent = savedParent;
    ReadListEnd();
}

// The value must not have been consumed yet. When the handler sets handled, the value is skipped,
// so the stream stays positioned at the next property.
void TReader::PropertyError(const std::string& message) {
    bool handled = false;
    if (m_OnError) {
        m_OnError(message, handled);
    }
    if (!handled) {
        throw EReadError(message);
    }
    SkipValue();
}

// A dotted path such as "Font.Height" walks down one object per part. Each part except the last
// must be a non-reference class property holding a TPersistent. The last part is looked up in the
// published table first.
void TReader::ReadProperty(TPersistent& instance) {
    const std::string path = ReadStr();
    TPersistent* target = &instance;
    std::size_t start = 0;
    for (std::size_t dot = path.find('.'); dot != std::string::npos;
         start = dot + 1, dot = path.find('.', start)) {
        const std::string part = path.substr(start, dot - start);
        const TPropInfo* prop = target->ClassType().FindProperty(part);
        TObject* object = prop != nullptr && prop->Kind == TTypeKind::tkClass && !prop->IsReference
                              ? prop->GetObj(*target)
                              : nullptr;
        if (object == nullptr || !object->Is<TPersistent>()) {
            PropertyError("Error reading " + instance.GetNamePath() + "." + path + ": property " +
                          part + " does not exist");
            return;
        }
        target = static_cast<TPersistent*>(object);
    }
    const std::string name = path.substr(start);
    if (const TPropInfo* prop = target->ClassType().FindProperty(name)) {
        ReadPropValue(*target, *prop);
        return;
    }
    // DefineProperties calls DefineProperty or DefineBinaryProperty for each name it knows. The
    // matching call reads the value and sets m_PropFound.
    m_PropName = name;
    m_PropFound = false;
    target->DefineProperties(*this);
    m_PropName.clear();
    if (!m_PropFound) {
        PropertyError("Error reading " + instance.GetNamePath() + "." + path + ": property " +
                      name + " does not exist");
    }
}

// Type mismatches go through invalid(), so OnError can absorb them. Unknown identifiers and
// enumeration names throw directly and bypass OnError. The integer tag ranges rely on vaInt8
// through vaInt32 being consecutive.
void TReader::ReadPropValue(TPersistent& instance, const TPropInfo& prop) {
    const TValueType next = NextValue();
    auto invalid = [&] {
        PropertyError("Invalid value for property " + prop.Name + " of " + instance.ClassName());
    };
    switch (prop.Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkInt64:
        if (next == TValueType::vaIdent) {
            std::int64_t value = 0;
            const std::string ident = ReadIdent();
            if (prop.IdentMap == nullptr || !prop.IdentMap->FromIdent(ident, value)) {
                throw EReadError("Invalid value " + ident + " for property " + prop.Name);
            }
            prop.SetOrd(instance, value);
        } else if ((next >= TValueType::vaInt8 && next <= TValueType::vaInt32) ||
                   next == TValueType::vaInt64) {
            prop.SetOrd(instance, ReadInt64());
        } else {
            invalid();
        }
        return;
    case TTypeKind::tkEnumeration:
        if (next != TValueType::vaIdent) {
            invalid();
            return;
        } else {
            const std::string ident = ReadIdent();
            const int value = prop.EnumType->ValueOf(ident);
            if (value < 0) {
                throw EReadError("Invalid value " + ident + " for property " + prop.Name);
            }
            prop.SetOrd(instance, value);
        }
        return;
    case TTypeKind::tkBool:
        if (next != TValueType::vaTrue && next != TValueType::vaFalse) {
            invalid();
            return;
        }
        prop.SetOrd(instance, ReadBoolean() ? 1 : 0);
        return;
    case TTypeKind::tkSet:
        if (next != TValueType::vaSet) {
            invalid();
            return;
        }
        // The vaSet tag is consumed here so that ReadSet starts at the first element name.
        static_cast<void>(ReadValue());
        prop.SetOrd(instance, static_cast<std::int64_t>(ReadSet(*prop.EnumType)));
        return;
    case TTypeKind::tkFloat:
        // Integer tags up to vaInt32 are accepted for floats and converted by ReadFloat; vaInt64
        // is not.
        if (next != TValueType::vaExtended && next != TValueType::vaSingle &&
            next != TValueType::vaDouble &&
            !(next >= TValueType::vaInt8 && next <= TValueType::vaInt32)) {
            invalid();
            return;
        }
        prop.SetFloat(instance, ReadFloat());
        return;
    case TTypeKind::tkString:
        if (next != TValueType::vaString && next != TValueType::vaLString &&
            next != TValueType::vaWString && next != TValueType::vaUTF8String) {
            invalid();
            return;
        }
        prop.SetStr(instance, ReadString());
        return;
    // nil clears a reference at once. A name is queued in m_Fixups because its target may not
    // exist yet. The only owned objects read here are collections.
    case TTypeKind::tkClass:
        if (prop.IsReference && next == TValueType::vaNil) {
            static_cast<void>(ReadValue());
            prop.SetObj(instance, nullptr);
        } else if (prop.IsReference && next == TValueType::vaIdent) {
            m_Fixups.push_back({&instance, &prop, ReadIdent()});
        } else if (!prop.IsReference && next == TValueType::vaCollection) {
            auto* collection = dynamic_cast<TCollection*>(prop.GetObj(instance));
            if (collection == nullptr) {
                invalid();
                return;
            }
            ReadCollection(*collection);
        } else {
            invalid();
        }
        return;
    case TTypeKind::tkMethod:
        ReadEvent(instance, prop);
        return;
    }
}

// Methods are looked up on the root and bound to it, and the bound name is recorded on the
// component. A missing method throws instead of going through PropertyError. A bad_any_cast from
// binding or setting is reported as a mismatch.
void TReader::ReadEvent(TPersistent& instance, const TPropInfo& prop) {
    const TValueType next = NextValue();
    auto* component = dynamic_cast<TComponent*>(&instance);
    if (next == TValueType::vaNil) {
        static_cast<void>(ReadValue());
        prop.SetMethod(instance, std::any());
        if (component != nullptr) {
            component->SetBoundMethodName(prop.Name, "");
        }
        return;
    }
    if (next != TValueType::vaIdent) {
        PropertyError("Invalid value for event " + prop.Name);
        return;
    }
    const std::string methodName = ReadIdent();
    const TMethodInfo* method = m_Root != nullptr ? m_Root->MethodAddress(methodName) : nullptr;
    if (method == nullptr) {
        throw EReadError("Method " + methodName + " not found for event " + prop.Name);
    }
    try {
        prop.SetMethod(instance, method->Bind(*m_Root));
    } catch (const std::bad_any_cast&) {
        throw EReadError("Method " + methodName + " does not fit event " + prop.Name);
    }
    if (component != nullptr) {
        component->SetBoundMethodName(prop.Name, methodName);
    }
}

// Reads element names until an empty one and sets one bit per ordinal. For ordinals 0 and 2 the
// result is 0b101 = 5. Ordinals of 64 and up are rejected because they cannot fit in the 64-bit
// mask.
std::uint64_t TReader::ReadSet(const TEnumInfo& type) {
    std::uint64_t bits = 0;
    for (std::string ident = ReadStr(); !ident.empty(); ident = ReadStr()) {
        const int value = type.ValueOf(ident);
        if (value < 0 || value >= 64) {
            throw EReadError("Invalid set element " + ident + " for type " + type.Name);
        }
        bits |= std::uint64_t{1} << value;
    }
    return bits;
}

// Existing items are cleared, so the stream replaces the collection's contents. EndUpdate runs on
// both the normal and the exception path, which keeps BeginUpdate and EndUpdate balanced.
void TReader::ReadCollection(TCollection& collection) {
    NestingGuard guard(m_Depth);
    CheckValue(TValueType::vaCollection);
    collection.BeginUpdate();
    try {
        collection.Clear();
        while (!EndOfList()) {
            const TValueType next = NextValue();
            if ((next >= TValueType::vaInt8 && next <= TValueType::vaInt32) ||
                next == TValueType::vaInt64) {
                static_cast<void>(ReadInt64()); // item order, unused
            }
            ReadListBegin();
            TCollectionItem* item = collection.Add();
            while (!EndOfList()) {
                ReadProperty(*item);
            }
            ReadListEnd();
        }
        ReadListEnd();
    } catch (...) {
        collection.EndUpdate();
        throw;
    }
    collection.EndUpdate();
}

// Only the first definition matching the pending name reads the value, and an empty reader is
// ignored.
void TReader::DefineProperty(const std::string& name, const TReaderProc& readData,
                             const TWriterProc&, bool) {
    if (!m_PropFound && readData && SameText(name, m_PropName)) {
        m_PropFound = true;
        readData(*this);
    }
}

// The value is laid out as a vaBinary tag, a little-endian int32 size, then the bytes. The size is
// checked against the bytes left before anything is allocated. The handler receives a memory
// stream rewound to position 0.
void TReader::DefineBinaryProperty(const std::string& name, const TStreamProc& readData,
                                   const TStreamProc&, bool) {
    if (m_PropFound || !readData || !SameText(name, m_PropName)) {
        return;
    }
    m_PropFound = true;
    CheckValue(TValueType::vaBinary);
    const std::int32_t size = ReadLE<std::int32_t>(m_Stream);
    if (size < 0 || size > BytesLeft(m_Stream)) {
        throw EReadError("Binary property " + name + " is longer than the stream");
    }
    TMemoryStream data;
    data.SetSize(size);
    m_Stream.ReadBuffer(data.Memory(), size);
    data.SetPosition(0);
    readData(data);
}

// A name equal to the root's own name resolves to the root; any other name is searched among the
// root's components. The target must also inherit from the property's class.
void TReader::FixupReferences() {
    for (const Fixup& fixup : m_Fixups) {
        TComponent* target = nullptr;
        if (SameText(fixup.name, m_Root->Name())) {
            target = m_Root;
        } else {
            target = m_Root->FindComponent(fixup.name);
        }
        if (target == nullptr || !target->InheritsFrom(fixup.prop->ClassRef())) {
            throw EReadError("Unresolved reference " + fixup.name + " in property " +
                             fixup.prop->Name);
        }
        fixup.prop->SetObj(*fixup.instance, target);
    }
    m_Fixups.clear();
}

// --- values ---

TValueType TReader::ReadValue() {
    // Bytes above vaDouble's value are rejected, so the cast only produces values up to vaDouble.
    std::uint8_t byte = 0;
    m_Stream.ReadBuffer(&byte, 1);
    if (byte > static_cast<std::uint8_t>(TValueType::vaDouble)) {
        throw EReadError("Invalid property value type " + std::to_string(byte));
    }
    return static_cast<TValueType>(byte);
}

TValueType TReader::NextValue() {
    const TValueType value = ReadValue();
    m_Stream.Seek(-1, soFromCurrent);
    return value;
}

// On a mismatch the stream is moved back to the offending byte before the throw.
void TReader::CheckValue(TValueType value) {
    if (ReadValue() != value) {
        m_Stream.Seek(-1, soFromCurrent);
        throw EReadError("Invalid property value");
    }
}

// Only looks at the byte: an object's prefix byte (0xF0 and up) is not a value type.
bool TReader::EndOfList() {
    std::uint8_t byte = 0;
    m_Stream.ReadBuffer(&byte, 1);
    m_Stream.Seek(-1, soFromCurrent);
    return byte == 0;
}

// Each tag reads its own width sign-extended, so a vaInt8 byte 0xFF gives -1.
std::int64_t TReader::ReadInt64() {
    switch (ReadValue()) {
    case TValueType::vaInt8:
        return ReadLE<std::int8_t>(m_Stream);
    case TValueType::vaInt16:
        return ReadLE<std::int16_t>(m_Stream);
    case TValueType::vaInt32:
        return ReadLE<std::int32_t>(m_Stream);
    case TValueType::vaInt64:
        return ReadLE<std::int64_t>(m_Stream);
    default:
        throw EReadError("Integer value expected");
    }
}

int TReader::ReadInteger() {
    const std::int64_t value = ReadInt64();
    if (value < INT32_MIN || value > INT32_MAX) {
        throw EReadError("Integer value out of range");
    }
    return static_cast<int>(value);
}

bool TReader::ReadBoolean() {
    switch (ReadValue()) {
    case TValueType::vaTrue:
        return true;
    case TValueType::vaFalse:
        return false;
    default:
        throw EReadError("Boolean value expected");
    }
}

// Integer tags up to vaInt32 are converted directly. Any other non-float tag, vaInt64 included, is
// consumed and then throws. memcpy reinterprets the stored bit patterns as float or double.
long double TReader::ReadFloat() {
    const TValueType type = NextValue();
    if (type >= TValueType::vaInt8 && type <= TValueType::vaInt32) {
        return static_cast<long double>(ReadInt64());
    }
    static_cast<void>(ReadValue());
    switch (type) {
    case TValueType::vaExtended: {
        std::uint8_t bytes[10];
        m_Stream.ReadBuffer(bytes, 10);
        return ExtendedToLongDouble(bytes);
    }
    case TValueType::vaSingle: {
        const auto bits = ReadLE<std::uint32_t>(m_Stream);
        float f = 0;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    case TValueType::vaDouble: {
        const auto bits = ReadLE<std::uint64_t>(m_Stream);
        double d = 0;
        std::memcpy(&d, &bits, 8);
        return d;
    }
    default:
        throw EReadError("Floating point value expected");
    }
}

// Negative counts and counts past the end are rejected before allocation, so a corrupt length
// cannot trigger a huge buffer.
std::string TReader::ReadBytes(std::int64_t count) {
    if (count < 0 || count > BytesLeft(m_Stream)) {
        throw EReadError("String length " + std::to_string(count) +
                         " beyond the end of the stream");
    }
    std::string bytes(static_cast<std::size_t>(count), '\0');
    m_Stream.ReadBuffer(bytes.data(), count);
    return bytes;
}

void TReader::SkipBytes(std::int64_t count) {
    if (count < 0 || count > BytesLeft(m_Stream)) {
        throw EReadError("Value of " + std::to_string(count) +
                         " bytes beyond the end of the stream");
    }
    m_Stream.Seek(count, soFromCurrent);
}

// The one-byte length limits these strings to 255 bytes.
std::string TReader::ReadStr() {
    std::uint8_t length = 0;
    m_Stream.ReadBuffer(&length, 1);
    return ReadBytes(length);
}

// Every string kind comes back as a std::string. 8-bit and UTF-8 strings are returned as raw
// bytes, and wide strings are converted to UTF-8.
std::string TReader::ReadString() {
    switch (ReadValue()) {
    case TValueType::vaString:
        return ReadStr();
    case TValueType::vaLString:
    case TValueType::vaUTF8String:
        return ReadBytes(ReadLE<std::int32_t>(m_Stream));
    case TValueType::vaWString: {
        const std::int64_t units = ReadLE<std::int32_t>(m_Stream);
        // A negative count maps to -1 so that ReadBytes rejects it. The product is computed in 64
        // bits, so it cannot overflow. For 2 units with bytes 41 00 42 00, the text is u"AB".
        const std::string bytes = ReadBytes(units < 0 ? -1 : units * 2);
        std::u16string text(static_cast<std::size_t>(units), u'\0');
        for (std::size_t i = 0; i < text.size(); ++i) {
            text[i] = static_cast<char16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                            static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8);
        }
        return unicode::Utf16ToUtf8(text);
    }
    default:
        throw EReadError("String value expected");
    }
}

// True, False, nil and Null have tags of their own and read back as those identifiers.
std::string TReader::ReadIdent() {
    switch (ReadValue()) {
    case TValueType::vaIdent:
        return ReadStr();
    case TValueType::vaFalse:
        return "False";
    case TValueType::vaTrue:
        return "True";
    case TValueType::vaNil:
        return "nil";
    case TValueType::vaNull:
        return "Null";
    default:
        throw EReadError("Identifier expected");
    }
}

// Walks past one value of any tag without interpreting it, recursing into lists and collections. A
// collection item is a sequence of name and value pairs; a set is names up to an empty one.
void TReader::SkipValue() {
    NestingGuard guard(m_Depth);
    switch (ReadValue()) {
    case TValueType::vaNull:
    case TValueType::vaFalse:
    case TValueType::vaTrue:
    case TValueType::vaNil:
        return;
    case TValueType::vaList:
        while (!EndOfList()) {
            SkipValue();
        }
        ReadListEnd();
        return;
    case TValueType::vaInt8:
        SkipBytes(1);
        return;
    case TValueType::vaInt16:
        SkipBytes(2);
        return;
    case TValueType::vaInt32:
    case TValueType::vaSingle:
        SkipBytes(4);
        return;
    case TValueType::vaInt64:
    case TValueType::vaCurrency:
    case TValueType::vaDate:
    case TValueType::vaDouble:
        SkipBytes(8);
        return;
    case TValueType::vaExtended:
        SkipBytes(10);
        return;
    case TValueType::vaString:
    case TValueType::vaIdent:
        static_cast<void>(ReadStr());
        return;
    case TValueType::vaBinary:
    case TValueType::vaLString:
    case TValueType::vaUTF8String:
        SkipBytes(ReadLE<std::int32_t>(m_Stream));
        return;
    case TValueType::vaWString: {
        const std::int64_t units = ReadLE<std::int32_t>(m_Stream);
        SkipBytes(units < 0 ? -1 : units * 2);
        return;
    }
    case TValueType::vaSet:
        while (!ReadStr().empty()) {
        }
        return;
    case TValueType::vaCollection:
        while (!EndOfList()) {
            const TValueType next = NextValue();
            if ((next >= TValueType::vaInt8 && next <= TValueType::vaInt32) ||
                next == TValueType::vaInt64) {
                SkipValue();
            }
            ReadListBegin();
            while (!EndOfList()) {
                static_cast<void>(ReadStr());
                SkipValue();
            }
            ReadListEnd();
        }
        ReadListEnd();
        return;
    }
}

// A convenience wrapper that reads a whole description from the stream and creates a new root
// component.
std::unique_ptr<TComponent> ReadComponentRes(TStream& stream) {
    TReader reader(stream);
    return reader.ReadRootComponent();
}

void ReadComponentRes(TStream& stream, TComponent& root) {
    TReader reader(stream);
    reader.ReadRootComponent(root);
}

} // namespace vcl
