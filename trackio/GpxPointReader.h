#pragma once

#include <memory>

#include <tinyxml.h>
#include <boost/shared_ptr.hpp>

#include "gpsdata/GpxRecords.h"
#include "trackio/GpxExtensionPrefixes.h"

class GpxPointKeeper;
class GpxPointText;
class KeptElements;
class PointExtrasPool;
class TrackData;
class TrackPoint;

// Turns the "trkpt" elements of a GPX document into track points. One reader serves one
// document (its extension prefixes, and what its points keep beyond their values); it keeps no
// other state, so several threads may use one reader on different elements.
class GpxPointReader
{
public:
    // Without a keeper the points keep nothing.
    explicit GpxPointReader(const GpxExtensionPrefixes& prefixes,
                            std::shared_ptr<const GpxPointKeeper> keeper = nullptr);

    // Reads one "trkpt" into point (which starts as a default point). False when the point
    // has no position (longitude and latitude both 0) and must be skipped. kept, when given,
    // receives what the point keeps beyond its values (GpxPointKeeper).
    bool ReadPoint(TiXmlElement* trkpt, TrackPoint& point, KeptElements* kept = nullptr) const;
    // The same from a point read without a tree; it gives what the element would give, but
    // keeps nothing: a point that may keep something (MayKeep) is read as an element.
    bool ReadPoint(const GpxPointText& trkpt, TrackPoint& point) const;
    bool MayKeep(const GpxPointText& trkpt) const;

    // The points of a "trkseg", read into a vector sized once from the element count and cut
    // to the accepted points; the params validity is the union of the points' values. What
    // the points keep goes into the pool, when given; keptLeftOut counts the points for whose
    // kept elements the pool had no room.
    boost::shared_ptr<TrackData> ReadSegment(TiXmlElement* trkseg, PointExtrasPool* pool = nullptr,
                                             size_t* keptLeftOut = nullptr) const;

private:
    // ownGps: the program's own element among the extensions, null when there is none.
    void ReadExtensions(TiXmlElement* extensions, TiXmlElement* ownGps, TrackPoint& point) const;
    void ReadGarminValues(TiXmlElement* extensions, TrackPoint& point) const;
    void ReadExtensions(const GpxPointText& trkpt, int extensions, int ownGps,
                        TrackPoint& point) const;
    void ReadGarminValues(const GpxPointText& trkpt, int extensions, TrackPoint& point) const;

    GpxExtensionPrefixes m_prefixes;
    std::shared_ptr<const GpxPointKeeper> m_keeper;
};
