#pragma once

#include <string>

class TrackData;
class TrackPoint;

// Writes one track as "$PMGNTRK" lines, one point a line with CR LF: position in degrees and
// minutes, whole metres of elevation, time of day with hundredths, status and date. The file
// is written beside the target and renamed over it only when complete, so a failed save
// leaves an existing file as it was.
class TbvTrackWriter
{
public:
    enum SaveStatus
    {
        SS_OK = 0,
        SS_FAILED = 1  // the file could not be created or written; GetErrorDesc says why
    };

    // writeInvalid false skips the points that are filtered out.
    SaveStatus Save(const TrackData& data, const std::wstring& path, bool writeInvalid);

    // The line of one point, without line end.
    static std::string FormatPoint(const TrackPoint& point);

    // Why the last Save failed; empty after a success.
    const std::wstring& GetErrorDesc() const { return m_errorDesc; }

private:
    std::wstring m_errorDesc;
};
