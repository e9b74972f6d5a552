/*
 * Loads a text file of one point a line into a single track. The caller's function parses each
 * line, the loop gathers the points, and the track is stored after the reader has finished without
 * an error.
 */
#include "trackio/LineTrackLoad.h"

#include "trackbase/TrackData.h"
#include "trackio/SingleTrackStore.h"
#include "trackio/TextLineReader.h"

TrackLoaderI::LoadStatus LoadLineTrack(const std::wstring& path, TrackTreeCreatorI& creator,
                                       TrackDataSetI& dataSet, OperationProgressI& progress,
                                       const LinePointReader& readPoint)
{
    TextLineReader reader;
    const TrackLoaderI::LoadStatus opened = reader.Open(path);
    if (opened != TrackLoaderI::LS_OK)
        return opened;
    auto track = boost::shared_ptr<TrackData>(new TrackData);
    std::string line;
    // One object serves all lines: a field that readPoint does not set keeps its value from an
    // earlier line.
    TrackPoint point;
    while (reader.Next(line)) {
        if (!readPoint(line, reader.GetLineNumber(), point))
            continue;
        track->points.push_back(point);
        reader.ReportProgress(progress);
    }
    reader.Finish(progress);
    // A read error drops the points gathered so far; nothing reaches the tree or the data set.
    if (reader.HasError())
        return TrackLoaderI::LS_READ_ERROR;
    // An empty track has no front to ask, but is still passed on, and StoreSingleTrack gives the
    // status.
    if (!track->points.empty())
        track->paramsValidity = track->points.front().GetParamsValidity();
    return StoreSingleTrack(creator, dataSet, track);
}

TrackLoaderI::LoadStatus LoadLineTrack(const std::wstring& path, TrackTreeCreatorI& creator,
                                       TrackDataSetI& dataSet, OperationProgressI& progress,
                                       bool (*readPoint)(const std::string& line,
                                                         TrackPoint& point))
{
    // The lambda takes three arguments, so the call resolves to the overload above and not to this
    // one again.
    return LoadLineTrack(path, creator, dataSet, progress,
                         [readPoint](const std::string& line, long long, TrackPoint& point) {
                             return readPoint(line, point);
                         });
}
