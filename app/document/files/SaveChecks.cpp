/*
 * Decides whether a file of the document may be written to a path, and tells the user when it may
 * not. The checks read the file's points, attributes and record from the shared TrackTreeHolder
 * and show their messages through m_ui. ConfirmReplace may change the path, so CheckPathFree has
 * to run after it to judge the path that is really written.
 */
#include "app/document/files/SaveChecks.h"

#include <filesystem>
#include <system_error>

#include "app/document/files/FileCommandsUiI.h"
#include "app/document/files/FileResources.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "baseui/AppMessageBox.h"
#include "commonui/Translator.h"
#include "core/FileName.h"
#include "core/LocalPath.h"
#include "core/Locale.h"
#include "trackio/GpxElementWriter.h"

namespace {

// The same file, however the two paths spell it.
bool SamePath(const std::wstring& a, const std::wstring& b)
{
    if (a == b)
        return true;
    // weakly_canonical resolves links and dots and accepts a path whose last parts do not exist
    // yet, as a new save target may not. A path that cannot be resolved counts as different.
    std::error_code error;
    const std::filesystem::path first =
        std::filesystem::weakly_canonical(LocalPath::FromWide(a), error);
    if (error)
        return false;
    const std::filesystem::path second =
        std::filesystem::weakly_canonical(LocalPath::FromWide(b), error);
    return !error && first == second;
}

// Looks through the file's segments and stops at the first point that GpxElementWriter would
// write; a file without segments gives false.
bool HasWrittenPoint(int fileId)
{
    TrackTreeHolder& holder = TrackTreeHolder::Instance();
    std::vector<int> segments;
    TrackTreeAlg(holder.GetReader().get()).GetSubsegmentIds(fileId, segments);
    for (int id : segments) {
        const boost::shared_ptr<TrackI> track = holder.GetTrack(id);
        if (!track)
            continue;
        for (const TrackPoint& point : track->GetTrackData().points) {
            if (GpxElementWriter::IsWritten(point))
                return true;
        }
    }
    return false;
}

// "4 waypoints" or "1 waypoint", for a count that is not 0.
std::wstring CountText(size_t count, unsigned many, unsigned one)
{
    // The count 1 has a text of its own without a placeholder.
    if (count == 1)
        return Translator::LoadStr(one);
    return Translator::Format(many, Locale::GetIntString(static_cast<int>(count)));
}

}  // namespace

void SaveChecks::ShowWarning(const std::wstring& text)
{
    m_ui.ShowMessage(text, AppMessageBox::Ok | AppMessageBox::IconWarning);
}

bool SaveChecks::CheckPointsToSave(int fileId)
{
    if (HasWrittenPoint(fileId))
        return true;
    ShowWarning(Translator::LoadStr(FileStringId::NO_VALID_POINTS));
    return false;
}

std::wstring SaveChecks::NotKeptText(int fileId)
{
    TrackInfo::WholeFile record;
    TrackTreeHolder::Instance().GetReader()->GetFile(fileId, record);
    // Without a record of left out parts there is nothing to name.
    if (!record.kept)
        return std::wstring();
    using namespace FileStringId;
    const TrackInfo::KeptFileParts& kept = *record.kept;
    const std::pair<size_t, std::pair<unsigned, unsigned>> parts[] = {
        {kept.waypointsLeftOut, {WAYPOINTS_NOT_KEPT, WAYPOINT_NOT_KEPT}},
        {kept.routesLeftOut, {ROUTES_NOT_KEPT, ROUTE_NOT_KEPT}},
        {kept.pointsLeftOut, {POINTS_NOT_KEPT, POINT_NOT_KEPT}},
        {kept.pointExtrasLeftOut, {PARTS_NOT_KEPT, PART_NOT_KEPT}}};
    std::wstring text;
    for (const auto& [count, ids] : parts) {
        // Kinds with a count of 0 are passed over: 4 waypoints, 0 routes and 1 point without a
        // position give "4 waypoints, 1 track point without a position".
        if (count > 0)
            text += (text.empty() ? L"" : L", ") + CountText(count, ids.first, ids.second);
    }
    return text;
}

bool SaveChecks::ConfirmReplace(int fileId, std::wstring& path)
{
    const boost::shared_ptr<TrackFileAttr> attr = TrackTreeHolder::Instance().GetFileAttr(fileId);
    // The question comes only when the save would replace the very file the document was read from
    // and that file holds more; any other path passes.
    if (!attr || !attr->holdsMoreOnDisk || !SamePath(path, attr->path))
        return true;
    const int answer =
        m_ui.ShowMessage(Translator::Format(FileStringId::NOT_KEPT, NotKeptText(fileId)),
                         AppMessageBox::YesNoCancel | AppMessageBox::IconWarning);
    // No means saving over the file after all, with the path unchanged.
    if (answer == AppMessageBox::IdNo)
        return true;
    // Yes leads to the path prompt; cancelling either the question or the prompt stops the save.
    return answer == AppMessageBox::IdYes && m_ui.AskSavePath(path);
}

bool SaveChecks::CheckPathFree(int fileId, const std::wstring& path)
{
    TrackTreeHolder& holder = TrackTreeHolder::Instance();
    std::vector<int> files;
    holder.GetReader()->GetIds(TrackTreeElemI::FILE, files);
    for (int other : files) {
        const boost::shared_ptr<TrackFileAttr> attr = holder.GetFileAttr(other);
        // The file being saved may keep its own path, and a file never saved does not occupy the
        // path in its attributes.
        if (other == fileId || !attr || attr->modified == TrackFileAttr::NEVER_SAVED ||
            !SamePath(path, attr->path))
            continue;
        ShowWarning(
            Translator::Format(FileStringId::OPEN_AS_OTHER_FILE, FileName(path).GetFileName()));
        return false;
    }
    return true;
}
