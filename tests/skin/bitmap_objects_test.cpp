// Image skin objects: the tile styles, nine-piece drawing of both families, the image chosen per
// state, caption-button visibility and regions made from images.
#include "platform/win/gdi/objects.h"
#include "platform/win/gdi/region_api.h"
#include "skin/rv3/Theme_rv3objects.h"
#include "tests/skin/skin_fixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace vo {
namespace {

using namespace vo::testing;

constexpr TvoColor kYellow = 0xFFFFFF00;
constexpr TvoColor kCyan = 0xFF00FFFF;
constexpr TvoColor kGrey = 0xFF808080;
constexpr TvoColor kBlack = 0xFF000000;
constexpr TvoColor kOrange = 0xFFFF8000;
constexpr TvoColor kPurple = 0xFF800080;
// Every fresh surface is filled with kBackground, so a pixel that still holds it was never drawn
// on.
constexpr TvoColor kBackground = 0xFF102030;

std::unique_ptr<TvoBitmap> Surface(int width, int height) {
    auto surface = std::make_unique<TvoBitmap>();
    surface->SetSize(width, height);
    surface->Clear(kBackground);
    return surface;
}

// An image list with one image and an object bound to it.
struct TBound {
    // The one image list the object reads from. Make reads image 0, so an image must be added
    // before Make is called.
    TvoBitmapList images;

