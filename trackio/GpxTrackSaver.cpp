/*
 * Turns one file node of the track tree into a GPX document on disk. Save lists the node's
 * descendants and runs over their points once before it opens anything, which yields the number
 * left out, the widened bounds and the total for the percent. It then writes the root, hands the
 * list to WriteBody, ends the root itself and commits the temporary file. WriteBody walks the list
 * in its order, with TrackScope holding the open "trk" and PointCount turning passed points into
 * progress.
 */
#include "trackio/GpxTrackSaver.h"

#include <algorithm>

#include "core/AtomicFileSave.h"
#include "core/LowLevelXmlWriter.h"
#include "trackbase/TrackDataSetI.h"
#include "trackbase/TrackTreeAlg.h"
#include "trackbase/TrackTreeReaderI.h"
#include "trackio/GpxElementWriter.h"
#include "trackio/OperationProgressI.h"

namespace {

// Keeps at most one "trk" open and knows which folder it belongs to.
class TrackScope
{
public:
    explicit TrackScope(LowLevelXmlWriter& writer) : m_writer(writer) {}

    // Tracks cannot nest, so the one before is ended first; opening the same id twice therefore
    // gives two separate tracks.
    void Open(int folderId, const TrackInfo::Folder& folder)
    {
        Close();
        GpxElementWriter::OpenTrack(m_writer, folder);
        m_folderId = folderId;
    }
    // Does nothing when no track is open, so it may be called repeatedly. There is no destructor
    // that ends the tag: the owner must call this before it writes anything that belongs outside
    // the track.
    void Close()
    {
        if (m_folderId != NONE)
            m_writer.EndTag();
        m_folderId = NONE;
    }
    // The test against NONE keeps an id of -2 from matching the state in which nothing is open.
    bool IsOpenFor(int folderId) const { return m_folderId == folderId && folderId != NONE; }

private:
    static const int NONE = -2;
    LowLevelXmlWriter& m_writer;
    int m_folderId = NONE;
};

// The points of the segments, those a save writes and the box around these.
struct PointSurvey
{
    size_t total = 0;
    size_t written = 0;
    TAABox2<double> box;
};

PointSurvey SurveyPoints(const std::vector<TrackTreeElemShort>& elements,
                         const TrackDataSetI& dataSet)
{
    PointSurvey survey;
    // The box starts inside out, at the far ends of longitude (x) and latitude (y), so that the
    // first written point sets all four sides: a single point at 10, 50 gives 10 to 10 and 50 to
    // 50. With no written point it stays inside out and must not be used.
    double minX = 180, minY = 90, maxX = -180, maxY = -90;
    for (const TrackTreeElemShort& element : elements) {
        const boost::shared_ptr<TrackData> data =
            element.type == TrackTreeElemI::SEGMENT ? dataSet.Get(element.id) : nullptr;
        if (!data)
            continue;
        // Counts filtered points too; total less written is what the save leaves out.
        survey.total += data->points.size();
        for (const TrackPoint& point : data->points) {
            if (!GpxElementWriter::IsWritten(point))
                continue;
            ++survey.written;
            minX = std::min(minX, point.position.x);
            maxX = std::max(maxX, point.position.x);
            minY = std::min(minY, point.position.y);
            maxY = std::max(maxY, point.position.y);
        }
    }
    survey.box = TAABox2<double>(TVector2<double>(minX, minY), TVector2<double>(maxX, maxY));
    return survey;
}

// The bounds a file kept, grown to hold every point written.
TAABox2<double> WidenedBounds(const TAABox2<double>& kept, const PointSurvey& survey)
{
    // Without a written point the survey's box is still inside out and says nothing. Otherwise the
    // kept box can grow but not shrink: kept x of 10 to 20 with points from 12 to 25 gives 10 to
    // 25.
    if (survey.written == 0)
        return kept;
    return TAABox2<double>(TVector2<double>(std::min(kept.min.x, survey.box.min.x),
                                            std::min(kept.min.y, survey.box.min.y)),
                           TVector2<double>(std::max(kept.max.x, survey.box.max.x),
                                            std::max(kept.max.y, survey.box.max.y)));
}

// Reports the percent of the points passed so far.
class PointCount
{
public:
    PointCount(OperationProgressI& progress, size_t total) : m_progress(progress), m_total(total) {}
    void Add(size_t passed)
    {
        m_passed += passed;
        // Without points there is nothing to divide by, and no percent is reported. With 200 in
        // all, 50 passed give 25.
        if (m_total > 0)
            m_progress.SetPercent(100.0 * static_cast<double>(m_passed) / m_total);
    }

private:
    OperationProgressI& m_progress;
    const size_t m_total;
    size_t m_passed = 0;
};

std::wstring ListIds(const std::vector<int>& ids)
{
    std::wstring text;
    // The separator goes before each id but the first: 3 and 7 give "3, 7".
    for (int id : ids)
        text += (text.empty() ? L"" : L", ") + std::to_wstring(id);
    return text;
}

}  // namespace

