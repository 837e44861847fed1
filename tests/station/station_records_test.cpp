// The station's records as a line sees them: several station programs writing to one PostgreSQL
// server, every phone's record there exactly once, also when the server is stopped hard in the
// middle or the SQLite file's disk fills up; and a record that cannot be written is said, with a
// status that is not 0, while the phone is still upgraded.
#include "firmware/station/station.h"
#include "records/store/record_queries.h"
#include "records/store/store_target.h"
#include "tests/station/station_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/postgres_server.h"
#include "tests/support/small_filesystem.h"
#include "tests/support/wait_until.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <sys/wait.h>
#include <thread>

namespace stationtest {
namespace {

using namespace std::chrono_literals;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class StationRecordsTest : public StationTest {
protected:
    struct TRunningStation {
        std::unique_ptr<x11test::ChildProcess> process;
        std::filesystem::path output;
    };

    // m640-flash for `ports`, as the station `name`, its spool and output in its own folders.
    TRunningStation Launch(const std::string& name, const std::vector<unsigned>& ports,
                           const std::vector<std::string>& arguments) {
        const auto program =
            std::filesystem::read_symlink("/proc/self/exe").parent_path() / "m640-flash";
        std::string list;
        for (const unsigned port : ports) {
            list += (list.empty() ? "" : ",") + std::to_string(port);
        }
        x11test::ChildOptions options;
        options.argv = {program.string(), "--image", m_ImageFile.string(), "--ports", list,
                        "--wait",         "120",     "--station",          name};
        options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
        if (std::find(arguments.begin(), arguments.end(), "--spool") == arguments.end()) {
            options.argv.push_back("--spool");
            options.argv.push_back((m_Dir.Path() / ("spool-" + name)).string());
        }
        options.environment =
            x11test::EnvironmentWith({"SERIAL_PORT_DIR", "XDG_DATA_HOME", "XDG_STATE_HOME"},
                                     {"SERIAL_PORT_DIR=" + m_Dir.Path().string(),
                                      "XDG_DATA_HOME=" + (m_Dir.Path() / "data").string(),
                                      "XDG_STATE_HOME=" + (m_Dir.Path() / "state").string()});
        TRunningStation station;
        station.output = m_Dir.Path() / ("station-" + name + ".txt");
        options.output = station.output;
        station.process = std::make_unique<x11test::ChildProcess>(options);
        EXPECT_TRUE(station.process->Started());
        return station;
    }

    // The station's exit status, once it ended.
    static std::optional<int> StatusOf(TRunningStation& station) {
        const auto status = station.process->Wait(std::chrono::steady_clock::now() + 180s);
        if (!status || !WIFEXITED(*status)) {
            return std::nullopt;
        }
        return WEXITSTATUS(*status);
    }

    // Phones at the pace of a USB serial link: about five seconds each.
    loaderdouble::LoaderDouble& PlugPaced(unsigned port) {
        return Plug(port, 7, [](loaderdouble::Options& o) { o.baud = 8'000'000; });
    }
};

TEST_F(StationRecordsTest, AReportThatCannotBeWrittenIsSaidAndTheStatusIsNotZero) {
    Plug(41, 7);
    TRunningStation station = Launch("bench-1", {41}, {"--report", "/dev/full", "--no-records"});
    EXPECT_EQ(StatusOf(station), kExitRecordLost) << ReadFile(station.output);
    const std::string said = ReadFile(station.output);
    EXPECT_NE(said.find("m640-flash: the record of COM41 could not be written to the report "
                        "/dev/full: No space left on device"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("1 upgraded, 0 failed"), std::string::npos) << said;
    const loaderdouble::Outcome phone = Unplug(41);
    EXPECT_TRUE(phone.Complete()) << "the phone is upgraded all the same";
    EXPECT_EQ(phone.image, ImageBytes());
}

TEST_F(StationRecordsTest, AFullSpoolIsSaidAndTheRecordStillReachesTheStore) {
    scratch::TSmallFilesystem disk;
    if (!disk.Failure().empty()) {
        GTEST_SKIP() << disk.Failure();
    }
    ASSERT_TRUE(std::filesystem::create_directory(disk.Path() / "spool"));
    ASSERT_TRUE(disk.Fill());
    Plug(42, 7);
    const std::filesystem::path file = m_Dir.Path() / "records.sqlite";
    TRunningStation station = Launch(
        "bench-1", {42}, {"--records", file.string(), "--spool", (disk.Path() / "spool").string()});
    EXPECT_EQ(StatusOf(station), kExitRecordLost) << ReadFile(station.output);
    const std::string said = ReadFile(station.output);
    EXPECT_NE(said.find("the record of COM42 is not kept on disk (cannot write in the spool"),
              std::string::npos)
        << said;
    EXPECT_TRUE(Unplug(42).Complete());
    const auto records = ListRecords(*Connect({TSqlDialect::Sqlite, file.string()}), {}, false);
    ASSERT_EQ(records.size(), 1u) << "sent from memory";
    EXPECT_EQ(records[0].port, "COM42");
    EXPECT_TRUE(records[0].Upgraded());
}

// Eight stations of three ports each, on one server; the phones come in three waves.
class LineTest : public StationRecordsTest {
protected:
    static constexpr int kStations = 8;
    static constexpr int kPortsEach = 3;

    void SetUp() override {
        ASSERT_TRUE(m_Server.Failure().empty()) << m_Server.Failure();
        ASSERT_TRUE(m_Server.CreateDatabase("line"));
        m_Target = {TSqlDialect::Postgres, m_Server.Connection("line")};
    }

    static unsigned PortOf(int station, int slot) {
        return static_cast<unsigned>(101 + station * kPortsEach + slot);
    }

    void StartStations() {
        for (int s = 0; s < kStations; ++s) {
            std::vector<unsigned> ports;
            for (int slot = 0; slot < kPortsEach; ++slot) {
                ports.push_back(PortOf(s, slot));
            }
            m_Stations.push_back(
                Launch("line-" + std::to_string(s + 1), ports, {"--records", m_Target.text}));
        }
    }

    // Wave `slot`: the phone on that slot of every station.
    void PlugWave(int slot) {
        for (int s = 0; s < kStations; ++s) {
            PlugPaced(PortOf(s, slot));
        }
    }

    [[nodiscard]] std::size_t StoredUpgrades() {
        const auto rows = m_Server.Psql("line", "SELECT count(*) FROM upgrades");
        return rows ? std::stoul(*rows) : 0;
    }

    // Every station ends as it should, every phone received the image, and the store holds each
    // phone's record exactly once. Prints how long each phone took, for the person reading.
    void CheckEveryPhoneOnce(int expectedStatus) {
        for (TRunningStation& station : m_Stations) {
            EXPECT_EQ(StatusOf(station), expectedStatus) << ReadFile(station.output);
        }
        for (int s = 0; s < kStations; ++s) {
            for (int slot = 0; slot < kPortsEach; ++slot) {
                const loaderdouble::Outcome phone = Unplug(PortOf(s, slot));
                EXPECT_TRUE(phone.Complete()) << "COM" << PortOf(s, slot);
                EXPECT_EQ(phone.image, ImageBytes()) << "COM" << PortOf(s, slot);
            }
        }
        const auto records = ListRecords(*Connect(m_Target), {}, true);
        EXPECT_EQ(records.size(), static_cast<std::size_t>(kStations * kPortsEach));
        std::set<std::string> phones;
        std::vector<double> seconds;
        for (const TPhoneRecord& record : records) {
            EXPECT_TRUE(record.Upgraded()) << record.station << " " << record.port;
            EXPECT_TRUE(phones.insert(record.station + " " + record.port).second)
                << "twice: " << record.station << " " << record.port;
            seconds.push_back(std::chrono::duration<double>(record.End() - record.Start()).count());
        }
        EXPECT_EQ(phones.size(), static_cast<std::size_t>(kStations * kPortsEach));
        std::sort(seconds.begin(), seconds.end());
        if (!seconds.empty()) {
            std::printf("phones' times: fastest %.2f s, median %.2f s, slowest %.2f s\n",
                        seconds.front(), seconds[seconds.size() / 2], seconds.back());
        }
    }

    pgtest::TPostgresServer m_Server;
    TStoreTarget m_Target;
    std::vector<TRunningStation> m_Stations;
};

TEST_F(LineTest, EveryPhoneOfEightStationsIsStoredOnce) {
    StartStations();
    for (int slot = 0; slot < kPortsEach; ++slot) {
        PlugWave(slot);
    }
    CheckEveryPhoneOnce(kExitAllUpgraded);
}

TEST_F(LineTest, AServerStoppedHardMidRunLosesAndDoublesNothing) {
    StartStations();
    PlugWave(0);
    // The first wave's records are in; the server goes away without a word, as in a crash.
    ASSERT_TRUE(polling::WaitUntil([&] { return StoredUpgrades() >= kStations; }, 120s, 100ms));
    ASSERT_TRUE(m_Server.StopHard());
    PlugWave(1);
    // The second wave ends while the server is down: its records wait in the stations' spools.
    std::this_thread::sleep_for(9s);
    ASSERT_TRUE(m_Server.Start());
    PlugWave(2);
    CheckEveryPhoneOnce(kExitAllUpgraded);
}

TEST_F(StationRecordsTest, ASqliteStoreWhoseDiskFillsUpGetsEveryRecordOnceItHasRoom) {
    scratch::TSmallFilesystem disk(8 << 20);
    if (!disk.Failure().empty()) {
        GTEST_SKIP() << disk.Failure();
    }
    const std::filesystem::path file = disk.Path() / "records.sqlite";
    const std::vector<unsigned> ports = {51, 52, 53, 54};
    TRunningStation station = Launch("bench-1", ports, {"--records", file.string()});
    PlugPaced(51);
    const TStoreTarget target{TSqlDialect::Sqlite, file.string()};
    const auto stored = [&] {
        try {
            return ListRecords(*Connect(target, false), {}, false).size();
        } catch (const ERecordStore&) {
            return std::size_t{0};
        }
    };
    ASSERT_TRUE(polling::WaitUntil([&] { return stored() == 1; }, 120s, 100ms));
    ASSERT_TRUE(disk.Fill());
    PlugPaced(52);
    PlugPaced(53);
    // Both end while the disk is full: the store refuses them, the spool keeps them.
    ASSERT_TRUE(polling::WaitUntil(
        [&] { return ReadFile(station.output).find("COM53 done") != std::string::npos; }, 120s,
        100ms))
        << ReadFile(station.output);
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(stored(), 1u) << "the full disk took no record";
    disk.Free();
    // Once there is room, the two that waited go in, while the station runs on.
    EXPECT_TRUE(polling::WaitUntil([&] { return stored() == 3; }, 120s, 100ms))
        << ReadFile(station.output);
    PlugPaced(54);
    EXPECT_EQ(StatusOf(station), kExitAllUpgraded) << ReadFile(station.output);
    for (const unsigned port : ports) {
        EXPECT_TRUE(Unplug(port).Complete()) << port;
    }
    const auto records = ListRecords(*Connect(target, false), {}, false);
    std::set<std::string> seen;
    for (const TPhoneRecord& record : records) {
        EXPECT_TRUE(seen.insert(record.port).second) << "twice: " << record.port;
    }
    EXPECT_EQ(seen, (std::set<std::string>{"COM51", "COM52", "COM53", "COM54"}));
}

} // namespace
} // namespace stationtest
