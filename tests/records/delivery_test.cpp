// The spool on the station's disk and the delivery from it: records kept in order while the store
// is away and delivered once when it answers again, a torn file set aside, a full disk said, and
// what is left at the end named with its folder, never with a password.
#include "records/store/record_delivery.h"
#include "records/store/record_queries.h"
#include "records/store/record_spool.h"
#include "tests/records/record_fixture.h"
#include "tests/support/small_filesystem.h"
#include "tests/support/wait_until.h"

#include <fstream>

namespace recordtest {
namespace {

using namespace std::chrono_literals;

constexpr TDeliveryTiming kQuick{50ms, 200ms, 200ms, 3000ms};

// A prepared spool on a disk that is full.
struct TFullSpool {
    // Declared before spool, so disk is built first and disk.Path() is usable in spool's
    // initialiser.
    scratch::TSmallFilesystem disk;
    TRecordSpool spool{disk.Path() / "spool"};
    std::string failure; // why there is none

    // failure stays empty only when the disk came up, the spool was prepared and the disk was
    // filled. Otherwise the tests skip with this text. why is set only by Prepare, so a failed
    // Fill can leave it empty.
    TFullSpool() {
        std::string why;
        if (!disk.Failure().empty()) {
            failure = disk.Failure();
        } else if (!spool.Prepare(why) || !disk.Fill()) {
            failure = "cannot fill the disk: " + why;
        }
    }
};

TEST(SpoolTest, RecordsComeBackOldestFirstAndATornFileIsSetAside) {
    scratch::TScratchDir dir("spool");
    const TRecordSpool spool(dir.Path() / "spool");
    std::string why;
    ASSERT_TRUE(spool.Prepare(why)) << why;
    for (const char* id : {"first", "second", "third"}) {
        ASSERT_EQ(spool.Add(MakeRecord(id, "bench-a", At(14, 8))), "");
    }
    // A file cut short by a crash of something else, among them.
    std::ofstream(dir.Path() / "spool" / "00000000000000000000001-torn.record") << "{\"id\":\"to";
    const auto files = spool.Waiting();
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(spool.Read(files[0]).kind, TRecordSpool::TReadKind::Bad);
    // Reading a torn file leaves a ".bad" file beside it.
    EXPECT_TRUE(std::filesystem::exists(files[0].string() + ".bad"));
    std::vector<std::string> ids;
    for (std::size_t i = 1; i < files.size(); ++i) {
        const TRecordSpool::TRead read = spool.Read(files[i]);
        ASSERT_EQ(read.kind, TRecordSpool::TReadKind::Record) << read.why;
        ids.push_back(read.record.id);
        // Each good file is removed once read, so Waiting must end empty.
        spool.Remove(files[i]);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_TRUE(spool.Waiting().empty());
    // The spool folder must be reachable by its owner only.
    EXPECT_EQ(std::filesystem::status(dir.Path() / "spool").permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
}

TEST(SpoolTest, AFullDiskIsSaidAndLeavesNoHalfRecord) {
    const TFullSpool full;
    if (!full.failure.empty()) {
        GTEST_SKIP() << full.failure;
    }
    const TRecordSpool& spool = full.spool;
    const std::string said = spool.Add(MakeRecord("lost", "bench-a", At(14, 8)));
    // Add returns an empty string on success. On a full disk the text must carry the system's
    // error and the spool folder.
    EXPECT_NE(said.find("No space left on device"), std::string::npos) << said;
    EXPECT_NE(said.find(spool.Folder().string()), std::string::npos) << said;
    EXPECT_TRUE(spool.Waiting().empty());
    EXPECT_TRUE(std::filesystem::is_empty(spool.Folder())) << "no partial file is left";
}

class DeliveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        m_Server = SharedServer(why);
        ASSERT_NE(m_Server, nullptr) << why;
        // The counter gives each test its own database on the shared server.
        static int made = 0;
        const std::string name = "delivery" + std::to_string(++made);
        ASSERT_TRUE(m_Server->CreateDatabase(name));
        m_Target = {TSqlDialect::Postgres, m_Server->Connection(name)};
        std::string prepared;
        ASSERT_TRUE(m_Spool.Prepare(prepared)) << prepared;
    }
    void TearDown() override {
        if (m_Server != nullptr) {
            // Start is called even if the test never stopped the server, because a test may have
            // left it down with StopHard.
            m_Server->Start(); // for the next test, whatever this one did
        }
    }

    [[nodiscard]] std::vector<TPhoneRecord> Stored() const {
        return ListRecords(*Connect(m_Target), {}, true);
    }

    pgtest::TPostgresServer* m_Server = nullptr;
    TStoreTarget m_Target;
    scratch::TScratchDir m_Dir{"delivery"};
    TRecordSpool m_Spool{m_Dir.Path() / "spool"};
};

TEST_F(DeliveryTest, RecordsWaitWhileTheServerIsDownAndArriveOnceInOrder) {
    // The server is stopped before the delivery exists, so every Keep has to go through the spool.
    ASSERT_TRUE(m_Server->StopHard());
    TRecordDelivery delivery(m_Target, m_Spool, kQuick);
    std::vector<std::string> made;
    for (int i = 0; i < 5; ++i) {
        made.push_back("phone" + std::to_string(i));
        EXPECT_EQ(delivery.Keep(MakeRecord(made.back(), "bench-a", At(14, 8, i))), "");
    }
    EXPECT_EQ(m_Spool.Waiting().size(), 5u) << "on the disk while the store is away";
    ASSERT_TRUE(m_Server->Start());
    // Polls every 20 ms for up to 30 s until all five have been delivered.
    ASSERT_TRUE(polling::WaitUntil([&] { return delivery.Delivered() == 5; }, 30s, 20ms));
    EXPECT_EQ(delivery.Close(), "");
    EXPECT_TRUE(m_Spool.Waiting().empty());
    // The store holds the records in the same order Keep received them.
    EXPECT_EQ(Ids(Stored()), made);
}

TEST_F(DeliveryTest, RecordsLeftByAnEarlierRunGoFirst) {
    // An earlier run ended with the store away: its record waits in the spool.
    ASSERT_EQ(m_Spool.Add(MakeRecord("earlier", "bench-a", At(14, 8))), "");
    TRecordDelivery delivery(m_Target, m_Spool, kQuick);
    EXPECT_EQ(delivery.Keep(MakeRecord("now", "bench-a", At(14, 9))), "");
    ASSERT_TRUE(polling::WaitUntil([&] { return delivery.Delivered() == 2; }, 30s, 20ms));
    EXPECT_EQ(delivery.Close(), "");
    EXPECT_EQ(Ids(Stored()), (std::vector<std::string>{"earlier", "now"}));
}

TEST_F(DeliveryTest, WhatWaitsAtTheEndIsSaidWithItsFolderAndWithoutThePassword) {
    // The host is a path under the scratch folder, so the store never answers and both records
    // stay in the spool.
    const TStoreTarget away{TSqlDialect::Postgres,
                            "host=" + (m_Dir.Path() / "nobody").string() +
                                " user=station password=s3cret-pw dbname=line3"};
    TDeliveryTiming timing = kQuick;
    // closingWait is set to 300 ms for Close in this test.
    timing.closingWait = 300ms;
    TRecordDelivery delivery(away, m_Spool, timing);
    EXPECT_EQ(delivery.Keep(MakeRecord("one", "bench-a", At(14, 8))), "");
    EXPECT_EQ(delivery.Keep(MakeRecord("two", "bench-a", At(14, 9))), "");
    const std::string said = delivery.Close();
    EXPECT_NE(said.find("2 records wait in the spool " + m_Spool.Folder().string()),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("line3"), std::string::npos) << "names the store: " << said;
    EXPECT_EQ(said.find("s3cret-pw"), std::string::npos) << said;
    EXPECT_EQ(m_Spool.Waiting().size(), 2u) << "kept for the next run";
}

TEST_F(DeliveryTest, ARecordTheFullSpoolCannotTakeStillReachesTheStore) {
    const TFullSpool full;
    if (!full.failure.empty()) {
        GTEST_SKIP() << full.failure;
    }
    TRecordDelivery delivery(m_Target, full.spool, kQuick);
    // With the spool full, Keep reports that the record is not kept on disk and why, yet the
    // record is still delivered.
    const std::string said = delivery.Keep(MakeRecord("from-memory", "bench-a", At(14, 8)));
    EXPECT_NE(said.find("is not kept on disk"), std::string::npos) << said;
    EXPECT_NE(said.find("No space left on device"), std::string::npos) << said;
    ASSERT_TRUE(polling::WaitUntil([&] { return delivery.Delivered() == 1; }, 30s, 20ms));
    EXPECT_EQ(delivery.Close(), "");
    EXPECT_EQ(Ids(Stored()), std::vector<std::string>{"from-memory"});
}

} // namespace
} // namespace recordtest
