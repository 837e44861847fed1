// Drawing helpers of the skin-file theme: finding parts inside an object, putting an object on a
// rectangle in a state and drawing it, and the turned copies that serve left, right and bottom
// tabs from a top tab.
#pragma once

#include "skin/rv3/skin_object.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace vo {

using vcl::TCanvas;

// The descendant of that name (or the object itself when it has the name); null for a null
// object.
[[nodiscard]] TRvSkinObject* FindPart(TRvSkinObject* object, std::string_view name);
// The first of the names that the object holds.
[[nodiscard]] TRvSkinObject* FindFirstPart(TRvSkinObject* object,
                                           std::initializer_list<std::string_view> names);

// State (when given), bounds := rect, Draw without clipping. Nothing for a null object.
void DrawPart(TRvSkinObject* object, TCanvas& canvas, const TRect& rect,
              std::optional<TRvState> state = std::nullopt);
// The same with the object's stored size kept and centred in rect.
void DrawPartCentred(TRvSkinObject* object, TCanvas& canvas, const TRect& rect,
                     std::optional<TRvState> state = std::nullopt);
// A width x height rectangle centred in rect; odd remainders go right and down.
[[nodiscard]] TRect CentredRect(int width, int height, const TRect& rect);

[[nodiscard]] inline bool IsEmptyRect(const TRect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}
void FillSolid(TCanvas& canvas, const TRect& rect, vcl::TColor color);
// The rectangle moved in by the object's four image margins.
[[nodiscard]] TRect InsetByMargins(const TRect& rect, const TRvSkinObject& object);
// Runs `draw` and then puts back what the canvas showed under `spared` before.
void DrawSparing(TCanvas& canvas, const TRect& spared, const std::function<void()>& draw);

// How a picture drawn upright is laid on the canvas.
enum class TTurn : std::uint8_t {
    kCounterClockwise, // a quarter turn: its top edge ends up on the left
    kClockwise,        // a quarter turn: its top edge ends up on the right
    kFlipVertical,     // mirrored top to bottom
};
// Lets `draw` paint upright into a picture of the turned size (width and height exchanged for
// the quarter turns) that holds what the canvas shows under `rect`, and lays the result back
// turned onto `rect`.
void DrawTurned(TCanvas& canvas, const TRect& rect, TTurn turn,
                const std::function<void(TCanvas& picture, const TRect& upright)>& draw);

} // namespace vo
