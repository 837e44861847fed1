/*
 * Runs the utility in a forked child that follows a plan of driver steps, while loader doubles in
 * this process play phones on ports in the scene's ports folder. Setup calls such as WriteImage,
 * AddLoader, RunChildUnprivileged, CaptureChildStderr and the after-start hook only record state,
 * which Run reads. Run connects the two processes with a pipe: the child writes tagged records to
 * it, and the parent reads until the pipe closes, parses the records into a ChildResult, reaps the
 * child, then stops each double and keeps its outcome. ChildResult's queries all filter those
 * records by tag.
 */
#include "tests/e2e/scene.h"

#include "tools/make-image/image_maker.h"

#include <gtest/gtest.h>

#include <charconv>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <map>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace e2e {

namespace fs = std::filesystem;

namespace {

// Far beyond any scenario here; only a hung child reaches it.
constexpr std::int64_t kChildLimitMs = 170'000;
// Lets each double take in what the child wrote just before it ended.
constexpr auto kSettleTime = std::chrono::milliseconds(300);

// Records are "tag\nlength\n" and then the value's bytes.
void ParseRecords(const std::string& stream, ChildResult& result) {
    // A record ends only after its length line and value bytes. For example, "pane\n3\nabc" yields
    // ("pane", "abc"), and parsing resumes after the c. A malformed length stops parsing with a
    // failure, and a value cut short by the stream's end (a killed child) is dropped silently.
    std::size_t at = 0;
    while (at < stream.size()) {
        const std::size_t blank = stream.find('\n', at);
        const std::size_t newline = stream.find('\n', blank + 1);
        if (blank == std::string::npos || newline == std::string::npos) {
            return;
        }
        std::size_t length = 0;
        const auto [end, error] =
            std::from_chars(stream.data() + blank + 1, stream.data() + newline, length);
        if (error != std::errc() || end != stream.data() + newline) {
            ADD_FAILURE() << "unreadable report from the child at byte " << at << ": "
                          << stream.substr(at, 80);
            return;
        }
        if (newline + 1 + length > stream.size()) {
            return;
        }
        result.records.emplace_back(stream.substr(at, blank - at),
                                    stream.substr(newline + 1, length));
        at = newline + 1 + length;
    }
}

// Returns when read reports end or error, which comes once the child's write end is closed. After
// kChildLimitMs it kills the child and returns what arrived so far.
std::string ReadUntilClosed(int fd, pid_t child) {
    std::string stream;
    const std::int64_t deadline = MonotonicMs() + kChildLimitMs;
    char chunk[65536];
    for (;;) {
        const std::int64_t left = deadline - MonotonicMs();
        if (left <= 0) {
            ADD_FAILURE() << "the child did not end in time";
            ::kill(child, SIGKILL);
            return stream;
        }
        pollfd entry{fd, POLLIN, 0};
        // A timeout or an interrupted poll just loops back, and the deadline check bounds how long
        // that goes on.
        if (::poll(&entry, 1, static_cast<int>(left)) <= 0) {
            continue;
        }
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got <= 0) {
            return stream;
        }
        stream.append(chunk, static_cast<std::size_t>(got));
    }
}

} // namespace

// Values come back in the order the child sent them.
std::vector<std::string> ChildResult::All(std::string_view tag) const {
    std::vector<std::string> values;
    for (const auto& [t, v] : records) {
        if (t == tag) {
            values.push_back(v);
        }
    }
    return values;
}

// An absent tag and an empty last value both give an empty string.
std::string ChildResult::Last(std::string_view tag) const {
    const auto values = All(tag);
    return values.empty() ? std::string() : values.back();
}

// -1 marks an absent tag, and a present value must be a number or stoll throws.
std::int64_t ChildResult::TimeOf(std::string_view tag) const {
    const std::string value = Last(tag);
    return value.empty() ? -1 : std::stoll(value);
}

// Progress records read "max position", and only those whose bar max equals max are kept: "100 37"
// with max 100 gives 37. An unreadable value leaves barMax at 0, so it is skipped unless max is 0.
std::vector<int> ChildResult::Positions(int max) const {
    std::vector<int> positions;
    for (const std::string& value : All("progress")) {
        int barMax = 0;
        int position = 0;
        std::istringstream(value) >> barMax >> position;
        if (barMax == max) {
            positions.push_back(position);
        }
    }
    return positions;
}

// Cached per (size, seed) in a static map, so the reference stays valid and each image is made
// once. A failed make leaves the entry empty, so the next call tries again and records another
// failure.
const std::vector<std::uint8_t>& PassingImage(std::size_t size, std::uint64_t seed) {
    static std::map<std::pair<std::size_t, std::uint64_t>, std::vector<std::uint8_t>> made;
    auto& image = made[{size, seed}];
    if (image.empty()) {
        auto bytes = makeimage::MakeImage(size, seed);
        EXPECT_TRUE(bytes.has_value()) << "no passing image of " << size << " bytes";
        image = bytes.value_or(std::vector<std::uint8_t>{});
    }
    return image;
}

// A missing scratch folder is only an EXPECT failure, so the scene is still built.
Scene::Scene() : m_Work("e2e-work") {
    EXPECT_TRUE(m_Work.Made() && !m_Ports.Path().empty()) << "no scratch folder";
    m_Ports.MaskMachinePorts();
}

Scene::~Scene() = default;

// Returns a copy, so the caller keeps these bytes after the file is replaced.
std::vector<std::uint8_t> Scene::WriteImage(std::size_t size, std::uint64_t seed) {
    const auto& image = PassingImage(size, seed);
    WriteFile(ImagePath(), image);
    return image;
}

