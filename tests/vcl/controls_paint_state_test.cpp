// A windowless child paints into its parent's device context; whatever its paint changes there
// (origin, clip, selected objects, colours), and whether it finishes or throws, the parent finds
// its context as it left it.
#include "tests/vcl/controls_test_support.h"

#include "platform/vcl/sysutils.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/windowing/paint.h"

namespace vcl_controls_test {
namespace {

using namespace vcl;

// Changes every kind of state its canvas reaches, then fails if asked to.
class TFailingPainter : public TGraphicControl {
    VCL_DECLARE_CLASS(TFailingPainter)
public:
    explicit TFailingPainter(TComponent* owner) : TGraphicControl(owner) {}
    using TGraphicControl::Canvas;
    bool Throws = true;
    int Painted = 0;

protected:
    void Paint() override {
        ++Painted;
        const win::HDC dc = Canvas()->Handle();
        Canvas()->Font()->SetName("Tahoma");
        Canvas()->Font()->SetColor(clRed);
        Canvas()->Brush()->SetColor(clYellow);
        Canvas()->Pen()->SetColor(clBlue);
        Canvas()->Rectangle(0, 0, 10, 10);
        Canvas()->TextOut(0, 0, "x");
        win::SetViewportOrgEx(dc, 77, 77, nullptr);
        win::IntersectClipRect(dc, 0, 0, 1, 1);
        win::SetBkMode(dc, win::TRANSPARENT);
        win::SaveDC(dc); // a save the paint never restores
        if (Throws) {
            throw Exception("paint failed");
        }
    }
};

const TMetaClass& TFailingPainter::StaticClass() {
    static const TClassOf<TFailingPainter> meta("TFailingPainter", &TGraphicControl::StaticClass());
    return meta;
}

// What the parent set up in its context before painting its children.
struct DcState {
    win::POINT viewport{};
    win::RECT clip{};
    win::HGDIOBJ font = nullptr;
    win::HGDIOBJ pen = nullptr;
    win::HGDIOBJ brush = nullptr;
    win::COLORREF text = 0;
    int bkMode = 0;

    static DcState Of(win::HDC dc) {
        DcState s;
        win::GetViewportOrgEx(dc, &s.viewport);
        win::GetClipBox(dc, &s.clip);
        s.font = win::GetCurrentObject(dc, win::OBJ_FONT);
        s.pen = win::GetCurrentObject(dc, win::OBJ_PEN);
        s.brush = win::GetCurrentObject(dc, win::OBJ_BRUSH);
        s.text = win::GetTextColor(dc);
        s.bkMode = win::GetBkMode(dc);
        return s;
    }
};

void ExpectSame(const DcState& before, const DcState& after) {
    EXPECT_EQ(after.viewport.x, before.viewport.x);
    EXPECT_EQ(after.viewport.y, before.viewport.y);
    EXPECT_EQ(after.clip.left, before.clip.left);
    EXPECT_EQ(after.clip.top, before.clip.top);
    EXPECT_EQ(after.clip.right, before.clip.right);
    EXPECT_EQ(after.clip.bottom, before.clip.bottom);
    EXPECT_EQ(after.font, before.font);
    EXPECT_EQ(after.pen, before.pen);
    EXPECT_EQ(after.brush, before.brush);
    EXPECT_EQ(after.text, before.text);
    EXPECT_EQ(after.bkMode, before.bkMode);
}

class PaintStateTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        m_Form = NewForm(200, 100);
        m_Child = new TFailingPainter(m_Form);
        m_Child->Throws = false; // the form's own paint on the screen succeeds
        m_Child->SetParent(m_Form);
        m_Child->SetBounds(20, 10, 40, 30);
        m_Form->Show();
        vt::RunUntilIdle();

