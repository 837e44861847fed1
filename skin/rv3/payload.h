// The payload of a skin file: header strings, images, object records and tables, in the
// standard form (raw images, text records) and the maximum form (flagged raw images, binary
// records).
#pragma once

#include "platform/vcl/streams.h"

namespace vo {

class TRvSkinSource;
class TvoBitmap;

void ReadStandardPayload(vcl::TStream& stream, TRvSkinSource& source);
void WriteStandardPayload(vcl::TStream& stream, TRvSkinSource& source);
void ReadMaximumPayload(vcl::TStream& stream, TRvSkinSource& source);
void WriteMaximumPayload(vcl::TStream& stream, TRvSkinSource& source);

// Colour keys and partial alpha of an image read without flags: near magenta and then near
// (127, 0, 127) become the key, for the bitmap-file form only the second.
void NormaliseRawImage(TvoBitmap& bitmap);
void NormaliseBitmapFileImage(TvoBitmap& bitmap);

} // namespace vo
