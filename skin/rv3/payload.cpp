// Reading and writing the payload of a skin file.
#include "skin/rv3/payload.h"

#include "platform/vcl/graphics.h"
#include "platform/vcl/sysutils.h"
#include "skin/rv3/bounded_read.h"
#include "skin/rv3/skin_records.h"
#include "skin/rv3/skin_source.h"
#include "skin/rv3/zlib_streams.h"

#include <cstdlib>

namespace vo {
namespace {

// A maximum-form image word with all bits of this mask set holds flagged raw images, counted by
// the bits of kMaxImageMask; three images are written as 0x00FFF003.
constexpr std::uint32_t kMaxImageFlags = 0x00FFF000;
constexpr std::uint32_t kMaxImageMask = 0xFF000FFF;
constexpr std::uint32_t kPlainFlags = 0x000F0000;
constexpr std::uint32_t kAllTables = 0x00FF0000;
constexpr std::uint32_t kAllTablesMask = 0xFF00FFFF;
constexpr TvoColor kMagenta = 0x00FF00FF;
// Large images are gathered in steps of 1 MiB, while images of up to 16 MiB of pixels are read
// straight into the bitmap.
constexpr std::int64_t kGrowStep = std::int64_t{1} << 20;
constexpr std::int64_t kDirectImageBytes = std::int64_t{16} << 20;

enum class TImageForm : std::uint8_t { Raw, RawWithFlags, BitmapFile };
enum class TTables : std::uint8_t { None, ColorsAndFonts, All };

// Five strings in the same order WriteHeader writes them.
void ReadHeader(vcl::TStream& stream, TRvSkinSource& source) {
    source.SetSkinName(ReadSkinString(stream, "name"));
    source.SetSkinVersion(ReadSkinString(stream, "version"));
    source.SetAuthor(ReadSkinString(stream, "author"));
    source.SetAuthorEMail(ReadSkinString(stream, "author e-mail"));
    source.SetAuthorURL(ReadSkinString(stream, "author address"));
}

void WriteHeader(vcl::TStream& stream, TRvSkinSource& source) {
    WriteSkinString(stream, source.SkinName());
    WriteSkinString(stream, source.SkinVersion());
    WriteSkinString(stream, source.Author());
    WriteSkinString(stream, source.AuthorEMail());
    WriteSkinString(stream, source.AuthorURL());
}

// One raw image record. A compressed stream knows only its cap, so there the record is gathered
// as its bytes arrive and then read from memory.
std::unique_ptr<TvoBitmap> ReadRawImage(vcl::TStream& stream) {
    auto bitmap = std::make_unique<TvoBitmap>();
    // Memory and file-handle streams are left to the bitmap's own reader; for other streams, such
    // as inflating ones, the record is parsed here.
    if (dynamic_cast<vcl::TCustomMemoryStream*>(&stream) != nullptr ||
        dynamic_cast<vcl::THandleStream*>(&stream) != nullptr) {
        bitmap->LoadFromStream(stream);
        return bitmap;
    }
    const std::string name = ReadSkinString(stream, "image name");
    const auto width = vcl::ReadLE<std::int32_t>(stream);
    const auto height = vcl::ReadLE<std::int32_t>(stream);
    const std::int64_t absWidth = std::abs(static_cast<std::int64_t>(width));
    const std::int64_t absHeight = std::abs(static_cast<std::int64_t>(height));
    // Each pixel takes 4 bytes, and the bound is tested by division so width times height cannot
    // overflow: with 4000 bytes left (1000 pixels) and width 100, any height above 10 throws.
    const std::int64_t left = vcl::BytesLeft(stream) / 4;
    if (absWidth != 0 && absHeight > left / absWidth) {
        throw vcl::EReadError("Skin image " + name + " of " + std::to_string(width) + " x " +
                              std::to_string(height) + " is larger than the data left");
    }
    const std::int64_t pixelBytes = absWidth * absHeight * 4;
    if (pixelBytes <= kDirectImageBytes) {
        // Small enough to allocate on the header's word: inflated straight into the image.
        bitmap->SetName(name);
        if (pixelBytes > 0) {
            bitmap->SetSize(width, height);
            if (stream.Read(bitmap->Bits(), pixelBytes) != pixelBytes) {
                throw vcl::EReadError("Skin image " + name + " is cut short");
            }
            if (height < 0) {
                bitmap->FlipHorz();
            }
        }
        return bitmap;
    }
    // Larger images rebuild the record in memory in the layout just read, growing it 1 MiB at a
    // time so memory follows the bytes that actually arrive, and then let the bitmap parse it.
    vcl::TMemoryStream record;
    WriteSkinString(record, name);
    vcl::WriteLE<std::int32_t>(record, width);
    vcl::WriteLE<std::int32_t>(record, height);
    const std::int64_t start = record.Size();
    for (std::int64_t done = 0; done < pixelBytes;) {
        const std::int64_t step = std::min(kGrowStep, pixelBytes - done);
        record.SetSize(start + done + step);
        if (stream.Read(record.Memory() + start + done, step) != step) {
            throw vcl::EReadError("Skin image " + name + " is cut short");
        }
        done += step;
    }
    record.SetPosition(0);
    bitmap->LoadFromStream(record);
    return bitmap;
}

std::unique_ptr<TvoBitmap> ReadBitmapFileImage(vcl::TStream& stream) {
    const std::string name = ReadSkinString(stream, "image name");
    // Bitmap-file form: name, a 32-bit size and that many bytes of a bitmap file, decoded with
    // TBitmap and copied into a TvoBitmap.
    const auto size = vcl::ReadLE<std::int32_t>(stream);
    const std::vector<std::uint8_t> bytes = ReadBlock(stream, size, "bitmap file");
    TRvSpanStream file(bytes);
    vcl::TBitmap decoded;
    decoded.LoadFromStream(file);
    auto bitmap = std::make_unique<TvoBitmap>();
    bitmap->Assign(&decoded);
    bitmap->SetName(name);
    return bitmap;
}

void ReadImages(vcl::TStream& stream, TRvSkinSource& source, std::uint32_t count, TImageForm form) {
    for (std::uint32_t i = 0; i < count; ++i) {
        // Every record takes at least its name's length word: a lying count ends at the end.
        CheckReadable(stream, 4, "image record");
        std::unique_ptr<TvoBitmap> bitmap;
        if (form == TImageForm::BitmapFile) {
            bitmap = ReadBitmapFileImage(stream);
            NormaliseBitmapFileImage(*bitmap);
        } else {
            bitmap = ReadRawImage(stream);
            // The flagged form stores transparency and alpha blending as two bytes after each
            // image, any non-zero byte meaning true; the other forms derive them from the pixels.
            if (form == TImageForm::RawWithFlags) {
                std::uint8_t flags[2];
                stream.ReadBuffer(flags, sizeof flags);
                bitmap->SetTransparent(flags[0] != 0);
                bitmap->SetAlphaBlend(flags[1] != 0);
            } else {
                NormaliseRawImage(*bitmap);
            }
        }
        source.Bitmaps().Add(std::move(bitmap));
    }
}

// flags adds the two bytes that the RawWithFlags form reads; the standard form writes none.
void WriteImages(vcl::TStream& stream, TRvSkinSource& source, bool flags) {
    for (int i = 0; i < source.Bitmaps().Count(); ++i) {
        const TvoBitmap* bitmap = source.Bitmaps().GetImage(i);
        bitmap->SaveToStream(stream);
        if (flags) {
            const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(bitmap->Transparent()),
                                           static_cast<std::uint8_t>(bitmap->AlphaBlend())};
            stream.WriteBuffer(bytes, sizeof bytes);
        }
    }
}

// With all bits of kAllTables set, colours, system colours and fonts follow and the count is the
// word under kAllTablesMask; with only kPlainFlags set, system colours are absent. kAllTables
// contains kPlainFlags, so it must be tested first: 0x00FF0005 is five objects with all tables.
TTables ReadObjectCount(vcl::TStream& stream, std::uint32_t& count) {
    const auto word = vcl::ReadLE<std::uint32_t>(stream);
    if ((word & kAllTables) == kAllTables) {
        count = word & kAllTablesMask;
        return TTables::All;
    }
    if ((word & kPlainFlags) == kPlainFlags) {
        count = word & ~kPlainFlags;
        return TTables::ColorsAndFonts;
    }
    count = word;
    return TTables::None;
}

// Records of an unknown class come back null and are dropped; each loaded object gets the source's
// image list before AfterLoad runs and before it is added.
void ReadObjects(vcl::TStream& stream, TRvSkinSource& source, std::uint32_t count, bool binary) {
    for (std::uint32_t i = 0; i < count; ++i) {
        CheckReadable(stream, 4, "object record");
        std::unique_ptr<TRvSkinObject> object =
            binary ? LoadSkinObjectBinary(stream) : LoadSkinObject(stream);
        if (object != nullptr) {
            object->SetBitmaps(&source.Bitmaps());
            object->AfterLoad();
            source.Add(std::move(object));
        }
    }
}

void ReadTableBlocks(vcl::TStream& stream, TRvSkinSource& source, TTables tables) {
    source.Colors().LoadFromStream(stream);
    // System colours sit between colours and fonts and exist only in the All form.
    if (tables == TTables::All) {
        source.SysColors().LoadFromStream(stream);
    }
    source.Fonts().LoadFromStream(stream);
}

void ReadTables(vcl::TStream& stream, TRvSkinSource& source, TTables tables) {
    // When the file has no tables, FillColorsAndFonts supplies the colour and font tables instead.
    if (tables == TTables::None) {
        source.FillColorsAndFonts();
        return;
    }
    if (dynamic_cast<TRvDecompressionStream*>(&stream) != nullptr) {
        // The table readers measure strings against the stream's size, which an inflating
        // stream does not know: they read the rest from memory instead.
        const std::vector<std::uint8_t> rest = ReadRest(stream);
        TRvSpanStream tablesStream(rest);
        ReadTableBlocks(tablesStream, source, tables);
        return;
    }
    ReadTableBlocks(stream, source, tables);
}

// Always writes all three tables, matching the kAllTables flag that WriteObjects always sets.
void WriteTables(vcl::TStream& stream, TRvSkinSource& source) {
    source.Colors().SaveToStream(stream);
    source.SysColors().SaveToStream(stream);
    source.Fonts().SaveToStream(stream);
}

void WriteObjects(vcl::TStream& stream, TRvSkinSource& source, bool binary) {
    // The cap keeps the count within 16 bits so OR-ing kAllTables cannot change it: two objects
    // are written as 0x00FF0002.
    if (source.GetCount() > 0xFFFF) {
        throw vcl::EWriteError("A skin holds at most 65535 top-level objects");
    }
    vcl::WriteLE<std::uint32_t>(stream, static_cast<std::uint32_t>(source.GetCount()) | kAllTables);
    for (int i = 0; i < source.GetCount(); ++i) {
        if (binary) {
            SaveSkinObjectBinary(stream, *source.GetObject(i));
        } else {
            SaveSkinObject(stream, *source.GetObject(i));
        }
    }
}

} // namespace

