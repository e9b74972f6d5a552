#pragma once

#include "app/document/GEventManagerImpl.h"
#include "app/document/GEventTypes.h"
#include "app/document/TracksStateHolderImpl.h"
#include "app/filters/FilterResources.h"

// What the tests of the filter commands share: the texts, the tracks state, and a count of the
// points-changed events of the program's bus (subscribed once; tests reset it).
namespace FilterCommandTesting {

inline int& PointsChanged()
{
    static int count = 0;
    return count;
}

inline void SetUpSuite()
{
    RegisterFilterResources();
    TracksStateHolderImpl::EnsureCreated();
    static const bool subscribed = [] {
        GEventManagerImpl::Instance().Subscribe(
            MakeEventTypeSet(GEvent::POINTS_CHANGED), [] { ++PointsChanged(); }, 1);
        return true;
    }();
    (void)subscribed;
}

}  // namespace FilterCommandTesting
