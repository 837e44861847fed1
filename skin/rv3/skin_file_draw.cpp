// Drawing helpers of the skin-file theme.
#include "skin/rv3/skin_file_draw.h"

#include "platform/win/gdi/draw.h"

namespace vo {

// Null-tolerant wrapper, so callers can look up a part of a slot object that may be missing
// without checking first, as WindowDrawGripper does with FindPart(Slot(kSlotStatusBar),
// "Gripper").
TRvSkinObject* FindPart(TRvSkinObject* object, std::string_view name) {
    return object != nullptr ? object->FindObjectByName(name) : nullptr;
}

// Names are tried in list order, so an earlier name wins even when later ones also exist; a null
// object or an empty list gives null.
TRvSkinObject* FindFirstPart(TRvSkinObject* object, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        if (TRvSkinObject* part = FindPart(object, name)) {
            return part;
        }
    }
    return nullptr;
}

void DrawPart(TRvSkinObject* object, TCanvas& canvas, const TRect& rect,
              std::optional<TRvState> state) {
    if (object == nullptr) {
        return;
    }
    // The state is touched only when one is given, so without it the object keeps whatever state
    // an earlier call left in it.
    if (state) {
        object->SetState(*state);
    }
    // The bounds are set before Draw so the drawing uses this rectangle; the object keeps these
    // bounds after the call.
    object->SetBoundsRect(rect);
    // The all-zero rectangle is the same value the window code keeps as kNoClip.
    object->Draw(canvas, TRect{0, 0, 0, 0});
}

TRect CentredRect(int width, int height, const TRect& rect) {
    // Integer division drops the odd pixel, e.g. width 10 in left 0, right 25 gives left (25 - 10)
    // / 2 = 7, so 7 pixels stay left and 8 right; a wider object gives a negative half, e.g. (5 -
    // 10) / 2 = -2, so it hangs over both sides.
    const int left = rect.left + (rect.right - rect.left - width) / 2;
    const int top = rect.top + (rect.bottom - rect.top - height) / 2;
    return {left, top, left + width, top + height};
}

void DrawPartCentred(TRvSkinObject* object, TCanvas& canvas, const TRect& rect,
                     std::optional<TRvState> state) {
    if (object != nullptr) {
        // The size comes from the object's own Width and Height, not from rect, so only the
        // position depends on rect.
        DrawPart(object, canvas, CentredRect(object->Width(), object->Height(), rect), state);
    }
}

void FillSolid(TCanvas& canvas, const TRect& rect, vcl::TColor color) {
    // The style is forced to solid so FillRect fills fully whatever brush style earlier drawing
    // left; the brush keeps this style and colour after return.
    canvas.Brush()->SetStyle(vcl::bsSolid);
    canvas.Brush()->SetColor(color);
    canvas.FillRect(rect);
}

TRect InsetByMargins(const TRect& rect, const TRvSkinObject& object) {
    // There is no clamping: margins wider than rect give right below left, which IsEmptyRect then
    // reports as empty.
    return {rect.left + object.MarginLeft(), rect.top + object.MarginTop(),
            rect.right - object.MarginRight(), rect.bottom - object.MarginBottom()};
}

void DrawSparing(TCanvas& canvas, const TRect& spared, const std::function<void()>& draw) {
    // An empty spared rectangle needs no saving, and returning here also avoids a zero-sized
    // bitmap.
    if (IsEmptyRect(spared)) {
        draw();
        return;
    }
    const int width = spared.right - spared.left;
    const int height = spared.bottom - spared.top;
    TvoBitmap saved;
    // The spared pixels are copied unchanged into an off-screen bitmap before `draw`, and copied
    // back over whatever `draw` painted there afterwards.
    saved.SetSize(width, height);
    win::BitBlt(saved.DC(), 0, 0, width, height, canvas.Handle(), spared.left, spared.top,
                win::SRCCOPY);
    draw();
    win::BitBlt(canvas.Handle(), spared.left, spared.top, width, height, saved.DC(), 0, 0,
                win::SRCCOPY);
}

namespace {

// Where the upright picture's pixel (x, y) lands in the turned one of size w x h (the turned
// size), for a picture of uprightWidth x uprightHeight.
struct TTurnMap {
    // Which of the three mappings operator() applies; any other value is treated as a vertical
    // flip.
    TTurn turn;
    // Size of the upright picture; for the quarter turns this is the turned rectangle with width
    // and height exchanged.
    int uprightWidth;
    int uprightHeight;

    [[nodiscard]] std::pair<int, int> operator()(int x, int y) const {
        switch (turn) {
        case TTurn::kCounterClockwise:
            // Example, upright 3 wide and 2 high: pixel (0, 0) goes to (0, 2), the bottom-left of
            // the 2 x 3 turned picture, and the whole top row y = 0 lands in column 0.
            return {y, uprightWidth - 1 - x};
        case TTurn::kClockwise:
            // Same sizes: (0, 0) goes to (1, 0), so the top row lands in the right column 1.
            return {uprightHeight - 1 - y, x};
        case TTurn::kFlipVertical:
        default:
            return {x, uprightHeight - 1 - y};
        }
    }
};

} // namespace

void DrawTurned(TCanvas& canvas, const TRect& rect, TTurn turn,
                const std::function<void(TCanvas& picture, const TRect& upright)>& draw) {
    if (IsEmptyRect(rect)) {
        return;
    }
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // Only the quarter turns exchange the sizes, e.g. a 30 x 100 rectangle gives a 100 x 30
    // upright picture; a flip keeps 30 x 100.
    const bool quarter = turn != TTurn::kFlipVertical;
    const int uprightWidth = quarter ? height : width;
    const int uprightHeight = quarter ? width : height;
    TvoBitmap turned;
    turned.SetSize(width, height);
    // The turned bitmap starts as a copy of the canvas under rect, so `draw` paints over what is
    // already shown there.
    win::BitBlt(turned.DC(), 0, 0, width, height, canvas.Handle(), rect.left, rect.top,
                win::SRCCOPY);
    TvoBitmap upright;
    upright.SetSize(uprightWidth, uprightHeight);
    const TTurnMap map{turn, uprightWidth, uprightHeight};
    // The canvas content is pulled into the upright picture one pixel at a time through the map;
    // every pixel is read and written twice in total, once here and once after drawing.
    for (int y = 0; y < uprightHeight; ++y) {
        for (int x = 0; x < uprightWidth; ++x) {
            const auto [tx, ty] = map(x, y);
            upright.SetPixel(x, y, turned.GetPixel(tx, ty));
        }
    }
    // The callback sees a canvas whose rectangle starts at the origin, not at rect's position on
    // the real canvas.
    draw(*upright.Canvas(), TRect{0, 0, uprightWidth, uprightHeight});
    // The same map sends each upright pixel back to the turned place it came from; since it is
    // one-to-one, every turned pixel is rewritten.
    for (int y = 0; y < uprightHeight; ++y) {
        for (int x = 0; x < uprightWidth; ++x) {
            const auto [tx, ty] = map(x, y);
            turned.SetPixel(tx, ty, upright.GetPixel(x, y));
        }
    }
    // The finished turned picture replaces the canvas content under rect.
    win::BitBlt(canvas.Handle(), rect.left, rect.top, width, height, turned.DC(), 0, 0,
                win::SRCCOPY);
}

} // namespace vo