// The magenta result is saved because the second CheckingTransparent call may change Transparent;
// the image is keyed if either colour is found.
void NormaliseRawImage(TvoBitmap& bitmap) {
    bitmap.CheckingTransparent(kMagenta);
    const bool magenta = bitmap.Transparent();
    bitmap.CheckingTransparent(voTransparentVar);
    bitmap.SetTransparent(magenta || bitmap.Transparent());
    bitmap.CheckingAlphaBlend();
}

void NormaliseBitmapFileImage(TvoBitmap& bitmap) {
    bitmap.CheckingTransparent(voTransparentVar);
    bitmap.CheckingAlphaBlend();
}

void ReadStandardPayload(vcl::TStream& stream, TRvSkinSource& source) {
    // Clears the source first, so what is read replaces rather than adds to what it held.
    source.Clear();
    ReadHeader(stream, source);
    // The standard form counts images with a plain 32-bit word and stores objects as text records.
    ReadImages(stream, source, vcl::ReadLE<std::uint32_t>(stream), TImageForm::Raw);
    std::uint32_t count = 0;
    const TTables tables = ReadObjectCount(stream, count);
    ReadObjects(stream, source, count, false);
    ReadTables(stream, source, tables);
}

void WriteStandardPayload(vcl::TStream& stream, TRvSkinSource& source) {
    WriteHeader(stream, source);
    // The image count carries no flags, so ReadStandardPayload reads these images as Raw and
    // derives their keys from the pixels.
    vcl::WriteLE<std::int32_t>(stream, source.Bitmaps().Count());
    WriteImages(stream, source, false);
    WriteObjects(stream, source, false);
    WriteTables(stream, source);
}

