// Four pixels at a time with SSE2, which every x86-64 processor has. The blend uses
// s * a + d * (256 - a) = (d << 8) + (s - d) * a: the true value lies in 0 .. 65280, so the
// 16-bit wrap-around of the products cancels out and a = 0 comes out as d by itself.
#include "skin/bitmap/kernels.h"

#if defined(__x86_64__)

#include <emmintrin.h>

namespace vo::kernels {
namespace {

// Unaligned access, so rows need no 16-byte alignment.
__m128i Load(const TvoColor* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
void Store(TvoColor* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

__m128i BlendHalf(__m128i s, __m128i d) {
    // The shuffle control 0xFF copies word 3 of each four-word half to all four words, which puts
    // each pixel's alpha on its own four channels.
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i sum =
        _mm_add_epi16(_mm_slli_epi16(d, 8), _mm_mullo_epi16(_mm_sub_epi16(s, d), a));
    return _mm_srli_epi16(sum, 8);
}

__m128i Blend4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    // Each unpack widens two of the four pixels to 16 bits, and the saturating pack below restores
    // the original order.
    const __m128i lo = BlendHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = BlendHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    const __m128i blended = _mm_packus_epi16(lo, hi);
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000));
    const __m128i opaque = _mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), alphaMask);
    // SSE2 has no byte blend instruction, so the mask selects with and, andnot and or. Opaque
    // pixels take s, matching the scalar copy at alpha 255.
    return _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, blended));
}

__m128i Transparent4(__m128i s, __m128i d) {
    const __m128i key = _mm_cmpeq_epi32(_mm_and_si128(s, _mm_set1_epi32(0x00FFFFFF)),
                                        _mm_set1_epi32(static_cast<int>(voTransparentVar)));
    const __m128i copied = _mm_or_si128(s, _mm_set1_epi32(static_cast<int>(0xFF000000)));
    // Same masked select: key pixels keep d, the rest take s with alpha 255.
    return _mm_or_si128(_mm_and_si128(key, d), _mm_andnot_si128(key, copied));
}

// SSE2 has no gather instruction, so the four pixels are read one by one.
__m128i Gather4(const TvoColor* row, const int* columns) {
    return _mm_setr_epi32(static_cast<int>(row[columns[0]]), static_cast<int>(row[columns[1]]),
                          static_cast<int>(row[columns[2]]), static_cast<int>(row[columns[3]]));
}

} // namespace

void LineAlphaBlendSse2(const TvoColor* src, TvoColor* dst, int count) {
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = Load(src + i);
        const __m128i alpha = _mm_and_si128(s, alphaMask);
        // 0xFFFF means all sixteen bytes compared equal, so all four alphas are 0 and dst stays as
        // it is.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xFFFF) {
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF) {
            Store(dst + i, s);
            continue;
        }
        Store(dst + i, Blend4(s, Load(dst + i)));
    }
    // The remaining 0 .. 3 pixels go through the scalar reference loop.
    LineAlphaBlendScalar(src + i, dst + i, count - i);
}

void LineTransparentSse2(const TvoColor* src, TvoColor* dst, int count) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        Store(dst + i, Transparent4(Load(src + i), Load(dst + i)));
    }
    LineTransparentScalar(src + i, dst + i, count - i);
}

void StretchLineAlphaBlendSse2(const TvoColor* srcRow, const int* columns, TvoColor* dst,
                               int count) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        Store(dst + i, Blend4(Gather4(srcRow, columns + i), Load(dst + i)));
    }
    // The remainder uses the scalar stretch blend, which gives the same bytes as Blend4.
    StretchLineAlphaBlendScalar(srcRow, columns + i, dst + i, count - i);
}

void StretchLineTransparentSse2(const TvoColor* srcRow, const int* columns, TvoColor* dst,
                                int count) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        Store(dst + i, Transparent4(Gather4(srcRow, columns + i), Load(dst + i)));
    }
    StretchLineTransparentScalar(srcRow, columns + i, dst + i, count - i);
}

} // namespace vo::kernels

#endif
