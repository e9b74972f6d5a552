#pragma once

#include <set>
#include <string>
#include <vector>

#include "trackbase/TrackPoint.h"

class TrackTreeHolder;

// The rides of the filter quality bench and the fixes it throws off their place in them.
namespace QualityRides {

typedef std::vector<std::vector<TrackPoint>> Segments;

struct Ride
{
    // Which targets hold: those of a ride, those of a walk, or none (a sample that walks and
    // rides a bus at 5 s, where a 50 m throw is within the bus's pace; a receiver standing).
    enum Kind
    {
        RIDE,
        WALK,
        NO_TARGETS
    };

    std::string name;
    Segments segments;
    // The limit of the filter by value's speed row, km/h: well above what the ride reaches.
    double speedLimit;
    Kind kind;
};

// The sample rides (a bike at 1 s, a walk and a bus at 5 s with errors of its own, a receiver
// standing still) and two seeded walks, at 1 s and at 5 s. A sample that does not open is
// left out.
std::vector<Ride> All(const std::string& samplesFolder);

// What fixes are thrown, and how far.
struct Throw
{
    enum Kind
    {
        NONE,
        SINGLES,    // 14 fixes, at least five apart, never a segment's first or last two
        FORWARD,    // the same, each thrown along the way from the fix before it to the next
        ENDS,       // the first and the last fix of every segment of ten or more
        PAIRS,      // 7 runs of two, each run off by one offset
        TRIPLES,    // 5 runs of three
        SWITCH_OFF  // everything after the middle fix 25 km away and 40 minutes later
    };
    Kind kind;
    double metres;
};

// The thrown ride, and the indexes in the file (segments end to end) of the fixes thrown.
struct Thrown
{
    Segments segments;
    std::set<int> fixes;
};

Thrown Apply(const Segments& segments, const Throw& what, unsigned seed);

// A file of the segments added to the holder; its id, or -1.
int AddFile(TrackTreeHolder& holder, const Segments& segments);

}  // namespace QualityRides
