/*
 * Writes phone records and per-day summaries to a stdio stream in one of three formats. The text
 * format gives one aligned line per item for a person. The CSV format writes a header row and then
 * one row per item, with every field quoted by libcsv. The JSON format writes one object per line,
 * with no header. The helpers in the anonymous namespace turn a record or a summary into strings,
 * and the two public writers pick the format and loop over the items in the order they were given.
 */
#include "app/records/records_output.h"

#include "records/record_time.h"
#include "records/store/record_json.h"

#include <csv.h>
#include <nlohmann/json.hpp>

namespace {

// Elapsed time from start to end in seconds, as a double so fractions survive; 6830 ms gives 6.83.
double Seconds(const TPhoneRecord& record) {
    return std::chrono::duration<double>(record.End() - record.Start()).count();
}

// Rounds to `decimals` places through printf's "%.*f"; 6.83 with 1 decimal gives "6.8", and with 3
// gives "6.830".
std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// One CSV row: every field quoted, commas between.
void WriteCsvRow(std::FILE* out, const std::vector<std::string>& fields) {
    // csv_fwrite writes each field inside double quotes and doubles any quote within it, so commas
    // and line breaks in a reason cannot split the row.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            std::fputc(',', out);
        }
        csv_fwrite(out, fields[i].data(), fields[i].size());
    }
    std::fputc('\n', out);
}

// Must stay in step with RecordFields: both hold 18 entries in the same order, and the header row
// is matched to each data row by position.
const std::vector<std::string> kRecordColumns = {
    "id",         "station",     "program",    "port",       "device",     "usb_path",
    "usb_vendor", "usb_product", "usb_serial", "image_name", "image_size", "image_sha256",
    "verdict",    "reason",      "start",      "end",        "duration_s", "tries"};

std::vector<std::string> RecordFields(const TPhoneRecord& r) {
    // A record without USB identity gets an empty identity, so its four usb_ columns come out as
    // empty strings rather than being left out.
    const TUsbIdentity usb = r.usb.value_or(TUsbIdentity{});
    return {r.id,
            r.station,
            r.program,
            r.port,
            r.device,
            usb.path,
            usb.vendor,
            usb.product,
            usb.serial,
            r.image.name,
            std::to_string(r.image.size),
            r.image.sha256,
            r.Upgraded() ? "upgraded" : "failed",
            r.Reason(),
            IsoTime(r.Start()),
            IsoTime(r.End()),
            Fixed(Seconds(r), 3),
            std::to_string(r.tries.size())};
}

// "2026-12-14 08:31:40  line3-a  COM41  upgraded  6.8 s  image.bin 1a2b3c4d5e6f  serial  reason"
void WriteRecordText(std::FILE* out, const TPhoneRecord& r) {
    // Keeps the first 19 characters of the stamp (date and time to the second) and sets index 10,
    // between date and time in an ISO 8601 stamp, to a space.
    std::string start = IsoTime(r.Start()).substr(0, 19);
    start[10] = ' ';
    // A missing identity and an empty serial both print "-", so the column never collapses to
    // nothing.
    const std::string serial = r.usb && !r.usb->serial.empty() ? r.usb->serial : "-";
    // "failed  " is padded to the eight characters of "upgraded" so the later columns line up.
    // Only failed records get two spaces and a reason at the end of the line.
    std::fprintf(out, "%s  %s  %s  %s  %s s  %s %s  %s%s%s\n", start.c_str(), r.station.c_str(),
                 r.port.c_str(), r.Upgraded() ? "upgraded" : "failed  ",
                 Fixed(Seconds(r), 1).c_str(), r.image.name.c_str(),
                 r.image.sha256.substr(0, 12).c_str(), serial.c_str(), r.Upgraded() ? "" : "  ",
                 r.Reason().c_str());
}

// Joins the counts with "; ", adding no separator before the first; {timeout 3, no device 1} gives
// "timeout (3); no device (1)", and an empty list gives "".
std::string ReasonsText(const std::vector<TReasonCount>& reasons) {
    std::string text;
    for (const TReasonCount& reason : reasons) {
        text +=
            (text.empty() ? "" : "; ") + reason.reason + " (" + std::to_string(reason.count) + ")";
    }
    return text;
}

// Empty when the day has no median, which leaves the CSV cell blank.
std::string MedianText(const TDaySummary& day) {
    return day.medianSeconds ? Fixed(*day.medianSeconds, 1) : std::string();
}

} // namespace

void WriteRecords(std::FILE* out, const std::vector<TPhoneRecord>& records, TRecordsFormat format) {
    // The CSV header is written even when there are no records, so a consumer always gets the
    // column names.
    if (format == TRecordsFormat::Csv) {
        WriteCsvRow(out, kRecordColumns);
    }
    for (const TPhoneRecord& record : records) {
        switch (format) {
        case TRecordsFormat::Text:
            WriteRecordText(out, record);
            break;
        case TRecordsFormat::Csv:
            WriteCsvRow(out, RecordFields(record));
            break;
        case TRecordsFormat::Json:
            // RecordJsonLine builds each line; per the header, it includes the record's tries.
            std::fprintf(out, "%s\n", RecordJsonLine(record).c_str());
            break;
        }
    }
}

void WriteSummary(std::FILE* out, const std::vector<TDaySummary>& days, TRecordsFormat format) {
    // Only CSV and text get a header line; JSON lines carry their own keys.
    if (format == TRecordsFormat::Csv) {
        WriteCsvRow(out, {"station", "day", "upgraded", "failed", "median_s", "top_reasons"});
    } else if (format == TRecordsFormat::Text) {
        std::fputs("day         station  upgraded  failed  median  top failure reasons\n", out);
    }
    for (const TDaySummary& day : days) {
        if (format == TRecordsFormat::Csv) {
            WriteCsvRow(out,
                        {day.station, day.day, std::to_string(day.upgraded),
                         std::to_string(day.failed), MedianText(day), ReasonsText(day.topReasons)});
        } else if (format == TRecordsFormat::Json) {
            // Reasons become an array of {reason, count} objects, in the order the summary holds
            // them.
            nlohmann::ordered_json reasons = nlohmann::ordered_json::array();
            for (const TReasonCount& reason : day.topReasons) {
                reasons.push_back({{"reason", reason.reason}, {"count", reason.count}});
            }
            const nlohmann::ordered_json line = {
                {"station", day.station},
                {"day", day.day},
                {"upgraded", day.upgraded},
                {"failed", day.failed},
                {"median_s", day.medianSeconds ? nlohmann::ordered_json(*day.medianSeconds)
                                               : nlohmann::ordered_json(nullptr)},
                {"top_reasons", reasons}};
            // dump(-1) writes compact single-line JSON. The replace handler puts U+FFFD in place
            // of invalid UTF-8 in a station or reason, where the default would throw.
            std::fprintf(out, "%s\n",
                         line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                             .c_str());
        } else {
            // Field widths 8 and 6 right-align the counts under the header's "upgraded" and
            // "failed" headings.
            std::fprintf(out, "%s  %s  %8zu  %6zu  %6s  %s\n", day.day.c_str(), day.station.c_str(),
                         day.upgraded, day.failed,
                         (day.medianSeconds ? MedianText(day) + " s" : std::string("-")).c_str(),
                         ReasonsText(day.topReasons).c_str());
        }
    }
}
