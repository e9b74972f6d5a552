#pragma once

#include <string>

#include <gtest/gtest.h>

#include "core/String.h"
#include "gpsdata/GpxFile.h"

// Loads a GPX file for a test, failing the test with the loader's reason when it cannot.
inline Gpx::GpxMain LoadGpxForTest(const std::string& path)
{
    Gpx::GpxMain document;
    GpxFile file;
    EXPECT_TRUE(file.Load(String::Utf8ToWide(path), &document))
        << path << ": " << String::WideToUtf8(file.GetErrorDesc());
    return document;
}

// The points of a segment in order, across its chunks.
inline const Gpx::Waypoint& SegmentPoint(const Gpx::TrackSegment& segment, int index)
{
    for (const Gpx::WaypointChunk& chunk : segment.GetChunks()) {
        if (index < chunk.GetCount())
            return chunk.points[static_cast<size_t>(index)];
        index -= chunk.GetCount();
    }
    throw std::out_of_range("no such point");
}
