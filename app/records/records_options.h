// m640-records' command line:
//   m640-records list|summary|export|migrate [--records STORE] [--since TIME] [--until TIME]
//                [--station NAME] [--verdict upgraded|failed] [--image SHA256] [--serial S]
//                [--csv | --json]
#pragma once

#include "records/store/record_queries.h"

#include <cstdint>
#include <string>
#include <vector>

enum class TRecordsCommand : std::uint8_t { List, Summary, Export, Migrate, Help, Version, Bad };
enum class TRecordsFormat : std::uint8_t { Text, Csv, Json };

struct TRecordsArguments {
    TRecordsCommand command = TRecordsCommand::Bad;
    std::string records; // empty: the default file
    TRecordFilter filter;
    TRecordsFormat format = TRecordsFormat::Text;
    std::string error; // for Bad
};

[[nodiscard]] TRecordsArguments ParseRecordsArguments(const std::vector<std::string>& arguments);

extern const char* const kRecordsUsage;

// Exit statuses.
inline constexpr int kRecordsOk = 0;
inline constexpr int kRecordsStoreFailed = 1; // cannot be reached, or refused the question
inline constexpr int kRecordsBadUsage = 2;
