#include "firmware/station/output_queue.h"

TOutputQueue::TOutputQueue(std::FILE* out, std::size_t boundBytes)
    : m_Out(out), m_BoundBytes(boundBytes), m_Writer([this] { WriteAll(); }) {}

TOutputQueue::~TOutputQueue() {
    {
        const std::lock_guard lock(m_Mutex);
        m_Ending = true;
    }
    m_Queued.notify_one();
    m_Writer.join();
}

bool TOutputQueue::Put(std::FILE* to, std::string text, bool droppable) {
    {
        const std::lock_guard lock(m_Mutex);
        if (droppable && m_QueuedBytes + text.size() > m_BoundBytes) {
            m_Dropped.fetch_add(1);
            return false;
        }
        m_QueuedBytes += text.size();
        m_Texts.push_back({to, std::move(text)});
    }
    m_Queued.notify_one();
    return true;
}

void TOutputQueue::Drain() {
    std::unique_lock lock(m_Mutex);
    m_Written.wait(lock, [this] { return m_Texts.empty() && !m_Writing; });
}

void TOutputQueue::WriteAll() {
    std::unique_lock lock(m_Mutex);
    for (;;) {
        m_Queued.wait(lock, [this] { return m_Ending || !m_Texts.empty(); });
        if (m_Texts.empty()) {
            return; // ending, and nothing left
        }
        TText next = std::move(m_Texts.front());
        m_Texts.pop_front();
        m_Writing = true;
        lock.unlock();
        // A lost output takes nothing more; the other stream may still work.
        if (next.to != m_Out || !m_Lost.load()) {
            const bool written =
                std::fwrite(next.text.data(), 1, next.text.size(), next.to) == next.text.size();
            if ((std::fflush(next.to) != 0 || !written) && next.to == m_Out) {
                m_Lost = true;
            }
        }
        lock.lock();
        m_Writing = false;
        m_QueuedBytes -= next.text.size();
        if (m_Texts.empty()) {
            m_Written.notify_all();
        }
    }
}
