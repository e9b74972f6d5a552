#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// Lets an object that receives signals from other threads end safely. A disconnected slot may
// still be running, or be about to run, on the thread that fired it: each slot opens a Call
// first and does nothing when the Call is refused; the destructor, after disconnecting, calls
// CloseAndWait, which refuses new calls and waits for those in progress on other threads (a
// call on the closing thread itself is not waited for).
class SlotCallGuard
{
public:
    class Call
    {
    public:
        explicit Call(SlotCallGuard& guard) : m_guard(guard), m_open(guard.Enter()) {}
        ~Call()
        {
            if (m_open)
                m_guard.Leave();
        }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;
        explicit operator bool() const { return m_open; }

    private:
        SlotCallGuard& m_guard;
        const bool m_open;
    };

    void CloseAndWait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_closed = true;
        m_changed.wait(lock, [this] {
            for (const std::thread::id& id : m_active) {
                if (id != std::this_thread::get_id())
                    return false;
            }
            return true;
        });
    }

private:
    bool Enter()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_closed)
            return false;
        m_active.push_back(std::this_thread::get_id());
        return true;
    }
    void Leave()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_active.begin(); it != m_active.end(); ++it) {
            if (*it == std::this_thread::get_id()) {
                m_active.erase(it);
                break;
            }
        }
        m_changed.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::thread::id> m_active;
    bool m_closed = false;
};
