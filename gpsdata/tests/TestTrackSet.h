#pragma once

#include "FakeTrackIO.h"
#include "gpsdata/TrackLoader.h"
#include "gpsdata/TrackSaver.h"
#include "gpsdata/TrackSet.h"

// A track set of a test's own, with a fake reader or writer registered.
class TestTrackSet : public TrackSet
{
public:
    TestTrackSet(FakeReader* reader, FakeWriter* writer)
    {
        if (reader)
            GetLoader().RegisterReader(reader);
        if (writer)
            GetSaver().RegisterWriter(writer);
    }
};
