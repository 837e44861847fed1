// Pixel helpers for the graphics tests: small bitmaps read back as colours or as pictures.
#pragma once

#include "platform/vcl/graphics.h"

#include <cstdint>
#include <map>
#include <string>

namespace graphics_test {

// The pixel at (x, y) as a TColor (0x00BBGGRR), alpha dropped.
inline vcl::TColor At(const vcl::TBitmap& bitmap, int x, int y) {
    const std::uint32_t p = static_cast<const std::uint32_t*>(bitmap.ScanLine(y))[x];
    return static_cast<vcl::TColor>(((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF));
}

// A bitmap of one colour.
inline void Fill(vcl::TBitmap& bitmap, int width, int height, vcl::TColor color) {
    bitmap.SetSize(width, height);
    bitmap.Canvas()->Brush()->SetStyle(vcl::bsSolid);
    bitmap.Canvas()->Brush()->SetColor(color);
    bitmap.Canvas()->FillRect(vcl::Rect(0, 0, width, height));
}

// Rows joined by '\n', one character per pixel from `legend`, '?' for other colours.
inline std::string Picture(const vcl::TBitmap& bitmap, const std::map<vcl::TColor, char>& legend) {
    std::string out;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const auto it = legend.find(At(bitmap, x, y));
            out += it != legend.end() ? it->second : '?';
        }
        out += '\n';
    }
    return out;
}

} // namespace graphics_test
