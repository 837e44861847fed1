// What the station tells about one phone: where it is in its upgrade and how it ended.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

enum class TPhonePhase : std::uint8_t {
    Found,    // a boot loader answered on the port
    Code,     // the regional code was read and judged
    Erase,    // Bytes of Total: percent of the erase
    Transfer, // Bytes of Total: bytes of the image
    SetCode,  // 7 written over 254
    Finish,
    Done,   // upgraded: the image was accepted (and the code written where it had to be)
    Failed, // Message says why
};

struct TPhoneEvent {
    std::uint16_t port = 0;
    std::string device;
    TPhonePhase phase = TPhonePhase::Found;
    std::int64_t bytes = 0;
    std::int64_t total = 0;
    double seconds = 0; // since the phone was found
    std::chrono::system_clock::time_point when;
    std::string message;
};

[[nodiscard]] const char* PhaseName(TPhonePhase phase);

// One line of text for a log or a pipe: "COM65 erase 100%", "COM65 done 4409453 bytes in 12.3 s",
// "COM66 failed: no answer to the erase".
[[nodiscard]] std::string EventText(const TPhoneEvent& event);
// One JSON object: port, device, phase, bytes, total, result (null until the phone is done or
// failed), seconds, time (when it happened, UTC), and the message where there is one.
[[nodiscard]] std::string EventJson(const TPhoneEvent& event);
// The phone's line of the live view on a terminal, with a bar of `barWidth` cells.
[[nodiscard]] std::string LiveLine(const TPhoneEvent& latest, int barWidth);
