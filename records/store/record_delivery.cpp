/*
 * Moves records from the station to the store through a spool folder and a worker thread. Keep
 * writes each record to the spool, or to the in-memory m_Unspooled queue when the spool refuses
 * it, and then wakes the worker. Run connects to the store and migrates it, then calls
 * DeliverWaiting. DeliverWaiting writes the spooled files first and then the queued records, one
 * at a time, and removes each only after the store has taken it. The flags and counters that both
 * threads touch sit under m_Mutex, and m_Wake is signalled when they change. Close waits for an
 * idle pass or the closing deadline before it stops the thread.
 */
#include "records/store/record_delivery.h"

#include "records/store/record_writer.h"
#include "records/store/schema.h"
#include "records/store/sqlite_connection.h"

std::unique_ptr<TRecordDelivery> OpenRecordDelivery(const std::string& records,
                                                    const std::filesystem::path& spool,
                                                    std::string& why,
                                                    const TDeliveryTiming& timing) {
    TStoreTarget target;
    if (!ParseStoreTarget(records, target, why)) {
        return nullptr;
    }
    // Only a SQLite file can be checked from here: the probe opens it and closes it again at the
    // end of the try block. A server target is left for the worker to reach.
    if (target.kind == TSqlDialect::Sqlite) {
        try {
            const TSqliteConnection probe(target.text);
        } catch (const ERecordStore& error) {
            why = error.what();
            return nullptr;
        }
    }
    TRecordSpool folder(spool.empty() ? DefaultSpoolFolder() : spool);
    if (!folder.Prepare(why)) {
        return nullptr;
    }
    return std::make_unique<TRecordDelivery>(std::move(target), std::move(folder), timing);
}

TRecordDelivery::TRecordDelivery(TStoreTarget target, TRecordSpool spool, TDeliveryTiming timing)
    : m_Target(std::move(target)), m_Spool(std::move(spool)), m_Timing(timing),
      m_Thread([this] { Run(); }) {}

