/*
 * Keeps each record as its own file in one folder until the store has it. Add writes the record's
 * JSON line into a hidden ".partial" file, flushes it, renames it to a name led by a fixed-width
 * nanosecond stamp, then flushes the folder. Waiting lists the named files in stamp order, Read
 * parses one and moves an unreadable one aside as ".bad", and Remove deletes one once it is
 * stored. Neither hidden names nor ".bad" names end in ".record", so Waiting skips half-written
 * and rejected files alike.
 */
#include "records/store/record_spool.h"

#include "records/store/record_json.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr const char* kSuffix = ".record";
// 1 << 20 is 1048576 bytes; Read asks for one byte more, so a file reaching 1048577 bytes is known
// to be too large without reading the rest of it.
constexpr std::size_t kLargestRecord = 1 << 20; // far above any real one; a bigger file is foreign

// The descriptor, closed on every path.
class TFileDescriptor {
public:
    explicit TFileDescriptor(int fd) : m_Fd(fd) {}
    ~TFileDescriptor() {
        if (m_Fd >= 0) {
            ::close(m_Fd);
        }
    }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    [[nodiscard]] int Get() const { return m_Fd; }
    // Hands the descriptor out and leaves -1, so a caller that closes it itself, to check close's
    // result, is not followed by a second close in the destructor.
    [[nodiscard]] int Release() { return std::exchange(m_Fd, -1); }

private:
    int m_Fd;
};

// Reads errno, so it must run before any other call that may change it, as Add does before
// unlinking.
std::string Failure(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// write may take only part of the text, or be interrupted by a signal; the loop resumes after the
// bytes taken, retries on EINTR and gives up on any other error.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// "00001765702271123456789-<id>.record": nanoseconds since the epoch, fixed width, so that the
// names sort as the records were made.
std::string FileName(const TPhoneRecord& record) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    char stamp[32];
    // Zero-pads to 23 digits: a 19-digit count gets four leading zeros, and digit strings of equal
    // width sort as text in numeric order.
    std::snprintf(
        stamp, sizeof stamp, "%023lld",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    return std::string(stamp) + "-" + record.id + kSuffix;
}

} // namespace

bool TRecordSpool::Prepare(std::string& why) const {
    std::error_code failed;
    std::filesystem::create_directories(m_Folder, failed);
    if (failed) {
        why = "cannot make the spool folder " + m_Folder.string() + ": " + failed.message();
        return false;
    }
    // Records name phones and stations: the owner's alone, like the files in it.
    std::filesystem::permissions(m_Folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, failed);
    // Write and search rights are both needed to create and rename files in the folder.
    if (::access(m_Folder.c_str(), W_OK | X_OK) != 0) {
        why = Failure("cannot write in the spool folder " + m_Folder.string());
        return false;
    }
    return true;
}

std::string TRecordSpool::Add(const TPhoneRecord& record) const {
    const std::string name = FileName(record);
    // The leading dot and the ".partial" ending keep Waiting from listing the file while it is
    // still being written.
    const std::filesystem::path partial = m_Folder / ("." + name + ".partial");
    const std::filesystem::path file = m_Folder / name;
    // O_EXCL refuses an existing file rather than reusing it, and 0600 lets only the owner read
    // it.
    TFileDescriptor fd(::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd.Get() < 0) {
        return Failure("cannot write in the spool " + m_Folder.string());
    }
    const std::string line = RecordJsonLine(record) + "\n";
    // fsync before the rename makes the content durable before the name appears; close's own error
    // is checked too.
    if (!WriteAll(fd.Get(), line) || ::fsync(fd.Get()) != 0 || ::close(fd.Release()) != 0) {
        const std::string why = Failure("cannot write in the spool " + m_Folder.string());
        (void)::unlink(partial.c_str());
        return why;
    }
    // A rename within one folder swaps the name in one step, so a reader sees either no record
    // file or the whole one.
    if (::rename(partial.c_str(), file.c_str()) != 0) {
        const std::string why = Failure("cannot name the record in the spool " + m_Folder.string());
        (void)::unlink(partial.c_str());
        return why;
    }
    // The name itself is on the disk only once the folder is.
    const TFileDescriptor folder(::open(m_Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0 || ::fsync(folder.Get()) != 0) {
        return Failure("cannot flush the spool folder " + m_Folder.string());
    }
    return {};
}

std::vector<std::filesystem::path> TRecordSpool::Waiting() const {
    std::vector<std::filesystem::path> files;
    std::error_code failed;
    // An error opening or advancing stops the loop, and the files found so far are returned,
    // possibly none.
    for (std::filesystem::directory_iterator it(m_Folder, failed), end; !failed && it != end;
         it.increment(failed)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(".") && name.ends_with(kSuffix)) {
            files.push_back(it->path());
        }
    }
    // All paths share the folder, so they sort by file name, which is by stamp.
    std::sort(files.begin(), files.end());
    return files;
}

TRecordSpool::TRead TRecordSpool::Read(const std::filesystem::path& file) const {
    TRead read;
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened leaves the kind at its default, Gone.
    if (!in) {
        return read;
    }
    std::string text;
    text.resize(kLargestRecord + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    std::optional<TPhoneRecord> record;
    if (text.size() > kLargestRecord) {
        read.why = "larger than any record";
    } else {
        record = ParseRecordJson(text, read.why);
    }
    if (record) {
        read.kind = TReadKind::Record;
        read.record = std::move(*record);
        return read;
    }
    read.kind = TReadKind::Bad;
    std::error_code ignored;
    // The new name ends in ".bad", not ".record", so Waiting no longer lists it; a failed rename
    // is ignored.
    std::filesystem::rename(file, file.string() + ".bad", ignored);
    return read;
}

void TRecordSpool::Remove(const std::filesystem::path& file) const {
    std::error_code ignored; // already removed by another station sharing the spool
    std::filesystem::remove(file, ignored);
}

std::filesystem::path DefaultSpoolFolder() {
    const char* xdg = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path state;
    // Only an absolute XDG_STATE_HOME is used; a relative one falls through to HOME, and with
    // neither the current folder is taken.
    if (xdg != nullptr && xdg[0] == '/') {
        state = xdg;
    } else if (home != nullptr && home[0] != '\0') {
        state = std::filesystem::path(home) / ".local" / "state";
    } else {
        state = std::filesystem::current_path();
    }
    return state / "m640" / "spool";
}
