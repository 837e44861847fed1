// Skin objects: layout passes and anchors, drawing of colour and text, regions, searches,
// propagating setters, colour shifting and copying, and the subclasses' state drawing.
#include "platform/win/gdi/objects.h"
#include "platform/win/gdi/region_api.h"
#include "skin/rv3/Theme_rv3objects.h"
#include "tests/skin/skin_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace vo {
namespace {

using namespace vo::testing;

// Converts a TColor as an opaque colour and drops the alpha byte, so the result compares directly
// with At.
std::uint32_t Rgb(vcl::TColor color) {
    return voColor(color, 255) & 0x00FFFFFF;
}

// Drops the alpha byte so expectations can be written as 0xRRGGBB.
std::uint32_t At(const TvoBitmap& bitmap, int x, int y) {
    return bitmap.GetPixel(x, y) & 0x00FFFFFF;
}

// Clears to white so any pixel a draw leaves untouched reads 0xFFFFFF.
std::unique_ptr<TvoBitmap> Surface(int width, int height) {
    auto surface = std::make_unique<TvoBitmap>();
    surface->SetSize(width, height);
    surface->Clear(kWhite);
    return surface;
}

// Width and height go into bounds at the origin; an aligned child's layout then replaces the parts
// its alignment decides, so saTop with height 24 keeps 24 but takes its width from the parent.
template <class T = TRvSkinObject>
T* Child(TRvSkinObject& parent, const std::string& name, TRvAlign align, int width, int height) {
    auto* child = new T(&parent); // owned by the parent
    child->SetName(name);
    child->SetAlign(align);
    child->SetBoundsRect({0, 0, width, height});
    return child;
}

bool Contains(win::HRGN region, int x, int y) {
    return win::PtInRegion(region, x, y) != 0;
}

// Each region returned by CreateRegion or GetRegion is released with this once its checks are
// done.
void Free(win::HRGN region) {
    win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(region));
}

TEST(SkinObjectLayout, FormEdgesAndClientFillTheParent) {
    TRvSkinObject form(nullptr);
    form.SetName("Form");
    TRvSkinObject* top = Child(form, "Top", saTop, 0, 24);
    TRvSkinObject* bottom = Child(form, "Bottom", saBottom, 0, 4);
    TRvSkinObject* left = Child(form, "Left", saLeft, 4, 0);
    TRvSkinObject* right = Child(form, "Right", saRight, 4, 0);
    TRvSkinObject* client = Child(form, "Client", saClient, 0, 0);
    form.SetBoundsRect({0, 0, 300, 250});
    struct Case {
        TRvSkinObject* object;
        TRect expected;
    };
    const Case cases[] = {{top, {0, 0, 300, 24}},
                          {bottom, {0, 246, 300, 250}},
                          {left, {0, 24, 4, 246}},
                          {right, {296, 24, 300, 246}},
                          {client, {4, 24, 296, 246}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object->Name());
        const TRect r = c.object->GetBoundsRect();
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
    }
}

// The most-aligned children go first: MostTop takes y 10..13 across the whole width, MostLeft then
// takes x 10..12 from y 13 to 50 (height 37), and only then does plain Top start at y 13, x 12.
TEST(SkinObjectLayout, MostPassesComeBeforePlainEdges) {
    TRvSkinObject parent(nullptr);
    TRvSkinObject* top = Child(parent, "Top", saTop, 0, 5);
    TRvSkinObject* mostTop = Child(parent, "MostTop", saMostTop, 0, 3);
    TRvSkinObject* mostLeft = Child(parent, "MostLeft", saMostLeft, 2, 0);
    parent.SetBoundsRect({10, 10, 50, 50});
    EXPECT_EQ(mostTop->Top(), 10);
    EXPECT_EQ(mostTop->Left(), 10);
    EXPECT_EQ(mostLeft->Top(), 13);
    EXPECT_EQ(mostLeft->Height(), 37);
    EXPECT_EQ(top->Top(), 13);
    EXPECT_EQ(top->Left(), 12);
}

