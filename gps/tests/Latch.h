#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// A count that threads wait on until it reaches 0. A wait gives up after a minute, so that a
// fault shows as a failed test instead of a hung one; no test depends on that time.
class Latch
{
public:
    explicit Latch(int count = 1) : m_count(count) {}

    void CountDown()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_count > 0 && --m_count == 0)
            m_reached.notify_all();
    }
    // True once the count is 0.
    bool Wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_reached.wait_for(lock, std::chrono::minutes(1), [this] { return m_count == 0; });
    }
    bool IsOpen() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_count == 0;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_reached;
    int m_count;
};
