/*
 * Keeps equally sized images as 32-bit pixel arrays, each paired with per-pixel mask bytes, and
 * forces transparent pixels to 0. Add and AddMasked turn a mask bitmap or a key colour into a mask
 * array for AddImages, which slices a wide strip into images; AddIcon scales an icon into one
 * image. Draw builds a mask bitmap and a colour bitmap and combines them through DrawMasked's two
 * BitBlts; greyed drawing reuses it with solid colours. DefineProperties routes the binary
 * "Bitmap" property to ReadData and WriteData, and the mutating methods end in Change, which fires
 * OnChange.
 */
#include "platform/vcl/imglist.h"

#include "platform/vcl/filer.h"
#include "platform/vcl/graphics_codec.h"
#include "platform/win/gdi/dib.h"
#include "platform/win/gdi/user_draw.h"

#include <algorithm>
#include <cstring>

namespace vcl {

namespace {

constexpr char kStreamMagic[4] = {'V', 'O', 'I', 'L'};
// ReadData rejects any other version number.
constexpr std::uint32_t kStreamVersion = 1;

// A COLORREF (0x00BBGGRR) as a surface pixel (0xAARRGGBB) without alpha.
std::uint32_t RgbToPixel(win::COLORREF rgb) {
    // Swaps the red and blue bytes, so COLORREF 0x00112233 becomes pixel 0x00332211, with alpha
    // left at 0.
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

// Part of a greyed silhouette: an opaque pixel darker than light grey.
bool IsDark(std::uint32_t pixel) {
    const std::uint32_t r = (pixel >> 16) & 0xFF;
    const std::uint32_t g = (pixel >> 8) & 0xFF;
    const std::uint32_t b = pixel & 0xFF;
    // Computes a weighted brightness; the weights sum to 1000, so the result stays in 0..255.
    // White gives 255 and is not dark; grey 0x80 gives 128 and is dark, since the cut-off is 0xC0.
    return (r * 299 + g * 587 + b * 114) / 1000 < 0xC0;
}

} // namespace

const TMetaClass& TImageList::StaticClass() {
    static const TClassOf<TImageList> meta(
        "TImageList", &TComponent::StaticClass(), [](TPublisher<TImageList>& p) {
            // The defaults match the member initialisers: 16 by 16, masked, and BkColor clNone.
            p.Integer("BkColor", &TImageList::BkColor, &TImageList::SetBkColor)
                .Idents(ColorIdents())
                .Default(clNone);
            p.Integer("Height", &TImageList::Height, &TImageList::SetHeight).Default(16);
            p.Bool("Masked", &TImageList::Masked, &TImageList::SetMasked).Default(1);
            p.Integer("Width", &TImageList::Width, &TImageList::SetWidth).Default(16);
            p.Event("OnChange", &TImageList::OnChange, &TImageList::SetOnChange);
        });
    return meta;
}

TImageList::TImageList(TComponent* owner) : TComponent(owner) {}

TImageList::TImageList(TComponent* owner, int width, int height) : TComponent(owner) {
    // Goes through SetSize, so the size is validated and EInvalidOperation is raised outside
    // 1..kMaxImageSide. A 16x16 request equals the defaults and fires no change.
    SetSize(width, height);
}

// Copies the size, the flags and a full copy of the image vectors, then notifies once; the
// OnChange handler is not copied. A foreign source goes to the base class, and assigning to itself
// does nothing.
void TImageList::Assign(const TPersistent* source) {
    const auto* list = dynamic_cast<const TImageList*>(source);
    if (list == nullptr) {
        TComponent::Assign(source);
        return;
    }
    if (list == this) {
        return;
    }
    m_Width = list->m_Width;
    m_Height = list->m_Height;
    m_Masked = list->m_Masked;
    m_BkColor = list->m_BkColor;
    m_Images = list->m_Images;
    Change();
}

void TImageList::DefineProperties(TFiler& filer) {
    TComponent::DefineProperties(filer);
    // The last argument is true only when the list holds images.
    filer.DefineBinaryProperty(
        "Bitmap", [this](TStream& stream) { ReadData(stream); },
        [this](TStream& stream) { WriteData(stream); }, !m_Images.empty());
}

void TImageList::SetSize(int width, int height) {
    // The range check runs before the equality test. A real change drops every image, because
    // stored pixel arrays are sized for the old dimensions: SetWidth(32) on a 16x16 list of 5
    // images leaves 0 images.
    if (width <= 0 || height <= 0 || width > detail::kMaxImageSide ||
        height > detail::kMaxImageSide) {
        throw EInvalidOperation("Invalid image size");
    }
    if (width == m_Width && height == m_Height) {
        return;
    }
    m_Width = width;
    m_Height = height;
    m_Images.clear();
    Change();
}

void TImageList::SetMasked(bool value) {
    if (m_Masked != value) {
        m_Masked = value;
        Change();
    }
}

void TImageList::SetBkColor(TColor value) {
    if (m_BkColor != value) {
        m_BkColor = value;
        Change();
    }
}

void TImageList::Change() {
    if (m_OnChange) {
        m_OnChange(this);
    }
}

// `mask` is either empty, meaning every pixel is opaque, or laid out with the source bitmap's
// width and height. The image count rounds down: a 40-pixel strip in a 16-wide list yields 2
// images, and its last 8 columns are ignored.
int TImageList::AddImages(const TBitmap& image, const std::vector<std::uint8_t>& mask) {
    const int count = image.Width() / m_Width;
    if (image.Empty() || count == 0) {
        throw EInvalidOperation("Invalid image size");
    }
    const int first = Count();
    // Rows past the bitmap's height keep the initial pixel 0 and mask 1, so they come out
    // transparent.
    const int rows = std::min(image.Height(), m_Height);
    for (int i = 0; i < count; ++i) {
        Image entry;
        entry.pixels.assign(static_cast<std::size_t>(m_Width) * m_Height, 0);
        entry.mask.assign(entry.pixels.size(), 1);
        for (int y = 0; y < rows; ++y) {
            const auto* row = static_cast<const std::uint32_t*>(image.ScanLine(y));
            for (int x = 0; x < m_Width; ++x) {
                // Image i starts i * Width() columns into the strip. The mask is indexed with the
                // same offset inside rows of image.Width() entries.
                const std::size_t from = static_cast<std::size_t>(y) * image.Width() +
                                         static_cast<std::size_t>(i) * m_Width + x;
                const std::size_t to = static_cast<std::size_t>(y) * m_Width + x;
                entry.mask[to] = mask.empty() ? 0 : mask[from];
                // Transparent pixels are stored as 0, which keeps DrawMasked's OR step from
                // tinting the background.
                entry.pixels[to] = entry.mask[to] != 0 ? 0 : row[i * m_Width + x];
            }
        }
        m_Images.push_back(std::move(entry));
    }
    Change();
    // Returns the index of the first new image; the others follow it consecutively.
    return first;
}

int TImageList::Add(TBitmap* image, TBitmap* mask) {
    if (image == nullptr) {
        throw EInvalidOperation("Invalid image size");
    }
    std::vector<std::uint8_t> transparent;
    // Only a non-empty mask bitmap builds a mask. Otherwise the vector stays empty, and AddImages
    // treats every pixel as opaque.
    if (mask != nullptr && !mask->Empty()) {
        // Starting at 1 makes image pixels that the mask does not cover transparent: a 16x8 mask
        // on a 16x16 image leaves the lower 8 rows transparent.
        transparent.assign(static_cast<std::size_t>(image->Width()) * image->Height(), 1);
        const int rows = std::min(mask->Height(), image->Height());
        const int columns = std::min(mask->Width(), image->Width());
        for (int y = 0; y < rows; ++y) {
            const auto* row = static_cast<const std::uint32_t*>(mask->ScanLine(y));
            for (int x = 0; x < columns; ++x) {
                // Alpha is ignored here, and any non-black RGB value in the mask means
                // transparent.
                transparent[static_cast<std::size_t>(y) * image->Width() + x] =
                    (row[x] & 0xFFFFFF) != 0 ? 1 : 0;
            }
        }
    }
    return AddImages(*image, transparent);
}

int TImageList::AddMasked(TBitmap* image, TColor maskColor) {
    if (image == nullptr || image->Empty()) {
        throw EInvalidOperation("Invalid image size");
    }
    // The colour passes through ColorToRGB and RgbToPixel so it compares in scan-line byte order,
    // with alpha masked off on both sides. clNone converts to key 0, which makes black pixels
    // transparent.
    const TColor color = maskColor == clDefault ? image->TransparentColor() : maskColor;
    const std::uint32_t key = RgbToPixel(ColorToRGB(color));
    std::vector<std::uint8_t> transparent(static_cast<std::size_t>(image->Width()) *
                                          image->Height());
    for (int y = 0; y < image->Height(); ++y) {
        const auto* row = static_cast<const std::uint32_t*>(image->ScanLine(y));
        for (int x = 0; x < image->Width(); ++x) {
            transparent[static_cast<std::size_t>(y) * image->Width() + x] =
                (row[x] & 0xFFFFFF) == key ? 1 : 0;
        }
    }
    return AddImages(*image, transparent);
}

int TImageList::AddIcon(TIcon* icon) {
    win::ICONINFO info;
    // GetIconInfo hands back two bitmaps that the caller must delete. They are deleted right after
    // their pixels are copied.
    if (icon == nullptr || icon->Empty() || !win::GetIconInfo(icon->Handle(), &info)) {
        throw EInvalidOperation("Invalid image size");
    }
    const int width = icon->Width();
    const int height = icon->Height();
    const std::vector<std::uint32_t> colour = dib::TopDownPixels(info.hbmColor, width, height);
    const std::vector<std::uint32_t> mask = dib::TopDownPixels(info.hbmMask, width, height);
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(info.hbmColor));
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(info.hbmMask));
    // A non-zero alpha byte anywhere means the icon has an alpha channel. In that case alpha below
    // 0x80 decides transparency and the AND mask is ignored; otherwise a non-black AND-mask pixel
    // marks a transparent pixel.
    const bool hasAlpha =
        std::any_of(colour.begin(), colour.end(), [](std::uint32_t p) { return (p >> 24) != 0; });
    Image entry;
    entry.pixels.resize(static_cast<std::size_t>(m_Width) * m_Height);
    entry.mask.resize(entry.pixels.size());
    for (int y = 0; y < m_Height; ++y) {
        for (int x = 0; x < m_Width; ++x) {
            // Scales by nearest neighbour: for a 32x32 icon in a 16x16 list, column x reads source
            // column x * 32 / 16, so x = 5 samples column 10.
            const std::size_t from = static_cast<std::size_t>(y * height / m_Height) * width +
                                     static_cast<std::size_t>(x * width / m_Width);
            const std::size_t to = static_cast<std::size_t>(y) * m_Width + x;
            const bool clear = hasAlpha ? (colour[from] >> 24) < 0x80 : (mask[from] & 0xFFFFFF);
            entry.mask[to] = clear ? 1 : 0;
            entry.pixels[to] = clear ? 0 : colour[from];
        }
    }
    m_Images.push_back(std::move(entry));
    Change();
    // Exactly one image is added per icon, and this is its index.
    return Count() - 1;
}

