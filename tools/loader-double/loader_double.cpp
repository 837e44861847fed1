/*
 * Drives one loader double. Open creates the Line. Run waits appearAfter, links the port, plays a
 * Session, and keeps playing further sessions while the phone stays after its finish. It then
 * hangs up and writes the stamps and image files. RunInBackground runs Run on a thread that fills
 * m_Outcome, Wait joins that thread, and Stop signals the line from any thread.
 */
#include "tools/loader-double/loader_double.h"

#include "tools/loader-double/line.h"
#include "tools/loader-double/session.h"

#include <fstream>

namespace loaderdouble {

namespace {

bool WriteImage(const std::filesystem::path& path, const std::vector<std::uint8_t>& image) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.data()),
              static_cast<std::streamsize>(image.size()));
    // False when the file could not be opened or the write failed.
    return static_cast<bool>(out);
}

} // namespace

LoaderDouble::LoaderDouble(Options options) : m_Options(std::move(options)) {}

LoaderDouble::~LoaderDouble() {
    Stop();
    if (m_Thread.joinable()) {
        m_Thread.join();
    }
}

bool LoaderDouble::Open(std::string* error) {
    std::string reason;
    m_Line = Line::Create(m_Options, &reason);
    if (!m_Line && error != nullptr) {
        *error = reason;
    }
    return m_Line != nullptr;
}

Outcome LoaderDouble::Run() {
    Outcome outcome;
    std::string error;
    if (!m_Line) {
        outcome.ending = "not open";
        return outcome;
    }
    if (!m_Line->Pause(m_Options.appearAfter) || !m_Line->Appear(&error)) {
        // An empty `error` means Pause failed, so the line's own ending reason is used.
        outcome.ending = error.empty() ? m_Line->Ending() : error;
        m_Line->HangUp();
        return outcome;
    }
    Session(*m_Line, m_Options, outcome).Run();
    if (outcome.ending.empty()) {
        outcome.ending = m_Line->Ended() ? m_Line->Ending() : "finished";
    }
    // Each later session fills its own Outcome, of which only the sync cycles are kept. The loop
    // ends once the line has ended, whether by stop, vanishing or close.
    while (m_Options.stayAfterFinish && outcome.finished && !m_Line->Ended()) {
        Outcome later;
        Session(*m_Line, m_Options, later).Run();
        outcome.syncCyclesAfterFinish += later.syncCycles;
    }
    // Hanging up before the files are written means the port is already gone when Run returns.
    m_Line->HangUp();
    if (!m_Options.stampsFile.empty() &&
        !WriteStamps(m_Options.stampsFile, outcome.blockStamps, m_Line->Start())) {
        outcome.ending += "; cannot write " + m_Options.stampsFile.string();
    }
    if (!m_Options.imageFile.empty() && outcome.transferred &&
        !WriteImage(m_Options.imageFile, outcome.image)) {
        outcome.ending += "; cannot write " + m_Options.imageFile.string();
    }
    return outcome;
}

void LoaderDouble::RunInBackground() {
    // m_Outcome is written on the thread; the join in Wait or the destructor makes it visible to
    // the caller.
    m_Thread = std::thread([this] { m_Outcome = Run(); });
}

Outcome LoaderDouble::Wait() {
    if (m_Thread.joinable()) {
        m_Thread.join();
    }
    return m_Outcome;
}

void LoaderDouble::Stop() {
    if (m_Line) {
        m_Line->RequestStop();
    }
}

std::filesystem::path LoaderDouble::LinkPath() const {
    // Built the same way as in Line::Create, so the path is known even before Open.
    return m_Options.portDir / ("com" + std::to_string(m_Options.port));
}

} // namespace loaderdouble
