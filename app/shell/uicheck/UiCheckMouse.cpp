/*
 * Prepares the map for a mouse check and writes down its state between the steps. ZoomWhenDrawn is
 * polled until the zoomed map has been drawn; Snapshot then writes a picture and a JSON report
 * under the same name. The first successful ChooseTarget fixes a track and an index in the
 * members, and later snapshots follow that same point, so its movement on the screen shows what a
 * drag or an edit did. Positions are given in screen pixels because the real pointer is aimed with
 * them.
 */
#include "app/shell/uicheck/UiCheckMouse.h"

#include <limits>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QScreen>

#include "app/document/model/TrackI.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/mapview/mouse/MouseControllerImpl.h"
#include "app/mapview/trackview/TrackViewData.h"
#include "app/shell/frame/MainFrame.h"
#include "app/shell/frame/TrackView.h"
#include "trackbase/TrackPoint.h"

namespace {

std::vector<int> ActiveTracks()
{
    std::vector<int> active;
    TracksStateHolderImpl::Instance().GetTracksState().GetActiveTracks(active);
    return active;
}

QJsonArray DescribeFiles()
{
    TrackTreeHolder& holder = TrackTreeHolder::Instance();
    std::vector<int> ids;
    holder.GetReader()->GetIds(TrackTreeElemI::FILE, ids);
    QJsonArray files;
    for (int id : ids) {
        const auto attr = holder.GetFileAttr(id);
        QJsonObject file;
        // A file without attributes keeps its place in the list, with an empty path and 0 as its
        // flag.
        file["path"] = attr ? QString::fromStdWString(attr->path) : QString();
        file["modified"] = attr ? attr->modified : 0;
        files.append(file);
    }
    return files;
}

// A point of the document by its address, with its position, the path of the file that holds
// it and its index there when it exists. The address may name a segment or a file: the check
// compares points by their file address.
QJsonObject DescribePoint(int track, int index, int state)
{
    QJsonObject entry{{"state", state}, {"track", track}, {"index", index}};
    TrackTreeHolder& holder = TrackTreeHolder::Instance();
    const boost::shared_ptr<TrackI> object = holder.GetTrack(track);
    TrackPoint point;
    // When the address leads to no point, as when nothing is hovered, the entry holds just state,
    // track and index; a reader can tell by the absent "lon" and "lat".
    if (object && object->GetPoint(index, point)) {
        entry["lon"] = point.position.x;
        entry["lat"] = point.position.y;
        const TrackTreeHolder::PointAddress inFile = holder.ResolveToFile(track, index);
        const auto attr = holder.GetFileAttr(inFile.first);
        entry["file"] = attr ? QString::fromStdWString(attr->path) : QString();
        entry["fileIndex"] = inFile.second;
    }
    return entry;
}

}  // namespace

bool UiCheckMouse::ZoomWhenDrawn()
{
    TrackView* map = m_frame.GetTrackView();
    // True without a map, so that a caller polling for the end of the zoom does not wait for a
    // frame that cannot come.
    if (!map)
        return true;
    // The first call zooms, asks for a redraw and notes the frame count. If that is 17, later
    // calls return false until the count reaches 18.
    if (m_zoomFrame < 0) {
        map->ZoomToTracks(ActiveTracks());
        map->GetData().SetRedrawCounter(1);
        m_zoomFrame = map->GetData().GetFrameCount();
        return false;
    }
    if (map->GetData().GetFrameCount() <= m_zoomFrame)
        return false;
    // Back to -1, so the next call starts a new zoom instead of answering for this one.
    m_zoomFrame = -1;
    return true;
}

bool UiCheckMouse::ChooseTarget()
{
    // Once chosen, the target stays even when the current track or the view changes; choosing
    // again would make successive reports speak of different points.
    if (m_track >= 0)
        return true;
    TrackView* map = m_frame.GetTrackView();
    const int track = TracksStateHolderImpl::Instance().GetTracksState().GetCurrentTrack();
    const boost::shared_ptr<TrackI> object = TrackTreeHolder::Instance().GetTrack(track);
    if (!map || !object)
        return false;
    const TrackViewData& view = map->GetData();
    const ClientRect& client = view.GetClientRect();
    // The centre is in client pixels, the same system GeoToPixel answers in, so the distances
    // below are screen distances at the present zoom.
    const double cx = (client[0] + client[2]) / 2.0;
    const double cy = (client[1] + client[3]) / 2.0;
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < object->GetPointCount(); ++i) {
        TrackPoint point;
        if (!object->GetPoint(i, point) || !point.IsValid())
            continue;
        const PixelPoint pixel = view.GeoToPixel({point.position.x, point.position.y});
        // The squared distance is enough for comparing: with the centre at (400, 300), a point at
        // (403, 304) scores 25. Of equally near points the first one wins, since only a smaller
        // score replaces it.
        const double distance =
            (pixel.first - cx) * (pixel.first - cx) + (pixel.second - cy) * (pixel.second - cy);
        if (distance < best) {
            best = distance;
            m_track = track;
            m_index = i;
        }
    }
    // Still -1 when the track has no valid point; nothing is kept then, and the next call searches
    // again.
    return m_track >= 0;
}

bool UiCheckMouse::Snapshot(const QString& folder, const QString& name)
{
    TrackView* map = m_frame.GetTrackView();
    QMainWindow* window = m_frame.GetWnd();
    if (!map || !window || !ChooseTarget())
        return false;
    TrackViewData& view = map->GetData();
    // Screen position of the client area's corner; added to a client pixel, it gives the target's
    // place for the pointer.
    const QPoint origin = map->mapToGlobal(map->contentsRect().topLeft());
    TrackPoint point;
    // The position is read anew for each snapshot, so an edit that moved the point shows in the
    // report.
    TrackTreeHolder::Instance().GetTrack(m_track)->GetPoint(m_index, point);
    const PixelPoint pixel = view.GeoToPixel({point.position.x, point.position.y});
    const HoverRecord& hover = view.GetHover();
    const QRect frame = window->frameGeometry();
    QJsonObject report;
    report["client"] = QJsonObject{{"x", origin.x()},
                                   {"y", origin.y()},
                                   {"width", map->contentsRect().width()},
                                   {"height", map->contentsRect().height()}};
    report["window"] = QJsonObject{{"x", frame.x()}, {"y", frame.y()}};
    report["centerX"] = view.GetCenter().first;
    report["centerY"] = view.GetCenter().second;
    report["scale"] = view.GetScale();
    report["tool"] = view.GetMouse() ? view.GetMouse()->GetTool() : 0;
    report["hover"] = DescribePoint(hover.track, hover.index, hover.state);
    const std::pair<int, int> current =
        TracksStateHolderImpl::Instance().GetTracksState().GetCurrentPoint();
    // The current point carries no hover state, so 0 is passed to fill the shared form.
    report["current"] = DescribePoint(current.first, current.second, 0);
    report["target"] = QJsonObject{{"x", origin.x() + pixel.first},
                                   {"y", origin.y() + pixel.second},
                                   {"lon", point.position.x},
                                   {"lat", point.position.y},
                                   {"index", m_index}};
    report["files"] = DescribeFiles();
    // The picture first: the check reads both once the report is there.
    if (QScreen* screen = window->screen())
        screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
            .save(folder + "/" + name + ".png");
    QFile json(folder + "/" + name + ".json");
    if (json.open(QIODevice::WriteOnly))
        json.write(QJsonDocument(report).toJson());
    return true;
}
