#include "tools/loader-double/session.h"

namespace loaderdouble {

using namespace bootloader;

namespace {

bool IsCommand(std::uint8_t byte) {
    return byte == kCmdSync || byte == kCmdReadCode || byte == kCmdErase || byte == kCmdSetCode ||
           byte == kCmdFinish;
}

// A byte the host must refuse in place of `byte`.
std::uint8_t WrongFor(Step step, std::uint8_t byte) {
    switch (step) {
    case Step::Progress:
        return 150; // above 100 and not the end byte
    case Step::BlockAck:
    case Step::FinalAck:
        return byte == kBlockAck ? 0xAB : 0xA4; // never the skipped keep-alive 'U'
    default:
        return static_cast<std::uint8_t>(byte ^ 0x01);
    }
}

} // namespace

void Session::Run() {
    while (const auto command = NextCommand()) {
        switch (*command) {
        case kCmdSync:
            Sync();
            break;
        case kCmdReadCode:
            ReadCode();
            break;
        case kCmdErase:
            EraseAndTransfer();
            break;
        case kCmdSetCode:
            SetCode();
            break;
        case kCmdFinish:
            m_Outcome.finished = true;
            return;
        default:
            break; // noise between commands is ignored, as a listening loader would
        }
    }
}

std::optional<std::uint8_t> Session::NextCommand() {
    if (m_PushedBack) {
        const auto byte = m_PushedBack;
        m_PushedBack.reset();
        return byte;
    }
    const auto byte = m_Line.ReadByte(m_Options.hostTimeout);
    if (!byte && !m_Line.Ended()) {
        m_Outcome.ending = "host silent";
    }
    return byte;
}

bool Session::Expect(std::uint8_t wanted) {
    const auto byte = m_Line.ReadByte(m_Options.hostTimeout);
    if (byte && *byte != wanted && IsCommand(*byte)) {
        m_PushedBack = byte;
    }
    return byte && *byte == wanted;
}

// Returns false when the answer was withheld or spoiled by a fault, or the line is gone: the
// command is then abandoned and the loader listens for the next one.
bool Session::Answer(Step step, std::uint8_t byte, std::span<const std::uint8_t> trailing) {
    if (!m_Line.Pause(m_Options.turnaround)) {
        return false;
    }
    const unsigned reached = ++m_Reached[static_cast<std::size_t>(step)];
    const auto& fault = m_Options.fault;
    if (!fault || fault->step != step || fault->occurrence != reached) {
        std::vector<std::uint8_t> bytes{byte};
        bytes.insert(bytes.end(), trailing.begin(), trailing.end());
        return m_Line.Send(bytes);
    }
    m_Outcome.faultInjected = true;
    switch (fault->kind) {
    case FaultKind::Silence:
        return false;
    case FaultKind::WrongByte:
        (void)m_Line.Send(WrongFor(step, byte));
        return false;
    case FaultKind::BadChecksum:
        (void)m_Line.Send(kChecksumBad);
        return false;
    case FaultKind::HangUp:
        m_Line.HangUp();
        return false;
    case FaultKind::Hang:
        // Until the host has been quiet for its time-out, or the double is stopped.
        while (m_Line.ReadByte(m_Options.hostTimeout)) {
        }
        return false;
    case FaultKind::StopTaking:
        // Stopped before the answer goes out, so the host's next write finds no room.
        m_Line.StopTaking();
        (void)m_Line.Send(byte);
        (void)m_Line.Pause(m_Options.hostTimeout);
        return false;
    }
    return false;
}

bool Session::Confirm(std::uint8_t command) {
    return Answer(Step::Echo, command) && Expect(kConfirmRequest) &&
           Answer(Step::Confirm, kConfirmAnswer) && Expect(kConfirmClose);
}

bool Session::KeepAlive() {
    for (unsigned i = 0; i < m_Options.keepAlives; ++i) {
        if (!m_Line.Pause(m_Options.keepAliveInterval) || !m_Line.Send(kKeepAlive)) {
            return false;
        }
    }
    return true;
}

std::optional<std::uint32_t> Session::ReadLength() {
    std::array<std::uint8_t, kLengthBytes> bytes{};
    if (!m_Line.ReadExact(bytes, m_Options.hostTimeout)) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void Session::Sync() {
    if (Confirm(kCmdSync) && Expect(kCmdProbe) && Answer(Step::SyncAck, kProbeAnswer)) {
        ++m_Outcome.syncCycles;
    }
}

void Session::ReadCode() {
    if (Confirm(kCmdReadCode)) {
        (void)Answer(Step::Code, m_Options.regionalCode);
    }
}

void Session::SetCode() {
    if (!Confirm(kCmdSetCode)) {
        return;
    }
    if (const auto code = m_Line.ReadByte(m_Options.hostTimeout)) {
        m_Outcome.codeSet = *code;
    }
}

void Session::EraseAndTransfer() {
    if (!Confirm(kCmdErase)) {
        return;
    }
    const auto length = ReadLength();
    if (!length) {
        return;
    }
    m_Outcome.eraseLength = *length;
    for (const std::uint8_t percent : m_Options.progress) {
        if (!Answer(Step::Progress, percent)) {
            return;
        }
    }
    if (Answer(Step::EraseEnd, kStageEnd, m_Options.afterEraseEnd)) {
        Transfer();
    }
}

// The transfer has no command byte: it follows the end of the erase directly.
void Session::Transfer() {
    m_Outcome.lengthPause.reset();
    const auto length = ReadLength();
    if (!length || *length > kMaxImageSize) {
        return;
    }
    const Line::Clock::time_point lengthArrived = m_Line.LastArrival();
    // Fills `bytes`; the first bytes after the length tell how long the host paused.
    const auto take = [&](std::span<std::uint8_t> bytes) {
        if (!m_Line.ReadExact(bytes, m_Options.hostTimeout)) {
            return false;
        }
        if (!bytes.empty() && !m_Outcome.lengthPause) {
            m_Outcome.lengthPause = m_Line.FirstArrival() - lengthArrived;
        }
        auto& stamps = m_Outcome.blockStamps;
        if (!bytes.empty() && !stamps.empty() && !stamps.back().nextByte) {
            stamps.back().nextByte = m_Line.FirstArrival();
        }
        return true;
    };
    // The image grows as its blocks arrive: the announced length alone allocates nothing.
    std::vector<std::uint8_t>& image = m_Outcome.image;
    image.clear();
    m_Outcome.blockStamps.clear();
    const std::uint32_t full = *length / kBlockSize;
    for (std::uint32_t block = 0; block <= full; ++block) {
        const std::size_t size = block < full ? kBlockSize : *length - full * kBlockSize;
        image.resize(image.size() + size);
        if (!take(std::span(image).last(size))) {
            return;
        }
        if (block == full) {
            break;
        }
        if (!(KeepAlive() && Answer(Step::BlockAck, kBlockAck))) {
            return;
        }
        m_Outcome.blockStamps.push_back({Line::Clock::now(), std::nullopt});
    }
    std::array<std::uint8_t, 2> checksum{};
    if (!take(checksum)) {
        return;
    }
    m_Outcome.transferred = true;
    // Pairs of bytes; an odd length pairs its last byte with a zero.
    std::uint8_t c0 = 0;
    std::uint8_t c1 = 0;
    for (std::size_t i = 0; i < image.size(); i += 2) {
        c0 ^= image[i];
        c1 ^= i + 1 < image.size() ? image[i + 1] : 0;
    }
    m_Outcome.checksumGood = checksum[0] == c0 && checksum[1] == c1;
    if (!KeepAlive()) {
        return;
    }
    if (!m_Outcome.checksumGood) {
        (void)m_Line.Send(kChecksumBad);
        return;
    }
    m_Outcome.accepted = Answer(Step::FinalAck, kStageEnd);
}

} // namespace loaderdouble
