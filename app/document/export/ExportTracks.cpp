/*
 * Turns a selection in the track tree into one exported file. ExportTracks reduces the selection
 * to an ordered list of segment ids, asks for path and format, and passes both on to ExportNmea or
 * ExportCsv. ExportNmea joins the points into a single track and has the sentences chosen before
 * it opens the file. A false result covers refusal, cancelling and failure alike; the user has
 * been told of a refusal or a failed write by then, while cancelling stays silent.
 */
#include "app/document/export/ExportTracks.h"

#include <algorithm>
#include <climits>

#include "app/document/export/ExportResources.h"
#include "app/document/export/ExportUiI.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "baseui/AppMessageBox.h"
#include "commonui/Translator.h"
#include "core/Locale.h"
#include "trackio/NmeaTrackWriter.h"

namespace {

void ShowNotExported(ExportUiI& ui, const std::wstring& reason)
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
        // binary_search needs chosen in ascending order, so this depends on the order in which
        // GetSubsegmentIds delivers it. The result follows all: with chosen {3, 7} and all {7, 5,
        // 3} it is {7, 3}.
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
    joined.points.reserve(CountValidPoints(segmentIds));
    for (int id : segmentIds) {
        const auto track = holder.GetTrack(id);
        if (!track)
            continue;
        const TrackData& data = track->GetTrackData();
        // The flags are combined, so a parameter marked in one segment is marked for the whole
        // joined track, even if other segments lack it.
        joined.paramsValidity |= data.paramsValidity;
        std::copy_if(data.points.begin(), data.points.end(), std::back_inserter(joined.points),
                     [](const TrackPoint& point) { return point.IsValid(); });
    }
    return joined;
}

std::wstring CountText(unsigned oneId, unsigned manyId, long long count)
{
    if (count == 1)
        return Translator::LoadStr(oneId);
    // The count is capped before it is narrowed to int: 3,000,000,000 would be shown as
    // 2,147,483,647 instead of wrapping to a negative number.
    const int shown = static_cast<int>(std::min<long long>(count, INT_MAX));
    return Translator::Format(manyId, Locale::GetIntString(shown));
}

// Says what the export left out or cannot keep apart; nothing when it wrote every point.
void ReportNmeaCounts(const NmeaTrackWriter::Counts& counts, ExportUiI& ui)
{
    std::wstring text;
    if (counts.withoutTime > 0)
        text = CountText(ExportStringId::UNTIMED_ONE, ExportStringId::UNTIMED_MANY,
                         counts.withoutTime);
    if (counts.sharingTime > 0) {
        // The line break goes in only between two messages, so a lone second one does not start
        // with an empty line.
        text += text.empty() ? L"" : L"\n";
        text += CountText(ExportStringId::SHARED_TIME_ONE, ExportStringId::SHARED_TIME_MANY,
                          counts.sharingTime);
    }
    if (!text.empty())
        ui.ShowMessage(text, AppMessageBox::Ok | AppMessageBox::IconInformation);
}

}  // namespace

// Adds up the counts the tracks already keep instead of walking the points. Ids without a track
// add nothing, and an empty list gives 0.
size_t CountValidPoints(const std::vector<int>& segmentIds)
{
    const TrackTreeHolder& holder = TrackTreeHolder::Instance();
    size_t count = 0;
    for (int id : segmentIds) {
        if (const auto track = holder.GetTrack(id))
            count += static_cast<size_t>(track->GetNav().GetValidCount());
    }
    return count;
}

// Returning false lets a caller show the message and leave in one statement.
bool RefuseExport(unsigned textId, ExportUiI& ui)
{
    ui.ShowMessage(Translator::LoadStr(textId), AppMessageBox::Ok | AppMessageBox::IconWarning);
    return false;
}

bool ExportTracks(const std::vector<int>& fileIds, const std::vector<int>& selectedIds,
                  ExportUiI& ui)
{
    if (fileIds.size() > 1) {
        ui.ShowMessage(Translator::LoadStr(ExportStringId::SINGLE_FILE),
                       AppMessageBox::Ok | AppMessageBox::IconWarning);
        return false;
    }
    // An empty selection ends without a message, and this test has to come before front() is
    // called.
    if (fileIds.empty())
        return false;
    const auto attr = TrackTreeHolder::Instance().GetFileAttr(fileIds.front());
    if (!attr)
        return false;
    const std::vector<int> segments = SegmentsInDisplayOrder(fileIds.front(), selectedIds);
    if (CountValidPoints(segments) == 0)
        return RefuseExport(ExportStringId::NO_POINTS, ui);
    // The source file's own path is the dialog's starting proposal; AskExportPath replaces it with
    // the chosen one.
    std::wstring path = attr->path;
    const int type = ui.AskExportPath(path);
    if (type < 0)
        return false;
    if (type == TFT_NMEA)
        return ExportNmea(segments, path, ui);
    if (type == TFT_CSV)
        return ExportCsv(segments, path, ui);
    // A type other than NMEA and CSV writes nothing and shows no message.
    return false;
}

bool ExportNmea(const std::vector<int>& segmentIds, const std::wstring& path, ExportUiI& ui)
{
    const TrackData points = JoinValidPoints(segmentIds);
    // Checked here as well as in ExportTracks, because this function can be called directly. It
    // comes before the test for a time, so that a selection without points gets its own message.
    if (points.points.empty())
        return RefuseExport(ExportStringId::NO_POINTS, ui);
    if (!NmeaTrackWriter::HasFixToWrite(points))
        return RefuseExport(ExportStringId::NO_TIMED_POINTS, ui);
    NmeaTrackWriter writer;
    // The dialog sets the message set on this writer, so the same object must go on to open and
    // save the file.
    if (!ui.AskNmeaSentences(writer))
        return false;
    // Save runs only after a successful open; either failure leaves its reason in the writer for
    // the message.
    if (writer.OpenFile(path) != NmeaTrackWriter::SS_OK ||
        writer.Save(points) != NmeaTrackWriter::SS_OK) {
        ShowNotExported(ui, writer.GetErrorText());
        return false;
    }
    // The counts are read after Save has gone through the points. Points left out do not make the
    // export fail.
    ReportNmeaCounts(writer.GetCounts(), ui);
    return true;
}
