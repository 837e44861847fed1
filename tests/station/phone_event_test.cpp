// How an event reads: as a line of text, as a JSON object, and as a live line with its bar.
#include "firmware/station/phone_event.h"

#include <gtest/gtest.h>

namespace stationtest {
namespace {

// Every event shares port 65, the device, 12.34 seconds and one instant, so the rows differ only
// in phase, counts and message.
TPhoneEvent Event(TPhonePhase phase, std::int64_t bytes, std::int64_t total,
                  std::string message = {}) {
    TPhoneEvent event;
    event.port = 65;
    event.device = "/dev/ttyACM0";
    event.phase = phase;
    event.bytes = bytes;
    event.total = total;
    event.seconds = 12.34;
    // A fixed instant in milliseconds keeps the JSON time the same to the millisecond on every
    // run.
    event.when = std::chrono::system_clock::time_point(std::chrono::milliseconds(1797208871123));
    event.message = std::move(message);
    return event;
}

TEST(PhoneEvent, ReadsAsTextJsonAndALiveLine) {
    struct Case {
        TPhoneEvent event;
        const char* text;
        const char* json;
    } cases[] = {
        {Event(TPhonePhase::Found, 0, 0), "COM65 found on /dev/ttyACM0",
         R"({"port":"COM65","device":"/dev/ttyACM0","phase":"found","bytes":0,"total":0,)"
         R"("result":null,"seconds":12.340,)"
         R"("time":"2026-12-14T00:41:11.123Z"})"},
        {Event(TPhonePhase::Erase, 100, 100), "COM65 erase 100%",
         R"({"port":"COM65","device":"/dev/ttyACM0","phase":"erase","bytes":100,"total":100,)"
         R"("result":null,"seconds":12.340,)"
         R"("time":"2026-12-14T00:41:11.123Z"})"},
        {Event(TPhonePhase::Transfer, 1102, 4409453), "COM65 transfer 0%", nullptr},
        {Event(TPhonePhase::Done, 4409453, 4409453), "COM65 done 4409453 bytes in 12.3 s",
         R"({"port":"COM65","device":"/dev/ttyACM0","phase":"done","bytes":4409453,)"
         R"("total":4409453,"result":"upgraded","seconds":12.340,)"
         R"("time":"2026-12-14T00:41:11.123Z"})"},
        {Event(TPhonePhase::Failed, 8000, 4409453, "no answer to the erase"),
         "COM65 failed: no answer to the erase",
         R"({"port":"COM65","device":"/dev/ttyACM0","phase":"failed","bytes":8000,)"
         R"("total":4409453,"result":"failed","seconds":12.340,)"
         R"("time":"2026-12-14T00:41:11.123Z","message":"no answer to the erase"})"},
        {Event(TPhonePhase::Failed, 0, 0, "a \"quoted\"\tword\\"),
         "COM65 failed: a \"quoted\"\tword\\",
         R"({"port":"COM65","device":"/dev/ttyACM0","phase":"failed","bytes":0,"total":0,)"
         R"("result":"failed","seconds":12.340,"time":"2026-12-14T00:41:11.123Z",)"
         R"("message":"a \"quoted\"\u0009word\\"})"},
    };
    // A device path is bytes: each byte of a malformed sequence is written as \xNN, well-formed
    // UTF-8 passes, and the line stays valid JSON.
    TPhoneEvent odd = Event(TPhonePhase::Found, 0, 0);
    // Two bytes that start no valid sequence, followed by a well-formed two-byte sequence.
    odd.device = "/dev/serial/by-id/usb-\xff\xc3(-\xc3\xa9";
    const std::string escaped =
        std::string(R"("device":"/dev/serial/by-id/usb-\\xff\\xc3(-)") + "\xc3\xa9" + R"(",)";
    // The device key must hold the invalid bytes as \x escapes and the valid pair unchanged.
    EXPECT_NE(EventJson(odd).find(escaped), std::string::npos) << EventJson(odd);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EventText(c.event), c.text);
        if (c.json != nullptr) {
            EXPECT_EQ(EventJson(c.event), c.json);
        }
    }
    // A 10-slot bar at 500 of 1000 fills 5 slots, shown as 50%.
    EXPECT_EQ(LiveLine(Event(TPhonePhase::Transfer, 500, 1000), 10),
              "COM65  transfer  [#####.....]  50%   12.3 s  /dev/ttyACM0");
    EXPECT_EQ(LiveLine(Event(TPhonePhase::Done, 1000, 1000), 4),
              "COM65  done      [####] 100%   12.3 s  /dev/ttyACM0");
    // A failed event shows 0% and an empty bar even though 10 of 1000 bytes went, and the message
    // takes the place of the device.
    EXPECT_EQ(LiveLine(Event(TPhonePhase::Failed, 10, 1000, "unplugged during the transfer"), 4),
              "COM65  failed    [....]   0%   12.3 s  unplugged during the transfer");
}

} // namespace
} // namespace stationtest
