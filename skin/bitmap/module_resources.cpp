// Finding a bitmap resource in a module image: the DOS stub points to the PE header, whose
// resource data directory is mapped to the file through the section table; the resource tree is
// type, then name, then language.
#include "skin/bitmap/module_resources.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace vo {
namespace {

// Resource type identifier of bitmaps in the root directory of the resource tree.
constexpr std::uint32_t kRtBitmap = 2;
// In a directory entry, set in the key when it is a name offset and in the target when it leads to
// a subdirectory.
constexpr std::uint32_t kHighBit = 0x80000000u;
// Compression value whose 40-byte header is followed by three 4-byte colour masks.
constexpr std::uint32_t kBitFields = 3;

// Bounds-checked little-endian reads; every offset is untrusted.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_Bytes(bytes) {}

    // Subtracting instead of adding keeps a large offset from wrapping: with 100 bytes, Has(98, 4)
    // fails because 4 > 100 - 98.
    [[nodiscard]] bool Has(std::uint64_t offset, std::uint64_t count) const {
        return offset <= m_Bytes.size() && count <= m_Bytes.size() - offset;
    }
    [[nodiscard]] std::optional<std::uint32_t> U16(std::uint64_t offset) const {
        if (!Has(offset, 2)) {
            return std::nullopt;
        }
        return std::uint32_t(m_Bytes[offset]) | std::uint32_t(m_Bytes[offset + 1]) << 8;
    }
    // Built from two checked halves, so a read straddling the end of the bytes yields none.
    [[nodiscard]] std::optional<std::uint32_t> U32(std::uint64_t offset) const {
        const auto low = U16(offset);
        const auto high = U16(offset + 2);
        if (!low || !high) {
            return std::nullopt;
        }
        return *low | *high << 16;
    }
    // Callers check Has first, because subspan with an out-of-range offset or count is undefined.
    [[nodiscard]] std::span<const std::uint8_t> Bytes(std::uint64_t offset,
                                                      std::uint64_t count) const {
        return m_Bytes.subspan(offset, count);
    }

private:
    std::span<const std::uint8_t> m_Bytes;
};

// One section-table entry reduced to what address mapping needs; size is clamped to the bytes the
// file holds.
struct Section {
    std::uint32_t virtualAddress;
    std::uint32_t size;
    std::uint32_t rawOffset;
};

// The file offset of `count` bytes at relative virtual address `rva`, inside one section.
std::optional<std::uint64_t> FileOffset(const std::vector<Section>& sections, std::uint32_t rva,
                                        std::uint32_t count) {
    // Example: a section at 0x1000 of size 0x200 stored at 0x400 maps rva 0x1010, count 16, to
    // 0x410. The end is widened so rva + count cannot wrap, and a range spilling past a section
    // matches none.
    for (const Section& s : sections) {
        const std::uint64_t end = std::uint64_t(s.virtualAddress) + s.size;
        if (rva >= s.virtualAddress && std::uint64_t(rva) + count <= end) {
            return std::uint64_t(s.rawOffset) + (rva - s.virtualAddress);
        }
    }
    return std::nullopt;
}

// A directory string is a 16-bit unit count followed by that many UTF-16 units; only ASCII letters
// fold, so any other unit must equal the name's byte exactly.
bool SameName(const Reader& r, std::uint64_t at, std::string_view name) {
    const auto length = r.U16(at);
    if (!length || *length != name.size() || !r.Has(at + 2, std::uint64_t(*length) * 2)) {
        return false;
    }
    const auto lower = [](std::uint32_t c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Cannot be empty: the whole string was range-checked above.
        const std::uint32_t unit = *r.U16(at + 2 + i * 2);
        if (lower(unit) != lower(static_cast<unsigned char>(name[i]))) {
            return false;
        }
    }
    return true;
}

// The offset field of the directory entry at `dir` that matches: by identifier when `id` is set,
// otherwise by name; with neither, the first entry.
std::optional<std::uint32_t> FindEntry(const Reader& r, std::uint64_t base, std::uint64_t dir,
                                       std::optional<std::uint32_t> id, std::string_view name,
                                       bool first) {
    // A directory is a 16-byte header holding the named and identifier entry counts at 12 and 14,
    // then 8-byte entries; both kinds are scanned in file order.
    const auto named = r.U16(base + dir + 12);
    const auto ids = r.U16(base + dir + 14);
    if (!named || !ids) {
        return std::nullopt;
    }
    for (std::uint32_t i = 0; i < *named + *ids; ++i) {
        const std::uint64_t entry = base + dir + 16 + std::uint64_t(i) * 8;
        const auto key = r.U32(entry);
        const auto target = r.U32(entry + 4);
        // An entry running past the image ends the search with none rather than being skipped.
        if (!key || !target) {
            return std::nullopt;
        }
        const bool byName = (*key & kHighBit) != 0;
        // Name offsets, like every offset in the tree, are relative to the start of the resource
        // tree.
        const bool match = first || (id ? !byName && *key == *id
                                        : byName && SameName(r, base + (*key & ~kHighBit), name));
        if (match) {
            return *target;
        }
    }
    return std::nullopt;
}

// Only '#' then decimal digits up to 0xFFFF: "#12" gives 12 and "#007" gives 7, while "#", "#+1"
// and "#1x" give none and are then matched as names.
std::optional<std::uint32_t> NumericName(std::string_view name) {
    if (name.size() < 2 || name[0] != '#') {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), value);
    if (error != std::errc() || end != name.data() + name.size() || value > 0xFFFF) {
        return std::nullopt;
    }
    return value;
}

