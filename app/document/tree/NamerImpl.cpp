/*
 * Subscribes three handlers to the program's bus, each of which takes ids from the current event
 * and passes them to TrackNaming. The handlers have no parameters and read the event back from the
 * bus, so they are of use only while it is being delivered.
 */
#include "app/document/tree/NamerImpl.h"

#include <vector>

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/tree/TrackNaming.h"
#include "app/document/tree/TrackTreeChangesI.h"

namespace {

const int NAMER_PRIORITY = 2;

}  // namespace

NamerImpl::NamerImpl() : m_alive(boost::make_shared<int>(0))
{
    GEventManagerImpl& bus = GEventManagerImpl::Instance();
    const boost::weak_ptr<int> alive = m_alive;
    // Each handler holds a weak copy of m_alive and tests it before touching this; a strong copy
    // would keep the count up and the test would never fail.
    const auto guarded = [this, alive](void (NamerImpl::*handler)()) {
        return [this, alive, handler] {
            if (!alive.expired())
                (this->*handler)();
        };
    };
    bus.Subscribe(MakeEventTypeSet(GEvent::FILE_SAVED), guarded(&NamerImpl::OnFileSaved),
                  NAMER_PRIORITY);
    bus.Subscribe(MakeEventTypeSet(GEvent::TREE_CHANGED), guarded(&NamerImpl::OnTreeChanged),
                  NAMER_PRIORITY);
    bus.Subscribe(PointEventTypes(), guarded(&NamerImpl::OnPointChanged), NAMER_PRIORITY);
}

NamerImpl::~NamerImpl() = default;

void NamerImpl::OnFileSaved()
{
    TrackNaming::NameFromFile(GEventManagerImpl::Instance().GetEventInt());
}

void NamerImpl::OnTreeChanged()
{
    const boost::shared_ptr<TrackTreeChangesI> change =
        GEventManagerImpl::Instance().GetEventData();
    // Without change data there are no ids to start from.
    if (!change)
        return;
    std::vector<int> changed;
    change->GetChangedIds(changed);
    TrackNaming::UpdateNames(changed, TrackNaming::DESCENDANTS, true);
}

void NamerImpl::OnPointChanged()
{
    const int segment = GEventManagerImpl::Instance().GetEventPair().first;
    TrackNaming::UpdateNames({segment}, TrackNaming::ANCESTORS, true);
}

boost::shared_ptr<NamerImpl> CreateNamer()
{
    return boost::make_shared<NamerImpl>();
}
