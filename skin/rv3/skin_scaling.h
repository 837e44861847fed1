// A skin at another scale than the one it was drawn for. The skin compiler multiplies a skin's
// geometry for art drawn at a whole-number scale; a skin-file theme reduces a denser skin for a
// screen whose density lies between the scales it was built for.
#pragma once

#include "skin/theme/theme_scale.h"

namespace vo {

class TRvSkinSource;

// `edge` times the factor, rounded half up. Lengths are scaled as the distance between their two
// scaled edges, so that neighbouring slices of an image still meet after scaling.
[[nodiscard]] int ScaleSkinEdge(int edge, TSkinScaleFactor factor);

// Every position, size and margin of every object in the tree: bounds (Left, Top, Width, Height)
// and image rectangles by their edges, margins, text margins and roll values as lengths from zero.
// Fonts, colours, names and styles stay. Objects are not rebound to their images.
void ScaleSkinGeometry(TRvSkinSource& source, TSkinScaleFactor factor);

// The images resampled with the area filter to their scaled sizes, the geometry scaled to match,
// and the objects rebound (masks found again in the reduced pixels). Meant for factors below one.
void ReduceSkin(TRvSkinSource& source, TSkinScaleFactor factor);

} // namespace vo
