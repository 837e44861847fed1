// The drawing part of the core: GDI objects, device contexts, drawing and regions.
#pragma once

#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/draw.h"
#include "platform/win/gdi/objects.h"
#include "platform/win/gdi/region_api.h"
#include "platform/win/types.h"
