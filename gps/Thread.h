#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

// A restartable worker thread whose body a subclass supplies.
//
// States: STOPPED (no thread) -> Start -> STARTING (thread made) -> RUNNING (the body runs)
// -> Stop -> STOPPING (OnStop asked the body to end) -> STOPPED (the thread was joined).
// A stop that runs out of its time-out leaves the thread STOPPING and returns false: nothing is
// ever killed; the next Stop or Start, or the destructor, joins it. Start and Stop are
// serialised by their own lock, which the worker never takes, so the body may read the state
// while its owner waits for it.
//
// A subclass whose OnStop must reach its own members stops the thread in its own destructor:
// by the time ~Thread runs, only joining is left.
class Thread
{
public:
    enum State
    {
        STOPPED = 1,
        STARTING = 2,
        RUNNING = 3,
        STOPPING = 5
    };

    Thread() = default;
    virtual ~Thread();

    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Stops a thread that runs, then starts a new one. False when the old thread did not end
    // within the stop time-out or no thread can be made.
    bool Start();
    // True at once when there is no thread; else asks the body to end and waits up to the stop
    // time-out for it. False when it has not ended by then.
    bool Stop();

    State GetState() const;
    // Milliseconds Stop waits; negative waits for ever (the default).
    void SetStopTimeout(int milliseconds);

protected:
    // The thread body.
    virtual void Run() = 0;
    // On the caller's thread, before the new thread runs.
    virtual void OnStart() {}
    // On the caller's thread: asks the body to end soon.
    virtual void OnStop() {}
    // Under the state lock, on every change of state.
    virtual void OnStateChanged(State state) {}

private:
    void Entry();
    void SetStateLocked(State state);
    bool StopControlled();

    std::mutex m_control;       // serialises Start, Stop and destruction
    mutable std::mutex m_lock;  // guards the members below
    std::condition_variable m_bodyEnded;
    std::thread m_thread;  // touched only under m_control
    State m_state = STOPPED;
    bool m_bodyRunning = false;
    int m_stopTimeout = -1;
};
