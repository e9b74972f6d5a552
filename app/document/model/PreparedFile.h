#pragma once

#include <functional>
#include <map>
#include <memory>

#include <boost/shared_ptr.hpp>

#include "trackbase/TrackData.h"
#include "trackio/TrackFileType.h"

class CalculatedData;
class TrackDataSetI;
class TrackFileBuilder;
class TrackPtNav;
class TrackTreeReaderI;

// A segment's track object parts, made off the GUI thread: its points with their times
// checked, the navigator over them and their calculated values, not yet on the frame tick.
struct PreparedSegment
{
    boost::shared_ptr<TrackData> data;
    boost::shared_ptr<TrackPtNav> nav;
    boost::shared_ptr<CalculatedData> calc;
};

// What the open worker makes of a loaded file beyond the loader's tree and points, so that the
// GUI thread only adopts it when the file enters the document: for a format other than GPX the
// tree cut at its time gaps (as the file commands cut it), and for every segment of the tree
// that enters the parts of its track object.
//
// Made and read by the worker; handed to the GUI thread whole, after the worker's last touch.
// Nothing is prepared when the loaded times call for the question on opening, which may reset
// them; and the parts hold only for the points as they were: whoever changes a point first
// must not use them.
class PreparedFile
{
public:
    // Prepares the loaded tree and points (the time check marks points); stops early, leaving
    // segments unprepared, once cancelled says so.
    static std::unique_ptr<PreparedFile> Prepare(const TrackTreeReaderI& reader,
                                                 TrackDataSetI& data, TrackFileType type,
                                                 const std::function<bool()>& cancelled);
    // Prepares every segment of a tree the program made itself (a merge, a restructure), whose
    // times nobody asks about before it enters; stops early as Prepare does.
    static std::unique_ptr<PreparedFile> PrepareMade(const TrackTreeReaderI& reader,
                                                     const TrackDataSetI& data,
                                                     const std::function<bool()>& cancelled);
    ~PreparedFile();
    PreparedFile(const PreparedFile&) = delete;
    PreparedFile& operator=(const PreparedFile&) = delete;

    // The file cut at its time gaps, for a format other than GPX; null for GPX or when the
    // cut failed.
    TrackFileBuilder* GetBuilder() const { return m_builder.get(); }
    // The parts of the segment with this id in the tree that enters, when they were made for
    // these very points; null otherwise.
    const PreparedSegment* Find(int segmentId, const TrackData* points) const;

private:
    PreparedFile();
    void PrepareSegments(const TrackTreeReaderI& reader, const TrackDataSetI& data,
                         const std::function<bool()>& cancelled);

    std::unique_ptr<TrackFileBuilder> m_builder;
    std::map<int, PreparedSegment> m_segments;
};
