/*
 * Converts records to and from single JSON lines. RecordJsonLine builds an ordered_json object, so
 * keys appear in the order they are written, and dumps it without indentation. ParseRecordJson
 * parses a line and rebuilds the record through RecordOf. A parse error, a missing key, a wrong
 * type or an invalid field all become an empty answer with `why`.
 */
#include "records/store/record_json.h"

#include "records/record_time.h"

#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::ordered_json;

// Verdicts are stored as these two words, which VerdictField reads back and checks.
const char* VerdictName(bool upgraded) {
    return upgraded ? "upgraded" : "failed";
}

json TryJson(const TPhoneTry& phoneTry) {
    return {{"start", IsoTime(phoneTry.start)},
            {"end", IsoTime(phoneTry.end)},
            {"verdict", VerdictName(phoneTry.upgraded)},
            {"reason", phoneTry.reason}};
}

std::chrono::system_clock::time_point TimeField(const json& object, const char* name) {
    // at() throws for a missing key and get throws for a value that is not a string;
    // ParseRecordJson catches both.
    const auto when = ParseIsoTime(object.at(name).get<std::string>());
    if (!when) {
        throw std::invalid_argument(std::string("\"") + name + "\" is not a time");
    }
    return *when;
}

bool VerdictField(const json& object) {
    const std::string verdict = object.at("verdict").get<std::string>();
    if (verdict != "upgraded" && verdict != "failed") {
        throw std::invalid_argument("\"verdict\" is neither upgraded nor failed");
    }
    return verdict == "upgraded";
}

TPhoneRecord RecordOf(const json& object) {
    TPhoneRecord record;
    record.id = object.at("id").get<std::string>();
    record.station = object.at("station").get<std::string>();
    record.program = object.at("program").get<std::string>();
    record.port = object.at("port").get<std::string>();
    record.device = object.at("device").get<std::string>();
    const json& usb = object.at("usb");
    // A null usb leaves the record without a USB identity, which matches what RecordJsonLine
    // writes when there is none.
    if (!usb.is_null()) {
        record.usb =
            TUsbIdentity{usb.at("path").get<std::string>(), usb.at("vendor").get<std::string>(),
                         usb.at("product").get<std::string>(), usb.at("serial").get<std::string>()};
    }
    const json& image = object.at("image");
    record.image = {image.at("name").get<std::string>(), image.at("size").get<std::size_t>(),
                    image.at("sha256").get<std::string>()};
    // Only the tries are read back; the top-level verdict, reason, start and end are written for
    // readers of the line but are not parsed here.
    for (const json& phoneTry : object.at("tries")) {
        record.tries.push_back({TimeField(phoneTry, "start"), TimeField(phoneTry, "end"),
                                VerdictField(phoneTry), phoneTry.at("reason").get<std::string>()});
    }
    // A record needs at least one try, so a line whose tries array is empty is treated as foreign.
    if (record.tries.empty()) {
        throw std::invalid_argument("a record without a try");
    }
    return record;
}

} // namespace

std::string RecordJsonLine(const TPhoneRecord& record) {
    json tries = json::array();
    for (const TPhoneTry& phoneTry : record.tries) {
        tries.push_back(TryJson(phoneTry));
    }
    const json usb = record.usb ? json{{"path", record.usb->path},
                                       {"vendor", record.usb->vendor},
                                       {"product", record.usb->product},
                                       {"serial", record.usb->serial}}
                                : json(nullptr);
    // With indent -1 the dump holds no newline, so each record stays on one line of the spool.
    const json line = {{"id", record.id},
                       {"station", record.station},
                       {"program", record.program},
                       {"port", record.port},
                       {"device", record.device},
                       {"usb", usb},
                       {"verdict", VerdictName(record.Upgraded())},
                       {"reason", record.Reason()},
                       {"start", IsoTime(record.Start())},
                       {"end", IsoTime(record.End())},
                       {"image",
                        {{"name", record.image.name},
                         {"size", record.image.size},
                         {"sha256", record.image.sha256}}},
                       {"tries", tries}};
    // Malformed bytes cannot reach here (records carry well-formed text), but a replacement
    // character is better than an exception on the station's thread.
    return line.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<TPhoneRecord> ParseRecordJson(std::string_view line, std::string& why) {
    try {
        // json::parse needs the whole line to be one complete value, so a torn line cut off
        // mid-object fails here.
        return RecordOf(json::parse(line));
    } catch (const std::exception& error) {
        why = error.what();
        return std::nullopt;
    }
}
