// Wall-clock times as records carry them: ISO 8601 in UTC, to the millisecond.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// "2026-12-14T00:41:11.123Z".
[[nodiscard]] std::string IsoTime(std::chrono::system_clock::time_point when);

// Reads "2026-12-14", "2026-12-14T08:30:00", with ".123" and "Z" optional (UTC either way); a
// space may stand for the "T". Nothing for any other text.
[[nodiscard]] std::optional<std::chrono::system_clock::time_point>
ParseIsoTime(std::string_view text);
