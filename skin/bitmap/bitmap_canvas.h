// The toolkit canvas of a TvoBitmap: it borrows the bitmap's memory DC, which the bitmap hands
// over on every resize and takes back before freeing it.
#pragma once

#include "platform/vcl/graphics.h"
#include "skin/bitmap/Vo_bitmap.h"

namespace vo {

class TvoBitmapCanvas : public vcl::TCanvas {
public:
    explicit TvoBitmapCanvas(const TvoBitmap& bitmap) : m_Bitmap(bitmap) {}

protected:
    // Null while the bitmap is empty: the canvas then refuses to draw.
    void CreateHandle() override { SetHandle(m_Bitmap.DC()); }

private:
    const TvoBitmap& m_Bitmap;
};

} // namespace vo
