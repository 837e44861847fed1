// Where the station's events go: text lines, JSON lines, or on a terminal one live line per phone
// with a progress bar. Phones report from their own threads, so every call is serialised.
#pragma once

#include "firmware/station/phone_event.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

enum class TOutputStyle : std::uint8_t { Text, Json, Live };

struct TPhoneVerdict {
    std::uint16_t port = 0;
    bool upgraded = false;
    std::string message;
};

class TStationOutput {
public:
    // `columns`: the terminal's width; a live line longer than it would wrap and break the view.
    TStationOutput(std::FILE* out, std::FILE* errors, TOutputStyle style, int columns = 80);

    // Progress of the erase and the transfer is told at each quarter in text and JSON, and
    // redrawn at most ten times a second on a terminal; every other event is told at once.
    void Event(const TPhoneEvent& event);
    // A notice for the person at the station, on the error stream.
    void Notice(const std::string& text);
    // A port the station may not use, with its cause and fix: a notice, and in JSON an event.
    void Refusal(std::uint16_t port, const std::string& line);
    // The end: every phone's verdict, then how many were upgraded and how many failed.
    void Summary(const std::vector<TPhoneVerdict>& verdicts);

    // The output could not be written (a closed pipe, a hung-up terminal): nothing more is
    // written to it, and the phones go on.
    [[nodiscard]] bool Lost() const { return m_Lost.load(); }

private:
    void Redraw(bool force);
    // Writes `text` to the output unless it is lost, and notes when it becomes so.
    void Write(const std::string& text);

    std::mutex m_Mutex;
    std::FILE* m_Out;
    std::FILE* m_Errors;
    TOutputStyle m_Style;
    int m_Columns;
    std::map<std::uint16_t, int> m_QuarterTold; // per port: the last quarter of the phase told
    std::map<std::uint16_t, TPhoneEvent> m_Latest;
    std::size_t m_LinesDrawn = 0;
    std::chrono::steady_clock::time_point m_LastDraw;
    std::atomic<bool> m_Lost{false};
};
