// Building a skin of the embedded skin's shape (43 images of its sizes, 23 top-level objects
// with 4 children each) from its folder through each filter: text parsing, PNG decoding,
// checks and the filter's writing. The counter "bytes" is the size of the file each filter
// writes.
#include "skin/rv3/Theme_rv3objects.h"
#include "tools/skin-compiler/compiler.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string ImageName(int index) {
    return "image" + std::to_string(index) + (index % 5 == 0 ? ".png" : ".bmp");
}

// Gradients with a soft highlight and, for every fifth image, partial alpha at the edges.
std::unique_ptr<vo::TvoBitmap> MakeGradient(int index, int width, int height) {
    auto bitmap = std::make_unique<vo::TvoBitmap>();
    bitmap->SetName(ImageName(index));
    bitmap->SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int shade = 255 - y * 96 / height;
            const int highlight = y < height / 3 ? 40 : 0;
            const int edge = std::min({x, y, width - 1 - x, height - 1 - y});
            const int alpha = index % 5 == 0 && edge < 2 ? 96 + edge * 64 : 255;
            const int r = std::min(255, shade / 3 + highlight);
            const int g = std::min(255, shade / 2 + highlight);
            const int b = std::min(255, shade + highlight / 2);
            bitmap->SetPixel(x, y, static_cast<vo::TvoColor>(alpha << 24 | r << 16 | g << 8 | b));
        }
    }
    bitmap->CheckingAlphaBlend();
    return bitmap;
}

// A scratch folder removed when the process ends.
struct TScratch {
    fs::path path = fs::temp_directory_path() / ("skin-compiler-bench-" + std::to_string(getpid()));
    TScratch() { fs::create_directories(path); }
    ~TScratch() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// The folder, made once by unpacking a skin the library writes.
const fs::path& Folder() {
    static const TScratch scratch;
    static const fs::path folder = [] {
        const fs::path& root = scratch.path;
        vo::TRvSkinSource source(nullptr);
        source.SetSkinName("Bench");
        const int sizes[][2] = {{357, 24}, {12, 12}, {230, 22}, {16, 256}, {75, 23}, {60, 30}};
        for (int i = 0; i < 43; ++i) {
            source.Bitmaps().Add(MakeGradient(i, sizes[i % 6][0], sizes[i % 6][1]));
        }
        int image = 0;
        for (int top = 0; top < 23; ++top) {
            auto root = std::make_unique<vo::TRvSkinObject>(nullptr);
            root->SetName("Top" + std::to_string(top));
            root->SetBoundsRect({0, 0, 300, 250});
            for (int child = 0; child < 4; ++child) {
                auto* button = new vo::TRvButtonObject(root.get()); // owned by the root
                button->SetName("Child" + std::to_string(child));
                button->SetAlign(child == 0 ? vo::saTop : vo::saClient);
                button->SetMarginLeft(4);
                button->SetMarginRight(4);
                button->Bitmap()->SetName(ImageName(image % 43));
                button->Bitmap()->SetRect({0, 0, 12, 12});
                button->BitmapHot()->SetName(ImageName((image + 1) % 43));
                button->BitmapHot()->SetRect({0, 0, 12, 12});
                image += 2;
            }
            source.Add(std::move(root));
        }
        source.SaveToFile((root / "bench.uskn").string());
        std::ostringstream errors;
        if (skin_compiler::RunCompiler(
                {"unpack", (root / "bench.uskn").string(), (root / "folder").string()}, errors) !=
            0) {
            throw std::runtime_error(errors.str());
        }
        return root / "folder";
    }();
    return folder;
}

void BuildSkin(benchmark::State& state, const char* extension) {
    const fs::path out = Folder().parent_path() / (std::string("built.") + extension);
    for (auto _ : state) {
        std::ostringstream errors;
        if (skin_compiler::RunCompiler({"build", Folder().string(), out.string()}, errors) != 0) {
            state.SkipWithError(errors.str().c_str());
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(out));
}

BENCHMARK_CAPTURE(BuildSkin, uskn, "uskn")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildSkin, dskn, "dskn")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildSkin, xskn, "xskn")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildSkin, mskn, "mskn")->Unit(benchmark::kMillisecond);

} // namespace
