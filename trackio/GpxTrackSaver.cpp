#include "trackio/GpxTrackSaver.h"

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

    void Open(int folderId, const TrackInfo::Node& folder)
    {
        Close();
        GpxElementWriter::OpenTrack(m_writer, folder);
        m_folderId = folderId;
    }
    void Close()
    {
        if (m_folderId != NONE)
            m_writer.EndTag();
        m_folderId = NONE;
    }
    bool IsOpenFor(int folderId) const { return m_folderId == folderId && folderId != NONE; }

private:
    static const int NONE = -2;
    LowLevelXmlWriter& m_writer;
    int m_folderId = NONE;
};

// The points of the segments, for the percent written.
size_t CountPoints(const std::vector<TrackTreeElemShort>& elements, const TrackDataSetI& dataSet)
{
    size_t total = 0;
    for (const TrackTreeElemShort& element : elements) {
        if (element.type != TrackTreeElemI::SEGMENT)
            continue;
        if (const boost::shared_ptr<TrackData> data = dataSet.Get(element.id))
            total += data->points.size();
    }
    return total;
}

// Reports the percent of the points passed so far.
class PointCount
{
public:
    PointCount(OperationProgressI& progress, size_t total) : m_progress(progress), m_total(total) {}
    void Add(size_t passed)
    {
        m_passed += passed;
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
    AtomicFileSave save(path);
    if (!save.Begin()) {
        SetErrorDesc(save.GetErrorText());
        return SS_WRITE_ERROR;
    }
    LowLevelXmlWriter writer;
    if (!writer.OpenFile(save.GetTempPath())) {
        SetErrorDesc(L"Cannot write \"" + path + L"\".");
        return SS_WRITE_ERROR;
    }
    GpxElementWriter::WriteRoot(writer);
    WriteBody(writer, elements, *reader, *dataSet, *progress);
    writer.AddString("\n</gpx>");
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
                              OperationProgressI& progress)
{
    PointCount count(progress, CountPoints(elements, dataSet));
    TrackScope track(writer);
    std::vector<int> withoutPoints;
    for (const TrackTreeElemShort& element : elements) {
        TrackInfo::WholeFile file;
        TrackInfo::Folder folder;
        TrackInfo::Segment segment;
        if (element.type == TrackTreeElemI::FILE && reader.GetFile(element.id, file)) {
            GpxElementWriter::WriteMetadata(writer, file);
        } else if (element.type == TrackTreeElemI::FOLDER && reader.GetFolder(element.id, folder)) {
            track.Open(element.id, folder);
        } else if (element.type == TrackTreeElemI::SEGMENT &&
                   reader.GetSegment(element.id, segment)) {
            const boost::shared_ptr<TrackData> data = dataSet.Get(element.id);
            if (!data) {
                withoutPoints.push_back(element.id);
                continue;
            }
            // A segment outside the open folder's "trk" gets one of its own, named after its
            // folder when it has one; each segment directly under the file its own.
            if (!reader.IsFolder(element.parentId) || !track.IsOpenFor(element.parentId)) {
                reader.GetFolder(element.parentId, folder);
                track.Open(element.parentId, folder);
            }
            GpxElementWriter::WriteSegment(writer, segment, *data,
                                           [&count](size_t passed) { count.Add(passed); });
        }
    }
    track.Close();
    if (!withoutPoints.empty())
        SetErrorDesc(L"Segments without points were left out: " + ListIds(withoutPoints) + L".");
}
