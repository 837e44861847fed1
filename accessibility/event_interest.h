// Which of the bus's events anyone listens to, as the desktop's registry tells: the registrations
// it holds when the bridge joins, then each one added or taken away. An event nobody asked for is
// not sent, and with nobody listening the bridge does no work for a change at all.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace accessibility {

class EventInterest {
public:
    // A listener's registration as the registry names it: "object:state-changed:focused",
    // "Object:StateChanged:", "focus:", "window:"; an empty part asks for everything under it.
    void Add(std::string_view listener, std::string_view event);
    // Takes away the listener's registrations under the event; an empty event takes all of them.
    void Remove(std::string_view listener, std::string_view event);
    void Clear() { m_Registrations.clear(); }

    // kind "Object", "Window" or "Focus"; member "StateChanged"; detail "focused" or "".
    [[nodiscard]] bool Wants(std::string_view kind, std::string_view member,
                             std::string_view detail) const;
    [[nodiscard]] bool Empty() const { return m_Registrations.empty(); }

private:
    struct Registration {
        std::string listener;
        std::array<std::string, 3> parts;
    };
    std::vector<Registration> m_Registrations;
};

} // namespace accessibility
