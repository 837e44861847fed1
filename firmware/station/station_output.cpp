/*
 * Turns phone events, notices, refusals and the closing summary into text lines, JSON lines or a
 * live terminal view, and hands every piece of output to one TOutputQueue instead of writing it
 * directly. Each public entry point takes m_Mutex before touching shared state, and the private
 * helpers (Above, Redraw, ViewLines, Write) run with it held. In live style, m_Latest keeps each
 * port's newest event, ViewLines builds the view from it, and Redraw rewrites the last
 * m_LinesDrawn lines in place; text that must stay goes through Above. In text and JSON styles,
 * m_QuarterTold thins byte progress to quarters per port.
 */
#include "firmware/station/station_output.h"

#include "firmware/comport.h"
#include "firmware/station/json_text.h"

#include <algorithm>

namespace {

// Redraw skips an unforced drawing that comes sooner than this after the last one.
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
// This is the bar width given to LiveLine, and also the fewest columns the constructor accepts, so
// a terminal reporting 0 or 20 columns is treated as 30 wide.
constexpr int kBarWidth = 30;
// Output that waits for a stalled reader, beyond which progress is dropped.
constexpr std::size_t kQueueBound = 256 * 1024;
// A view with at least this many rows: below it, the terminal's size is not believed.
constexpr int kLeastRows = 3;

// A port whose latest event is in one of these phases counts as finished in the live view, and it
// is the first to be folded into the summary line.
bool IsFinal(TPhonePhase phase) {
    return phase == TPhonePhase::Done || phase == TPhonePhase::Failed;
}

// Zero lines gives an empty string, so a first drawing with nothing on screen does not move the
// cursor.
std::string CursorUp(std::size_t lines) {
    return lines == 0 ? std::string() : "\x1b[" + std::to_string(lines) + "A";
}

// Only these phases carry byte progress, so only their events are thinned and handed to the queue
// as droppable.
bool IsMeasured(TPhonePhase phase) {
    return phase == TPhonePhase::Erase || phase == TPhonePhase::Transfer;
}

// Maps progress onto 0..4: for example, 300 of 1000 bytes gives 1200/1000 = 1, and all 1000 bytes
// give 4. A total of zero or less counts as quarter 0 and is never divided by.
int Quarter(const TPhoneEvent& event) {
    return event.total <= 0 ? 0 : static_cast<int>(event.bytes * 4 / event.total);
}

} // namespace

// Clamps the terminal size so that ViewLines always has at least two rows of room and cuts lines
// to at least 29 characters.
TStationOutput::TStationOutput(std::FILE* out, std::FILE* errors, TOutputStyle style, int columns,
                               int rows)
    : m_Out(out), m_Errors(errors), m_Style(style), m_Columns(std::max(columns, kBarWidth)),
      m_Rows(std::max(rows, kLeastRows)), m_Queue(out, kQueueBound) {}

void TStationOutput::Event(const TPhoneEvent& event) {
    const std::lock_guard lock(m_Mutex);
    if (m_Style == TOutputStyle::Live) {
        // Only the newest event per port is kept, so earlier progress for that port is replaced
        // rather than queued.
        m_Latest[event.port] = event;
        if (event.phase == TPhonePhase::Failed) {
            // The view cuts lines to the terminal's width; the reason is kept whole above it.
            Above(m_Out, EventText(event) + "\n");
        } else {
            // Progress waits for the redraw interval, but a phase change or a Done event is drawn
            // at once.
            Redraw(!IsMeasured(event.phase));
        }
        return;
    }
    if (IsMeasured(event.phase)) {
        // -1 means no quarter has been told yet, so the phase's first event, at quarter 0, passes.
        int& told = m_QuarterTold.try_emplace(event.port, -1).first->second;
        if (event.bytes == 0) {
            told = -1; // the phase starts: its 0% is told too
        }
        const int quarter = Quarter(event);
        // Events inside a quarter already told are dropped. With a total of 1000, events at 100
        // and 240 both give quarter 0, and only the first is written.
        if (quarter <= told) {
            return;
        }
        told = quarter;
    }
    const std::string line = m_Style == TOutputStyle::Json ? EventJson(event) : EventText(event);
    // Progress lines are droppable, so a stalled reader loses them before it loses any phase
    // change or verdict.
    Write(line + "\n", IsMeasured(event.phase));
}

void TStationOutput::Write(const std::string& text, bool droppable) {
    (void)m_Queue.Put(m_Out, text, droppable);
}

void TStationOutput::Waiting(const std::string& text) {
    const std::lock_guard lock(m_Mutex);
    // The waiting text shows only in the live view, only before any phone has reported, and only
    // when it has changed, so a repeated text causes no redraw.
    if (m_Style != TOutputStyle::Live || !m_Latest.empty() || text == m_Waiting) {
        return;
    }
    m_Waiting = text;
    Redraw(false);
}

void TStationOutput::Above(std::FILE* to, const std::string& text) {
    // Erase the view: back to its first line, and everything below goes.
    Write(CursorUp(m_LinesDrawn) + "\r\x1b[J");
    // With the view erased, the next Redraw moves up over nothing and draws below the text just
    // written.
    m_LinesDrawn = 0;
    (void)m_Queue.Put(to, text, false);
    Redraw(true);
}

void TStationOutput::Notice(const std::string& text) {
    const std::lock_guard lock(m_Mutex);
    const std::string line = "m640-flash: " + text + "\n";
    // On a terminal the notice goes through Above, so the next redraw of the view does not paint
    // over it.
    if (m_Style == TOutputStyle::Live) {
        Above(m_Errors, line);
        return;
    }
    (void)m_Queue.Put(m_Errors, line, false);
}

