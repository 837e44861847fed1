#include "firmware/station/phone_record.h"

#include "firmware/comport.h"
#include "firmware/station/json_text.h"

#include <cerrno>
#include <cstring>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

std::string VerdictName(bool upgraded) {
    return upgraded ? "\"upgraded\"" : "\"failed\"";
}

std::string UsbJson(const std::optional<serialports::UsbSlot>& usb) {
    if (!usb) {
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
    const TPhoneTry& last = record.tries.back();
    std::string tries;
    for (const TPhoneTry& phoneTry : record.tries) {
        tries += (tries.empty() ? "" : ",") + TryJson(phoneTry);
    }
    return "{\"station\":" + JsonString(record.station) +
           ",\"port\":" + JsonString(ComPortName(record.port)) +
           ",\"device\":" + JsonString(record.device) + ",\"usb\":" + UsbJson(record.usb) +
           ",\"verdict\":" + VerdictName(last.upgraded) + ",\"reason\":" + JsonString(last.reason) +
           ",\"start\":" + JsonString(IsoTime(record.tries.front().start)) +
           ",\"end\":" + JsonString(IsoTime(last.end)) +
           ",\"image\":{\"name\":" + JsonString(record.image.name) +
           ",\"size\":" + std::to_string(record.image.size) +
           ",\"sha256\":" + JsonString(record.image.sha256) + "},\"tries\":[" + tries + "]}";
}

std::unique_ptr<TReportFile> TReportFile::Open(const std::filesystem::path& path,
                                               std::string station, TImageFacts image,
                                               std::string& why) {
    std::FILE* file = std::fopen(path.string().c_str(), "a");
    if (file == nullptr) {
        why = std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<TReportFile>(
        new TReportFile(file, std::move(station), std::move(image)));
}

TReportFile::~TReportFile() {
    std::fclose(m_File);
}

void TReportFile::Append(std::uint16_t port, const std::string& device,
                         const std::vector<TPhoneTry>& tries) {
    TPhoneRecord record{m_Station, port, device, std::nullopt, m_Image, tries};
#ifndef _WIN32
    record.usb = serialports::UsbSlotOf(device);
#endif
    const std::string line = RecordJson(record) + "\n";
    std::fwrite(line.data(), 1, line.size(), m_File);
    std::fflush(m_File);
#ifndef _WIN32
    // On disk before the next phone: a power cut on the line floor loses no record either.
    (void)::fsync(::fileno(m_File));
#endif
}
