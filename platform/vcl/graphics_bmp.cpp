// The BMP codec: device-independent bitmaps inside .bmp files and icon images.
#include "platform/vcl/graphics.h"
#include "platform/vcl/graphics_codec.h"

#include <array>

namespace vcl::detail {

namespace {

constexpr std::uint16_t kBmpSignature = 0x4D42; // "BM"
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kFileHeaderSize = 14;

// Every decoding failure ends here with one exception type, the reason appended to a fixed prefix.
[[noreturn]] void Invalid(const char* what) {
    throw EInvalidGraphic(std::string("Bitmap image is not valid: ") + what);
}

// Holds only the fields the readers use; the rest of the 40-byte header is skipped.
struct InfoHeader {
    std::uint32_t size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t clrUsed = 0;
};

// Reads the header and skips what follows the fields we use (the V4 and V5 extensions), except
// the colour masks, which it checks.
InfoHeader ReadInfoHeader(TStream& stream, std::int64_t& limit) {
    // limit is the byte budget left for headers, palette and pixels; each read here subtracts from
    // it so later stages can check against what remains.
    if (limit < kInfoHeaderSize) {
        Invalid("truncated header");
    }
    InfoHeader h;
    h.size = ReadLE<std::uint32_t>(stream);
    // The declared size covers any extension, so a 124-byte header leaves 84 bytes after the first
    // 40.
    if (h.size < kInfoHeaderSize || h.size > limit) {
        Invalid("header size");
    }
    h.width = ReadLE<std::int32_t>(stream);
    h.height = ReadLE<std::int32_t>(stream);
    h.planes = ReadLE<std::uint16_t>(stream);
    h.bitCount = ReadLE<std::uint16_t>(stream);
    h.compression = ReadLE<std::uint32_t>(stream);
    // The 40 bytes split as 4 size, 4 + 4 dimensions, 2 + 2 planes and depth, 4 compression, 12
    // skipped, 4 colours used and 4 skipped.
    stream.Seek(12, soFromCurrent); // image size and resolution: not needed
    h.clrUsed = ReadLE<std::uint32_t>(stream);
    stream.Seek(4, soFromCurrent); // important colours
    limit -= kInfoHeaderSize;
    std::uint32_t rest = h.size - kInfoHeaderSize;
    const bool bitFields = h.compression == win::BI_BITFIELDS;
    if (bitFields) {
        // Masks follow a plain header and open a longer one; only the standard order decodes.
        if (limit < 12) {
            Invalid("truncated colour masks");
        }
        const std::uint32_t red = ReadLE<std::uint32_t>(stream);
        const std::uint32_t green = ReadLE<std::uint32_t>(stream);
        const std::uint32_t blue = ReadLE<std::uint32_t>(stream);
        // Only masks matching the byte order DecodeRow already assumes are accepted, so the 32-bit
        // path needs no shifting.
        if (red != 0x00FF0000 || green != 0x0000FF00 || blue != 0x000000FF) {
            Invalid("colour masks");
        }
        limit -= 12;
        // With a 40-byte header the masks lie past the declared size, so nothing is left; in a
        // longer one they are its first 12 bytes, and a 124-byte header leaves 72 to skip.
        rest = rest >= 12 ? rest - 12 : 0;
    }
    if (rest > limit) {
        Invalid("header size");
    }
    // Seeks past the rest of an extended header, which holds nothing these readers use.
    stream.Seek(rest, soFromCurrent);
    limit -= rest;
    return h;
}

// Accepts 1, 4, 8 and 24 bits uncompressed, and 32 bits uncompressed or with bit fields;
// run-length, 16-bit and any other kind raise.
void CheckFormat(const InfoHeader& h) {
    if (h.planes != 1) {
        Invalid("planes");
    }
    switch (h.bitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
        if (h.compression != win::BI_RGB) {
            Invalid("compression");
        }
        break;
    case 32:
        if (h.compression != win::BI_RGB && h.compression != win::BI_BITFIELDS) {
            Invalid("compression");
        }
        break;
    default:
        Invalid("bit count");
    }
}

// Rows are padded to a multiple of 4 bytes: 3 pixels at 24 bits take 9 bytes, rounded to 12, and
// 10 pixels at 1 bit take 4.
std::int64_t RowBytes(std::int64_t width, int bitCount) {
    return (width * bitCount + 31) / 32 * 4;
}

std::vector<std::uint32_t> ReadPalette(TStream& stream, const InfoHeader& h, std::int64_t& limit) {
    std::vector<std::uint32_t> palette;
    // Depths above 8 have no palette and read nothing.
    if (h.bitCount > 8) {
        return palette;
    }
    const std::uint32_t most = 1u << h.bitCount;
    // A zero clrUsed means a full table; 8 bits with clrUsed 16 reads 64 bytes and pads the table
    // to 256 entries.
    const std::uint32_t count = h.clrUsed == 0 ? most : h.clrUsed;
    if (count > most || std::int64_t{count} * 4 > limit) {
        Invalid("palette");
    }
    palette.resize(most, 0); // indices past the colours used are black
    for (std::uint32_t i = 0; i < count; ++i) {
        // Entries are 4 bytes, blue, green, red and a reserved byte; the mask drops the reserved
        // byte, so palette pixels have a zero top byte.
        palette[i] = ReadLE<std::uint32_t>(stream) & 0x00FFFFFF;
    }
    limit -= std::int64_t{count} * 4;
    return palette;
}

// Turns one stored row into 32-bit values with blue in the low byte, then green, red and alpha in
// the top byte.
void DecodeRow(const std::uint8_t* row, int width, int bitCount,
               const std::vector<std::uint32_t>& palette, std::uint32_t* out) {
    for (int x = 0; x < width; ++x) {
        switch (bitCount) {
        case 1:
            // Bits are read high first: pixel 10 lies in byte 1 at shift 7 - 2 = 5.
            out[x] = palette[(row[x / 8] >> (7 - x % 8)) & 1];
            break;
        case 4:
            // The high nibble holds the even pixel.
            out[x] = palette[(row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF];
            break;
        case 8:
            out[x] = palette[row[x]];
            break;
        case 24: {
            const std::uint8_t* p = row + x * 3;
            out[x] = std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16;
            break;
        }
        // Reached only for 32 bits, the one other depth CheckFormat lets through; the fourth byte
        // is kept as alpha.
        default: {
            const std::uint8_t* p = row + x * 4;
            out[x] = std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
                     std::uint32_t{p[3]} << 24;
            break;
        }
        }
    }
}

// Reads `rows` rows of `stride` bytes, stored bottom-up unless `topDown`, calling
// `decode(row bytes, top-down row index)` for each.
template <class Decode>
void ReadRows(TStream& stream, int rows, std::int64_t stride, bool topDown, Decode decode) {
    // One buffer serves every row; the index passed on turns bottom-up storage into top-down
    // output, so the first stored row of a 10-row image goes to row 9.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(stride));
    for (int i = 0; i < rows; ++i) {
        stream.ReadBuffer(row.data(), stride);
        decode(row.data(), topDown ? i : rows - 1 - i);
    }
}

// Raises unless the image's sides are ones the readers accept.
void CheckSize(std::int32_t width, std::int64_t height) {
    // Checked before any allocation; width stays signed, so a negative width fails here.
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
        std::int64_t{width} * height > kMaxImagePixels) {
        Invalid("size");
    }
}

// The colour rows that follow the header and palette, as top-down pixels; the caller has
// checked the size and that the stream holds the rows.
TDecodedImage ReadColourRows(TStream& stream, const InfoHeader& h, std::int64_t height,
                             bool topDown, const std::vector<std::uint32_t>& palette) {
    TDecodedImage image;
    image.width = h.width;
    image.height = static_cast<int>(height);
    image.bitCount = h.bitCount;
    // Width times height is computed in 64 bits and was bounded by CheckSize.
    image.pixels.resize(static_cast<std::size_t>(h.width * height));
    const std::int64_t stride = RowBytes(h.width, h.bitCount);
    ReadRows(stream, image.height, stride, topDown, [&](const std::uint8_t* row, int y) {
        DecodeRow(row, image.width, h.bitCount, palette,
                  image.pixels.data() + static_cast<std::size_t>(y) * image.width);
    });
    return image;
}

} // namespace

TDecodedImage ReadDib(TStream& stream, std::int64_t limit, bool icon) {
    // The caller's budget can't exceed what the stream holds.
    limit = std::min(limit, BytesLeft(stream));
    const InfoHeader h = ReadInfoHeader(stream, limit);
    CheckFormat(h);
    // Icons are always read bottom-up. Their header height counts colour rows and mask rows
    // together, so it is halved: 64 gives 32 rows.
    const bool topDown = h.height < 0 && !icon;
    std::int64_t height = h.height < 0 ? -std::int64_t{h.height} : h.height;
    if (icon) {
        height /= 2;
    }
    CheckSize(h.width, height);
    const std::vector<std::uint32_t> palette = ReadPalette(stream, h, limit);
    const std::int64_t stride = RowBytes(h.width, h.bitCount);
    const std::int64_t maskStride = RowBytes(h.width, 1);
    // The colour rows must fit in the budget left after headers and palette.
    if (stride * height > limit) {
        Invalid("pixel data missing");
    }
    // A 32-bit icon may leave out its mask and rely on alpha alone.
    const bool hasMask = icon && (stride + maskStride) * height <= limit;
    if (icon && !hasMask && h.bitCount != 32) {
        Invalid("mask missing");
    }

    TDecodedImage image = ReadColourRows(stream, h, height, topDown, palette);
    if (!icon) {
        return image;
    }
    // One mask byte per pixel, 1 where the pixel is transparent.
    image.mask.assign(image.pixels.size(), 0);
    if (!hasMask) {
        // With no mask rows, a pixel with zero alpha counts as transparent.
        for (std::size_t i = 0; i < image.pixels.size(); ++i) {
            image.mask[i] = (image.pixels[i] >> 24) == 0 ? 1 : 0;
        }
        return image;
    }
    // Mask rows follow the colour rows, bottom-up at 1 bit per pixel, high bit first.
    ReadRows(stream, image.height, maskStride, false, [&](const std::uint8_t* row, int y) {
        std::uint8_t* out = image.mask.data() + static_cast<std::size_t>(y) * image.width;
        for (int x = 0; x < image.width; ++x) {
            out[x] = (row[x / 8] >> (7 - x % 8)) & 1;
        }
    });
    return image;
}

// Reads a whole .bmp through the shared helpers, with offsets measured from the stream's current
// position.
TDecodedImage ReadBmp(TStream& stream) {
    const std::int64_t start = stream.Position();
    const std::int64_t available = BytesLeft(stream);
    // 54 bytes is the least a valid file can hold: both headers with nothing after.
    if (available < kFileHeaderSize + kInfoHeaderSize) {
        Invalid("truncated header");
    }
    if (ReadLE<std::uint16_t>(stream) != kBmpSignature) {
        Invalid("signature");
    }
    stream.Seek(8, soFromCurrent); // file size and two reserved words: often wrong, never needed
    const std::uint32_t offBits = ReadLE<std::uint32_t>(stream);
    // offBits counts from the start of the file, so it is checked against the bytes available from
    // there.
    if (offBits < kFileHeaderSize + kInfoHeaderSize || offBits > available) {
        Invalid("pixel offset");
    }
    // The pixels start at offBits, which may leave a gap after the palette.
    std::int64_t headerLimit = offBits - kFileHeaderSize;
    // Headers and palette must end before the pixels; with offBits 1078 they may use up to 1064
    // bytes.
    InfoHeader h = ReadInfoHeader(stream, headerLimit);
    CheckFormat(h);
    const std::vector<std::uint32_t> palette = ReadPalette(stream, h, headerLimit);
    // Jumps to the pixels, skipping any gap whatever the headers actually used.
    stream.SetPosition(start + offBits);

    const bool topDown = h.height < 0;
    const std::int64_t height = topDown ? -std::int64_t{h.height} : h.height;
    CheckSize(h.width, height);
    const std::int64_t stride = RowBytes(h.width, h.bitCount);
    // The rows are checked against the whole remaining stream, since the pixels come last in the
    // file.
    if (stride * height > BytesLeft(stream)) {
        Invalid("pixel data missing");
    }
    TDecodedImage image = ReadColourRows(stream, h, height, topDown, palette);
    return image;
}

// Writes a plain 54-byte header with no palette, then the rows; bitCount selects 3 or 4 bytes per
// pixel.
void WriteBmp(TStream& stream, int width, int height, const std::uint32_t* pixels, int bitCount) {
    const std::int64_t stride = RowBytes(width, bitCount);
    const std::int64_t imageSize = stride * height;
    const std::uint32_t offBits = kFileHeaderSize + kInfoHeaderSize;
    WriteLE<std::uint16_t>(stream, kBmpSignature);
    // Total file size: the header plus the padded rows.
    WriteLE<std::uint32_t>(stream, static_cast<std::uint32_t>(offBits + imageSize));
    WriteLE<std::uint32_t>(stream, 0);
    WriteLE<std::uint32_t>(stream, offBits);
    WriteLE<std::uint32_t>(stream, kInfoHeaderSize);
    WriteLE<std::int32_t>(stream, width);
    WriteLE<std::int32_t>(stream, height); // bottom-up
    WriteLE<std::uint16_t>(stream, 1);
    WriteLE<std::uint16_t>(stream, static_cast<std::uint16_t>(bitCount));
    WriteLE<std::uint32_t>(stream, win::BI_RGB);
    WriteLE<std::uint32_t>(stream, static_cast<std::uint32_t>(imageSize));
    WriteLE<std::int32_t>(stream, 3780); // 96 dots per inch
    WriteLE<std::int32_t>(stream, 3780);
    // Colours used and important colours are zero, since there is no palette.
    WriteLE<std::uint32_t>(stream, 0);
    WriteLE<std::uint32_t>(stream, 0);
    // The buffer is zeroed once and only pixel bytes are rewritten, so padding stays zero: 3
    // pixels at 24 bits fill 9 of 12 bytes.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(stride), 0);
    // The last row in memory goes out first, matching the positive height.
    for (int y = height - 1; y >= 0; --y) {
        const std::uint32_t* in = pixels + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(x) * (bitCount / 8);
            row[at] = static_cast<std::uint8_t>(in[x]);
            row[at + 1] = static_cast<std::uint8_t>(in[x] >> 8);
            row[at + 2] = static_cast<std::uint8_t>(in[x] >> 16);
            if (bitCount == 32) {
                row[at + 3] = static_cast<std::uint8_t>(in[x] >> 24);
            }
        }
        stream.WriteBuffer(row.data(), stride);
    }
}

} // namespace vcl::detail
