#pragma once

#include <set>

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/weak_ptr.hpp>

#include "app/document/bus/UpdateKeeperI.h"
#include "app/document/bus/UpdateWatcherI.h"

class UpdateWatcher;

// A counter of changes with any number of watchers. CountChange and the watchers' reads may run
// on any thread: the count and the watcher set are only touched under the mutex. The counter
// keeps every watcher made from it alive; a watcher reaches the counter through a weak
// reference, so one that outlives it only ever sees "no change".
class UpdateCounterImpl : public UpdateKeeperI
{
public:
    UpdateCounterImpl() = default;
    UpdateCounterImpl(const UpdateCounterImpl&) = delete;
    UpdateCounterImpl& operator=(const UpdateCounterImpl&) = delete;

    void CountChange() override;
    int GetCount() const;
    void AddWatcher(const boost::shared_ptr<UpdateWatcher>& watcher);

private:
    std::set<boost::shared_ptr<UpdateWatcher>> m_watchers;
    int m_count = 0;
    mutable boost::mutex m_mutex;
};

class UpdateWatcher : public UpdateWatcherI
{
public:
    explicit UpdateWatcher(const boost::weak_ptr<const UpdateCounterImpl>& counter)
        : m_counter(counter)
    {}

    bool HasChanged() override;
    int Reset() override;

private:
    // Empty when the counter is gone.
    boost::optional<int> ReadCount() const;

    int m_lastSeen = -1;
    boost::weak_ptr<const UpdateCounterImpl> m_counter;
};

boost::shared_ptr<UpdateCounterImpl> CreateUpdateKeeper();
boost::shared_ptr<UpdateKeeperI> GetUpdateKeeper(
    const boost::shared_ptr<UpdateCounterImpl>& counter);
// A new watcher of the counter. A keeper that is no UpdateCounterImpl (or none) gets a watcher
// that never sees a change.
boost::shared_ptr<UpdateWatcherI> CreateUpdateWatcher(
    const boost::shared_ptr<UpdateKeeperI>& keeper);
