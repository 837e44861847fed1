// Owners for sd-bus's reference-counted objects, so that every path out of a call lets go.
#pragma once

#include <systemd/sd-bus.h>

#include <cstdint>

namespace accessibility {

// How long the start waits for the session bus, the launcher or the registry: a desktop whose
// accessibility service hangs delays the window this much at most.
inline constexpr std::uint64_t kStartCallTimeoutUs = 2'000'000;

class Bus {
public:
    Bus() = default;
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;
    ~Bus() { sd_bus_flush_close_unref(m_Bus); }
    [[nodiscard]] sd_bus* Get() const { return m_Bus; }
    [[nodiscard]] sd_bus** Out() { return &m_Bus; }

private:
    sd_bus* m_Bus = nullptr;
};

class BusMessage {
public:
    BusMessage() = default;
    BusMessage(const BusMessage&) = delete;
    BusMessage& operator=(const BusMessage&) = delete;
    ~BusMessage() { sd_bus_message_unref(m_Message); }
    [[nodiscard]] sd_bus_message* Get() const { return m_Message; }
    [[nodiscard]] sd_bus_message** Out() { return &m_Message; }

private:
    sd_bus_message* m_Message = nullptr;
};

class BusError {
public:
    BusError() = default;
    BusError(const BusError&) = delete;
    BusError& operator=(const BusError&) = delete;
    ~BusError() { sd_bus_error_free(&m_Error); }
    [[nodiscard]] sd_bus_error* Get() { return &m_Error; }

private:
    sd_bus_error m_Error = SD_BUS_ERROR_NULL;
};

class BusSlot {
public:
    BusSlot() = default;
    BusSlot(const BusSlot&) = delete;
    BusSlot& operator=(const BusSlot&) = delete;
    ~BusSlot() { sd_bus_slot_unref(m_Slot); }
    [[nodiscard]] sd_bus_slot** Out() { return &m_Slot; }

private:
    sd_bus_slot* m_Slot = nullptr;
};

} // namespace accessibility
