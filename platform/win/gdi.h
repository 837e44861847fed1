// The drawing part of the core: GDI objects, device contexts, drawing and regions.
#pragma once

#include "platform/win/gdi_dc.h"
#include "platform/win/gdi_draw.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/region_api.h"
#include "platform/win/types.h"