TEST(SkinObjectLayout, AnchorsFollowTheParentAlsoWhileHidden) {
    TRvSkinObject form(nullptr);
    form.SetBoundsRect({0, 0, 300, 250});
    TRvSkinObject* top = Child(form, "Top", saTop, 0, 24);
    // Top is laid out to its 300x24 strip before the anchored children are placed on it.
    form.Aligning();
    TRvSkinObject* close = Child(*top, "Close", saTopRight, 0, 0);
    close->SetBoundsRect({272, 2, 288, 16});
    TRvSkinObject* icon = Child(*top, "Icon", saTopLeft, 0, 0);
    icon->SetBoundsRect({4, 2, 20, 18});
    TRvSkinObject* hidden = Child(*top, "Hidden", saTopRight, 0, 0);
    hidden->SetBoundsRect({250, 2, 260, 12});
    hidden->SetVisible(false);
    TRvSkinObject* grip = Child(form, "Grip", saBottomRight, 0, 0);
    grip->SetBoundsRect({290, 240, 300, 250});
    TRvSkinObject* foot = Child(form, "Foot", saBottomLeft, 0, 0);
    foot->SetBoundsRect({0, 246, 10, 250});

    // The form grows by 100 in width and 50 in height: right-anchored children move 100 (272 to
    // 372, 250 to 350 for the hidden one) with their width kept, bottom-anchored ones move 50 (246
    // to 296), left-anchored ones stay.
    form.SetBoundsRect({0, 0, 400, 300});
    EXPECT_EQ(close->Left(), 372);
    EXPECT_EQ(close->Width(), 16);
    EXPECT_EQ(icon->Left(), 4);
    EXPECT_EQ(hidden->Left(), 350);
    // Anchored to the bottom-right corner: it follows the growth of both sides.
    EXPECT_EQ(grip->Left(), 390);
    EXPECT_EQ(grip->Top(), 290);
    EXPECT_EQ(grip->Width(), 10);
    EXPECT_EQ(foot->Top(), 296);
    EXPECT_EQ(foot->Left(), 0);
}

// A parent laid out where it already is has not moved or grown, so a bottom-left anchored child
// stays at its stored place however often the layout runs: under a copy (which has no previous
// size), under a holder that keeps its own bounds, and under a root given its stored rectangle.
TEST(SkinObjectLayout, BottomLeftChildStaysWhileItsParentKeepsItsSize) {
    struct Case {
        const char* name;
        std::function<void(TRvSkinObject& form)> layout;
        std::function<TRvSkinObject*(TRvSkinObject& form)> foot;
    };
    auto storedFoot = [](TRvSkinObject& form) { return form.FindObjectByName("Foot"); };
    const Case cases[] = {
        {"copy laid out in place", [](TRvSkinObject& form) { form.AligningAll(); }, storedFoot},
        {"copy given its stored rectangle",
         [](TRvSkinObject& form) {
             form.SetBoundsRect({0, 0, 300, 250});
             form.AligningAll();
         },
         storedFoot},
        {"holder kept by its parent", [](TRvSkinObject& form) { form.AligningAll(); },
         [](TRvSkinObject& form) { return form.FindObjectByName("HeldFoot"); }},
    };
    TRvSkinObject stored(nullptr);
    stored.SetName("Form");
    stored.SetBoundsRect({0, 0, 300, 250});
    Child(stored, "Foot", saBottomLeft, 10, 4)->SetBoundsRect({0, 246, 10, 250});
    TRvSkinObject* holder = Child(stored, "Holder", saNone, 0, 0);
    holder->SetBoundsRect({0, 200, 300, 250});
    Child(*holder, "HeldFoot", saBottomLeft, 10, 4)->SetBoundsRect({5, 240, 15, 244});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own copy, so layout runs from an earlier case cannot change the
        // starting state.
        std::unique_ptr<TRvSkinObject> form(stored.CreateCopy(nullptr));
        ASSERT_NE(form, nullptr);
        TRvSkinObject* foot = c.foot(*form);
        ASSERT_NE(foot, nullptr);
        const TRect before = foot->GetBoundsRect();
        // Running the layout three times checks that a repeated pass does not move the child.
        for (int i = 0; i < 3; ++i) {
            c.layout(*form);
            EXPECT_EQ(foot->GetBoundsRect(), before) << "layout " << i + 1;
        }
        // Growing the parent still moves the child down by the growth.
        TRvSkinObject* parent = foot->ParentObject();
        const TRect p = parent->GetBoundsRect();
        parent->SetBoundsRect({p.left, p.top, p.right, p.bottom + 20});
        EXPECT_EQ(foot->Top(), before.top + 20);
    }
}

