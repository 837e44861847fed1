// The non-visual half of the toolkit in one include.
#pragma once

#include "platform/vcl/collection.h"
#include "platform/vcl/colors.h"
#include "platform/vcl/component.h"
#include "platform/vcl/filer.h"
#include "platform/vcl/lists.h"
#include "platform/vcl/object_text.h"
#include "platform/vcl/parser.h"
#include "platform/vcl/persistent.h"
#include "platform/vcl/sets.h"
#include "platform/vcl/streams.h"
#include "platform/vcl/string_list.h"
#include "platform/vcl/sysutils.h"
#include "platform/vcl/typinfo.h"