// The bytes between the resource's header and its pixels: masks and palette.
std::optional<std::uint32_t> PixelOffset(const Reader& dib) {
    const auto headerSize = dib.U32(0);
    const auto bitCount = dib.U16(14);
    const auto compression = dib.U32(16);
    // The size cap keeps the result at most 1024 + 12 + 1024, well inside 32 bits.
    if (!headerSize || !bitCount || !compression || *headerSize < 12 || *headerSize > 1024) {
        return std::nullopt;
    }
    std::uint64_t offset = *headerSize;
    if (*headerSize == 40 && *compression == kBitFields) {
        offset += 12;
    }
    // Example: 8 bits per pixel with colours used 0 gives 256 entries, so 40 + 1024 = 1064; 4 bits
    // gives 40 + 64 = 104.
    if (*bitCount <= 8) {
        const auto used = dib.U32(32);
        const std::uint64_t colours = used && *used != 0 ? *used : (1u << *bitCount);
        offset += std::min<std::uint64_t>(colours, 256) * 4;
    }
    return static_cast<std::uint32_t>(offset);
}

} // namespace

std::optional<std::vector<std::uint8_t>> BitmapFileFromModule(std::span<const std::uint8_t> module,
                                                              std::string_view name) {
    const Reader r(module);
    // The DOS header is 64 bytes with the PE header offset at 0x3C, so that read below cannot
    // fail.
    if (!r.Has(0, 64) || module[0] != 'M' || module[1] != 'Z') {
        return std::nullopt;
    }
    const std::uint64_t pe = *r.U32(0x3C);
    // The signature plus the 20-byte file header, which holds the section count at 6 and the
    // optional header size at 20.
    if (!r.Has(pe, 24) || std::memcmp(module.data() + pe, "PE\0\0", 4) != 0) {
        return std::nullopt;
    }
    const std::uint32_t sectionCount = *r.U16(pe + 6);
    const std::uint32_t optionalSize = *r.U16(pe + 20);
    const std::uint64_t optional = pe + 24;
    const auto magic = r.U16(optional);
    // 0x10B marks the 32-bit optional header and 0x20B the 64-bit one; their data directories
    // start at 96 and 112, right after the directory count.
    if (!magic || (*magic != 0x10B && *magic != 0x20B)) {
        return std::nullopt;
    }
    const std::uint64_t directories = optional + (*magic == 0x10B ? 96 : 112);
    const auto directoryCount = r.U32(directories - 4);
    // Directory 2, at 8 bytes per directory, is the resource table; it must be both counted and
    // inside the declared optional header.
    const auto resourceRva = r.U32(directories + 16);
    const auto resourceSize = r.U32(directories + 20);
    if (!directoryCount || *directoryCount < 3 || !resourceRva || !resourceSize ||
        directories + 24 > optional + optionalSize) {
        return std::nullopt;
    }
    std::vector<Section> sections;
    // The section table follows the optional header as 40-byte entries; one unreadable entry
    // rejects the whole image.
    const std::uint64_t table = optional + optionalSize;
    for (std::uint32_t i = 0; i < sectionCount; ++i) {
        const std::uint64_t s = table + std::uint64_t(i) * 40;
        const auto virtualSize = r.U32(s + 8);
        const auto virtualAddress = r.U32(s + 12);
        const auto rawSize = r.U32(s + 16);
        const auto rawOffset = r.U32(s + 20);
        if (!virtualSize || !virtualAddress || !rawSize || !rawOffset) {
            return std::nullopt;
        }
        // Only what the file holds can be read.
        sections.push_back({*virtualAddress, std::min(*virtualSize, *rawSize), *rawOffset});
    }
    // The root's 16-byte header must lie in a section; later tree offsets are added to this file
    // offset and checked only against the whole image.
    const auto base = FileOffset(sections, *resourceRva, 16);
    if (!base) {
        return std::nullopt;
    }
    const std::optional<std::uint32_t> id = NumericName(name);
    // The type must lead to a subdirectory, the named entry to another, and the first language
    // entry to a leaf.
    const auto type = FindEntry(r, *base, 0, kRtBitmap, {}, false);
    if (!type || (*type & kHighBit) == 0) {
        return std::nullopt;
    }
    const auto named = FindEntry(r, *base, *type & ~kHighBit, id, name, false);
    if (!named || (*named & kHighBit) == 0) {
        return std::nullopt;
    }
    const auto language = FindEntry(r, *base, *named & ~kHighBit, std::nullopt, {}, true);
    if (!language || (*language & kHighBit) != 0) {
        return std::nullopt;
    }
    // The leaf holds the data's RVA and size; the RVA is mapped through the sections again, not
    // added to base.
    const auto dataRva = r.U32(*base + *language);
    const auto dataSize = r.U32(*base + *language + 4);
    if (!dataRva || !dataSize) {
        return std::nullopt;
    }
    const auto data = FileOffset(sections, *dataRva, *dataSize);
    // Has keeps the subspan below inside the image.
    if (!data || !r.Has(*data, *dataSize)) {
        return std::nullopt;
    }
    const std::span<const std::uint8_t> dib = r.Bytes(*data, *dataSize);
    const auto pixels = PixelOffset(Reader(dib));
    if (!pixels) {
        return std::nullopt;
    }
    // A resource is a BMP file without its file header.
    constexpr std::uint32_t kFileHeaderSize = 14;
    // Zero-filled, so the reserved bytes 6 to 9 stay zero.
    std::vector<std::uint8_t> file(kFileHeaderSize);
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
        }
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, kFileHeaderSize + *dataSize);
    // Example: a 40-byte header with a 256-colour palette gives 1064, written as 1078; both fields
    // are little-endian.
    put32(10, kFileHeaderSize + *pixels);
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

} // namespace vo