TrackSaverI::SaveStatus GpxTrackSaver::Save(const std::wstring& path,
                                            boost::shared_ptr<const TrackTreeReaderI> reader,
                                            int fileId,
                                            boost::shared_ptr<const TrackDataSetI> dataSet,
                                            boost::shared_ptr<OperationProgressI> progress)
{
    std::vector<TrackTreeElemShort> elements;
    if (!TrackTreeAlg(reader.get()).GetAllDescendants(fileId, elements)) {
        SetErrorDesc(L"The track tree holds nothing under the file id " + std::to_wstring(fileId) +
                     L".");
        return SS_NO_ELEMENT;
    }
    // The survey comes before the temporary file is begun, so a refused save has written nothing.
    // A file node with no points at all has a total of 0 and passes the check below.
    const PointSurvey survey = SurveyPoints(elements, *dataSet);
    // Set ahead of the refusal, so the count holds for a failed save as well.
    SetPointsLeftOut(survey.total - survey.written);
    // A file is never replaced by one without the points it had.
    if (survey.total > 0 && survey.written == 0) {
        SetErrorDesc(L"There are no valid points to save.");
        return SS_WRITE_ERROR;
    }
    TrackInfo::WholeFile file;
    reader->GetFile(fileId, file);
    // Stays unused unless the file came with bounds; a file without them is not given any.
    TAABox2<double> bounds;
    if (file.kept && file.kept->hasBounds)
        bounds = WidenedBounds(file.kept->bounds, survey);
    AtomicFileSave save(path);
    if (!save.Begin()) {
        SetErrorDesc(save.GetErrorText());
        return SS_WRITE_ERROR;
    }
    LowLevelXmlWriter writer;
    if (!writer.OpenFile(save.GetTempPath())) {
        // Names the path the caller asked for, not the temporary one that failed to open.
        SetErrorDesc(L"Cannot write \"" + path + L"\".");
        return SS_WRITE_ERROR;
    }
    GpxElementWriter::WriteRoot(writer, file.kept.get());
    WriteBody(writer, elements, *reader, *dataSet, *progress, survey.total,
              file.kept && file.kept->hasBounds ? &bounds : nullptr);
    writer.AddString("\n</gpx>");
    // The writer must be closed before Commit, since output may still fail on closing. Such a
    // failure is recorded in save instead of returned here, and the result of Commit decides the
    // status.
    if (!writer.Close())
        save.Fail(L"Cannot write \"" + path + L"\": the disk may be full.");
    if (!save.Commit()) {
        SetErrorDesc(save.GetErrorText());
        return SS_WRITE_ERROR;
    }
    return SS_OK;
}

void GpxTrackSaver::WriteBody(LowLevelXmlWriter& writer,
                              const std::vector<TrackTreeElemShort>& elements,
                              const TrackTreeReaderI& reader, const TrackDataSetI& dataSet,
                              OperationProgressI& progress, size_t points,
                              const TAABox2<double>* bounds)
{
    PointCount count(progress, points);
    TrackScope track(writer);
    std::vector<int> withoutPoints;
    // Held outside the loop because its second part is written after the last track, when the file
    // record it came from is gone.
    std::shared_ptr<const TrackInfo::KeptFileParts> kept;
    for (const TrackTreeElemShort& element : elements) {
        // Fresh records for each element, so no value carries over from the one before. An element
        // whose record the reader does not give matches no branch and is skipped.
        TrackInfo::WholeFile file;
        TrackInfo::Folder folder;
        TrackInfo::Segment segment;
        if (element.type == TrackTreeElemI::FILE && reader.GetFile(element.id, file)) {
            GpxElementWriter::WriteMetadata(writer, file, bounds);
            kept = file.kept;
            // The call with false writes the part that goes ahead of the tracks, the one with true
            // after the loop the part behind them.
            if (kept)
                GpxElementWriter::WriteKeptDocument(writer, *kept, false);
        } else if (element.type == TrackTreeElemI::FOLDER && reader.GetFolder(element.id, folder)) {
            // Opened even if no segment follows, so an empty folder keeps its name in the
            // document.
            track.Open(element.id, folder);
        } else if (element.type == TrackTreeElemI::SEGMENT &&
                   reader.GetSegment(element.id, segment)) {
            const boost::shared_ptr<TrackData> data = dataSet.Get(element.id);
            // SurveyPoints skipped the same segments, so they are missing from the percent's total
            // too. A segment whose data exists but holds no points is not caught here.
            if (!data) {
                withoutPoints.push_back(element.id);
                continue;
            }
            // A segment outside the open folder's "trk" gets one of its own, named after its
            // folder when it has one; each segment directly under the file its own.
            if (!reader.IsFolder(element.parentId) || !track.IsOpenFor(element.parentId)) {
                // Say folder 5 is open and a segment comes whose parent is file 1: the track of 5
                // is ended and a new one opened under id 1. The next segment of file 1 finds id 1
                // open, but 1 is no folder, so it gets another. A later segment of folder 5 opens
                // a second track with that folder's name.
                folder = TrackInfo::Folder();
                reader.GetFolder(element.parentId, folder);
                track.Open(element.parentId, folder);
            }
            // The counter is captured by reference, so progress runs on across segments instead of
            // starting again at each.
            GpxElementWriter::WriteSegment(writer, segment, *data,
                                           [&count](size_t passed) { count.Add(passed); });
        }
    }
    // Must come before the kept parts and before Save adds the root's end tag, or both would land
    // inside the last track.
    track.Close();
    if (kept)
        GpxElementWriter::WriteKeptDocument(writer, *kept, true);
    // Set although the save may well succeed; if Commit fails afterwards, Save replaces this text
    // with the failure.
    if (!withoutPoints.empty())
        SetErrorDesc(L"Segments without points were left out: " + ListIds(withoutPoints) + L".");
}
