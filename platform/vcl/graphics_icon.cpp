// TIcon and the .ico file format.
#include "platform/vcl/graphics.h"
#include "platform/vcl/graphics_codec.h"
#include "platform/win/gdi/dib.h"
#include "platform/win/gdi/user_draw.h"
#include "platform/win/system/system.h"

#include <algorithm>
#include <cstring>

namespace vcl {

namespace detail {

namespace {

// Reads and writes the .ico format and wraps an icon handle in TIcon. ReadIco parses the
// directory, picks one entry with Better and decodes it through ReadDib. WriteIco writes a
// directory and then each 32-bit image with its mask. TIcon owns m_Handle: SetHandle destroys the
// old icon and reads the new size, LoadFromStream builds an icon through MakeIconBitmaps, and
// SaveToStream turns the icon's bitmaps back into a TDecodedImage. The two constants are the
// directory header and entry sizes in bytes.
constexpr std::uint32_t kDirHeaderSize = 6;
constexpr std::uint32_t kDirEntrySize = 16;

// One directory entry: a stored side of 0 reads as 256, and bytes and offset locate the image
// relative to the file's start.
struct DirEntry {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    std::uint32_t bytes = 0;
    std::uint32_t offset = 0;
};

[[noreturn]] void InvalidIcon(const char* what) {
    throw EInvalidGraphic(std::string("Icon image is not valid: ") + what);
}

int Side(const DirEntry& e) {
    return std::max(e.width, e.height);
}

// True when a beats b for wantedSide. Covering the side wins first; among covering entries the
// smaller side wins, among the rest the larger; equal sides go by depth. For wanted 32 with sides
// 16, 48 and 64 this picks 48, and for wanted 128 it picks 64.
bool Better(const DirEntry& a, const DirEntry& b, int wantedSide) {
    const bool aCovers = Side(a) >= wantedSide;
    if (aCovers != (Side(b) >= wantedSide)) {
        return aCovers;
    }
    if (Side(a) != Side(b)) {
        return aCovers ? Side(a) < Side(b) : Side(a) > Side(b);
    }
    return a.bitCount > b.bitCount;
}

// AND-mask rows are whole 32-bit words.
std::int64_t IcoMaskStride(int width) {
    // For example, width 20 gives 4 bytes and width 33 gives 8.
    return (width + 31) / 32 * 4;
}

// A 40-byte header, 4 bytes per pixel and the mask rows, so 32 by 32 gives 40 + 4096 + 128 = 4264.
std::int64_t IcoImageBytes(const TDecodedImage& image) {
    const std::int64_t colourBytes = std::int64_t{image.width} * image.height * 4;
    return 40 + colourBytes + IcoMaskStride(image.width) * image.height;
}

void WriteIcoDirEntry(TStream& stream, const TDecodedImage& image, std::int64_t offset) {
    // Sides of 256 or more are stored as 0, which the reader turns back into 256. The palette
    // count and reserved byte are 0, followed by 1 plane and 32 bits.
    const std::uint8_t sizes[4] = {
        static_cast<std::uint8_t>(image.width >= 256 ? 0 : image.width),
        static_cast<std::uint8_t>(image.height >= 256 ? 0 : image.height), 0, 0};
    stream.WriteBuffer(sizes, 4);
    WriteLE<std::uint16_t>(stream, 1);
    WriteLE<std::uint16_t>(stream, 32);
    WriteLE<std::uint32_t>(stream, static_cast<std::uint32_t>(IcoImageBytes(image)));
    WriteLE<std::uint32_t>(stream, static_cast<std::uint32_t>(offset));
}

void WriteIcoImage(TStream& stream, const TDecodedImage& image) {
    WriteLE<std::uint32_t>(stream, 40);
    WriteLE<std::int32_t>(stream, image.width);
    // The header height counts the colour rows and the mask rows together.
    WriteLE<std::int32_t>(stream, image.height * 2);
    WriteLE<std::uint16_t>(stream, 1);
    WriteLE<std::uint16_t>(stream, 32);
    // Compression, image size, both resolutions and both palette counts are zero.
    for (int i = 0; i < 6; ++i) {
        WriteLE<std::uint32_t>(stream, 0);
    }
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            WriteLE<std::uint32_t>(stream,
                                   image.pixels[static_cast<std::size_t>(y) * image.width + x]);
        }
    }
    const std::int64_t maskStride = IcoMaskStride(image.width);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(maskStride));
    for (int y = image.height - 1; y >= 0; --y) {
        std::fill(row.begin(), row.end(), 0);
        for (int x = 0; x < image.width; ++x) {
            if (image.mask[static_cast<std::size_t>(y) * image.width + x] != 0) {
                // Mask bits start at the high bit, so x 9 sets 0x40 in byte 1.
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        stream.WriteBuffer(row.data(), maskStride);
    }
}

} // namespace

TDecodedImage ReadIco(TStream& stream, int wantedSide) {
    // Offsets in the file count from here, so an icon may start partway through the stream.
    const std::int64_t start = stream.Position();
    const std::int64_t available = BytesLeft(stream);
    if (available < kDirHeaderSize) {
        InvalidIcon("truncated header");
    }
    const auto reserved = ReadLE<std::uint16_t>(stream);
    const auto type = ReadLE<std::uint16_t>(stream);
    const auto count = ReadLE<std::uint16_t>(stream);
    if (reserved != 0 || type != 1 || count == 0) {
        InvalidIcon("header");
    }
    if (kDirHeaderSize + std::int64_t{count} * kDirEntrySize > available) {
        InvalidIcon("truncated directory");
    }
    DirEntry chosen;
    bool found = false;
    // The file ends after its last image; a reader of a stream holding more goes on from there.
    std::int64_t fileEnd = kDirHeaderSize + std::int64_t{count} * kDirEntrySize;
    for (int i = 0; i < count; ++i) {
        DirEntry e;
        std::uint8_t sizes[4];
        stream.ReadBuffer(sizes, 4);
        e.width = sizes[0] == 0 ? 256 : sizes[0];
        e.height = sizes[1] == 0 ? 256 : sizes[1];
        (void)ReadLE<std::uint16_t>(stream); // planes
        e.bitCount = ReadLE<std::uint16_t>(stream);
        e.bytes = ReadLE<std::uint32_t>(stream);
        e.offset = ReadLE<std::uint32_t>(stream);
        // Only entries lying within the stream extend fileEnd; entries that are not chosen are not
        // checked further or read.
        if (const std::int64_t end = std::int64_t{e.offset} + e.bytes; end <= available) {
            fileEnd = std::max(fileEnd, end);
        }
        if (!found || Better(e, chosen, wantedSide)) {
            chosen = e;
            found = true;
        }
    }
    // Only the chosen entry is validated: it must start after the header and end inside the
    // stream, and ReadDib then reads at most its byte count.
    if (chosen.offset < kDirHeaderSize || std::int64_t{chosen.offset} + chosen.bytes > available) {
        InvalidIcon("image outside the file");
    }
    stream.SetPosition(start + chosen.offset);
    TDecodedImage image = ReadDib(stream, chosen.bytes, true);
    stream.SetPosition(start + fileEnd);
    return image;
}

void WriteIco(TStream& stream, std::span<const TDecodedImage> images) {
    WriteLE<std::uint16_t>(stream, 0);
    WriteLE<std::uint16_t>(stream, 1);
    WriteLE<std::uint16_t>(stream, static_cast<std::uint16_t>(images.size()));
    // The first image follows the header and directory, so two images start at 6 + 32 = 38. Each
    // later one follows by IcoImageBytes, which must match what WriteIcoImage writes.
    std::int64_t offset = kDirHeaderSize + kDirEntrySize * static_cast<std::int64_t>(images.size());
    for (const TDecodedImage& image : images) {
        WriteIcoDirEntry(stream, image, offset);
        offset += IcoImageBytes(image);
    }
    for (const TDecodedImage& image : images) {
        WriteIcoImage(stream, image);
    }
}

} // namespace detail

