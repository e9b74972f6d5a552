#pragma once

#include <tinyxml.h>
#include <boost/shared_ptr.hpp>

#include "gpsdata/GpxRecords.h"
#include "trackio/GpxExtensionPrefixes.h"

class GpxPointText;
class TrackData;
class TrackPoint;

// Turns the "trkpt" elements of a GPX document into track points. One reader serves one
// document (its extension prefixes); it keeps no other state, so several
// threads may use one reader on different elements.
class GpxPointReader
{
public:
    explicit GpxPointReader(const GpxExtensionPrefixes& prefixes);

    // Reads one "trkpt" into point (which starts as a default point). False when the point
    // has no position (longitude and latitude both 0) and must be skipped.
    bool ReadPoint(TiXmlElement* trkpt, TrackPoint& point) const;
    // The same from a point read without a tree; it gives what the element would give.
    bool ReadPoint(const GpxPointText& trkpt, TrackPoint& point) const;

    // The points of a "trkseg", read into a vector sized once from the element count and cut
    // to the accepted points; the params validity is the union of the points' values.
    boost::shared_ptr<TrackData> ReadSegment(TiXmlElement* trkseg) const;

private:
    // ownGps: the program's own element among the extensions, null when there is none.
    void ReadExtensions(TiXmlElement* extensions, TiXmlElement* ownGps, TrackPoint& point) const;
    void ReadGarminValues(TiXmlElement* extensions, TrackPoint& point) const;
    void ReadExtensions(const GpxPointText& trkpt, int extensions, int ownGps,
                        TrackPoint& point) const;
    void ReadGarminValues(const GpxPointText& trkpt, int extensions, TrackPoint& point) const;

    GpxExtensionPrefixes m_prefixes;
};
