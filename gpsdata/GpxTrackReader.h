#pragma once

#include "gpsdata/XmlTrackReader.h"

// Reads every trk of a GPX 1.0 or 1.1 document as one track: the document's metadata, the
// track's name, comments, links and type, and all its points in document order, each segment
// after the first marked by the index of its first point. A point is valid unless its
// extensions say valid 0 or it lies at 0, 0; a point whose position is no place on the earth
// is left out.
//
// Statuses besides those of XmlTrackReader: NO_FORMAT (no GPX document), NOTHING_FOUND (no
// trk).
class GpxTrackReader : public XmlTrackReader
{
public:
    GpxTrackReader();

protected:
    TrackConvTask::Status ReadDocument(const std::wstring& path,
                                       std::vector<Pim::Track>& tracks) override;
};
