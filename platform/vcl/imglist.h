// TImageList: a list of equally sized images with masks, drawn enabled or greyed.
#pragma once

#include "platform/vcl/component.h"
#include "platform/vcl/graphics.h"

#include <cstdint>
#include <vector>

namespace vcl {

// Stored form of the images: the binary property "Bitmap", little-endian:
//   "VOIL", version (u32, 1), count (u32), width (u32), height (u32),
//   then per image: width x height pixels (u32 0xAARRGGBB, rows top-down),
//                   width x height mask bytes (1 where the background shows through).
class TImageList : public TComponent {
    VCL_DECLARE_CLASS(TImageList)
public:
    explicit TImageList(TComponent* owner);
    // A list of images of the given size.
    TImageList(TComponent* owner, int width, int height);

    void Assign(const TPersistent* source) override;
    void DefineProperties(TFiler& filer) override;

    [[nodiscard]] int Width() const { return m_Width; }
    // Changing the size clears the list.
    void SetWidth(int value) { SetSize(value, m_Height); }
    [[nodiscard]] int Height() const { return m_Height; }
    void SetHeight(int value) { SetSize(m_Width, value); }
    void SetSize(int width, int height);
    // Without masks every image is drawn opaque.
    [[nodiscard]] bool Masked() const { return m_Masked; }
    void SetMasked(bool value);
    // Fills the background of masked pixels when not clNone.
    [[nodiscard]] TColor BkColor() const { return m_BkColor; }
    void SetBkColor(TColor value);
    [[nodiscard]] int Count() const { return static_cast<int>(m_Images.size()); }

    // Adds one image per Width() pixels of `image`'s width (rows beyond Height() ignored, missing
    // rows transparent). `mask` pixels that are not black let the background through; without a
    // mask the images are opaque. Returns the index of the first image added. Raises
    // EInvalidOperation when `image` is narrower than one image.
    int Add(TBitmap* image, TBitmap* mask);
    // Pixels of colour `maskColor` (clDefault: the bitmap's transparent colour) become
    // transparent.
    int AddMasked(TBitmap* image, TColor maskColor);
    // The icon scaled to the list's size; its mask and alpha decide what is transparent.
    int AddIcon(TIcon* icon);
    void Delete(int index);
    void Clear();

    // Copies image `index` into `image` (transparent pixels black). Raises EInvalidOperation for
    // an index outside the list.
    void GetBitmap(int index, TBitmap* image) const;
    // Draws image `index` with its top-left corner at (x, y); an index outside the list draws
    // nothing. A disabled image is drawn as an embossed silhouette in the button shadow and
    // highlight colours: its dark opaque pixels in clBtnShadow, with clBtnHighlight one pixel
    // to the bottom-right.
    void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true) const;

    // The stored form described above. Reading takes untrusted bytes and raises EReadError (the
    // list unchanged) for anything malformed.
    void ReadData(TStream& stream);
    void WriteData(TStream& stream) const;

    [[nodiscard]] const TNotifyEvent& OnChange() const { return m_OnChange; }
    void SetOnChange(TNotifyEvent value) { m_OnChange = std::move(value); }

private:
    struct Image {
        std::vector<std::uint32_t> pixels; // 0xAARRGGBB, transparent pixels 0
        std::vector<std::uint8_t> mask;    // 1 where the background shows through
    };

    int AddImages(const TBitmap& image, const std::vector<std::uint8_t>& mask);
    void Change();
    void DrawMasked(TCanvas& canvas, int x, int y, const std::vector<std::uint32_t>& pixels,
                    const std::vector<std::uint8_t>& mask) const;

    int m_Width = 16;
    int m_Height = 16;
    bool m_Masked = true;
    TColor m_BkColor = clNone;
    std::vector<Image> m_Images;
    TNotifyEvent m_OnChange;
};

} // namespace vcl
