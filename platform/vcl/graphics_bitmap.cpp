// TGraphic, TBitmap with its own memory-context canvas, and TPicture.
#include "platform/vcl/graphics.h"
#include "platform/vcl/graphics_codec.h"
#include "platform/win/gdi/dib.h"

#include <algorithm>
#include <cstring>

namespace vcl {

// --- TGraphic

const TMetaClass& TGraphic::StaticClass() {
    static const TClassOf<TGraphic> meta("TGraphic", &TPersistent::StaticClass());
    return meta;
}

// Assigning the current value does nothing, so OnChange fires only on a real change.
void TGraphic::SetTransparent(bool value) {
    if (m_Transparent == value) {
        return;
    }
    m_Transparent = value;
    Changed();
}

// Sets the modified flag before notifying, so a handler that reads it already sees it set.
void TGraphic::Changed() {
    m_Modified = true;
    if (m_OnChange) {
        m_OnChange(this);
    }
}

// Opens the file read-only while denying other writers, and leaves the parsing to the subclass's
// LoadFromStream; the stream closes when it goes out of scope, even if loading throws.
void TGraphic::LoadFromFile(const std::string& fileName) {
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(stream);
}

void TGraphic::SaveToFile(const std::string& fileName) const {
    // fmCreate makes or truncates the file before SaveToStream writes it.
    TFileStream stream(fileName, fmCreate);
    SaveToStream(stream);
}

// --- TBitmapCanvas: a memory context with the bitmap selected, made when first needed and
// freed whenever the bitmap's surface changes.

class TBitmapCanvas : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap& bitmap) : m_Bitmap(bitmap) {}
    ~TBitmapCanvas() override { FreeContext(); }

    // Undoes CreateHandle in reverse order. The canvas lets go of its pens and brushes, and the
    // object that was selected at creation is put back so the DIB section is no longer selected.
    // Only then is the context deleted. Without a handle it does nothing, so it can run
    // repeatedly.
    void FreeContext() {
        win::HDC dc = HandleAllocated() ? Handle() : nullptr;
        if (dc == nullptr) {
            return;
        }
        DeselectHandles();
        win::SelectObject(dc, m_OldBitmap);
        SetHandle(nullptr);
        win::DeleteDC(dc);
        m_OldBitmap = nullptr;
    }

protected:
    // Makes a memory context compatible with the screen and selects the bitmap's DIB section into
    // it, keeping the previously selected object for FreeContext; an empty bitmap yields a context
    // with nothing selected.
    void CreateHandle() override {
        win::HDC dc = win::CreateCompatibleDC(nullptr);
        if (dc == nullptr) {
            throw EOutOfResources("Out of system resources");
        }
        if (m_Bitmap.m_Handle != nullptr) {
            m_OldBitmap = win::SelectObject(dc, reinterpret_cast<win::HGDIOBJ>(m_Bitmap.m_Handle));
        }
        SetHandle(dc);
    }

private:
    // Reference to the owning bitmap; TBitmap destroys this canvas before its own surface.
    TBitmap& m_Bitmap;
    win::HGDIOBJ m_OldBitmap = nullptr;
};

// --- TBitmap

namespace {

constexpr std::uint32_t kNewPixel = 0x00FFFFFF; // white, as new areas of a classic bitmap
// Upper bound on width times height, 2^28 pixels, which at 4 bytes each caps a surface at 1 GiB.
constexpr std::int64_t kMaxBitmapPixels = std::int64_t{1} << 28;

} // namespace

// Maps a stored bit depth to a pixel format; any depth not listed, such as 2 or 48, gives nullopt.
std::optional<TPixelFormat> PixelFormatOfBitCount(int bitCount) {
    switch (bitCount) {
    case 1:
        return TPixelFormat::pf1bit;
    case 4:
        return TPixelFormat::pf4bit;
    case 8:
        return TPixelFormat::pf8bit;
    case 15:
        return TPixelFormat::pf15bit;
    case 16:
        return TPixelFormat::pf16bit;
    case 24:
        return TPixelFormat::pf24bit;
    case 32:
        return TPixelFormat::pf32bit;
    default:
        return std::nullopt;
    }
}

const TMetaClass& TBitmap::StaticClass() {
    static const TClassOf<TBitmap> meta("TBitmap", &TGraphic::StaticClass());
    return meta;
}

TBitmap::TBitmap() = default;

// The canvas goes first so its destructor can release its context while the DIB section still
// exists; FreeSurface then finds no canvas and only deletes the bitmap.
TBitmap::~TBitmap() {
    m_Canvas.reset();
    FreeSurface();
}

// The context is released before the bitmap is deleted, since DeleteObject fails on a bitmap still
// selected into a context. The next Canvas()->Handle() recreates the context around whatever
// surface exists then.
void TBitmap::FreeSurface() {
    if (m_Canvas) {
        m_Canvas->FreeContext();
    }
    if (m_Handle != nullptr) {
        win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(m_Handle));
    }
    m_Handle = nullptr;
    m_Bits = nullptr;
}

