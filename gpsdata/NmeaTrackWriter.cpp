/*
 * Writes the valid points of a track to a temporary file and commits it once everything is
 * written. Lines gather in a buffer that goes to the stream in blocks. A return before Commit, on
 * cancellation or a write error, leaves the save uncommitted.
 */
#include "gpsdata/NmeaTrackWriter.h"

#include <fstream>

#include "core/AtomicFileSave.h"
#include "core/LocalPath.h"
#include "core/TimeConv.h"
#include "gps/NmeaFieldText.h"
#include "gpsdata/Track.h"

namespace Pim {

namespace {

const size_t FLUSH_BYTES = 65536;

// The buffer is emptied even when the write fails; the result is the state of the stream.
bool WriteOut(std::ofstream& out, std::string& buffer)
{
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    buffer.clear();
    return static_cast<bool>(out);
}

}  // namespace

// The fields stand where NmeaLogLine::ReadPmgntrk expects them. A missing altitude and the track
// name leave empty fields, so the date stays at index 9, and the bare "*" passes as unchecked.
std::string NmeaTrackWriter::FormatLine(const GpsPoint& point)
{
    return "$PMGNTRK," + NmeaCoordinateText(point.latitude, 9) + "," +
           (point.latitude >= 0 ? "N" : "S") + "," + NmeaCoordinateText(point.longitude, 10) + "," +
           (point.longitude >= 0 ? "E" : "W") + "," +
           (point.hasAltitude ? NmeaWholeMetres(point.altitude) : std::string()) + ",M," +
           TimeConv::ToNmeaTimeStr(point.time.GetTime(), TimeConv::MillisecondsAlways) + ",A,," +
           TimeConv::ToNmeaDateStr(point.time) + "*\r\n";
}

void NmeaTrackWriter::GetFormats(std::vector<TrackFormat>& formats)
{
    formats.push_back(TrackFormats::MagellanSdLog());
}

TrackConvTask::Status NmeaTrackWriter::Write(const std::wstring& path, const TrackFormat& format,
                                             const Pim::Track& track)
{
    if (format != TrackFormats::MagellanSdLog())
        return TrackConvTask::WRONG_FORMAT;
    AtomicFileSave save(path);
    if (!save.Begin())
        return TrackConvTask::CANNOT_OPEN;
    std::ofstream out(LocalPath::FromWide(save.GetTempPath()), std::ios::binary | std::ios::trunc);
    if (!out.is_open())
        return TrackConvTask::CANNOT_OPEN;
    const GpsPoints& points = track.GetPoints();
    PercentSteps steps(static_cast<long long>(points.size()), 2);
    std::string buffer;
    long long written = 0;
    for (const GpsPoint& point : points) {
        if (!point.IsValid())
            continue;
        int percent = 0;
        if (steps.Reached(++written, percent) && !ReportProgress(path, percent))
            return TrackConvTask::CANCELLED;
        buffer += FormatLine(point);
        if (buffer.size() >= FLUSH_BYTES && !WriteOut(out, buffer))
            return TrackConvTask::CANNOT_OPEN;
    }
    // Writes the rest below FLUSH_BYTES. Without valid points this writes nothing, and the result
    // is an empty file and DONE.
    if (!WriteOut(out, buffer))
        return TrackConvTask::CANNOT_OPEN;
    // Closing flushes the stream, so a late write error shows in fail() and the file is complete
    // before Commit.
    out.close();
    if (out.fail() || !save.Commit())
        return TrackConvTask::CANNOT_OPEN;
    return TrackConvTask::DONE;
}

}  // namespace Pim
