/*
 * Shows the properties of the active tracks in a read-only grid, with one block for the file and
 * one for figures summed over the tracks. The constructor subscribes to the document's bus, but
 * events have no effect until SetUp has made the rows. From then on an event runs Refresh, which
 * reads the whole state again instead of working out what changed. DescribeFile fills the file
 * block when the tracks lie in a single file.
 */
#include "app/shell/tracklist/TrkPropCtrl.h"

#include <QPointer>

#include "app/document/bus/GEventManagerImpl.h"
#include "app/document/tree/TrackStatistics.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/shell/shared/PaintThemes.h"
#include "commonui/BytesDisp.h"
#include "commonui/TimeZones.h"
#include "commonui/UnitsDisp.h"
#include "core/FileName.h"
#include "core/Locale.h"

namespace {

std::wstring DateTimeText(const Time& utc)
{
    // A null time becomes an empty cell and is not put through the time zone conversion.
    if (utc.IsNull())
        return std::wstring();
    return Locale::GetDateTimeString(TimeZones::GetInstance().FromUtc(utc), 0);
}

}  // namespace

TrkPropCtrl::TrkPropCtrl(QWidget* parent) : PropertyGrid(parent)
{
    setObjectName(QStringLiteral("1102"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    Subscribe();
}

void TrkPropCtrl::Subscribe()
{
    // The handlers hold a QPointer, which turns null when the grid is destroyed, so an event that
    // arrives later does nothing.
    const QPointer<TrkPropCtrl> self(this);
    const auto refresh = [self] {
        if (self && self->m_setUp)
            self->Refresh();
    };
    GEventManagerImpl& bus = GEventManagerImpl::Instance();
    bus.Subscribe({GEvent::TREE_CHANGED, GEvent::FILE_SAVED, GEvent::POINTS_CHANGED,
                   GEvent::ATTRS_CHANGED, GEvent::ACTIVE_CHANGED, GEvent::HIDDEN_CHANGED,
                   GEvent::POINT_ERASED, GEvent::POINT_EDITED, GEvent::POINT_INSERTED},
                  refresh, 0);
    bus.Subscribe({GEvent::VIEW_SETTINGS, GEvent::UNIT_OPTIONS}, refresh, 1);
}

void TrkPropCtrl::SetUp()
{
    // A second call would add the same rows again.
    if (m_setUp)
        return;
    m_setUp = true;
    PropertyGridPaintDelegate::Apply(*this);
    SetViewDivider(0.33);
    // A time of long names and wide digits.
    SetSampleValues(
        {QString::fromStdWString(Locale::GetDateTimeString(Time(2000, 9, 27, 23, 58, 59, 0), 0))});
    SetRegSection(L"Layout\\Dialogs\\TrackProp");
    // The rows must be made before the Refresh at the end, which fills them by these ids.
    QStandardItem* file = AddNodeItem(FILE_NODE, true);
    for (int id : {NAME, PATH, SIZE, MODIFIED})
        AddChildItem(file, id, ReadOnly);
    QStandardItem* parameters = AddNodeItem(PARAMETERS_NODE, true);
    for (int id : {POINTS, START, FINISH, DISTANCE})
        AddChildItem(parameters, id, ReadOnly);
    Refresh();
}

void TrkPropCtrl::Refresh()
{
    const TracksStateI& state = TracksStateHolderImpl::Instance().GetTracksState();
    const int current = state.GetCurrentTrack();
    // A negative id means there is no current track; the values are cleared and no statistics are
    // computed.
    if (current < 0) {
        ClearAllItems();
        return;
    }
    std::vector<int> active;
    state.GetActiveTracks(active);
    const TrackTreeHolder& holder = TrackTreeHolder::Instance();
    const std::vector<int> files = TrackTreeAlg(holder.GetReader().get()).GetParentFileIds(active);
    if (files.size() == 1) {
        // The file is found from the current track, not from the list of files, which only decides
        // between this branch and the count.
        DescribeFile(holder.GetFileId(current));
    } else {
        UpdateItem(NAME, Locale::GetIntString(static_cast<int>(files.size())) + L" files selected");
        // Blanked so that the details of a file shown earlier do not stay beside the count.
        for (int id : {PATH, SIZE, MODIFIED})
            UpdateItem(id, std::wstring());
    }
    const boost::shared_ptr<TrackStatistics> sum = TrackStatistics::CreateForTracks(active, holder);
    if (sum->pointCount != 0) {
        // Valid points come first, then the rest: 120 points of which 115 are valid read "115 /
        // 5".
        UpdateItem(POINTS, Locale::GetIntString(sum->validPointCount) + L" / " +
                               Locale::GetIntString(sum->pointCount - sum->validPointCount));
        UpdateItem(DISTANCE, UnitsDisp::GetSmartDistanceString(sum->length));
    } else {
        UpdateItem(POINTS, L"-");
        UpdateItem(DISTANCE, std::wstring());
    }
    UpdateItem(START, DateTimeText(sum->startTime));
    UpdateItem(FINISH, DateTimeText(sum->endTime));
}

void TrkPropCtrl::DescribeFile(int fileId)
{
    const boost::shared_ptr<TrackFileAttr> attr = TrackTreeHolder::Instance().GetFileAttr(fileId);
    // Without attributes the four rows are blanked, or they would go on showing the previous file.
    if (!attr) {
        for (int id : {NAME, PATH, SIZE, MODIFIED})
            UpdateItem(id, std::wstring());
        return;
    }
    const FileName path(attr->path);
    UpdateItem(NAME, path.GetFileName());
    // A file never saved has a name but nothing to ask the disk about, so this returns before the
    // size and time are read.
    if (attr->modified == TrackFileAttr::NEVER_SAVED) {
        UpdateItem(PATH, std::wstring());
        UpdateItem(SIZE, std::wstring());
        UpdateItem(MODIFIED, L"Never saved");
        return;
    }
    UpdateItem(PATH, path.GetPath());
    // The size is divided by 1024 as a double to keep the fraction: 1536 bytes are passed on as
    // 1.5.
    UpdateItem(SIZE, BytesDisp::GetBytesString(static_cast<double>(path.GetFileSize()) / 1024, 1));
    // The time shown comes from the path, not from attr->modified, which serves here only to tell
    // a file that was never saved.
    UpdateItem(MODIFIED, DateTimeText(path.GetModificationTime()));
}
