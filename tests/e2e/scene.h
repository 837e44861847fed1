// The parent half of an end-to-end scenario: a scratch working directory with the image file, a
// private port directory with loader doubles on pseudo-terminals, and one child process that runs
// the utility (see child_driver.h). The parent owns the doubles, so their outcome is read after
// the child has ended, whichever way it ended.
#pragma once

#include "tests/e2e/child_driver.h"
#include "tests/support/port_dir.h"
#include "tests/support/scratch_dir.h"
#include "tools/loader-double/loader_double.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

inline constexpr const char* kImageName = "M640-ZARV-PH-Z103-0-V4_8_0.bin";

struct ChildResult {
    bool exited = false; // ended through exit rather than a signal
    int exitCode = -1;
    int signal = 0;
    std::int64_t endedAtMs = 0;
    std::vector<std::pair<std::string, std::string>> records;

    [[nodiscard]] std::vector<std::string> All(std::string_view tag) const;
    // The last record with this tag, or empty.
    [[nodiscard]] std::string Last(std::string_view tag) const;
    [[nodiscard]] std::int64_t TimeOf(std::string_view tag) const;
    // Positions shown while the bar's maximum was `max`.
    [[nodiscard]] std::vector<int> Positions(int max) const;
};

struct TranscriptLine {
    double ms = 0;
    bool fromHost = false;
    std::vector<std::uint8_t> bytes;
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::filesystem::path& WorkDir() const { return m_Work.Path(); }
    [[nodiscard]] const std::filesystem::path& PortDir() const { return m_Ports.Path(); }
    [[nodiscard]] std::filesystem::path ImagePath() const { return m_Work.Path() / kImageName; }

    // Writes a passing image of `size` bytes under the fixed name and returns its bytes.
    std::vector<std::uint8_t> WriteImage(std::size_t size, std::uint64_t seed = 1);
    void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

    // Options for a double on `port` in this scene, with a transcript in the working directory.
    [[nodiscard]] loaderdouble::Options LoaderOptions(unsigned port) const;
    // Doubles start in the parent once the child is running; their index is their order here.
    void AddLoader(loaderdouble::Options options);
    // Runs once the doubles are up, in the parent (to hold a port, for example).
    void SetAfterStart(std::function<void()> action) { m_AfterStart = std::move(action); }

    // The child runs as the unprivileged user "nobody" (from a root test), so that devices of
    // mode 0600 refuse it as they refuse a user outside their group.
    void RunChildUnprivileged();
    // The child's standard error goes to this file in the working directory.
    [[nodiscard]] std::filesystem::path CaptureChildStderr();

    ChildResult Run(const Plan& plan);
    [[nodiscard]] const loaderdouble::Outcome& Outcome(std::size_t index = 0) const {
        return m_Outcomes.at(index);
    }
    [[nodiscard]] std::vector<TranscriptLine> Transcript(unsigned port) const;

private:
    scratch::TScratchDir m_Work;
    serialtest::TempPortDir m_Ports;
    std::vector<loaderdouble::Options> m_LoaderOptions;
    std::vector<loaderdouble::Outcome> m_Outcomes;
    std::function<void()> m_AfterStart;
    bool m_Unprivileged = false;
    std::filesystem::path m_ChildStderr;
};

// Passing images are costly to make; each size and seed is made once per process.
[[nodiscard]] const std::vector<std::uint8_t>& PassingImage(std::size_t size, std::uint64_t seed);

// A pane line holding the time text, as a regular expression.
inline constexpr const char* kTimeTextPattern =
    "(Sun|Mon|Tue|Wed|Thu|Fri|Sat) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
    "[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4}\n";

} // namespace e2e