namespace {

// A 32-bit colour bitmap and a monochrome mask (set bits keep the background) from decoded
// pixels; the caller deletes both.
win::ICONINFO MakeIconBitmaps(const detail::TDecodedImage& image) {
    win::ICONINFO info;
    info.fIcon = win::TRUE;
    info.hbmColor = win::CreateBitmap(image.width, image.height, 1, 32, image.pixels.data());
    // CreateBitmap needs rows padded to 16 bits, so width 20 gives 4 bytes per row; the mask rows
    // stay top-down like the pixels.
    const int maskStride = (image.width + 15) / 16 * 2;
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(maskStride) * image.height, 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.mask[static_cast<std::size_t>(y) * image.width + x] != 0) {
                mask[static_cast<std::size_t>(y * maskStride + x / 8)] |=
                    static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
    }
    info.hbmMask = win::CreateBitmap(image.width, image.height, 1, 1, mask.data());
    return info;
}

} // namespace

const TMetaClass& TIcon::StaticClass() {
    static const TClassOf<TIcon> meta("TIcon", &TGraphic::StaticClass());
    return meta;
}

TIcon::~TIcon() {
    SetHandle(nullptr);
}

// The previous icon is destroyed. The new size is read from the colour bitmap that GetIconInfo
// creates, and the caller must delete both bitmaps it returns. If the info or the bitmap cannot be
// read, the size stays 0.
void TIcon::SetHandle(win::HICON icon) {
    if (icon == m_Handle) {
        return;
    }
    if (m_Handle != nullptr) {
        win::DestroyIcon(m_Handle);
    }
    m_Handle = icon;
    m_Width = 0;
    m_Height = 0;
    win::ICONINFO info;
    if (icon != nullptr && win::GetIconInfo(icon, &info)) {
        win::BITMAP bm;
        if (win::GetObjectA(reinterpret_cast<win::HGDIOBJ>(info.hbmColor), sizeof(bm), &bm)) {
            m_Width = bm.bmWidth;
            m_Height = bm.bmHeight;
        }
        win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(info.hbmColor));
        win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(info.hbmMask));
    }
    Changed();
}

