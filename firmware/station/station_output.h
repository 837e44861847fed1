// Where the station's events go: text lines, JSON lines, or on a terminal one live line per phone
// with a progress bar. Phones report from their own threads, so every call is serialised; the
// writing itself happens on the output queue's thread, so a stalled reader stalls no phone.
//
// The live view is the last lines of the terminal, redrawn in place. It never has more lines than
// the terminal has rows (finished phones fold into one line first) nor a line wider than the
// terminal. Whatever must stay readable (a notice, a failure's reason in full) is written above it:
// the view is erased, the text written, the view drawn again below.
#pragma once

#include "firmware/station/output_queue.h"
#include "firmware/station/station_view.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

enum class TOutputStyle : std::uint8_t { Text, Json, Live };

// The terminal's view of the station.
class TStationOutput final : public TStationView {
public:
    // `columns` and `rows`: the terminal's size; a live line longer than it would wrap and break
    // the view, and a view taller than it would scroll its top away.
    TStationOutput(std::FILE* out, std::FILE* errors, TOutputStyle style, int columns = 80,
                   int rows = 24);

    // Progress of the erase and the transfer is told at each quarter in text and JSON, and
    // redrawn at most ten times a second on a terminal; every other event is told at once.
    void Event(const TPhoneEvent& event) override;
    // The events have told it: a verdict's line is the phone's "done" or "failed" event.
    void Verdict(const TPhoneVerdict& /*verdict*/) override {}
    // A notice for the person at the station, on the error stream.
    void Notice(const std::string& text) override;
    // What the station waits for, shown in the live view until the first phone answers.
    void Waiting(const std::string& text) override;
    // A port the station may not use, with its cause and fix: a notice, and in JSON an event.
    void Refusal(std::uint16_t port, const std::string& line) override;
    // The end: every phone's verdict, then how many were upgraded and how many failed.
    void Summary(const std::vector<TPhoneVerdict>& verdicts) override;

    // The output could not be written (a closed pipe, a hung-up terminal): nothing more is
    // written to it, and the phones go on.
    [[nodiscard]] bool Lost() const override { return m_Queue.Lost(); }
    [[nodiscard]] std::string StopGesture() const override { return "Ctrl-C"; }

private:
    // The summary's text, queued.
    void QueueSummary(const std::vector<TPhoneVerdict>& verdicts);
    void SummaryLines(const std::vector<TPhoneVerdict>& verdicts, std::size_t upgraded,
                      std::size_t failed);
    void Redraw(bool force);
    [[nodiscard]] std::vector<std::string> ViewLines() const;
    // Erases the live view, writes `text` to `to` where it stays, and draws the view below it.
    void Above(std::FILE* to, const std::string& text);
    void Write(const std::string& text, bool droppable = false);
    std::mutex m_Mutex;
    std::FILE* m_Out;
    std::FILE* m_Errors;
    TOutputStyle m_Style;
    int m_Columns;
    int m_Rows;
    std::string m_Waiting;
    std::map<std::uint16_t, int> m_QuarterTold; // per port: the last quarter of the phase told
    std::map<std::uint16_t, TPhoneEvent> m_Latest;
    std::size_t m_LinesDrawn = 0;
    std::chrono::steady_clock::time_point m_LastDraw;
    TOutputQueue m_Queue; // last: its thread ends first, after writing what waits
};
