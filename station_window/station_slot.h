// One port's slot in the station window: the port's name, what its phone is doing in words, a
// bar drawn from the theme's progress-bar parts, and the verdict as a mark and a word. Windowless,
// so that thirty-two slots cost thirty-two rectangles of their parent, not thirty-two windows.
#pragma once

#include "skin/controls/graphic_control.h"
#include "station_window/slot_state.h"

#include <cstdint>
#include <string>

class TStationSlot final : public vo::TVoGraphicControl {
public:
    explicit TStationSlot(vcl::TComponent* owner);

    [[nodiscard]] const TSlotState& State() const { return m_State; }
    // Repaints only when what the slot shows changed.
    void SetState(const TSlotState& state);

    // The slot's lines as a reader hears them: "COM65, sending 37 %".
    [[nodiscard]] std::string Spoken() const;

protected:
    void PaintBuffer() override;

private:
    // Lengths of one paint, in pixels of the screen's density.
    struct TSlotLines {
        int pad;
        int line;
        int bar;
        int mark;
    };
    enum class TTextKind : std::uint8_t { Plain, Bold, Wrapped };

    void PaintFull(vcl::TCanvas& canvas, const vcl::TRect& client, const TSlotLines& lines);
    void PaintCompact(vcl::TCanvas& canvas, const vcl::TRect& client, const TSlotLines& lines);
    void PaintBar(vcl::TCanvas& canvas, const vcl::TRect& bar);
    void PaintText(vcl::TCanvas& canvas, vcl::TRect rect, const std::string& text, TTextKind kind);

    TSlotState m_State;
};
