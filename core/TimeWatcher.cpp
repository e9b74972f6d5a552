/*
 * Runs one background thread that sleeps until the next watch is due, fires what is due and starts
 * over until it is stopped. TimeWatcherImpl passes calls on to the schedule under the shared mutex
 * and wakes the thread after an addition or removal. The closing stage ends the loop, while a
 * clock jump only makes it work out its sleep again.
 */
#include "core/TimeWatcher.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "core/AppExit.h"
#include "core/WatchSchedule.h"

namespace {

// What the watcher thread and the slots connected to the exit signal and the clock share. The
// slots hold it only weakly, so one running while the watcher is destroyed finds it gone or
// keeps it alive until it returns.
struct WatcherState
{
    std::mutex mutex;
    std::condition_variable wake;
    bool running = true;
    WatchSchedule schedule;

    // The flag changes under the mutex, so it cannot slip in between the loop's test of running
    // and its wait, where the notification would be lost.
    void Stop()
    {
        std::lock_guard<std::mutex> lock(mutex);
        running = false;
        wake.notify_all();
    }
    void Wake()
    {
        std::lock_guard<std::mutex> lock(mutex);
        wake.notify_all();
    }
};

void WatcherLoop(std::shared_ptr<WatcherState> state, boost::shared_ptr<MonotonicClock> clock)
{
    std::unique_lock<std::mutex> lock(state->mutex);
    while (state->running) {
        const double left = state->schedule.TimeToNext(clock->Now());
        // A negative time left is taken as no deadline, so only a notification ends the wait; 0
        // skips both waits and fires at once.
        if (left < 0) {
            state->wake.wait(lock);
        } else if (left > 0) {
            // Rounded up, so a wait never ends before the watch is due and never spins.
            auto wait = std::chrono::milliseconds(static_cast<long long>(std::ceil(left * 1000)));
            // For example, 0.0004 s left becomes 1 ms, not 0. A notification may end the wait
            // early; the next round then computes the time left afresh.
            state->wake.wait_for(lock, wait);
        }
        // Stop may have come during the wait, and nothing may fire after it. The clock is read
        // again because time has passed.
        if (state->running)
            state->schedule.FireDue(clock->Now());
    }
}

class TimeWatcherImpl : public TimeWatcher
{
public:
    explicit TimeWatcherImpl(boost::shared_ptr<MonotonicClock> clock)
        : m_clock(std::move(clock)), m_state(std::make_shared<WatcherState>())
    {
        std::weak_ptr<WatcherState> weak = m_state;
        m_exitConnection = AppExit::GetSignal().connect([weak](AppExit::Stage stage) {
            auto state = weak.lock();
            if (state && stage == AppExit::Closing)
                state->Stop();
        });
        m_clockConnection = m_clock->ConnectJump([weak] {
            if (auto state = weak.lock())
                state->Wake();
        });
        // Checked after connecting: had the closing stage begun before the connection, its signal
        // would not reach this watcher.
        if (AppExit::GetStage() >= AppExit::Closing)
            m_state->running = false;
        // Started last, so the loop sees the final value of running and exits at once if the
        // application is already closing.
        m_thread = std::thread(&WatcherLoop, m_state, m_clock);
    }

    ~TimeWatcherImpl() override
    {
        // Stop must come before join, or join would wait for a thread that is still asleep. A slot
        // must not delete its own watcher, as slots run on the thread joined here.
        m_state->Stop();
        m_thread.join();
        m_exitConnection.disconnect();
        m_clockConnection.disconnect();
    }

    int AddWatch(double seconds, const Slot& slot) override
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        int id = m_state->schedule.Add(m_clock->Now(), seconds, slot);
        // The new watch may be due before the one the thread is sleeping for.
        m_state->wake.notify_all();
        return id;
    }

    double FindWatch(int id) override
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        return m_state->schedule.Has(id) ? id : 0;
    }

    void RemoveWatch(int id) override
    {
        // Slots run under this lock, so taking it waits for a firing in progress to finish.
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->schedule.Remove(id);
        m_state->wake.notify_all();
    }

private:
    boost::shared_ptr<MonotonicClock> m_clock;
    std::shared_ptr<WatcherState> m_state;
    boost::signals2::connection m_exitConnection;
    boost::signals2::connection m_clockConnection;
    std::thread m_thread;
};

}  // namespace

TimeWatcher* TimeWatcher::Create()
{
    return new TimeWatcherImpl(MonotonicClock::System());
}

TimeWatcher* TimeWatcher::Create(boost::shared_ptr<MonotonicClock> clock)
{
    return new TimeWatcherImpl(std::move(clock));
}