void TStationOutput::Refusal(std::uint16_t port, const std::string& line) {
    // Notice takes the mutex itself, so it is called before this method locks; the mutex is not
    // recursive.
    if (m_Style != TOutputStyle::Json) {
        Notice(line);
        return;
    }
    const std::lock_guard lock(m_Mutex);
    Write("{\"port\":" + JsonString(ComPortName(port)) + ",\"event\":\"refused\",\"time\":" +
          JsonString(IsoTime(std::chrono::system_clock::now())) +
          ",\"message\":" + JsonString(line) + "}\n");
}

void TStationOutput::Summary(const std::vector<TPhoneVerdict>& verdicts) {
    // The summary is queued under the lock, and Drain is called only after that lock is released.
    QueueSummary(verdicts);
    m_Queue.Drain();
}

void TStationOutput::QueueSummary(const std::vector<TPhoneVerdict>& verdicts) {
    const std::lock_guard lock(m_Mutex);
    const auto upgraded = static_cast<std::size_t>(std::count_if(
        verdicts.begin(), verdicts.end(), [](const TPhoneVerdict& v) { return v.upgraded; }));
    // Every verdict that is not an upgrade counts as failed.
    const std::size_t failed = verdicts.size() - upgraded;
    if (m_Style == TOutputStyle::Json) {
        std::string phones;
        for (const TPhoneVerdict& v : verdicts) {
            // A comma goes before every entry but the first, and only failed phones carry a
            // message.
            phones += std::string(phones.empty() ? "" : ",") +
                      "{\"port\":" + JsonString(ComPortName(v.port)) +
                      ",\"result\":" + (v.upgraded ? "\"upgraded\"" : "\"failed\"") +
                      (v.upgraded ? "" : ",\"message\":" + JsonString(v.message)) + "}";
        }
        Write("{\"summary\":{\"upgraded\":" + std::to_string(upgraded) +
              ",\"failed\":" + std::to_string(failed) + ",\"phones\":[" + phones + "]}}\n");
    } else if (verdicts.empty()) {
        Write("no phone found\n");
    } else {
        SummaryLines(verdicts, upgraded, failed);
    }
}

void TStationOutput::SummaryLines(const std::vector<TPhoneVerdict>& verdicts, std::size_t upgraded,
                                  std::size_t failed) {
    // Below the live view, in full: a failure's reason is not cut to the terminal's width here.
    std::string lines;
    for (const TPhoneVerdict& v : verdicts) {
        lines += ComPortName(v.port) + (v.upgraded ? " upgraded" : " failed: " + v.message) + "\n";
    }
    // For example, with two phones of which one was upgraded, this writes two port lines and then
    // "1 upgraded, 1 failed".
    Write(lines + std::to_string(upgraded) + " upgraded, " + std::to_string(failed) + " failed\n");
}

std::vector<std::string> TStationOutput::ViewLines() const {
    std::vector<std::string> lines;
    if (m_Latest.empty()) {
        if (!m_Waiting.empty()) {
            lines.push_back(m_Waiting);
        }
    } else {
        // Running phones first; when they do not all fit, the finished fold into one line.
        const auto room = static_cast<std::size_t>(m_Rows - 1);
        std::vector<const TPhoneEvent*> running;
        std::vector<const TPhoneEvent*> finished;
        // m_Latest is ordered by port, so within each group the ports appear in ascending order.
        for (const auto& [port, latest] : m_Latest) {
            (IsFinal(latest.phase) ? finished : running).push_back(&latest);
        }
        const bool fits = running.size() + finished.size() <= room;
        std::size_t shown = 0;
        for (const auto* group : {&running, &finished}) {
            for (const TPhoneEvent* latest : *group) {
                // When not every phone fits, one row is saved for the fold line. With a room of 23
                // and 30 phones, 22 lines are shown and the fold line tells of the other 8.
                if (!fits && shown + 1 >= room) {
                    break;
                }
                lines.push_back(LiveLine(*latest, kBarWidth));
                ++shown;
            }
        }
        if (!fits) {
            // The counts in the fold line cover every phone in each group, whether it is shown or
            // not.
            const std::size_t upgraded = static_cast<std::size_t>(
                std::count_if(finished.begin(), finished.end(),
                              [](const TPhoneEvent* e) { return e->phase == TPhonePhase::Done; }));
            lines.push_back("... " + std::to_string(m_Latest.size() - shown) +
                            " more: " + std::to_string(running.size()) + " running, " +
                            std::to_string(upgraded) + " upgraded, " +
                            std::to_string(finished.size() - upgraded) + " failed");
        }
    }
    for (std::string& line : lines) {
        // Lines are cut to one character short of the width: with 80 columns a line keeps at most
        // 79 characters, so it never wraps onto the next row.
        if (line.size() >= static_cast<std::size_t>(m_Columns)) {
            line.resize(static_cast<std::size_t>(m_Columns) - 1);
        }
    }
    return lines;
}

void TStationOutput::Redraw(bool force) {
    const auto now = std::chrono::steady_clock::now();
    if (!force && now - m_LastDraw < kRedrawInterval) {
        return;
    }
    m_LastDraw = now;
    const std::vector<std::string> lines = ViewLines();
    // The drawing first moves up over the previous view, then clears each line and rewrites it in
    // place.
    std::string view = CursorUp(m_LinesDrawn);
    for (const std::string& line : lines) {
        view += "\r\x1b[2K" + line + "\n";
    }
    if (lines.size() < m_LinesDrawn) {
        view += "\r\x1b[J"; // the view shrank: nothing of the old one stays below
    }
    // A dropped drawing leaves the old one on the screen, and the next one starts from it.
    if (m_Queue.Put(m_Out, view, !force)) {
        m_LinesDrawn = lines.size();
    }
}
