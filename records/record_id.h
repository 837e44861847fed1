// The id a station gives each record: 128 random bits as 32 lower-case hexadecimal digits, from
// the system's random source, so that stations of a line never make the same one.
#pragma once

#include <string>

[[nodiscard]] std::string NewRecordId();