    // Creates an owner-less object whose normal image link names image 0 and cuts the source
    // rectangle from it, placed at bounds. Further settings go between Make and Bind.
    template <class T> std::unique_ptr<T> Make(const win::RECT& source, const TRect& bounds) {
        auto object = std::make_unique<T>(nullptr);
        object->SetName("Object");
        object->Bitmap()->SetName(images.GetImage(0)->Name());
        object->Bitmap()->SetRect(source);
        object->SetBoundsRect(bounds);
        return object;
    }
    // Hands the object the list, then calls AfterLoad. Every test here calls it only after the
    // object's settings are made.
    template <class T> void Bind(T& object) {
        object.SetBitmaps(&images);
        object.AfterLoad();
    }
};

// The object paints itself at its bounds rectangle in surface coordinates, which the pixel checks
// in each test rely on.
void Draw(TRvSkinObject& object, TvoBitmap& surface) {
    object.Draw(*surface.Canvas(), {0, 0, 0, 0});
}

// A 30 x 18 image cut by margins 13, 7, 12, 7 into nine coloured parts; the last pixel of the
// top-left corner is marked.
TvoColor NinePieceColour(int x, int y) {
    if (x == 12 && y == 6) {
        return kBlack;
    }
    // With width 30 and right margin 12 the right column starts at 18, so x 0..12 is column 0,
    // 13..17 is column 1 and 18..29 is column 2. Rows split the same way at 7 and 11.
    const int column = x < 13 ? 0 : x >= 30 - 12 ? 2 : 1;
    const int row = y < 7 ? 0 : y >= 18 - 7 ? 2 : 1;
    static const TvoColor colours[3][3] = {
        {kRed, kGreen, kBlue}, {kYellow, kCyan, kGrey}, {kOrange, kPurple, kWhite}};
    return colours[row][column];
}

TEST(BitmapObjectDraw, NinePiecesKeepCornersAndStretchTheRest) {
    TBound b;
    b.images.Add(MakeImage("face.bmp", 30, 18, NinePieceColour));
    // The bounds run from (2, 3) to (77, 26), an area of 75 x 23. Corners stay at image size, so
    // the top-left corner covers x 2..14 and y 3..9, and its marked pixel lands at (2 + 12, 3 + 6)
    // = (14, 9).
    auto face = b.Make<TRvBitmapObject>({0, 0, 30, 18}, {2, 3, 77, 26});
    face->SetMarginLeft(13);
    face->SetMarginTop(7);
    face->SetMarginRight(12);
    face->SetMarginBottom(7);
    face->SetTileStyle(tsStretch);
    face->SetBorderTileStyle(tsStretch);
    b.Bind(*face);
    auto surface = Surface(80, 30);
    Draw(*face, *surface);
    struct Case {
        int x, y;
        TvoColor expected;
    };
    // The top edge is stretched between the corners from x 15 to 64, since the right corner starts
    // at 77 - 12 = 65. The left edge runs from y 10 to 18, and the bottom row starts at 26 - 7 =
    // 19. The last three cases lie just outside the bounds.
    const Case cases[] = {
        {2, 3, kRed},      {14, 9, kBlack},     {15, 3, kGreen},       {64, 3, kGreen},
        {65, 3, kBlue},    {76, 3, kBlue},      {2, 10, kYellow},      {2, 18, kYellow},
        {40, 14, kCyan},   {76, 12, kGrey},     {2, 19, kOrange},      {76, 25, kWhite},
        {40, 25, kPurple}, {1, 3, kBackground}, {77, 25, kBackground}, {40, 26, kBackground},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        // Only the colour bytes are compared; the alpha byte is masked off on both sides.
        EXPECT_EQ(surface->GetPixel(c.x, c.y) & 0x00FFFFFF, c.expected & 0x00FFFFFF);
    }
}

TEST(BitmapObjectDraw, CentreStyleWithoutMarginsPlacesTheImageUnscaled) {
    TBound b;
    b.images.Add(MakeImage("glyph.bmp", 14, 15, [](int x, int y) {
        return x == 0 && y == 0 ? kRed : x == 13 && y == 14 ? kBlue : kGreen;
    }));
    // The 17 x 70 area leaves offsets of (17 - 14) / 2 = 1 and (70 - 15) / 2 = 27 after rounding
    // down, so the image's top-left pixel lands at (6, 32) and its bottom-right pixel at (19, 46).
    auto glyph = b.Make<TRvBitmapObject>({0, 0, 14, 15}, {5, 5, 22, 75});
    glyph->SetTileStyle(tsCenter);
    b.Bind(*glyph);
    auto surface = Surface(30, 80);
    Draw(*glyph, *surface);
    EXPECT_EQ(surface->GetPixel(6, 32), kRed);
    EXPECT_EQ(surface->GetPixel(19, 46), kBlue);
    // One pixel beyond each marked corner must be untouched, which shows the image was neither
    // moved nor scaled.
    EXPECT_EQ(surface->GetPixel(5, 32), kBackground);
    EXPECT_EQ(surface->GetPixel(6, 31), kBackground);
    EXPECT_EQ(surface->GetPixel(20, 46), kBackground);
}

TEST(BitmapObjectDraw, CentredPieceSitsInTheMiddleOfItsEdge) {
    TBound b;
    b.images.Add(MakeImage("box.bmp", 6, 6, [](int x, int y) {
        const bool edgeX = x >= 2 && x < 4;
        const bool edgeY = y >= 2 && y < 4;
        if (edgeX && y < 2) {
            return kRed;
        }
        return edgeX || edgeY ? kGreen : kBlue;
    }));
    // The top edge between the two 2-pixel corners is 16 wide. The 2-pixel red piece goes (16 - 2)
    // / 2 = 7 past the corner, at x 9 and 10, and the rest of the edge is left unpainted.
    auto box = b.Make<TRvBitmapObject>({0, 0, 6, 6}, {0, 0, 20, 20});
    box->SetMarginLeft(2);
    box->SetMarginTop(2);
    box->SetMarginRight(2);
    box->SetMarginBottom(2);
    box->SetTileStyle(tsStretch);
    box->SetBorderTileStyle(tsCenter);
    b.Bind(*box);
    auto surface = Surface(20, 20);
    Draw(*box, *surface);
    EXPECT_EQ(surface->GetPixel(9, 0), kRed);
    EXPECT_EQ(surface->GetPixel(10, 1), kRed);
    EXPECT_EQ(surface->GetPixel(2, 0), kBackground);
    EXPECT_EQ(surface->GetPixel(8, 0), kBackground);
    EXPECT_EQ(surface->GetPixel(0, 0), kBlue);
    EXPECT_EQ(surface->GetPixel(10, 10), kGreen);
}

TEST(BitmapObjectDraw, HorizontalCentreTilingKeepsItsEnds) {
    TBound b;
    const TvoColor middle[4] = {kRed, kGreen, kBlue, kYellow};
    b.images.Add(MakeImage("slider.bmp", 22, 5, [&middle](int x, int) {
        // x 0..8 and 13..21 are the grey and cyan ends, and x 9..12 carry the four colours of
        // middle, so the tiling shows where each repetition starts.
        return x < 9 ? kGrey : x >= 13 ? kCyan : middle[x - 9];
    }));
    auto slider = b.Make<TRvBitmapObject>({0, 0, 22, 5}, {0, 0, 40, 11});
    slider->SetMarginLeft(9);
    slider->SetMarginRight(9);
    slider->SetTileStyle(tsHorzCenterTile);
    slider->SetBorderTileStyle(tsHorzCenterTile);
    b.Bind(*slider);
    auto surface = Surface(40, 11);
    Draw(*slider, *surface);
    for (int x = 0; x < 9; ++x) {
        EXPECT_EQ(surface->GetPixel(x, 3), kGrey) << x;
        EXPECT_EQ(surface->GetPixel(31 + x, 7), kCyan) << x;
    }
    // The 22 columns between the ends repeat the 4-pixel middle from x 9 on, so x 9 is red, x 13
    // is red again and x 30 is green.
    for (int x = 9; x < 31; ++x) {
        EXPECT_EQ(surface->GetPixel(x, 5), middle[(x - 9) % 4]) << x;
    }
    // The 5-row image is centred in the 11 rows at (11 - 5) / 2 = 3, covering rows 3..7, so rows 2
    // and 8 stay background.
    EXPECT_EQ(surface->GetPixel(20, 2), kBackground);
    EXPECT_EQ(surface->GetPixel(20, 8), kBackground);
}

TEST(BitmapObjectDraw, BoxWithVerticalCentreTileDrawsNoCentre) {
    TBound b;
    b.images.Add(MakeImage("box.bmp", 6, 6, [](int x, int y) {
        const bool inner = x >= 2 && x < 4 && y >= 2 && y < 4;
        return inner ? kRed : kGreen;
    }));
    auto box = b.Make<TRvBitmapBoxObject>({0, 0, 6, 6}, {0, 0, 12, 12});
    box->SetMarginLeft(2);
    box->SetMarginTop(2);
    box->SetMarginRight(2);
    box->SetMarginBottom(2);
    box->SetTileStyle(tsVertCenterTile);
    box->SetBorderTileStyle(tsStretch);
    b.Bind(*box);
    auto surface = Surface(12, 12);
    Draw(*box, *surface);
    // With a vertical centre-tile style, this box class leaves its centre unpainted, while the
    // stretched borders still cover the edges and corners.
    EXPECT_EQ(surface->GetPixel(6, 6), kBackground);
    EXPECT_EQ(surface->GetPixel(6, 0), kGreen);
    EXPECT_EQ(surface->GetPixel(0, 6), kGreen);
    EXPECT_EQ(surface->GetPixel(11, 11), kGreen);
}

TEST(BitmapObjectDraw, MissingImageDrawsNothingNotEvenChildren) {
    TvoBitmapList images;
    TRvBitmapObject object(nullptr);
    object.Bitmap()->SetName("missing.bmp");
    object.Bitmap()->SetRect({0, 0, 4, 4});
    object.SetBoundsRect({0, 0, 10, 10});
    // A red child filling the same bounds would colour (5, 5) if children were drawn without the
    // parent's image.
    auto* child = new TRvSkinObject(&object); // owned by the object
    child->SetBoundsRect({0, 0, 10, 10});
    child->SetColor(vcl::clRed);
    // The list is empty, so missing.bmp is found nowhere in it.
    object.SetBitmaps(&images);
    object.AfterLoad();
    auto surface = Surface(10, 10);
    Draw(object, *surface);
    EXPECT_EQ(surface->GetPixel(5, 5), kBackground);
    // Without an image there is no region either.
    EXPECT_EQ(object.CreateRegion(), nullptr);
}

TEST(BitmapObjectDraw, StateImagesAreSwappedInAndBack) {
    TBound b;
    b.images.Add(MakeImage("states.bmp", 3, 1, [](int x, int) {
        return x == 0 ? kRed : x == 1 ? kGreen : kBlue;
    }));
    // Make points the normal image at pixel 0, which is red, and hot takes pixel 1, which is
    // green. The pressed rectangle (2, 0, 2, 1) has zero width, and the pressed case expects the
    // normal red.
    auto button = b.Make<TRvButtonObject>({0, 0, 1, 1}, {0, 0, 4, 4});
    button->BitmapHot()->SetName("states.bmp");
    button->BitmapHot()->SetRect({1, 0, 2, 1});
    button->BitmapPressed()->SetName("states.bmp");
    button->BitmapPressed()->SetRect({2, 0, 2, 1});
    b.Bind(*button);
    auto surface = Surface(4, 4);
    struct Case {
        TRvState state;
        TvoColor expected;
    };
    for (const Case& c : {Case{ssNormal, kRed}, Case{ssHot, kGreen}, Case{ssPressed, kRed}}) {
        button->SetState(c.state);
        Draw(*button, *surface);
        EXPECT_EQ(surface->GetPixel(2, 2), c.expected);
    }
    // Drawing the hot image must not overwrite the normal link: its rectangle still starts at 0.
    EXPECT_EQ(button->Bitmap()->Left(), 0);

    auto form = b.Make<TRvFormBitmapSkinObject>({0, 0, 1, 1}, {0, 0, 4, 4});
    form->InactiveBitmap()->SetName("states.bmp");
    form->InactiveBitmap()->SetRect({2, 0, 3, 1});
    b.Bind(*form);
    // A new frame object draws its inactive image before SetActive is ever called, and draws the
    // normal image once it is active.
    Draw(*form, *surface);
    EXPECT_EQ(surface->GetPixel(1, 1), kBlue);
    form->SetActive(true);
    Draw(*form, *surface);
    EXPECT_EQ(surface->GetPixel(1, 1), kRed);
}

// The state images only stand in for the normal one: a button whose normal image is missing
// draws nothing in any state, whichever of the two button classes it is.
TEST(BitmapObjectDraw, ButtonsWithoutANormalImageDrawNothingInAnyState) {
    TvoBitmapList images;
    images.Add(MakeImage("states.bmp", 1, 1, [](int, int) { return kGreen; }));
    // Generic over both button classes, whose state links have different names. It names a missing
    // normal image and points every given state link at the single green pixel.
    auto useStates = [](auto& button, std::initializer_list<TRvBitmapLink*> states) {
        button.Bitmap()->SetName("missing.bmp");
        button.Bitmap()->SetRect({0, 0, 1, 1});
        for (TRvBitmapLink* link : states) {
            link->SetName("states.bmp");
            link->SetRect({0, 0, 1, 1});
        }
        button.SetBoundsRect({0, 0, 4, 4});
    };
    TRvButtonObject button(nullptr);
    useStates(button, {button.BitmapHot(), button.BitmapPressed(), button.BitmapFocused(),
                       button.BitmapDisabled()});
    TRvButtonBitmapBoxObject box(nullptr);
    useStates(box,
              {box.HotBitmap(), box.PressedBitmap(), box.FocusedBitmap(), box.DisabledBitmap()});
    for (TRvSkinObject* object : std::initializer_list<TRvSkinObject*>{&button, &box}) {
        object->SetBitmaps(&images);
        object->AfterLoad();
        for (TRvState state : {ssNormal, ssHot, ssPressed, ssFocused, ssDisabled}) {
            object->SetState(state);
            // A fresh surface for each state keeps one state's drawing from showing through in the
            // next.
            auto surface = Surface(4, 4);
            Draw(*object, *surface);
            EXPECT_EQ(surface->GetPixel(2, 2), kBackground)
                << object->ClassName() << " in state " << static_cast<int>(state);
        }
    }
}

// The same holds, in both families, for the frame, active, caption-button and box objects whose
// state, activity or button state swaps another image in: what stands in for a missing normal
// image is nothing, as the missing region says.
TEST(BitmapObjectDraw, SkinObjectsWithoutANormalImageDrawNothingWhateverStandsIn) {
    TvoBitmapList images;
    images.Add(MakeImage("states.bmp", 1, 1, [](int, int) { return kGreen; }));
    const auto point = [](TRvBitmapLink* link, const char* image) {
        link->SetName(image);
        link->SetRect({0, 0, 1, 1});
    };
    TRvFormBitmapSkinObject form(nullptr);
    point(form.InactiveBitmap(), "states.bmp");
    TRvSysButtonSkinObject caption(nullptr);
    caption.SetAction(sbaClose);
    point(caption.BitmapHover(), "states.bmp");
    point(caption.BitmapDown(), "states.bmp");
    TRvActiveBitmapBoxObject box(nullptr);
    point(box.FocusedBitmap(), "states.bmp");
    TRvActiveBitmap active(nullptr);
    point(active.ActiveBitmap(), "states.bmp");
    TRvSystemButton system(nullptr);
    system.SetAction(sbaClose);
    point(system.BitmapHot(), "states.bmp");
    point(system.BitmapPressed(), "states.bmp");
    struct TObject {
        TRvSkinObject* object;
        TRvBitmapLink* normal;
    };
    // Each object gets the missing normal image only after its other links point at green, so
    // whichever link a state selects does exist.
    for (const TObject& o : {TObject{&form, form.Bitmap()}, TObject{&caption, caption.Bitmap()},
                             TObject{&box, box.Bitmap()}, TObject{&active, active.Bitmap()},
                             TObject{&system, system.Bitmap()}}) {
        point(o.normal, "missing.bmp");
        o.object->SetBoundsRect({0, 0, 4, 4});
        o.object->SetBitmaps(&images);
        o.object->AfterLoad();
    }
    struct Case {
        const char* what;
        TRvSkinObject* object;
        std::function<void()> enter;
    } cases[] = {
        {"inactive frame", &form, [&] { form.SetActive(false); }},
        {"hovered caption button", &caption, [&] { caption.SetButtonState(sbsHover); }},
        {"pressed caption button", &caption, [&] { caption.SetButtonState(sbsDown); }},
        {"hot box", &box, [&] { box.SetState(ssHot); }},
        {"focused box", &box, [&] { box.SetState(ssFocused); }},
        {"active bitmap", &active, [&] { active.SetActive(true); }},
        {"hot active bitmap", &active, [&] { active.SetState(ssHot); }},
        {"hovered system button", &system,
         [&] {
             system.SetActive(true);
             system.SetButtonState(sbsHover);
         }},
        {"pressed system button", &system, [&] { system.SetButtonState(sbsDown); }},
    };
    // Cases run in order on shared objects, so state builds up: the hot active bitmap is also
    // active, and the pressed system button is still active.
    for (const Case& c : cases) {
        c.enter();
        auto surface = Surface(4, 4);
        Draw(*c.object, *surface);
        EXPECT_EQ(surface->GetPixel(2, 2), kBackground) << c.what;
        // GetRegion must be null as well, matching the missing image.
        EXPECT_EQ(c.object->GetRegion(), nullptr) << c.what;
    }
}

TEST(CaptionButtons, VisibilityByStateThenByButtonSet) {
    struct Case {
        TRvAction action;
        TRvState state;
        TvoWindowButtons buttons;
        bool visible;
    };
    // Each case gives the action, the window state, the buttons the window offers and the expected
    // visibility; the state is set before the button set.
    const Case cases[] = {
        {sbaRestore, ssMaximized, {qwbMaxRestore}, true},
        {sbaRestore, ssMaximized, {qwbMinRestore}, false},
        {sbaRestore, ssNormal, {qwbMinRestore}, true},
        {sbaRestore, ssNormal, {qwbMaxRestore}, false},
        {sbaClose, ssNormal, {qwbClose}, true},
        {sbaClose, ssNormal, {qwbMin}, false},
        {sbaMaximize, ssMinimized, {qwbMax}, true},
        {sbaRollUp, ssNormal, {qwbRoll}, true},
        {sbaRollDown, ssRollup, {qwbRollRestore}, true},
        {sbaSysMenu, ssNormal, {}, false},
        {sbaCustom, ssNormal, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << static_cast<int>(c.action) << " in " << static_cast<int>(c.state));
        // Fresh objects for each case, so nothing carries over; both classes must agree on kind
        // and visibility.
        TRvSysButtonSkinObject skinButton(nullptr);
        TRvSystemButton systemButton(nullptr);
        skinButton.SetAction(c.action);
        systemButton.SetAction(c.action);
        for (TRvSkinObject* button : {static_cast<TRvSkinObject*>(&skinButton),
                                      static_cast<TRvSkinObject*>(&systemButton)}) {
            EXPECT_EQ(button->Kind(), skSysButton);
            button->SetState(c.state);
            button->SetSysButtons(c.buttons);
            EXPECT_EQ(button->Visible(), c.visible);
        }
    }
    // The state alone: restore hides in the normal state, and other states leave it alone.
    TRvSysButtonSkinObject restore(nullptr);
    restore.SetAction(sbaRestore);
    restore.SetState(ssNormal);
    EXPECT_FALSE(restore.Visible());
    restore.SetState(ssHot);
    EXPECT_FALSE(restore.Visible());
    restore.SetState(ssMaximized);
    EXPECT_TRUE(restore.Visible());
}

TEST(CaptionButtons, HoverAndDownImagesAndDisabledChildren) {
    TBound b;
    b.images.Add(MakeImage("buttons.bmp", 3, 1, [](int x, int) {
        return x == 0 ? kRed : x == 1 ? kGreen : kBlue;
    }));
    auto close = b.Make<TRvSysButtonSkinObject>({0, 0, 1, 1}, {0, 0, 4, 4});
    close->SetAction(sbaClose);
    close->BitmapHover()->SetName("buttons.bmp");
    close->BitmapHover()->SetRect({1, 0, 2, 1});
    b.Bind(*close);
    auto surface = Surface(4, 4);
    struct Case {
        TRvButtonState state;
        TvoColor expected;
    };
    // Only the hover image is set, so the down state expects the normal red just as the normal
    // state does.
    for (const Case& c : {Case{sbsNormal, kRed}, Case{sbsHover, kGreen}, Case{sbsDown, kRed}}) {
        close->SetButtonState(c.state);
        Draw(*close, *surface);
        EXPECT_EQ(surface->GetPixel(2, 2), c.expected);
    }

    auto system = b.Make<TRvSystemButton>({0, 0, 1, 1}, {0, 0, 4, 4});
    system->BitmapPressed()->SetName("buttons.bmp");
    system->BitmapPressed()->SetRect({2, 0, 3, 1});
    // A child of the button, created before Bind; it is checked after the draw to show that the
    // button's pressed state did not reach it.
    auto* glyph = new TRvTextObject(system.get()); // owned by the button
    glyph->SetName("Glyph");
    b.Bind(*system);
    system->SetActive(true);
    system->SetButtonState(sbsDown);
    Draw(*system, *surface);
    EXPECT_EQ(surface->GetPixel(2, 2), kBlue);
    // Pressing the button leaves it active.
    EXPECT_TRUE(system->Active());
    EXPECT_EQ(glyph->State(), ssNormal);
}

TEST(BitmapObjectRegion, HolesOfTheImageAreLeftOut) {
    TBound b;
    b.images.Add(MakeImage("holes.bmp", 4, 3, [](int x, int y) {
        // Two pixels in the middle row, at x 1 and 2, are transparent; with SetTransparent on,
        // they become holes.
        return y == 1 && (x == 1 || x == 2) ? voTransparentVar : kGreen;
    }));
    b.images.GetImage(0)->SetTransparent(true);
    auto object = b.Make<TRvBitmapSkinObject>({0, 0, 4, 3}, {10, 20, 14, 23});
    b.Bind(*object);
    win::HRGN region = object->CreateRegion();
    ASSERT_NE(region, nullptr);
    // The region is in the bounds' coordinates: (11, 21) and (12, 21) are image pixels (1, 1) and
    // (2, 1), and (14, 20) lies just past the right edge.
    EXPECT_TRUE(win::PtInRegion(region, 10, 20));
    EXPECT_TRUE(win::PtInRegion(region, 13, 21));
    EXPECT_FALSE(win::PtInRegion(region, 11, 21));
    EXPECT_FALSE(win::PtInRegion(region, 12, 21));
    EXPECT_FALSE(win::PtInRegion(region, 14, 20));
    // The caller owns each region and deletes it after use.
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(region));
    // Making the region leaves the object's position where it was.
    EXPECT_EQ(object->Left(), 10);
    EXPECT_EQ(object->Top(), 20);

    // As a client object, the object gets a region that covers the holes as well.
    object->SetKind(skClient);
    region = object->CreateRegion();
    EXPECT_TRUE(win::PtInRegion(region, 11, 21));
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(region));

    // This class is masked without being told to be, so the hole at (1, 1) is left out until
    // SetMasked(false).
    auto masked = b.Make<TRvBitmapObject>({0, 0, 4, 3}, {0, 0, 4, 3});
    b.Bind(*masked);
    region = masked->CreateRegion();
    EXPECT_FALSE(win::PtInRegion(region, 1, 1));
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(region));
    masked->SetMasked(false);
    region = masked->CreateRegion();
    EXPECT_TRUE(win::PtInRegion(region, 1, 1));
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(region));
}

} // namespace
} // namespace vo
