// Feeds arbitrary host bytes to the loader double through a real pseudo-terminal. Each input
// ends when the double finishes or the host has been silent for a short while.
#include "tools/loader-double/loader_double.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

std::filesystem::path MakeDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "loader-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    return pattern;
}

// Writes what the double takes; a double that stopped reading ends the feeding.
void Feed(int fd, const std::uint8_t* data, std::size_t size) {
    std::size_t sent = 0;
    while (sent < size) {
        const ssize_t put = ::write(fd, data + sent, size - sent);
        if (put > 0) {
            sent += static_cast<std::size_t>(put);
            continue;
        }
        if (put < 0 && errno != EAGAIN && errno != EINTR) {
            return;
        }
        pollfd entry{fd, POLLOUT, 0};
        if (::poll(&entry, 1, 100) <= 0 || (entry.revents & POLLOUT) == 0) {
            return;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path dir = MakeDir();
    loaderdouble::Options options;
    options.portDir = dir;
    options.port = 1;
    options.hostTimeout = std::chrono::milliseconds(30);
    {
        loaderdouble::LoaderDouble loader(options);
        if (!loader.Open()) {
            std::abort();
        }
        loader.RunInBackground();
        while (!std::filesystem::exists(loader.LinkPath())) {
            ::usleep(200);
        }
        const int fd = ::open(loader.LinkPath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd >= 0) {
            Feed(fd, data, size);
        }
        const loaderdouble::Outcome outcome = loader.Wait();
        if (fd >= 0) {
            ::close(fd);
        }
        if (outcome.image.size() > loaderdouble::kMaxImageSize) {
            std::abort();
        }
    }
    std::filesystem::remove_all(dir);
    return 0;
}
