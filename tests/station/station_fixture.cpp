/*
 * Gives each station test a folder of its own with an image file in it, points the data and state
 * folders of any station program it starts at that folder, and puts loader doubles on serial ports
 * there. Plug opens a double, runs it in the background and waits for its link to appear. Unplug
 * stops the double, collects its outcome and waits for the link to go. Between the two calls the
 * doubles live in m_Phones, keyed by port.
 */
#include "tests/station/station_fixture.h"

#include "tools/make-image/image_maker.h"

#include <cstdlib>
#include <fstream>

namespace stationtest {

// These are set before any station program starts, so children started later inherit them.
StationTest::StationTest() : m_ImageFile(m_Dir.Path() / "image.bin") {
    // Station programs started by a test keep their records in its folder, never the user's.
    ::setenv("XDG_DATA_HOME", (m_Dir.Path() / "data").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (m_Dir.Path() / "state").c_str(), 1);
    const std::vector<std::uint8_t> bytes = ImageBytes();
    std::ofstream(m_ImageFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

const std::vector<std::uint8_t>& StationTest::StationImage() {
    // The image is built once per process and shared by every test.
    static const std::vector<std::uint8_t> image = [] {
        std::vector<std::uint8_t> bytes = *makeimage::MakeImage(makeimage::kMinimumSize, 11);
        bytes.push_back(0);
        return bytes;
    }();
    return image;
}

std::vector<std::uint8_t> StationTest::ImageBytes() const {
    // The copy leaves out the zero byte pushed after the made image.
    return {StationImage().begin(), StationImage().end() - 1};
}

loaderdouble::LoaderDouble&
StationTest::Plug(unsigned port, std::uint8_t code,
                  const std::function<void(loaderdouble::Options&)>& change) {
    loaderdouble::Options options;
    options.portDir = m_Dir.Path();
    options.port = port;
    options.regionalCode = code;
    options.hostTimeout = std::chrono::seconds(20);
    if (change) {
        // The change runs after the defaults are set, so it can override any of them.
        change(options);
    }
    auto phone = std::make_unique<loaderdouble::LoaderDouble>(options);
    std::string error;
    EXPECT_TRUE(phone->Open(&error)) << error;
    phone->RunInBackground();
    EXPECT_TRUE(serialtest::WaitForPath(phone->LinkPath(), true));
    // A second Plug on the same port replaces the earlier double.
    auto& placed = m_Phones[port];
    placed = std::move(phone);
    return *placed;
}

loaderdouble::Outcome StationTest::Unplug(unsigned port) {
    // at throws if nothing was plugged on that port.
    auto& phone = m_Phones.at(port);
    phone->Stop();
    const loaderdouble::Outcome outcome = phone->Wait();
    EXPECT_TRUE(serialtest::WaitForPath(phone->LinkPath(), false));
    phone.reset();
    return outcome;
}

} // namespace stationtest
