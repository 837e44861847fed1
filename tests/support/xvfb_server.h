// A private X server for one test process: Xvfb on the first free display number it can take.
#pragma once

#include <string>
#include <sys/types.h>

namespace x11test {

class XvfbServer {
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    [[nodiscard]] static bool Installed();
    [[nodiscard]] bool Running() const { return m_Pid > 0; }
    [[nodiscard]] const std::string& Name() const { return m_Name; }
    // Replaces the server's resource database (the root window's RESOURCE_MANAGER) with
    // `resources`, as a desktop's `xrdb -load` does; false when xrdb is missing or fails.
    [[nodiscard]] bool LoadResources(const std::string& resources) const;
    [[nodiscard]] static bool HasXrdb();

private:
    [[nodiscard]] bool Start(int number);
    void Stop();

    pid_t m_Pid = -1;
    std::string m_Name;
};

} // namespace x11test
