// The window element of the base theme: geometry, hit testing and caption buttons.
#include "skin/theme/Vo_theme.h"

#include "platform/win/gdi/user_draw.h"
#include "skin/bitmap/Vo_bitmap.h"
#include "skin/bitmap/Vo_utils.h"
#include "skin/theme/caption_buttons.h"
#include "skin/theme/placeholder_paint.h"

namespace vo {

using placeholder::Fill;
using placeholder::Shade;

namespace {

// Width in pixels of each caption button cell; a cell takes the title's full height.
constexpr int kButtonCell = 22;

bool Contains(const TRect& r, int x, int y) {
    // Half-open test: right and bottom lie outside, so a cell from x 0 to 22 holds x 0 to 21, and
    // NullRect holds no point.
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// One-pixel edge: top and left lines in `light`, right and bottom in `dark`.
void Edge(TCanvas& canvas, const TRect& r, vcl::TColor light, vcl::TColor dark) {
    // Right and bottom are filled after top and left, so the top-right and bottom-left corner
    // pixels end dark.
    Fill(canvas, {r.left, r.top, r.right, r.top + 1}, light);
    Fill(canvas, {r.left, r.top, r.left + 1, r.bottom}, light);
    Fill(canvas, {r.right - 1, r.top, r.right, r.bottom}, dark);
    Fill(canvas, {r.left, r.bottom - 1, r.right, r.bottom}, dark);
}

void Triangle(TCanvas& canvas, const TRect& r, bool up) {
    // Leaves the canvas brush solid black and the pen black after drawing.
    canvas.Brush()->SetStyle(vcl::bsSolid);
    canvas.Brush()->SetColor(vcl::clBlack);
    canvas.Pen()->SetColor(vcl::clBlack);
    const int mid = (r.left + r.right) / 2;
    if (up) {
        canvas.Polygon({{r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}, {mid, r.top}});
    } else {
        canvas.Polygon({{r.left, r.top}, {r.right - 1, r.top}, {mid, r.bottom - 1}});
    }
}

} // namespace

TvoWindowHitTest WindowButtonToHitTest(TvoWindowButtonClass button) {
    const TVoCaptionButton* row = CaptionButtonOfClass(button);
    // A class with no caption-button row maps to qwhtClient.
    return row != nullptr ? row->part : qwhtClient;
}

win::HRGN TvoTheme::WindowGetRegion(TvoWindowSubclass, const TRect&, const std::string&) {
    // Every subclass and rectangle gets no region.
    return nullptr;
}

TvoWindowHitTest TvoTheme::WindowGetHitTest(TvoWindowSubclass sc, const TvoWindowInfo& info, int x,
                                            int y, const std::string&) {
    if (sc != qwscStandard && sc != qwscDialog && sc != qwscBorder && sc != qwscToolWindow) {
        return qwhtClient;
    }
    const TRect& r = info.Rect;
    const TRect client = WindowGetClientRect(sc, r, "default");
    // Each band is the part of the window outside the client rectangle on one side; near a corner,
    // a point lies in two bands.
    const bool left = Contains({r.left, r.top, client.left, r.bottom}, x, y);
    const bool top = Contains({r.left, r.top, r.right, client.top}, x, y);
    const bool right = Contains({client.right, r.top, r.right, r.bottom}, x, y);
    const bool bottom = Contains({r.left, client.bottom, r.right, r.bottom}, x, y);
    TvoWindowHitTest result = qwhtClient;
    const std::pair<bool, TvoWindowHitTest> bands[] = {
        {left, qwhtLeft},
        {top, qwhtTop},
        {right, qwhtRight},
        {bottom, qwhtBottom},
        {left && top, qwhtTopLeft},
        {right && top, qwhtTopRight},
        {left && bottom, qwhtBottomLeft},
        {right && bottom, qwhtBottomRight},
    };
    // Later entries overwrite earlier ones, so a point in both the left and top bands ends as
    // qwhtTopLeft, not qwhtLeft.
    for (const auto& [hit, code] : bands) {
        if (hit) {
            result = code;
        }
    }
    // The title overlaps the top band, so its points become qwhtCaption; a caption button holding
    // the point then wins over both.
    if (Contains(WindowGetTitleRect(sc, info, "default"), x, y)) {
        result = qwhtCaption;
    }
    for (int b = 0; b <= static_cast<int>(qwbCustom); ++b) {
        const auto button = static_cast<TvoWindowButtonClass>(b);
        if (Contains(WindowGetButtonRect(sc, info, button, "default"), x, y)) {
            return WindowButtonToHitTest(button);
        }
    }
    return result;
}

TRect TvoTheme::WindowGetTitleRect(TvoWindowSubclass sc, const TvoWindowInfo& info,
                                   const std::string&) {
    const TRect client = WindowGetClientRect(sc, info.Rect, "default");
    // The title spans the client's width, from y = 3 down to the client's top.
    return {client.left, 3, client.right, client.top};
}

// The system menu takes the left cell of the caption; the other present buttons take cells
// from the right edge leftwards, close first.
TRect TvoTheme::WindowGetButtonRect(TvoWindowSubclass sc, const TvoWindowInfo& info,
                                    TvoWindowButtonClass button, const std::string&) {
    if (!info.Buttons.Contains(button)) {
        return NullRect;
    }
    const TRect title = WindowGetTitleRect(sc, info, "default");
    if (button == qwbSysMenu) {
        return {title.left, title.top, title.left + kButtonCell, title.bottom};
    }
    int cell = 0;
    // qwbSysMenu is never counted. With a title ending at x 300 and close, min and max present,
    // max sits in cell 2, from 234 to 256.
    for (int b = static_cast<int>(qwbClose); b < static_cast<int>(button); ++b) {
        if (info.Buttons.Contains(static_cast<TvoWindowButtonClass>(b))) {
            ++cell;
        }
    }
    const int right = title.right - cell * kButtonCell;
    return {right - kButtonCell, title.top, right, title.bottom};
}

void TvoTheme::WindowDrawButton(TvoWindowSubclass, TCanvas& canvas, const TvoWindowButtonInfo& info,
                                const std::string&) {
    TRect r = info.Rect;
    if (r.right <= r.left || r.bottom <= r.top) {
        return;
    }
    const bool pressed = info.DrawState == qwbdsPressed;
    if (info.ButtonClass != qwbSysMenu) {
        const vcl::TColor face =
            Colors()->GetColor(info.DrawState == qwbdsHot ? qtcButtonHot : qtcButtonNormal);
        Fill(canvas, r, face);
        // The bevel uses the face shaded by +100 and -100; pressed swaps the two so the button
        // looks sunk.
        const vcl::TColor light = Shade(face, 100);
        const vcl::TColor dark = Shade(face, -100);
        Edge(canvas, r, pressed ? dark : light, pressed ? light : dark);
    }
    // The platform's symbol where it has one; the restore class is the button with its state on.
    if (const TVoCaptionButton* row = CaptionButtonOfClass(info.ButtonClass);
        row != nullptr && row->platformSymbol != kNoSymbol) {
        // Pressed adds the pushed flag, and returning here skips the theme's own pictures.
        const win::UINT symbol = PlatformSymbolOf(*row, info.ButtonClass != row->button);
        DrawFrameControlGlyph(canvas.Handle(), r, win::DFC_CAPTION,
                              symbol | (pressed ? win::DFCS_PUSHED : 0), vcl::clBlack);
        return;
    }
    // The theme's own pictures for the buttons the platform has no symbol for.
    switch (info.ButtonClass) {
    case qwbSysMenu:
        if (info.Glyph != nullptr && !info.Glyph->Empty()) {
            const TRect glyph{0, 0, info.Glyph->Width(), info.Glyph->Height()};
            const TRect at = RectCenter(glyph, r);
            info.Glyph->Draw(canvas.Handle(), at.left, at.top);
        }
        break;
    case qwbRoll:
    case qwbRollRestore:
        // The arrow is inset by 4 horizontally and 5 vertically, and pressed moves it 1 pixel up
        // and left; qwbRoll points up and qwbRollRestore points down.
        r = {r.left + 4, r.top + 5, r.right - 4, r.bottom - 5};
        if (pressed) {
            r = {r.left - 1, r.top - 1, r.right - 1, r.bottom - 1};
        }
        Triangle(canvas, r, info.ButtonClass == qwbRoll);
        break;
    case qwbTray:
        // After a 3-pixel inset, unpressed moves 1 right and down, so pressed sits 1 pixel
        // up-left. With a 22-pixel button at the origin, the 3-pixel black square covers 17 to 20
        // unpressed and 16 to 19 pressed.
        r = {r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
        if (!pressed) {
            r = {r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
        }
        Fill(canvas, {r.right - 3, r.bottom - 3, r.right, r.bottom}, vcl::clBlack);
        break;
    default:
        break;
    }
}

} // namespace vo
