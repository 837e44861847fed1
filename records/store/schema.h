// The record store's tables, as numbered migrations applied at start. A person reads them with
// plain SQL:
//
//   stations  (id, name)                     one row per station name
//   images    (id, name, size, sha256)       one row per image file seen
//   phones    (id, usb_vendor, usb_product, usb_serial)   one row per USB identity
//   upgrades  (id, record_id, station_id, program, port, device, usb_path, phone_id, image_id,
//              verdict, reason, started_at, ended_at, day, duration_ms, tries)   one per phone
//   tries     (upgrade_id, number, started_at, ended_at, verdict, reason)   one row per try
//   schema_version (version, applied_at)     the migrations applied
//
// Times are UTC: timestamptz in PostgreSQL, ISO 8601 text ("2026-12-14T08:30:00.000Z") in SQLite;
// `day` is the start's UTC date, kept so that the summary per station and day reads an index.
#pragma once

#include "records/store/sql_connection.h"

// The newest schema this program knows.
[[nodiscard]] int LatestSchemaVersion();

// The version the store has, 0 for an empty store. Throws ERecordStore.
[[nodiscard]] int StoreSchemaVersion(TSqlConnection& connection);

// Brings the store to the latest version, each migration in its own transaction; a store already
// there is only read, so a role without the right to change tables can still record. Stations
// starting at once against a new store take turns. Throws ERecordStore, also for a store newer
// than this program.
void MigrateStore(TSqlConnection& connection);
