// Reads arbitrary bytes as a skin file. The first byte chooses how the rest arrives: 0 as a whole
// file (any sign, or none), 1 to 3 deflated behind the sign of the compressed, ultra or maximum
// filter and "QMLZ", 4 behind the uncompressed filter's sign. A skin that loads is saved with the
// maximum filter and loaded back twice; the second and third savings must agree (the first may
// differ: empty strings are not written and read back as defaults).
#include "platform/vcl/streams.h"
#include "platform/vcl/sysutils.h"
#include "skin/rv3/Theme_rv3objects.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

void Prepare(const std::uint8_t* data, std::size_t size, vcl::TMemoryStream& input) {
    const int mode = data[0] % 5;
    const auto* rest = data + 1;
    const auto restSize = static_cast<std::int64_t>(size - 1);
    static const char* const kSigns[] = {"", "_DCT", "_TCT", "_MCT", "_UCT"};
    if (mode != 0) {
        input.WriteBuffer(kSigns[mode], 4);
        input.WriteBuffer("\0", 1);
    }
    if (mode >= 1 && mode <= 3) {
        input.WriteBuffer("QMLZ", 4);
        vo::TRvCompressionStream deflated(input, 1);
        deflated.WriteBuffer(rest, restSize);
        deflated.Finish();
    } else {
        input.WriteBuffer(rest, restSize);
    }
    input.SetPosition(0);
}

std::vector<std::uint8_t> SaveMaximum(vo::TRvSkinSource& source) {
    vcl::TMemoryStream stream;
    std::unique_ptr<vo::TRvSkinFilter> filter =
        vo::TRvSkinFilterMaxCompression::StaticClass().NewFilter();
    filter->SetSkinSource(&source);
    filter->WriteSkin(stream);
    return {stream.Bytes().begin(), stream.Bytes().end()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    vcl::TMemoryStream input;
    Prepare(data, size, input);
    vo::TRvSkinSource source(nullptr);
    try {
        source.LoadFromStream(input);
    } catch (const vcl::Exception&) {
        return 0;
    }
    const std::vector<std::uint8_t> first = SaveMaximum(source);
    vo::TRvSpanStream firstStream(first);
    vo::TRvSkinSource reloaded(nullptr);
    reloaded.LoadFromStream(firstStream);
    const std::vector<std::uint8_t> second = SaveMaximum(reloaded);
    vo::TRvSpanStream secondStream(second);
    vo::TRvSkinSource again(nullptr);
    again.LoadFromStream(secondStream);
    if (SaveMaximum(again) != second) {
        std::abort();
    }
    return 0;
}
