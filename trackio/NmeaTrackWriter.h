#pragma once

#include <memory>
#include <string>

class TrackData;

// Exports one track as NMEA 0183 sentences: for every valid point with a time, the sentences
// of the message set in the order RMC, GLL, GSA, GGA, ZDA, each with its checksum and CR LF.
// NMEA has no fix without a time, so points without one (or with one no date can be written
// for) are left out and counted. Times carry hundredths when any written point lies off a
// whole second; points whose written time still equals the point before's are counted, since
// readers merge the sentences of one time into one fix. A value a point lacks (elevation,
// dilutions, satellites...) is an empty field.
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
        SS_CANNOT_OPEN = 1,   // the file could not be created (or was not opened)
        SS_WRITE_FAILED = 2,  // writing or replacing the file failed; the old file is intact
        SS_NO_POINTS = 3      // no valid point has a time: nothing written, the old file intact
    };

    // What the last Save wrote and left out.
    struct Counts
    {
        long long written = 0;
        long long withoutTime = 0;  // valid points left out for want of a time
        long long sharingTime = 0;  // written points whose time is the point before's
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
    // True when the track has a point Save writes: a valid one with a time.
    static bool HasFixToWrite(const TrackData& track);
    // Kept for the export dialog; no sentence depends on it.
    void DoIncludeSpeed(bool include);

    SaveStatus OpenFile(const std::wstring& path);
    // SS_NO_POINTS when there is nothing to write: the file opened is dropped.
    SaveStatus Save(const TrackData& track);
    const Counts& GetCounts() const;

    // Why the last OpenFile or Save failed, for the user.
    std::wstring GetErrorText() const;

private:
    void WritePoints(const TrackData& track);

    struct State;
    std::unique_ptr<State> m_state;
};
