#pragma once

#include <mutex>

#include <boost/signals2/signal.hpp>

#include "core/MonotonicClock.h"

// A clock that stands still until the test advances it; waiters connected through ConnectJump
// are told of every advance.
class ManualClock : public MonotonicClock
{
public:
    explicit ManualClock(double start = 0) : m_now(start) {}

    double Now() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_now;
    }

    void Advance(double seconds)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_now += seconds;
        }
        m_jumped();
    }

    boost::signals2::connection ConnectJump(const boost::function<void()>& slot) override
    {
        return m_jumped.connect(slot);
    }

private:
    mutable std::mutex m_mutex;
    double m_now;
    boost::signals2::signal<void()> m_jumped;
};