// Centre gets (25 - 10) / 2 = 7.5, which becomes 7, and (11 - 4) / 2 = 3.5, which becomes 3. saAll
// fills 25x11, the top-right angle sits at 25 - 6 = 19 on the top edge, and saNone keeps its own
// 3.
TEST(SkinObjectLayout, CentreRoundsTowardZeroAndWholeParentChildren) {
    TRvSkinObject parent(nullptr);
    TRvSkinObject* centre = Child(parent, "Centre", saCenter, 10, 4);
    TRvSkinObject* all = Child(parent, "All", saAll, 1, 1);
    TRvSkinObject* angle = Child(parent, "Angle", saTopRightAngle, 6, 3);
    TRvSkinObject* none = Child(parent, "None", saNone, 0, 0);
    none->SetBoundsRect({3, 3, 5, 5});
    parent.SetBoundsRect({0, 0, 25, 11});
    EXPECT_EQ(centre->Left(), 7);
    EXPECT_EQ(centre->Top(), 3);
    EXPECT_EQ(all->Width(), 25);
    EXPECT_EQ(all->Height(), 11);
    EXPECT_EQ(angle->Left(), 19);
    EXPECT_EQ(angle->Top(), 0);
    EXPECT_EQ(none->Left(), 3);
}

// With no text the width is just the margins, 5 + 6 = 11; after SetText, Aligning must run again
// before the width includes the text.
TEST(SkinObjectLayout, TextChildTakesItsTextWidthAndMargins) {
    TRvSkinObject parent(nullptr);
    TRvSkinObject* label = Child(parent, "Label", saText, 0, 10);
    label->SetTextMarginLeft(5);
    label->SetTextMarginRight(6);
    parent.SetBoundsRect({0, 0, 200, 20});
    EXPECT_EQ(label->Width(), 11);
    label->SetText("Hello");
    parent.Aligning();
    EXPECT_GT(label->Width(), 11 + 10);
}

// With colour clNone nothing is filled and the text "-" is drawn as a one-pixel line at row 2 + 9,
// running from x 3 to 26 inclusive; x 2 and 27 and the rows above and below stay white.
TEST(SkinObjectDraw, SeparatorLineAndColourFill) {
    auto surface = Surface(30, 25);
    TRvSkinObject bar(nullptr);
    bar.SetBoundsRect({0, 2, 30, 22});
    bar.SetColor(vcl::clNone);
    bar.Font()->SetColor(vcl::clRed);
    bar.SetText("-");
    bar.Draw(*surface->Canvas(), {0, 0, 0, 0});
    const int line = 2 + 9;
    EXPECT_EQ(At(*surface, 3, line), 0xFF0000u);
    EXPECT_EQ(At(*surface, 26, line), 0xFF0000u);
    EXPECT_EQ(At(*surface, 2, line), 0xFFFFFFu);
    EXPECT_EQ(At(*surface, 27, line), 0xFFFFFFu);
    EXPECT_EQ(At(*surface, 10, line - 1), 0xFFFFFFu);
    EXPECT_EQ(At(*surface, 10, line + 1), 0xFFFFFFu);

    bar.SetText("");
    bar.SetColor(vcl::clBlue);
    // A clip rectangle that misses the bar draws nothing, while the empty rectangle {0,0,0,0}
    // draws the whole bar, filling 0..29 by 2..21 and leaving row 1 white.
    bar.Draw(*surface->Canvas(), {40, 40, 50, 50});
    EXPECT_EQ(At(*surface, 0, 2), 0xFFFFFFu);
    bar.Draw(*surface->Canvas(), {0, 0, 0, 0});
    EXPECT_EQ(At(*surface, 0, 2), 0x0000FFu);
    EXPECT_EQ(At(*surface, 29, 21), 0x0000FFu);
    EXPECT_EQ(At(*surface, 0, 1), 0xFFFFFFu);
}

