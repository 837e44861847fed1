// The real window sized as a person sizes it on the headless screen: borders and corners
// dragged, maximized and restored by the caption button and by double clicks on the caption,
// rolled up and down. Each step's window bounds are read back, and at every full size the pane
// takes the room while the buttons, the label and the bar keep their designed margins under it.
#include "tests/e2e/scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

namespace e2e {
namespace {

namespace fs = std::filesystem;
using vo::TvoWindowHitTest;

constexpr std::size_t kImageSize = 4'409'453;
// The caption bar and the bottom border of "Aqua".
constexpr int kRolledHeight = 28;

struct Bounds {
    int left, top, right, bottom;
    bool operator==(const Bounds&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Bounds& b) {
    return os << "(" << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom << ")";
}

// One "layout" record, read back into named rectangles.
struct Layout {
    std::string tag;
    std::map<std::string, Bounds> parts;
};

Layout ParseLayout(const std::string& record) {
    std::istringstream in(record);
    Layout layout;
    in >> layout.tag;
    std::string name;
    Bounds b{};
    while (in >> name >> b.left >> b.top >> b.right >> b.bottom) {
        layout.parts[name] = b;
    }
    return layout;
}

struct Row {
    const char* tag; // a single word: the layout record's first
    std::function<void(Driver&)> act;
    Bounds window;
    bool full; // the client is at least the designed one, so the layout rules apply
};

// The designed places in a client of 392 x 378: the pane above, 7 pixels, the buttons (41 high,
// 23 apart, one pixel short of the right edge), the label, and the bar along the bottom.
void ExpectDesignedMargins(const Layout& l) {
    SCOPED_TRACE(l.tag);
    const Bounds client = l.parts.at("client");
    const int w = client.right;
    const int h = client.bottom;
    EXPECT_EQ(l.parts.at("pane"), (Bounds{0, 17, w, h - 88}));
    const Bounds upgrade = l.parts.at("upgrade");
    const Bounds quit = l.parts.at("quit");
    EXPECT_EQ(upgrade.left, 0);
    EXPECT_EQ(quit.right, w - 1);
    EXPECT_EQ(quit.left - upgrade.right, 23);
    EXPECT_LE(std::abs((upgrade.right - upgrade.left) - (quit.right - quit.left)), 1);
    for (const Bounds& b : {upgrade, quit}) {
        EXPECT_EQ(b.top, h - 81);
        EXPECT_EQ(b.bottom, h - 40);
    }
    EXPECT_EQ(l.parts.at("label"), (Bounds{7, h - 36, 57, h - 17}));
    EXPECT_EQ(l.parts.at("bar"), (Bounds{0, h - 18, w - 1, h}));
}

fs::path Artifact(const std::string& name) {
    return fs::path(VO_ARTIFACT_DIR) / ("e2e_sizing_" + name + ".png");
}

void RunTable(const char* dress, bool emptied, const std::vector<Row>& rows) {
    fs::create_directories(VO_ARTIFACT_DIR);
    Scene scene;
    scene.WriteImage(kImageSize);
    const ChildResult child = scene.Run([&](Driver& d) {
        if (emptied) {
            d.EmptyThemeItem();
        }
        for (const Row& row : rows) {
            row.act(d);
            d.ReportLayout(row.tag).Shoot(Artifact(std::string(dress) + "_" + row.tag));
        }
        d.PressQuit();
    });
    EXPECT_EQ(child.Last("error"), "");
    EXPECT_TRUE(child.exited);
    const std::vector<std::string> records = child.All("layout");
    ASSERT_EQ(records.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Layout layout = ParseLayout(records[i]);
        ASSERT_EQ(layout.tag, rows[i].tag);
        EXPECT_EQ(layout.parts.at("window"), rows[i].window) << "after " << rows[i].tag;
        if (rows[i].full) {
            ExpectDesignedMargins(layout);
        }
    }
}

void Nothing(Driver&) {}

std::function<void(Driver&)> Drag(TvoWindowHitTest part, int dx, int dy) {
    return [=](Driver& d) { d.DragFrame(part, dx, dy); };
}

std::function<void(Driver&)> Press(vo::TVoBorderIcon icon) {
    return [=](Driver& d) { d.ClickFrameButton(icon); };
}

void DoubleClickCaption(Driver& d) {
    d.DoubleClickCaption();
}

// "Aqua" fits the window to 400 x 406 at (380, 116); the headless work area is 1280 x 994.
TEST(WindowSizingTest, TheAquaWindowSizesMaximizesAndRollsUpFromItsDesignedSize) {
    constexpr Bounds kSized{520, 116, 920, 582};
    RunTable(
        "aqua", false,
        {
            {"designed", Nothing, {380, 116, 780, 522}, true},
            {"right_border", Drag(TvoWindowHitTest::qwhtRight, 100, 0), {380, 116, 880, 522}, true},
            {"left_border", Drag(TvoWindowHitTest::qwhtLeft, -50, 0), {330, 116, 880, 522}, true},
            {"corner", Drag(TvoWindowHitTest::qwhtBottomRight, 40, 60), {330, 116, 920, 582}, true},
            // Past the designed width the left edge stops and the right one stays put.
            {"left_border_past_minimum", Drag(TvoWindowHitTest::qwhtLeft, 300, 0), kSized, true},
            {"maximized", Press(vo::qbiMaximize), {0, 0, 1280, 994}, true},
            {"restored", Press(vo::qbiMaximize), kSized, true},
            {"caption_maximized", DoubleClickCaption, {0, 0, 1280, 994}, true},
            {"caption_restored", DoubleClickCaption, kSized, true},
            {"rolled_up", Press(vo::qbiRollup), {520, 116, 920, 116 + kRolledHeight}, false},
            {"unrolled", Press(vo::qbiRollup), kSized, true},
            {"bottom_border_past_minimum",
             Drag(TvoWindowHitTest::qwhtBottom, 0, -200),
             {520, 116, 920, 522},
             true},
        });
}

// With the theme item emptied the frame keeps the platform's look (400 x 405) and does the same;
// maximized, its borders hang off the work area as the platform's do.
TEST(WindowSizingTest, ThePlainWindowSizesMaximizesAndRollsUpFromItsDesignedSize) {
    constexpr Bounds kSized{380, 116, 920, 581};
    constexpr Bounds kMaximized{-4, -4, 1284, 998};
    RunTable(
        "plain", true,
        {
            {"designed", Nothing, {380, 116, 780, 521}, true},
            {"right_border", Drag(TvoWindowHitTest::qwhtRight, 100, 0), {380, 116, 880, 521}, true},
            {"corner", Drag(TvoWindowHitTest::qwhtBottomRight, 40, 60), kSized, true},
            {"maximized", Press(vo::qbiMaximize), kMaximized, true},
            {"restored", Press(vo::qbiMaximize), kSized, true},
            {"caption_maximized", DoubleClickCaption, kMaximized, true},
            {"caption_restored", DoubleClickCaption, kSized, true},
            {"rolled_up", Press(vo::qbiRollup), {380, 116, 920, 143}, false},
            {"unrolled", Press(vo::qbiRollup), kSized, true},
        });
}

} // namespace
} // namespace e2e
