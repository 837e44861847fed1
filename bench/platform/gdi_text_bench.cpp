// DrawText of a message pane: 40 lines of progress messages into a 400 x 600 DIB.
#include "platform/win/gdi/gdi.h"
#include "platform/win/text/text.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Forty lines, each ending in CRLF, whose block numbers run 0, 4000, ..., 156000.
std::string PaneText() {
    std::string text;
    for (int i = 0; i < 40; ++i) {
        text += "Writing block " + std::to_string(i * 4000) + " of 1048576 bytes, checksum OK";
        text += "\r\n";
    }
    return text;
}

struct Pane {
    Pane() {
        win::BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(win::BITMAPINFOHEADER);
        info.bmiHeader.biWidth = 400;
        // A negative height makes the DIB top-down, so row 0 is the top line, as in a window.
        info.bmiHeader.biHeight = -600;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        // The pixel pointer is not used; the bitmap is selected into a memory DC so that DrawText
        // writes into it.
        bitmap = win::CreateDIBSection(nullptr, &info, win::DIB_RGB_COLORS, &bits, nullptr, 0);
        dc = win::CreateCompatibleDC(nullptr);
        win::SelectObject(dc, reinterpret_cast<win::HGDIOBJ>(bitmap));
        // A negative height asks for a character height of 11 rather than a cell height.
        font = win::CreateFontA(-11, 0, 0, 0, win::FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Tahoma");
        win::SelectObject(dc, reinterpret_cast<win::HGDIOBJ>(font));
        // Text is drawn without filling its background, so only the glyphs are written.
        win::SetBkMode(dc, win::TRANSPARENT);
    }
    ~Pane() {
        win::DeleteDC(dc);
        win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(bitmap));
        win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(font));
    }
    win::HBITMAP bitmap = nullptr;
    win::HDC dc = nullptr;
    win::HFONT font = nullptr;
};

void BM_DrawTextPane(benchmark::State& state) {
    Pane pane;
    const std::string text = PaneText();
    const win::UINT format = static_cast<win::UINT>(state.range(0));
    for (auto _ : state) {
        // Reset each time because DT_CALCRECT writes the measured size back into the rectangle.
        win::RECT r{0, 0, 400, 600};
        benchmark::DoNotOptimize(
            win::DrawTextA(pane.dc, text.data(), static_cast<int>(text.size()), &r, format));
    }
}
// Wrapping and drawing, wrapping and measuring only without drawing, and drawing each line without
// wrapping.
BENCHMARK(BM_DrawTextPane)
    ->Arg(win::DT_WORDBREAK)
    ->Arg(win::DT_WORDBREAK | win::DT_CALCRECT)
    ->Arg(0);

} // namespace
