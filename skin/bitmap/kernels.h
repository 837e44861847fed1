// The pixel kernels behind the routine table, one set per instruction level. The scalar set is
// the reference: every other set produces exactly its bytes.
#pragma once

#include "skin/bitmap/Vo_bitmap.h"

namespace vo::kernels {

// Every byte is (s * a + d * (256 - a)) >> 8, even for a = 0 and 255.
TvoColor PixelAlphaBlend(TvoColor src, TvoColor dst);
// The variant without the multimedia set: colour bytes (s * a + d * (255 - a)) >> 8, alpha 255;
// alpha 0 keeps dst and 255 gives src.
TvoColor PixelAlphaBlendNoMmx(TvoColor src, TvoColor dst);
void LineAlphaBlendNoMmx(const TvoColor* src, TvoColor* dst, int count);
void StretchLineAlphaBlendNoMmx(const TvoColor* srcRow, const int* columns, TvoColor* dst,
                                int count);

void MoveLongword(const TvoColor* src, TvoColor* dst, int count);
void FillLongword(TvoColor* dst, int count, TvoColor value);
void FillAlpha(TvoColor* dst, int count, std::uint8_t alpha);

// Alpha 0 keeps dst, 255 gives src, else each byte is (s * a + d * (256 - a)) >> 8.
void LineAlphaBlendScalar(const TvoColor* src, TvoColor* dst, int count);
void LineAlphaBlendSse2(const TvoColor* src, TvoColor* dst, int count);
void LineAlphaBlendAvx2(const TvoColor* src, TvoColor* dst, int count);

// Non-key pixels are copied with alpha 255; key pixels leave dst unchanged.
void LineTransparentScalar(const TvoColor* src, TvoColor* dst, int count);
void LineTransparentSse2(const TvoColor* src, TvoColor* dst, int count);
void LineTransparentAvx2(const TvoColor* src, TvoColor* dst, int count);

void StretchLineOpaqueScalar(const TvoColor* srcRow, const int* columns, TvoColor* dst, int count);
void StretchLineOpaqueAvx2(const TvoColor* srcRow, const int* columns, TvoColor* dst, int count);
void StretchLineAlphaBlendScalar(const TvoColor* srcRow, const int* columns, TvoColor* dst,
                                 int count);
void StretchLineAlphaBlendSse2(const TvoColor* srcRow, const int* columns, TvoColor* dst,
                               int count);
void StretchLineAlphaBlendAvx2(const TvoColor* srcRow, const int* columns, TvoColor* dst,
                               int count);
void StretchLineTransparentScalar(const TvoColor* srcRow, const int* columns, TvoColor* dst,
                                  int count);
void StretchLineTransparentSse2(const TvoColor* srcRow, const int* columns, TvoColor* dst,
                                int count);
void StretchLineTransparentAvx2(const TvoColor* srcRow, const int* columns, TvoColor* dst,
                                int count);

} // namespace vo::kernels
