// The station's writes, done on a thread of their own: a reader of the output that stops
// reading (a paused terminal, a pipe nobody drains) blocks that thread, never a phone's.
// What waits is bounded: past the bound, texts marked droppable (progress) are dropped.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

class TOutputQueue {
public:
    // `out` is the stream whose failure counts as the output lost.
    TOutputQueue(std::FILE* out, std::size_t boundBytes);
    // Writes whatever waits, then ends the thread.
    ~TOutputQueue();
    TOutputQueue(const TOutputQueue&) = delete;
    TOutputQueue& operator=(const TOutputQueue&) = delete;

    // Queues `text` for `to`, in order with every other text. False when it was dropped.
    bool Put(std::FILE* to, std::string text, bool droppable);
    // Returns once everything queued so far has been written (or found unwritable).
    void Drain();

    [[nodiscard]] bool Lost() const { return m_Lost.load(); }
    [[nodiscard]] std::size_t Dropped() const { return m_Dropped.load(); }

private:
    struct TText {
        std::FILE* to;
        std::string text;
    };

    void WriteAll();

    std::FILE* m_Out;
    std::size_t m_BoundBytes;
    std::mutex m_Mutex;
    std::condition_variable m_Queued;
    std::condition_variable m_Written;
    std::deque<TText> m_Texts;
    std::size_t m_QueuedBytes = 0;
    bool m_Writing = false; // a text is out of the queue and being written
    bool m_Ending = false;
    std::atomic<bool> m_Lost{false};
    std::atomic<std::size_t> m_Dropped{0};
    std::thread m_Writer; // last: starts once everything above is ready
};
