// Reads arbitrary text as one file of a skin folder: objects.txt when the first byte is 0 modulo
// 3, tables.txt when it is 1, images.txt when it is 2. A refusal to read is the product working;
// what reads must be written back (what the compiler builds, its unpacking writes) and read
// again, and the second writing must equal the first.
#include "skin/rv3/Theme_rv3objects.h"
#include "tools/skin-compiler/image_files.h"
#include "tools/skin-compiler/object_tree_text.h"
#include "tools/skin-compiler/table_text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "skin_folder_text: %s\n", why.c_str());
    std::abort();
}

template <class Read, class Write>
void ReadWriteTwice(const std::string& text, Read read, Write write) {
    vo::TRvSkinSource first(nullptr);
    try {
        read(text, first);
    } catch (const vcl::Exception&) {
        return;
    }
    std::string written;
    try {
        written = write(first);
        vo::TRvSkinSource second(nullptr);
        read(written, second);
        if (write(second) != written) {
            Fail("the second writing differs from the first");
        }
    } catch (const vcl::Exception& e) {
        Fail(std::string("what was read cannot be written back and read again: ") + e.what());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
    case 0:
        ReadWriteTwice(
            text,
            [](const std::string& t, vo::TRvSkinSource& s) {
                skin_compiler::ReadObjectTreeText(t, "objects.txt", s);
            },
            [](const vo::TRvSkinSource& s) { return skin_compiler::ObjectTreeText(s); });
        break;
    case 1:
        ReadWriteTwice(
            text,
            [](const std::string& t, vo::TRvSkinSource& s) {
                skin_compiler::ReadTablesText(t, "tables.txt", s);
            },
            [](vo::TRvSkinSource& s) { return skin_compiler::TablesText(s); });
        break;
    default:
        try {
            static_cast<void>(skin_compiler::ReadImageListText(text, "images.txt"));
        } catch (const vcl::Exception&) {
        }
        break;
    }
    return 0;
}