// Removing first means a symlink or pipe left at path is replaced by a regular file, not written
// through; opening a pipe for writing would wait for a reader.
void Scene::WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code ignored;
    fs::remove(path, ignored);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // ASSERT_TRUE here returns only from WriteFile, and the calling test goes on.
    ASSERT_TRUE(out.good()) << path;
}

// The transcript is named comN.log in the work folder, the name Transcript reads back.
loaderdouble::Options Scene::LoaderOptions(unsigned port) const {
    loaderdouble::Options options;
    options.portDir = m_Ports.Path();
    options.port = port;
    options.hostTimeout = std::chrono::seconds(20);
    options.transcriptFile = m_Work.Path() / ("com" + std::to_string(port) + ".log");
    return options;
}

// Drops any entry already named comN in the ports folder. The double itself is opened only in Run.
void Scene::AddLoader(loaderdouble::Options options) {
    std::error_code ignored;
    fs::remove(m_Ports.Path() / ("com" + std::to_string(options.port)), ignored);
    m_LoaderOptions.push_back(std::move(options));
}

// Opens both folders for reading and traversal by anyone, so the child running as uid 65534 can
// still reach them.
void Scene::RunChildUnprivileged() {
    m_Unprivileged = true;
    constexpr auto kOpenFolder = fs::perms::owner_all | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec;
    fs::permissions(m_Work.Path(), kOpenFolder);
    fs::permissions(m_Ports.Path(), kOpenFolder);
}

fs::path Scene::CaptureChildStderr() {
    m_ChildStderr = m_Work.Path() / "stderr.txt";
    return m_ChildStderr;
}

namespace {

// In the child, before it runs anything of the utility.
void EnterChild(bool unprivileged, const fs::path& stderrFile) {
    // Exit codes 90 and 91 mark a failed setup before the utility runs, and show up as
    // ChildResult::exitCode.
    if (!stderrFile.empty()) {
        const int fd = ::open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::dup2(fd, STDERR_FILENO) < 0) {
            ::_exit(90);
        }
        ::close(fd);
    }
    constexpr uid_t kNobody = 65534;
    constexpr gid_t kNoGroup = 65534;
    // setgroups and setgid must come before setuid, since after the uid drop the process may no
    // longer change its groups.
    if (unprivileged &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNoGroup) != 0 || ::setuid(kNobody) != 0)) {
        ::_exit(91);
    }
}

} // namespace

ChildResult Scene::Run(const Plan& plan) {
    ChildResult result;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe failed";
        return result;
    }
    // The child is forked before the doubles' threads exist, so it starts single-threaded.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        EnterChild(m_Unprivileged, m_ChildStderr);
        Driver driver(fds[1]);
        plan(driver);
        driver.Run(m_Work.Path());
    }
    ::close(fds[1]);
    // Doubles start only after the fork; a failed open is reported and left out, so Outcome
    // indices count only doubles that opened, in AddLoader order.
    std::vector<std::unique_ptr<loaderdouble::LoaderDouble>> loaders;
    for (const loaderdouble::Options& options : m_LoaderOptions) {
        auto loader = std::make_unique<loaderdouble::LoaderDouble>(options);
        std::string error;
        if (loader->Open(&error)) {
            loader->RunInBackground();
            loaders.push_back(std::move(loader));
        } else {
            ADD_FAILURE() << "loader double on port " << options.port << ": " << error;
        }
    }
    // The hook runs with the doubles live and the child already running, before the pipe is read.
    if (m_AfterStart) {
        m_AfterStart();
    }
    // End of stream needs every write end closed; the parent closed its own just above, and
    // O_CLOEXEC keeps copies out of exec'd programs.
    ParseRecords(ReadUntilClosed(fds[0], child), result);
    // Taken from the same monotonic clock as MonotonicMs, so it can be compared with TimeOf
    // values.
    result.endedAtMs = MonotonicMs();
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    result.exited = WIFEXITED(status);
    // A child ended by a signal gets exitCode -1.
    result.exitCode = result.exited ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    // The settle time comes before Stop, so each double sees the child's last bytes before its
    // outcome is taken.
    std::this_thread::sleep_for(kSettleTime);
    m_Outcomes.clear();
    for (const auto& loader : loaders) {
        loader->Stop();
        m_Outcomes.push_back(loader->Wait());
    }
    // Each "error" record the child sent becomes a failure of the test.
    for (const std::string& error : result.All("error")) {
        ADD_FAILURE() << "child: " << error;
    }
    return result;
}

// Each line reads "ms direction hex...". For example, "12.5 H>L 7e 0a" gives ms 12.5, fromHost
// true and bytes {0x7e, 0x0a}. A missing log gives no lines, and an unreadable hex field gives
// byte 0.
std::vector<TranscriptLine> Scene::Transcript(unsigned port) const {
    std::vector<TranscriptLine> lines;
    std::ifstream in(m_Work.Path() / ("com" + std::to_string(port) + ".log"));
    for (std::string text; std::getline(in, text);) {
        std::istringstream fields(text);
        TranscriptLine line;
        std::string direction;
        fields >> line.ms >> direction;
        line.fromHost = direction == "H>L";
        for (std::string hex; fields >> hex;) {
            unsigned byte = 0;
            std::from_chars(hex.data(), hex.data() + hex.size(), byte, 16);
            line.bytes.push_back(static_cast<std::uint8_t>(byte));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace e2e
