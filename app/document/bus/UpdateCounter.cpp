/*
 * Counts changes under a mutex, while each watcher compares the count with the one it last saw.
 * The counter owns its watchers and they refer back weakly, so the two do not keep each other
 * alive in a cycle.
 */
#include "app/document/bus/UpdateCounter.h"

#include <boost/make_shared.hpp>

void UpdateCounterImpl::CountChange()
{
    boost::mutex::scoped_lock lock(m_mutex);
    ++m_count;
}

int UpdateCounterImpl::GetCount() const
{
    boost::mutex::scoped_lock lock(m_mutex);
    return m_count;
}

void UpdateCounterImpl::AddWatcher(const boost::shared_ptr<UpdateWatcher>& watcher)
{
    boost::mutex::scoped_lock lock(m_mutex);
    m_watchers.insert(watcher);
}

boost::optional<int> UpdateWatcher::ReadCount() const
{
    // The locked pointer keeps the counter alive through the read, even if its last other owner
    // lets go meanwhile.
    const boost::shared_ptr<const UpdateCounterImpl> counter = m_counter.lock();
    if (!counter)
        return boost::none;
    return counter->GetCount();
}

bool UpdateWatcher::HasChanged()
{
    const boost::optional<int> count = ReadCount();
    // Counts start at 0 and m_lastSeen at -1, so the first look differs even before any change.
    if (!count || *count == m_lastSeen)
        return false;
    // Remembers the count compared above instead of reading again; a change arriving in between is
    // then still seen at the next look.
    m_lastSeen = *count;
    return true;
}

int UpdateWatcher::Reset()
{
    if (const boost::optional<int> count = ReadCount())
        m_lastSeen = *count;
    return m_lastSeen;
}

boost::shared_ptr<UpdateCounterImpl> CreateUpdateKeeper()
{
    return boost::make_shared<UpdateCounterImpl>();
}

boost::shared_ptr<UpdateKeeperI> GetUpdateKeeper(
    const boost::shared_ptr<UpdateCounterImpl>& counter)
{
    return counter;
}

boost::shared_ptr<UpdateWatcherI> CreateUpdateWatcher(
    const boost::shared_ptr<UpdateKeeperI>& keeper)
{
    const boost::shared_ptr<UpdateCounterImpl> counter =
        boost::dynamic_pointer_cast<UpdateCounterImpl>(keeper);
    auto watcher = boost::make_shared<UpdateWatcher>(counter);
    if (counter)
        counter->AddWatcher(watcher);
    return watcher;
}
