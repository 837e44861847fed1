/*
 * Turns a finished phone's record into one hand-built JSON line and appends it to the report file,
 * forcing it out to the disk before the station goes on. RecordJson nests the per-try objects from
 * TryJson and the USB object from UsbJson. TReportFile::Open owns the C stream that Keep writes
 * to, and the destructor closes it.
 */
#include "firmware/station/report_file.h"

#include "firmware/station/json_text.h"
#include "records/record_time.h"

#include <cerrno>
#include <cstring>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

// Returns the value already quoted, so callers splice it into the JSON without JsonString.
std::string VerdictName(bool upgraded) {
    return upgraded ? "\"upgraded\"" : "\"failed\"";
}

std::string UsbJson(const std::optional<TUsbIdentity>& usb) {
    if (!usb) {
        // A phone not on USB gets a JSON null rather than an object with empty fields.
        return "null";
    }
    return "{\"path\":" + JsonString(usb->path) + ",\"vendor\":" + JsonString(usb->vendor) +
           ",\"product\":" + JsonString(usb->product) + ",\"serial\":" + JsonString(usb->serial) +
           "}";
}

std::string TryJson(const TPhoneTry& phoneTry) {
    return "{\"start\":" + JsonString(IsoTime(phoneTry.start)) +
           ",\"end\":" + JsonString(IsoTime(phoneTry.end)) +
           ",\"verdict\":" + VerdictName(phoneTry.upgraded) +
           ",\"reason\":" + JsonString(phoneTry.reason) + "}";
}

} // namespace

std::string RecordJson(const TPhoneRecord& record) {
    std::string tries;
    for (const TPhoneTry& phoneTry : record.tries) {
        // The comma goes before every try but the first; a record with no tries gives an empty
        // array.
        tries += (tries.empty() ? "" : ",") + TryJson(phoneTry);
    }
    return "{\"station\":" + JsonString(record.program) + ",\"port\":" + JsonString(record.port) +
           ",\"device\":" + JsonString(record.device) + ",\"usb\":" + UsbJson(record.usb) +
           ",\"verdict\":" + VerdictName(record.Upgraded()) +
           ",\"reason\":" + JsonString(record.Reason()) +
           ",\"start\":" + JsonString(IsoTime(record.Start())) +
           ",\"end\":" + JsonString(IsoTime(record.End())) +
           ",\"image\":{\"name\":" + JsonString(record.image.name) +
           ",\"size\":" + std::to_string(record.image.size) +
           ",\"sha256\":" + JsonString(record.image.sha256) + "},\"tries\":[" + tries +
           "],\"id\":" + JsonString(record.id) + "}";
}

std::unique_ptr<TReportFile> TReportFile::Open(const std::filesystem::path& path,
                                               std::string& why) {
    // Append mode keeps earlier lines: a report file named on several runs grows instead of being
    // replaced.
    std::FILE* file = std::fopen(path.string().c_str(), "a");
    if (file == nullptr) {
        why = std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<TReportFile>(new TReportFile(file, path));
}

TReportFile::~TReportFile() {
    std::fclose(m_File);
}

std::string TReportFile::Keep(const TPhoneRecord& record) {
    const std::string line = RecordJson(record) + "\n";
    // Cleared first, so that a short write or failed flush that leaves errno alone is told as
    // "write failed" and not with a stale cause.
    errno = 0;
    bool written =
        std::fwrite(line.data(), 1, line.size(), m_File) == line.size() && std::fflush(m_File) == 0;
#ifndef _WIN32
    // On disk before the next phone: a power cut on the line floor loses no record either.
    written = written && ::fsync(::fileno(m_File)) == 0;
#endif
    if (written) {
        return {};
    }
    const std::string why = errno != 0 ? std::strerror(errno) : "write failed";
    // Resets the stream's error flag so that the next phone's write is judged on its own.
    std::clearerr(m_File);
    return "the record of " + record.port + " could not be written to the report " +
           m_Path.string() + ": " + why;
}
