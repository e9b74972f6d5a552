#pragma once

#include <utility>
#include <vector>

class NmeaData;
class TrackData;

// Turns the closed epochs of an NMEA log, in the order they close, into the points of a track.
// An epoch with a valid status, a time of day and a position is a fix and becomes a point; its
// altitude and receiver values (speed, course, dilutions, satellites, fix mode) go with it when
// it carried them.
//
// Dates: an epoch with a date of its own (RMC, ZDA, GGK) keeps it. The others are dated from
// their neighbours, as a chain over the times of day of all timed epochs: a time more than half
// a day before the one of the epoch before has passed midnight, a smaller step back is a
// receiver's hiccup on the same day. Epochs after a dated one follow the chain forwards; those
// before the first date of the log wait for it (as points whose time is not yet right) and are
// then dated backwards along the chain. Without any date in the whole log, Finish drops them.
class NmeaEpochPoints
{
public:
    explicit NmeaEpochPoints(TrackData& track);
    NmeaEpochPoints(const NmeaEpochPoints&) = delete;
    NmeaEpochPoints& operator=(const NmeaEpochPoints&) = delete;

    void Add(const NmeaData& epoch);
    // Drops the fixes that still wait for a date.
    void Finish();
    // The fixes Finish dropped for want of a date.
    long long GetUndatedFixes() const { return m_undatedFixes; }

private:
    int ChainDay(double timeOfDay);
    void DateWaiting();
    void Emit(const NmeaData& epoch, int date);

    TrackData& m_track;
    bool m_chained = false;
    int m_chainDay = 0;  // counts the midnights since the first timed epoch
    double m_chainTime = 0.0;
    bool m_dated = false;
    int m_dateOfChainDay0 = 0;  // a chain day's date less the chain day, once a date came
    // The chain day and time of day of each fix that waits for a date: the track's first points.
    std::vector<std::pair<int, double>> m_waiting;
    long long m_undatedFixes = 0;
};
