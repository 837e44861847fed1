// Somewhere a finished phone's record is kept: the report file, the record store. The station
// hands every record to each of its keepers, on its own thread, and never waits on a network.
#pragma once

#include "records/phone_record.h"

#include <string>

class TRecordKeeper {
public:
    virtual ~TRecordKeeper() = default;

    // Keeps the record; answers empty, or why this keeper lost it (said to the person at once).
    [[nodiscard]] virtual std::string Keep(const TPhoneRecord& record) = 0;
    // The run is over: ends what is under way and answers what is still left to be said (records
    // waiting somewhere, and where), or empty.
    [[nodiscard]] virtual std::string Close() { return {}; }
};
