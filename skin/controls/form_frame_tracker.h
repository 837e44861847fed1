// What a press on the skinned frame started: the pressed and hot parts, the button held, where
// the press was, whether it moves or sizes the window (live or as an outline on the screen), and
// the sizing rule that turns the pointer's offset into new bounds.
#pragma once

#include "platform/vcl/controls.h"
#include "skin/theme/theme_types.h"

#include <cstdint>

namespace vo {

enum class TVoFrameMouse : std::uint8_t { None, Left, Right };

// The caption moves the window; the borders and corners size it (the plain border takes the
// press but moves nothing).
[[nodiscard]] bool IsMoveOrSizePart(TvoWindowHitTest part);
// The bounds a drag on `part` by (dx, dy) gives `bounds`: each edge the part holds moves, a moved
// left or top edge stops `minTrack` short of the opposite one; a part that holds no edge keeps
// the bounds.
[[nodiscard]] TRect SizedBounds(TvoWindowHitTest part, const TRect& bounds, int dx, int dy,
                                TPoint minTrack);

class TVoFrameTracker {
public:
    [[nodiscard]] TvoWindowHitTest PressedPart() const { return m_PressedPart; }
    [[nodiscard]] TvoWindowHitTest HotPart() const { return m_HotPart; }
    // True when the hot part changed, so the frame needs painting.
    bool SetHotPart(TvoWindowHitTest part);
    void ClearHotPart() { m_HotPart = qwhtNonClient; }
    void ClearPressedPart() { m_PressedPart = qwhtNonClient; }

    [[nodiscard]] TVoFrameMouse Mouse() const { return m_Mouse; }
    void SetMouse(TVoFrameMouse mouse) { m_Mouse = mouse; }
    // The held button as a shift state.
    [[nodiscard]] vcl::TShiftState HeldButtons() const;

    // A press on `part` at `screen`, with the form at `bounds`: it becomes pressed and hot.
    void Press(TvoWindowHitTest part, TPoint screen, const TRect& bounds);
    // The press moves or sizes the window; `outline` draws an outline until the release.
    void BeginMoveSize(bool outline);
    // The form's bounds at the press.
    [[nodiscard]] const TRect& DownBounds() const { return m_DownBounds; }
    // The bounds at the press moved by how far `cursor` is from it, as `part` moves them.
    [[nodiscard]] TRect DraggedBounds(TPoint cursor, TPoint minTrack) const;
    // The press that moved the window by its caption: the start bounds moved by the offset.
    [[nodiscard]] TRect MovedBounds(TPoint cursor) const;
    // The press is over: nothing pressed, nothing moving.
    void EndPress();
    [[nodiscard]] bool MoveSizing() const { return m_MoveSizing; }
    [[nodiscard]] bool OutlineMode() const { return m_OutlineMode; }
    void EndOutlineMode() { m_OutlineMode = false; }
    // A live caption drag takes the forms docked to this one along.
    [[nodiscard]] bool CarryDocked() const { return m_CarryDocked; }

    // Draws `rect` as an inverted outline on the screen, erasing the last; an empty rectangle
    // only erases.
    void DrawOutline(const TRect& rect);
    // The outline on the screen, while there is one.
    [[nodiscard]] bool HasOutline() const;
    [[nodiscard]] const TRect& LastOutline() const { return m_LastOutline; }

private:
    TvoWindowHitTest m_PressedPart = qwhtNonClient;
    TvoWindowHitTest m_HotPart = qwhtNonClient;
    TVoFrameMouse m_Mouse = TVoFrameMouse::None;
    // Where the press was on the screen and the bounds then: a drag is measured from these, so
    // pointer messages queued before the window last moved cannot add their offsets twice.
    TPoint m_DownScreen{};
    TRect m_DownBounds{};
    TRect m_LastOutline{};
    bool m_MoveSizing = false;
    bool m_OutlineMode = false;
    bool m_CarryDocked = false;
};

} // namespace vo
