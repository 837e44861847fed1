/*
 * Stores one phone record in a relational store inside one transaction. The station, the image and
 * the USB identity each become a shared row, found or added by RowId, and the upgrade row refers
 * to their ids. The upgrade row is keyed by the record's id, and its tries are written only when
 * that row is new.
 */
#include "records/store/record_writer.h"

#include "records/record_time.h"

#include <chrono>

namespace {

const char* VerdictName(bool upgraded) {
    return upgraded ? "upgraded" : "failed";
}

// The row's id for `key`, made when missing. Two stations adding the same key at once both end
// with the one row: the second waits for the first's commit and then finds it.
std::string RowId(TSqlConnection& connection, std::string_view insert, std::string_view select,
                  const std::vector<TSqlValue>& key) {
    // The insert does nothing when the key exists already; the select that follows finds the row
    // in either case.
    connection.Query(insert, key);
    const auto rows = connection.Query(select, key);
    if (rows.empty() || !rows[0][0]) {
        throw ERecordStore("a row just written cannot be read back");
    }
    return *rows[0][0];
}

TSqlValue PhoneId(TSqlConnection& connection, const TPhoneRecord& record) {
    // A record without USB data gets no phone row, and the upgrade's phone_id stays NULL.
    if (!record.usb) {
        return std::nullopt;
    }
    return RowId(connection,
                 "INSERT INTO phones (usb_vendor, usb_product, usb_serial) VALUES ($1, $2, $3) "
                 "ON CONFLICT DO NOTHING",
                 "SELECT id FROM phones WHERE usb_vendor = $1 AND usb_product = $2 AND "
                 "usb_serial = $3",
                 {record.usb->vendor, record.usb->product, record.usb->serial});
}

} // namespace

bool WriteRecord(TSqlConnection& connection, const TPhoneRecord& record) {
    // Any throw below leaves the transaction uncommitted, so its destructor rolls everything back.
    TSqlTransaction transaction(connection);
    const std::string stationId =
        RowId(connection, "INSERT INTO stations (name) VALUES ($1) ON CONFLICT DO NOTHING",
              "SELECT id FROM stations WHERE name = $1", {record.station});
    const std::string imageId =
        RowId(connection,
              "INSERT INTO images (name, size, sha256) VALUES ($1, $2, $3) "
              "ON CONFLICT DO NOTHING",
              "SELECT id FROM images WHERE name = $1 AND size = $2 AND sha256 = $3",
              {record.image.name, std::to_string(record.image.size), record.image.sha256});
    const TSqlValue phoneId = PhoneId(connection, record);
    // End minus start in whole milliseconds, truncated: 1.9999 s is stored as 1999.
    const auto duration =
        std::chrono::duration_cast<std::chrono::milliseconds>(record.End() - record.Start());
    // day is the first ten characters of the ISO start time, its UTC date in YYYY-MM-DD form;
    // tries holds the number of tries, kept next to their own rows.
    const auto inserted = connection.Query(
        "INSERT INTO upgrades (record_id, station_id, program, port, device, usb_path, phone_id, "
        "image_id, verdict, reason, started_at, ended_at, day, duration_ms, tries) VALUES ($1, $2, "
        "$3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15) ON CONFLICT (record_id) DO "
        "NOTHING RETURNING id",
        {record.id, stationId, record.program, record.port, record.device,
         record.usb ? TSqlValue(record.usb->path) : TSqlValue(), phoneId, imageId,
         VerdictName(record.Upgraded()), record.Reason(), IsoTime(record.Start()),
         IsoTime(record.End()), IsoTime(record.Start()).substr(0, 10),
         std::to_string(duration.count()), std::to_string(record.tries.size())});
    // No returned id means this record_id is stored already: the upgrade and its tries stay as
    // first written, and the commit keeps only any station, image or phone row added above.
    if (inserted.empty() || !inserted[0][0]) {
        transaction.Commit();
        return false;
    }
    const std::string& upgradeId = *inserted[0][0];
    // Tries are numbered from 1, in the record's order.
    for (std::size_t i = 0; i < record.tries.size(); ++i) {
        const TPhoneTry& phoneTry = record.tries[i];
        connection.Query("INSERT INTO tries (upgrade_id, number, started_at, ended_at, verdict, "
                         "reason) VALUES ($1, $2, $3, $4, $5, $6)",
                         {upgradeId, std::to_string(i + 1), IsoTime(phoneTry.start),
                          IsoTime(phoneTry.end), VerdictName(phoneTry.upgraded), phoneTry.reason});
    }
    transaction.Commit();
    return true;
}
