#include "app/document/model/PreparedFile.h"

#include <vector>

#include <boost/make_shared.hpp>

#include "app/document/model/CalculatedData.h"
#include "app/document/model/TimeChecker.h"
#include "app/document/model/TrackFileBuilder.h"
#include "app/document/model/TrackPtNav.h"
#include "trackbase/TrackDataSetI.h"
#include "trackbase/TrackTreeReaderI.h"

namespace {

// The times need no question when the file opens (every point has one, the first before the
// last): nothing changes the points before the file enters, so what is prepared holds, and it
// is made in the order the document would make it. Otherwise the question may reset the times
// first, and the document prepares the segments itself afterwards.
bool TimesNeedNoQuestion(TrackDataI& points)
{
    const TimeChecker checker(points);
    return checker.GetTimeClass() == TimeChecker::ALL_TIMED && !checker.IsReversed();
}

}  // namespace

PreparedFile::PreparedFile() = default;
PreparedFile::~PreparedFile() = default;

std::unique_ptr<PreparedFile> PreparedFile::Prepare(const TrackTreeReaderI& reader,
                                                    TrackDataSetI& data, TrackFileType type,
                                                    const std::function<bool()>& cancelled)
{
    std::unique_ptr<PreparedFile> file(new PreparedFile);
    if (!TimesNeedNoQuestion(data.GetTrackDataI()))
        return file;
    if (type == TFT_GPX) {
        file->PrepareSegments(reader, data, cancelled);
        return file;
    }
    auto builder = std::make_unique<TrackFileBuilder>();
    if (!builder->LoadSingleTrack(reader, data) || !builder->BuildTree())
        return file;
    file->m_builder = std::move(builder);
    file->PrepareSegments(*file->m_builder->GetReader(), *file->m_builder->GetDataSet(), cancelled);
    return file;
}

std::unique_ptr<PreparedFile> PreparedFile::PrepareMade(const TrackTreeReaderI& reader,
                                                        const TrackDataSetI& data,
                                                        const std::function<bool()>& cancelled)
{
    std::unique_ptr<PreparedFile> file(new PreparedFile);
    file->PrepareSegments(reader, data, cancelled);
    return file;
}

// As the document's merge does for a segment: the time check first, then the navigator over
// the marked points, then the values.
void PreparedFile::PrepareSegments(const TrackTreeReaderI& reader, const TrackDataSetI& data,
                                   const std::function<bool()>& cancelled)
{
    std::vector<int> segments;
    reader.GetIds(TrackTreeElemI::SEGMENT, segments);
    for (int id : segments) {
        if (cancelled())
            return;
        const boost::shared_ptr<TrackData> points = data.Get(id);
        if (!points)
            continue;
        TimeChecker(*points).MarkTimeErrors();
        PreparedSegment& segment = m_segments[id];
        segment.data = points;
        segment.nav = boost::make_shared<TrackPtNav>(points);
        segment.calc = boost::make_shared<CalculatedData>(segment.nav, points, true,
                                                          CalculatedData::JOIN_LATER);
    }
}

const PreparedSegment* PreparedFile::Find(int segmentId, const TrackData* points) const
{
    const auto found = m_segments.find(segmentId);
    if (found == m_segments.end() || found->second.data.get() != points)
        return nullptr;
    return &found->second;
}
