// What the memo tests share: a theme that paints the memo element in one colour per state and
// every scroll part in a colour of its own, the built "Aqua" skin, and a memo standing where the
// upgrade utility's message pane stands, filled with the pane's text.
#pragma once

#include "platform/win/windowing/scroll_bar.h"
#include "tests/controls/scroll_bar_fixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vo::controls_test {

// Defines the memo object "default" (and the scroll object of TScrollTheme); fills the memo
// element with its state's colour.
class TMemoTheme : public TScrollTheme {
    VO_DECLARE_THEME_CLASS(TMemoTheme)
public:
    [[nodiscard]] static std::string GetThemeName() { return "Memo colours"; }

    bool IsMemoDefined(TvoMemoSubclass sc, const std::string& obj) override;
    void MemoDraw(TvoMemoSubclass sc, TCanvas& canvas, const TvoMemoInfo& info,
                  const std::string& obj) override;

    static constexpr vcl::TColor kNormalColor = 0x00D8E8C0;
    static constexpr vcl::TColor kHotColor = 0x00A0F0F0;
    static constexpr vcl::TColor kFocusedColor = 0x00F0C0F0;
    static constexpr vcl::TColor kDisabledColor = 0x00909090;
};

// The themes the memo is tried with.
enum class TMemoLook : std::uint8_t { NoTheme, Aqua, Colours };
[[nodiscard]] std::string LookName(TMemoLook look);

// The held-bar helpers (Release, RunUntil) are the scroll bar tests'.
class MemoTest : public ScrollBarTest {
protected:
    // Makes the look's theme current (none for NoTheme).
    static void UseLook(TMemoLook look);
    // A shown form with a read-only memo where the pane sits, with a vertical scroll bar, the
    // pane's font and the first `lines` lines of its text.
    TVoMemo* NewPane(int lines = 41);
    void SetLines(int count);

    [[nodiscard]] TVoInplaceScrollBar& VertBar() const;
    [[nodiscard]] TVoScrollBar& InnerBar() const { return *VertBar().ScrollBar(); }
    // The edit's own vertical bar, in the form's client coordinates.
    [[nodiscard]] TRect PlatformBarRect() const;
    [[nodiscard]] win::SCROLLINFO EditScrollInfo() const;
    [[nodiscard]] int FirstVisibleLine() const;
    // The distance between two lines of text, read while the first line is at the top.
    [[nodiscard]] int LineHeight() const;

    // The pointer to a point of the inner bar, then the left button down or up.
    void PointAtBar(int x, int y);
    void PressBar(int x, int y);

    // The screen pixels of the memo's client area, row after row, 0x00RRGGBB.
    [[nodiscard]] std::vector<std::uint32_t> ClientPixels() const;
    [[nodiscard]] std::uint32_t ClientPixel(int x, int y) const;
    // The screen pixel at a point of the memo's window (its frame included).
    [[nodiscard]] std::uint32_t WindowPixel(int x, int y) const;
    // The pixel at a screen point as the form shows it.
    [[nodiscard]] std::uint32_t FormPixel(TPoint screen) const;
    // Writes the form to build/artifacts/<name>.png.
    void Snapshot(const std::string& name) const;

    vcl::TForm* m_Form = nullptr;
    TVoMemo* m_Memo = nullptr;
};

// How far the text moved up between two pictures of the same client area: the smallest shift
// that makes every row of `after` equal the row that many pixels further down in `before`, or
// 0 when no shift up to `maxShift` does.
[[nodiscard]] int TextShift(const std::vector<std::uint32_t>& before,
                            const std::vector<std::uint32_t>& after, int width, int maxShift);

} // namespace vo::controls_test
