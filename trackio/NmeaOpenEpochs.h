#pragma once

#include <functional>
#include <vector>

#include "gps/NmeaData.h"

// The epochs of an NMEA log that sentences may still reach. Receivers do not always write the
// sentences of one epoch together: some interleave the GGA and RMC of one second with those of
// the next, fast ones several epochs within a second. So a sentence with a time of day goes to
// the open epoch of that time (of that date too, when both have one) or opens a new epoch; a
// sentence without one (VTG, GSA, GSV, or one whose time is unreadable) goes to the epoch the
// sentence before it went to, and before the first time to the epoch that time will open.
//
// Epochs close in the order of their times: the earliest once a sentence arrives whose time
// lies more than WINDOW_SECONDS from it (either way, counted across midnight) or when
// MAX_OPEN are open, the rest at Finish. Each closed epoch goes to the slot; its storage is
// then reused, so memory stays bounded whatever the log holds.
class NmeaOpenEpochs
{
public:
    static constexpr double WINDOW_SECONDS = 5.0;
    static constexpr size_t MAX_OPEN = 16;

    using CloseSlot = std::function<void(const NmeaData& epoch)>;

    explicit NmeaOpenEpochs(CloseSlot onClose);
    NmeaOpenEpochs(const NmeaOpenEpochs&) = delete;
    NmeaOpenEpochs& operator=(const NmeaOpenEpochs&) = delete;

    // A sentence as the parser published it.
    void Take(const NmeaData& sentence);
    // Closes every open epoch.
    void Finish();

private:
    int FindOpen(const NmeaData& sentence) const;
    int OpenAt(double timeOfDay);
    void CloseEarliest();

    CloseSlot m_onClose;
    std::vector<NmeaData> m_slots;  // MAX_OPEN, open or free
    std::vector<int> m_open;        // open slots, earliest time first
    std::vector<int> m_free;
    int m_current = -1;  // the slot of the sentence before
};
