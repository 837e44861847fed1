#include "accessibility/event_interest.h"

#include <algorithm>
#include <cctype>

namespace accessibility {

namespace {

// The registry's spelling: each word capitalised and joined, "state-changed" as "StateChanged".
std::string Proper(std::string_view name) {
    std::string proper;
    bool upper = true;
    for (const char c : name) {
        if (c == '-') {
            upper = true;
            continue;
        }
        proper.push_back(upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                               : c);
        upper = false;
    }
    return proper;
}

// At most three parts, as the registry splits them; the last keeps any further colons.
std::array<std::string, 3> Parts(std::string_view event) {
    std::array<std::string, 3> parts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t colon = i + 1 < parts.size() ? event.find(':') : std::string_view::npos;
        parts[i] = Proper(event.substr(0, colon));
        if (colon == std::string_view::npos) {
            break;
        }
        event.remove_prefix(colon + 1);
    }
    return parts;
}

// Whether `raw` ("accessible-value") reads as `proper` ("AccessibleValue") in the registry's
// spelling, without building the proper form: this runs for every event sent.
bool SameProper(std::string_view proper, std::string_view raw) {
    std::size_t at = 0;
    bool upper = true;
    for (const char c : raw) {
        if (c == '-') {
            upper = true;
            continue;
        }
        const char expected =
            upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        if (at >= proper.size() || proper[at] != expected) {
            return false;
        }
        ++at;
        upper = false;
    }
    return at == proper.size();
}

// A registration names everything under its first empty part, as the registry reads it.
bool Covers(const std::array<std::string, 3>& parts, const std::array<std::string_view, 3>& raw) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty()) {
            return true;
        }
        if (!SameProper(parts[i], raw[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

void EventInterest::Add(std::string_view listener, std::string_view event) {
    m_Registrations.push_back(Registration{std::string(listener), Parts(event)});
}

void EventInterest::Remove(std::string_view listener, std::string_view event) {
    const std::array<std::string, 3> removed = Parts(event);
    std::erase_if(m_Registrations, [&](const Registration& r) {
        if (r.listener != listener) {
            return false;
        }
        for (std::size_t i = 0; i < removed.size(); ++i) {
            if (removed[i].empty()) {
                return true;
            }
            if (removed[i] != r.parts[i]) {
                return false;
            }
        }
        return true;
    });
}

bool EventInterest::Wants(std::string_view kind, std::string_view member,
                          std::string_view detail) const {
    const std::array<std::string_view, 3> event{kind, member, detail};
    return std::any_of(m_Registrations.begin(), m_Registrations.end(),
                       [&](const Registration& r) { return Covers(r.parts, event); });
}

} // namespace accessibility
