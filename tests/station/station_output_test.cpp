// What the station's output keeps of a stream of events: quarters of a phase in text, and on a
// terminal lines that never wrap (a wrapped line would push the live view down the screen).
#include "firmware/station/station_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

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

// A terminal of `rows` by `columns` that understands what the live view writes: carriage return,
// line feed (scrolling at the bottom), cursor up, erase line, erase to the end of the screen, and
// wrapping at the right edge. Lines that scroll off the top are kept; a wrapped line is joined
// again when read.
class TScreen {
public:
    TScreen(int rows, int columns)
        : m_Rows(static_cast<std::size_t>(rows)), m_Columns(static_cast<std::size_t>(columns)),
          m_Lines(m_Rows), m_Continued(m_Rows, false) {}

    void Feed(const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
                const std::size_t end = text.find_first_of("AKJ", i + 2);
                const int count = end > i + 2 ? std::stoi(text.substr(i + 2, end - i - 2)) : 1;
                Escape(text[end], count);
                i = end;
            } else if (c == '\r') {
                m_Column = 0;
            } else if (c == '\n') {
                LineFeed();
            } else {
                if (m_Column == m_Columns) {
                    m_Column = 0;
                    LineFeed();
                    m_Continued[m_Row] = true;
                }
                std::string& line = m_Lines[m_Row];
                line.resize(std::max(line.size(), m_Column + 1), ' ');
                line[m_Column++] = c;
            }
        }
    }

    // Each line as written, wrapped rows joined, with the number of rows it takes; from the
    // first line that scrolled off to the last row of the screen.
    [[nodiscard]] std::vector<std::pair<std::string, int>> History() const {
        std::vector<std::pair<std::string, int>> lines;
        const auto add = [&lines](const std::string& text, bool continued) {
            if (continued && !lines.empty()) {
                lines.back().first += text;
                ++lines.back().second;
            } else {
                lines.emplace_back(text, 1);
            }
        };
        for (std::size_t i = 0; i < m_Gone.size(); ++i) {
            add(m_Gone[i], m_GoneContinued[i]);
        }
        for (std::size_t i = 0; i < m_Rows; ++i) {
            add(m_Lines[i], m_Continued[i]);
        }
        return lines;
    }
    // The screen's rows now.
    [[nodiscard]] const std::vector<std::string>& Lines() const { return m_Lines; }

private:
    void LineFeed() {
        if (m_Row + 1 < m_Rows) {
            ++m_Row;
            return;
        }
        m_Gone.push_back(m_Lines.front());
        m_GoneContinued.push_back(m_Continued.front());
        m_Lines.erase(m_Lines.begin());
        m_Continued.erase(m_Continued.begin());
        m_Lines.emplace_back();
        m_Continued.push_back(false);
    }

    void Escape(char command, int count) {
        if (command == 'A') {
            m_Row -= std::min(m_Row, static_cast<std::size_t>(count));
        } else if (command == 'K') {
            m_Lines[m_Row].clear();
        } else {
            m_Lines[m_Row].resize(std::min(m_Lines[m_Row].size(), m_Column));
            for (std::size_t row = m_Row + 1; row < m_Rows; ++row) {
                m_Lines[row].clear();
                m_Continued[row] = false;
            }
        }
    }

    std::size_t m_Rows;
    std::size_t m_Columns;
    std::vector<std::string> m_Lines;
    std::vector<bool> m_Continued; // the row goes on from the one above
    std::vector<std::string> m_Gone;
    std::vector<bool> m_GoneContinued;
    std::size_t m_Row = 0;
    std::size_t m_Column = 0;
};

TEST(StationOutput, TheLiveViewLeavesNoStaleLinesOnAShortNarrowTerminal) {
    constexpr int kRows = 8;
    constexpr int kColumns = 50;
    const std::string reason =
        "wrong answer 0xab to the transfer, told in full however narrow the terminal is";
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    {
        TStationOutput output(file, file, TOutputStyle::Live, kColumns, kRows);
        output.Waiting("waiting for a phone's boot loader to answer on ports COM41-COM52");
        // Twelve phones on eight rows; between the redraws, notices and failures.
        for (std::uint16_t port = 41; port <= 52; ++port) {
            TPhoneEvent found = Progress(TPhonePhase::Found, 0, 0);
            found.port = port;
            output.Event(found);
        }
        output.Notice("COM44: trying again (2 of 3) after: no answer to the erase");
        for (std::uint16_t port = 41; port <= 52; ++port) {
            TPhoneEvent end =
                Progress(port % 3 == 0 ? TPhonePhase::Failed : TPhonePhase::Done, 4000, 4000);
            end.port = port;
            end.message = reason;
            output.Event(end);
            TPhoneEvent step = Progress(TPhonePhase::Transfer, 2000, 4000);
            step.port = static_cast<std::uint16_t>(port + 20); // phones still running
            output.Event(step);
        }
    }
    TScreen screen(kRows, kColumns);
    screen.Feed(Written(file));
    std::fclose(file);

    const auto history = screen.History();
    std::vector<std::string> all;
    for (const auto& [line, rows] : history) {
        all.push_back(line);
        // Only what is kept above the view may wrap; a wrapped view line breaks the view.
        if (line.find(" [") != std::string::npos) {
            EXPECT_EQ(rows, 1) << line;
        }
    }
    // Kept above the view, whole: each failure's reason and the notice.
    for (const std::uint16_t port : {42, 45, 48, 51}) {
        const std::string line = "COM" + std::to_string(port) + " failed: " + reason;
        EXPECT_EQ(std::count(all.begin(), all.end(), line), 1) << line;
    }
    EXPECT_EQ(std::count(all.begin(), all.end(),
                         "m640-flash: COM44: trying again (2 of 3) after: no answer to the erase"),
              1);
    // On the screen now: each phone at most once, the waiting line gone, no line half-drawn.
    std::map<std::string, int> seen;
    for (const std::string& line : screen.Lines()) {
        if (line.find(" [") == std::string::npos && !line.starts_with("... ")) {
            continue; // blank, or a row of what is kept above the view
        }
        EXPECT_EQ(line.find("waiting for"), std::string::npos) << line;
        if (line.starts_with("... ")) {
            EXPECT_TRUE(line.starts_with("... ") && line.find(" more: ") != std::string::npos);
            continue;
        }
        EXPECT_TRUE(line.find(" s ") != std::string::npos || line.ends_with(" s") ||
                    line.size() == kColumns - 1)
            << "half a line: " << line;
        EXPECT_EQ(++seen[line.substr(0, 6)], 1) << "twice: " << line;
    }
    // The view folds what does not fit into its last line.
    EXPECT_TRUE(screen.Lines().back().empty());
    const std::string& fold = screen.Lines()[kRows - 2];
    EXPECT_TRUE(fold.starts_with("... ")) << fold;
}

} // namespace
} // namespace stationtest
