/*
 * Turns points into delimited text lines and writes them to a temporary file that replaces the
 * target on commit. For a line, the point is copied with its values in the chosen units, each id
 * of the field order picks a text function from a table, and the texts are joined. Header and
 * points share one write path, which needs a successful OpenFile before it. The settings outlive a
 * file, while the save object, the stream and the error text belong to the file last opened.
 */
#include "trackio/CsvTrackWriter.h"

#include <fstream>

#include "core/AtomicFileSave.h"
#include "core/LocalPath.h"
#include "trackio/CsvFields.h"
#include "trackpointrep/TrackPointRep.h"

namespace {

using FieldText = std::string (*)(const TrackPointRep&, const TrackPointEx&);

// Fills the table slot of a column that has no text. A null pointer there would crash the call in
// FieldTextOf.
std::string Empty(const TrackPointRep&, const TrackPointEx&)
{
    return std::string();
}

// By PointFieldsId, with the decimals each column is exported with.
const FieldText kFieldTexts[PFI_COUNT] = {
    [](auto&, auto& point) { return std::string(point.IsValid() ? "1" : "0"); },
    [](auto& rep, auto&) { return rep.GetTimeHmsA(); },
    [](auto& rep, auto&) { return rep.GetDateYmdA(); },
    [](auto& rep, auto&) {
        // Without a date the whole column stays empty, so that no line shows a lone space and a
        // time.
        const std::string date = rep.GetDateYmdA();
        return date.empty() ? date : date + " " + rep.GetTimeHmsA();
    },
    [](auto& rep, auto&) { return rep.GetLegLengthA(1); },
    [](auto& rep, auto&) { return rep.GetCalcSpeedA(1); },
    [](auto& rep, auto&) { return rep.GetGpsSpeedA(1); },
    [](auto& rep, auto&) { return rep.GetAccelSA(2); },
    [](auto& rep, auto&) { return rep.GetAccelVA(2); },
    [](auto& rep, auto&) { return rep.GetAccelTA(2); },
    [](auto& rep, auto&) { return rep.GetAccelNA(2); },
    [](auto& rep, auto&) { return rep.GetCalcHeadingA(); },
    [](auto& rep, auto&) { return rep.GetGpsHeadingA(); },
    [](auto& rep, auto&) { return rep.GetLatitudeA(7); },
    [](auto& rep, auto&) { return rep.GetLongitudeA(7); },
    [](auto& rep, auto&) { return rep.GetElevationA(1); },
    &Empty,
    [](auto& rep, auto&) { return rep.GetDistFromStartA(3); },
    [](auto& rep, auto&) { return rep.GetHdopA(1); },
    [](auto& rep, auto&) { return rep.GetVdopA(1); },
    [](auto& rep, auto&) { return rep.GetPdopA(1); },
    [](auto& rep, auto&) { return rep.GetHeartRateA(); },
    [](auto& rep, auto&) { return rep.GetCadenceA(); },
    [](auto& rep, auto&) { return rep.GetTemperatureA(1); },
};

std::string FieldTextOf(PointFieldsId id, const TrackPointRep& rep, const TrackPointEx& point)
{
    // The id indexes the table directly. One outside it gives an empty text instead, so the column
    // is still there and the later ones keep their places.
    if (id < 0 || id >= PFI_COUNT)
        return std::string();
    return kFieldTexts[id](rep, point);
}

// The point with its measured values in the units of the system.
TrackPointEx InUnits(const TrackPointEx& point, UnitsConv::MeasuringSystem system)
{
    // What is not assigned below, such as latitude, longitude and headings, passes through
    // unchanged.
    TrackPointEx out = point;
    const UnitsConv::DistanceUnits small = UnitsConv::GetSmallDistUnits(system);
    const UnitsConv::SpeedUnits speed = UnitsConv::GetSpeedUnits(system);
    const UnitsConv::AccelUnits accel = UnitsConv::GetAccelUnits(system);
    out.position.z = UnitsConv::MetersToUnits(point.position.z, small);
    out.legLength = UnitsConv::MetersToUnits(point.legLength, small);
    // This one takes the large unit while leg length and elevation take the small: in metric, 1500
    // m from the start becomes 1.5, but a leg of 1500 m stays 1500.
    out.distanceFromStart =
        UnitsConv::MetersToUnits(point.distanceFromStart, UnitsConv::GetLargeDistUnits(system));
    out.speed = static_cast<float>(UnitsConv::KmhToUnits(point.speed, speed));
    // Set only when present, so that a point without a GPS speed does not gain one.
    if (point.HasGpsSpeed())
        out.SetGpsSpeed(UnitsConv::KmhToUnits(point.GetGpsSpeed(), speed));
    // The four accelerations share one unit, so the loop goes over pointers to the members. A new
    // acceleration field has to be added to this list.
    for (float TrackPointEx::*value :
         {&TrackPointEx::acceleration, &TrackPointEx::accelerationSize,
          &TrackPointEx::accelerationTang, &TrackPointEx::accelerationNorm})
        out.*value = static_cast<float>(UnitsConv::Ms2ToUnits(point.*value, accel));
    return out;
}

}  // namespace

