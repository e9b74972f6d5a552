// The CSV half of the Export command and the column headers.
#include "app/document/export/ExportTracks.h"

#include "app/document/export/ExportResources.h"
#include "app/document/export/ExportUiI.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "baseui/AppMessageBox.h"
#include "commonui/OptUnits.h"
#include "commonui/Translator.h"
#include "commonui/UnitsDisp.h"
#include "core/String.h"
#include "trackio/CsvTrackWriter.h"

namespace {

// By PointFieldsId.
const unsigned HEADER_IDS[PFI_COUNT] = {62650, 62652, 62660, 62664, 62653, 62654, 62667, 62655,
                                        62656, 62657, 62658, 62659, 62668, 62661, 62662, 62663,
                                        62666, 62665, 62669, 62670, 62671, 62672, 62673, 62674};

// ExportCsv hands this list to the writer and also builds the header line from it, so a column
// added, moved or dropped here keeps headers and values aligned.
const std::vector<PointFieldsId> CSV_COLUMNS = {
    PFI_DATE_TIME,  PFI_LATITUDE,     PFI_LONGITUDE,  PFI_ELEVATION,
    PFI_CALC_SPEED, PFI_CALC_HEADING, PFI_LEG_LENGTH, PFI_DIST_FROM_START,
    PFI_GPS_SPEED,  PFI_GPS_HEADING,  PFI_HDOP,       PFI_VDOP,
    PFI_PDOP};

// The unit a field's values are written in; empty for a field without one.
std::wstring UnitOf(int fieldId, UnitsConv::MeasuringSystem system)
{
    // Leg length and elevation take the small distance unit, the distance from the start the large
    // one, so two lengths in one row can carry different units.
    switch (fieldId) {
        case PFI_LEG_LENGTH:
        case PFI_ELEVATION:
            return UnitsDisp::GetUnitNotation(UnitsConv::GetSmallDistUnits(system));
        case PFI_DIST_FROM_START:
            return UnitsDisp::GetUnitNotation(UnitsConv::GetLargeDistUnits(system));
        case PFI_CALC_SPEED:
        case PFI_GPS_SPEED:
            return UnitsDisp::GetUnitNotation(UnitsConv::GetSpeedUnits(system));
        case PFI_ACCELERATION:
        case PFI_ACCELERATION_VECTOR:
        case PFI_ACCELERATION_TANG:
        case PFI_ACCELERATION_NORM:
            return UnitsDisp::GetUnitNotation(UnitsConv::GetAccelUnits(system));
        default:
            return std::wstring();
    }
}

std::wstring ColumnHeader(int fieldId, UnitsConv::MeasuringSystem system)
{
    // HEADER_IDS has PFI_COUNT entries, so this test must come before the lookup: -1 or PFI_COUNT
    // gives an empty header instead of a read outside the array.
    if (fieldId < 0 || fieldId >= PFI_COUNT)
        return std::wstring();
    const std::wstring header = Translator::LoadStr(HEADER_IDS[fieldId]);
    const std::wstring unit = UnitOf(fieldId, system);
    // "Speed" with the unit "km/h" becomes "Speed (km/h)"; a field without a unit keeps its bare
    // name, with no empty brackets.
    return unit.empty() ? header : header + L" (" + unit + L")";
}

// Writes the segments in the order given and stops at the first point the writer rejects. The file
// is then still open; closing it is left to ExportCsv.
bool WriteSegments(CsvTrackWriter& writer, const std::vector<int>& segmentIds)
{
    const TrackTreeHolder& holder = TrackTreeHolder::Instance();
    TrackPointEx point;
    for (int id : segmentIds) {
        const auto track = holder.GetTrack(id);
        // An id without a track counts as zero points, so it is passed over and does not fail the
        // export.
        const int count = track ? track->GetPointCount() : 0;
        for (int i = 0; i < count; ++i) {
            // The order of the tests matters: point is reused, so after a failed GetPointEx it may
            // still hold the previous point and must be neither examined nor written. Skipping a
            // point is not an error.
            if (track->GetPointEx(i, point) && point.IsValid() &&
                writer.WritePoint(point) != CsvTrackWriter::SS_OK)
                return false;
        }
    }
    return true;
}

}  // namespace

std::wstring GetColumnHeader(int fieldId)
{
    return ColumnHeader(fieldId, OptUnits::GetInstance().GetMeasuringSystem());
}

bool ExportCsv(const std::vector<int>& segmentIds, const std::wstring& path, ExportUiI& ui)
{
    if (CountValidPoints(segmentIds) == 0)
        return RefuseExport(ExportStringId::NO_POINTS, ui);
    // Read once and used for both the writer and the headers, so that the units named in the
    // header line are those the writer is set to.
    const UnitsConv::MeasuringSystem system = OptUnits::GetInstance().GetMeasuringSystem();
    CsvTrackWriter writer;
    writer.SetFieldOrder(CSV_COLUMNS);
    writer.SetMeasuringSystem(system);
    std::vector<std::string> headers;
    for (PointFieldsId id : CSV_COLUMNS)
        headers.push_back(String::WideToUtf8(ColumnHeader(id, system)));
    // Every step must succeed, the closing too: only then is the file in place.
    const bool written = writer.OpenFile(path) == CsvTrackWriter::SS_OK &&
                         writer.WriteHeader(headers) == CsvTrackWriter::SS_OK &&
                         WriteSegments(writer, segmentIds) &&
                         writer.CloseFile() == CsvTrackWriter::SS_OK;
    if (!written) {
        // A failed write leaves a temporary file open; closing removes it and keeps the old one.
        writer.CloseFile();
        ui.ShowMessage(TextWithReason(ExportStringId::NOT_EXPORTED, writer.GetErrorDesc()),
                       AppMessageBox::Ok | AppMessageBox::IconWarning);
        return false;
    }
    return true;
}
