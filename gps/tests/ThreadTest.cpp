#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

#include "gps/Thread.h"

namespace {

// A body that runs until its gate opens; OnStop does not open it, so a stop can time out.
class GatedThread : public Thread
{
public:
    ~GatedThread() override
    {
        Open();
        SetStopTimeout(-1);
        Stop();
    }

    void Open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    void AwaitRunning()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_running; });
    }
    std::vector<int> States()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_states;
    }

protected:
    void Run() override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_running = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
    }
    void OnStateChanged(State state) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_states.push_back(state);
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    bool m_running = false;
    std::vector<int> m_states;
};

}  // namespace

// A body that will not end is never killed: the stop reports false and the thread is joined
// once it ends.
TEST(Thread, StopThatTimesOutJoinsLater)
{
    GatedThread thread;
    EXPECT_TRUE(thread.Stop());  // no thread yet
    ASSERT_TRUE(thread.Start());
    thread.AwaitRunning();
    EXPECT_EQ(thread.GetState(), Thread::RUNNING);
    thread.SetStopTimeout(10);
    EXPECT_FALSE(thread.Stop());
    EXPECT_EQ(thread.GetState(), Thread::STOPPING);
    EXPECT_FALSE(thread.Start());  // the old one still runs
    thread.Open();
    thread.SetStopTimeout(-1);  // the body ends now, but may not be scheduled within 10 ms
    EXPECT_TRUE(thread.Stop());
    EXPECT_EQ(thread.GetState(), Thread::STOPPED);
    EXPECT_EQ(thread.States(), (std::vector<int>{2, 3, 5, 1}));
}

TEST(Thread, DestroyedWhileRunning)
{
    auto thread = std::make_unique<GatedThread>();
    ASSERT_TRUE(thread->Start());
    thread->AwaitRunning();
    thread.reset();
}
