// Snapping to other skinned forms (an edge within the snapping distance meets the facing edge,
// then the tops or bottoms, lefts or rights align), the same with an outline drag, which shows
// its outline on the screen until the release and moves the window once, and a form that owns
// its docked forms taking the touching ones along.
#include "tests/controls/form_states_fixture.h"

namespace vo::controls_test {
namespace {

class FormSnappingTest : public FormStatesTest {
protected:
    static TRect BoundsOf(vcl::TForm* form) { return wintest::WindowRectOf(form->Handle()); }

    // The caption point of the dragged form, and where it goes for its corner to reach `to`.
    [[nodiscard]] std::pair<win::POINT, win::POINT> DragFor(TPoint to) const {
        const TRect start = WindowRect();
        const win::POINT from = CaptionPoint();
        return {from, {from.x + to.x - start.left, from.y + to.y - start.top}};
    }

    // Where the other form, which the dragged one meets, is placed.
    static constexpr TRect kOther{700, 300, 900, 500};
};

// Places of the dragged form's corner from the other form's bounds `o` and the dragged form's
// size `s`.
using Place = TPoint (*)(const TRect& o, TPoint s);

TEST_F(FormSnappingTest, AnEdgeWithinTheDistanceMeetsTheOtherFormAndTheSidesAlign) {
    struct Case {
        const char* what;
        bool snapToForms;
        Place to;
        Place expected;
    };
    const Case cases[] = {
        {"right edge 19 from the left edge, tops 7 apart", true,
         [](const TRect& o, TPoint s) {
             return TPoint{o.left - s.x - 19, o.top + 7};
         },
         [](const TRect& o, TPoint s) {
             return TPoint{o.left - s.x, o.top};
         }},
        {"right edge 20 from the left edge", true,
         [](const TRect& o, TPoint s) {
             return TPoint{o.left - s.x - 20, o.top + 7};
         },
         [](const TRect& o, TPoint s) {
             return TPoint{o.left - s.x - 20, o.top + 7};
         }},
        {"right edge 19 from the left edge, bottoms 12 apart", true,
         [](const TRect& o, TPoint s) {
             return TPoint{o.left - s.x - 19, o.bottom - s.y - 12};
         },
         [](const TRect& o, TPoint s) {
             return TPoint{o.left - s.x, o.bottom - s.y};
         }},
        {"top 19 below the bottom, lefts 15 apart", true,
         [](const TRect& o, TPoint) {
             return TPoint{o.left - 15, o.bottom + 19};
         },
         [](const TRect& o, TPoint) {
             return TPoint{o.left, o.bottom};
         }},
        {"top 20 below the bottom: no alignment either", true,
         [](const TRect& o, TPoint) {
             return TPoint{o.left - 15, o.bottom + 20};
         },
         [](const TRect& o, TPoint) {
             return TPoint{o.left - 15, o.bottom + 20};
         }},
        {"without snapping to forms", false,
         [](const TRect& o, TPoint s) {
             return TPoint{o.left - s.x - 19, o.top + 7};
         },
         [](const TRect& o, TPoint s) {
             return TPoint{o.left - s.x - 19, o.top + 7};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(ReadForm(c.snapToForms ? "    Gravitation.SnapToForms = True\n" : ""), nullptr);
        vcl::TForm* other = ReadFormAt("Other", kOther);
        const TRect o = BoundsOf(other);
        const TRect start = WindowRect();
        const TPoint size{start.right - start.left, start.bottom - start.top};
        const auto [from, to] = DragFor(c.to(o, size));
        automation::Drag(from, to, 1);
        vcl::testing::RunUntilIdle();
        const TRect r = WindowRect();
        EXPECT_EQ((TPoint{r.left, r.top}), c.expected(o, size));
        EXPECT_EQ((TPoint{r.right - r.left, r.bottom - r.top}), size);
        EXPECT_EQ(BoundsOf(other), o) << "the form met stays";
        other->Free();
        m_Form->Free();
        m_Form = nullptr;
        vcl::testing::RunUntilIdle();
    }
}

TEST_F(FormSnappingTest, AnOutlineDragSnapsItsOutlineAndMovesTheWindowOnceAtTheRelease) {
    ASSERT_NE(ReadForm("    Gravitation.SnapToForms = True\n"
                       "    Dragging.DragMode = qfdmBorder\n"),
              nullptr);
    const TRect o = BoundsOf(ReadFormAt("Other", kOther));
    backend::HeadlessBackend& screen = automation::Screen();
    const std::uint32_t desktop = backend::HeadlessBackend::kDesktopColour;
    const std::uint32_t inverted = desktop ^ 0x00FFFFFFu;
    const TRect start = WindowRect();
    const int width = start.right - start.left;
    const int height = start.bottom - start.top;
    const auto pixel = [](int x, int y) { return automation::ScreenPixel({x, y}); };
    // A row below the window's place at the start, where the outline's sides cross the desktop.
    const int row = start.bottom + 60;
    ASSERT_LT(row, o.top + height);

    // The right edge 19 short of the other form snaps: the outline's left edge, two pixels
    // wide, lies at `left`.
    const int left = o.left - width;
    const auto [from, to] = DragFor({left - 19, o.top + 7});
    screen.MovePointer({from.x, from.y});
    screen.PressButton(backend::PointerButton::Left);
    vcl::testing::RunUntilIdle();
    screen.MovePointer({to.x - 40, to.y});
    vcl::testing::RunUntilIdle();
    EXPECT_EQ(pixel(left - 59, row), inverted) << "an outline where the window would go";
    screen.MovePointer({to.x, to.y});
    vcl::testing::RunUntilIdle();
    EXPECT_EQ(WindowRect(), start) << "the window stays during the drag";
    EXPECT_EQ(pixel(left - 59, row), desktop) << "the last outline is erased";
    EXPECT_EQ(pixel(left - 19, row), desktop);
    EXPECT_EQ(pixel(left, row), inverted);
    EXPECT_EQ(pixel(left + 1, row), inverted);
    EXPECT_EQ(pixel(left + 2, row), desktop);
    EXPECT_EQ(pixel(o.left - 1, row), inverted) << "the right edge meets the other form";

    screen.ReleaseButton(backend::PointerButton::Left);
    vcl::testing::RunUntilIdle();
    const TRect r = WindowRect();
    EXPECT_EQ(r, (TRect{left, o.top, o.left, o.top + height}));
    // Nothing of the outline is left over the window that now stands there.
    const int midX = (r.left + r.right) / 2;
    const int midY = (r.top + r.bottom) / 2;
    for (const TPoint p : {TPoint{r.left, midY}, TPoint{midX, r.top}, TPoint{r.right - 1, midY},
                           TPoint{midX, r.bottom - 1}}) {
        EXPECT_EQ(pixel(p.x, p.y), automation::WindowPixel(Hwnd(), p.x - r.left, p.y - r.top))
            << p.x << ", " << p.y;
    }
}

TEST_F(FormSnappingTest, AnOwnedFormTakesTheFormsTouchingItAlong) {
    ASSERT_NE(ReadForm("    Gravitation.SnapToForms = True\n"
                       "    Gravitation.OwnedForm = True\n",
                       TRect{300, 300, 600, 500}),
              nullptr);
    const TRect own = WindowRect();
    const std::string snapping = "    Gravitation.SnapToForms = True\n";
    vcl::TForm* docked =
        ReadFormAt("Docked", {own.right, own.top + 20, own.right + 200, own.top + 170}, snapping);
    vcl::TForm* separate =
        ReadFormAt("Apart", {own.left, own.bottom + 1, own.right, own.bottom + 200}, snapping);
    const TRect dockedStart = BoundsOf(docked);
    const TRect separateStart = BoundsOf(separate);
    ASSERT_EQ(dockedStart.left, own.right);
    ASSERT_EQ(separateStart.top, own.bottom + 1);
    // Less than the snapping distance to the right: the docked form must not hold it back.
    const auto [from, to] = DragFor({own.left + 12, own.top - 60});
    automation::Drag(from, to, 1);
    vcl::testing::RunUntilIdle();
    const auto moved = [](const TRect& r) {
        return TRect{r.left + 12, r.top - 60, r.right + 12, r.bottom - 60};
    };
    EXPECT_EQ(WindowRect(), moved(own));
    EXPECT_EQ(BoundsOf(docked), moved(dockedStart));
    EXPECT_EQ(BoundsOf(separate), separateStart) << "one pixel apart is not docked";
}

} // namespace
} // namespace vo::controls_test
