// Text a record may carry: every store and every JSON reader wants well-formed UTF-8, and a device
// path is whatever bytes the system gave.
#pragma once

#include <string>
#include <string_view>

// Well-formed UTF-8 passes as it is; each byte of a malformed sequence becomes the four characters
// \xNN, so that the text stays readable and the byte can still be told.
[[nodiscard]] std::string WellFormedText(std::string_view bytes);
