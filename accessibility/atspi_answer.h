// What every handler of the bus's interfaces shares: the control a call names, found once, with
// one answer for a path that names none (a control gone since the client learnt of it), and
// replies built without leaking on any path.
#pragma once

#include "accessibility/atspi_bridge.h"
#include "accessibility/reader_text.h"

#include <cerrno>
#include <string>

namespace accessibility {

inline AtspiBridge& BridgeOf(void* userdata) {
    return *static_cast<AtspiBridge*>(userdata);
}

inline std::unique_ptr<AccessibleControl> ControlAt(AtspiBridge& bridge, const char* path) {
    const std::optional<NodeKey> key = path != nullptr ? bridge.KeyAt(path) : std::nullopt;
    return key ? ControlFor(*key) : nullptr;
}

// The bus's own error for a path without an object, the same from every handler.
inline int NoSuchObject(sd_bus_error* error, const char* path) {
    sd_bus_error_setf(error, SD_BUS_ERROR_UNKNOWN_OBJECT, "No accessible object at %s",
                      path != nullptr ? path : "(no path)");
    return -ENOENT;
}

// Runs `answer` with the control at the path, as the kind the interface needs (an
// ActingControl for Action, a TextControl for Text, ...), or answers "no such object".
template <class Kind = AccessibleControl, class Answer>
int WithControl(void* userdata, const char* path, sd_bus_error* error, Answer answer) {
    const std::unique_ptr<AccessibleControl> control = ControlAt(BridgeOf(userdata), path);
    auto* kind = dynamic_cast<Kind*>(control.get());
    if (kind == nullptr) {
        return NoSuchObject(error, path);
    }
    return answer(*kind);
}

// The same for a method call, whose path is the message's.
template <class Kind = AccessibleControl, class Answer>
int WithControl(sd_bus_message* m, void* userdata, sd_bus_error* error, Answer answer) {
    return WithControl<Kind>(userdata, sd_bus_message_get_path(m), error, answer);
}

// Where coordinates of type 0 (the screen), 1 (the top-level window) or 2 (the parent) start,
// on the screen.
[[nodiscard]] win::POINT OriginFor(const AccessibleControl& control, std::uint32_t coordType);

inline int AppendReference(sd_bus_message* m, const ObjectReference& reference) {
    return sd_bus_message_append(m, "(so)", reference.bus.c_str(), reference.path.c_str());
}

template <class Fill> int Reply(sd_bus_message* m, Fill fill) {
    BusMessage reply;
    int r = sd_bus_message_new_method_return(m, reply.Out());
    if (r >= 0) {
        r = fill(reply.Get());
    }
    if (r >= 0) {
        r = sd_bus_send(nullptr, reply.Get(), nullptr);
    }
    return r;
}

// The bus carries valid UTF-8 only.
inline int ReplyString(sd_bus_message* m, const std::string& text) {
    const std::string valid = ToUtf8(ReaderText(text));
    return sd_bus_reply_method_return(m, "s", valid.c_str());
}

// The Text interface's table (atspi_text.cpp).
extern const sd_bus_vtable kTextTable[];

} // namespace accessibility