void ReadMaximumPayload(vcl::TStream& stream, TRvSkinSource& source) {
    source.Clear();
    ReadHeader(stream, source);
    // Flag tests run widest first since kMaxImageFlags contains kPlainFlags: 0x00FFF002 is two
    // flagged raw images, 0x000F0002 two raw images, and a plain 2 two bitmap files.
    const auto word = vcl::ReadLE<std::uint32_t>(stream);
    if ((word & kMaxImageFlags) == kMaxImageFlags) {
        ReadImages(stream, source, word & kMaxImageMask, TImageForm::RawWithFlags);
    } else if ((word & kPlainFlags) == kPlainFlags) {
        ReadImages(stream, source, word & ~kPlainFlags, TImageForm::Raw);
    } else {
        ReadImages(stream, source, word, TImageForm::BitmapFile);
    }
    std::uint32_t count = 0;
    const TTables tables = ReadObjectCount(stream, count);
    ReadObjects(stream, source, count, true);
    ReadTables(stream, source, tables);
}

void WriteMaximumPayload(vcl::TStream& stream, TRvSkinSource& source) {
    // The cap keeps the count inside the low 12 bits of kMaxImageMask, clear of the flag bits.
    if (source.Bitmaps().Count() > 0xFFF) {
        throw vcl::EWriteError("A skin holds at most 4095 images");
    }
    WriteHeader(stream, source);
    vcl::WriteLE<std::uint32_t>(stream, static_cast<std::uint32_t>(source.Bitmaps().Count()) |
                                            kMaxImageFlags);
    WriteImages(stream, source, true);
    WriteObjects(stream, source, true);
    WriteTables(stream, source);
}

} // namespace vo
