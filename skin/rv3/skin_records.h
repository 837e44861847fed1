// The registry of skin-object classes and the stored records of single objects: the text form
// (class name and the property stream as description text) and the binary form (class name,
// size and the property stream).
#pragma once

#include "platform/vcl/streams.h"
#include "platform/vcl/typinfo.h"

#include <memory>
#include <string_view>
#include <vector>

namespace vo {

class TRvSkinObject;

// Deeper trees are malformed.
inline constexpr int kMaxObjectDepth = 64;

void RegisterSkinObject(const vcl::TMetaClass& objectClass);
// Exact, case-sensitive class name; null when not registered.
[[nodiscard]] const vcl::TMetaClass* GetSkinObjectClass(std::string_view className);
// The registered classes in registration order.
[[nodiscard]] const std::vector<const vcl::TMetaClass*>& RegObjects();

// A record whose class is registered under neither its name nor the name with "Rv" as its
// second and third characters is skipped: nothing is made and the stream stands after it.
// Without an owner the caller owns the object; with one, the owner does.
void SaveSkinObject(vcl::TStream& stream, TRvSkinObject& object);
[[nodiscard]] std::unique_ptr<TRvSkinObject> LoadSkinObject(vcl::TStream& stream);
TRvSkinObject* LoadSkinObject(vcl::TStream& stream, TRvSkinObject& owner);
void SaveSkinObjectBinary(vcl::TStream& stream, TRvSkinObject& object);
[[nodiscard]] std::unique_ptr<TRvSkinObject> LoadSkinObjectBinary(vcl::TStream& stream);
TRvSkinObject* LoadSkinObjectBinary(vcl::TStream& stream, TRvSkinObject& owner);

// The binary property stream of one object ("TPF0", class, name, properties, end marks).
void WriteObjectProperties(vcl::TStream& stream, TRvSkinObject& object);
void ReadObjectProperties(vcl::TCustomMemoryStream& stream, TRvSkinObject& object);

// The "Objects" property: count word and the children's records.
void ReadObjectList(vcl::TStream& stream, TRvSkinObject& parent);
void WriteObjectList(vcl::TStream& stream, TRvSkinObject& parent);

} // namespace vo
