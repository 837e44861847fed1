#include "firmware/station/phone_event.h"

#include "firmware/comport.h"
#include "firmware/station/json_text.h"

#include <cstdio>

namespace {

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

int Percent(const TPhoneEvent& event) {
    if (event.total <= 0) {
        return 0;
    }
    return static_cast<int>(event.bytes * 100 / event.total);
}

} // namespace

const char* PhaseName(TPhonePhase phase) {
    switch (phase) {
    case TPhonePhase::Found:
        return "found";
    case TPhonePhase::Code:
        return "code";
    case TPhonePhase::Erase:
        return "erase";
    case TPhonePhase::Transfer:
        return "transfer";
    case TPhonePhase::SetCode:
        return "set-code";
    case TPhonePhase::Finish:
        return "finish";
    case TPhonePhase::Done:
        return "done";
    case TPhonePhase::Failed:
        return "failed";
    }
    return "unknown";
}

std::string EventText(const TPhoneEvent& event) {
    std::string text = ComPortName(event.port) + " " + PhaseName(event.phase);
    switch (event.phase) {
    case TPhonePhase::Found:
        return text + " on " + event.device;
    case TPhonePhase::Erase:
    case TPhonePhase::Transfer:
        return text + " " + std::to_string(Percent(event)) + "%";
    case TPhonePhase::Done:
        return text + " " + std::to_string(event.total) + " bytes in " + Fixed(event.seconds, 1) +
               " s";
    case TPhonePhase::Failed:
        return text + ": " + event.message;
    default:
        return event.message.empty() ? text : text + " " + event.message;
    }
}

std::string EventJson(const TPhoneEvent& event) {
    std::string result = "null";
    if (event.phase == TPhonePhase::Done) {
        result = "\"upgraded\"";
    } else if (event.phase == TPhonePhase::Failed) {
        result = "\"failed\"";
    }
    std::string json = "{\"port\":" + JsonString(ComPortName(event.port)) +
                       ",\"device\":" + JsonString(event.device) +
                       ",\"phase\":" + JsonString(PhaseName(event.phase)) +
                       ",\"bytes\":" + std::to_string(event.bytes) +
                       ",\"total\":" + std::to_string(event.total) + ",\"result\":" + result +
                       ",\"seconds\":" + Fixed(event.seconds, 3) +
                       ",\"time\":" + JsonString(IsoTime(event.when));
    if (!event.message.empty()) {
        json += ",\"message\":" + JsonString(event.message);
    }
    return json + "}";
}

std::string LiveLine(const TPhoneEvent& latest, int barWidth) {
    // Writing the code and finishing come after the whole image went through.
    const bool imageSent = latest.phase == TPhonePhase::SetCode ||
                           latest.phase == TPhonePhase::Finish || latest.phase == TPhonePhase::Done;
    const bool measured =
        latest.phase == TPhonePhase::Erase || latest.phase == TPhonePhase::Transfer;
    const int percent = imageSent ? 100 : measured ? Percent(latest) : 0;
    const int filled = barWidth * percent / 100;
    char head[64];
    std::snprintf(head, sizeof head, "%-6s %-9s [", ComPortName(latest.port).c_str(),
                  PhaseName(latest.phase));
    std::string line = head;
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(barWidth - filled), '.');
    char tail[64];
    std::snprintf(tail, sizeof tail, "] %3d%% %6.1f s", percent, latest.seconds);
    line += tail;
    if (latest.phase == TPhonePhase::Failed) {
        line += "  " + latest.message;
    } else if (!latest.device.empty()) {
        line += "  " + latest.device;
    }
    return line;
}
