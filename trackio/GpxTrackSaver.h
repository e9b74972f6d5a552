#pragma once

#include <vector>

#include "external/math/TAABox2.h"
#include "trackio/TrackSaverI.h"

class LowLevelXmlWriter;
class TrackTreeReaderI;
struct TrackTreeElemShort;

// Writes one file node of the track tree as a GPX 1.1 document: "metadata" from the file
// record, one "trk" per folder (name and desc) holding a "trkseg" per segment, one "trkpt" per
// point a save writes (GpxElementWriter::IsWritten: the valid ones, and those the file marked
// as without a fix) with the own, Garmin TrackPointExtension and GpxExtensions elements; with
// each what its file had that the program kept without reading (waypoints, routes, the
// metadata's time, bounds and extensions, the tracks' and points' other elements), in GPX 1.1's
// order. A segment that does not lie in a folder gets a "trk" of its own, so that the loader
// reads it back. GetPointsLeftOut tells how many filtered points the save left out.
//
// The file is replaced only when the whole document reached the disk (AtomicFileSave), and
// never by one without points when the file node has points: that save fails with "There are
// no valid points to save." A segment without points in the data set is left out and named in
// GetErrorDesc; the save still succeeds.
class GpxTrackSaver : public TrackSaverI
{
public:
    std::string GetDefaultExt() const override { return "gpx"; }

protected:
    SaveStatus Save(const std::wstring& path, boost::shared_ptr<const TrackTreeReaderI> reader,
                    int fileId, boost::shared_ptr<const TrackDataSetI> dataSet,
                    boost::shared_ptr<OperationProgressI> progress) override;

private:
    // points: all of them, for the percent; bounds: those to write, or null.
    void WriteBody(LowLevelXmlWriter& writer, const std::vector<TrackTreeElemShort>& elements,
                   const TrackTreeReaderI& reader, const TrackDataSetI& dataSet,
                   OperationProgressI& progress, size_t points, const TAABox2<double>* bounds);
};
