#include "tools/skin-compiler/compiler.h"

#include "skin/rv3/Theme_rv3objects.h"
#include "skin/rv3/payload.h"
#include "tools/skin-compiler/skin_folder.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <span>

namespace skin_compiler {
namespace {

// Art is drawn by code at whole-number scales; more than 4 is no screen anyone has.
constexpr int kMaxScale = 4;

std::optional<int> ParseScale(const std::string& text) {
    int scale = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
    if (error != std::errc() || end != text.data() + text.size() || scale < 1 ||
        scale > kMaxScale) {
        return std::nullopt;
    }
    return scale;
}

// Writes beside the target and renames, so that a failed build leaves no partial file.
void WriteFileWhole(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw vcl::EFCreateError("Cannot write " + path.string());
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw vcl::EFCreateError("Cannot write " + path.string());
    }
}

// Readers of the standard payload turn pixels near magenta and near (127, 0, 127) into the colour
// key and work out both flags themselves; the file holds what they will see, so that it unpacks
// and builds again to the same bytes. The maximum payload stores pixels and flags as they are;
// an image marked transparent there gets the same keying, keeping its flags.
void KeyImages(vo::TRvSkinSource& source, bool flagsStored) {
    for (int i = 0; i < source.Bitmaps().Count(); ++i) {
        vo::TvoBitmap& image = *source.Bitmaps().GetImage(i);
        if (flagsStored && !image.Transparent()) {
            continue;
        }
        const bool alphaBlend = image.AlphaBlend();
        vo::NormaliseRawImage(image);
        if (flagsStored) {
            image.SetTransparent(true);
            image.SetAlphaBlend(alphaBlend);
        }
    }
}

int Build(const std::string& folder, const std::string& output, int scale, std::ostream& errors) {
    const vo::TRvSkinFilterClass* filterClass = vo::GetFilterByFileName(output);
    if (filterClass == nullptr) {
        errors << kUsage;
        return kExitUsage;
    }
    try {
        vo::TRvSkinSource source(nullptr);
        ReadSkinFolder(folder, source, scale);
        KeyImages(source, filterClass == &vo::TRvSkinFilterMaxCompression::StaticClass());
        std::unique_ptr<vo::TRvSkinFilter> filter = filterClass->NewFilter();
        filter->SetSkinSource(&source);
        vcl::TMemoryStream bytes;
        filter->WriteSkin(bytes);
        WriteFileWhole(output, bytes.Bytes());
    } catch (const vcl::Exception& e) {
        errors << "skin-compiler: " << e.what() << "\n";
        return kExitRefused;
    }
    return 0;
}

int Unpack(const std::string& file, const std::string& folder, std::ostream& errors) {
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            throw vcl::EFOpenError("Cannot open file \"" + file + "\"");
        }
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        vo::TRvSpanStream stream(bytes);
        // The sign decides; an unsigned uncompressed payload is known by its extension only.
        const vo::TRvSkinFilterClass* filterClass = vo::GetThemeFilterBySign(stream);
        if (filterClass == nullptr) {
            filterClass = vo::GetFilterByFileName(file);
        }
        if (filterClass == nullptr) {
            throw vcl::EReadError("No skin filter knows the file's sign or its extension");
        }
        // Read through the filter alone: loading a source also marks client objects unmasked,
        // which would change what a rebuild writes.
        vo::TRvSkinSource source(nullptr);
        std::unique_ptr<vo::TRvSkinFilter> filter = filterClass->NewFilter();
        filter->SetSkinSource(&source);
        filter->ReadSkin(stream);
        WriteSkinFolder(source, folder);
    } catch (const vcl::Exception& e) {
        errors << "skin-compiler: " << file << ": " << e.what() << "\n";
        return kExitRefused;
    } catch (const std::bad_alloc&) {
        errors << "skin-compiler: " << file << ": out of memory\n";
        return kExitRefused;
    }
    return 0;
}

} // namespace

int RunCompiler(const std::vector<std::string>& args, std::ostream& errors) {
    if (args.size() == 3 && args[0] == "build") {
        return Build(args[1], args[2], 1, errors);
    }
    if (args.size() == 5 && args[0] == "build" && args[1] == "--scale") {
        const std::optional<int> scale = ParseScale(args[2]);
        if (!scale) {
            errors << "skin-compiler: --scale takes a whole number from 1 to " << kMaxScale
                   << ", not \"" << args[2] << "\"\n";
            return kExitUsage;
        }
        return Build(args[3], args[4], *scale, errors);
    }
    if (args.size() == 3 && args[0] == "unpack") {
        return Unpack(args[1], args[2], errors);
    }
    errors << kUsage;
    return kExitUsage;
}

} // namespace skin_compiler
