// TVoGraphicControl, the windowless base of the skinned controls: painted on its parent through
// one of the three buffering modes, with hover tracking and a theme binding.
#pragma once

#include "skin/controls/skinned_base.h"

namespace vo {

class TVoGraphicControl : public TVoSkinnedBase<vcl::TGraphicControl> {
    VCL_DECLARE_CLASS(TVoGraphicControl)
public:
    explicit TVoGraphicControl(vcl::TComponent* owner);

protected:
    void Paint() override;
    // The whole control; fills the client rectangle with the colour by default.
    virtual void PaintBuffer();

    [[nodiscard]] vcl::TCanvas* PaintCanvas() const { return Canvas(); }
};

} // namespace vo
