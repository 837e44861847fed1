// Loading a skin of the embedded skin's size (about 60 KB compressed, 43 images, 23 top-level
// and 115 objects in all) with TRvSkinSource::LoadFromStream, including every object's
// AfterLoad, against inflating its payload with zlib alone. Both run in the same process; the
// goal is a load that takes at most twice the inflation.
#include "skin/rv3/Theme_rv3objects.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vo;

// Bands of flat colour with a little noise: about as compressible as drawn skin images.
std::unique_ptr<TvoBitmap> MakeImage(int index, int width, int height) {
    // Seeds differ per image because the start value is multiplied by index + 1; each pixel then
    // advances the seed with a linear congruential step, so the same index always gives the same
    // pixels.
    auto bitmap = std::make_unique<TvoBitmap>();
    bitmap->SetName("image" + std::to_string(index) + (index % 5 == 0 ? ".png" : ".bmp"));
    bitmap->SetSize(width, height);
    std::uint32_t seed = 2166136261u * static_cast<std::uint32_t>(index + 1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // Noise is only added in every sixteenth column and is seed >> 29, a value from 0 to
            // 7; the other columns stay flat, which keeps the data close to drawn skin images in
            // compressibility.
            const auto noise = x % 16 == 0 ? static_cast<int>(seed >> 29) : 0;
            // Red steps by 24 every 8 columns: at x = 8 it is 24, at x = 88 it is 264 & 0xFF = 8.
            const int r = (x / 8 * 24 + noise) & 0xFF;
            const int g = (y / 4 * 24) & 0xFF;
            const int b = (index * 37 + noise) & 0xFF;
            // Only every fifth image (the .png ones) gets varying alpha, stepping by 40 every 8
            // columns and wrapping: at x = 56 it is 280 & 0xFF = 24.
            const int a = index % 5 == 0 ? (x / 8 * 40) & 0xFF : 255;
            bitmap->SetPixel(x, y, static_cast<TvoColor>(a << 24 | r << 16 | g << 8 | b));
        }
    }
    bitmap->CheckingTransparent(voTransparentVar);
    bitmap->CheckingAlphaBlend();
    return bitmap;
}

void AddReference(TRvBitmapLink& link, int image, int width, int height) {
    // Builds the same name MakeImage gives to image number `image`, so the link names one of the
    // 43 bitmaps added to the source.
    link.SetName("image" + std::to_string(image) + (image % 5 == 0 ? ".png" : ".bmp"));
    link.SetRect({0, 0, width, height});
}

std::vector<std::uint8_t> MakeSkinBytes() {
    TRvSkinSource source(nullptr);
    source.SetSkinName("Bench");
    const int sizes[][2] = {{357, 24}, {12, 12}, {230, 22}, {16, 256}, {75, 23}, {60, 30}};
    for (int i = 0; i < 43; ++i) {
        // The six sizes repeat by index modulo 6, so image 6 has the same size as image 0.
        const auto& size = sizes[i % 6];
        source.Bitmaps().Add(MakeImage(i, size[0], size[1]));
    }
    int image = 0;
    // Each top-level object takes 5 image references (its own and two per button) and holds 5
    // objects (itself, two buttons, two texts), so 23 of them give 115 objects; the image counter
    // wraps modulo 43.
    for (int top = 0; top < 23; ++top) {
        auto root = std::make_unique<TRvBitmapObject>(nullptr);
        root->SetName("Top" + std::to_string(top));
        root->SetBoundsRect({0, 0, 300, 250});
        AddReference(*root->Bitmap(), image++ % 43, 12, 12);
        root->SetMarginLeft(4);
        root->SetMarginTop(4);
        root->SetMarginRight(4);
        root->SetMarginBottom(4);
        for (int child = 0; child < 2; ++child) {
            auto* button = new TRvButtonObject(root.get()); // owned by the root
            button->SetName("Child" + std::to_string(child));
            button->SetAlign(child % 2 == 0 ? saTop : saClient);
            AddReference(*button->Bitmap(), image++ % 43, 16, 16);
            AddReference(*button->BitmapHot(), image++ % 43, 16, 16);
            auto* text = new TRvTextObject(button); // owned by the button
            text->SetName("Text");
            text->SetAlign(saClient);
        }
        source.Add(std::move(root));
    }
    vcl::TMemoryStream stream;
    std::unique_ptr<TRvSkinFilter> filter = TRvSkinFilterMaxCompression::StaticClass().NewFilter();
    filter->SetSkinSource(&source);
    filter->WriteSkin(stream);
    return {stream.Bytes().begin(), stream.Bytes().end()};
}

const std::vector<std::uint8_t>& SkinBytes() {
    // The skin is built on the first call only, so neither benchmark times building it and both
    // read the same bytes.
    static const std::vector<std::uint8_t> bytes = MakeSkinBytes();
    return bytes;
}

void BM_LoadFromStream(benchmark::State& state) {
    const std::vector<std::uint8_t>& bytes = SkinBytes();
    for (auto _ : state) {
        // A new source each iteration, so every load starts from an empty skin.
        TRvSkinSource source(nullptr);
        TRvSpanStream stream(bytes);
        source.LoadFromStream(stream);
        benchmark::DoNotOptimize(source.GetCount());
    }
    state.counters["compressed_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_LoadFromStream)->Unit(benchmark::kMicrosecond);

// The payload after the sign and "QMLZ", inflated in 8192-byte pieces into one buffer.
void BM_BareInflate(benchmark::State& state) {
    const std::vector<std::uint8_t>& bytes = SkinBytes();
    // One 64 MiB output buffer, allocated once outside the timed loop.
    std::vector<std::uint8_t> out(std::size_t{64} << 20);
    std::size_t total = 0;
    for (auto _ : state) {
        z_stream z{};
        // Window bits 15 makes zlib expect a zlib-wrapped stream rather than raw deflate or gzip.
        inflateInit2(&z, 15);
        z.next_in = const_cast<Bytef*>(bytes.data() + 9);
        z.avail_in = static_cast<uInt>(bytes.size() - 9);
        total = 0;
        int status = Z_OK;
        // Each pass hands inflate the next 8192 bytes of the buffer, right after the output so
        // far; the loop ends on Z_STREAM_END or any other status besides Z_OK.
        while (status == Z_OK) {
            z.next_out = out.data() + total;
            z.avail_out = 8192;
            status = inflate(&z, Z_NO_FLUSH);
            total += 8192 - z.avail_out;
        }
        inflateEnd(&z);
        benchmark::DoNotOptimize(out.data());
    }
    // The counter uses the total from the last iteration.
    state.counters["payload_bytes"] = static_cast<double>(total);
}
BENCHMARK(BM_BareInflate)->Unit(benchmark::kMicrosecond);

} // namespace
