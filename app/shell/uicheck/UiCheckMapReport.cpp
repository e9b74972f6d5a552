/*
 * Reports what the map shows in numbers that can be held against a screenshot. DescribeMap reads
 * the view's transform and frame data, while the helpers take tracks, states and colours from the
 * two document singletons. Geographic positions go through the view's transform to client pixels
 * and from there, by way of the screen, to pixels of the window's frame. It only reads, so the
 * result describes the state at the moment of the call.
 */
#include "app/shell/uicheck/UiCheckMapReport.h"

#include <algorithm>
#include <vector>

#include <QJsonArray>
#include <QWidget>

#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TracksStateHolderImpl.h"
#include "app/mapview/trackview/TrackViewData.h"
#include "app/shell/frame/TrackView.h"
#include "app/shell/uicheck/UiCheckLayoutReport.h"

namespace {

// The geographic box the client area shows.
DoubleBox VisibleBox(const CoordTransformI& transform)
{
    // Two opposite corners are converted and then sorted per axis, so the box holds its smaller
    // values first even though pixel y and latitude may run in opposite directions.
    const ClientRect& client = transform.GetClientRect();
    const GeoPoint a = transform.PixelToGeo({client[0], client[1]});
    const GeoPoint b = transform.PixelToGeo({client[2], client[3]});
    return {std::min(a.first, b.first), std::min(a.second, b.second), std::max(a.first, b.first),
            std::max(a.second, b.second)};
}

bool InView(const TrackI& track, const DoubleBox& view)
{
    // Compares bounding boxes, with touching edges counted: for a view from x 10 to 20, a box from
    // 20 to 25 is in view and one from 21 to 25 is not. A track can count although its line passes
    // outside the view, as long as its box overlaps.
    const TrackBox box = track.GetCalcData().GetValidBox();
    return !box.IsEmpty() && box.min.x <= view[2] && box.max.x >= view[0] && box.min.y <= view[3] &&
           box.max.y >= view[1];
}

// Tracks with a drawing record that lie in view, and segments with valid points the user
// has not hidden.
void CountTracks(const DoubleBox& view, int& drawn, int& shown)
{
    const TrackTreeHolder& holder = TrackTreeHolder::Instance();
    TracksStateHolderImpl& state = TracksStateHolderImpl::Instance();
    drawn = 0;
    for (const TrackDrawRecord& record : state.GetTrackColors().GetDrawRecords()) {
        const boost::shared_ptr<TrackI> track = holder.GetTrack(record.trackId);
        drawn += track && InView(*track, view) ? 1 : 0;
    }
    // This count covers the whole document, not just the view, so a map zoomed in on one track can
    // report fewer drawn tracks than shown segments.
    std::vector<int> segments;
    holder.GetReader()->GetIds(TrackTreeElemI::SEGMENT, segments);
    shown = 0;
    for (int id : segments) {
        const boost::shared_ptr<TrackI> track = holder.GetTrack(id);
        shown += track && track->GetNav().GetValidCount() > 0 &&
                         state.GetTracksState().GetTrackState(id) == TracksStateI::SHOWN
                     ? 1
                     : 0;
    }
}

// Red sits in the lowest byte, so the bytes come out in reverse: 0x3264C8 becomes "#c86432".
QString ColorText(std::uint32_t bgr)
{
    const unsigned red = bgr & 0xFF;
    const unsigned green = (bgr >> 8) & 0xFF;
    const unsigned blue = (bgr >> 16) & 0xFF;
    return QString::asprintf("#%02x%02x%02x", red, green, blue);
}

QJsonArray FirstPoints(TrackView& view, const QWidget& window)
{
    const TrackTreeHolder& holder = TrackTreeHolder::Instance();
    TrackDrawAttrsImpl& colors = TracksStateHolderImpl::Instance().GetTrackColors();
    std::vector<int> files;
    holder.GetReader()->GetIds(TrackTreeElemI::FILE, files);
    QJsonArray points;
    for (int id : files) {
        const boost::shared_ptr<TrackI> file = holder.GetTrack(id);
        // A missing file gives -1 as well, so the test below stops before it uses the null
        // pointer.
        const int first = file ? file->GetNav().GetFirstValid() : -1;
        double x = 0;
        double y = 0;
        double z = 0;
        if (first < 0 || !file->GetPosition(first, x, y, z))
            continue;
        // The pixel counts from the client area's corner. With that corner at (301, 201) on the
        // screen and the window frame at (100, 80), pixel (50, 40) lies at (351, 241) on the
        // screen and (251, 161) in the window. Points outside the view are not filtered out, so
        // the result can lie outside the client area.
        const PixelPoint pixel = view.GetData().GeoToPixel({x, y});
        const QPoint onScreen =
            view.mapToGlobal(view.contentsRect().topLeft() + QPoint(pixel.first, pixel.second));
        const QPoint inWindow = onScreen - window.frameGeometry().topLeft();
        // Colour is looked up by segment, so the file's point index is first resolved to the leaf
        // that holds the point.
        const int segment = holder.ResolveToLeaf(id, first).first;
        QJsonObject point;
        point["file"] = id;
        point["x"] = inWindow.x();
        point["y"] = inWindow.y();
        point["color"] = ColorText(colors.GetTrackColor(segment));
        points.append(point);
    }
    return points;
}

// The map's client area in window pixels, where the screenshot shows it.
QJsonObject ClientInWindow(const TrackView& view, const QWidget& window)
{
    const QRect client = view.contentsRect();
    const QPoint topLeft = view.mapToGlobal(client.topLeft()) - window.frameGeometry().topLeft();
    return DescribeRect(QRect(topLeft, client.size()));
}

}  // namespace

QJsonObject DescribeMap(TrackView& view, const QWidget& window)
{
    const TrackViewData& data = view.GetData();
    int drawn = 0;
    int shown = 0;
    CountTracks(VisibleBox(data), drawn, shown);
    QJsonObject map;
    map["centerX"] = data.GetCenter().first;
    map["centerY"] = data.GetCenter().second;
    map["scale"] = data.GetScale();
    map["drawnTracks"] = drawn;
    map["shownSegments"] = shown;
    map["firstPoints"] = FirstPoints(view, window);
    map["client"] = ClientInWindow(view, window);
    // In the map's own pixels: the check wants them apart.
    map["attributionBox"] = DescribeRect(data.GetOverlayBoxes().attribution);
    map["scaleBarBox"] = DescribeRect(data.GetOverlayBoxes().scaleBar);
    // Tracks that meet on a pixel cover each other: the check takes any of their colours.
    QJsonArray colors;
    for (const TrackDrawRecord& record :
         TracksStateHolderImpl::Instance().GetTrackColors().GetDrawRecords())
        colors.append(ColorText(record.lineColor));
    map["trackColors"] = colors;
    return map;
}
