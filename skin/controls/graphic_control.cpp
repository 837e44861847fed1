/*
 * Registers TVoGraphicControl's published Performance mode and hover events, and gives each new
 * control a 100 by 30 size. Paint opens a TVoPaintTarget for the chosen mode, copies the font,
 * lets the virtual PaintBuffer draw, and then flushes the target.
 */
#include "skin/controls/graphic_control.h"

#include "skin/controls/shared_buffer.h"

namespace vo {

const vcl::TMetaClass& TVoGraphicControl::StaticClass() {
    static const vcl::TClassOf<TVoGraphicControl> meta(
        "TVoGraphicControl", &vcl::TGraphicControl::StaticClass(),
        [](vcl::TPublisher<TVoGraphicControl>& p) {
            p.Enum("Performance", PerformanceEnumInfo(), &TVoGraphicControl::Performance,
                   &TVoGraphicControl::SetPerformance)
                .Default(0);
            p.Event("OnMouseEnter", &TVoGraphicControl::OnMouseEnter,
                    &TVoGraphicControl::SetOnMouseEnter);
            p.Event("OnMouseLeave", &TVoGraphicControl::OnMouseLeave,
                    &TVoGraphicControl::SetOnMouseLeave);
        });
    return meta;
}

TVoGraphicControl::TVoGraphicControl(vcl::TComponent* owner) : TVoSkinnedBase(owner) {
    // Keeps the current position and changes only the size.
    SetBounds(Left(), Top(), 100, 30);
}

// The toolkit has already locked the canvas on the parent's DC, moved to this control.
void TVoGraphicControl::Paint() {
    // A control of zero width or height has nothing to draw, so no paint target is made for it.
    if (Width() <= 0 || Height() <= 0) {
        return;
    }
    TVoPaintTarget target(*Canvas(), Performance(), Width(), Height());
    PaintFont()->Assign(Font());
    PaintBuffer();
    // Flush runs only after PaintBuffer has drawn everything. The target lives for the whole
    // paint.
    target.Flush();
}

void TVoGraphicControl::PaintBuffer() {
    vcl::TCanvas& canvas = *Canvas();
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(GetClientRect());
}

} // namespace vo
