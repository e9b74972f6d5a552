#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// What a port or link reported from its worker thread, with waits that end as soon as the
// awaited report is in (or after a generous limit, which only a broken build reaches).
class SerialEvents
{
public:
    void Data()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_dataCount;
        m_dataThread = std::this_thread::get_id();
        m_changed.notify_all();
    }
    void Error(int code)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_errors.push_back(code);
        m_changed.notify_all();
    }

    bool AwaitData()
    {
        return Await([this] { return m_dataCount > 0; });
    }
    bool AwaitError(int code)
    {
        return Await([this, code] {
            for (int e : m_errors) {
                if (e == code)
                    return true;
            }
            return false;
        });
    }
    int CountOf(int code)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int n = 0;
        for (int e : m_errors)
            n += e == code ? 1 : 0;
        return n;
    }
    std::vector<int> Errors()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_errors;
    }
    std::thread::id DataThread()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_dataThread;
    }

private:
    bool Await(const std::function<bool()>& done)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(30), done);
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_dataCount = 0;
    std::thread::id m_dataThread;
    std::vector<int> m_errors;
};
