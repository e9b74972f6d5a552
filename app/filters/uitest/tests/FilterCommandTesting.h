#pragma once

#include "app/document/bus/BackgroundWork.h"
#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/bus/GEventTypes.h"
#include "app/document/tree/TracksStateHolderImpl.h"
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

// Routes the command and, when it started a search, waits for it and lets it finish as the
// next frame tick would.
template <class Frame>
void RunCommand(Frame& frame, unsigned id)
{
    frame.OnCommand(id);
    BackgroundWork::Instance().Wait();
}

}  // namespace FilterCommandTesting
