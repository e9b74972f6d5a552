#pragma once

#include <string>

#include "core/TnvHash.h"

class TrackPoint;

// A fingerprint of a sequence of points, so that two programs, or one program before and after an
// edit, can tell whether they hold the same points: SHA-256, as 64 lower-case hexadecimal
// characters, over one text line per point in the order added:
//
//     "<latitude> <longitude> <elevation> <time>\n"
//
// latitude and longitude in degrees with 7 decimals, elevation in metres with 2 ("." as the
// decimal point whatever the locale, "-" before a negative value, so a value that rounds to
// zero may read "-0.00"), time as whole milliseconds since 1970-01-01 00:00:00 UTC rounded to
// the nearest ("-" for a point without time). A point without elevation has "-" for it, as one
// without time, so that a missing elevation never digests as 0 m. Validity and every other
// value of a point are left out, so filtering a point out or back leaves the digest as it was.
//
// The lines are hashed as they come, a few thousand at a time, so that a digest of millions of
// points costs no memory of their size.
class TrackDigest
{
public:
    void Add(const TrackPoint& point);
    // The digest of the points added so far; that of the empty text when none were. More may be
    // added after.
    std::string Hex() const;

private:
    mutable std::string m_pending;
    mutable TnvHash::Sha256Stream m_hash;
};
