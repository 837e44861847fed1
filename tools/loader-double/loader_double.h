// A stand-in for the phone's boot loader: it opens a pseudo-terminal pair, links the terminal side
// as $dir/comN and answers the host's side of the boot-loader protocol, with scriptable answers,
// timing, line-rate pacing and faults. It records what it received. Use it in-process (on its own
// thread) or through the loader-double program.
#pragma once

#include "tools/loader-double/turnaround.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace loaderdouble {

using Milliseconds = std::chrono::milliseconds;

// The loader's answers at which a fault can be injected.
enum class Step : std::uint8_t {
    Echo,     // echo of a command byte ('X', 'R', 'V', 'T')
    Confirm,  // 0x5C after 0xA3
    SyncAck,  // 0xAA after a synchronisation probe 'U'
    Code,     // the regional code after 'R'
    Progress, // the erase progress series
    EraseEnd, // 0xA5 at the end of the erase
    BlockAck, // 0xAA after a full block
    FinalAck, // the verdict after the checksum: 0xA5, or kChecksumBad
};
inline constexpr int kStepCount = 8;

enum class FaultKind : std::uint8_t {
    Silence,     // the answer is not sent
    WrongByte,   // a byte the host cannot accept is sent instead
    BadChecksum, // the checksum verdict says bad whatever arrived (FinalAck only)
    HangUp,      // the pseudo-terminal is closed and the link removed
    Hang,        // the answer is not sent, and the phone stays plugged in, hearing the host out
    StopTaking,  // the answer is sent, then the phone stays plugged in but takes no more bytes
};

struct Fault {
    Step step = Step::Echo;
    FaultKind kind = FaultKind::Silence;
    unsigned occurrence = 1; // the n-th time the step is reached
};

// The verdict sent in place of 0xA5 when the checksum does not match.
inline constexpr std::uint8_t kChecksumBad = 0xEE;
// The largest image accepted: the size of the host's image buffer.
inline constexpr std::uint32_t kMaxImageSize = 16 * 1024 * 1024;
// The phone's line rate; 8N1 framing moves ten bits per byte, so 115200 baud is 11,520 bytes/s.
inline constexpr unsigned kDefaultBaud = 115200;
inline constexpr unsigned kBitsPerByte = 10;
inline constexpr double kLineBytesPerSecond = double{kDefaultBaud} / kBitsPerByte;

struct Options {
    std::filesystem::path portDir;
    unsigned port = 1;
    std::uint8_t regionalCode = 0;
    std::vector<std::uint8_t> progress{0, 25, 50, 75, 100};
    // Sent right behind the erase's end byte, in the same write unless paced: stale answers that
    // the host must discard before the transfer, or take them for its acknowledgements.
    std::vector<std::uint8_t> afterEraseEnd;
    unsigned keepAlives = 0; // 'U' bytes before each transfer acknowledgement
    Milliseconds keepAliveInterval{0};
    Milliseconds turnaround{0}; // pause before every answer
    unsigned baud = 0;          // both directions paced as an 8N1 line at this rate; 0: not paced
    Milliseconds appearAfter{0};
    std::optional<Milliseconds> disappearAfter; // counted from appearing
    std::optional<Fault> fault;
    // After the finish byte the port stays listed and the loader answers any host that comes
    // back, until Stop: an upgraded phone left plugged in, which no host should flash again.
    bool stayAfterFinish = false;
    Milliseconds hostTimeout{10000};      // host silence that ends the session
    std::filesystem::path imageFile;      // the received image; empty: not written
    std::filesystem::path transcriptFile; // every byte both ways, time-stamped; empty: none
    std::filesystem::path stampsFile;     // each block's turnaround stamps; empty: none
};

struct Outcome {
    unsigned syncCycles = 0;
    std::optional<std::uint32_t> eraseLength;
    std::vector<std::uint8_t> image;
    // From the transfer length's arrival to the next byte's, as seen here: the host's pause less
    // however late this side was to read the length, so never more than the host really paused.
    std::optional<std::chrono::duration<double, std::milli>> lengthPause;
    // One entry per acknowledged block of the latest transfer.
    std::vector<BlockTurnaround> blockStamps;
    bool transferred = false;  // the length's worth of bytes and the checksum arrived
    bool checksumGood = false; // the checksum matched the bytes received
    bool accepted = false;     // 0xA5 was sent after the checksum
    std::optional<std::uint8_t> codeSet;
    bool finished = false; // 0x60 arrived
    bool faultInjected = false;
    unsigned syncCyclesAfterFinish = 0; // answered by a phone that stayed after its finish byte
    std::string ending;                 // why the session ended

    // A complete, correct upgrade: the image was accepted and the host closed the download.
    [[nodiscard]] bool Complete() const { return accepted && finished; }
};

class Line;

class LoaderDouble {
public:
    explicit LoaderDouble(Options options);
    // Stops a running session, waits for it and removes the link.
    ~LoaderDouble();
    LoaderDouble(const LoaderDouble&) = delete;
    LoaderDouble& operator=(const LoaderDouble&) = delete;

    // Opens the pseudo-terminal pair; false with a reason when that fails.
    [[nodiscard]] bool Open(std::string* error = nullptr);
    // Plays one session on the calling thread: appears, answers until the host finishes, falls
    // silent, hangs up or Stop is called, then disappears.
    Outcome Run();
    void RunInBackground();
    Outcome Wait();
    // Ends the session at its next wait; callable from any thread.
    void Stop();

    [[nodiscard]] std::filesystem::path LinkPath() const;
    [[nodiscard]] const Options& GetOptions() const { return m_Options; }

private:
    Options m_Options;
    std::unique_ptr<Line> m_Line;
    std::thread m_Thread;
    Outcome m_Outcome;
};

} // namespace loaderdouble
