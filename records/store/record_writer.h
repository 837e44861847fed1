// Writes a record into a store whose schema is current.
#pragma once

#include "records/phone_record.h"
#include "records/store/sql_connection.h"

// Stores the record and its tries in one transaction. A record whose id the store holds already
// (delivered before, its commit's answer lost) is left as it is: answers false then. Throws
// ERecordStore, with nothing written.
bool WriteRecord(TSqlConnection& connection, const TPhoneRecord& record);
