// Reads arbitrary bytes as an icon file into a TIcon; an icon that loads is drawn and saved, and
// the saved file must load again at the same size.
#include "platform/vcl/graphics.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vcl::TMemoryStream input;
    if (size > 0) {
        input.WriteBuffer(data, static_cast<std::int64_t>(size));
    }
    input.SetPosition(0);
    vcl::TIcon icon;
    try {
        icon.LoadFromStream(input);
    } catch (const vcl::EReadError&) {
        if (!icon.Empty()) {
            std::abort();
        }
        return 0;
    }
    vcl::TBitmap target;
    target.SetSize(8, 8);
    target.Canvas()->Draw(-1, -1, &icon);
    vcl::TMemoryStream output;
    icon.SaveToStream(output);
    output.SetPosition(0);
    vcl::TIcon again;
    again.LoadFromStream(output);
    if (again.Width() != icon.Width() || again.Height() != icon.Height()) {
        std::abort();
    }
    return 0;
}
