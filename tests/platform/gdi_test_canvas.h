// A small 32-bit DIB selected into a memory DC, for pixel-exact drawing tests.
#pragma once

#include "platform/win/gdi/gdi.h"

#include <cstdint>
#include <string>

namespace gdi_test {

class Canvas {
public:
    // A negative biHeight makes a top-down DIB. CreateDIBSection returns the pixel pointer that
    // At() indexes directly. The bitmap selected out of the new DC is kept in m_Old for the
    // destructor.
    explicit Canvas(int width = 10, int height = 10, bool topDown = true, std::uint32_t fill = 0)
        : m_Width(width), m_Height(height), m_TopDown(topDown) {
        win::BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(win::BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = topDown ? -height : height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = win::BI_RGB;
        void* bits = nullptr;
        m_Bitmap = win::CreateDIBSection(nullptr, &info, win::DIB_RGB_COLORS, &bits, nullptr, 0);
        m_Bits = static_cast<std::uint32_t*>(bits);
        m_Dc = win::CreateCompatibleDC(nullptr);
        m_Old = win::SelectObject(m_Dc, reinterpret_cast<win::HGDIOBJ>(m_Bitmap));
        Fill(fill);
    }
    // The bitmap is deselected first so it is no longer in the DC when the DC and the bitmap are
    // deleted.
    ~Canvas() {
        win::SelectObject(m_Dc, m_Old);
        win::DeleteDC(m_Dc);
        win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(m_Bitmap));
    }
    // A copy would release the same DC and bitmap a second time.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    [[nodiscard]] win::HDC Dc() const { return m_Dc; }
    [[nodiscard]] win::HBITMAP Bitmap() const { return m_Bitmap; }
    [[nodiscard]] std::uint32_t* Bits() const { return m_Bits; }
    [[nodiscard]] int Width() const { return m_Width; }
    [[nodiscard]] int Height() const { return m_Height; }

    // The pixel at (x, y) counted from the top, as 0xAARRGGBB.
    [[nodiscard]] std::uint32_t& At(int x, int y) const {
        // A bottom-up DIB stores the top row last. With a height of 10, y = 0 reads row 9.
        const int row = m_TopDown ? y : m_Height - 1 - y;
        return m_Bits[row * m_Width + x];
    }
    // Drops the top byte so comparisons ignore whatever alpha GDI left.
    [[nodiscard]] std::uint32_t Rgb(int x, int y) const { return At(x, y) & 0xFFFFFF; }
    // Writes raw memory, so the full value, including the top byte, lands in every pixel
    // regardless of orientation.
    void Fill(std::uint32_t value) {
        for (int i = 0; i < m_Width * m_Height; ++i) {
            m_Bits[i] = value;
        }
    }
    // Rows as text, one character per pixel from `legend` (pixel value -> char), '?' otherwise.
    template <typename Legend> [[nodiscard]] std::string Picture(Legend legend) const {
        std::string out;
        for (int y = 0; y < m_Height; ++y) {
            for (int x = 0; x < m_Width; ++x) {
                out += legend(Rgb(x, y));
            }
            out += '\n';
        }
        return out;
    }
    // Compares masked Rgb() values, so callers pass 0xRRGGBB without a top byte.
    [[nodiscard]] int Count(std::uint32_t rgb) const {
        int n = 0;
        for (int y = 0; y < m_Height; ++y) {
            for (int x = 0; x < m_Width; ++x) {
                n += Rgb(x, y) == rgb ? 1 : 0;
            }
        }
        return n;
    }

private:
    int m_Width;
    int m_Height;
    bool m_TopDown;
    win::HBITMAP m_Bitmap = nullptr;
    std::uint32_t* m_Bits = nullptr;
    win::HDC m_Dc = nullptr;
    win::HGDIOBJ m_Old = nullptr;
};

// Legend for black/white/other pictures: '#' black, '.' white, 'x' anything else.
inline char BlackWhite(std::uint32_t rgb) {
    return rgb == 0 ? '#' : (rgb == 0xFFFFFF ? '.' : 'x');
}

} // namespace gdi_test
