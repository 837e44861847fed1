/*
 * Reads records and daily summaries back from either store through TSqlConnection. A TRecordFilter
 * becomes a TWhere whose conditions use numbered $n placeholders, bound in order from its values.
 * ListRecords selects one row per upgrade with all the joins, and can add each upgrade's tries
 * with one query per upgrade. SummarizeRecords runs three grouped queries plus a lookup of station
 * names, and merges the results by station row id and day. Times are selected as ISO text in both
 * dialects, so ParseIsoTime reads them the same way.
 */
#include "records/store/record_queries.h"

#include "records/record_time.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

namespace {

// The WHERE clause of a filter over `upgrades u`, `stations s`, `images i` and `phones p`, its
// values bound in order, and the joins the filter itself needs.
struct TWhere {
    std::string text;
    std::vector<TSqlValue> values;
    std::string joins;

    // The placeholder number is the value's position: a since filter and a station filter give "
    // WHERE u.started_at >= $1 AND s.name = $2".
    void Add(const std::string& condition, const std::string& value) {
        values.push_back(value);
        text +=
            (text.empty() ? " WHERE " : " AND ") + condition + " $" + std::to_string(values.size());
    }
};

TWhere WhereOf(const TRecordFilter& filter) {
    TWhere where;
    if (filter.since) {
        where.Add("u.started_at >=", IsoTime(*filter.since));
    }
    if (filter.until) {
        where.Add("u.started_at <", IsoTime(*filter.until));
    }
    if (filter.station) {
        where.Add("s.name =", *filter.station);
        where.joins += " JOIN stations s ON s.id = u.station_id";
    }
    if (filter.verdict) {
        where.Add("u.verdict =", *filter.verdict);
    }
    if (filter.imageSha256) {
        where.Add("i.sha256 =", *filter.imageSha256);
        where.joins += " JOIN images i ON i.id = u.image_id";
    }
    if (filter.usbSerial) {
        where.Add("p.usb_serial =", *filter.usbSerial);
        where.joins += " JOIN phones p ON p.id = u.phone_id";
    }
    // The joins are used only by SummarizeRecords, whose FROM names just upgrades; ListRecords
    // joins every table through kJoins instead.
    return where;
}

// phones is a LEFT JOIN, so upgrades without a phone row are still listed, with the phone columns
// null.
constexpr std::string_view kJoins = " FROM upgrades u JOIN stations s ON s.id = u.station_id "
                                    "JOIN images i ON i.id = u.image_id "
                                    "LEFT JOIN phones p ON p.id = u.phone_id";

// A time column as records write it, whichever store.
std::string TimeText(TSqlDialect dialect, const std::string& column) {
    if (dialect == TSqlDialect::Sqlite) {
        return column;
    }
    // The Postgres form matches IsoTime's shape to the millisecond, read in UTC, so ParseIsoTime
    // accepts the text from either store.
    return "to_char(" + column + " AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"')";
}

const std::string& Text(const TSqlValue& value) {
    // A null value reads as the empty string; the static gives a reference that outlives the call.
    static const std::string kNone;
    return value ? *value : kNone;
}

std::chrono::system_clock::time_point Time(const TSqlValue& value) {
    const auto when = ParseIsoTime(Text(value));
    if (!when) {
        throw ERecordStore("the store holds a time that is not one: " + Text(value));
    }
    return *when;
}

std::size_t Count(const TSqlValue& value) {
    // A null count is zero; text that is not a number throws from std::stoull.
    return value ? static_cast<std::size_t>(std::stoull(*value)) : 0;
}

TPhoneRecord RecordOfRow(const TSqlRow& row) {
    TPhoneRecord record;
    // Column numbers follow the SELECT list in ListRecords: row[0] is the upgrade's own id and is
    // read there, not here.
    record.id = Text(row[1]);
    record.station = Text(row[2]);
    record.program = Text(row[3]);
    record.port = Text(row[4]);
    record.device = Text(row[5]);
    // The identity is kept when either the USB path or the vendor is present.
    if (row[6] || row[7]) {
        record.usb = TUsbIdentity{Text(row[6]), Text(row[7]), Text(row[8]), Text(row[9])};
    }
    record.image = {Text(row[10]), Count(row[11]), Text(row[12])};
    // The upgrade row gives a single try that spans it; ListRecords swaps in the stored tries when
    // asked.
    record.tries.push_back(
        {Time(row[13]), Time(row[14]), Text(row[15]) == "upgraded", Text(row[16])});
    return record;
}

// The tries of the upgrades with ids `first` to `last`, by upgrade id.
std::map<std::string, std::vector<TPhoneTry>> TriesOf(TSqlConnection& connection,
                                                      const std::vector<std::string>& ids) {
    std::map<std::string, std::vector<TPhoneTry>> tries;
    const TSqlDialect dialect = connection.Dialect();
    const std::string sql = "SELECT " + TimeText(dialect, "started_at") + ", " +
                            TimeText(dialect, "ended_at") +
                            ", verdict, reason FROM tries WHERE upgrade_id = $1 ORDER BY number";
    // Runs one query per upgrade; an upgrade with no rows in tries gets no map entry and keeps its
    // single try.
    for (const std::string& id : ids) {
        for (const TSqlRow& row : connection.Query(sql, {id})) {
            tries[id].push_back(
                {Time(row[0]), Time(row[1]), Text(row[2]) == "upgraded", Text(row[3])});
        }
    }
    return tries;
}

// The station and day of a summary row, by the station's row id.
using TDayKey = std::pair<std::string, std::string>;

// `condition` added to the filter's WHERE clause.
std::string AndWhere(const TWhere& where, const std::string& condition) {
    return where.text + (where.text.empty() ? " WHERE " : " AND ") + condition;
}

} // namespace

