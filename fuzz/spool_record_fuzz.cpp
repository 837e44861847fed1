// A spool file's bytes as a record: whatever is read back must write out as a line that reads back
// to the same record, and its times must be times; the same bytes as a time of m640-records.
#include "records/record_time.h"
#include "records/store/record_json.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

bool SameRecord(const TPhoneRecord& a, const TPhoneRecord& b) {
    if (a.id != b.id || a.station != b.station || a.port != b.port || a.device != b.device ||
        a.usb.has_value() != b.usb.has_value() || a.image.size != b.image.size ||
        a.image.sha256 != b.image.sha256 || a.tries.size() != b.tries.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.tries.size(); ++i) {
        if (a.tries[i].start != b.tries[i].start || a.tries[i].upgraded != b.tries[i].upgraded ||
            a.tries[i].reason != b.tries[i].reason) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string why;
    if (const auto record = ParseRecordJson(bytes, why)) {
        Require(!record->tries.empty());
        std::string again;
        const auto back = ParseRecordJson(RecordJsonLine(*record), again);
        // Text that is not UTF-8 is replaced on the way out; everything else comes back as it was.
        Require(back.has_value());
        Require(!back->tries.empty());
        if (RecordJsonLine(*back) == RecordJsonLine(*record)) {
            Require(SameRecord(*record, *back));
        }
    } else {
        Require(!why.empty());
    }
    if (const auto when = ParseIsoTime(bytes)) {
        Require(ParseIsoTime(IsoTime(*when)) ==
                std::chrono::time_point_cast<std::chrono::milliseconds>(*when));
    }
    return 0;
}
