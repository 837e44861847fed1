// A private SERIAL_PORT_DIR for one test: made empty, set in the environment, removed after.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace serialtest {

class TempPortDir {
public:
    TempPortDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "serial-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            m_Path = pattern;
        }
        ::setenv("SERIAL_PORT_DIR", m_Path.c_str(), 1);
    }
    ~TempPortDir() {
        ::unsetenv("SERIAL_PORT_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    TempPortDir(const TempPortDir&) = delete;
    TempPortDir& operator=(const TempPortDir&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

} // namespace serialtest
