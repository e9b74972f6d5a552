#include "trackio/NmeaTrackWriter.h"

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
    std::unique_ptr<AtomicFileSave> file;
    std::ofstream stream;
    std::wstring errorText;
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

std::string DopText(bool has, double value)
{
    return (has && value > 0) ? String::FtoaA(value, 1) : std::string();
}

void FillDate(const Time& time, PointFields& fields)
{
    fields.date = TimeConv::ToNmeaDateStr(time);
    TimeConv::TimeComponents components;
    TimeConv::GetComponents(time, components);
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
    f.elevation = NmeaWholeMetres(point.position.z);
    f.time = TimeConv::ToNmeaTimeStr(point.time.GetTime(), fraction);
    FillDate(point.time, f);
    if (point.HasSatInView())
        f.satellites = String::ItoaA(point.GetSatInView(), 10);
    f.hdop = DopText(point.HasHdop(), point.GetHdop());
    f.pdop = DopText(point.HasPdop(), point.GetPdop());
    f.vdop = DopText(point.HasVdop(), point.GetVdop());
    if (point.HasGpsSpeed())
        f.speed = String::FtoaA(UnitsConv::KmhToUnits(point.GetGpsSpeed(), UnitsConv::KNOTS), 1);
    if (point.HasGpsAzimuth())
        f.course = String::FtoaA(point.GetGpsAzimuth(), 1);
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
    if (messages & NmeaTrackWriter::MSG_GGA)
        AppendSentence(out, "GPGGA," + f.time + "," + f.latitude + "," + f.north + "," +
                                f.longitude + "," + f.east + ",1," + f.satellites + "," + f.hdop +
                                "," + f.elevation + ",M,,,,");
    if (messages & NmeaTrackWriter::MSG_ZDA)
        AppendSentence(out,
                       "GPZDA," + f.time + "," + f.day + "," + f.month + "," + f.year + ",00,00");
}

// With a fraction of a second for every time when any point lies off a whole second.
TimeConv::MillisecondsStatus FractionFor(const TrackData& track)
{
    for (const TrackPoint& point : track.points) {
        const double off = std::fmod(point.time.GetAbsSeconds() + 0.01, 1.0) - 0.01;
        if (off < -0.01 || off >= 0.01)
            return TimeConv::MillisecondsAlways;
    }
    return TimeConv::MillisecondsNever;
}

}  // namespace

NmeaTrackWriter::NmeaTrackWriter() : m_state(std::make_unique<State>()) {}

NmeaTrackWriter::~NmeaTrackWriter() = default;

void NmeaTrackWriter::SetMessageSet(int messages)
{
    m_state->messages = messages;
}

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

bool NmeaTrackWriter::AreParamsOkForTrack(int params)
{
    const int needed = PARAM_POSITION | PARAM_DATE | PARAM_TIME;
    return (params & needed) == needed;
}

void NmeaTrackWriter::DoIncludeSpeed(bool include)
{
    m_state->includeSpeed = include;
}

NmeaTrackWriter::SaveStatus NmeaTrackWriter::OpenFile(const std::wstring& path)
{
    State& s = *m_state;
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
    const std::unique_ptr<AtomicFileSave> file = std::move(s.file);
    const TimeConv::MillisecondsStatus fraction = FractionFor(track);
    std::string text;
    for (const TrackPoint& point : track.points) {
        if (!point.IsValid())
            continue;
        text.clear();
        AppendSentences(text, s.messages, MakeFields(point, fraction));
        if (!s.stream.write(text.data(), static_cast<std::streamsize>(text.size())))
            break;
    }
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

std::wstring NmeaTrackWriter::GetErrorText() const
{
    return m_state->errorText;
}
