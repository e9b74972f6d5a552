/*
 * Turns a track into NMEA text in a temporary file that takes the target's place only after the
 * whole text is written. OpenFile prepares that file and its stream; Save uses them once, refuses
 * a track without a fix to write, has WritePoints do the output and then commits. A point first
 * becomes a set of field texts, from which the chosen sentences are put together, so they all show
 * the same time. Settings, counts and error text stay in State between calls.
 */
#include "trackio/NmeaTrackWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "core/AtomicFileSave.h"
#include "core/LocalPath.h"
#include "core/String.h"
#include "core/TimeConv.h"
#include "core/UnitsConv.h"
#include "gps/NmeaFieldText.h"
#include "trackbase/TrackData.h"

struct NmeaTrackWriter::State
{
    bool includeSpeed = true;
    int messages = MSG_RMC | MSG_GGA;
    // Non-null only between a successful OpenFile and the next Save. Declared before the stream,
    // so the stream is destroyed, and its file closed, first.
    std::unique_ptr<AtomicFileSave> file;
    std::ofstream stream;
    std::wstring errorText;
    Counts counts;
};

namespace {

// The texts of one point's values, as the sentences write them; empty for a value the point
// does not have.
struct PointFields
{
    std::string latitude, north, longitude, east, elevation;
    std::string time, date, day, month, year;
    std::string satellites, hdop, pdop, vdop, speed, course, fix;
};

std::string TwoDigits(int value)
{
    std::string text = String::ItoaA(value, 10);
    return text.size() < 2 ? "0" + text : text;
}

// A dilution of zero or less counts as missing, and so does NaN, which fails the comparison.
std::string DopText(bool has, double value)
{
    return (has && value > 0) ? String::FtoaA(value, 1) : std::string();
}

// Times that lie within this of a whole second are written as whole seconds.
const double WHOLE_SECOND_TOLERANCE = 0.01;

// The instant the time and date fields show, truncated to their resolution: whole seconds are
// the nearest one, so the instant is moved on by the tolerance first (unless that leaves the
// calendar); hundredths are cut. Date and time come from the same instant, so a point just
// before midnight that rounds to it is written on the next day, not at 000000 of its own.
Time ShownTime(const Time& time, TimeConv::MillisecondsStatus fraction)
{
    if (fraction == TimeConv::MillisecondsAlways)
        return time;
    // 12:00:59.995 becomes 12:01:00.005, which is then cut to 12:01:00; without the shift it would
    // show as 12:00:59.
    const Time rounded = time + TimeSpan::FromSeconds(WHOLE_SECOND_TOLERANCE);
    TimeConv::TimeComponents components;
    return TimeConv::GetCalendarComponents(rounded, components) ? rounded : time;
}

void FillDate(const Time& time, PointFields& fields)
{
    fields.date = TimeConv::ToNmeaDateStr(time);
    TimeConv::TimeComponents components;
    TimeConv::GetCalendarComponents(time, components);
    // A part below zero leaves the three separate fields empty; the joined date is already set.
    if (components.year < 0 || components.month < 0 || components.day < 0)
        return;
    fields.day = TwoDigits(components.day);
    fields.month = TwoDigits(components.month);
    fields.year = String::ItoaA(components.year, 10);
}

PointFields MakeFields(const TrackPoint& point, TimeConv::MillisecondsStatus fraction)
{
    PointFields f;
    f.latitude = NmeaCoordinateText(point.position.y, 9);
    f.north = point.position.y >= 0 ? "N" : "S";
    f.longitude = NmeaCoordinateText(point.position.x, 10);
    f.east = point.position.x >= 0 ? "E" : "W";
    if (point.HasElevation())
        f.elevation = NmeaWholeMetres(point.position.z);
    const Time shown = ShownTime(point.time, fraction);
    f.time = TimeConv::GetHMS(shown, fraction, 0);
    FillDate(shown, f);
    if (point.HasSatInView())
        f.satellites = String::ItoaA(point.GetSatInView(), 10);
    f.hdop = DopText(point.HasHdop(), point.GetHdop());
    f.pdop = DopText(point.HasPdop(), point.GetPdop());
    f.vdop = DopText(point.HasVdop(), point.GetVdop());
    if (point.HasGpsSpeed())
        f.speed = String::FtoaA(UnitsConv::KmhToUnits(point.GetGpsSpeed(), UnitsConv::KNOTS), 1);
    if (point.HasGpsAzimuth())
        f.course = String::FtoaA(point.GetGpsAzimuth(), 1);
    // A missing type becomes 0, which lies outside 1 to 3, so missing and unknown types alike give
    // an empty field.
    const int fix = point.HasPosFixType() ? point.GetPosFixType() : 0;
    if (fix >= 1 && fix <= 3)
        f.fix = String::ItoaA(fix, 10);
    return f;
}

// "$", the body, "*", the XOR of the body's characters in two upper-case hex digits, CR LF.
void AppendSentence(std::string& out, const std::string& body)
{
    unsigned char checksum = 0;
    for (char c : body)
        checksum ^= static_cast<unsigned char>(c);
    // Star, two digits, CR, LF and the closing null fill the six bytes exactly.
    char tail[6];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", checksum);
    out += '$';
    out += body;
    out += tail;
}

void AppendSentences(std::string& out, int messages, const PointFields& f)
{
    if (messages & NmeaTrackWriter::MSG_RMC)
        AppendSentence(out, "GPRMC," + f.time + ",A," + f.latitude + "," + f.north + "," +
                                f.longitude + "," + f.east + "," + f.speed + "," + f.course + "," +
                                f.date + ",,");
    if (messages & NmeaTrackWriter::MSG_GLL)
        AppendSentence(out, "GPGLL," + f.latitude + "," + f.north + "," + f.longitude + "," +
                                f.east + "," + f.time + ",A,");
    if (messages & NmeaTrackWriter::MSG_GSA)
        AppendSentence(out,
                       "GPGSA,A," + f.fix + ",,,,,,,,,,,,," + f.pdop + "," + f.hdop + "," + f.vdop);
    // The fix quality is a fixed 1, whatever the point's fix type; that type goes out in GSA
    // alone.
    if (messages & NmeaTrackWriter::MSG_GGA)
        AppendSentence(out, "GPGGA," + f.time + "," + f.latitude + "," + f.north + "," +
                                f.longitude + "," + f.east + ",1," + f.satellites + "," + f.hdop +
                                "," + f.elevation + ",M,,,,");
    if (messages & NmeaTrackWriter::MSG_ZDA)
        AppendSentence(out,
                       "GPZDA," + f.time + "," + f.day + "," + f.month + "," + f.year + ",00,00");
}

// A valid point whose time a date can be written for; the others give no fix.
bool IsWritten(const TrackPoint& point)
{
    TimeConv::TimeComponents components;
    return point.IsValid() && !point.time.IsNull() &&
           TimeConv::GetCalendarComponents(point.time, components);
}

// With hundredths of a second for every time when any written point lies off a whole second.
TimeConv::MillisecondsStatus FractionFor(const TrackData& track)
{
    const double tolerance = WHOLE_SECOND_TOLERANCE;
    for (const TrackPoint& point : track.points) {
        // The distance from a whole second: 12.995 gives -0.005 and passes as whole, 12.5 gives
        // 0.5 and asks for hundredths. fmod keeps the sign of its argument, so the lower test can
        // hold only for a negative total.
        const double off = std::fmod(point.time.GetAbsSeconds() + tolerance, 1.0) - tolerance;
        if ((off < -tolerance || off >= tolerance) && IsWritten(point))
            return TimeConv::MillisecondsAlways;
    }
    return TimeConv::MillisecondsNever;
}

}  // namespace

