// The image file: the start-up test, and loading it for an upgrade when it is missing, too large,
// short, replaced, not a regular file, or shorter than the previous load.
#include "tests/e2e/scene.h"

#include "firmware/image.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sys/stat.h>

namespace e2e {
namespace {

constexpr std::size_t kImageSize = 4'409'453;
constexpr const char* kLoadFailedPane = "Open files is failed,please repeat the work!\r\n";
constexpr const char* kCompleteBox = "Upgrade Complete.          ";
const std::string kStartupOpenBox = std::string("Read ") + kImageName + " Failed";
const std::string kOpenErrorBox = std::string("Open file:") + kImageName + " error!";

// Ways of putting something under the image's name; false when it could not be done.
bool NoFile(Scene&) {
    return true;
}

bool WrongImage(Scene& scene) {
    scene.WriteFile(scene.ImagePath(), {200, 1, 2, 3});
    return true;
}

// A device never reaches the end of its bytes.
bool LinkToDevice(Scene& scene) {
    std::filesystem::remove(scene.ImagePath());
    std::filesystem::create_symlink("/dev/zero", scene.ImagePath());
    return true;
}

// Opening a pipe for reading waits for a writer that never comes.
bool Pipe(Scene& scene) {
    std::filesystem::remove(scene.ImagePath());
    return ::mkfifo(scene.ImagePath().c_str(), 0600) == 0;
}

bool RemoveImage(Scene& scene) {
    return std::filesystem::remove(scene.ImagePath());
}

// Zero bytes change neither sum, so this passes the start-up test and is one byte over 16 MiB.
bool GrowImagePastBuffer(Scene& scene) {
    std::filesystem::resize_file(scene.ImagePath(), 16 * 1024 * 1024 + 1);
    return true;
}

// A sysfs attribute reports a size of a page but reads back far fewer bytes.
bool ShortenRead(Scene& scene) {
    std::filesystem::remove(scene.ImagePath());
    std::filesystem::create_symlink("/sys/kernel/mm/transparent_hugepage/enabled",
                                    scene.ImagePath());
    return true;
}

bool ReplaceWithFailingImage(Scene& scene) {
    auto bytes = PassingImage(kImageSize, 1);
    bytes[0] ^= 0x80; // moves one byte across 128: the test value changes
    scene.WriteFile(scene.ImagePath(), bytes);
    return true;
}

struct StartupCase {
    const char* name;
    bool (*make)(Scene&);
    std::string box;
    // What the pane says behind the box about the path, after the working folder; empty when the
    // file was there and failed the test, and the window never shows.
    std::string paneEnd;
};

void PrintTo(const StartupCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr const char* kNamingAdvice =
    "To use another image, start the utility with its path (m640-upgrade /path/to/image.bin), or "
    "open the image with \"M640 Firmware Upgrade\" from the file manager.";

// The pane line for an image looked for at `path` and the advice after it.
std::string NotFoundPane(const std::filesystem::path& path, const std::string& what) {
    return "The image was looked for at " + path.string() + ": " + what + "\r\n" + kNamingAdvice +
           "\r\n";
}

class StartupTest : public ::testing::TestWithParam<StartupCase> {};

TEST_P(StartupTest, RefusesTheImageWithABoxAndEndsTheProcess) {
    const StartupCase& c = GetParam();
    Scene scene;
    ASSERT_TRUE(c.make(scene));
    const auto stderrFile = scene.CaptureChildStderr();

    const ChildResult child = scene.Run([](Driver& d) { d.AnswerBox(); });

    EXPECT_TRUE(child.exited);
    EXPECT_EQ(child.exitCode, 0);
    EXPECT_EQ(child.All("box"), std::vector<std::string>{c.box});
    ASSERT_FALSE(child.All("visible").empty());
    EXPECT_TRUE(child.All("created").empty());
    const std::string visible = child.Last("visible");
    if (c.paneEnd.empty()) {
        // Only the box itself was on the screen.
        EXPECT_EQ(visible.find("Zarv M640"), std::string::npos) << visible;
        return;
    }
    // The box names no folder: the window behind it says where the image was looked for.
    EXPECT_NE(visible.find("Zarv M640"), std::string::npos) << visible;
    const std::string pane = NotFoundPane(scene.ImagePath(), c.paneEnd);
    EXPECT_EQ(child.Last("pane"), pane);
    std::ifstream err(stderrFile);
    const std::string said{std::istreambuf_iterator<char>(err), {}};
    EXPECT_NE(said.find("m640-upgrade: The image was looked for at " + scene.ImagePath().string()),
              std::string::npos)
        << said;
}

INSTANTIATE_TEST_SUITE_P(
    Loading, StartupTest,
    ::testing::Values(StartupCase{"NoImageFile", &NoFile, kStartupOpenBox, "no such file."},
                      StartupCase{"WrongImageFile", &WrongImage, "BIN files Error", ""},
                      StartupCase{"LinkToDevice", &LinkToDevice, kStartupOpenBox,
                                  "that is not a regular file."},
                      StartupCase{"Pipe", &Pipe, kStartupOpenBox, "that is not a regular file."}),
    [](const auto& info) { return std::string(info.param.name); });

// The image named as on the command line, from a working folder that holds no image: any name
// and any folder are taken, and what is not a readable file is told with its full path.
struct NamedImageCase {
    const char* name;
    // Makes what the image's name stands for under `folder`; returns the name as given.
    std::string (*make)(Scene&, const std::filesystem::path& folder);
    std::string paneEnd; // empty: the image is found and the window upgrades with it
};

void PrintTo(const NamedImageCase& c, std::ostream* os) {
    *os << c.name;
}

std::string NamedPassingImage(Scene& scene, const std::filesystem::path& folder) {
    scene.WriteFile(folder / "phone firmware.img", PassingImage(kImageSize, 3));
    return (folder / "phone firmware.img").string();
}

std::string NamedMissingFile(Scene&, const std::filesystem::path& folder) {
    return (folder / "M640.bin").string();
}

std::string NamedFolder(Scene&, const std::filesystem::path& folder) {
    return folder.string();
}

std::string NamedDevice(Scene&, const std::filesystem::path&) {
    return "/dev/zero";
}

class NamedImageTest : public ::testing::TestWithParam<NamedImageCase> {};

TEST_P(NamedImageTest, IsLookedForWhereItIsNamed) {
    const NamedImageCase& c = GetParam();
    Scene scene;
    // The working folder holds no image under the fixed name.
    const std::filesystem::path folder = scene.WorkDir() / "images";
    std::filesystem::create_directories(folder);
    const std::string named = c.make(scene, folder);
    auto options = scene.LoaderOptions(5);
    options.regionalCode = 7;
    scene.AddLoader(options);

    const bool found = c.paneEnd.empty();
    const ChildResult child = scene.Run([&named, found](Driver& d) {
        d.NameImage(named);
        // A refused image ends the process at its box; a found one is upgraded.
        if (found) {
            d.PressUpgrade().AnswerBox().PressQuit();
        } else {
            d.AnswerBox();
        }
    });

    EXPECT_TRUE(child.exited);
    EXPECT_EQ(child.exitCode, 0);
    if (c.paneEnd.empty()) {
        EXPECT_EQ(child.All("box"), std::vector<std::string>{kCompleteBox});
        EXPECT_TRUE(scene.Outcome().Complete());
        EXPECT_TRUE(scene.Outcome().image == PassingImage(kImageSize, 3));
        return;
    }
    EXPECT_EQ(child.All("box"), std::vector<std::string>{"Read " + named + " Failed"});
    EXPECT_TRUE(child.All("created").empty());
    EXPECT_EQ(child.Last("pane"), NotFoundPane(named, c.paneEnd));
    EXPECT_EQ(scene.Outcome().syncCycles, 0u) << "the phone was touched";
}

INSTANTIATE_TEST_SUITE_P(
    Loading, NamedImageTest,
    ::testing::Values(NamedImageCase{"Found", &NamedPassingImage, ""},
                      NamedImageCase{"NotFound", &NamedMissingFile, "no such file."},
                      NamedImageCase{"Folder", &NamedFolder,
                                     "that is a folder, not an image file."},
                      NamedImageCase{"Device", &NamedDevice, "that is not a regular file."}),
    [](const auto& info) { return std::string(info.param.name); });

// Loading that fails stops the upgrade before the port search: a phone is present and untouched,
// and once the file is put right a second press upgrades it.
struct LoadFailureCase {
    const char* name;
    // Changes the image file after the start-up test has passed.
    bool (*change)(Scene&);
    std::string box;
    std::optional<std::int32_t> sizeAfter; // Image_Size after the failure, where it is known
};

void PrintTo(const LoadFailureCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadFailureTest : public ::testing::TestWithParam<LoadFailureCase> {};

TEST_P(LoadFailureTest, StopsBeforeThePortSearchAndASecondPressWorksOnceTheFileIsRight) {
    const LoadFailureCase& c = GetParam();
    if (c.change == &ShortenRead &&
        !std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled")) {
        GTEST_SKIP() << "no sysfs attribute to read short from";
    }
    Scene scene;
    const auto image = scene.WriteImage(kImageSize);
    auto options = scene.LoaderOptions(5);
    options.regionalCode = 7;
    scene.AddLoader(options);
    const auto change = c.change;

    const ChildResult child = scene.Run([&scene, change](Driver& d) {
        d.Then([&scene, change](Driver& dd) {
             if (dd.Form() == nullptr) {
                 return false;
             }
             if (!change(scene)) {
                 dd.Send("error", "cannot change the image file");
             }
             return true;
         })
            .PressUpgrade()
            .AnswerBox()
            .WaitPane(kLoadFailedPane)
            .Then([](Driver& dd) {
                // The buffer of a fresh process is all zero until something is read into it.
                dd.Send("buffer-touched",
                        Image_Buffer[0] != 0 || Image_Buffer[4000] != 0 ? "1" : "0");
                dd.Send("image-size", std::to_string(Image_Size));
                return true;
            })
            .ReportState()
            .Then([&scene](Driver&) {
                scene.WriteImage(kImageSize);
                return true;
            })
            .PressUpgrade()
            .AnswerBox()
            .PressQuit();
    });

    EXPECT_TRUE(child.exited);
    EXPECT_EQ(child.exitCode, 0);
    EXPECT_EQ(child.All("box"), (std::vector<std::string>{c.box, kCompleteBox}));
    const auto panes = child.All("pane");
    EXPECT_NE(std::find(panes.begin(), panes.end(), kLoadFailedPane), panes.end());
    EXPECT_EQ(child.All("upgrade-enabled"), std::vector<std::string>{"1"});
    if (c.change == &GrowImagePastBuffer) {
        EXPECT_EQ(child.Last("buffer-touched"), "0");
    }
    if (c.sizeAfter) {
        EXPECT_EQ(child.Last("image-size"), std::to_string(*c.sizeAfter));
    }
    // One search, by the second press; the phone got the whole image.
    const loaderdouble::Outcome& phone = scene.Outcome();
    EXPECT_EQ(phone.syncCycles, 50u);
    EXPECT_TRUE(phone.Complete());
    EXPECT_TRUE(phone.image == image);
}

INSTANTIATE_TEST_SUITE_P(
    Loading, LoadFailureTest,
    ::testing::Values(LoadFailureCase{"FileGone", &RemoveImage, kOpenErrorBox, 0},
                      LoadFailureCase{"LargerThanBuffer", &GrowImagePastBuffer, kOpenErrorBox, 0},
                      LoadFailureCase{"ShortRead", &ShortenRead,
                                      std::string("Read file:") + kImageName + " error!",
                                      std::nullopt},
                      LoadFailureCase{"ReplacedByFailingImage", &ReplaceWithFailingImage,
                                      "BIN files Error", static_cast<std::int32_t>(kImageSize)},
                      LoadFailureCase{"ReplacedByLinkToDevice", &LinkToDevice, kOpenErrorBox, 0},
                      LoadFailureCase{"ReplacedByPipe", &Pipe, kOpenErrorBox, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// An odd-length image loaded after a longer one: its checksum must not pick up the old image's
// byte that lies just past its end.
TEST(LoadingTest, OddImageAfterALongerLoadKeepsItsChecksum) {
    constexpr std::size_t kOddSize = kImageSize; // odd
    Scene scene;
    std::uint64_t seed = 1;
    while (PassingImage(kOddSize + 1, seed)[kOddSize] == 0) {
        ++seed;
    }
    const auto longer = scene.WriteImage(kOddSize + 1, seed);
    const auto shorter = PassingImage(kOddSize, 2);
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
