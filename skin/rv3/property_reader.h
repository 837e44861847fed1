// A quicker path through the properties of a stored skin object: names are looked up in a
// per-class index instead of by a case-insensitive scan, for the value kinds skin objects use.
#pragma once

#include "platform/vcl/filer.h"

#include <string_view>

namespace vo {

// Reads the value of property `path` (already read) into `instance` when the path and the next
// value are of a kind this path knows; otherwise reads nothing and answers false, and the
// caller goes through the toolkit's reader.
[[nodiscard]] bool ReadKnownProperty(vcl::TReader& reader, vcl::TPersistent& instance,
                                     std::string_view path);

} // namespace vo
