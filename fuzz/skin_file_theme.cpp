// Offers arbitrary bytes to the skin-file theme as a stream of a stored theme: the stream check,
// loading with the element table built from whatever object tree the bytes hold, and then every
// window operation and a few element drawings on a small canvas, before and after a hue shift, and
// again once the skin is reduced to a screen of 1.5 as if it were drawn for 2.
#include "platform/vcl/streams.h"
#include "platform/vcl/sysutils.h"
#include "platform/win/gdi/objects.h"
#include "skin/rv3/Theme_rv3.h"

#include <cstdint>

namespace {

void Exercise(vo::TVoSkinFile& theme, vo::TvoBitmap& surface) {
    using namespace vo;
    TCanvas& canvas = *surface.Canvas();
    const TvoWindowButtons buttons{qwbSysMenu, qwbClose, qwbMaxRestore, qwbMin};
    const TvoWindowInfo info = WindowInfo({0, 0, 64, 48}, TvoWindowDrawStates{qwdsActive}, buttons,
                                          NullRect, "Caption", true);
    for (TvoWindowSubclass sc : {qwscStandard, qwscToolWindow, qwscMessage}) {
        static_cast<void>(theme.WindowGetClientRect(sc, info.Rect, "default"));
        const TRect title = theme.WindowGetTitleRect(sc, info, "default");
        if (win::HRGN region = theme.WindowGetRegion(sc, info.Rect, "default")) {
            win::DeleteObject(reinterpret_cast<win::HGDIOBJ>(region));
        }
        for (int y = 0; y < 48; y += 11) {
            static_cast<void>(theme.WindowGetHitTest(sc, info, y, y, "default"));
        }
        theme.WindowDraw(sc, canvas, info, "default");
        theme.WindowDrawText(sc, canvas, info, title, "Form");
        for (TvoWindowButtonClass button : {qwbSysMenu, qwbClose, qwbMaxRestore, qwbMin}) {
            const TRect r = theme.WindowGetButtonRect(sc, info, button, "default");
            theme.WindowDrawButton(sc, canvas, WindowButtonInfo(r, button, qwbdsHot, nullptr),
                                   "default");
        }
        theme.WindowDrawClient(sc, canvas, {4, 20, 60, 44}, "default");
    }
    theme.ButtonDraw(qbscButton, canvas, ButtonInfo({2, 2, 40, 20}, qbdsFocusedHot), "default");
    theme.CheckDraw(qcscCheckBox, canvas, CheckInfo({2, 2, 30, 30}, qcdsMixedHot), "default");
    theme.MemoDraw(qmscMemo, canvas, MemoInfo({0, 0, 64, 48}, qmdsDisabled), "default");
    theme.TabDrawItem(qtscTab, canvas, TabItemInfo({4, 4, 24, 44}, qtisLeftFirst, qtidsActive),
                      "default");
    theme.ToolDrawItem(qtscToolBar, canvas,
                       ToolItemInfo({4, 4, 28, 28}, qticComboDropDown, mtidsHot), "default");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vcl::TMemoryStream input;
    input.WriteBuffer(data, static_cast<std::int64_t>(size));
    input.SetPosition(0);
    static_cast<void>(vo::TVoSkinFile::CheckStream(input));
    input.SetPosition(0);
    vo::TVoSkinFile theme;
    try {
        if (!theme.LoadFromStream(input)) {
            return 0;
        }
    } catch (const vcl::Exception&) {
        return 0;
    }
    vo::TvoBitmap surface;
    surface.SetSize(64, 48);
    Exercise(theme, surface);
    theme.ChangeThemeHueAndBrightness(40, -20);
    Exercise(theme, surface);
    theme.ReduceToScreen({.numerator = 144, .denominator = 192});
    Exercise(theme, surface);
    return 0;
}
