// aqua-art OUTDIR [--scale N] [--contact-sheet FILE]: writes every image of the "Aqua" skin as a
// PNG into OUTDIR, named as the skin compiler looks for it (the image's name, with ".png" appended
// unless it ends in ".png"), drawn at N times its size (1 to 4, 1 by default), and optionally one
// enlarged sheet of them all.
#include "skins/aqua/art/aqua_images.h"
#include "skins/aqua/art/contact_sheet.h"
#include "tools/skin-compiler/folder_error.h"
#include "tools/skin-compiler/image_files.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

constexpr int kMaxScale = 4;

int Usage() {
    std::fprintf(stderr, "usage: aqua-art OUTDIR [--scale N] [--contact-sheet FILE]\n");
    return 2;
}

struct TOptions {
    std::filesystem::path outDir;
    int scale = 1;
    std::string contactSheet;
};

bool ParseScale(std::string_view text, int& scale) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
    return error == std::errc() && end == text.data() + text.size() && scale >= 1 &&
           scale <= kMaxScale;
}

bool ParseOptions(int argc, char** argv, TOptions& options) {
    if (argc < 2) {
        return false;
    }
    options.outDir = argv[1];
    for (int i = 2; i < argc; i += 2) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc) {
            return false;
        }
        if (option == "--scale") {
            if (!ParseScale(argv[i + 1], options.scale)) {
                std::fprintf(stderr, "aqua-art: the scale is a whole number from 1 to %d, not %s\n",
                             kMaxScale, argv[i + 1]);
                return false;
            }
        } else if (option == "--contact-sheet") {
            options.contactSheet = argv[i + 1];
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    TOptions options;
    if (!ParseOptions(argc, argv, options)) {
        return Usage();
    }
    std::error_code error;
    std::filesystem::create_directories(options.outDir, error);
    try {
        const aqua_art::TSkinImages images = aqua_art::MakeAquaImages(options.scale);
        for (const aqua_art::TSkinImage& image : images) {
            skin_compiler::WritePngFile(*image.bitmap,
                                        options.outDir / skin_compiler::ImageFileName(image.name));
        }
        if (!options.contactSheet.empty()) {
            skin_compiler::WritePngFile(*aqua_art::ContactSheet(images, 3), options.contactSheet);
        }
    } catch (const vcl::Exception& e) {
        std::fprintf(stderr, "aqua-art: %s\n", e.what());
        return 1;
    }
    return 0;
}