NmeaTrackWriter::NmeaTrackWriter() : m_state(std::make_unique<State>()) {}

// Defined here because unique_ptr can delete State only where the type is complete.
NmeaTrackWriter::~NmeaTrackWriter() = default;

void NmeaTrackWriter::SetMessageSet(int messages)
{
    m_state->messages = messages;
}

// RMC with GGA gives 0x3F. The speed and course of RMC have no bit.
int NmeaTrackWriter::GetParamsSet() const
{
    const int messages = m_state->messages;
    int params = 0;
    if (messages & MSG_RMC)
        params |= PARAM_POSITION | PARAM_DATE | PARAM_TIME;
    if (messages & MSG_GLL)
        params |= PARAM_POSITION | PARAM_TIME;
    if (messages & MSG_GGA)
        params |= PARAM_POSITION | PARAM_TIME | PARAM_ELEVATION | PARAM_SATELLITES | PARAM_HDOP;
    if (messages & MSG_GSA)
        params |= PARAM_HDOP | PARAM_PDOP | PARAM_VDOP;
    if (messages & MSG_ZDA)
        params |= PARAM_DATE | PARAM_TIME;
    return params;
}

// GGA alone gives 0x3D, which lacks the date bit 0x02, so it is refused; with ZDA added it passes.
bool NmeaTrackWriter::AreParamsOkForTrack(int params)
{
    const int needed = PARAM_POSITION | PARAM_DATE | PARAM_TIME;
    return (params & needed) == needed;
}

