// What the scroll bar tests share: a theme that paints every scroll part in a colour of its own
// per class and state, a bar on a shown form, the pointer driven over it, and a loop that runs
// the application's messages until a condition holds.
#pragma once

#include "tests/controls/controls_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace vo::controls_test {

// Defines the scroll object "default"; paints buttons and thumbs in ButtonColor(class, state)
// and the track in TrackColor(class).
class TScrollTheme : public TvoTheme {
    VO_DECLARE_THEME_CLASS(TScrollTheme)
public:
    [[nodiscard]] static std::string GetThemeName() { return "Scroll colours"; }

    bool IsScrollDefined(TvoScrollSubclass sc, const std::string& obj) override;
    bool IsScrollTransparent(TvoScrollSubclass sc, const std::string& obj) override;
    void ScrollDrawButton(TvoScrollSubclass sc, TCanvas& canvas, const TvoScrollButtonInfo& info,
                          const std::string& obj) override;
    void ScrollDrawArea(TvoScrollSubclass sc, TCanvas& canvas, const TvoScrollAreaInfo& info,
                        const std::string& obj) override;

    [[nodiscard]] static vcl::TColor ButtonColor(TvoScrollButtonClass kind,
                                                 TvoScrollButtonDrawState state);
    [[nodiscard]] static vcl::TColor TrackColor(TvoScrollAreaClass kind);

    bool Transparent = false;
};

// One scroll step as OnScroll saw it.
struct TScrollStep {
    TVoScrollCode code;
    int pos;
    bool operator==(const TScrollStep&) const = default;
};

class ScrollBarTest : public HeadlessTest {
protected:
    // A bar at (10, 10) of that size on a fresh form, recording its steps into Steps.
    TVoScrollBar* NewBar(TVoScrollOrientation orientation, int width, int height);
    // The pointer to a client point of the bar (moving there), then the left button down or up.
    void PointAt(int x, int y);
    void Press(int x, int y);
    void Release();
    // Runs the application's messages until `done` answers true; false when it never did
    // within a few seconds. A timer of its own keeps the loop from waiting for nothing.
    bool RunUntil(const std::function<bool()>& done);
    // Runs the application's messages for that many ticks of a 20 ms timer.
    void RunTicks(int ticks);
    // Writes the form to build/artifacts/<name>.png.
    void Snapshot(const std::string& name);
    [[nodiscard]] std::uint32_t BarPixel(int x, int y) const { return PixelAt(*m_Bar, x, y); }

    std::vector<TScrollStep> Steps;

private:
    vcl::TForm* m_Form = nullptr;
    TVoScrollBar* m_Bar = nullptr;
};

} // namespace vo::controls_test
