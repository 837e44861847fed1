// Delivers a station's records to the store from a thread of its own. Every record is first put
// in the spool on the station's disk, then written to the store in one transaction and removed
// from the spool; records wait there, in order, while the store cannot be reached or refuses
// them, and records left by an earlier run go first. The station's own thread only ever writes
// the spool: it never waits on the store.
#pragma once

#include "records/record_keeper.h"
#include "records/store/record_spool.h"
#include "records/store/store_target.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

class TRecordDelivery;

struct TDeliveryTiming {
    std::chrono::milliseconds firstRetry{250}; // after a failure; doubled up to lastRetry
    std::chrono::milliseconds lastRetry{4000};
    std::chrono::milliseconds rescan{2000};      // stations sharing the spool add files too
    std::chrono::milliseconds closingWait{8000}; // at the end, for records still under way
};

// The delivery for a --records value (empty: the default file) and a spool folder (empty: the
// default one), checked as far as this machine can tell before any phone: a SQLite file is
// opened, the spool folder made. A server is only reached later, by the delivery, so that a line
// whose database is down still flashes phones. Nothing, with `why`, when it cannot be used.
[[nodiscard]] std::unique_ptr<TRecordDelivery>
OpenRecordDelivery(const std::string& records, const std::filesystem::path& spool, std::string& why,
                   const TDeliveryTiming& timing);

class TRecordDelivery final : public TRecordKeeper {
public:
    // The spool must have been prepared. Starts delivering at once.
    TRecordDelivery(TStoreTarget target, TRecordSpool spool, TDeliveryTiming timing);
    ~TRecordDelivery() override;
    TRecordDelivery(const TRecordDelivery&) = delete;
    TRecordDelivery& operator=(const TRecordDelivery&) = delete;

    // Spools the record. When the spool cannot take it, the record is still sent from memory,
    // and the answer says it was not kept on disk.
    [[nodiscard]] std::string Keep(const TPhoneRecord& record) override;
    // Waits a little for what is still under way, then stops; answers how many records wait in
    // the spool, where, and why, or empty when the store has them all.
    [[nodiscard]] std::string Close() override;

    // Records this delivery wrote to the store (a record found there already counts too).
    [[nodiscard]] std::size_t Delivered() const;

private:
    void Run();
    // One pass over what waits, oldest first; false at the first failure.
    bool DeliverWaiting(TSqlConnection& connection);
    [[nodiscard]] bool NothingWaits() const;
    void NoteFailure(const std::string& why);
    // Sleeps until `wait` is over, a record comes or the delivery stops.
    void Pause(std::chrono::milliseconds wait);

    const TStoreTarget m_Target;
    const TRecordSpool m_Spool;
    const TDeliveryTiming m_Timing;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<TPhoneRecord> m_Unspooled; // records the spool could not take, oldest first
    std::size_t m_Delivered = 0;
    std::string m_LastFailure;
    bool m_Stopping = false;
    bool m_Woken = false;
    bool m_Idle = false;  // the last pass delivered everything it saw
    std::thread m_Thread; // last: it starts once everything above is made
};
