// The loader double against a scripted host: complete upgrades, its options, and every fault.
#include "firmware/boot_loader_protocol.h"
#include "platform/win/error.h"
#include "tests/support/loader_fixture.h"
#include "tests/support/scripted_host.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace serialtest {
namespace {

using loaderdouble::FaultKind;
using loaderdouble::Step;
using namespace std::chrono_literals;

// Drives the loader double from a ScriptedHost on kPort. StartLoader starts the double with the
// chosen options, and m_Loader->Wait returns the outcome once the host has closed or Stop has been
// called. Upgrade plays the host side in protocol order: fifty sync cycles, reading and checking
// the regional code, erase, the image with its checksum, setting code 7, and finish. It stops at
// the first failed step, and the host's FirstDeviation then tells where that happened and what it
// saw. Each fault case injects one configured fault. Other tests cover keep-alives, stale bytes,
// appearing and disappearing, written files, per-block turnaround stamps, line-rate pacing, and
// the standalone program's exit status. RandomImage seeds mt19937, so the same size and seed
// always give the same bytes, each the low byte of one generator output.
std::vector<std::uint8_t> RandomImage(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> image(size);
    for (auto& byte : image) {
        byte = static_cast<std::uint8_t>(random());
    }
    return image;
}

// The whole exchange of one upgrade; stops at the first step that goes wrong.
bool Upgrade(ScriptedHost& host, const std::vector<std::uint8_t>& image,
             std::uint8_t expectedCode = 0) {
    // Fifty cycles, which the outcome later reports as syncCycles 50.
    for (int i = 0; i < 50; ++i) {
        if (!host.Sync()) {
            return false;
        }
    }
    const auto code = host.ReadCode();
    // A missing code, or one that differs from expectedCode, ends the upgrade before any erase.
    if (!code || *code != expectedCode) {
        return false;
    }
    // && short-circuits, so no step after a failed one is attempted. The code written is always 7.
    return host.Erase(static_cast<std::uint32_t>(image.size())) && host.SendImage(image) &&
           host.SetCode(7) && host.Finish();
}

class LoaderDoubleTest : public LoaderTest {};

TEST_F(LoaderDoubleTest, ReceivesAnUpgradeByteForByte) {
    // The sizes cover an empty image, a single byte, and 3999 to 4001 around 4000. Each size is
    // also its own seed.
    for (const std::size_t size : {0, 1, 3999, 4000, 4001, 100'000}) {
        SCOPED_TRACE(size);
        auto options = DefaultOptions();
        options.regionalCode = 0x21;
        StartLoader(options);
        const auto image = RandomImage(size, static_cast<unsigned>(size));
        {
            ScriptedHost host(kPort);
            ASSERT_TRUE(host.IsOpen()) << host.OpenError();
            EXPECT_TRUE(Upgrade(host, image, 0x21))
                << (host.FirstDeviation() ? host.FirstDeviation()->stage : "");
        }
        const auto outcome = m_Loader->Wait();
        EXPECT_EQ(outcome.syncCycles, 50u);
        EXPECT_EQ(outcome.eraseLength, size);
        EXPECT_EQ(outcome.image, image);
        EXPECT_TRUE(outcome.checksumGood);
        EXPECT_EQ(outcome.codeSet, 7);
        EXPECT_TRUE(outcome.Complete());
        // After a complete run, the double has removed its link path.
        EXPECT_FALSE(std::filesystem::exists(m_Loader->LinkPath()));
    }
}

TEST_F(LoaderDoubleTest, AWrongChecksumGetsABadVerdict) {
    for (const std::size_t size : {3, 8000}) {
        StartLoader(DefaultOptions());
        const auto image = RandomImage(size, 9);
        auto checksum = TransferChecksum(image);
        // Flips one bit in the checksum's second byte. The exchange starts at Erase, with no
        // synchronisation.
        checksum[1] ^= 0x40;
        ScriptedHost host(kPort);
        ASSERT_TRUE(host.Erase(static_cast<std::uint32_t>(size)));
        EXPECT_FALSE(host.SendImage(image, checksum));
        ASSERT_TRUE(host.FirstDeviation());
        EXPECT_EQ(host.FirstDeviation()->got, loaderdouble::kChecksumBad);
        // Its result is ignored. The call only ends the exchange so that Wait can return.
        host.Finish();
        const auto outcome = m_Loader->Wait();
        // The image arrived in full, but the verdict was bad, so the upgrade is not complete.
        EXPECT_TRUE(outcome.transferred);
        EXPECT_FALSE(outcome.checksumGood);
        EXPECT_FALSE(outcome.Complete());
    }
}

TEST_F(LoaderDoubleTest, TheChecksumOfAnOddImagePairsTheLastByteWithZero) {
    const std::vector<std::uint8_t> image{0x01, 0x02, 0x03};
    // The image forms the pairs (01, 02) and (03, 00). The loader accepting the same two bytes
    // from the host shows that both sides pad the odd byte the same way.
    EXPECT_EQ(TransferChecksum(image), (std::array<std::uint8_t, 2>{0x02, 0x02}));
    StartLoader(DefaultOptions());
    ScriptedHost host(kPort);
    ASSERT_TRUE(host.Erase(3));
    EXPECT_TRUE(host.SendImage(image, std::array<std::uint8_t, 2>{0x02, 0x02}));
}

// One injected fault: which step, what kind, and on which occurrence of that step. It is listed
// together with what the host should report. An error of 0 means no read error is expected.
struct FaultCase {
    const char* name;
    loaderdouble::Fault fault;
    const char* stage;               // where the host notices
    std::optional<std::uint8_t> got; // what it sees there
    win::DWORD error;                // the read's error, for a hang-up
};

TEST_F(LoaderDoubleTest, EachFaultIsTheFaultItNames) {
    // The host notices a wrong progress byte during erase. The same goes for a silent erase end.
    const FaultCase cases[] = {
        {"echo silent", {Step::Echo, FaultKind::Silence, 1}, "echo", std::nullopt, 0},
        {"third echo wrong", {Step::Echo, FaultKind::WrongByte, 3}, "echo", 'Y', 0},
        {"confirm wrong", {Step::Confirm, FaultKind::WrongByte, 1}, "confirm", 0x5D, 0},
        {"sync ack silent", {Step::SyncAck, FaultKind::Silence, 50}, "sync-ack", std::nullopt, 0},
        {"code wrong", {Step::Code, FaultKind::WrongByte, 1}, "code", std::nullopt, 0},
        {"progress wrong", {Step::Progress, FaultKind::WrongByte, 2}, "erase", 150, 0},
        {"erase end silent", {Step::EraseEnd, FaultKind::Silence, 1}, "erase", std::nullopt, 0},
        {"block ack wrong", {Step::BlockAck, FaultKind::WrongByte, 2}, "block-ack", 0xAB, 0},
        {"verdict bad",
         {Step::FinalAck, FaultKind::BadChecksum, 1},
         "final-ack",
         loaderdouble::kChecksumBad,
         0},
        {"hang-up at a block",
         {Step::BlockAck, FaultKind::HangUp, 1},
         "block-ack",
         std::nullopt,
         win::ERROR_GEN_FAILURE},
    };
    const auto image = RandomImage(12'345, 4);
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto options = DefaultOptions();
        options.regionalCode = 3;
        options.fault = c.fault;
        StartLoader(options);
        ScriptedHost host(kPort);
        ASSERT_TRUE(host.IsOpen());
        const bool completed = Upgrade(host, image, 3);
        EXPECT_FALSE(completed);
        // A wrong code is still a well-formed byte, so the host records no deviation. Upgrade
        // fails only because the code is not 3.
        if (c.fault.step == Step::Code) {
            EXPECT_FALSE(host.FirstDeviation()); // the host cannot tell; the code differs
        } else {
            ASSERT_TRUE(host.FirstDeviation());
            EXPECT_EQ(host.FirstDeviation()->stage, c.stage);
            EXPECT_EQ(host.FirstDeviation()->got, c.got);
            EXPECT_EQ(host.FirstDeviation()->error, c.error);
        }
        // Stop is needed because a failed exchange may leave the double waiting for more from the
        // host.
        m_Loader->Stop();
        const auto outcome = m_Loader->Wait();
        EXPECT_TRUE(outcome.faultInjected);
        EXPECT_FALSE(outcome.Complete());
        if (c.fault.step == Step::Echo || c.fault.step == Step::SyncAck) {
            // Only the cycles before the faulty one complete. For example, a wrong third echo
            // leaves 2, and a silent 50th sync ack leaves 49.
            EXPECT_EQ(outcome.syncCycles, c.fault.occurrence - 1);
        }
        if (c.fault.kind == FaultKind::HangUp) {
            EXPECT_EQ(outcome.ending, "hung up");
        }
    }
}

TEST_F(LoaderDoubleTest, KeepAlivesPrecedeEveryTransferAcknowledgement) {
    auto options = DefaultOptions();
    options.keepAlives = 3;
    options.keepAliveInterval = 5ms;
    options.progress = {0, 85, 100}; // 'U' is an ordinary progress value here
    StartLoader(options);
    ScriptedHost host(kPort);
    // Erase returns the progress bytes the double sent, empty-handed as an optional on failure.
    const auto progress = host.Erase(8000);
    ASSERT_TRUE(progress);
    EXPECT_EQ(*progress, (std::vector<std::uint8_t>{0, 85, 100}));
    EXPECT_TRUE(host.SendImage(RandomImage(8000, 1)));
    // Three keep-alives before each of the three acknowledgements, which makes 9.
    EXPECT_EQ(host.KeepAlivesSeen(), 3u * 3u); // two blocks and the verdict
}

TEST_F(LoaderDoubleTest, StaleBytesRideWithTheEraseEndAndThePauseAfterTheLengthIsMeasured) {
    auto options = DefaultOptions();
    options.progress = {100};
    // Two extra bytes are sent after the erase end. The host must read exactly these before it
    // sends the image.
    options.afterEraseEnd = {100, 0xA5};
    StartLoader(options);
    ScriptedHost host(kPort);
    ASSERT_TRUE(host.Erase(10));
    EXPECT_EQ(host.Read(2, 1000), (std::vector<std::uint8_t>{100, 0xA5}));
    EXPECT_TRUE(host.SendImage(RandomImage(10, 6)));
    host.Finish();
    const auto outcome = m_Loader->Wait();
    EXPECT_TRUE(outcome.Complete());
    EXPECT_TRUE(outcome.lengthPause.has_value());
}

TEST_F(LoaderDoubleTest, AppearsLateAndDisappears) {
    auto options = DefaultOptions();
    options.appearAfter = 300ms;
    options.disappearAfter = 300ms;
    StartLoader(options);
    // Each ScriptedHost here is a temporary closed at the end of its statement. Before 300 ms the
    // port doesn't exist yet, so opening fails with file not found.
    EXPECT_EQ(ScriptedHost(kPort).OpenError(), win::ERROR_FILE_NOT_FOUND);
    // The link appears when the double shows up, and vanishes 300 ms later. After that, the ending
    // is reported as disappeared.
    ASSERT_TRUE(WaitForPath(m_Loader->LinkPath(), true));
    EXPECT_TRUE(ScriptedHost(kPort).IsOpen());
    ASSERT_TRUE(WaitForPath(m_Loader->LinkPath(), false));
    EXPECT_EQ(ScriptedHost(kPort).OpenError(), win::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(m_Loader->Wait().ending, "disappeared");
}

TEST_F(LoaderDoubleTest, WritesTheImageAndATranscript) {
    auto options = DefaultOptions();
    options.imageFile = m_Dir.Path() / "received.bin";
    options.transcriptFile = m_Dir.Path() / "transcript.txt";
    StartLoader(options);
    const auto image = RandomImage(5000, 2);
    {
        ScriptedHost host(kPort);
        ASSERT_TRUE(host.Sync() && host.Erase(5000) && host.SendImage(image) && host.Finish());
    }
    EXPECT_TRUE(m_Loader->Wait().Complete());
    std::ifstream received(options.imageFile, std::ios::binary);
    // istreambuf_iterator reads the whole file, so extra or missing bytes both fail the
    // comparison.
    EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(received), {}), image);

    std::ifstream transcript(options.transcriptFile);
    std::vector<std::string> lines;
    for (std::string line; std::getline(transcript, line);) {
        // Skips any leading spaces, then keeps everything from the next space onward, that space
        // included. A line whose first word is a time stamp therefore becomes " H>L 58". A line
        // with no space after its first word would make find return npos and throw in substr.
        lines.push_back(line.substr(line.find(' ', line.find_first_not_of(' '))));
    }
    ASSERT_GE(lines.size(), 4u);
    // Time stamps dropped: the synchronisation's first bytes each way.
    EXPECT_EQ(lines[0], " H>L 58");
    EXPECT_EQ(lines[1], " L>H 58");
    EXPECT_EQ(lines[2], " H>L A3");
    EXPECT_EQ(lines[3], " L>H 5C");
    EXPECT_EQ(lines.back(), " H>L 60");
}

// A block's turnaround is its next byte's time minus its acknowledgement. Blocks without a next
// byte are dropped, and no usable blocks gives no median. Odd case: 900, 100, 300 sort to 100,
// 300, 900, so the median is 300. Even case: 40, 10, 300, 20 sort to 10, 20, 40, 300, and the mean
// of 20 and 40 is 30. A negative value is kept.
TEST(BlockTurnaroundTest, TheMedianTakesOnlyBlocksWhoseNextByteArrived) {
    const loaderdouble::SteadyTime origin{};
    const auto block = [&](int acknowledgedUs, std::optional<int> nextUs) {
        loaderdouble::BlockTurnaround stamps{origin + std::chrono::microseconds(acknowledgedUs),
                                             std::nullopt};
        if (nextUs) {
            stamps.nextByte = origin + std::chrono::microseconds(*nextUs);
        }
        return stamps;
    };
    struct Case {
        const char* name;
        std::vector<loaderdouble::BlockTurnaround> blocks;
        std::optional<double> medianUs;
    } cases[] = {
        {"none", {}, std::nullopt},
        {"no next byte", {block(0, std::nullopt)}, std::nullopt},
        {"one", {block(100, 350)}, 250.0},
        {"odd count, unsorted", {block(0, 900), block(1000, 1100), block(2000, 2300)}, 300.0},
        {"even count: mean of the middle two",
         {block(0, 40), block(100, 110), block(200, 500), block(600, 620)},
         30.0},
        {"a block the host never followed is left out",
         {block(0, 10), block(100, 130), block(200, std::nullopt)},
         20.0},
        {"a host that sent before the acknowledgement", {block(500, 400)}, -100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto median = loaderdouble::MedianTurnaround(c.blocks);
        ASSERT_EQ(median.has_value(), c.medianUs.has_value());
        if (median) {
            EXPECT_DOUBLE_EQ(median->count(), *c.medianUs);
        }
    }
}

TEST_F(LoaderDoubleTest, StampsEachAcknowledgedBlockAndTheHostsNextByte) {
    constexpr std::size_t kBlock = bootloader::kBlockSize;
    // An image that ends on a block: the last stamp's next byte is the checksum's.
    for (const std::size_t size : {3 * kBlock, 3 * kBlock + 345, kBlock - 1}) {
        SCOPED_TRACE(size);
        auto options = DefaultOptions();
        options.stampsFile = m_Dir.Path() / "stamps.txt";
        StartLoader(options);
        {
            ScriptedHost host(kPort);
            ASSERT_TRUE(host.Erase(static_cast<std::uint32_t>(size)));
            ASSERT_TRUE(host.SendImage(RandomImage(size, 8)));
            host.Finish();
        }
        const auto outcome = m_Loader->Wait();
        ASSERT_TRUE(outcome.Complete()) << outcome.ending;
        // Only full blocks are stamped. 3 * kBlock + 345 gives 3 stamps, and kBlock - 1 gives
        // none, which also means no median.
        ASSERT_EQ(outcome.blockStamps.size(), size / kBlock);
        for (const auto& stamps : outcome.blockStamps) {
            // The host waits for each acknowledgement, so its next byte is read after it.
            ASSERT_TRUE(stamps.nextByte.has_value());
            EXPECT_GE(*stamps.nextByte, stamps.acknowledged);
        }
        EXPECT_EQ(loaderdouble::MedianTurnaround(outcome.blockStamps).has_value(),
                  !outcome.blockStamps.empty());

        std::ifstream file(options.stampsFile);
        std::string header;
        ASSERT_TRUE(std::getline(file, header));
        EXPECT_EQ(header, "# block acknowledged_us next_byte_us turnaround_us");
        std::size_t lines = 0;
        std::size_t index = 0;
        double acknowledged = 0;
        double next = 0;
        double turnaround = 0;
        // Each line holds four numbers. The index must count up from 0, and the written turnaround
        // must match next minus acknowledged to within 0.2 µs.
        for (; file >> index >> acknowledged >> next >> turnaround; ++lines) {
            EXPECT_EQ(index, lines);
            EXPECT_NEAR(next - acknowledged, turnaround, 0.2);
        }
        EXPECT_EQ(lines, outcome.blockStamps.size());
    }
}

// Only lower bounds: a loaded machine may be slower than the line, never faster.
TEST_F(LoaderDoubleTest, PacingHoldsTheTransferToTheLineRate) {
    struct Case {
        unsigned baud;
        std::uint32_t bytes;
    } cases[] = {
        {loaderdouble::kDefaultBaud, 8000}, // 8006 bytes at 11,520 bytes/s: 0.69 s
        {38400, 2000},                      // 2006 bytes at 3,840 bytes/s: 0.52 s
        {8'000'000, 400'000},               // 400,006 bytes at 800,000 bytes/s: 0.50 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baud);
        auto options = DefaultOptions();
        options.baud = c.baud;
        StartLoader(options);
        const auto image = RandomImage(c.bytes, 3);
        {
            ScriptedHost host(kPort);
            ASSERT_TRUE(host.Erase(c.bytes));
            const auto start = std::chrono::steady_clock::now();
            ASSERT_TRUE(host.SendImage(image));
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // Six bytes are added to the image. For the 38400 case, the comment's 0.52 s means the
            // transfer must take more than about 0.47 s.
            const double lineSeconds = (c.bytes + 6.0) * loaderdouble::kBitsPerByte / c.baud;
            EXPECT_GT(seconds, 0.9 * lineSeconds);
            // The upper bound only catches a transfer that hangs.
            EXPECT_LT(seconds, 60.0);
        }
        // The host never finished, so the double is stopped. Its outcome is discarded.
        m_Loader->Stop();
        static_cast<void>(m_Loader->Wait());
    }
}

// The program, as a separate process.
class LoaderProgramTest : public LoaderTest {
protected:
    // Looks for the loader-double executable in the test binary's own directory, found through
    // Linux's /proc/self/exe.
    static std::filesystem::path Program() {
        return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "loader-double";
    }

    // The program's path goes in as argv[0]. arguments is a copy owned by this call, so the
    // pointers from data() stay valid until execv. The child exits with 127 if execv returns. In
    // the parent, fork's result is returned as it is.
    pid_t Spawn(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), Program().string());
        const pid_t child = ::fork();
        if (child == 0) {
            std::vector<char*> argv;
            for (auto& argument : arguments) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        return child;
    }

    // Blocks until the child ends. The result is -1 when the child did not exit normally, for
    // example when killed by a signal.
    static int ExitStatus(pid_t child) {
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// The image is written out for --expect, and --port 107 makes the program create com107 in the
// directory. The program's exit status must report the upgrade: 0 for the run with stamps, and 1
// for the bad-checksum fault.
TEST_F(LoaderProgramTest, ExitStatusSaysWhetherTheUpgradeWasComplete) {
    ASSERT_TRUE(std::filesystem::exists(Program())) << "build the loader-double target";
    const auto image = RandomImage(9000, 5);
    const auto expected = m_Dir.Path() / "expected.bin";
    std::ofstream(expected, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<long>(image.size()));
    const auto link = m_Dir.Path() / "com107";
    const std::vector<std::string> common{
        "--dir",    m_Dir.Path().string(), "--port",         "107", "--code", "33",
        "--expect", expected.string(),     "--host-timeout", "3000"};
    const auto stamps = m_Dir.Path() / "stamps.txt";

    struct Case {
        std::vector<std::string> extra;
        int status;
    } cases[] = {{{"--stamps", stamps.string()}, 0}, {{"--fault", "final-ack:bad-checksum"}, 1}};
    for (const Case& c : cases) {
        auto arguments = common;
        arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
        const pid_t child = Spawn(arguments);
        ASSERT_TRUE(WaitForPath(link, true));
        {
            ScriptedHost host(kPort);
            ASSERT_TRUE(host.IsOpen());
            // The result is ignored. The faulted run is meant to fail, and only the exit status is
            // judged.
            Upgrade(host, image, 33);
            host.Finish();
        }
        EXPECT_EQ(ExitStatus(child), c.status);
        EXPECT_TRUE(WaitForPath(link, false));
    }
    // 9000 bytes: two full blocks acknowledged, each with its line below the header.
    std::ifstream stampLines(stamps);
    std::vector<std::string> lines;
    for (std::string line; std::getline(stampLines, line);) {
        lines.push_back(line);
    }
    // One header line and one line for each of the two full blocks.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].substr(0, 2), "0 ");
    EXPECT_EQ(lines[2].substr(0, 2), "1 ");
    // Command lines the program rejects exit with 2 and open no link: one with no --dir, and one
    // with the echo:bad-checksum fault.
    EXPECT_EQ(ExitStatus(Spawn({"--port", "107"})), 2);
    EXPECT_EQ(ExitStatus(Spawn({"--dir", "/tmp", "--port", "107", "--fault", "echo:bad-checksum"})),
              2);
}

} // namespace
} // namespace serialtest
