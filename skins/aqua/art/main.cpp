// aqua-art OUTDIR [--contact-sheet FILE]: writes every image of the "Aqua" skin as a PNG into
// OUTDIR, named as the skin compiler looks for it (the image's name, with ".png" appended unless
// it ends in ".png"), and optionally one enlarged sheet of them all.
#include "skins/aqua/art/aqua_images.h"
#include "skins/aqua/art/contact_sheet.h"
#include "skins/aqua/art/png_output.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

bool EndsWithPng(const std::string& name) {
    return name.size() >= 4 && name.compare(name.size() - 4, 4, ".png") == 0;
}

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
    const aqua_art::TSkinImages images = aqua_art::MakeAquaImages();
    for (const aqua_art::TSkinImage& image : images) {
        const std::string file = EndsWithPng(image.Name) ? image.Name : image.Name + ".png";
        const std::string path = (outDir / file).string();
        if (!aqua_art::WritePng(*image.Bitmap, path)) {
            std::fprintf(stderr, "aqua-art: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    if (argc == 4 && !aqua_art::WritePng(*aqua_art::ContactSheet(images, 3), argv[3])) {
        std::fprintf(stderr, "aqua-art: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
