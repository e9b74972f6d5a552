#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/UnitsConv.h"
#include "trackio/PointFieldsId.h"

class TrackPointEx;

// Exports points as comma-separated text: one line per point, one column per entry of the
// field order, texts from TrackPointRep. A text holding the separator or a quote is quoted,
// lines end with CR LF. Elevations, lengths, speeds and accelerations are written in the units
// of the measuring system (metric: m, km from start, km/h, m/s²), the units a header names.
//
// Life: set the separator and field order; OpenFile; WriteHeader and WritePoint as needed;
// CloseFile (or the destructor) puts the file in place. Until then everything goes to a
// temporary file beside the target, so a failed export never destroys an existing file: after
// any failed write nothing more is written and CloseFile leaves the target as it was.
class CsvTrackWriter
{
public:
    enum SaveStatus
    {
        SS_OK = 0,
        SS_FAILED = 1  // the file could not be opened or written; GetErrorDesc says why
    };

    CsvTrackWriter();
    ~CsvTrackWriter();
    // One writer owns one open file, so copies are refused.
    CsvTrackWriter(const CsvTrackWriter&) = delete;
    CsvTrackWriter& operator=(const CsvTrackWriter&) = delete;

    // "," unless set.
    void SetSeparator(char separator);
    // Stored only: every text is the locale-free export form.
    void SetLocalized(bool localized);
    void SetFieldOrder(const std::vector<PointFieldsId>& order);
    // METRIC unless set.
    void SetMeasuringSystem(UnitsConv::MeasuringSystem system);

    // The line the point gives, without line end.
    std::string GetSampleStr(const TrackPointEx& point) const;

    // Fails for an empty path, a missing folder, a read-only target or a folder that refuses
    // the temporary file. A file still open from before is closed first.
    SaveStatus OpenFile(const std::wstring& path);
    // The texts as one line, joined by the separator.
    SaveStatus WriteHeader(const std::vector<std::string>& texts);
    SaveStatus WritePoint(const TrackPointEx& point);
    // Completes the file and renames it over the target; fails when no file is open or a
    // write, the flush or the rename failed (the target then stays as it was).
    SaveStatus CloseFile();

    // Why the last failure happened; empty when nothing failed.
    std::wstring GetErrorDesc() const;

private:
    SaveStatus WriteLine(const std::string& line);

    struct State;
    std::unique_ptr<State> m_state;
};