TEST(SkinObjectDraw, ShadowDrawsGreyBeneathTheText) {
    // Glyph edges are anti-aliased, so the shadow is found as what the shadowed drawing adds to
    // the plain one: pixels left white by the text alone that the shadow turns grey.
    const auto draw = [](TRvTextEffect effect) {
        auto surface = Surface(60, 20);
        TRvSkinObject label(nullptr);
        label.SetBoundsRect({0, 0, 60, 20});
        label.SetColor(vcl::clWhite);
        label.Font()->SetColor(vcl::clBlack);
        label.Font()->SetSize(12);
        label.SetText("IIII");
        label.SetTextEffect(effect);
        label.Draw(*surface->Canvas(), {0, 0, 0, 0});
        return surface;
    };
    const auto plain = draw(TRvTextEffect::teNone);
    const auto shadowed = draw(TRvTextEffect::teShadow);
    int added = 0;
    int darkText = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 60; ++x) {
            const std::uint32_t before = At(*plain, x, y);
            const std::uint32_t after = At(*shadowed, x, y);
            // Counts dark pixels that the shadow left unchanged, showing the text itself is still
            // drawn over its shadow.
            darkText += (after & 0xFF) < 0x40 && before == after;
            // Only pixels that are white without the shadow and not white with it are checked.
            if (before != 0xFFFFFFu || after == 0xFFFFFFu) {
                continue;
            }
            ++added;
            const std::uint32_t blue = after & 0xFF;
            EXPECT_EQ(after, blue * 0x010101u) << x << "," << y; // neutral grey, no colour cast
            EXPECT_GE(blue, 0x80u) << x << "," << y;             // never darker than the shadow
        }
    }
    EXPECT_GT(added, 0);
    EXPECT_GT(darkText, 0);
}

// A round-mask object draws nothing, not even its red client child, yet its region leaves out the
// corner (0,0) and keeps the centre and the middle of the top edge.
TEST(SkinObjectDraw, RoundMaskAndHiddenChildrenDrawNothing) {
    auto surface = Surface(20, 20);
    TRvSkinObject round(nullptr);
    round.SetKind(skRoundMask);
    round.SetBoundsRect({0, 0, 20, 20});
    round.SetMarginLeft(8);
    round.SetMarginTop(8);
    TRvSkinObject* child = Child(round, "Inner", saClient, 0, 0);
    child->SetColor(vcl::clRed);
    round.Aligning();
    round.Draw(*surface->Canvas(), {0, 0, 0, 0});
    EXPECT_EQ(At(*surface, 10, 10), 0xFFFFFFu);
    win::HRGN region = round.CreateRegion();
    EXPECT_FALSE(Contains(region, 0, 0));
    EXPECT_TRUE(Contains(region, 10, 10));
    EXPECT_TRUE(Contains(region, 10, 0));
    Free(region);

    TRvSkinObject parent(nullptr);
    parent.SetBoundsRect({0, 0, 20, 20});
    TRvSkinObject* shown = Child(parent, "Shown", saLeft, 10, 0);
    shown->SetColor(vcl::clLime);
    TRvSkinObject* hidden = Child(parent, "Hidden", saClient, 0, 0);
    hidden->SetColor(vcl::clRed);
    parent.Aligning();
    // Hidden is made invisible after layout, so it still holds x 10..20; the draw, the point
    // search and the masked region all skip it, and only with masking off does the region cover
    // it.
    hidden->SetVisible(false);
    parent.Draw(*surface->Canvas(), {0, 0, 0, 0});
    EXPECT_EQ(At(*surface, 5, 5), 0x00FF00u);
    EXPECT_EQ(At(*surface, 15, 5), 0xFFFFFFu);
    EXPECT_EQ(parent.FindObjectByPoint({15, 5}), &parent);
    EXPECT_EQ(parent.FindObjectByPoint({5, 5}), shown);
    region = parent.GetRegion();
    EXPECT_TRUE(Contains(region, 5, 5));
    EXPECT_FALSE(Contains(region, 15, 5));
    Free(region);
    parent.SetMasked(false);
    region = parent.GetRegion();
    EXPECT_TRUE(Contains(region, 15, 5));
    Free(region);
}

