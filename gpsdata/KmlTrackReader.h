#pragma once

#include "gpsdata/XmlTrackReader.h"

// Reads a KML document: every Document child of the kml element is one track, named by the
// Document's name, and every Placemark child of a Document one point, with the time of its
// TimeStamp/when and the longitude, latitude and altitude of its Point/coordinates. Numbers
// missing from the coordinates are 0: a point without altitude lies at 0 m, and one without
// both longitude and latitude (or at 0, 0) is invalid. A point whose position is no place on
// the earth is left out.
//
// A document of more tags and attributes than one tree of it may have is walked, its Placemarks
// read one at a time (XmlElementWalker).
//
// Statuses besides those of XmlTrackReader: NO_FORMAT (no XML document with a kml element, or
// one that cannot be walked), NOTHING_FOUND (no Document).
class KmlTrackReader : public XmlTrackReader
{
public:
    KmlTrackReader();

protected:
    TrackConvTask::Status ReadDocument(const std::wstring& path,
                                       std::vector<Pim::Track>& tracks) override;
};
