/*
 * Streams one track into a temporary file and puts it in place of the target only when everything
 * was written. Write checks the format, opens the file, writes root, metadata and track
 * attributes, then sends the points one by one through WritePoint. Every early return leaves
 * without calling Commit.
 */
#include "gpsdata/GpxTrackWriter.h"

#include "core/AtomicFileSave.h"
#include "core/LowLevelXmlWriter.h"
#include "core/String.h"
#include "core/TimeConv.h"
#include "gpsdata/GpxMetadataWriter.h"
#include "gpsdata/Track.h"

namespace {

const char ROOT[] =
    "<gpx version=\"1.1\" creator=\"Tarnuvell\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 "
    "http://www.topografix.com/GPX/1/1/gpx.xsd\">";

void WritePoint(LowLevelXmlWriter& xml, const GpsPoint& point)
{
    xml.StartTag("trkpt");
    // Attributes have to be added before the first child element. One unit of the sixth decimal is
    // about 0.11 m of latitude.
    xml.AddAttribute("lat", String::FtoaA(point.latitude, 6));
    xml.AddAttribute("lon", String::FtoaA(point.longitude, 6));
    if (point.hasAltitude)
        xml.AddPropertyTag("ele", String::FtoaA(point.altitude, 2));
    // A null time would read as a real one in other programs; without it, it reads back null.
    if (!point.time.IsNull())
        xml.AddPropertyTag("time",
                           TimeConv::ToXmlTime(point.time, TimeConv::MillisecondsIfNotZero));
    // The GPX 1.1 schema fixes the order of a point's children, so extensions must stay after ele
    // and time.
    if (!point.IsValid()) {
        xml.StartTag("extensions");
        xml.AddPropertyTag("valid", std::string("0"));
        xml.EndTag();
    }
    xml.EndTag();
}

}  // namespace

void GpxTrackWriter::GetFormats(std::vector<TrackFormat>& formats)
{
    formats.push_back(TrackFormats::GpxXml());
}

TrackConvTask::Status GpxTrackWriter::Write(const std::wstring& path, const TrackFormat& format,
                                            const Pim::Track& track)
{
    if (format != TrackFormats::GpxXml())
        return TrackConvTask::WRONG_FORMAT;
    AtomicFileSave save(path);
    if (!save.Begin())
        return TrackConvTask::CANNOT_OPEN;
    LowLevelXmlWriter xml;
    if (!xml.OpenFile(save.GetTempPath()))
        return TrackConvTask::CANNOT_OPEN;
    xml.AddHeader();
    // The root goes out as raw text, not through StartTag, so its end tag is written by hand
    // below.
    xml.AddString(ROOT);
    GpxMetadataWriter::WriteMetadata(xml, track.GetMetadata());
    xml.StartTag("trk");
    GpxMetadataWriter::WriteTrackAttributes(xml, track.GetTrackAttributes());
    xml.StartTag("trkseg");
    const GpsPoints& points = track.GetPoints();
    PercentSteps steps(static_cast<long long>(points.size()), 1);
    for (size_t i = 0; i < points.size(); ++i) {
        WritePoint(xml, points[i]);
        int percent = 0;
        if (!steps.Reached(static_cast<long long>(i) + 1, percent))
            continue;
        // Once a percent: a full disk stops the write early.
        if (xml.IsErrorFlagSet())
            return TrackConvTask::CANNOT_OPEN;
        if (!ReportProgress(path, percent))
            return TrackConvTask::CANCELLED;
    }
    // Closes trkseg; the next call closes trk.
    xml.EndTag();
    xml.EndTag();
    xml.AddString("\n</gpx>");
    // The order matters: Close comes first, and if it fails the || skips Commit.
    if (!xml.Close() || !save.Commit())
        return TrackConvTask::CANNOT_OPEN;
    return TrackConvTask::DONE;
}
