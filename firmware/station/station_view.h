// What the station engine reports to: one view of the station, the terminal's lines or the
// station's window. Phones report from their own threads, so a view serialises its calls and
// never makes a phone wait on whatever shows them (a terminal, a window's message loop).
#pragma once

#include "firmware/station/phone_event.h"

#include <cstdint>
#include <string>
#include <vector>

struct TPhoneVerdict {
    std::uint16_t port = 0;
    bool upgraded = false;
    std::string message;
};

class TStationView {
public:
    TStationView() = default;
    TStationView(const TStationView&) = delete;
    TStationView& operator=(const TStationView&) = delete;
    virtual ~TStationView() = default;

    // Where a phone is in its upgrade, and how it ended.
    virtual void Event(const TPhoneEvent& event) = 0;
    // A phone's verdict, as the station judges it after its last try (a failed try that is
    // tried again is no verdict).
    virtual void Verdict(const TPhoneVerdict& verdict) = 0;
    // A notice for the person at the station: a try again, a record that waits or is lost.
    virtual void Notice(const std::string& text) = 0;
    // What the station waits for, until the first phone answers.
    virtual void Waiting(const std::string& text) = 0;
    // A port the station may not use, with its cause and fix; told once per port and cause.
    virtual void Refusal(std::uint16_t port, const std::string& line) = 0;
    // The end of a run: every phone's verdict.
    virtual void Summary(const std::vector<TPhoneVerdict>& verdicts) = 0;
    // The view can show nothing more (a closed pipe, a closed window): the station stops as
    // after a first request, and the phones under way end.
    [[nodiscard]] virtual bool Lost() const = 0;
    // How a person asks this view to stop, for the engine's texts: "Ctrl-C", "Stop".
    [[nodiscard]] virtual std::string StopGesture() const = 0;
};