struct CsvTrackWriter::State
{
    char separator = ',';
    bool localized = false;
    UnitsConv::MeasuringSystem system = UnitsConv::METRIC;
    std::vector<PointFieldsId> fieldOrder;
    // Non-null exactly while a file is open: OpenFile sets it as its last step and CloseFile moves
    // it out.
    std::unique_ptr<AtomicFileSave> save;
    std::ofstream stream;
    // Holds the reason of a failure until the next OpenFile clears it.
    std::wstring errorDesc;
};

CsvTrackWriter::CsvTrackWriter() : m_state(std::make_unique<State>()) {}

// Closing commits the file, but the status is lost here. Call CloseFile first to learn whether the
// export succeeded.
CsvTrackWriter::~CsvTrackWriter()
{
    if (m_state->save)
        CloseFile();
}

void CsvTrackWriter::SetSeparator(char separator)
{
    m_state->separator = separator;
}

void CsvTrackWriter::SetLocalized(bool localized)
{
    m_state->localized = localized;
}

void CsvTrackWriter::SetFieldOrder(const std::vector<PointFieldsId>& order)
{
    // An id listed twice gives its column twice. Changing the order after the header is written
    // would put points under the wrong titles.
    m_state->fieldOrder = order;
}

void CsvTrackWriter::SetMeasuringSystem(UnitsConv::MeasuringSystem system)
{
    m_state->system = system;
}

std::string CsvTrackWriter::GetSampleStr(const TrackPointEx& point) const
{
    // Both the text functions and the validity column read this converted copy, not the caller's
    // point.
    const TrackPointEx converted = InUnits(point, m_state->system);
    const TrackPointRep rep(converted);
    std::vector<std::string> texts;
    texts.reserve(m_state->fieldOrder.size());
    for (PointFieldsId id : m_state->fieldOrder)
        texts.push_back(FieldTextOf(id, rep, converted));
    return CsvFields::Join(texts, m_state->separator);
}

CsvTrackWriter::SaveStatus CsvTrackWriter::OpenFile(const std::wstring& path)
{
    if (m_state->save)
        CloseFile();
    // Cleared after the close above, so that a message about the previous file is not taken for
    // one about this file.
    m_state->errorDesc.clear();
    if (path.empty()) {
        m_state->errorDesc = L"No file name was given.";
        return SS_FAILED;
    }
    // Held locally until the stream is open too. On an early return the member stays null and the
    // writer counts as closed.
    auto save = std::make_unique<AtomicFileSave>(path);
    if (!save->Begin()) {
        m_state->errorDesc = save->GetErrorText();
        return SS_FAILED;
    }
    // One stream object serves all files, so flags left by an earlier failure are reset.
    m_state->stream.clear();
    // Binary mode keeps the CR LF of WriteLine as it is; text mode on Windows would make it CR CR
    // LF.
    m_state->stream.open(LocalPath::FromWide(save->GetTempPath()),
                         std::ios::out | std::ios::binary | std::ios::trunc);
    if (!m_state->stream.is_open()) {
        m_state->errorDesc = L"Cannot open \"" + path + L"\" for writing.";
        return SS_FAILED;
    }
    m_state->save = std::move(save);
    return SS_OK;
}

CsvTrackWriter::SaveStatus CsvTrackWriter::WriteLine(const std::string& line)
{
    if (!m_state->save) {
        // After a failed OpenFile its reason is kept, as it says more than that no file is open.
        if (m_state->errorDesc.empty())
            m_state->errorDesc = L"No file is open.";
        return SS_FAILED;
    }
    // Tested before and after the write: a stream that failed earlier takes no more lines, and a
    // failure of this line is reported at once. Output is buffered, so a full disk may show only
    // at a later line or in CloseFile.
    if (m_state->stream.good())
        m_state->stream << line << "\r\n";
    if (!m_state->stream.good()) {
        m_state->errorDesc = L"Cannot write the file: the disk may be full.";
        m_state->save->Fail(m_state->errorDesc);
        return SS_FAILED;
    }
    return SS_OK;
}

CsvTrackWriter::SaveStatus CsvTrackWriter::WriteHeader(const std::vector<std::string>& texts)
{
    // The number of texts is not compared with the field order; the caller keeps the two in step.
    return WriteLine(CsvFields::Join(texts, m_state->separator));
}

CsvTrackWriter::SaveStatus CsvTrackWriter::WritePoint(const TrackPointEx& point)
{
    return WriteLine(GetSampleStr(point));
}

CsvTrackWriter::SaveStatus CsvTrackWriter::CloseFile()
{
    if (!m_state->save) {
        if (m_state->errorDesc.empty())
            m_state->errorDesc = L"No file is open.";
        return SS_FAILED;
    }
    // Moved out first, so the writer counts as closed however the steps below end, and the save
    // object is destroyed on return.
    std::unique_ptr<AtomicFileSave> save = std::move(m_state->save);
    // Closing flushes the buffered rest, so it must come before the commit puts the file in place.
    m_state->stream.close();
    // A failure of an earlier line also shows here, but WriteLine has already recorded it; an
    // empty text means that the flush itself failed.
    if (m_state->stream.fail() && m_state->errorDesc.empty()) {
        m_state->errorDesc = L"Cannot write the file: the disk may be full.";
        save->Fail(m_state->errorDesc);
    }
    if (!save->Commit()) {
        if (m_state->errorDesc.empty())
            m_state->errorDesc = save->GetErrorText();
        return SS_FAILED;
    }
    return SS_OK;
}

std::wstring CsvTrackWriter::GetErrorDesc() const
{
    return m_state->errorDesc;
}
