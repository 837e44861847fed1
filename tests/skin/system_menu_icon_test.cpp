// The system-menu caption button draws the window's icon at small-icon size.
#include "platform/vcl/forms.h"
#include "platform/vcl/testing/testing.h"
#include "platform/win/system/system.h"
#include "skin/rv3/Theme_rv3objects.h"

#include <gtest/gtest.h>

namespace vo {
namespace {

// An opaque colour that drawing should not leave by chance; any pixel that differs from it counts
// as drawn.
constexpr TvoColor kBackground = 0xFF102030;

// Counts the pixels in the half-open area whose colour is not kBackground.
int ChangedPixels(const TvoBitmap& surface, const TRect& area) {
    int changed = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            changed += surface.GetPixel(x, y) != kBackground;
        }
    }
    return changed;
}

TEST(CaptionButtons, SystemMenuButtonDrawsTheWindowIconOnlyForAForm) {
    vcl::testing::UseHeadlessScreen();
    std::unique_ptr<vcl::TForm> form = std::make_unique<vcl::TForm>(nullptr);
    TvoBitmap surface;
    surface.SetSize(40, 40);
    surface.Clear(kBackground);
    // Both button classes go through the same checks; each is owned by a unique_ptr and deleted at
    // the end of its pass.
    for (TRvSkinObject* button : {static_cast<TRvSkinObject*>(new TRvSysButtonSkinObject(nullptr)),
                                  static_cast<TRvSkinObject*>(new TRvSystemButton(nullptr))}) {
        std::unique_ptr<TRvSkinObject> owned(button);
        if (auto* skinButton = dynamic_cast<TRvSysButtonSkinObject*>(button)) {
            skinButton->SetAction(sbaSysMenu);
        } else {
            static_cast<TRvSystemButton*>(button)->SetAction(sbaSysMenu);
        }
        button->SetBoundsRect({10, 12, 30, 30});
        // Without a parent control, nothing is drawn.
        button->Draw(*surface.Canvas(), {0, 0, 0, 0});
        EXPECT_EQ(ChangedPixels(surface, {0, 0, 40, 40}), 0);
        button->SetParentControl(form.get());
        button->Draw(*surface.Canvas(), {0, 0, 0, 0});
        const int width = win::GetSystemMetrics(win::SM_CXSMICON);
        const int height = win::GetSystemMetrics(win::SM_CYSMICON);
        EXPECT_GT(ChangedPixels(surface, {10, 12, 10 + width, 12 + height}), 0);
        // The same count for the whole surface as for the icon area means nothing was drawn
        // outside the small icon at the button's top-left corner.
        EXPECT_EQ(ChangedPixels(surface, {0, 0, 40, 40}),
                  ChangedPixels(surface, {10, 12, 10 + width, 12 + height}));
        // The surface is cleared so that the second class starts from an empty one.
        surface.Clear(kBackground);
    }
}

} // namespace
} // namespace vo