// Name searches ignore case and anything after a backslash, and a failed search returns nullptr.
TEST(SkinObjectSearch, NamesKindsPointsAndActions) {
    std::unique_ptr<TRvSkinSource> skin = MakeSkin();
    TRvSkinObject* form = skin->GetForm();
    EXPECT_EQ(form->FindObjectByName("FORM"), form);
    EXPECT_EQ(form->FindObjectByName("title")->Name(), "Title");
    EXPECT_EQ(form->FindObjectByName("Top\\Ignored"), form->FindObjectByName("Top"));
    EXPECT_EQ(form->FindObjectByName("Nothing"), nullptr);
    EXPECT_EQ(form->FindObjectByKind(skClient)->Name(), "Client");
    EXPECT_EQ(form->FindObjectByKind(skRoundMask), nullptr);
    TRvSkinObject* close = skin->GetObjectByName("Close");
    EXPECT_EQ(close->FindObjectByAction(sbaClose), close);
    EXPECT_EQ(close->FindObjectByAction(sbaMaximize)->Name(), "System");
    EXPECT_EQ(form->FindObjectByAction(sbaClose), nullptr);
    // The last child that answers wins; transparent objects are never hit.
    form->AligningAll();
    EXPECT_EQ(form->FindObjectByPoint({2, 100})->Name(), "Left");
    EXPECT_EQ(form->FindObjectByPoint({100, 100})->Name(), "Client");
    form->FindObjectByName("Client")->SetKind(skTranparent);
    EXPECT_EQ(form->FindObjectByPoint({100, 100}), form);
    EXPECT_EQ(form->FindObjectByPoint({300, 100}), nullptr);
}

// Each setter on the form reaches Title two levels down. SetCharset changes the hot font, the one
// GetFont returns in the hot state, while Font() keeps its default charset.
TEST(SkinObjectState, SettersReachTheWholeTree) {
    std::unique_ptr<TRvSkinSource> skin = MakeSkin();
    TRvSkinObject* form = skin->GetForm();
    TRvSkinObject* title = form->FindObjectByName("Title");
    form->SetState(ssHot);
    EXPECT_EQ(title->State(), ssHot);
    form->SetActive(true);
    EXPECT_TRUE(title->Active());
    form->SetSysButtons({qwbClose});
    EXPECT_TRUE(title->SysButtons().Contains(qwbClose));
    form->SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(title->BiDiMode(), bdRightToLeft);
    form->SetCharset(vcl::GREEK_CHARSET);
    EXPECT_EQ(title->Font()->Charset(), vcl::DEFAULT_CHARSET); // hot: the hot font is its font
    EXPECT_EQ(static_cast<TRvTextObject*>(title)->FontHot()->Charset(), vcl::GREEK_CHARSET);
    EXPECT_EQ(static_cast<TRvTextObject*>(title)->GetFont(),
              static_cast<TRvTextObject*>(title)->FontHot());
}

