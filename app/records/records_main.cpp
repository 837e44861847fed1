// m640-records: reads the records the flashing stations keep, from a SQLite file or a line's
// PostgreSQL database alike; see --help.
#include "app/records/records_options.h"
#include "app/records/records_output.h"
#include "records/store/schema.h"
#include "records/store/store_target.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Migrate reports the version it leaves and needs no records; the other commands read only a store
// whose schema version is from 1 to LatestSchemaVersion(). Store errors are thrown as
// ERecordStore, which main turns into kRecordsStoreFailed.
int Answer(const TRecordsArguments& arguments, const TStoreTarget& target) {
    const bool migrating = arguments.command == TRecordsCommand::Migrate;
    const auto connection = Connect(target, migrating);
    if (migrating) {
        MigrateStore(*connection);
        std::printf("%s: schema version %d\n", ShownTarget(target).c_str(),
                    StoreSchemaVersion(*connection));
        return kRecordsOk;
    }
    const int version = StoreSchemaVersion(*connection);
    if (version == 0) {
        throw ERecordStore(ShownTarget(target) + " holds no records yet");
    }
    if (version > LatestSchemaVersion()) {
        throw ERecordStore(ShownTarget(target) + " has a newer schema than this program");
    }
    if (arguments.command == TRecordsCommand::Summary) {
        WriteSummary(stdout, SummarizeRecords(*connection, arguments.filter), arguments.format);
    } else {
        // Export asks ListRecords for the full records; list asks for them without the full flag.
        const bool full = arguments.command == TRecordsCommand::Export;
        WriteRecords(stdout, ListRecords(*connection, arguments.filter, full), arguments.format);
    }
    // Output is buffered, so a failed write may show only at the flush; checking it keeps a lost
    // answer from exiting with kRecordsOk.
    if (std::fflush(stdout) != 0) {
        std::perror("m640-records: standard output");
        return kRecordsStoreFailed;
    }
    return kRecordsOk;
}

} // namespace

int main(int argc, char** argv) {
    const TRecordsArguments arguments =
        ParseRecordsArguments(std::vector<std::string>(argv + 1, argv + argc));
    switch (arguments.command) {
    case TRecordsCommand::Help:
        std::fputs(kRecordsUsage, stdout);
        return kRecordsOk;
    case TRecordsCommand::Version:
        std::printf("m640-records %s\n", VO_VERSION);
        return kRecordsOk;
    case TRecordsCommand::Bad:
        std::fprintf(stderr, "m640-records: %s\n%s", arguments.error.c_str(), kRecordsUsage);
        return kRecordsBadUsage;
    // List, summary, export and migrate go on to the store.
    default:
        break;
    }
    TStoreTarget target;
    std::string why;
    // The store is parsed only for those commands, and one that does not parse counts as bad usage
    // rather than a store failure.
    if (!ParseStoreTarget(arguments.records, target, why)) {
        std::fprintf(stderr, "m640-records: %s\n", why.c_str());
        return kRecordsBadUsage;
    }
    try {
        return Answer(arguments, target);
    } catch (const ERecordStore& error) {
        std::fprintf(stderr, "m640-records: %s\n", error.what());
        return kRecordsStoreFailed;
    }
}