        const win::HDC screen = win::GetDC(nullptr);
        m_Dc = win::CreateCompatibleDC(screen);
        m_Bitmap = win::CreateCompatibleBitmap(screen, 200, 100);
        win::ReleaseDC(nullptr, screen);
        m_OldBitmap = win::SelectObject(m_Dc, reinterpret_cast<win::HGDIOBJ>(m_Bitmap));
        m_Font = win::CreateFontA(-11, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        m_Pen = win::CreatePen(win::PS_SOLID, 1, win::RGB(1, 2, 3));
        m_Brush = win::CreateSolidBrush(win::RGB(4, 5, 6));
        // A parent state that is nobody's default, so that a reset would show too.
        win::SetViewportOrgEx(m_Dc, 3, 4, nullptr);
        win::IntersectClipRect(m_Dc, 0, 0, 150, 90);
        win::SelectObject(m_Dc, reinterpret_cast<win::HGDIOBJ>(m_Font));
        win::SelectObject(m_Dc, reinterpret_cast<win::HGDIOBJ>(m_Pen));
        win::SelectObject(m_Dc, reinterpret_cast<win::HGDIOBJ>(m_Brush));
        win::SetTextColor(m_Dc, win::RGB(7, 8, 9));
        win::SetBkMode(m_Dc, win::OPAQUE);
    }
    void TearDown() override {
        win::SelectObject(m_Dc, m_OldBitmap);
        win::SelectObject(m_Dc, win::GetStockObject(win::SYSTEM_FONT));
        win::SelectObject(m_Dc, win::GetStockObject(win::BLACK_PEN));
        win::SelectObject(m_Dc, win::GetStockObject(win::WHITE_BRUSH));
        win::DeleteDC(m_Dc);
        for (auto* object :
             {reinterpret_cast<win::HGDIOBJ>(m_Bitmap), reinterpret_cast<win::HGDIOBJ>(m_Font),
              reinterpret_cast<win::HGDIOBJ>(m_Pen), reinterpret_cast<win::HGDIOBJ>(m_Brush)}) {
            win::DeleteObject(object);
        }
        HeadlessTest::TearDown();
    }

    TForm* m_Form = nullptr;
    TFailingPainter* m_Child = nullptr;
    win::HDC m_Dc = nullptr;
    win::HBITMAP m_Bitmap = nullptr;
    win::HGDIOBJ m_OldBitmap = nullptr;
    win::HFONT m_Font = nullptr;
    win::HPEN m_Pen = nullptr;
    win::HBRUSH m_Brush = nullptr;
};

TEST_F(PaintStateTest, AChildsPaintLeavesTheParentsContextAsItWasWhetherItFinishesOrThrows) {
    struct Case {
        const char* name;
        bool throws;
        // Paints the form, and with it the child, into the DC.
        void (*paint)(TForm&, win::HDC);
    };
    const Case cases[] = {
        {"WM_PAINT into a given DC, child finishes", false,
         [](TForm& f, win::HDC dc) {
             f.Perform(win::WM_PAINT, reinterpret_cast<win::WPARAM>(dc), 0);
         }},
        {"WM_PAINT into a given DC, child throws", true,
         [](TForm& f, win::HDC dc) {
             f.Perform(win::WM_PAINT, reinterpret_cast<win::WPARAM>(dc), 0);
         }},
        {"PaintTo, child finishes", false, [](TForm& f, win::HDC dc) { f.PaintTo(dc, 0, 0); }},
        {"PaintTo, child throws", true, [](TForm& f, win::HDC dc) { f.PaintTo(dc, 0, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Child->Throws = c.throws;
        const int paintedBefore = m_Child->Painted;
        const DcState before = DcState::Of(m_Dc);
        if (c.throws) {
            EXPECT_THROW(c.paint(*m_Form, m_Dc), Exception);
        } else {
            c.paint(*m_Form, m_Dc);
        }
        EXPECT_EQ(m_Child->Painted, paintedBefore + 1) << "the child was not painted at all";
        ExpectSame(before, DcState::Of(m_Dc));
        EXPECT_FALSE(m_Form->ControlState().Contains(csPaintCopy));
        // No save of the child's is left behind: the parent's next save is its first.
        const int level = win::SaveDC(m_Dc);
        EXPECT_EQ(level, 1);
        win::RestoreDC(m_Dc, level);
    }
}

// A control drawing on its canvas into some context (a buffer) that is asked to paint into
// another one meanwhile goes on drawing into the first afterwards.
TEST_F(PaintStateTest, APaintInBetweenGivesTheCanvasBackItsContext) {
    const win::HDC screen = win::GetDC(nullptr);
    const win::HDC buffer = win::CreateCompatibleDC(screen);
    win::ReleaseDC(nullptr, screen);
    m_Child->Canvas()->SetHandle(buffer);
    m_Child->Perform(win::WM_PAINT, reinterpret_cast<win::WPARAM>(m_Dc), 0);
    EXPECT_EQ(m_Child->Canvas()->Handle(), buffer);
    m_Child->Canvas()->SetHandle(nullptr);
    win::DeleteDC(buffer);
}

} // namespace
} // namespace vcl_controls_test
