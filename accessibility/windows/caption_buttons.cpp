#include "accessibility/windows/caption_buttons.h"

#include "accessibility/control_adapters.h"
#include "skin/controls/default_form.h"

#include <string_view>

namespace accessibility {

namespace {

struct Reading {
    std::string_view action; // the frame's action, as the bus names it
    const char* name;
    vo::TVoBorderIcon icon;
};

constexpr Reading kReadings[] = {
    {"minimize", "Minimize", vo::qbiMinimize},
    {"maximize", "Maximize", vo::qbiMaximize},
    {"restore", "Restore", vo::qbiMaximize},
    {"close", "Close", vo::qbiClose},
};

const Reading* ReadingOf(std::string_view action) {
    for (const Reading& reading : kReadings) {
        if (reading.action == action) {
            return &reading;
        }
    }
    return nullptr;
}

// The skinned frame that draws FORM's caption, or null when the system draws it.
vo::TVoDefaultForm* SkinnedFrameOf(const vcl::TCustomForm& form) {
    for (int i = 0; i < form.ComponentCount(); ++i) {
        auto* frame = dynamic_cast<vo::TVoDefaultForm*>(form.Components(i));
        if (frame != nullptr && frame->Active() && frame->GetForm() == &form) {
            return frame;
        }
    }
    return nullptr;
}

} // namespace

std::vector<CaptionButton> CaptionButtonsOf(const AccessibleControl& frame) {
    const NodeKey key = frame.Key();
    const auto* acting = dynamic_cast<const ActingControl*>(&frame);
    if (frame.GetRole() != Role::Frame || key.kind != NodeKey::Kind::Control || acting == nullptr) {
        return {};
    }
    // A frame's key names its form, alive while FRAME is.
    const auto* form =
        dynamic_cast<const vcl::TCustomForm*>(static_cast<const vcl::TControl*>(key.object));
    vo::TVoDefaultForm* skinned = form != nullptr ? SkinnedFrameOf(*form) : nullptr;
    if (skinned == nullptr || frame.Handle() == nullptr) {
        return {};
    }
    const win::RECT window = WindowBounds(frame.Handle());
    const std::vector<std::string> actions = acting->Actions();
    std::vector<CaptionButton> buttons;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const Reading* reading = ReadingOf(actions[i]);
        if (reading == nullptr) {
            continue;
        }
        const vo::TRect r = skinned->GetCaptionButtonRect(reading->icon);
        if (r.right <= r.left || r.bottom <= r.top) {
            continue; // the frame shows no such button
        }
        buttons.push_back(CaptionButton{reading->name, static_cast<int>(i),
                                        win::RECT{window.left + r.left, window.top + r.top,
                                                  window.left + r.right, window.top + r.bottom}});
    }
    return buttons;
}

} // namespace accessibility
