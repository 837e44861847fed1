// How the station writes JSON: strings that stay valid whatever bytes a device path holds, and
// wall-clock times.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

// A quoted JSON string. Well-formed UTF-8 passes as it is; each byte of a malformed sequence is
// written as the four characters \xNN, so that the line parses and the byte can still be read.
[[nodiscard]] std::string JsonString(std::string_view text);

// "2026-12-14T00:41:11.123Z": ISO 8601 in UTC, to the millisecond.
[[nodiscard]] std::string IsoTime(std::chrono::system_clock::time_point when);
