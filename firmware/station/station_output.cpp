#include "firmware/station/station_output.h"

#include "firmware/comport.h"
#include "firmware/station/json_text.h"

#include <algorithm>

namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr int kBarWidth = 30;

bool IsMeasured(TPhonePhase phase) {
    return phase == TPhonePhase::Erase || phase == TPhonePhase::Transfer;
}

int Quarter(const TPhoneEvent& event) {
    return event.total <= 0 ? 0 : static_cast<int>(event.bytes * 4 / event.total);
}

} // namespace

TStationOutput::TStationOutput(std::FILE* out, std::FILE* errors, TOutputStyle style, int columns)
    : m_Out(out), m_Errors(errors), m_Style(style), m_Columns(std::max(columns, kBarWidth)) {}

void TStationOutput::Event(const TPhoneEvent& event) {
    const std::lock_guard lock(m_Mutex);
    if (m_Style == TOutputStyle::Live) {
        m_Latest[event.port] = event;
        Redraw(!IsMeasured(event.phase));
        return;
    }
    if (IsMeasured(event.phase)) {
        int& told = m_QuarterTold.try_emplace(event.port, -1).first->second;
        if (event.bytes == 0) {
            told = -1; // the phase starts: its 0% is told too
        }
        const int quarter = Quarter(event);
        if (quarter <= told) {
            return;
        }
        told = quarter;
    }
    const std::string line = m_Style == TOutputStyle::Json ? EventJson(event) : EventText(event);
    Write(line + "\n");
}

void TStationOutput::Write(const std::string& text) {
    if (m_Lost.load()) {
        return;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), m_Out) == text.size();
    if (std::fflush(m_Out) != 0 || !written) {
        m_Lost = true;
    }
}

void TStationOutput::Notice(const std::string& text) {
    const std::lock_guard lock(m_Mutex);
    std::fprintf(m_Errors, "m640-flash: %s\n", text.c_str());
    std::fflush(m_Errors);
    if (m_Errors == m_Out) {
        m_LinesDrawn = 0; // the live view starts again below the notice
    }
}

void TStationOutput::Refusal(std::uint16_t port, const std::string& line) {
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
    const std::lock_guard lock(m_Mutex);
    const auto upgraded = static_cast<std::size_t>(std::count_if(
        verdicts.begin(), verdicts.end(), [](const TPhoneVerdict& v) { return v.upgraded; }));
    const std::size_t failed = verdicts.size() - upgraded;
    if (m_Style == TOutputStyle::Json) {
        std::string phones;
        for (const TPhoneVerdict& v : verdicts) {
            phones += std::string(phones.empty() ? "" : ",") +
                      "{\"port\":" + JsonString(ComPortName(v.port)) +
                      ",\"result\":" + (v.upgraded ? "\"upgraded\"" : "\"failed\"") +
                      (v.upgraded ? "" : ",\"message\":" + JsonString(v.message)) + "}";
        }
        Write("{\"summary\":{\"upgraded\":" + std::to_string(upgraded) +
              ",\"failed\":" + std::to_string(failed) + ",\"phones\":[" + phones + "]}}\n");
        return;
    }
    if (verdicts.empty()) {
        Write("no phone found\n");
        return;
    }
    // Below the live view, in full: a failure's reason is not cut to the terminal's width here.
    std::string lines;
    for (const TPhoneVerdict& v : verdicts) {
        lines += ComPortName(v.port) + (v.upgraded ? " upgraded" : " failed: " + v.message) + "\n";
    }
    Write(lines + std::to_string(upgraded) + " upgraded, " + std::to_string(failed) + " failed\n");
}

void TStationOutput::Redraw(bool force) {
    const auto now = std::chrono::steady_clock::now();
    if (!force && now - m_LastDraw < kRedrawInterval) {
        return;
    }
    m_LastDraw = now;
    std::string view;
    if (m_LinesDrawn > 0) {
        view += "\x1b[" + std::to_string(m_LinesDrawn) + "A";
    }
    for (const auto& [port, latest] : m_Latest) {
        std::string line = LiveLine(latest, kBarWidth);
        if (line.size() >= static_cast<std::size_t>(m_Columns)) {
            line.resize(static_cast<std::size_t>(m_Columns) - 1);
        }
        view += "\r\x1b[2K" + line + "\n";
    }
    m_LinesDrawn = m_Latest.size();
    Write(view);
}
