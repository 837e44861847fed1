// The process-wide routine table: filled once, from the processor's features, before first use.
#include "skin/bitmap/kernels.h"

namespace vo {

bool HasMMX() {
#if defined(__x86_64__)
    return true;
#else
    return false;
#endif
}

TvoKernelLevel BestKernelLevel() {
#if defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        return TvoKernelLevel::Avx2;
    }
    return TvoKernelLevel::Sse2;
#else
    return TvoKernelLevel::Scalar;
#endif
}

TvoRoutineTable MakeRoutineTable(TvoKernelLevel level, bool mmx) {
    using namespace kernels;
    TvoRoutineTable table{
        .PixelAlphaBlendFunc = PixelAlphaBlend,
        .LineAlphaBlendFunc = LineAlphaBlendScalar,
        .LineTransparentFunc = LineTransparentScalar,
        .MoveLongwordFunc = MoveLongword,
        .FillLongwordFunc = FillLongword,
        .FillAlphaFunc = FillAlpha,
        .StretchLineOpaqueFunc = StretchLineOpaqueScalar,
        .StretchLineAlphaBlendFunc = StretchLineAlphaBlendScalar,
        .StretchLineTransparentFunc = StretchLineTransparentScalar,
    };
#if defined(__x86_64__)
    if (level == TvoKernelLevel::Sse2) {
        table.LineAlphaBlendFunc = LineAlphaBlendSse2;
        table.LineTransparentFunc = LineTransparentSse2;
        table.StretchLineAlphaBlendFunc = StretchLineAlphaBlendSse2;
        table.StretchLineTransparentFunc = StretchLineTransparentSse2;
    } else if (level == TvoKernelLevel::Avx2) {
        table.LineAlphaBlendFunc = LineAlphaBlendAvx2;
        table.LineTransparentFunc = LineTransparentAvx2;
        table.StretchLineOpaqueFunc = StretchLineOpaqueAvx2;
        table.StretchLineAlphaBlendFunc = StretchLineAlphaBlendAvx2;
        table.StretchLineTransparentFunc = StretchLineTransparentAvx2;
    }
#else
    (void)level;
#endif
    if (!mmx) {
        // Only the scalar form of this blend exists: no processor with vector units selects it.
        table.PixelAlphaBlendFunc = PixelAlphaBlendNoMmx;
        table.LineAlphaBlendFunc = LineAlphaBlendNoMmx;
        table.StretchLineAlphaBlendFunc = StretchLineAlphaBlendNoMmx;
    }
    return table;
}

const TvoRoutineTable& Routines() {
    static const TvoRoutineTable table = MakeRoutineTable(BestKernelLevel(), HasMMX());
    return table;
}

} // namespace vo
