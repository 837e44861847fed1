// The window's record of each phone it upgrades: the same record a station makes, for the same
// store, when the window was given one.
#include "firmware/Unit1.h"

#include "firmware/image_lookup.h"
#include "firmware/phone_records.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <utility>

void TForm1::KeepRecordsWith(TRecordKeeper* keeper, std::string station, std::string program) {
    m_Recording.keeper = keeper;
    m_Recording.station = std::move(station);
    m_Recording.program = std::move(program);
}

void TForm1::StartRecord(std::uint16_t port) {
    m_Recording.port = port;
    m_Recording.start = std::chrono::system_clock::now();
}

void TForm1::KeepRecord(const std::string& reason) {
    // Nothing is kept without a keeper, or when port is 0: before any StartRecord, or after the
    // record it started was already kept.
    if (m_Recording.keeper == nullptr || m_Recording.port == 0) {
        return;
    }
    // A negative Image_Size is clamped to 0, giving an empty span rather than a huge length.
    const std::span<const std::uint8_t> image(Image_Buffer,
                                              static_cast<std::size_t>(std::max(Image_Size, 0)));
    const TRecordOrigin origin{m_Recording.station, m_Recording.program,
                               ImageFactsOf(ChosenImageFile(), image)};
    // std::exchange hands over the port and resets it to 0, so each StartRecord yields at most one
    // record; an empty reason marks the try as upgraded.
    const TPhoneRecord record = MakePhoneRecord(
        std::exchange(m_Recording.port, 0), origin,
        {{m_Recording.start, std::chrono::system_clock::now(), reason.empty(), reason}});
    const std::string lost = m_Recording.keeper->Keep(record);
    if (!lost.empty()) {
        std::fprintf(stderr, "m640-upgrade: %s\n", lost.c_str());
    }
}

void TForm1::CloseRecords() {
    if (m_Recording.keeper == nullptr) {
        return;
    }
    // The keeper is cleared before Close runs, so later KeepRecord and CloseRecords calls return
    // at once.
    const std::string left = std::exchange(m_Recording.keeper, nullptr)->Close();
    if (!left.empty()) {
        std::fprintf(stderr, "m640-upgrade: %s\n", left.c_str());
    }
}
