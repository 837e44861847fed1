/*
 * Reads and writes the image side of a skin folder. images.txt lines become name and flag entries,
 * and a skin's image list becomes such lines again, with the same name checks both ways so that a
 * written list reads back. Each name maps to one PNG file, and two names may not reach the same
 * file once letter case is ignored. PNG files go through libpng's simplified API as BGRA pixels,
 * and the size limits are checked before any pixel memory is allocated.
 */
#include "tools/skin-compiler/image_files.h"

#include "skin/bitmap/Vo_bitmap.h"
#include "tools/skin-compiler/case_fold.h"
#include "tools/skin-compiler/folder_error.h"
#include "tools/skin-compiler/line_ends.h"

#include <png.h>

#include <algorithm>
#include <set>

namespace skin_compiler {
namespace {

constexpr char kPngSuffix[] = ".png";
// Far beyond any skin image; keeps a hostile header from asking for gigabytes.
constexpr png_uint_32 kMaxImageSide = 16384;
// The limit is 2^24 pixels, so a side near 16384 passes only if the other side is short: 8192 x
// 2048 is exactly the limit and passes, while 16384 x 1025 is refused.
constexpr std::uint64_t kMaxImagePixels = std::uint64_t{1} << 24;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Why `name` cannot name an image file in the folder, or empty when it can.
std::string NameProblem(const std::string& name) {
    if (name.empty()) {
        return "image name missing";
    }
    // ReadImageListText trims blanks from both ends of a name, so a name with an outer blank would
    // not come back from the list it was written to. Blanks inside a name are kept, because the
    // flags are taken from the end of the line.
    if (IsBlank(name.front()) || IsBlank(name.back())) {
        return "image name \"" + name + "\" starts or ends with a blank";
    }
    if (name == "." || name == "..") {
        return "image name \"" + name + "\" names a folder";
    }
    for (const char c : name) {
        // A separator would turn the name into a path, and a control character cannot stay on one
        // line of images.txt. The cast makes bytes above 127 count as ordinary characters.
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32) {
            return "image name \"" + name + "\" holds a path separator or a control character";
        }
    }
    return {};
}

bool ReadFlag(std::string_view word, bool& flag) {
    // Only the single characters 0 and 1 are flags. "01", "true" or an empty word leave `flag`
    // unchanged and answer false.
    if (word == "0" || word == "1") {
        flag = word == "1";
        return true;
    }
    return false;
}

// The last blank-separated word of `line`, taken off it.
std::string_view TakeLastWord(std::string_view& line) {
    while (!line.empty() && IsBlank(line.back())) {
        line.remove_suffix(1);
    }
    // For "glow 1 0" this answers "0" and leaves "glow 1 "; the next call skips the trailing
    // blank. A one-word line answers that word and leaves nothing, so the following call answers
    // an empty word.
    std::size_t start = line.size();
    while (start > 0 && !IsBlank(line[start - 1])) {
        --start;
    }
    const std::string_view word = line.substr(start);
    line.remove_suffix(word.size());
    return word;
}

} // namespace

std::string ImageFileName(const std::string& imageName) {
    // sizeof counts the terminating zero, so suffix is 4. The test ignores case: "Glow.PNG" is
    // kept as it is, and "glow" becomes "glow.png".
    const std::size_t suffix = sizeof kPngSuffix - 1;
    if (imageName.size() >= suffix &&
        CaseFolded(imageName.substr(imageName.size() - suffix)) == kPngSuffix) {
        return imageName;
    }
    return imageName + kPngSuffix;
}

