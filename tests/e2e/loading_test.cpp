// The image file: the start-up test, and loading it for an upgrade when it is missing, too large,
// short, replaced, or shorter than the previous load.
#include "tests/e2e/scene.h"

#include "firmware/image.h"

#include <gtest/gtest.h>

#include <ostream>

#include <fstream>

namespace e2e {
namespace {

constexpr std::size_t Image_Size = 4'409'453;
constexpr const char* Load_Failed_Pane = "Open files is failed,please repeat the work!\r\n";
const std::string Open_Error_Box = std::string("Open file:") + Image_Name + " error!";

struct StartupCase {
    const char* name;
    std::vector<std::uint8_t> file; // empty: no file at all
    const char* box;
};

void PrintTo(const StartupCase& c, std::ostream* os) {
    *os << c.name;
}

class StartupTest : public ::testing::TestWithParam<StartupCase> {};

TEST_P(StartupTest, RefusesTheImageBeforeTheWindowShows) {
    const StartupCase& c = GetParam();
    Scene scene;
    if (!c.file.empty()) {
        scene.WriteFile(scene.ImagePath(), c.file);
    }

    const ChildResult child = scene.Run([](Driver& d) { d.AnswerBox(); });

    EXPECT_TRUE(child.exited);
    EXPECT_EQ(child.exitCode, 0);
    EXPECT_EQ(child.All("box"), std::vector<std::string>{c.box});
    // Only the box itself was on the screen.
    ASSERT_FALSE(child.All("visible").empty());
    EXPECT_EQ(child.Last("visible").find("Zarv M640"), std::string::npos) << child.Last("visible");
    EXPECT_TRUE(child.All("created").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Loading, StartupTest,
    ::testing::Values(StartupCase{"NoImageFile", {}, "Read M640-ZARV-PH-Z103-0-V4_8_0.bin Failed"},
                      StartupCase{"WrongImageFile", {200, 1, 2, 3}, "BIN files Error"}),
    [](const auto& info) { return std::string(info.param.name); });

// Loading that fails stops the upgrade before the port search: a phone is present and untouched.
struct LoadFailureCase {
    const char* name;
    // Changes the image file after the start-up test has passed.
    void (*change)(Scene&);
    std::string box;
};

void PrintTo(const LoadFailureCase& c, std::ostream* os) {
    *os << c.name;
}

void Remove_Image(Scene& scene) {
    std::filesystem::remove(scene.ImagePath());
}

// Zero bytes change neither sum, so this passes the start-up test and is one byte over 16 MiB.
void Grow_Image_Past_Buffer(Scene& scene) {
    std::filesystem::resize_file(scene.ImagePath(), 16 * 1024 * 1024 + 1);
}

// A sysfs attribute reports a size of a page but reads back far fewer bytes.
void Shorten_Read(Scene& scene) {
    std::filesystem::remove(scene.ImagePath());
    std::filesystem::create_symlink("/sys/kernel/mm/transparent_hugepage/enabled",
                                    scene.ImagePath());
}

void Replace_With_Failing_Image(Scene& scene) {
    auto bytes = PassingImage(Image_Size, 1);
    bytes[0] ^= 0x80; // moves one byte across 128: the test value changes
    scene.WriteFile(scene.ImagePath(), bytes);
}

class LoadFailureTest : public ::testing::TestWithParam<LoadFailureCase> {};

TEST_P(LoadFailureTest, StopsBeforeThePortSearchAndLeavesUpgradeDisabled) {
    const LoadFailureCase& c = GetParam();
    if (c.change == &Shorten_Read &&
        !std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled")) {
        GTEST_SKIP() << "no sysfs attribute to read short from";
    }
    Scene scene;
    scene.WriteImage(Image_Size);
    auto options = scene.LoaderOptions(5);
    options.regionalCode = 7;
    scene.AddLoader(options);
    const auto change = c.change;

    const ChildResult child = scene.Run([&scene, change](Driver& d) {
        d.Then([&scene, change](Driver& dd) {
             if (dd.Form() == nullptr) {
                 return false;
             }
             change(scene);
             return true;
         })
            .PressUpgrade()
            .AnswerBox()
            .WaitPane(Load_Failed_Pane)
            .Then([](Driver& dd) {
                // The buffer of a fresh process is all zero until something is read into it.
                dd.Send("buffer-touched",
                        Image_Buffer[0] != 0 || Image_Buffer[4000] != 0 ? "1" : "0");
                return true;
            })
            .ReportState()
            .PressQuit();
    });

    EXPECT_TRUE(child.exited);
    EXPECT_EQ(child.exitCode, 0);
    EXPECT_EQ(child.All("box"), std::vector<std::string>{c.box});
    EXPECT_EQ(child.Last("pane"), Load_Failed_Pane);
    EXPECT_EQ(child.Last("upgrade-enabled"), "0");
    if (c.change == &Grow_Image_Past_Buffer) {
        EXPECT_EQ(child.Last("buffer-touched"), "0");
    }
    EXPECT_EQ(scene.Outcome().syncCycles, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Loading, LoadFailureTest,
    ::testing::Values(LoadFailureCase{"FileGone", &Remove_Image, Open_Error_Box},
                      LoadFailureCase{"LargerThanBuffer", &Grow_Image_Past_Buffer, Open_Error_Box},
                      LoadFailureCase{"ShortRead", &Shorten_Read,
                                      std::string("Read file:") + Image_Name + " error!"},
                      LoadFailureCase{"ReplacedByFailingImage", &Replace_With_Failing_Image,
                                      "BIN files Error"}),
    [](const auto& info) { return std::string(info.param.name); });

// An odd-length image loaded after a longer one: its checksum must not pick up the old image's
// byte that lies just past its end.
TEST(LoadingTest, OddImageAfterALongerLoadKeepsItsChecksum) {
    constexpr std::size_t oddSize = Image_Size; // odd
    Scene scene;
    std::uint64_t seed = 1;
    while (PassingImage(oddSize + 1, seed)[oddSize] == 0) {
        ++seed;
    }
    const auto longer = scene.WriteImage(oddSize + 1, seed);
    const auto shorter = PassingImage(oddSize, 2);
    // Each double ends its session after one upgrade; the second upgrade finds the next port.
    auto first = scene.LoaderOptions(5);
    first.regionalCode = 7;
    auto second = scene.LoaderOptions(6);
    second.regionalCode = 7;
    scene.AddLoader(first);
    scene.AddLoader(second);

    const ChildResult child = scene.Run([&scene, &shorter](Driver& d) {
        d.PressUpgrade().AnswerBox().Then([&scene, &shorter](Driver&) {
            scene.WriteFile(scene.ImagePath(), shorter);
            return true;
        });
        d.WaitMs(500).PressUpgrade().AnswerBox().PressQuit();
    });

    EXPECT_EQ(child.exitCode, 0);
    EXPECT_EQ(child.All("box"), (std::vector<std::string>{"Upgrade Complete.          ",
                                                          "Upgrade Complete.          "}));
    EXPECT_TRUE(scene.Outcome(0).image == longer);
    EXPECT_TRUE(scene.Outcome(1).image == shorter);
    EXPECT_TRUE(scene.Outcome(1).checksumGood);
}

} // namespace
} // namespace e2e
