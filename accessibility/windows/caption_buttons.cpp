#include "accessibility/windows/caption_buttons.h"

#include "accessibility/control_adapters.h"
#include "skin/controls/default_form.h"
#include "skin/theme/caption_buttons.h"

#include <cctype>

namespace accessibility {

namespace {

// The button's name as Windows readers say it: the frame's action, as the bus names it, with a
// capital ("Minimize", "Restore").
std::string NameOf(std::string action) {
    if (!action.empty()) {
        action[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(action[0])));
    }
    return action;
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
        const vo::TVoCaptionButton* row = vo::CaptionButtonOfAction(actions[i]);
        if (row == nullptr) {
            continue;
        }
        const vo::TRect r = skinned->GetCaptionButtonRect(row->icon);
        if (r.right <= r.left || r.bottom <= r.top) {
            continue; // the frame shows no such button
        }
        buttons.push_back(CaptionButton{NameOf(actions[i]), static_cast<int>(i),
                                        win::RECT{window.left + r.left, window.top + r.top,
                                                  window.left + r.right, window.top + r.bottom}});
    }
    return buttons;
}

} // namespace accessibility
