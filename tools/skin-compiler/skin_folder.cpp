/*
 * Reads a skin from a folder of text files and one PNG per image, and writes one back.
 * ReadSkinFolder fills the source in a fixed order: header, images, objects, scaling, reference
 * checks, binding, then tables. The object tree must be read and scaled before its rectangles can
 * be checked against the images loaded just before it. WriteSkinFolder renders all four texts
 * before it creates anything. It then writes the header, the image list, the PNGs, the objects and
 * the tables.
 */
#include "tools/skin-compiler/skin_folder.h"

#include "skin/rv3/skin_scaling.h"
#include "skin/rv3/skin_source.h"
#include "tools/skin-compiler/folder_error.h"
#include "tools/skin-compiler/image_files.h"
#include "tools/skin-compiler/object_tree_text.h"
#include "tools/skin-compiler/reference_checks.h"
#include "tools/skin-compiler/table_text.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace skin_compiler {
namespace {

std::string ReadTextFile(const std::filesystem::path& path) {
    // The file is opened in binary mode so the parsers get its bytes with line endings
    // untranslated. A failed open is reported against the file's path with errno's message.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ESkinFolderError(path.string(), {}, {},
                               std::string("cannot be opened: ") + std::strerror(errno));
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteTextFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // The stream is closed before it is tested, so a failure of the final flush also counts as a
    // failed write.
    out.close();
    if (!out) {
        throw vcl::EFCreateError("Cannot write " + path.string());
    }
}

void ReadImages(const std::filesystem::path& folder, vo::TRvSkinSource& source) {
    const std::filesystem::path listPath = folder / kImagesFile;
    for (const TImageEntry& entry : ReadImageListText(ReadTextFile(listPath), listPath.string())) {
        // Images are added in the order images.txt lists them. Each entry's name both locates its
        // PNG and becomes the image's name.
        std::unique_ptr<vo::TvoBitmap> image = ReadPngFile(folder / ImageFileName(entry.name));
        image->SetName(entry.name);
        image->SetTransparent(entry.transparent);
        image->SetAlphaBlend(entry.alphaBlend);
        source.Bitmaps().Add(std::move(image));
    }
}

} // namespace

void ReadSkinFolder(const std::filesystem::path& folder, vo::TRvSkinSource& source, int scale) {
    const std::filesystem::path header = folder / kHeaderFile;
    ReadHeaderText(ReadTextFile(header), header.string(), source);
    ReadImages(folder, source);
    const std::filesystem::path objects = folder / kObjectsFile;
    ReadObjectTreeText(ReadTextFile(objects), objects.string(), source);
    // With scale 2, every object coordinate, size and margin is doubled, so a margin of 4 becomes
    // 8 before it is compared with a rectangle of the larger image.
    vo::ScaleSkinGeometry(source, {.numerator = scale, .denominator = 1});
    CheckImageReferences(source, objects.string());
    // Bound as readers bind them, so that a reference takes its image's spelling of the name.
    for (int i = 0; i < source.GetCount(); ++i) {
        source.GetObject(i)->SetBitmaps(&source.Bitmaps());
        // Binding runs only after the reference check, so every non-empty image name an object
        // uses is already known to be in the list.
        source.GetObject(i)->AfterLoad();
    }
    const std::filesystem::path tables = folder / kTablesFile;
    ReadTablesText(ReadTextFile(tables), tables.string(), source);
}

void WriteSkinFolder(vo::TRvSkinSource& source, const std::filesystem::path& folder) {
    // Everything that can be refused is made before the first file is touched.
    const std::string header = HeaderText(source);
    const std::string images = ImageListText(source.Bitmaps());
    const std::string objects = ObjectTreeText(source);
    const std::string tables = TablesText(source);
    std::error_code error;
    // The error_code overload reports failure without throwing, and the failure is turned into
    // EFCreateError with the system's message.
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw vcl::EFCreateError("Cannot create the folder " + folder.string() + ": " +
                                 error.message());
    }
    WriteTextFile(folder / kHeaderFile, header);
    WriteTextFile(folder / kImagesFile, images);
    for (int i = 0; i < source.Bitmaps().Count(); ++i) {
        const vo::TvoBitmap& image = *source.Bitmaps().GetImage(i);
        WritePngFile(image, folder / ImageFileName(image.Name()));
    }
    WriteTextFile(folder / kObjectsFile, objects);
    WriteTextFile(folder / kTablesFile, tables);
}

} // namespace skin_compiler
