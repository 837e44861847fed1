// aqua-art OUTDIR [--contact-sheet FILE]: writes every image of the "Aqua" skin as a PNG into
// OUTDIR, named as the skin compiler looks for it (the image's name, with ".png" appended unless
// it ends in ".png"), and optionally one enlarged sheet of them all.
#include "skins/aqua/art/aqua_images.h"
#include "skins/aqua/art/contact_sheet.h"
#include "tools/skin-compiler/folder_error.h"
#include "tools/skin-compiler/image_files.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: aqua-art OUTDIR [--contact-sheet FILE]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--contact-sheet")) {
        return Usage();
    }
    const std::filesystem::path outDir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    try {
        const aqua_art::TSkinImages images = aqua_art::MakeAquaImages();
        for (const aqua_art::TSkinImage& image : images) {
            skin_compiler::WritePngFile(*image.Bitmap,
                                        outDir / skin_compiler::ImageFileName(image.Name));
        }
        if (argc == 4) {
            skin_compiler::WritePngFile(*aqua_art::ContactSheet(images, 3), argv[3]);
        }
    } catch (const vcl::Exception& e) {
        std::fprintf(stderr, "aqua-art: %s\n", e.what());
        return 1;
    }
    return 0;
}
