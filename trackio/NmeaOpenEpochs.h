#pragma once

#include <functional>
#include <vector>

#include "gps/NmeaData.h"

// The epochs of an NMEA log that sentences may still reach. Receivers do not always write the
// sentences of one epoch together: some interleave the GGA and RMC of one second with those of
// the next, fast ones several epochs within a second, some a burst of RMC and then the GGA of
// the same times. So a sentence with a time of day goes to the open epoch of that time (of that
// date too, when both have one) or opens a new epoch; a sentence without one (VTG, GSA, GSV)
// goes to the epoch the sentence before it went to, and before the first time to the epoch that
// time will open.
//
// Epochs close in the order of their times: the earliest once a sentence arrives whose time
// lies more than WINDOW_SECONDS from it (either way, counted across midnight) or when
// MAX_OPEN are open, the rest at Finish. Each closed epoch goes to the slot; its storage is
// then reused, so memory stays bounded whatever the log holds.
//
// Sentences left out: a position sentence whose time could not be read (NmeaData::DAMAGED,
// counted), and a sentence of a time at or before the latest epoch that MAX_OPEN closed early,
// within WINDOW_SECONDS of it: its epoch has gone, and one time never makes two points. The
// sentences without a time that follow a left-out one are left out with it, up to the next
// sentence with a time, since the epoch they belong to cannot be told.
class NmeaOpenEpochs
{
public:
    static constexpr double WINDOW_SECONDS = 5.0;
    // Room for a burst of a second of a 50 Hz receiver, with its neighbours.
    static constexpr size_t MAX_OPEN = 64;

    using CloseSlot = std::function<void(const NmeaData& epoch)>;

    explicit NmeaOpenEpochs(CloseSlot onClose);
    NmeaOpenEpochs(const NmeaOpenEpochs&) = delete;
    NmeaOpenEpochs& operator=(const NmeaOpenEpochs&) = delete;

    // A sentence as the parser published it.
    void Take(const NmeaData& sentence);
    // Closes every open epoch.
    void Finish();
    // The position sentences left out for a time that could not be read.
    long long GetDamaged() const { return m_damaged; }

private:
    // m_current when the sentence before was left out.
    static constexpr int LEFT_OUT = -2;

    bool IsLate(const NmeaData& sentence);
    void CloseBefore(double timeOfDay);
    int FindOpen(const NmeaData& sentence) const;
    int OpenAt(double timeOfDay);
    void CloseEarliest();

    CloseSlot m_onClose;
    std::vector<NmeaData> m_slots;  // MAX_OPEN, open or free
    std::vector<int> m_open;        // open slots, earliest time first
    std::vector<int> m_free;
    int m_current = -1;  // the slot of the sentence before, -1 for none, or LEFT_OUT
    // The time of day of the latest epoch closed because MAX_OPEN were open.
    bool m_closedEarly = false;
    double m_closedEarlyTime = 0.0;
    long long m_damaged = 0;
};
