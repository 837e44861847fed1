// Phones on loader doubles in a private port folder, and a valid image both in memory and as a
// file, for the station's tests.
#pragma once

#include "tests/support/loader_fixture.h"

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace stationtest {

class StationTest : public ::testing::Test {
protected:
    StationTest();

    // A phone on COM`port`; `change` adjusts its double's options before it is plugged in.
    loaderdouble::LoaderDouble&
    Plug(unsigned port, std::uint8_t code,
         const std::function<void(loaderdouble::Options&)>& change = {});
    // Pulls the phone out and answers what its double received.
    loaderdouble::Outcome Unplug(unsigned port);

    // The image as the station holds it: the file's bytes and one zero behind them.
    static const std::vector<std::uint8_t>& StationImage();
    [[nodiscard]] std::vector<std::uint8_t> ImageBytes() const;

    serialtest::TempPortDir m_Dir;
    std::filesystem::path m_ImageFile;
    std::map<unsigned, std::unique_ptr<loaderdouble::LoaderDouble>> m_Phones;
};

} // namespace stationtest