std::vector<TImageEntry> ReadImageListText(const std::string& text, const std::string& fileName) {
    std::vector<TImageEntry> entries;
    std::set<std::string> names;
    std::set<std::string> files;
    std::string_view rest = text;
    // Blank lines are skipped but still counted, so messages give the line number an editor shows.
    for (int number = 1; !rest.empty(); ++number) {
        std::string_view line = TakeLine(rest);
        RefuseStrayCarriageReturn(line, number, fileName);
        if (std::ranges::all_of(line, IsBlank)) {
            continue;
        }
        const std::string where = "line " + std::to_string(number) + ": ";
        TImageEntry entry;
        // The flags come off the end, alpha-blend last, so everything before them is the name,
        // inner blanks included: "big glow 1 0" gives the name "big glow".
        const std::string_view alpha = TakeLastWord(line);
        const std::string_view transparent = TakeLastWord(line);
        if (!ReadFlag(transparent, entry.transparent) || !ReadFlag(alpha, entry.alphaBlend)) {
            throw ESkinFolderError(fileName, {}, {},
                                   where + "\"name transparent alpha-blend\" expected, the "
                                           "flags 0 or 1");
        }
        // TakeLastWord leaves the blank before the flags on the line, and leading blanks were
        // never taken, so both are trimmed here.
        while (!line.empty() && IsBlank(line.back())) {
            line.remove_suffix(1);
        }
        while (!line.empty() && IsBlank(line.front())) {
            line.remove_prefix(1);
        }
        entry.name = std::string(line);
        if (const std::string problem = NameProblem(entry.name); !problem.empty()) {
            throw ESkinFolderError(fileName, {}, {}, where + problem);
        }
        // Skin lookups ignore letter case, so names that differ only in case are one image.
        if (!names.insert(CaseFolded(entry.name)).second) {
            throw ESkinFolderError(fileName, {}, {},
                                   where + "image \"" + entry.name + "\" listed twice");
        }
        // Distinct names can still share a file: "glow" and "Glow.png" differ as names, but both
        // fold to the file "glow.png".
        if (!files.insert(CaseFolded(ImageFileName(entry.name))).second) {
            throw ESkinFolderError(fileName, {}, {},
                                   where + "image \"" + entry.name + "\" shares the file " +
                                       ImageFileName(entry.name) + " with another image");
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string ImageListText(const vo::TvoBitmapList& images) {
    std::string text;
    std::set<std::string> files;
    for (int i = 0; i < images.Count(); ++i) {
        const vo::TvoBitmap& image = *images.GetImage(i);
        if (const std::string problem = NameProblem(image.Name()); !problem.empty()) {
            throw vcl::EWriteError("Image " + std::to_string(i) + ": " + problem);
        }
        // Names equal up to case give the same folded file name, so this one check also refuses
        // duplicate names.
        if (!files.insert(CaseFolded(ImageFileName(image.Name()))).second) {
            throw vcl::EWriteError("Image \"" + image.Name() + "\" shares the file " +
                                   ImageFileName(image.Name()) + " with another image");
        }
        // Each line holds the name, the transparent flag and the alpha-blend flag, the layout that
        // ReadImageListText takes apart from the end.
        text += image.Name() + " " + (image.Transparent() ? "1" : "0") + " " +
                (image.AlphaBlend() ? "1" : "0") + "\n";
    }
    return text;
}

std::unique_ptr<vo::TvoBitmap> ReadPngFile(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Only the header is read here, so width and height are known and checked before any pixel
    // memory is taken.
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        throw ESkinFolderError(path.string(), {}, {},
                               std::string("cannot be read: ") + image.message);
    }
    if (image.width > kMaxImageSide || image.height > kMaxImageSide ||
        std::uint64_t{image.width} * image.height > kMaxImagePixels) {
        // The read begun above holds libpng memory, so it is released before the refusal is
        // thrown.
        png_image_free(&image);
        throw ESkinFolderError(path.string(), {}, {},
                               "image of " + std::to_string(image.width) + " x " +
                                   std::to_string(image.height) +
                                   " is larger than a skin image may be");
    }
    // Setting the format before finishing makes libpng deliver every PNG colour type as four bytes
    // per pixel in blue, green, red, alpha order. The row stride of 0 below means rows lie packed,
    // width x 4 bytes apart.
    image.format = PNG_FORMAT_BGRA;
    auto bitmap = std::make_unique<vo::TvoBitmap>();
    bitmap->SetSize(static_cast<int>(image.width), static_cast<int>(image.height));
    if (png_image_finish_read(&image, nullptr, bitmap->Bits(), 0, nullptr) == 0) {
        const std::string message = image.message;
        png_image_free(&image);
        throw ESkinFolderError(path.string(), {}, {}, "cannot be read: " + message);
    }
    return bitmap;
}

void WritePngFile(const vo::TvoBitmap& bitmap, const std::filesystem::path& path) {
    // A PNG needs at least one pixel each way, and the casts below to unsigned sizes rely on both
    // sides being positive.
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0) {
        throw ESkinFolderError(path.string(), {}, {}, "an empty image has no PNG form");
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.Width());
    image.height = static_cast<png_uint_32>(bitmap.Height());
    image.format = PNG_FORMAT_BGRA;
    // No conversion to 8 bits, a packed row stride and no colour map: the pixels go out in the
    // same BGRA layout that ReadPngFile asks for.
    const int written = png_image_write_to_file(&image, path.c_str(), 0, bitmap.Bits(), 0, nullptr);
    // The message is taken before png_image_free whether the write failed or not, and it is used
    // only on failure.
    const std::string message = image.message;
    png_image_free(&image);
    if (written == 0) {
        throw ESkinFolderError(path.string(), {}, {}, "cannot be written: " + message);
    }
}

} // namespace skin_compiler