TRecordDelivery::~TRecordDelivery() {
    {
        const std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    m_Wake.notify_all();
    if (m_Thread.joinable()) {
        m_Thread.join();
    }
}

std::string TRecordDelivery::Keep(const TPhoneRecord& record) {
    const std::string why = m_Spool.Add(record);
    {
        const std::lock_guard lock(m_Mutex);
        if (!why.empty()) {
            m_Unspooled.push_back(record);
        }
        // Setting m_Woken cuts the worker's pause short, and clearing m_Idle keeps Close waiting
        // until a pass that started after this record has ended.
        m_Woken = true;
        m_Idle = false;
    }
    m_Wake.notify_all();
    if (why.empty()) {
        return {};
    }
    return "the record of " + record.port + " is not kept on disk (" + why +
           "); it is sent to the store from memory";
}

std::string TRecordDelivery::Close() {
    const auto deadline = std::chrono::steady_clock::now() + m_Timing.closingWait;
    {
        std::unique_lock lock(m_Mutex);
        m_Woken = true;
        m_Wake.notify_all();
        // With the default closingWait of 8000 ms, this waits at most 8 s for a pass that left
        // nothing behind; if the store stays down, the deadline ends the wait.
        m_Wake.wait_until(lock, deadline, [this] { return m_Idle && m_Unspooled.empty(); });
        m_Stopping = true;
    }
    m_Wake.notify_all();
    if (m_Thread.joinable()) {
        m_Thread.join();
    }
    // Counted after the join, so this delivery's own passes no longer change the spool while it is
    // read.
    const std::size_t spooled = m_Spool.Waiting().size();
    const std::lock_guard lock(m_Mutex);
    std::string said;
    if (spooled > 0) {
        said = std::to_string(spooled) + (spooled == 1 ? " record waits" : " records wait") +
               " in the spool " + m_Spool.Folder().string() + " for " + ShownTarget(m_Target) +
               "; the next run delivers them";
    }
    if (!m_Unspooled.empty()) {
        said += std::string(said.empty() ? "" : "; ") + std::to_string(m_Unspooled.size()) +
                (m_Unspooled.size() == 1 ? " record" : " records") +
                " could be neither spooled nor stored and are lost";
    }
    if (!said.empty() && !m_LastFailure.empty()) {
        said += " (the store: " + m_LastFailure + ")";
    }
    return said;
}

std::size_t TRecordDelivery::Delivered() const {
    const std::lock_guard lock(m_Mutex);
    return m_Delivered;
}

void TRecordDelivery::Run() {
    std::unique_ptr<TSqlConnection> connection;
    std::chrono::milliseconds retry = m_Timing.firstRetry;
    for (;;) {
        {
            const std::lock_guard lock(m_Mutex);
            if (m_Stopping) {
                return;
            }
        }
        try {
            if (!connection) {
                connection = Connect(m_Target);
                MigrateStore(*connection);
            }
        } catch (const ERecordStore& error) {
            connection.reset();
            NoteFailure(error.what());
            Pause(retry);
            // With the default timing, the waits go 250, 500, 1000 and 2000 ms, then 4000 ms for
            // every further failure; a good pass resets them to 250 ms.
            retry = std::min(retry * 2, m_Timing.lastRetry);
            continue;
        }
        if (!DeliverWaiting(*connection)) {
            // A connection that failed once is not trusted again: the server may have gone.
            connection.reset();
            Pause(retry);
            retry = std::min(retry * 2, m_Timing.lastRetry);
            continue;
        }
        retry = m_Timing.firstRetry;
        Pause(m_Timing.rescan);
    }
}

bool TRecordDelivery::DeliverWaiting(TSqlConnection& connection) {
    {
        const std::lock_guard lock(m_Mutex);
        // Cleared before the scan, so a Keep during the pass sets it again; that keeps m_Idle
        // false and brings on another pass.
        m_Woken = false;
    }
    for (const std::filesystem::path& file : m_Spool.Waiting()) {
        const TRecordSpool::TRead read = m_Spool.Read(file);
        if (read.kind != TRecordSpool::TReadKind::Record) {
            continue; // gone to the store by another station's hand, or moved aside
        }
        try {
            WriteRecord(connection, read.record);
        } catch (const ERecordStore& error) {
            NoteFailure(error.what());
            return false;
        }
        m_Spool.Remove(file);
        const std::lock_guard lock(m_Mutex);
        ++m_Delivered;
    }
    for (;;) {
        TPhoneRecord record;
        {
            const std::lock_guard lock(m_Mutex);
            if (m_Unspooled.empty()) {
                m_Idle = !m_Woken && NothingWaits();
                break;
            }
            // The front record is copied and then written without the lock, so Keep is never
            // blocked by the store. It is popped only after the write succeeds, so a record that
            // fails stays first in the queue.
            record = m_Unspooled.front();
        }
        try {
            WriteRecord(connection, record);
        } catch (const ERecordStore& error) {
            NoteFailure(error.what());
            return false;
        }
        const std::lock_guard lock(m_Mutex);
        m_Unspooled.pop_front();
        ++m_Delivered;
    }
    m_Wake.notify_all();
    return true;
}

bool TRecordDelivery::NothingWaits() const {
    return m_Spool.Waiting().empty();
}

void TRecordDelivery::NoteFailure(const std::string& why) {
    {
        const std::lock_guard lock(m_Mutex);
        m_LastFailure = why;
        m_Idle = false;
    }
    m_Wake.notify_all();
}

void TRecordDelivery::Pause(std::chrono::milliseconds wait) {
    std::unique_lock lock(m_Mutex);
    // The predicate lets a wake-up that came before the wait still count; m_Woken is cleared
    // afterwards so that the next pause waits again.
    m_Wake.wait_for(lock, wait, [this] { return m_Stopping || m_Woken; });
    m_Woken = false;
}
