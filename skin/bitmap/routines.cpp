// The process-wide routine table: filled once, from the processor's features, before first use.
#include "skin/bitmap/kernels.h"

namespace vo {

// Every x86-64 processor has MMX, so only other targets take the no-MMX blends.
bool HasMMX() {
#if defined(__x86_64__)
    return true;
#else
    return false;
#endif
}

TvoKernelLevel BestKernelLevel() {
#if defined(__x86_64__)
    // Readies the processor feature data that the query below reads.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        return TvoKernelLevel::Avx2;
    }
    // SSE2 is part of every x86-64 processor, so it is the floor there.
    return TvoKernelLevel::Sse2;
#else
    return TvoKernelLevel::Scalar;
#endif
}

TvoRoutineTable MakeRoutineTable(TvoKernelLevel level, bool mmx) {
    using namespace kernels;
    // Starts fully scalar and lets the level replace kernels; the level never replaces the copy,
    // fill and single-pixel entries.
    TvoRoutineTable table{
        .pixelAlphaBlendFunc = PixelAlphaBlend,
        .lineAlphaBlendFunc = LineAlphaBlendScalar,
        .lineTransparentFunc = LineTransparentScalar,
        .moveLongwordFunc = MoveLongword,
        .fillLongwordFunc = FillLongword,
        .fillAlphaFunc = FillAlpha,
        .stretchLineOpaqueFunc = StretchLineOpaqueScalar,
        .stretchLineAlphaBlendFunc = StretchLineAlphaBlendScalar,
        .stretchLineTransparentFunc = StretchLineTransparentScalar,
    };
#if defined(__x86_64__)
    // SSE2 keeps the scalar opaque stretch; only AVX2 replaces it.
    if (level == TvoKernelLevel::Sse2) {
        table.lineAlphaBlendFunc = LineAlphaBlendSse2;
        table.lineTransparentFunc = LineTransparentSse2;
        table.stretchLineAlphaBlendFunc = StretchLineAlphaBlendSse2;
        table.stretchLineTransparentFunc = StretchLineTransparentSse2;
    } else if (level == TvoKernelLevel::Avx2) {
        table.lineAlphaBlendFunc = LineAlphaBlendAvx2;
        table.lineTransparentFunc = LineTransparentAvx2;
        table.stretchLineOpaqueFunc = StretchLineOpaqueAvx2;
        table.stretchLineAlphaBlendFunc = StretchLineAlphaBlendAvx2;
        table.stretchLineTransparentFunc = StretchLineTransparentAvx2;
    }
#else
    (void)level;
#endif
    // Runs after the level choice, so without MMX these three blends end up in their no-MMX form
    // whatever the level.
    if (!mmx) {
        // Only the scalar form of this blend exists: no processor with vector units selects it.
        table.pixelAlphaBlendFunc = PixelAlphaBlendNoMmx;
        table.lineAlphaBlendFunc = LineAlphaBlendNoMmx;
        table.stretchLineAlphaBlendFunc = StretchLineAlphaBlendNoMmx;
    }
    return table;
}

// The static is built once, on the first call and thread-safely; every later call returns the same
// table for the life of the process.
const TvoRoutineTable& Routines() {
    static const TvoRoutineTable table = MakeRoutineTable(BestKernelLevel(), HasMMX());
    return table;
}

} // namespace vo
