/*
 * Writes and reads the ISO 8601 UTC text that records carry. IsoTime splits a time point into
 * whole seconds and milliseconds, and formats the seconds through the C broken-down UTC time.
 * ParseIsoTime walks the text with a moving offset: ReadNumber reads fixed-width digit runs and
 * Expect reads separators, and each helper moves the offset only when it succeeds.
 */
#include "records/record_time.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace {

// Reads exactly `digits` decimal digits at `at`, moving past them.
bool ReadNumber(std::string_view text, std::size_t& at, std::size_t digits, int& value) {
    // Checking the length first keeps first + digits from passing the end of the text.
    if (text.size() < at + digits) {
        return false;
    }
    const char* first = text.data() + at;
    const auto [end, error] = std::from_chars(first, first + digits, value);
    // from_chars stops at the first non-digit, so "2a" read as two digits ends early and is
    // refused.
    if (error != std::errc() || end != first + digits) {
        return false;
    }
    at += digits;
    return true;
}

bool Expect(std::string_view text, std::size_t& at, char wanted) {
    if (at >= text.size() || text[at] != wanted) {
        return false;
    }
    ++at;
    return true;
}

} // namespace

std::string IsoTime(std::chrono::system_clock::time_point when) {
    const auto since = when.time_since_epoch();
    // floor, not truncation, keeps the millisecond part between 0 and 999 for times before the
    // epoch: half a second before it gives second -1 and 500 ms.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(since - seconds);
    const std::time_t whole = seconds.count();
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &whole);
#else
    gmtime_r(&whole, &utc);
#endif
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis.count()));
    return text;
}

std::optional<std::chrono::system_clock::time_point> ParseIsoTime(std::string_view text) {
    using namespace std::chrono;
    std::size_t at = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    if (!ReadNumber(text, at, 4, year) || !Expect(text, at, '-') ||
        !ReadNumber(text, at, 2, month) || !Expect(text, at, '-') ||
        !ReadNumber(text, at, 2, day)) {
        return std::nullopt;
    }
    const year_month_day date{std::chrono::year(year),
                              std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    // Rejects dates that do not exist, such as month 13 or 2026-02-30.
    if (!date.ok()) {
        return std::nullopt;
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    int milli = 0;
    // Text that ends right after the date means midnight UTC.
    if (at < text.size()) {
        if (text[at] != 'T' && text[at] != ' ') {
            return std::nullopt;
        }
        ++at;
        if (!ReadNumber(text, at, 2, hour) || !Expect(text, at, ':') ||
            !ReadNumber(text, at, 2, minute) || !Expect(text, at, ':') ||
            !ReadNumber(text, at, 2, second) || hour > 23 || minute > 59 || second > 60) {
            return std::nullopt;
        }
        // A fraction must have exactly three digits: ".5" is refused, while ".500" gives 500 ms.
        if (at < text.size() && text[at] == '.' && !(++at, ReadNumber(text, at, 3, milli))) {
            return std::nullopt;
        }
        if (at < text.size() && text[at] == 'Z') {
            ++at;
        }
        if (at != text.size()) {
            return std::nullopt;
        }
    }
    return sys_days(date) + hours(hour) + minutes(minute) + seconds(second) + milliseconds(milli);
}
