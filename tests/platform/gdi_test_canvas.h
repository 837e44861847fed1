// A small 32-bit DIB selected into a memory DC, for pixel-exact drawing tests.
#pragma once

#include "platform/win/gdi/gdi.h"

#include <cstdint>
#include <string>

namespace gdi_test {

class Canvas {
public:
    explicit Canvas(int width = 10, int height = 10, bool topDown = true, std::uint32_t fill = 0)
        : m_width(width), m_height(height), m_topDown(topDown) {
        win::BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(win::BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = topDown ? -height : height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = win::BI_RGB;
        void* bits = nullptr;
        m_bitmap = win::CreateDIBSection(nullptr, &info, win::DIB_RGB_COLORS, &bits, nullptr, 0);
        m_bits = static_cast<std::uint32_t*>(bits);
        m_dc = win::CreateCompatibleDC(nullptr);
        m_old = win::SelectObject(m_dc, reinterpret_cast<win::HGDIOBJ>(m_bitmap));
        Fill(fill);
    }
    ~Canvas() {
        win::SelectObject(m_dc, m_old);
        win::DeleteDC(m_dc);
        win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(m_bitmap));
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    [[nodiscard]] win::HDC Dc() const { return m_dc; }
    [[nodiscard]] win::HBITMAP Bitmap() const { return m_bitmap; }
    [[nodiscard]] std::uint32_t* Bits() const { return m_bits; }
    [[nodiscard]] int Width() const { return m_width; }
    [[nodiscard]] int Height() const { return m_height; }

    // The pixel at (x, y) counted from the top, as 0xAARRGGBB.
    [[nodiscard]] std::uint32_t& At(int x, int y) const {
        const int row = m_topDown ? y : m_height - 1 - y;
        return m_bits[row * m_width + x];
    }
    [[nodiscard]] std::uint32_t Rgb(int x, int y) const { return At(x, y) & 0xFFFFFF; }
    void Fill(std::uint32_t value) {
        for (int i = 0; i < m_width * m_height; ++i) {
            m_bits[i] = value;
        }
    }
    // Rows as text, one character per pixel from `legend` (pixel value -> char), '?' otherwise.
    template <typename Legend> [[nodiscard]] std::string Picture(Legend legend) const {
        std::string out;
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                out += legend(Rgb(x, y));
            }
            out += '\n';
        }
        return out;
    }
    [[nodiscard]] int Count(std::uint32_t rgb) const {
        int n = 0;
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                n += Rgb(x, y) == rgb ? 1 : 0;
            }
        }
        return n;
    }

private:
    int m_width;
    int m_height;
    bool m_topDown;
    win::HBITMAP m_bitmap = nullptr;
    std::uint32_t* m_bits = nullptr;
    win::HDC m_dc = nullptr;
    win::HGDIOBJ m_old = nullptr;
};

// Legend for black/white/other pictures: '#' black, '.' white, 'x' anything else.
inline char BlackWhite(std::uint32_t rgb) {
    return rgb == 0 ? '#' : (rgb == 0xFFFFFF ? '.' : 'x');
}

} // namespace gdi_test
