#pragma once

#include <vector>

#include "trackio/TrackSaverI.h"

class LowLevelXmlWriter;
class TrackTreeReaderI;
struct TrackTreeElemShort;

// Writes one file node of the track tree as a GPX 1.1 document: "metadata" from the file
// record, one "trk" per folder (name and desc) holding a "trkseg" per segment, one "trkpt" per
// valid point with the own, Garmin TrackPointExtension and GpxExtensions elements. A segment
// that does not lie in a folder gets a "trk" of its own, so that the loader reads it back.
//
// The file is replaced only when the whole document reached the disk (AtomicFileSave). A
// segment without points in the data set is left out and named in GetErrorDesc; the save
// still succeeds.
class GpxTrackSaver : public TrackSaverI
{
public:
    std::string GetDefaultExt() const override { return "gpx"; }

protected:
    SaveStatus Save(const std::wstring& path, boost::shared_ptr<const TrackTreeReaderI> reader,
                    int fileId, boost::shared_ptr<const TrackDataSetI> dataSet,
                    boost::shared_ptr<OperationProgressI> progress) override;

private:
    void WriteBody(LowLevelXmlWriter& writer, const std::vector<TrackTreeElemShort>& elements,
                   const TrackTreeReaderI& reader, const TrackDataSetI& dataSet,
                   OperationProgressI& progress);
};