// Hands the icon to the caller without destroying it and leaves this TIcon empty.
win::HICON TIcon::ReleaseHandle() {
    win::HICON icon = m_Handle;
    m_Handle = nullptr;
    m_Width = 0;
    m_Height = 0;
    Changed();
    return icon;
}

void TIcon::SetWidth(int value) {
    if (value != m_Width) {
        throw EInvalidGraphicOperation("Cannot change the size of an icon");
    }
}

void TIcon::SetHeight(int value) {
    if (value != m_Height) {
        throw EInvalidGraphicOperation("Cannot change the size of an icon");
    }
}

// A null source empties the icon and a non-icon goes to TGraphic. An icon is copied with CopyIcon
// so each TIcon destroys only its own handle.
void TIcon::Assign(const TPersistent* source) {
    if (source == nullptr) {
        SetHandle(nullptr);
        return;
    }
    const auto* icon = dynamic_cast<const TIcon*>(source);
    if (icon == nullptr) {
        TGraphic::Assign(source);
        return;
    }
    if (icon != this) {
        SetHandle(icon->m_Handle != nullptr ? win::CopyIcon(icon->m_Handle) : nullptr);
    }
}

void TIcon::LoadFromStream(TStream& stream) {
    // The size the interface gives icons at the screen's density.
    const detail::TDecodedImage image =
        detail::ReadIco(stream, win::GetSystemMetrics(win::SM_CXICON));
    // CreateIconIndirect copies both bitmaps, so they are deleted whether or not it succeeds. A
    // failed bitmap or icon ends in EOutOfResources.
    win::ICONINFO info = MakeIconBitmaps(image);
    win::HICON icon = info.hbmColor != nullptr && info.hbmMask != nullptr
                          ? win::CreateIconIndirect(&info)
                          : nullptr;
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(info.hbmColor));
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(info.hbmMask));
    if (icon == nullptr) {
        throw EOutOfResources("Out of system resources");
    }
    SetHandle(icon);
}

void TIcon::SaveToStream(TStream& stream) const {
    win::ICONINFO info;
    // Nothing is written for an empty icon or when its bitmaps cannot be read.
    if (m_Handle == nullptr || !win::GetIconInfo(m_Handle, &info)) {
        return;
    }
    detail::TDecodedImage image;
    image.width = m_Width;
    image.height = m_Height;
    image.bitCount = 32;
    image.pixels = dib::TopDownPixels(info.hbmColor, m_Width, m_Height);
    const std::vector<std::uint32_t> mask = dib::TopDownPixels(info.hbmMask, m_Width, m_Height);
    image.mask.resize(mask.size());
    for (std::size_t i = 0; i < mask.size(); ++i) {
        // A mask pixel with any non-zero colour marks background; the top byte is ignored.
        image.mask[i] = (mask[i] & 0xFFFFFF) != 0 ? 1 : 0;
    }
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(info.hbmColor));
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(info.hbmMask));
    detail::WriteIco(stream, std::span(&image, 1));
}

// DrawIconEx stretches the icon to rect and applies its mask with DI_NORMAL.
void TIcon::Draw(TCanvas& canvas, const TRect& rect) {
    win::DrawIconEx(canvas.Handle(), rect.left, rect.top, m_Handle, rect.right - rect.left,
                    rect.bottom - rect.top, 0, nullptr, win::DI_NORMAL);
}

} // namespace vcl
