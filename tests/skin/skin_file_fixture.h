// A small skin for the skin-file theme, shaped like a real one: a "Form" frame with a title and
// caption buttons, a push button, check boxes, an edit, tool, tab and list objects, each part
// painted from a solid image of its own colour so that a test can tell which part drew where.
#pragma once

#include "skin/rv3/Theme_rv3.h"
#include "tests/skin/skin_fixture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vo::testing {

inline constexpr TvoColor kCanvas = 0xFF102030;
inline constexpr TvoColor kTopColour = 0xFF0000C0;
inline constexpr TvoColor kEdgeColour = 0xFF00A000;
inline constexpr TvoColor kTitleActive = 0xFF000080;
inline constexpr TvoColor kTitleInactive = 0xFF909090;
inline constexpr TvoColor kClientColour = 0xFFF0F0E0;
inline constexpr TvoColor kClose = 0xFFC00000;
inline constexpr TvoColor kCloseHot = 0xFFFFFF00;
inline constexpr TvoColor kCloseDown = 0xFFFF8000;
inline constexpr TvoColor kMin = 0xFF404040;
inline constexpr TvoColor kMinActive = 0xFF00C0C0;
inline constexpr TvoColor kMax = 0xFF00FFFF;
inline constexpr TvoColor kRestore = 0xFF00FF80;
// Faces of "Button\Face" by state.
inline constexpr TvoColor kFaceNormal = 0xFF203040;
inline constexpr TvoColor kFaceHot = 0xFF2080F0;
inline constexpr TvoColor kFacePressed = 0xFF104010;
inline constexpr TvoColor kFaceFocused = 0xFFE0A020;
inline constexpr TvoColor kFaceDisabled = 0xFFB0B0B0;
// Check marks: checked by state, unchecked, mixed, radio.
inline constexpr TvoColor kChecked = 0xFF00D000;
inline constexpr TvoColor kCheckedHot = 0xFF60FF60;
inline constexpr TvoColor kCheckedFocused = 0xFF006000;
inline constexpr TvoColor kUnchecked = 0xFFD0D0D0;
inline constexpr TvoColor kMixed = 0xFF8080FF;
inline constexpr TvoColor kRadio = 0xFFFF80FF;
inline constexpr TvoColor kEditFrame = 0xFFE0E0FF;
inline constexpr TvoColor kEditHot = 0xFFA0A0FF;
inline constexpr TvoColor kEditDisabled = 0xFF707070;
inline constexpr TvoColor kToolFace = 0xFF405060;
inline constexpr TvoColor kChevron = 0xFF605040;
inline constexpr TvoColor kPlainFace = 0xFF123456;
inline constexpr TvoColor kTabTop = 0xFFA05000;    // the upper three rows of the tab image
inline constexpr TvoColor kTabBottom = 0xFF0050A0; // its last row
inline constexpr TvoColor kTabLeft = 0xFF300030;
inline constexpr TvoColor kTabRight = 0xFF003030;
inline constexpr TvoColor kListFrame = 0xFF808000;
inline constexpr TvoColor kListItem = 0xFF008080;
inline constexpr TvoColor kListItemFocused = 0xFF00FFFF;

inline constexpr vcl::TColor kAccent = 0x00123456;

// Layout of "Form" as stored (300 x 250): a 24-pixel top bar, 4-pixel edges, a title between a
// 10-pixel left and right corner, caption buttons anchored top-right (close at 272, maximise and
// restore at 250, minimise at 228, each 21 x 20 at top 2) and a system-menu button at (2, 2).
// "DialogFrame" is a second frame with a 10-pixel top, a 4-pixel left edge and its own client.
inline constexpr int kCloseLeft = 272;

[[nodiscard]] std::unique_ptr<TRvSkinSource> MakeThemeSkin();
// The skin as the uncompressed filter writes it.
[[nodiscard]] std::vector<std::uint8_t> ThemeSkinBytes();
// A theme that has loaded the skin from those bytes.
[[nodiscard]] std::unique_ptr<TVoSkinFile> LoadThemeSkin();

// The filter that the theme switches process-wide, put back when the keeper goes.
class TDefaultFilterKeeper {
public:
    TDefaultFilterKeeper() : m_Saved(DefaultFilter()) {}
    ~TDefaultFilterKeeper() { SetDefaultFilter(m_Saved); }
    TDefaultFilterKeeper(const TDefaultFilterKeeper&) = delete;
    TDefaultFilterKeeper& operator=(const TDefaultFilterKeeper&) = delete;

private:
    const TRvSkinFilterClass& m_Saved;
};

[[nodiscard]] std::unique_ptr<TvoBitmap> Surface(int width, int height);

// Records the text requests that reach the base theme's text drawing instead of drawing them.
class TRecordingSkinFile : public TVoSkinFile {
public:
    void DrawThemeText(TCanvas&, const TvoTextInfo& info) override { Texts.push_back(info); }
    std::vector<TvoTextInfo> Texts;
};

} // namespace vo::testing
