// What lies behind a transparent control: a registered painter for its parent's class, or the
// parent's own painting redirected into the control's device context.
#include "skin/theme/Vo_theme.h"

#include "platform/vcl/stdctrls.h"
#include "platform/win/gdi/dc_savers.h"
#include "platform/win/gdi/gdi.h"
#include "skin/bitmap/Vo_bitmap.h"

namespace vo {

namespace {

struct BackgroundPainter {
    const vcl::TMetaClass* controlClass;
    TvoBackgroundPainter painter;
};

// Behind a control that sits on a group box lies the group box's own colour.
bool PaintGroupBoxBackground(TCanvas& canvas, const TvoBackground& request) {
    canvas.Brush()->SetStyle(vcl::bsSolid);
    canvas.Brush()->SetColor(request.Parent->Color());
    canvas.FillRect(request.Rect);
    return true;
}

std::vector<BackgroundPainter>& Painters() {
    static std::vector<BackgroundPainter> list = {
        {&vcl::TCustomGroupBox::StaticClass(), PaintGroupBoxBackground}};
    return list;
}

// The most derived matching class wins; among entries for one class, the first registered.
const TvoBackgroundPainter* FindPainter(const vcl::TWinControl& parent) {
    const BackgroundPainter* found = nullptr;
    const auto& list = Painters();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (!parent.InheritsFrom(*it->controlClass)) {
            continue;
        }
        if (found == nullptr || it->controlClass->InheritsFrom(*found->controlClass)) {
            found = &*it;
        }
    }
    return found != nullptr ? &found->painter : nullptr;
}

// Sets a control's paint-copy flag for the lifetime of the guard.
class PaintCopy {
public:
    explicit PaintCopy(vcl::TControl& control) : m_Control(control) {
        m_Control.SetControlState(m_Control.ControlState() + vcl::TControlState{vcl::csPaintCopy});
    }
    ~PaintCopy() {
        m_Control.SetControlState(m_Control.ControlState() - vcl::TControlState{vcl::csPaintCopy});
    }
    PaintCopy(const PaintCopy&) = delete;
    PaintCopy& operator=(const PaintCopy&) = delete;

private:
    vcl::TControl& m_Control;
};

// The parent paints itself into `dc`: erase, then paint. The custom-paint state makes a windowed
// parent paint through its own paint method into the given context.
void ParentPaints(vcl::TWinControl& parent, win::HDC dc) {
    const vcl::TControlState saved = parent.ControlState();
    parent.SetControlState(saved + vcl::TControlState{vcl::csCustomPaint});
    const auto wParam = reinterpret_cast<win::WPARAM>(dc);
    parent.Perform(win::WM_ERASEBKGND, wParam, 0);
    parent.Perform(win::WM_PAINT, wParam, 0);
    parent.SetControlState(saved);
}

} // namespace

void RegisterDrawControlBackground(const vcl::TMetaClass& controlClass,
                                   TvoBackgroundPainter painter) {
    Painters().push_back({&controlClass, std::move(painter)});
}

void DrawControlBackground(vcl::TControl* control, win::HDC dc) {
    if (control == nullptr || dc == nullptr || control->Parent() == nullptr ||
        control->Width() <= 0 || control->Height() <= 0 ||
        control->ControlState().Contains(vcl::csPaintCopy)) {
        return;
    }
    vcl::TWinControl& parent = *control->Parent();
    const gdi_scope::SavedDc saved(dc);
    // The control's client origin in the parent's client coordinates.
    const TPoint origin = parent.ScreenToClient(control->ClientToScreen({0, 0}));
    win::OffsetViewportOrgEx(dc, -origin.x, -origin.y, nullptr);

    if (const TvoBackgroundPainter* painter = FindPainter(parent)) {
        const TvoBackground request{control->BoundsRect(), control->BoundsRect(), control, &parent};
        TCanvas canvas;
        canvas.SetHandle(dc);
        {
            const PaintCopy guard(*control);
            (void)(*painter)(canvas, request);
        }
        canvas.SetHandle(nullptr);
    } else if (dynamic_cast<vcl::TWinControl*>(control) == nullptr) {
        const PaintCopy guard(*control);
        TvoBitmap buffer;
        buffer.SetSize(control->Width(), control->Height());
        win::OffsetViewportOrgEx(buffer.DC(), -origin.x, -origin.y, nullptr);
        ParentPaints(parent, buffer.DC());
        win::SetViewportOrgEx(buffer.DC(), 0, 0, nullptr);
        win::BitBlt(dc, origin.x, origin.y, buffer.Width(), buffer.Height(), buffer.DC(), 0, 0,
                    win::SRCCOPY);
    } else {
        const PaintCopy guard(*control);
        ParentPaints(parent, dc);
    }
}

void DrawControlBackground(vcl::TControl* control, TCanvas& canvas) {
    DrawControlBackground(control, canvas.Handle());
}

} // namespace vo
