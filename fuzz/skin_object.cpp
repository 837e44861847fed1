// Reads arbitrary bytes as one stored skin object: after the first byte, a binary record when
// that byte is even, a text record when it is odd. An object that loads is written as a binary
// record and read back twice; the second and third writings must agree (the first may differ:
// an empty string is not written, so it reads back as the property's default).
#include "platform/vcl/streams.h"
#include "platform/vcl/sysutils.h"
#include "skin/rv3/Theme_rv3objects.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

std::vector<std::uint8_t> SaveBinary(vo::TRvSkinObject& object) {
    vcl::TMemoryStream stream;
    vo::SaveSkinObjectBinary(stream, object);
    return {stream.Bytes().begin(), stream.Bytes().end()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    vo::TRvSpanStream input(data + 1, static_cast<std::int64_t>(size - 1));
    std::unique_ptr<vo::TRvSkinObject> object;
    try {
        object = data[0] % 2 == 0 ? vo::LoadSkinObjectBinary(input) : vo::LoadSkinObject(input);
    } catch (const vcl::Exception&) {
        return 0;
    }
    if (object == nullptr) {
        return 0;
    }
    const std::vector<std::uint8_t> first = SaveBinary(*object);
    vo::TRvSpanStream firstStream(first);
    std::unique_ptr<vo::TRvSkinObject> reloaded = vo::LoadSkinObjectBinary(firstStream);
    if (reloaded == nullptr) {
        std::abort();
    }
    const std::vector<std::uint8_t> second = SaveBinary(*reloaded);
    vo::TRvSpanStream secondStream(second);
    std::unique_ptr<vo::TRvSkinObject> again = vo::LoadSkinObjectBinary(secondStream);
    if (again == nullptr || SaveBinary(*again) != second) {
        std::abort();
    }
    return 0;
}
