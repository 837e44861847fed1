// How the station writes JSON: strings that stay valid whatever bytes a device path holds, and
// wall-clock times as records carry them.
#pragma once

#include "records/record_time.h"

#include <chrono>
#include <string>
#include <string_view>

// A quoted JSON string. Well-formed UTF-8 passes as it is; each byte of a malformed sequence is
// written as the four characters \xNN, so that the line parses and the byte can still be read.
[[nodiscard]] std::string JsonString(std::string_view text);
