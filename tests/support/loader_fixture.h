// Starts the loader double on its own thread in a private port directory.
#pragma once

#include "tests/support/port_dir.h"
#include "tests/support/wait_until.h"
#include "tools/loader-double/loader_double.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace serialtest {

// Uses symlink_status so a dangling link still counts as present; checks every 5 ms until the
// path's presence equals `present` or `limit` passes, and returns what polling::WaitUntil returns.
inline bool WaitForPath(const std::filesystem::path& path, bool present,
                        std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    return polling::WaitUntil(
        [&] {
            std::error_code ignored;
            return std::filesystem::exists(std::filesystem::symlink_status(path, ignored)) ==
                   present;
        },
        limit, std::chrono::milliseconds(5));
}

class LoaderTest : public ::testing::Test {
protected:
    static constexpr unsigned kPort = 107;

    loaderdouble::Options DefaultOptions() const {
        loaderdouble::Options options;
        options.portDir = m_Dir.Path();
        options.port = kPort;
        options.hostTimeout = std::chrono::seconds(5);
        return options;
    }

    // Starts the double and, unless it appears late, waits for its link.
    loaderdouble::LoaderDouble& StartLoader(loaderdouble::Options options) {
        m_Loader = std::make_unique<loaderdouble::LoaderDouble>(std::move(options));
        std::string error;
        // EXPECT rather than ASSERT: a failed Open is recorded, and the double is still run and
        // returned.
        EXPECT_TRUE(m_Loader->Open(&error)) << error;
        m_Loader->RunInBackground();
        // The link is only awaited when appearAfter is zero; otherwise the caller decides when to
        // look for it.
        if (m_Loader->GetOptions().appearAfter.count() == 0) {
            EXPECT_TRUE(WaitForPath(m_Loader->LinkPath(), true));
        }
        return *m_Loader;
    }

    TempPortDir m_Dir;
    std::unique_ptr<loaderdouble::LoaderDouble> m_Loader;
};

} // namespace serialtest