// The alignment is mirrored only when systemRtl is true and the mode is a right-to-left one;
// bdRightToLeft also adds DT_RTLREADING, while bdRightToLeftNoAlign turns top-right into top-left
// without it, and centre stays centre.
TEST(SkinObjectState, TextAlignmentMirrorsOnlyForRightToLeft) {
    struct Case {
        TRvTextAlign align;
        bool systemRtl;
        TBiDiMode mode;
        win::UINT expected;
    };
    const win::UINT base = win::DT_SINGLELINE | win::DT_NOPREFIX;
    const Case cases[] = {
        {taTopLeft, false, bdRightToLeft, base | win::DT_TOP | win::DT_LEFT},
        {taCenter, false, bdLeftToRight, base | win::DT_VCENTER | win::DT_CENTER},
        {taBottomRight, false, bdLeftToRight, base | win::DT_BOTTOM | win::DT_RIGHT},
        {taLeft, true, bdLeftToRight, base | win::DT_VCENTER | win::DT_LEFT},
        {taLeft, true, bdRightToLeft, base | win::DT_VCENTER | win::DT_RIGHT | win::DT_RTLREADING},
        {taTopRight, true, bdRightToLeftNoAlign, base | win::DT_TOP | win::DT_LEFT},
        {taBottomCenter, true, bdRightToLeft,
         base | win::DT_BOTTOM | win::DT_CENTER | win::DT_RTLREADING},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextAlignFlags(c.align, c.systemRtl, c.mode), c.expected);
    }
}

// The copy keeps the class, the stored bytes, the three children in order with the copy as their
// owner, and the bounds {3,4,50,60}, so its height is 60 - 4 = 56.
TEST(SkinObjectCopy, CreateCopyKeepsClassFieldsChildrenAndBounds) {
    std::unique_ptr<TRvSkinSource> skin = MakeSkin();
    TRvSkinObject* roll = skin->GetObjectByName("Roll");
    roll->SetBoundsRect({3, 4, 50, 60});
    std::unique_ptr<TRvSkinObject> copy(roll->CreateCopy(nullptr));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ClassName(), "TRvRollPanelObject");
    EXPECT_EQ(ObjectBytes(*copy), ObjectBytes(*roll));
    ASSERT_EQ(copy->GetCount(), 3);
    EXPECT_EQ(copy->GetObject(0)->Name(), "Colour");
    EXPECT_EQ(copy->GetObject(2)->Name(), "ActiveSkin");
    EXPECT_EQ(copy->GetObject(0)->Owner(), copy.get());
    EXPECT_EQ(copy->Left(), 3);
    EXPECT_EQ(copy->Height(), 56);
}

// The hue shift changes the object's colour and both fonts by the same amount, but leaves every
// clNone colour alone, both the active colour and the child's.
TEST(SkinObjectColour, HueAndBrightnessShiftColoursButNotNone) {
    TRvActiveObject object(nullptr);
    object.SetColor(vcl::clRed);
    object.Font()->SetColor(vcl::clRed);
    object.SetActiveColor(vcl::clNone);
    object.ActiveFont()->SetColor(vcl::clRed);
    TRvSkinObject* child = Child(object, "Child", saNone, 1, 1);
    child->SetColor(vcl::clNone);
    object.ChangeHue(120);
    // The colour model's own hue shift of an opaque red.
    const std::uint32_t shifted = ChangeHue(0xFFFF0000, 120) & 0x00FFFFFF;
    EXPECT_NE(shifted, 0xFF0000u);
    EXPECT_EQ(Rgb(object.Color()), shifted);
    EXPECT_EQ(Rgb(object.Font()->Color()), shifted);
    EXPECT_EQ(Rgb(object.ActiveFont()->Color()), shifted);
    EXPECT_EQ(object.ActiveColor(), vcl::clNone);
    EXPECT_EQ(child->Color(), vcl::clNone);
    // A brightness shift of -255 takes red to black.
    object.ChangeBrightness(-255);
    EXPECT_EQ(Rgb(object.Color()), 0u);
}