void TBitmap::SetSize(int width, int height) {
    // Multiplied in 64 bits, so 65536 by 65536 is rejected instead of overflowing int.
    if (width < 0 || height < 0 || std::int64_t{width} * height > kMaxBitmapPixels) {
        throw EInvalidGraphicOperation("Invalid bitmap size");
    }
    if (width == m_Width && height == m_Height) {
        return;
    }
    // A zero side keeps the given dimensions but no pixel memory.
    if (width == 0 || height == 0) {
        FreeSurface();
        m_Width = width;
        m_Height = height;
        Changed();
        return;
    }
    // Top-down: ScanLine(0) is the first row in memory.
    const win::BITMAPINFO info = dib::TopDown32(width, height);
    // CreateDIBSection returns the pixel memory through bits; that memory belongs to handle and is
    // freed with it.
    void* bits = nullptr;
    win::HBITMAP handle =
        win::CreateDIBSection(nullptr, &info, win::DIB_RGB_COLORS, &bits, nullptr, 0);
    if (handle == nullptr || bits == nullptr) {
        throw EOutOfResources("Out of system resources");
    }
    auto* pixels = static_cast<std::uint32_t*>(bits);
    // Every new pixel starts white, then the old image is copied over the top-left corner. Growing
    // 100 by 50 to 120 by 60 copies 50 rows of 100 pixels (400 bytes each) and leaves the new
    // right and bottom strips white; shrinking crops.
    std::fill_n(pixels, static_cast<std::size_t>(width) * height, kNewPixel);
    const int keepWidth = std::min(width, m_Width);
    // With no old surface, as after a zero size or the reset in Assign and LoadFromStream, nothing
    // is copied.
    const int keepHeight = m_Bits != nullptr ? std::min(height, m_Height) : 0;
    for (int y = 0; y < keepHeight; ++y) {
        std::memcpy(pixels + static_cast<std::size_t>(y) * width,
                    m_Bits + static_cast<std::size_t>(y) * m_Width,
                    static_cast<std::size_t>(keepWidth) * 4);
    }
    // The old surface is freed only after the copy, since the copy reads from it.
    FreeSurface();
    m_Handle = handle;
    m_Bits = pixels;
    m_Width = width;
    m_Height = height;
    Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat value) {
    if (m_PixelFormat == value) {
        return;
    }
    m_PixelFormat = value;
    Changed();
}

