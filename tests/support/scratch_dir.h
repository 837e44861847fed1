// A folder of one's own under the system's temporary folder, removed with everything in it when
// its owner goes, on every path out of a test.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace scratch {

class TScratchDir {
public:
    // An empty Path() says the folder could not be made.
    explicit TScratchDir(std::string_view stem) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            m_Path = pattern;
        }
    }
    ~TScratchDir() {
        if (!m_Path.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_Path, ignored);
        }
    }
    TScratchDir(const TScratchDir&) = delete;
    TScratchDir& operator=(const TScratchDir&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return m_Path; }
    [[nodiscard]] bool Made() const { return !m_Path.empty(); }

private:
    std::filesystem::path m_Path;
};

// The working folder changed for a scope and given back on every path out of it.
class TWorkingDirectory {
public:
    explicit TWorkingDirectory(const std::filesystem::path& folder)
        : m_Previous(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~TWorkingDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(m_Previous, ignored);
    }
    TWorkingDirectory(const TWorkingDirectory&) = delete;
    TWorkingDirectory& operator=(const TWorkingDirectory&) = delete;

private:
    std::filesystem::path m_Previous;
};

} // namespace scratch