// The state colour is used only during Draw: the hot button paints lime but still reports blue
// afterwards, and the active object paints red only once active.
TEST(SkinObjectSubclass, StateColoursAreSwappedInOnlyForTheDraw) {
    auto surface = Surface(10, 10);
    TRvColorButtonObject button(nullptr);
    button.SetBoundsRect({0, 0, 10, 10});
    button.SetColor(vcl::clBlue);
    button.SetHotColor(vcl::clLime);
    button.SetState(ssHot);
    button.Draw(*surface->Canvas(), {0, 0, 0, 0});
    EXPECT_EQ(At(*surface, 5, 5), 0x00FF00u);
    EXPECT_EQ(button.Color(), vcl::clBlue);

    TRvActiveObject active(nullptr);
    active.SetBoundsRect({0, 0, 10, 10});
    active.SetColor(vcl::clBlue);
    active.SetActiveColor(vcl::clRed);
    active.Draw(*surface->Canvas(), {0, 0, 0, 0});
    EXPECT_EQ(At(*surface, 5, 5), 0x0000FFu);
    active.SetActive(true);
    active.Draw(*surface->Canvas(), {0, 0, 0, 0});
    EXPECT_EQ(At(*surface, 5, 5), 0xFF0000u);
    EXPECT_EQ(active.Color(), vcl::clBlue);

    TRvActiveSkinObject focused(nullptr);
    focused.SetBoundsRect({0, 0, 10, 10});
    focused.SetActiveColor(vcl::clYellow);
    // In ssPressed the pixel becomes white, replacing the red left by the previous draw on the
    // same surface, so the active colour is not used; ssFocused then paints yellow.
    focused.SetState(ssPressed);
    focused.Draw(*surface->Canvas(), {0, 0, 0, 0});
    EXPECT_EQ(At(*surface, 5, 5), 0xFFFFFFu);
    focused.SetState(ssFocused);
    focused.Draw(*surface->Canvas(), {0, 0, 0, 0});
    EXPECT_EQ(At(*surface, 5, 5), 0xFFFF00u);

    auto design = Surface(10, 10);
    design->Clear(kGreen);
    TRvLinkSkinObject link(nullptr);
    link.SetBoundsRect({0, 0, 10, 10});
    // Outside the design state a link draws nothing over the green; in ssDesign it draws a black
    // edge at (0,0) and white inside at (2,2).
    link.Draw(*design->Canvas(), {0, 0, 0, 0});
    EXPECT_EQ(At(*design, 5, 5), 0x00FF00u);
    link.SetState(ssDesign);
    link.Draw(*design->Canvas(), {0, 0, 0, 0});
    EXPECT_EQ(At(*design, 0, 0), 0x000000u);
    EXPECT_EQ(At(*design, 2, 2), 0xFFFFFFu);
}

} // namespace
} // namespace vo

namespace vo {
namespace {

// Each setter clamps to kMaxSkinCoordinate, so left plus width is 2 * kMaxSkinCoordinate and stays
// in range; INT_MIN becomes -kMaxSkinCoordinate. With height 0 the point one past the left edge
// misses, and with height 1 the row y 0 holds it.
TEST(SkinObjectLayout, CoordinatesFromAFileAreClampedSoSumsCannotOverflow) {
    TRvSkinObject object(nullptr);
    object.SetLeft(INT_MAX);
    object.SetWidth(INT_MAX);
    object.SetTextMarginLeft(INT_MIN);
    object.SetMarginRight(INT_MAX);
    EXPECT_EQ(object.Left(), kMaxSkinCoordinate);
    EXPECT_EQ(object.Width(), kMaxSkinCoordinate);
    EXPECT_EQ(object.GetBoundsRect().right, 2 * kMaxSkinCoordinate);
    EXPECT_EQ(object.TextMarginLeft(), -kMaxSkinCoordinate);
    EXPECT_EQ(object.MarginRight(), kMaxSkinCoordinate);
    EXPECT_EQ(object.FindObjectByPoint({kMaxSkinCoordinate + 1, 0}), nullptr);
    object.SetHeight(1);
    EXPECT_EQ(object.FindObjectByPoint({kMaxSkinCoordinate + 1, 0}), &object);
}

} // namespace
} // namespace vo