// Uses the same test as WritePoints, so a true answer means that loop will find a point to write.
bool NmeaTrackWriter::HasFixToWrite(const TrackData& track)
{
    return std::any_of(track.points.begin(), track.points.end(), IsWritten);
}

void NmeaTrackWriter::DoIncludeSpeed(bool include)
{
    m_state->includeSpeed = include;
}

NmeaTrackWriter::SaveStatus NmeaTrackWriter::OpenFile(const std::wstring& path)
{
    State& s = *m_state;
    // The old stream goes first so that its file is closed before the object that manages it is
    // dropped. An earlier OpenFile that no Save has used is given up this way.
    s.stream = std::ofstream();
    s.file.reset();
    s.errorText.clear();
    if (path.empty()) {
        s.errorText = L"No file name was given.";
        return SS_CANNOT_OPEN;
    }
    auto file = std::make_unique<AtomicFileSave>(path);
    if (!file->Begin()) {
        s.errorText = file->GetErrorText();
        return SS_CANNOT_OPEN;
    }
    // Binary mode keeps the CR LF of the sentences; text mode on Windows would add a second CR.
    s.stream.open(LocalPath::FromWide(file->GetTempPath()),
                  std::ios::binary | std::ios::out | std::ios::trunc);
    if (!s.stream.is_open()) {
        s.errorText = L"The file could not be created: " + path;
        file->Fail(s.errorText);
        return SS_CANNOT_OPEN;
    }
    s.file = std::move(file);
    return SS_OK;
}

NmeaTrackWriter::SaveStatus NmeaTrackWriter::Save(const TrackData& track)
{
    State& s = *m_state;
    if (!s.file || !s.stream.is_open()) {
        s.errorText = L"No file is open for the export.";
        return SS_CANNOT_OPEN;
    }
    // Held locally so that every way out of Save from here uses it up; another Save needs a new
    // OpenFile.
    const std::unique_ptr<AtomicFileSave> file = std::move(s.file);
    // Cleared before the check below, so a track with no fix leaves all counts at zero, its points
    // without a time included.
    s.counts = Counts();
    if (!HasFixToWrite(track)) {
        s.errorText = L"There are no valid points with a time to export.";
        s.stream.close();
        file->Fail(s.errorText);
        return SS_NO_POINTS;
    }
    WritePoints(track);
    // Buffered text may fail to reach the disk only now, so the stream is checked after the flush
    // and once more after the close. Commit comes after both, when the file is complete and no
    // longer open.
    s.stream.flush();
    const bool written = !s.stream.fail();
    s.stream.close();
    if (!written || s.stream.fail()) {
        s.errorText = L"The file could not be written (is the disk full?).";
        file->Fail(s.errorText);
        return SS_WRITE_FAILED;
    }
    if (!file->Commit()) {
        s.errorText = file->GetErrorText();
        return SS_WRITE_FAILED;
    }
    return SS_OK;
}

void NmeaTrackWriter::WritePoints(const TrackData& track)
{
    State& s = *m_state;
    const TimeConv::MillisecondsStatus fraction = FractionFor(track);
    std::string text;
    std::string previousTime;
    for (const TrackPoint& point : track.points) {
        if (!point.IsValid())
            continue;
        if (!IsWritten(point)) {
            ++s.counts.withoutTime;
            continue;
        }
        const PointFields fields = MakeFields(point, fraction);
        // With hundredths, 10:00:00.121 and 10:00:00.128 both show .12 and count as sharing. Only
        // neighbours are compared, and the date keeps equal times of two days apart.
        const std::string time = fields.date + fields.time;
        s.counts.sharingTime += time == previousTime ? 1 : 0;
        previousTime = time;
        text.clear();
        AppendSentences(text, s.messages, fields);
        // The stream keeps its failed state, which Save reads after the loop; the point that
        // failed is not counted as written.
        if (!s.stream.write(text.data(), static_cast<std::streamsize>(text.size())))
            break;
        ++s.counts.written;
    }
}

const NmeaTrackWriter::Counts& NmeaTrackWriter::GetCounts() const
{
    return m_state->counts;
}

std::wstring NmeaTrackWriter::GetErrorText() const
{
    return m_state->errorText;
}
