// How m640-records writes what it found: text for a person, CSV (RFC 4180 quoting, by libcsv)
// and JSON lines for other programs.
#pragma once

#include "app/records/records_options.h"
#include "records/store/record_queries.h"

#include <cstdio>
#include <vector>

// Phones, oldest first. JSON lines carry the tries each record holds.
void WriteRecords(std::FILE* out, const std::vector<TPhoneRecord>& records, TRecordsFormat format);

void WriteSummary(std::FILE* out, const std::vector<TDaySummary>& days, TRecordsFormat format);
