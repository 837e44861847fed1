// The skinned frame's built-in system menu: the state's actions (with a linked menu's items
// merged before or after them), rebuilt at each opening, and where it pops up.
#pragma once

#include "platform/vcl/menus.h"
#include "skin/controls/form_types.h"
#include "skin/theme/theme_types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace vo {

// What the built-in menu holds.
struct TVoSystemMenuContents {
    TVoWindowState state = qwsNormal;
    TVoBorderIcons icons;
    const TVoPopupMenuOptions* options = nullptr;
    // Items copied in after the built-in ones, or before them with `mergeAtFirst`.
    vcl::TPopupMenu* merged = nullptr;
    bool mergeAtFirst = false;
};

class TVoFrameSystemMenu {
public:
    // Makes an item owned by its argument.
    using TItemFactory = std::function<vcl::TMenuItem*(vcl::TComponent* owner)>;
    // Runs a built-in item's system command (SC_RESTORE or a caption button's command).
    using TCommandHandler = std::function<void(win::WPARAM command)>;

    // Rebuilds the menu, kept until the next build; a chosen built-in item runs `run`, a merged
    // copy clicks its original.
    vcl::TPopupMenu* Build(const TVoSystemMenuContents& contents, const TItemFactory& create,
                           const TCommandHandler& run);
    void Release() { m_Menu.reset(); }

    // One menu at a time: false when one is already open.
    [[nodiscard]] bool BeginTracking();
    void EndTracking() { m_Tracking = false; }

    // Where the menu pops up when the caller names no point: at the system menu button after a
    // click on it, until a right click on the caption pops it up elsewhere.
    [[nodiscard]] const std::optional<TPoint>& Anchor() const { return m_Anchor; }
    void SetAnchor(std::optional<TPoint> anchor) { m_Anchor = anchor; }

private:
    std::unique_ptr<vcl::TPopupMenu> m_Menu;
    bool m_Tracking = false;
    std::optional<TPoint> m_Anchor;
};

} // namespace vo
