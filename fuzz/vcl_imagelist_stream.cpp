// Reads arbitrary bytes as the stored images of a TImageList; a list that loads is written and
// read again, which must give the same bytes.
#include "platform/vcl/imglist.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vcl::TMemoryStream input;
    if (size > 0) {
        input.WriteBuffer(data, static_cast<std::int64_t>(size));
    }
    input.SetPosition(0);
    vcl::TImageList list(nullptr);
    try {
        list.ReadData(input);
    } catch (const vcl::EReadError&) {
        if (list.Count() != 0) {
            std::abort();
        }
        return 0;
    }
    vcl::TBitmap target;
    target.SetSize(4, 4);
    for (int i = 0; i < list.Count() && i < 4; ++i) {
        list.Draw(target.Canvas(), 0, 0, i, i % 2 == 0);
    }
    vcl::TMemoryStream first;
    list.WriteData(first);
    first.SetPosition(0);
    vcl::TImageList again(nullptr);
    again.ReadData(first);
    vcl::TMemoryStream second;
    again.WriteData(second);
    if (first.Size() != second.Size() ||
        std::memcmp(first.Memory(), second.Memory(), static_cast<std::size_t>(first.Size())) != 0) {
        std::abort();
    }
    return 0;
}