void TImageList::Delete(int index) {
    // Raises for an index outside 0..Count()-1. Images after the deleted one move down by one
    // index.
    if (index < 0 || index >= Count()) {
        throw EInvalidOperation("List index out of bounds");
    }
    m_Images.erase(m_Images.begin() + index);
    Change();
}

void TImageList::Clear() {
    // An already empty list fires no OnChange.
    if (m_Images.empty()) {
        return;
    }
    m_Images.clear();
    Change();
}

void TImageList::GetBitmap(int index, TBitmap* image) const {
    // A null target raises the same error as a bad index. The target is resized to the list's
    // size, filled row by row at 4 bytes per pixel, and its canvas is then told of the change,
    // because the rows were written through ScanLine.
    if (index < 0 || index >= Count() || image == nullptr) {
        throw EInvalidOperation("List index out of bounds");
    }
    image->SetSize(m_Width, m_Height);
    const Image& entry = m_Images[static_cast<std::size_t>(index)];
    for (int y = 0; y < m_Height; ++y) {
        std::memcpy(image->ScanLine(y), entry.pixels.data() + static_cast<std::size_t>(y) * m_Width,
                    static_cast<std::size_t>(m_Width) * 4);
    }
    image->Canvas()->Changed();
}

void TImageList::DrawMasked(TCanvas& canvas, int x, int y, const std::vector<std::uint32_t>& pixels,
                            const std::vector<std::uint8_t>& mask) const {
    // The classic two-step copy: AND with the mask (white keeps the background), then OR in
    // the colours, which are black wherever the mask is white.
    TBitmap colour;
    // Builds two temporary bitmaps of one image's size on each call. `pixels` and `mask` must each
    // hold Width() * Height() entries in row order.
    TBitmap andMask;
    colour.SetSize(m_Width, m_Height);
    andMask.SetSize(m_Width, m_Height);
    for (int row = 0; row < m_Height; ++row) {
        auto* c = static_cast<std::uint32_t*>(colour.ScanLine(row));
        auto* m = static_cast<std::uint32_t*>(andMask.ScanLine(row));
        for (int column = 0; column < m_Width; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * m_Width + column;
            c[column] = mask[i] != 0 ? 0 : pixels[i];
            m[column] = mask[i] != 0 ? 0x00FFFFFF : 0;
        }
    }
    win::HDC dc = canvas.Handle();
    win::BitBlt(dc, x, y, m_Width, m_Height, andMask.Canvas()->Handle(), 0, 0, win::SRCAND);
    win::BitBlt(dc, x, y, m_Width, m_Height, colour.Canvas()->Handle(), 0, 0, win::SRCPAINT);
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) const {
    // Unlike GetBitmap, a null canvas or a bad index draws nothing instead of raising. Changing
    // and Changed bracket both drawing paths.
    if (canvas == nullptr || index < 0 || index >= Count()) {
        return;
    }
    const Image& entry = m_Images[static_cast<std::size_t>(index)];
    canvas->Changing();
    // With a background colour, transparent pixels show BkColor instead of the canvas underneath.
    // Unmasked lists never fill.
    if (m_Masked && m_BkColor != clNone) {
        TBrush background;
        background.SetColor(m_BkColor);
        const TRect rect = Bounds(x, y, m_Width, m_Height);
        win::FillRect(canvas->Handle(), &rect, background.Handle());
    }
    // An unmasked list draws with an all-zero mask, so every pixel is opaque and pixels stored as
    // transparent show black.
    const std::vector<std::uint8_t> opaque(entry.mask.size(), 0);
    const std::vector<std::uint8_t>& mask = m_Masked ? entry.mask : opaque;
    if (enabled) {
        DrawMasked(*canvas, x, y, entry.pixels, mask);
        canvas->Changed();
        return;
    }
    std::vector<std::uint8_t> shape(mask.size());
    for (std::size_t i = 0; i < shape.size(); ++i) {
        // Builds the silhouette: a pixel stays visible only if it is opaque and dark by IsDark;
        // every other pixel becomes transparent.
        shape[i] = mask[i] == 0 && IsDark(entry.pixels[i]) ? 0 : 1;
    }
    const auto solid = [&](TColor color) {
        return std::vector<std::uint32_t>(shape.size(), RgbToPixel(ColorToRGB(color)));
    };
    // The highlight copy is drawn first, offset one pixel down and right, so the shadow copy drawn
    // second covers it wherever the two overlap.
    DrawMasked(*canvas, x + 1, y + 1, solid(clBtnHighlight), shape);
    DrawMasked(*canvas, x, y, solid(clBtnShadow), shape);
    canvas->Changed();
}

