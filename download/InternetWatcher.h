#pragma once

#include <atomic>
#include <memory>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/signal.hpp>

#include "core/MonotonicClock.h"

class TimeWatcher;
template <class T>
class Singleton;

// Tells subscribers when the machine's internet connection comes or goes. A probe of the
// connection state is read once a second on a time watcher's thread; every change of its answer
// fires the change signal there, so subscribers must be ready to run off the GUI thread.
//
// Life: the state is read once at construction, polling starts at once and ends with the
// watcher (its time watcher and thread go with it).
class InternetWatcher
{
public:
    using Probe = boost::function<bool()>;
    using ChangeSignal = boost::signals2::signal<void()>;

    // The process-wide watcher on the system's connection state; created on first use,
    // destroyed at process exit.
    static InternetWatcher& GetInstance();
    // The system's connection state now (HttpDownloader::CheckInternetConnection).
    static bool IsConnected();

    // A watcher on another probe, polled on the given clock (tests hand in one they advance).
    explicit InternetWatcher(Probe probe,
                             boost::shared_ptr<MonotonicClock> clock = MonotonicClock::System());
    ~InternetWatcher();
    InternetWatcher(const InternetWatcher&) = delete;
    InternetWatcher& operator=(const InternetWatcher&) = delete;

    // The state the last poll read (at construction, the first).
    bool IsOnline() const { return m_connected; }
    // The slot runs on every change of the state; disconnect through the connection.
    boost::signals2::connection Subscribe(const ChangeSignal::slot_type& slot);

protected:
    void StartNotify();
    void StopNotify();
    // Reads the probe; fires the signal when the answer differs from the last one.
    void OnTimer(int watchId);

private:
    friend class Singleton<InternetWatcher>;
    InternetWatcher();

    ChangeSignal m_changed;
    Probe m_probe;
    std::atomic<bool> m_connected;
    int m_watchId = 0;
    std::unique_ptr<TimeWatcher> m_timeWatcher;
};
