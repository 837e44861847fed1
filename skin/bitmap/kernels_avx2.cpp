// Eight pixels at a time with AVX2; chosen only when the processor reports it. Each function
// carries the target attribute itself rather than the file being built with -mavx2, so that no
// inline function shared with other files is ever compiled with AVX2 instructions.
#include "skin/bitmap/kernels.h"

#if defined(__x86_64__)

#include <immintrin.h>

// Placed on the helpers as well as the entry points, so they share one target and can inline into
// each other.
#define VO_AVX2 __attribute__((target("avx2")))

namespace vo::kernels {
namespace {

// Unaligned loads and stores, so rows need no 32-byte alignment.
VO_AVX2 __m256i Load(const TvoColor* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
VO_AVX2 void Store(TvoColor* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// Same identity as the SSE2 blend: (d << 8) + (s - d) * a, exact modulo 2^16.
VO_AVX2 __m256i BlendHalf(__m256i s, __m256i d, __m256i a) {
    // Each 16-bit lane holds one byte widened, so s - d lies in -255 .. 255. For s = 200, d = 100,
    // a = 128: 25600 + 12800 = 38400, and the shift gives 150, as in the scalar blend.
    const __m256i sum =
        _mm256_add_epi16(_mm256_slli_epi16(d, 8), _mm256_mullo_epi16(_mm256_sub_epi16(s, d), a));
    return _mm256_srli_epi16(sum, 8);
}

// Gives the bytes of the scalar LineBlend for each pixel. The alpha byte is blended with the same
// formula as the colour bytes.
VO_AVX2 __m256i Blend8(__m256i s, __m256i d) {
    // The alpha byte of each pixel spread over its four 16-bit channels, lane by lane like the
    // unpacks below.
    const __m256i alphaLo =
        _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1, 3, -1, 3, -1, 3,
                         -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
    const __m256i alphaHi =
        _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1, 11, -1, 11,
                         -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
    const __m256i zero = _mm256_setzero_si256();
    // Unpacks work inside each 128-bit lane, so the alpha shuffles index within the lane and the
    // pack below puts the pixels back in order.
    const __m256i lo = BlendHalf(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero),
                                 _mm256_shuffle_epi8(s, alphaLo));
    const __m256i hi = BlendHalf(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero),
                                 _mm256_shuffle_epi8(s, alphaHi));
    // Values are already 0 .. 255 after the shift, so the saturating pack only narrows them.
    const __m256i blended = _mm256_packus_epi16(lo, hi);
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000));
    const __m256i opaque = _mm256_cmpeq_epi32(_mm256_and_si256(s, alphaMask), alphaMask);
    // Pixels with alpha 255 take s unchanged. The formula alone would give (255 s + d) >> 8, for
    // example 254 for s = 255 and d = 0.
    return _mm256_blendv_epi8(blended, s, opaque);
}

VO_AVX2 __m256i Transparent8(__m256i s, __m256i d) {
    // Only the colour bytes are compared with the key, so a key pixel matches whatever alpha it
    // carries. Key pixels keep dst; every other pixel is copied with alpha forced to 255.
    const __m256i key = _mm256_cmpeq_epi32(_mm256_and_si256(s, _mm256_set1_epi32(0x00FFFFFF)),
                                           _mm256_set1_epi32(static_cast<int>(voTransparentVar)));
    const __m256i copied = _mm256_or_si256(s, _mm256_set1_epi32(static_cast<int>(0xFF000000)));
    return _mm256_blendv_epi8(copied, d, key);
}

VO_AVX2 __m256i Gather8(const TvoColor* row, const int* columns) {
    const __m256i index = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns));
    // Indices are scaled by 4 bytes, and each entry of columns must be a valid index into row.
    return _mm256_i32gather_epi32(reinterpret_cast<const int*>(row), index, 4);
}

} // namespace

VO_AVX2 void LineAlphaBlendAvx2(const TvoColor* src, TvoColor* dst, int count) {
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = Load(src + i);
        const __m256i alpha = _mm256_and_si256(s, alphaMask);
        // testz is true when every alpha byte is 0; dst is left unchanged, as LineBlend does.
        if (_mm256_testz_si256(s, alphaMask)) {
            continue;
        }
        // All 32 mask bits set reads as -1 in an int, which means all eight alphas are 255.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaMask)) == -1) {
            Store(dst + i, s);
            continue;
        }
        Store(dst + i, Blend8(s, Load(dst + i)));
    }
    // The 0 .. 7 pixels left over go to SSE2, which passes its own remainder to the scalar loop.
    // With count below 8 the whole line goes there.
    LineAlphaBlendSse2(src + i, dst + i, count - i);
}

VO_AVX2 void LineTransparentAvx2(const TvoColor* src, TvoColor* dst, int count) {
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        Store(dst + i, Transparent8(Load(src + i), Load(dst + i)));
    }
    LineTransparentSse2(src + i, dst + i, count - i);
}

VO_AVX2 void StretchLineOpaqueAvx2(const TvoColor* srcRow, const int* columns, TvoColor* dst,
                                   int count) {
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        Store(dst + i, Gather8(srcRow, columns + i));
    }
    // The opaque stretch has no SSE2 version, so the remainder goes straight to the scalar loop.
    StretchLineOpaqueScalar(srcRow, columns + i, dst + i, count - i);
}

VO_AVX2 void StretchLineAlphaBlendAvx2(const TvoColor* srcRow, const int* columns, TvoColor* dst,
                                       int count) {
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        // No all-zero or all-opaque shortcut is needed: Blend8 gives d for alpha 0 and copies s
        // for alpha 255.
        Store(dst + i, Blend8(Gather8(srcRow, columns + i), Load(dst + i)));
    }
    StretchLineAlphaBlendSse2(srcRow, columns + i, dst + i, count - i);
}

VO_AVX2 void StretchLineTransparentAvx2(const TvoColor* srcRow, const int* columns, TvoColor* dst,
                                        int count) {
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        Store(dst + i, Transparent8(Gather8(srcRow, columns + i), Load(dst + i)));
    }
    StretchLineTransparentSse2(srcRow, columns + i, dst + i, count - i);
}

} // namespace vo::kernels

#endif