// In automatic mode the colour is the bottom-left pixel, the first one of the last row in top-down
// memory. The low and third bytes swap, so pixel 0x00112233 becomes 0x00332211.
TColor TBitmap::TransparentColor() const {
    if (m_TransparentMode == TTransparentMode::tmFixed) {
        return m_TransparentColor;
    }
    // With no pixels there is nothing to sample, so clDefault is returned.
    if (Empty()) {
        return clDefault;
    }
    const std::uint32_t p = m_Bits[static_cast<std::size_t>(m_Height - 1) * m_Width];
    return static_cast<TColor>(((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF));
}

void TBitmap::SetTransparentColor(TColor value) {
    m_TransparentColor = value;
    // clDefault switches to automatic mode and any other value fixes the colour; Changed fires
    // even when nothing differs.
    m_TransparentMode = value == clDefault ? TTransparentMode::tmAuto : TTransparentMode::tmFixed;
    Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode value) {
    if (m_TransparentMode == value) {
        return;
    }
    m_TransparentMode = value;
    // Switching to automatic mode forgets the fixed colour.
    if (value == TTransparentMode::tmAuto) {
        m_TransparentColor = clDefault;
    }
    Changed();
}

// Created on first use; its OnChange forwards to this bitmap's Changed, so drawing on the canvas
// marks the bitmap modified.
TCanvas* TBitmap::Canvas() {
    if (!m_Canvas) {
        m_Canvas = std::make_unique<TBitmapCanvas>(*this);
        m_Canvas->SetOnChange([this](TObject*) { Changed(); });
    }
    return m_Canvas.get();
}

// Rows are top-down and each holds exactly m_Width 32-bit pixels with no padding, so row y starts
// y * m_Width pixels in.
void* TBitmap::ScanLine(int row) const {
    if (Empty() || row < 0 || row >= m_Height) {
        throw EInvalidGraphicOperation("Scan line index out of range");
    }
    return m_Bits + static_cast<std::size_t>(row) * m_Width;
}

// A null source empties the bitmap; other graphic kinds go to the base class.
void TBitmap::Assign(const TPersistent* source) {
    if (source == nullptr) {
        SetSize(0, 0);
        return;
    }
    const auto* bitmap = dynamic_cast<const TBitmap*>(source);
    if (bitmap == nullptr) {
        TGraphic::Assign(source);
        return;
    }
    if (bitmap == this) {
        return;
    }
    // Zeroing the size after freeing makes SetSize build a fresh surface instead of returning
    // early on equal sizes or copying old rows.
    FreeSurface();
    m_Width = 0;
    m_Height = 0;
    SetSize(bitmap->m_Width, bitmap->m_Height);
    // An empty source leaves m_Bits null, so there is nothing to copy.
    if (m_Bits != nullptr) {
        std::memcpy(m_Bits, bitmap->m_Bits, static_cast<std::size_t>(m_Width) * m_Height * 4);
    }
    m_PixelFormat = bitmap->m_PixelFormat;
    m_HandleType = bitmap->m_HandleType;
    m_TransparentColor = bitmap->m_TransparentColor;
    m_TransparentMode = bitmap->m_TransparentMode;
    // Goes through the setter so the flag fires its own change only when it differs; Changed then
    // fires once more for the whole copy.
    SetTransparent(bitmap->Transparent());
    Changed();
}

void TBitmap::LoadFromStream(TStream& stream) {
    // An exhausted stream yields an empty bitmap rather than a decoding error.
    if (BytesLeft(stream) == 0) {
        SetSize(0, 0);
        return;
    }
    const detail::TDecodedImage image = detail::ReadBmp(stream);
    // Same reset as in Assign. ReadBmp has already thrown on bad data before anything is freed, so
    // a rejected stream leaves the bitmap untouched.
    FreeSurface();
    m_Width = 0;
    m_Height = 0;
    SetSize(image.width, image.height);
    // ReadBmp produces width times height pixels, which matches the surface just made.
    std::memcpy(m_Bits, image.pixels.data(), image.pixels.size() * 4);
    // The pixels are decoded to 32 bits whatever the depth; a depth without a format is held
    // as what it was decoded to.
    m_PixelFormat = PixelFormatOfBitCount(image.bitCount).value_or(TPixelFormat::pf32bit);
    Changed();
}

// Formats other than pf32bit are written at 24 bits, dropping the fourth byte; an empty bitmap
// writes nothing.
void TBitmap::SaveToStream(TStream& stream) const {
    if (Empty()) {
        return;
    }
    detail::WriteBmp(stream, m_Width, m_Height, m_Bits,
                     m_PixelFormat == TPixelFormat::pf32bit ? 32 : 24);
}

// Stretches the whole bitmap into rect. With Transparent set, pixels matching TransparentColor are
// skipped; otherwise the canvas's copy mode applies. Canvas() makes the memory context if needed.
void TBitmap::Draw(TCanvas& canvas, const TRect& rect) {
    win::HDC source = Canvas()->Handle();
    win::HDC dest = canvas.Handle();
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (Transparent()) {
        win::TransparentBlt(dest, rect.left, rect.top, width, height, source, 0, 0, m_Width,
                            m_Height, ColorToRGB(TransparentColor()));
        return;
    }
    win::StretchBlt(dest, rect.left, rect.top, width, height, source, 0, 0, m_Width, m_Height,
                    canvas.CopyMode());
}

// --- TPicture

const TMetaClass& TPicture::StaticClass() {
    static const TClassOf<TPicture> meta("TPicture", &TPersistent::StaticClass());
    return meta;
}

TPicture::~TPicture() {
    // The graphic outlives this object's other members while it is destroyed; it must not call
    // back.
    if (m_Graphic) {
        m_Graphic->SetOnChange(nullptr);
    }
}

// A picture's graphic is copied, a bare graphic is copied directly and null clears; anything else
// goes to the base class.
void TPicture::Assign(const TPersistent* source) {
    if (source == nullptr) {
        SetGraphic(nullptr);
    } else if (const auto* picture = dynamic_cast<const TPicture*>(source)) {
        SetGraphic(picture->Graphic());
    } else if (const auto* graphic = dynamic_cast<const TGraphic*>(source)) {
        SetGraphic(graphic);
    } else {
        TPersistent::Assign(source);
    }
}

// Makes a new object of the value's own class and copies into it, so the picture never shares the
// caller's graphic. Passing the held graphic back is a no-op, but null always replaces and fires
// Changed.
void TPicture::SetGraphic(const TGraphic* value) {
    if (value == m_Graphic.get() && value != nullptr) {
        return;
    }
    std::unique_ptr<TGraphic> copy;
    if (value != nullptr) {
        std::unique_ptr<TObject> made = value->ClassType().NewObject();
        copy.reset(dynamic_cast<TGraphic*>(made.release()));
        copy->Assign(value);
        // Changes to the owned copy are reported as changes of the picture.
        copy->SetOnChange([this](TObject*) { Changed(); });
    }
    m_Graphic = std::move(copy);
    Changed();
}

// Returns the held graphic if it already is a G or derives from it; otherwise replaces it,
// discarding the old image, with an empty G wired to this picture.
template <class G> G* TPicture::ForceGraphic() {
    if (auto* graphic = dynamic_cast<G*>(m_Graphic.get())) {
        return graphic;
    }
    auto graphic = std::make_unique<G>();
    graphic->SetOnChange([this](TObject*) { Changed(); });
    G* result = graphic.get();
    m_Graphic = std::move(graphic);
    Changed();
    return result;
}

TBitmap* TPicture::Bitmap() {
    return ForceGraphic<TBitmap>();
}

TIcon* TPicture::Icon() {
    return ForceGraphic<TIcon>();
}

// Only notifies; unlike TGraphic::Changed it sets no modified flag.
void TPicture::Changed() {
    if (m_OnChange) {
        m_OnChange(this);
    }
}

} // namespace vcl
