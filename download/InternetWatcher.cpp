/*
 * Polls a connection probe about once a second and signals only when the answer differs from the
 * one before. Construction reads the probe once as the baseline, then registers the timer watch.
 * Each tick swaps the new answer into the atomic state, which other threads may read meanwhile.
 */
#include "download/InternetWatcher.h"

#include <boost/bind/bind.hpp>

#include "core/Singleton.h"
#include "core/TimeWatcher.h"
#include "download/ConnectionProbe.h"

namespace {

const double kPollSeconds = 1.0;

}  // namespace

InternetWatcher& InternetWatcher::GetInstance()
{
    return Singleton<InternetWatcher>::Instance();
}

bool InternetWatcher::IsConnected()
{
    return HasNetworkConnection();
}

InternetWatcher::InternetWatcher() : InternetWatcher(&HasNetworkConnection) {}

// The first reading calls m_probe, so m_probe has to stay declared before m_connected.
InternetWatcher::InternetWatcher(Probe probe, boost::shared_ptr<MonotonicClock> clock)
    : m_probe(std::move(probe)),
      m_connected(m_probe()),
      m_timeWatcher(TimeWatcher::Create(std::move(clock)))
{
    StartNotify();
}

InternetWatcher::~InternetWatcher()
{
    StopNotify();
}

boost::signals2::connection InternetWatcher::Subscribe(const ChangeSignal::slot_type& slot)
{
    return m_changed.connect(slot);
}

void InternetWatcher::StartNotify()
{
    m_watchId = m_timeWatcher->AddWatch(
        kPollSeconds, boost::bind(&InternetWatcher::OnTimer, this, boost::placeholders::_1));
}

void InternetWatcher::StopNotify()
{
    // An id of 0 means no watch is set, so a repeated call does nothing.
    if (m_watchId != 0)
        m_timeWatcher->RemoveWatch(m_watchId);
    m_watchId = 0;
}

void InternetWatcher::OnTimer(int)
{
    const bool connected = m_probe();
    // The exchange returns the previous state: true followed by true stays silent, true followed
    // by false fires once.
    if (m_connected.exchange(connected) != connected)
        m_changed();
}
