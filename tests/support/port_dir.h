// A private SERIAL_PORT_DIR for one test: made empty, set in the environment, removed after.
#pragma once

#include "tests/support/scratch_dir.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace serialtest {

class TempPortDir {
public:
    TempPortDir() : m_Dir("serial") { ::setenv("SERIAL_PORT_DIR", m_Dir.Path().c_str(), 1); }
    ~TempPortDir() { ::unsetenv("SERIAL_PORT_DIR"); }
    TempPortDir(const TempPortDir&) = delete;
    TempPortDir& operator=(const TempPortDir&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return m_Dir.Path(); }
    [[nodiscard]] std::filesystem::path Link(unsigned port) const {
        return Path() / ("com" + std::to_string(port));
    }

    // A real port of this machine would be listed and tried too, costing an echo time-out per
    // search cycle. A dangling link of the same number takes its place, and the port is gone.
    void MaskMachinePorts() const {
        const std::pair<unsigned, const char*> ranges[] = {
            {1, "/dev/ttyS"}, {33, "/dev/ttyUSB"}, {65, "/dev/ttyACM"}};
        for (const auto& [first, node] : ranges) {
            for (unsigned index = 0; index < 32; ++index) {
                std::error_code ignored;
                if (std::filesystem::exists(node + std::to_string(index), ignored)) {
                    std::filesystem::create_symlink("/nonexistent/port", Link(first + index),
                                                    ignored);
                }
            }
        }
    }

private:
    scratch::TScratchDir m_Dir;
};

} // namespace serialtest
