#include "app/document/export/ExportTracks.h"

#include <algorithm>

#include "app/document/export/ExportResources.h"
#include "app/document/files/FileCommandsUiI.h"
#include "app/document/files/FileResources.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "baseui/AppMessageBox.h"
#include "commonui/Translator.h"
#include "trackio/NmeaTrackWriter.h"

namespace {

void ShowNotExported(FileCommandsUiI& ui, const std::wstring& reason)
{
    ui.ShowMessage(TextWithReason(ExportStringId::NOT_EXPORTED, reason),
                   AppMessageBox::Ok | AppMessageBox::IconWarning);
}

// The segments at or below the selection in the file's display order. Ids alone would not
// do: a split or a reverse gives later parts of a file lower ids than earlier ones.
std::vector<int> SegmentsInDisplayOrder(int fileId, const std::vector<int>& selected)
{
    const TrackTreeAlg alg(TrackTreeHolder::Instance().GetReader().get());
    std::vector<int> chosen;
    alg.GetSubsegmentIds(selected, chosen);
    std::vector<int> all;
    alg.GetSubsegmentIds(fileId, all);
    std::vector<int> ordered;
    ordered.reserve(chosen.size());
    for (int id : all) {
        if (std::binary_search(chosen.begin(), chosen.end(), id))
            ordered.push_back(id);
    }
    return ordered;
}

// The writer takes one track per file: the valid points of all segments in a row.
TrackData JoinValidPoints(const std::vector<int>& segmentIds)
{
    const TrackTreeHolder& holder = TrackTreeHolder::Instance();
    TrackData joined;
    size_t count = 0;
    for (int id : segmentIds) {
        if (const auto track = holder.GetTrack(id))
            count += static_cast<size_t>(track->GetNav().GetValidCount());
    }
    joined.points.reserve(count);
    for (int id : segmentIds) {
        const auto track = holder.GetTrack(id);
        if (!track)
            continue;
        const TrackData& data = track->GetTrackData();
        joined.paramsValidity |= data.paramsValidity;
        std::copy_if(data.points.begin(), data.points.end(), std::back_inserter(joined.points),
                     [](const TrackPoint& point) { return point.IsValid(); });
    }
    return joined;
}

}  // namespace

bool ExportTracks(const std::vector<int>& fileIds, const std::vector<int>& selectedIds,
                  FileCommandsUiI& ui)
{
    if (fileIds.size() > 1) {
        ui.ShowMessage(Translator::LoadStr(ExportStringId::SINGLE_FILE),
                       AppMessageBox::Ok | AppMessageBox::IconWarning);
        return false;
    }
    if (fileIds.empty())
        return false;
    const auto attr = TrackTreeHolder::Instance().GetFileAttr(fileIds.front());
    if (!attr)
        return false;
    std::wstring path = attr->path;
    const int type = ui.AskExportPath(path);
    if (type < 0)
        return false;
    const std::vector<int> segments = SegmentsInDisplayOrder(fileIds.front(), selectedIds);
    if (type == TFT_NMEA)
        return ExportNmea(segments, path, ui);
    if (type == TFT_CSV)
        return ExportCsv(segments, path, ui);
    return false;
}

bool ExportNmea(const std::vector<int>& segmentIds, const std::wstring& path, FileCommandsUiI& ui)
{
    NmeaTrackWriter writer;
    if (!ui.AskNmeaSentences(writer))
        return false;
    if (writer.OpenFile(path) != NmeaTrackWriter::SS_OK ||
        writer.Save(JoinValidPoints(segmentIds)) != NmeaTrackWriter::SS_OK) {
        ShowNotExported(ui, writer.GetErrorText());
        return false;
    }
    return true;
}
