// The skin compiler takes the built skin apart and puts it together again byte for byte, and
// builds it with every filter into skins that load the same.
#include "tests/tools/aqua_skin/aqua_skin_fixture.h"

#include "tools/skin-compiler/compiler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace aqua_test {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty vector.
std::vector<char> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AquaSkinRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps the folder apart from other test processes running at once, and
        // remove_all clears anything left from an earlier run with the same id.
        m_Dir = fs::temp_directory_path() / ("aqua_round_trip_" + std::to_string(::getpid()));
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }

    // Any text on the compiler's error stream fails the test, even when the returned status is 0.
    int Run(const std::vector<std::string>& args) {
        std::ostringstream errors;
        const int status = skin_compiler::RunCompiler(args, errors);
        EXPECT_EQ(errors.str(), "");
        return status;
    }

    fs::path m_Dir;
};

TEST_F(AquaSkinRoundTrip, UnpackThenBuildGivesTheSameBytes) {
    const fs::path folder = m_Dir / "unpacked";
    const fs::path rebuilt = m_Dir / "Aqua.mskn";
    ASSERT_EQ(Run({"unpack", VO_AQUA_SKIN, folder.string()}), 0);
    ASSERT_EQ(Run({"build", folder.string(), rebuilt.string()}), 0);
    // Unpacking the built skin and building the folder again as .mskn must reproduce the original
    // file exactly.
    EXPECT_EQ(Bytes(rebuilt), Bytes(VO_AQUA_SKIN));
}

TEST_F(AquaSkinRoundTrip, EveryFilterBuildsASkinThatLoadsTheSameTree) {
    const fs::path folder = m_Dir / "unpacked";
    ASSERT_EQ(Run({"unpack", VO_AQUA_SKIN, folder.string()}), 0);
    const auto original = LoadAquaSkin();
    for (const char* extension : {"uskn", "dskn", "xskn", "mskn"}) {
        SCOPED_TRACE(extension);
        const fs::path file = m_Dir / (std::string("Aqua.") + extension);
        // Each extension is built from the same unpacked folder into its own file, which is then
        // loaded into a fresh source with a null owner.
        ASSERT_EQ(Run({"build", folder.string(), file.string()}), 0);
        vo::TRvSkinSource loaded(nullptr);
        loaded.LoadFromFile(file.string());
        // Only the top-level object count, the image count, and each image's name and two flags
        // are compared against the original.
        ASSERT_EQ(loaded.GetCount(), original->GetCount());
        ASSERT_EQ(loaded.Bitmaps().Count(), original->Bitmaps().Count());
        for (int i = 0; i < loaded.Bitmaps().Count(); ++i) {
            // Readers of the other filters derive the flags from the pixels.
            const vo::TvoBitmap& a = *loaded.Bitmaps().GetImage(i);
            const vo::TvoBitmap& b = *original->Bitmaps().GetImage(i);
            EXPECT_EQ(a.Name(), b.Name());
            EXPECT_EQ(a.Transparent(), b.Transparent()) << a.Name();
            EXPECT_EQ(a.AlphaBlend(), b.AlphaBlend()) << a.Name();
        }
    }
}

} // namespace
} // namespace aqua_test
