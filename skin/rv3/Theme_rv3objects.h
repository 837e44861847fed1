// Unit Theme_rv3objects: skin files and skin objects. The skin source and its filters
// (skin_source.h, skin_filter.h), the compression layer (zlib_streams.h) with bounded reading
// (bounded_read.h), the object records and class registry (skin_records.h), and the
// skin-object classes (skin_object.h, skin_subclasses.h, bitmap_objects.h).
#pragma once

#include "skin/rv3/bitmap_objects.h"
#include "skin/rv3/bounded_read.h"
#include "skin/rv3/skin_filter.h"
#include "skin/rv3/skin_object.h"
#include "skin/rv3/skin_records.h"
#include "skin/rv3/skin_source.h"
#include "skin/rv3/skin_subclasses.h"
#include "skin/rv3/skin_types.h"
#include "skin/rv3/zlib_streams.h"
