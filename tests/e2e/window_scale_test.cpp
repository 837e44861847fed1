// The real window on a denser screen (VO_SCALE): its description is scaled once when read, so
// the client, every control's place and every font's pixel height are the designed ones times
// the scale, auto-size fits the scaled controls, and the fitted size is the least the window
// can be made. The frame comes from the skin drawn for that scale, so the whole window is the
// designed one times the scale; at 1 it is the reference picture itself, and at 2, halved by a
// box filter, it stays close to it.
#include "tests/e2e/scene.h"

#include "firmware/Unit1.h"
#include "platform/vcl/stdctrls.h"
#include "tests/support/reference_pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kImageSize = 4'409'453;

struct Bounds {
    int left, top, right, bottom;
    bool operator==(const Bounds&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Bounds& b) {
    return os << "(" << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom << ")";
}

std::map<std::string, Bounds> ParseBounds(const std::string& record) {
    std::istringstream in(record);
    std::string tag;
    in >> tag;
    std::map<std::string, Bounds> parts;
    std::string name;
    Bounds b{};
    while (in >> name >> b.left >> b.top >> b.right >> b.bottom) {
        parts[name] = b;
    }
    return parts;
}

enum class PictureCheck : std::uint8_t { SameAsReference, HalvedCloseToReference, SizeOnly };

struct ScaleCase {
    const char* scale; // VO_SCALE
    const char* name;  // the stem of the pictures
    int windowWidth, windowHeight;
    PictureCheck check;
    Bounds client, pane, upgrade, quit, label, bar;
    // Pixel heights of the form's font (the buttons' and labels' parent), the pane's and
    // Label1's own; the designed ones are -10, -13 and -12.
    int formFont, paneFont, labelFont;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

// The window before anything is pressed, in "Aqua" at 96 dpi.
const fs::path kReference = fs::path(VO_REFERENCE_DIR) / "aqua_before.png";
// The same window after an upgrade: a different picture, which the tolerance must tell apart.
const fs::path kOtherPicture = fs::path(VO_REFERENCE_DIR) / "aqua_after.png";

// Text is laid out anew at each size, so glyph edges and a pixel of placement differ; the frame,
// the skin's images and the places of every part must not. Measured: a mean of about 17 levels
// and 8 % of pixels beyond 96 levels; the window after an upgrade is about 30 levels away.
constexpr double kMeanTolerance = 24;
constexpr int kPixelTolerance = 96;
constexpr double kShareTolerance = 0.12;

void ExpectPictureAtScale(const fs::path& picture, const ScaleCase& c) {
    ASSERT_TRUE(fs::exists(picture));
    if (c.check == PictureCheck::SameAsReference) {
        EXPECT_EQ(pictures::CompareWithReference(picture, kReference), "");
        return;
    }
    const std::optional<pictures::Picture> shot = pictures::ReadPng(picture);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->width, c.windowWidth);
    EXPECT_EQ(shot->height, c.windowHeight);
    if (c.check != PictureCheck::HalvedCloseToReference) {
        return;
    }
    // Kept as a reference of its own too, so that a change at twice the scale is seen and looked
    // at.
    EXPECT_EQ(pictures::CompareWithReference(picture,
                                             fs::path(VO_REFERENCE_DIR) /
                                                 ("aqua_before_" + std::string(c.name) + ".png")),
              "");
    const pictures::Picture half = pictures::HalveByBoxFilter(*shot);
    const fs::path halfPath =
        fs::path(VO_ARTIFACT_DIR) / ("e2e_scale_" + std::string(c.name) + "_halved.png");
    EXPECT_TRUE(pictures::WritePng(half, halfPath));
    const std::optional<pictures::Picture> reference = pictures::ReadPng(kReference);
    const std::optional<pictures::Picture> other = pictures::ReadPng(kOtherPicture);
    ASSERT_TRUE(reference.has_value() && other.has_value());
    const auto near = pictures::MeasureDistance(half, *reference, kPixelTolerance);
    const auto far = pictures::MeasureDistance(half, *other, kPixelTolerance);
    ASSERT_TRUE(near.has_value() && far.has_value()) << "the halved window is not 400 x 406";
    EXPECT_LT(near->meanChannelDifference, kMeanTolerance);
    EXPECT_LT(near->shareBeyondTolerance, kShareTolerance);
    EXPECT_GT(far->meanChannelDifference, kMeanTolerance) << "the tolerance tells nothing apart";
}

// The pane's frame is the skin's all round: the ring the platform reserves for an edit's sunken
// edge (2 pixels at 96 dpi, more on a denser screen) is covered by the skin's memo frame, so the
// platform's dark inner edge (black) shows nowhere along its sides. The frame is blended over
// what the platform drew, and the skin's rounded corners let a pixel of it through; corners are
// left out.
void ExpectPaneFramedBySkin(const fs::path& picture, const ScaleCase& c) {
    const std::optional<pictures::Picture> shot = pictures::ReadPng(picture);
    ASSERT_TRUE(shot.has_value());
    const int clientWidth = c.client.right - c.client.left;
    const int clientHeight = c.client.bottom - c.client.top;
    // The skin's frame has sides of one width and a taller caption.
    const int side = (c.windowWidth - clientWidth) / 2;
    const int captionHeight = c.windowHeight - clientHeight - side;
    const int edge = (2 * c.windowWidth + 200) / 400;
    const Bounds pane{c.pane.left + side, c.pane.top + captionHeight, c.pane.right + side,
                      c.pane.bottom + captionHeight};
    int black = 0;
    for (int y = pane.top; y < pane.bottom; ++y) {
        for (int x = pane.left; x < pane.right; ++x) {
            const bool besideX = x < pane.left + edge || x >= pane.right - edge;
            const bool besideY = y < pane.top + edge || y >= pane.bottom - edge;
            if (besideX != besideY &&
                shot->pixels[static_cast<std::size_t>(y) * shot->width + x] == 0x000000) {
                ++black;
            }
        }
    }
    EXPECT_EQ(black, 0) << "black pixels in the pane's " << edge << "-pixel frame " << pane;
}

class WindowScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(WindowScaleTest, TheDescriptionIsScaledOnceAndAutoSizeFitsIt) {
    const ScaleCase& c = GetParam();
    fs::create_directories(VO_ARTIFACT_DIR);
    const fs::path picture =
        fs::path(VO_ARTIFACT_DIR) / ("e2e_scale_" + std::string(c.name) + ".png");
    fs::remove(picture);
    ASSERT_EQ(setenv("VO_SCALE", c.scale, 1), 0);
    Scene scene;
    scene.WriteImage(kImageSize);
    const ChildResult child = scene.Run([&](Driver& d) {
        d.ReportLayout("designed").Shoot(picture);
        d.Then([](Driver& driver) {
            TForm1* form = driver.Form();
            driver.Send("fonts", std::to_string(form->Font()->Height()) + " " +
                                     std::to_string(form->mReceive->Font()->Height()) + " " +
                                     std::to_string(form->Label1->Font()->Height()));
            return true;
        });
        // Larger: the corner found where the scaled frame puts it follows the pointer. (First:
        // a second press where the first one was would be a double click.)
        d.DragFrame(vo::TvoWindowHitTest::qwhtBottomRight, 40, 60).ReportLayout("grown");
        // Smaller than fitted: the window stays at its fitted size.
        d.DragFrame(vo::TvoWindowHitTest::qwhtBottomRight, -150, -150).ReportLayout("shrunk");
        d.PressQuit();
    });
    unsetenv("VO_SCALE");
    EXPECT_EQ(child.Last("error"), "");
    EXPECT_TRUE(child.exited);
    const std::vector<std::string> layouts = child.All("layout");
    ASSERT_EQ(layouts.size(), 3u);
    const auto designed = ParseBounds(layouts[0]);
    EXPECT_EQ(designed.at("client"), c.client);
    EXPECT_EQ(designed.at("pane"), c.pane);
    EXPECT_EQ(designed.at("upgrade"), c.upgrade);
    EXPECT_EQ(designed.at("quit"), c.quit);
    EXPECT_EQ(designed.at("label"), c.label);
    EXPECT_EQ(designed.at("bar"), c.bar);
    EXPECT_EQ(ParseBounds(layouts[2]).at("window"), designed.at("window"));
    const auto& window = designed.at("window");
    const auto grown = ParseBounds(layouts[1]).at("window");
    EXPECT_EQ(grown.left, window.left);
    EXPECT_EQ(grown.top, window.top);
    EXPECT_EQ(grown.right, window.right + 40);
    EXPECT_EQ(grown.bottom, window.bottom + 60);
    EXPECT_EQ(child.Last("fonts"), std::to_string(c.formFont) + " " + std::to_string(c.paneFont) +
                                       " " + std::to_string(c.labelFont));
    EXPECT_EQ(designed.at("window").right - designed.at("window").left, c.windowWidth);
    EXPECT_EQ(designed.at("window").bottom - designed.at("window").top, c.windowHeight);
    ExpectPictureAtScale(picture, c);
    ExpectPaneFramedBySkin(picture, c);
}

const ScaleCase kScales[] = {
    {.scale = "1",
     .name = "1x",
     .windowWidth = 400,
     .windowHeight = 406,
     .check = PictureCheck::SameAsReference,
     .client = {0, 0, 392, 378},
     .pane = {0, 17, 392, 290},
     .upgrade = {0, 297, 184, 338},
     .quit = {207, 297, 391, 338},
     .label = {7, 342, 57, 361},
     .bar = {0, 360, 391, 378},
     .formFont = -10,
     .paneFont = -13,
     .labelFont = -12},
    // Halves round away from zero, at the edges.
    {.scale = "1.5",
     .name = "1_5x",
     .windowWidth = 600,
     .windowHeight = 609,
     .check = PictureCheck::SizeOnly,
     .client = {0, 0, 588, 567},
     .pane = {0, 26, 588, 435},
     .upgrade = {0, 446, 276, 507},
     .quit = {311, 446, 587, 507},
     .label = {11, 513, 86, 542},
     .bar = {0, 540, 587, 567},
     .formFont = -15,
     .paneFont = -20,
     .labelFont = -18},
    {.scale = "2",
     .name = "2x",
     .windowWidth = 800,
     .windowHeight = 812,
     .check = PictureCheck::HalvedCloseToReference,
     .client = {0, 0, 784, 756},
     .pane = {0, 34, 784, 580},
     .upgrade = {0, 594, 368, 676},
     .quit = {414, 594, 782, 676},
     .label = {14, 684, 114, 722},
     .bar = {0, 720, 782, 756},
     .formFont = -20,
     .paneFont = -26,
     .labelFont = -24},
};

INSTANTIATE_TEST_SUITE_P(Scales, WindowScaleTest, ::testing::ValuesIn(kScales),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace e2e
