// Stored records of skin objects and the registry of their classes.
#include "skin/rv3/skin_records.h"

#include "platform/vcl/filer.h"
#include "platform/vcl/object_text.h"
#include "platform/vcl/sysutils.h"
#include "skin/rv3/bitmap_objects.h"
#include "skin/rv3/bounded_read.h"
#include "skin/rv3/property_reader.h"
#include "skin/rv3/skin_object.h"
#include "skin/rv3/skin_subclasses.h"

#include <algorithm>
#include <array>
#include <string>

namespace vo {
namespace {

// With all four bits of this mask set in a list's leading word, the records are binary and the
// count is the word with those bits cleared: 0x000F0003 means three binary records, and a plain 3
// means three text records.
constexpr std::uint32_t kListFlags = 0x000F0000;

// Classes a record may name, built once on first use from the seventeen listed here and extended
// by RegisterSkinObject; look-ups walk it in order, so the first class with a matching name wins.
std::vector<const vcl::TMetaClass*>& Registry() {
    static std::vector<const vcl::TMetaClass*> classes = [] {
        return std::vector<const vcl::TMetaClass*>{
            &TRvSkinObject::StaticClass(),
            &TRvActiveObject::StaticClass(),
            &TRvTextObject::StaticClass(),
            &TRvLinkSkinObject::StaticClass(),
            &TRvActiveSkinObject::StaticClass(),
            &TRvColorButtonObject::StaticClass(),
            &TRvRollPanelObject::StaticClass(),
            &TRvBitmapObject::StaticClass(),
            &TRvActiveBitmap::StaticClass(),
            &TRvSystemButton::StaticClass(),
            &TRvButtonObject::StaticClass(),
            &TRvBitmapSkinObject::StaticClass(),
            &TRvFormBitmapSkinObject::StaticClass(),
            &TRvSysButtonSkinObject::StaticClass(),
            &TRvBitmapBoxObject::StaticClass(),
            &TRvActiveBitmapBoxObject::StaticClass(),
            &TRvButtonBitmapBoxObject::StaticClass(),
        };
    }();
    return classes;
}

// The class of a record: its own name, else the name with another two-letter prefix.
const vcl::TMetaClass* FindRecordClass(std::string className) {
    if (const vcl::TMetaClass* cls = GetSkinObjectClass(className)) {
        return cls;
    }
    // A record naming an unregistered TXxButtonObject, say, is retried as TRvButtonObject; names
    // of three characters or fewer get no retry.
    if (className.size() > 3) {
        className.replace(1, 2, "Rv");
        return GetSkinObjectClass(className);
    }
    return nullptr;
}

// Counts consecutive skin-object owners up the chain, starting at owner itself; a null owner gives
// 0, and the first owner that is not a skin object ends the count.
int Depth(const vcl::TComponent* owner) {
    int depth = 0;
    for (; owner != nullptr && owner->Is<TRvSkinObject>(); owner = owner->Owner()) {
        ++depth;
    }
    return depth;
}

// Consumes count bytes through a fixed 8 KiB buffer, so streams that cannot seek are skipped too
// and nothing is allocated by the declared count; an impossible count fails in CheckReadable
// first.
void SkipBytes(vcl::TStream& stream, std::int64_t count, std::string_view what) {
    CheckReadable(stream, count, what);
    std::array<std::uint8_t, 8192> scratch;
    for (std::int64_t left = count; left > 0;) {
        const std::int64_t step = std::min<std::int64_t>(left, scratch.size());
        if (stream.Read(scratch.data(), step) != step) {
            throw vcl::EReadError("Skin " + std::string(what) + " is cut short");
        }
        left -= step;
    }
}

// Makes the object for a record; null for an unknown class. With an owner the owner owns it,
// otherwise `holder` does.
TRvSkinObject* MakeObject(const vcl::TMetaClass& cls, TRvSkinObject* owner,
                          std::unique_ptr<TRvSkinObject>& holder) {
    // Child lists recurse through ReadObjectProperties and ReadObjectList, so depth is capped
    // here, before the new object is built.
    if (Depth(owner) >= kMaxObjectDepth) {
        throw vcl::EReadError("Skin objects are nested too deeply");
    }
    if (owner != nullptr) {
        return dynamic_cast<TRvSkinObject*>(cls.NewComponent(owner));
    }
    // The new component stays in made until the cast succeeds: a class that is not a skin object
    // is destroyed when made leaves scope and null is returned, while a skin object passes to
    // holder and made lets it go.
    std::unique_ptr<vcl::TComponent> made(cls.NewComponent(nullptr));
    holder.reset(dynamic_cast<TRvSkinObject*>(made.get()));
    if (holder != nullptr) {
        static_cast<void>(made.release());
    }
    return holder.get();
}

// Runs after the properties are read, so any character set a record stored is replaced by
// DEFAULT_CHARSET.
void FinishObject(TRvSkinObject& object) {
    object.SetCharset(vcl::DEFAULT_CHARSET);
}

TRvSkinObject* LoadBinary(vcl::TStream& stream, TRvSkinObject* owner,
                          std::unique_ptr<TRvSkinObject>& holder) {
    // Binary record: class name, a 32-bit byte count, then that many property bytes as
    // SaveSkinObjectBinary writes them.
    const std::string className = ReadSkinString(stream, "class name");
    const auto size = vcl::ReadLE<std::int32_t>(stream);
    const vcl::TMetaClass* cls = FindRecordClass(className);
    // An unregistered class is not an error: its bytes are skipped so the stream stands at the
    // next record and the caller gets null.
    if (cls == nullptr) {
        SkipBytes(stream, size, "object record");
        return nullptr;
    }
    CheckReadable(stream, size, "object record");
    TRvSkinObject* object = MakeObject(*cls, owner, holder);
    if (object == nullptr) {
        SkipBytes(stream, size, "object record");
        return nullptr;
    }
    // A stream over memory is read in place; a compressed one is gathered as it arrives.
    if (auto* memory = dynamic_cast<vcl::TCustomMemoryStream*>(&stream)) {
        TRvSpanStream record(memory->Memory() + memory->Position(), size);
        ReadObjectProperties(record, *object);
        // The properties are read from the span alone, so the memory stream is advanced by the
        // full size here, landing on the next record whatever the properties consumed.
        memory->Seek(size, vcl::soFromCurrent);
    } else {
        const std::vector<std::uint8_t> bytes = ReadBlock(stream, size, "object record");
        TRvSpanStream record(bytes);
        ReadObjectProperties(record, *object);
    }
    FinishObject(*object);
    return object;
}

TRvSkinObject* LoadText(vcl::TStream& stream, TRvSkinObject* owner,
                        std::unique_ptr<TRvSkinObject>& holder) {
    // Text record: class name, then the properties in text form as a single string, the pair
    // SaveSkinObject writes.
    const std::string className = ReadSkinString(stream, "class name");
    const vcl::TMetaClass* cls = FindRecordClass(className);
    if (cls == nullptr) {
        // The text string is skipped as a 32-bit length word and its bytes, without reading it
        // into memory.
        SkipBytes(stream, vcl::ReadLE<std::uint32_t>(stream), "object text");
        return nullptr;
    }
    const std::string text = ReadSkinString(stream, "object text");
    TRvSkinObject* object = MakeObject(*cls, owner, holder);
    if (object == nullptr) {
        return nullptr;
    }
    // Converted to the binary property form so both record kinds go through ReadObjectProperties.
    const std::vector<std::uint8_t> binary = vcl::ObjectTextToBinary(text);
    TRvSpanStream record(binary);
    ReadObjectProperties(record, *object);
    FinishObject(*object);
    return object;
}

std::vector<std::uint8_t> PropertyBytes(TRvSkinObject& object) {
    vcl::TMemoryStream bytes;
    WriteObjectProperties(bytes, object);
    return {bytes.Bytes().begin(), bytes.Bytes().end()};
}

} // namespace

// Registering the same class object again changes nothing; among distinct classes sharing a name,
// the earlier one is found.
void RegisterSkinObject(const vcl::TMetaClass& objectClass) {
    auto& classes = Registry();
    if (std::find(classes.begin(), classes.end(), &objectClass) == classes.end()) {
        classes.push_back(&objectClass);
    }
}

// Linear search comparing ClassName for equality, in registration order; null when nothing
// matches.
const vcl::TMetaClass* GetSkinObjectClass(std::string_view className) {
    for (const vcl::TMetaClass* cls : Registry()) {
        if (cls->ClassName() == className) {
            return cls;
        }
    }
    return nullptr;
}

const std::vector<const vcl::TMetaClass*>& RegObjects() {
    return Registry();
}

// --- Property streams ---------------------------------------------------------------------------

void WriteObjectProperties(vcl::TStream& stream, TRvSkinObject& object) {
    // Layout: signature, class name, object name, the property list, then two list ends, the first
    // closing the properties and the second an empty list of nested components that
    // ReadObjectProperties insists on.
    vcl::TWriter writer(stream);
    writer.WriteSignature();
    writer.WriteStr(object.ClassName());
    writer.WriteStr(object.Name());
    writer.WriteProperties(object);
    writer.WriteListEnd();
    writer.WriteListEnd();
}

void ReadObjectProperties(vcl::TCustomMemoryStream& stream, TRvSkinObject& object) {
    vcl::TReader reader(stream);
    reader.ReadSignature();
    static_cast<void>(reader.ReadStr()); // the record's class name decides
    object.SetName(reader.ReadStr());
    while (!reader.EndOfList()) {
        // Remembered so a property the fast path declines can be reread from its name by the
        // general reader.
        const std::int64_t start = stream.Position();
        const std::string path = reader.ReadStr();
        // The children are read in place rather than through a copy of their bytes.
        if (vcl::SameText(path, "Objects")) {
            // The value must be binary data: a 32-bit size, then a child list in ReadObjectList's
            // format; the span covers exactly those bytes and the seek below steps past them.
            reader.CheckValue(vcl::TValueType::vaBinary);
            const auto size = vcl::ReadLE<std::int32_t>(stream);
            CheckReadable(stream, size, "Objects property");
            TRvSpanStream children(stream.Memory() + stream.Position(), size);
            ReadObjectList(children, object);
            stream.Seek(size, vcl::soFromCurrent);
            continue;
        }
        if (ReadKnownProperty(reader, object, path)) {
            continue;
        }
        // ReadKnownProperty declines having at most peeked the value type, so rewinding to the
        // name lets ReadProperty handle the whole property.
        stream.SetPosition(start);
        reader.ReadProperty(object);
    }
    reader.ReadListEnd();
    // Another list end must follow at once; anything else is a nested component, which this format
    // refuses.
    if (!reader.EndOfList()) {
        throw vcl::EReadError("Skin object " + object.Name() + " holds nested components");
    }
    reader.ReadListEnd();
}

// --- Records ------------------------------------------------------------------------------------

void SaveSkinObject(vcl::TStream& stream, TRvSkinObject& object) {
    WriteSkinString(stream, object.ClassName());
    WriteSkinString(stream, vcl::ObjectBinaryToText(PropertyBytes(object)));
}

// Null when the record's class is unknown or not a skin object; otherwise the caller owns the
// result.
std::unique_ptr<TRvSkinObject> LoadSkinObject(vcl::TStream& stream) {
    std::unique_ptr<TRvSkinObject> holder;
    LoadText(stream, nullptr, holder);
    return holder;
}

TRvSkinObject* LoadSkinObject(vcl::TStream& stream, TRvSkinObject& owner) {
    std::unique_ptr<TRvSkinObject> unused;
    return LoadText(stream, &owner, unused);
}

void SaveSkinObjectBinary(vcl::TStream& stream, TRvSkinObject& object) {
    const std::vector<std::uint8_t> bytes = PropertyBytes(object);
    WriteSkinString(stream, object.ClassName());
    vcl::WriteLE<std::int32_t>(stream, static_cast<std::int32_t>(bytes.size()));
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

std::unique_ptr<TRvSkinObject> LoadSkinObjectBinary(vcl::TStream& stream) {
    std::unique_ptr<TRvSkinObject> holder;
    LoadBinary(stream, nullptr, holder);
    return holder;
}

TRvSkinObject* LoadSkinObjectBinary(vcl::TStream& stream, TRvSkinObject& owner) {
    std::unique_ptr<TRvSkinObject> unused;
    return LoadBinary(stream, &owner, unused);
}

// --- The "Objects" property ---------------------------------------------------------------------

void ReadObjectList(vcl::TStream& stream, TRvSkinObject& parent) {
    const auto word = vcl::ReadLE<std::uint32_t>(stream);
    const bool binary = (word & kListFlags) == kListFlags;
    const std::uint32_t count = binary ? word & ~kListFlags : word;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Each record takes at least its class name's length word: a lying count ends here.
        CheckReadable(stream, 4, "object record");
        if (binary) {
            // The pointer is dropped because the parent owns each child; unknown classes yield
            // null and are passed over.
            static_cast<void>(LoadSkinObjectBinary(stream, parent));
        } else {
            static_cast<void>(LoadSkinObject(stream, parent));
        }
    }
}

void WriteObjectList(vcl::TStream& stream, TRvSkinObject& parent) {
    // Always sets the binary flag, so lists written here are read back through
    // LoadSkinObjectBinary.
    vcl::WriteLE<std::uint32_t>(stream, static_cast<std::uint32_t>(parent.GetCount()) | kListFlags);
    for (int i = 0; i < parent.GetCount(); ++i) {
        if (TRvSkinObject* child = parent.GetObject(i)) {
            SaveSkinObjectBinary(stream, *child);
        }
    }
}

} // namespace vo
