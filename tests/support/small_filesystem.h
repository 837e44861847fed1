// A small file system of its own (tmpfs) in a scratch folder, that a test fills to the last byte
// and frees again: the disk full, as a station meets it. Mounting takes root (as CI runs); an
// empty Failure() says it is there.
#pragma once

#include "tests/support/scratch_dir.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace scratch {

class TSmallFilesystem {
public:
    explicit TSmallFilesystem(std::size_t bytes = 4 << 20) {
        if (::geteuid() != 0) {
            m_Failure = "mounting a file system takes root";
        } else if (!m_Dir.Made()) {
            m_Failure = "no scratch folder";
        } else if (::mount("tmpfs", m_Dir.Path().c_str(), "tmpfs", 0,
                           ("size=" + std::to_string(bytes)).c_str()) != 0) {
            m_Failure = "tmpfs cannot be mounted here";
        } else {
            m_Mounted = true;
        }
    }
    ~TSmallFilesystem() {
        if (m_Mounted) {
            (void)::umount2(m_Dir.Path().c_str(), MNT_DETACH);
        }
    }
    TSmallFilesystem(const TSmallFilesystem&) = delete;
    TSmallFilesystem& operator=(const TSmallFilesystem&) = delete;

    [[nodiscard]] const std::string& Failure() const { return m_Failure; }
    [[nodiscard]] const std::filesystem::path& Path() const { return m_Dir.Path(); }

    // Takes every free byte; answers whether the file system is full now.
    bool Fill() {
        std::FILE* file = std::fopen(FillerPath().c_str(), "wb");
        if (file == nullptr) {
            return false;
        }
        static const char kBlock[4096] = {};
        while (std::fwrite(kBlock, 1, sizeof kBlock, file) == sizeof kBlock) {
        }
        while (std::fwrite(kBlock, 1, 1, file) == 1) {
        }
        std::fclose(file);
        return true;
    }
    void Free() { std::filesystem::remove(FillerPath()); }

private:
    [[nodiscard]] std::filesystem::path FillerPath() const { return m_Dir.Path() / ".filler"; }

    TScratchDir m_Dir{"small-fs"};
    bool m_Mounted = false;
    std::string m_Failure;
};

} // namespace scratch
