// Text stored descriptions: converted to the binary form. Whatever converts must convert back
// to text and again to the very same bytes; anything else must end in a vcl::Exception.
#include "platform/vcl/object_text.h"
#include "platform/vcl/sysutils.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::uint8_t> binary;
    try {
        binary = vcl::ObjectTextToBinary(text);
    } catch (const vcl::Exception&) {
        return 0;
    }
    const std::string again = vcl::ObjectBinaryToText(binary);
    if (vcl::ObjectTextToBinary(again) != binary) {
        std::fprintf(stderr, "text form does not convert back to the same bytes:\n%s\n",
                     again.c_str());
        std::abort();
    }
    return 0;
}
