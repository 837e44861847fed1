// What the station's output keeps of a stream of events: quarters of a phase in text, and on a
// terminal lines that never wrap (a wrapped line would push the live view down the screen).
#include "firmware/station/station_output.h"

#include <gtest/gtest.h>

namespace stationtest {
namespace {

std::string Written(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        text += static_cast<char>(c);
    }
    return text;
}

TPhoneEvent Progress(TPhonePhase phase, std::int64_t bytes, std::int64_t total) {
    TPhoneEvent event;
    event.port = 65;
    event.device = "/dev/ttyACM0";
    event.phase = phase;
    event.bytes = bytes;
    event.total = total;
    return event;
}

TEST(StationOutput, TextTellsEachQuarterOfAPhaseOnce) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    {
        TStationOutput output(file, file, TOutputStyle::Text);
        for (const TPhonePhase phase : {TPhonePhase::Erase, TPhonePhase::Transfer}) {
            for (int step = 0; step <= 100; ++step) {
                output.Event(Progress(phase, step * 40, 4000));
            }
        }
    }
    EXPECT_EQ(Written(file), "COM65 erase 0%\nCOM65 erase 25%\nCOM65 erase 50%\nCOM65 erase 75%\n"
                             "COM65 erase 100%\nCOM65 transfer 0%\nCOM65 transfer 25%\n"
                             "COM65 transfer 50%\nCOM65 transfer 75%\nCOM65 transfer 100%\n");
    std::fclose(file);
}

TEST(StationOutput, LiveLinesFitTheTerminal) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    constexpr int kColumns = 60;
    {
        TStationOutput output(file, file, TOutputStyle::Live, kColumns);
        TPhoneEvent failed = Progress(TPhonePhase::Failed, 0, 0);
        failed.port = 66;
        failed.message = "regional code 3 refused; the phone was left untouched, and more";
        output.Event(failed);
        output.Event(Progress(TPhonePhase::Finish, 0, 0));
    }
    std::string text = Written(file);
    std::fclose(file);
    // Without the escape sequences: each drawing is one line per phone.
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\x1b') {
            i = text.find_first_of("AK", i);
        } else if (text[i] != '\r') {
            plain += text[i];
        }
    }
    // The code and the finish come after the whole image: the bar stays full.
    EXPECT_NE(plain.find("COM65  finish    [##############################] 100%"),
              std::string::npos)
        << plain;
    for (std::size_t start = 0, end = plain.find('\n'); end != std::string::npos;
         start = end + 1, end = plain.find('\n', start)) {
        EXPECT_LT(end - start, static_cast<std::size_t>(kColumns)) << plain.substr(start);
    }
}

} // namespace
} // namespace stationtest