void TImageList::ReadData(TStream& stream) {
    char magic[4];
    // The header takes 20 bytes: a 4-byte signature plus four 32-bit fields.
    if (BytesLeft(stream) < 20) {
        throw EReadError("Image list data is not valid: truncated header");
    }
    stream.ReadBuffer(magic, 4);
    const auto version = ReadLE<std::uint32_t>(stream);
    const auto count = ReadLE<std::uint32_t>(stream);
    const auto width = ReadLE<std::uint32_t>(stream);
    const auto height = ReadLE<std::uint32_t>(stream);
    // The header is read in full before any check. Any error raised here or later leaves the list
    // untouched, because images are built in a local vector and the members change only at the
    // end.
    if (std::memcmp(magic, kStreamMagic, 4) != 0 || version != kStreamVersion) {
        throw EReadError("Image list data is not valid: signature");
    }
    if (width == 0 || height == 0 || width > detail::kMaxImageSide ||
        height > detail::kMaxImageSide || std::int64_t{width} * height > detail::kMaxImagePixels) {
        throw EReadError("Image list data is not valid: size");
    }
    const std::int64_t pixels = std::int64_t{width} * height;
    // Each image needs 5 bytes per pixel, 4 for colour and 1 for mask, so 2 images of 16x16 need 2
    // * 256 * 5 = 2560 bytes. Checking before allocating stops a large count from reserving memory
    // that the stream cannot fill.
    if (std::int64_t{count} * pixels * 5 > BytesLeft(stream)) {
        throw EReadError("Image list data is not valid: images missing");
    }
    std::vector<Image> images(count);
    for (Image& image : images) {
        image.pixels.resize(static_cast<std::size_t>(pixels));
        image.mask.resize(static_cast<std::size_t>(pixels));
        for (std::uint32_t& p : image.pixels) {
            p = ReadLE<std::uint32_t>(stream);
        }
        stream.ReadBuffer(image.mask.data(), pixels);
        for (std::size_t i = 0; i < image.mask.size(); ++i) {
            // Any non-zero mask byte counts as transparent and becomes 1, and its pixel is zeroed
            // to keep the stored form.
            image.mask[i] = image.mask[i] != 0 ? 1 : 0;
            if (image.mask[i] != 0) {
                image.pixels[i] = 0;
            }
        }
    }
    // width and height passed the kMaxImageSide check, so the casts to int stay in range.
    m_Width = static_cast<int>(width);
    m_Height = static_cast<int>(height);
    m_Images = std::move(images);
    Change();
}

void TImageList::WriteData(TStream& stream) const {
    // Writes the layout that ReadData expects, with mask bytes already 0 or 1.
    stream.WriteBuffer(kStreamMagic, 4);
    WriteLE<std::uint32_t>(stream, kStreamVersion);
    WriteLE<std::uint32_t>(stream, static_cast<std::uint32_t>(m_Images.size()));
    WriteLE<std::uint32_t>(stream, static_cast<std::uint32_t>(m_Width));
    WriteLE<std::uint32_t>(stream, static_cast<std::uint32_t>(m_Height));
    for (const Image& image : m_Images) {
        for (std::uint32_t p : image.pixels) {
            WriteLE<std::uint32_t>(stream, p);
        }
        stream.WriteBuffer(image.mask.data(), static_cast<std::int64_t>(image.mask.size()));
    }
}

} // namespace vcl
