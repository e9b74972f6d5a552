/*
 * Runs a subclass's body on a thread that can be stopped and started again. Start ends any earlier
 * thread, calls OnStart and makes the new one; Stop calls OnStop, waits until Entry has cleared
 * m_bodyRunning, and then joins. m_control is held through the whole of either call, m_lock only
 * briefly for what the worker also touches.
 */
#include "gps/Thread.h"

#include <chrono>
#include <system_error>

Thread::~Thread()
{
    std::lock_guard<std::mutex> control(m_control);
    if (m_thread.joinable())
        m_thread.join();
}

bool Thread::Start()
{
    std::lock_guard<std::mutex> control(m_control);
    if (!StopControlled())
        return false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Set before the thread exists, so a Stop that comes before Entry has run still waits for
        // the body.
        m_bodyRunning = true;
        SetStateLocked(STARTING);
    }
    OnStart();
    try {
        m_thread = std::thread(&Thread::Entry, this);
    } catch (const std::system_error&) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_bodyRunning = false;
        SetStateLocked(STOPPED);
        return false;
    }
    return true;
}

bool Thread::Stop()
{
    std::lock_guard<std::mutex> control(m_control);
    return StopControlled();
}

bool Thread::StopControlled()
{
    // A body that returned by itself leaves its thread joinable, so it too is joined below.
    if (!m_thread.joinable())
        return true;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // A repeated stop after a time-out does not announce STOPPING again.
        if (m_state != STOPPING)
            SetStateLocked(STOPPING);
    }
    OnStop();
    {
        std::unique_lock<std::mutex> lock(m_lock);
        // The wait is on a flag because join has no time-out.
        const auto ended = [this] { return !m_bodyRunning; };
        if (m_stopTimeout < 0)
            m_bodyEnded.wait(lock, ended);
        else if (!m_bodyEnded.wait_for(lock, std::chrono::milliseconds(m_stopTimeout), ended))
            return false;
    }
    m_thread.join();
    std::lock_guard<std::mutex> lock(m_lock);
    SetStateLocked(STOPPED);
    return true;
}

Thread::State Thread::GetState() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_state;
}

void Thread::SetStopTimeout(int milliseconds)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_stopTimeout = milliseconds;
}

void Thread::Entry()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // A Stop that came before the thread got going keeps its STOPPING.
        if (m_state == STARTING)
            SetStateLocked(RUNNING);
    }
    Run();
    std::lock_guard<std::mutex> lock(m_lock);
    m_bodyRunning = false;
    m_bodyEnded.notify_all();
}

void Thread::SetStateLocked(State state)
{
    m_state = state;
    OnStateChanged(state);
}
