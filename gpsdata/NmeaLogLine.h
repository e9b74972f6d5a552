#pragma once

#include <string>

#include "gpsdata/GpsPoint.h"

// One line of a "$PMGNTRK" or RMC log as the NMEA track reader reads it. The line comes
// without its line end; its fields run from the comma after the sentence name up to "*" (or
// the end of the line).
namespace NmeaLogLine {

// A point, valid when the status field is "A" and the position is not 0, 0; invalid points
// are points too. False for a line without "$PMGNTRK," and "*", with a wrong checksum, fewer
// than 10 fields or no time of day, and for a position that is no number or no place on the
// earth. Altitudes in feet ("F") become metres, an empty one is none; a date or time of day that is
// no date or time gives the null time (an unreadable time of day counts as midnight).
bool ReadPmgntrk(const std::string& line, GpsPoint& point);

// A valid point without altitude (RMC has none). False for a line without an RMC sentence of any
// talker
// ("$GPRMC,", "$GNRMC,", "$GLRMC," ...), with a wrong checksum
// (a line without "*" has none to check), fewer than 11 fields, no time or date, a status
// other than "A", or a position at 0, 0, that is no number or no place on the earth.
bool ReadGprmc(const std::string& line, GpsPoint& point);

// The exclusive or of the characters between "$" and "*" equals the two upper-case hex
// digits after "*"; a line with fewer than two characters after "*" passes unchecked.
bool ChecksumPasses(const std::string& line, size_t dollar, size_t star);

}  // namespace NmeaLogLine
