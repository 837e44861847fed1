#include "firmware/station/phone_event.h"

#include "firmware/comport.h"

#include <cstdio>

namespace {

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

int Percent(const TPhoneEvent& event) {
    if (event.Total <= 0) {
        return 0;
    }
    return static_cast<int>(event.Bytes * 100 / event.Total);
}

std::string JsonString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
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

bool IsFinal(TPhonePhase phase) {
    return phase == TPhonePhase::Done || phase == TPhonePhase::Failed;
}

std::string EventText(const TPhoneEvent& event) {
    std::string text = ComPortName(event.Port) + " " + PhaseName(event.Phase);
    switch (event.Phase) {
    case TPhonePhase::Found:
        return text + " on " + event.Device;
    case TPhonePhase::Erase:
    case TPhonePhase::Transfer:
        return text + " " + std::to_string(Percent(event)) + "%";
    case TPhonePhase::Done:
        return text + " " + std::to_string(event.Total) + " bytes in " + Fixed(event.Seconds, 1) +
               " s";
    case TPhonePhase::Failed:
        return text + ": " + event.Message;
    default:
        return event.Message.empty() ? text : text + " " + event.Message;
    }
}

std::string EventJson(const TPhoneEvent& event) {
    std::string result = "null";
    if (event.Phase == TPhonePhase::Done) {
        result = "\"upgraded\"";
    } else if (event.Phase == TPhonePhase::Failed) {
        result = "\"failed\"";
    }
    std::string json = "{\"port\":" + JsonString(ComPortName(event.Port)) +
                       ",\"device\":" + JsonString(event.Device) +
                       ",\"phase\":" + JsonString(PhaseName(event.Phase)) +
                       ",\"bytes\":" + std::to_string(event.Bytes) +
                       ",\"total\":" + std::to_string(event.Total) + ",\"result\":" + result +
                       ",\"seconds\":" + Fixed(event.Seconds, 3);
    if (!event.Message.empty()) {
        json += ",\"message\":" + JsonString(event.Message);
    }
    return json + "}";
}

std::string LiveLine(const TPhoneEvent& latest, int barWidth) {
    // Writing the code and finishing come after the whole image went through.
    const bool imageSent = latest.Phase == TPhonePhase::SetCode ||
                           latest.Phase == TPhonePhase::Finish || latest.Phase == TPhonePhase::Done;
    const bool measured =
        latest.Phase == TPhonePhase::Erase || latest.Phase == TPhonePhase::Transfer;
    const int percent = imageSent ? 100 : measured ? Percent(latest) : 0;
    const int filled = barWidth * percent / 100;
    char head[64];
    std::snprintf(head, sizeof head, "%-6s %-9s [", ComPortName(latest.Port).c_str(),
                  PhaseName(latest.Phase));
    std::string line = head;
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(barWidth - filled), '.');
    char tail[64];
    std::snprintf(tail, sizeof tail, "] %3d%% %6.1f s", percent, latest.Seconds);
    line += tail;
    if (latest.Phase == TPhonePhase::Failed) {
        line += "  " + latest.Message;
    } else if (!latest.Device.empty()) {
        line += "  " + latest.Device;
    }
    return line;
}
