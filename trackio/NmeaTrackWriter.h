#pragma once

#include <memory>
#include <string>

class TrackData;

// Exports one track as NMEA 0183 sentences: for every valid point, the sentences of the
// message set in the order RMC, GLL, GSA, GGA, ZDA, each with its checksum and CR LF.
//
// Life: OpenFile creates a temporary file beside the target; Save writes the sentences and,
// when every write succeeded, replaces the target with it. A failed save leaves the previous
// file as it was. One OpenFile serves one Save.
class NmeaTrackWriter
{
public:
    enum SaveStatus
    {
        SS_OK = 0,
        SS_CANNOT_OPEN = 1,  // the file could not be created (or was not opened)
        SS_WRITE_FAILED = 2  // writing or replacing the file failed; the old file is intact
    };

    // Bits of the message set.
    enum Message
    {
        MSG_RMC = 1,
        MSG_GGA = 2,
        MSG_GSA = 4,
        MSG_GLL = 8,
        MSG_ZDA = 16
    };

    // Bits of a parameter set: which point values the chosen sentences carry.
    enum Param
    {
        PARAM_POSITION = 0x01,
        PARAM_DATE = 0x02,
        PARAM_TIME = 0x04,
        PARAM_ELEVATION = 0x08,
        PARAM_SATELLITES = 0x10,
        PARAM_HDOP = 0x20,
        PARAM_PDOP = 0x40,
        PARAM_VDOP = 0x80
    };

    NmeaTrackWriter();
    ~NmeaTrackWriter();
    NmeaTrackWriter(const NmeaTrackWriter&) = delete;
    NmeaTrackWriter& operator=(const NmeaTrackWriter&) = delete;

    // RMC and GGA by default.
    void SetMessageSet(int messages);
    int GetParamsSet() const;
    // True when the sentences carry position, date and time: what reading back needs.
    static bool AreParamsOkForTrack(int params);
    // Kept for the export dialog; no sentence depends on it.
    void DoIncludeSpeed(bool include);

    SaveStatus OpenFile(const std::wstring& path);
    SaveStatus Save(const TrackData& track);

    // Why the last OpenFile or Save failed, for the user.
    std::wstring GetErrorText() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};
