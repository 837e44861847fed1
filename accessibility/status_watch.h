// The desktop's accessibility switch followed while the window runs. On a desktop the launcher
// and its bus run from login with assistive technology off until a reader starts and turns it
// on (org.a11y.Status); the window joins the bus then, not only when it starts.
#pragma once

#include "accessibility/accessibility.h"
#include "accessibility/atspi_bridge.h"
#include "accessibility/sd_bus_handles.h"
#include "platform/win/windowing/descriptor_watch.h"

#include <memory>

namespace accessibility {

class StatusWatch final : public Accessibility, public message_loop::DescriptorWatch {
public:
    // The bridge at once while accessibility is on; otherwise a watch that joins when it is
    // turned on; null without a session bus or a launcher on it.
    [[nodiscard]] static std::unique_ptr<Accessibility> Start();
    ~StatusWatch() override;

    [[nodiscard]] int Fd() const override;
    [[nodiscard]] short Events() const override;
    [[nodiscard]] int TimeoutMs() const override;
    void Service() override;

private:
    StatusWatch() = default;
    static int OnChanged(sd_bus_message* m, void* userdata, sd_bus_error* error);
    void JoinIfOn();

    Bus m_Session;
    BusSlot m_Match;
    std::unique_ptr<AtspiBridge> m_Bridge;
    bool m_Changed = false;
};

} // namespace accessibility
