// Snapping a dragged form: to the edges of its area (the parent's client area or the monitor's
// work area) and to the facing edges of other skinned forms, then aligning with the form it
// met; and, for a form that owns its docked forms, taking the forms that touch it along.
//
// Ties: per axis the nearest edge wins, the earlier form in the screen's list when two are as
// near; a form met on one axis aligns the other axis only where no edge decided it; an axis a
// form decides is not snapped to the area.
#include "platform/vcl/forms.h"
#include "platform/win/windowing/window.h"
#include "skin/controls/default_form.h"

#include <algorithm>
#include <cstdlib>

namespace vo {

namespace {

// The offset that takes `edge` onto `target` when it lies within `size`; strictly nearer than
// `size`, so that at exactly the snapping distance nothing moves.
std::optional<int> Within(int edge, int target, int size) {
    if (std::abs(target - edge) < size) {
        return target - edge;
    }
    return std::nullopt;
}

std::optional<int> Either(std::optional<int> first, std::optional<int> second) {
    return first ? first : second;
}

// The nearest edge met along one axis, with the alignment the same form offers on the other.
struct AxisSnap {
    std::optional<int> offset;
    std::optional<int> align;

    void Offer(std::optional<int> edge, std::optional<int> alignment) {
        if (edge && (!offset || std::abs(*edge) < std::abs(*offset))) {
            offset = edge;
            align = alignment;
        }
    }
};

bool Touches(const TRect& a, const TRect& b) {
    const bool rowsOverlap = a.top < b.bottom && a.bottom > b.top;
    const bool columnsOverlap = a.left < b.right && a.right > b.left;
    return (rowsOverlap && (a.left == b.right || a.right == b.left)) ||
           (columnsOverlap && (a.top == b.bottom || a.bottom == b.top));
}

} // namespace

TRect TVoDefaultForm::GravBoundsRect() const {
    return m_Tracker.HasOutline() ? m_Tracker.LastOutline() : FormBounds();
}

TRect TVoDefaultForm::GetParentRect() const {
    const vcl::TCustomForm* form = GetForm();
    if (form != nullptr && form->Parent() != nullptr) {
        return form->Parent()->ClientRect();
    }
    return MonitorArea();
}

TRect TVoDefaultForm::SnapRect(const TRect& bounds) const {
    const int shadow = m_Shadow->Enabled() ? m_Shadow->Size() : 0;
    return {bounds.left, bounds.top, bounds.right - shadow, bounds.bottom - shadow};
}

std::vector<TVoDefaultForm*> TVoDefaultForm::OtherFrames() const {
    std::vector<TVoDefaultForm*> frames;
    const vcl::TCustomForm* own = GetForm();
    if (own == nullptr || vcl::Screen == nullptr) {
        return frames;
    }
    for (int i = 0; i < vcl::Screen->FormCount(); ++i) {
        vcl::TCustomForm* form = vcl::Screen->Forms(i);
        if (form == own || form->Parent() != own->Parent() || !form->HandleAllocated() ||
            win::IsWindowVisible(form->Handle()) == 0) {
            continue;
        }
        TVoDefaultForm* frame = GetParentQmForm(form);
        if (frame != nullptr && frame->m_Hooked && frame->WindowState() != qwsMinimized &&
            frame->WindowState() != qwsTray) {
            frames.push_back(frame);
        }
    }
    return frames;
}

std::vector<TVoDefaultForm*> TVoDefaultForm::DockedFrames() const {
    std::vector<TVoDefaultForm*> docked;
    if (!m_Tracker.CarryDocked() || !m_Gravitation->Enabled() || !m_Gravitation->OwnedForm()) {
        return docked;
    }
    const TRect own = SnapRect(GravBoundsRect());
    for (TVoDefaultForm* frame : OtherFrames()) {
        if (frame->Gravitation()->SnapToForms() &&
            Touches(frame->SnapRect(frame->FormBounds()), own)) {
            docked.push_back(frame);
        }
    }
    return docked;
}

void TVoDefaultForm::SnapToFormEdges(const TRect& p, std::optional<int>& dx,
                                     std::optional<int>& dy) const {
    const int s = m_Gravitation->Size();
    // Forms that move along do not hold this one back.
    const std::vector<TVoDefaultForm*> docked = DockedFrames();
    AxisSnap x;
    AxisSnap y;
    for (const TVoDefaultForm* frame : OtherFrames()) {
        if (std::find(docked.begin(), docked.end(), frame) != docked.end()) {
            continue;
        }
        const TRect o = frame->SnapRect(frame->FormBounds());
        const bool meet = p.left - s < o.right && p.right + s > o.left && p.top - s < o.bottom &&
                          p.bottom + s > o.top;
        if (!meet) {
            continue;
        }
        x.Offer(Either(Within(p.left, o.right, s), Within(p.right, o.left, s)),
                Either(Within(p.top, o.top, s), Within(p.bottom, o.bottom, s)));
        y.Offer(Either(Within(p.top, o.bottom, s), Within(p.bottom, o.top, s)),
                Either(Within(p.left, o.left, s), Within(p.right, o.right, s)));
    }
    dx = x.offset ? x.offset : y.align;
    dy = y.offset ? y.offset : x.align;
}

TRect TVoDefaultForm::ApplyGravitation(const TRect& rect) {
    if (!m_Gravitation->Enabled()) {
        return rect;
    }
    const TRect p = SnapRect(rect);
    std::optional<int> dx;
    std::optional<int> dy;
    if (m_Gravitation->SnapToForms()) {
        SnapToFormEdges(p, dx, dy);
    }
    if (m_Gravitation->SnapToDesktop()) {
        const TRect area = GetParentRect();
        const int s = m_Gravitation->Size();
        if (!dx) {
            dx = Either(Within(p.left, area.left, s), Within(p.right, area.right, s));
        }
        if (!dy) {
            dy = Either(Within(p.top, area.top, s), Within(p.bottom, area.bottom, s));
        }
    }
    const int moveX = dx.value_or(0);
    const int moveY = dy.value_or(0);
    return {rect.left + moveX, rect.top + moveY, rect.right + moveX, rect.bottom + moveY};
}

void TVoDefaultForm::MoveWithDocked(const TRect& rect) {
    const std::vector<TVoDefaultForm*> docked = DockedFrames();
    const TRect before = FormBounds();
    MoveWindow(rect);
    const TRect after = FormBounds();
    const int dx = after.left - before.left;
    const int dy = after.top - before.top;
    if (dx == 0 && dy == 0) {
        return;
    }
    for (TVoDefaultForm* frame : docked) {
        frame->MoveWindow(dx, dy);
    }
}

} // namespace vo
