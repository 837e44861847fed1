// Stored descriptions of a skinned push button, in the text form: whatever values they give
// (kinds, glyph cell counts, spacings, glyph pixels) must read into a button whose layout can be
// asked for, or end in a vcl::Exception; never a crash, hang or huge allocation.
#include "platform/vcl/filer.h"
#include "platform/vcl/object_text.h"
#include "skin/controls/Vo_controls.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        vo::RegisterControlClasses();
        return true;
    }();
    (void)registered;
    try {
        const std::vector<std::uint8_t> binary =
            vcl::ObjectTextToBinary(std::string(reinterpret_cast<const char*>(data), size));
        vcl::TMemoryStream stream;
        stream.WriteBuffer(binary.data(), static_cast<std::int64_t>(binary.size()));
        stream.SetPosition(0);
        vo::TVoButton button(nullptr);
        vcl::ReadComponentRes(stream, button);
        (void)button.GetCaptionRect();
        (void)button.GetGlyphRect();
    } catch (const vcl::Exception&) {
    }
    return 0;
}