std::vector<TPhoneRecord> ListRecords(TSqlConnection& connection, const TRecordFilter& filter,
                                      bool withTries) {
    const TSqlDialect dialect = connection.Dialect();
    const TWhere where = WhereOf(filter);
    const std::string sql =
        "SELECT u.id, u.record_id, s.name, u.program, u.port, u.device, u.usb_path, p.usb_vendor, "
        "p.usb_product, p.usb_serial, i.name, i.size, i.sha256, " +
        TimeText(dialect, "u.started_at") + ", " + TimeText(dialect, "u.ended_at") +
        ", u.verdict, u.reason" + std::string(kJoins) + where.text + " ORDER BY u.started_at, u.id";
    const std::vector<TSqlRow> rows = connection.Query(sql, where.values);
    std::vector<TPhoneRecord> records;
    std::vector<std::string> ids;
    records.reserve(rows.size());
    for (const TSqlRow& row : rows) {
        records.push_back(RecordOfRow(row));
        // ids keeps the same positions as records, so the tries can be matched by index.
        ids.push_back(Text(row[0]));
    }
    if (withTries) {
        auto tries = TriesOf(connection, ids);
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (auto found = tries.find(ids[i]); found != tries.end() && !found->second.empty()) {
                records[i].tries = std::move(found->second);
            }
        }
    }
    return records;
}

// Three questions, each read in the order of the index on (verdict, station, day, duration), so
// that a year of a line is summed without sorting it: counts per verdict, failure reasons, and
// the median duration of the upgraded phones.
std::vector<TDaySummary> SummarizeRecords(TSqlConnection& connection, const TRecordFilter& filter) {
    const TWhere where = WhereOf(filter);
    const std::string from = " FROM upgrades u" + where.joins;
    std::map<TDayKey, TDaySummary> days;
    for (const TSqlRow& row :
         connection.Query("SELECT u.verdict, u.station_id, u.day, count(*)" + from + where.text +
                              " GROUP BY u.verdict, u.station_id, u.day",
                          where.values)) {
        // Any verdict other than upgraded is counted as failed.
        TDaySummary& day = days[{Text(row[1]), Text(row[2])}];
        (Text(row[0]) == "upgraded" ? day.upgraded : day.failed) = Count(row[3]);
    }
    // AndWhere adds a literal condition without a placeholder, so the same values still bind in
    // order.
    for (const TSqlRow& row : connection.Query(
             "SELECT u.station_id, u.day, u.reason, count(*)" + from +
                 AndWhere(where, "u.verdict = 'failed'") +
                 " GROUP BY u.station_id, u.day, u.reason ORDER BY u.station_id, u.day, "
                 "count(*) DESC, u.reason",
             where.values)) {
        TDaySummary& day = days[{Text(row[0]), Text(row[1])}];
        // Rows come sorted by count, highest first, within each station and day, so the first
        // kTopReasons kept are the most frequent ones, with ties broken by reason.
        if (day.topReasons.size() < kTopReasons) {
            day.topReasons.push_back({Text(row[2]), Count(row[3])});
        }
    }
    // The median: the middle one of an odd count, the mean of the middle two of an even one.
    for (const TSqlRow& row : connection.Query(
             "WITH ranked AS (SELECT u.station_id, u.day, u.duration_ms, row_number() OVER "
             "(PARTITION BY u.station_id, u.day ORDER BY u.duration_ms) AS n, count(*) OVER "
             "(PARTITION BY u.station_id, u.day) AS total" +
                 from + AndWhere(where, "u.verdict = 'upgraded'") +
                 ") SELECT station_id, day, avg(duration_ms) FROM ranked WHERE n IN ((total + 1) "
                 "/ 2, (total + 2) / 2) GROUP BY station_id, day",
             where.values)) {
        // With integer division, a day of 4 durations keeps rows 2 and 3 and averages them, while
        // a day of 5 keeps row 3 alone. A null average is skipped, and milliseconds become
        // seconds.
        if (row[2]) {
            days[{Text(row[0]), Text(row[1])}].medianSeconds = std::stod(*row[2]) / 1000.0;
        }
    }
    std::map<std::string, std::string> names;
    // Station names are looked up once, since the summary queries group by row id only.
    for (const TSqlRow& row : connection.Query("SELECT id, name FROM stations")) {
        names[Text(row[0])] = Text(row[1]);
    }
    std::vector<TDaySummary> summaries;
    summaries.reserve(days.size());
    // The map is ordered by station row id, so the summaries are sorted again by name and day
    // below.
    for (auto& [key, day] : days) {
        day.station = names[key.first];
        day.day = key.second;
        summaries.push_back(std::move(day));
    }
    std::sort(summaries.begin(), summaries.end(), [](const TDaySummary& a, const TDaySummary& b) {
        return std::tie(a.station, a.day) < std::tie(b.station, b.day);
    });
    return summaries;
}
