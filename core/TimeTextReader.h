#pragma once

#include <string>

#include "core/TimeSpan.h"

// Reads the fields of a date-time text the way a formatted input stream would, but
// locale-free: each read skips white space first; once a read fails every later read fails
// too and gives 0. Used by TimeConv's XML parser.
class TimeTextReader
{
public:
    explicit TimeTextReader(const std::string& text) : m_text(text) {}

    // An optionally signed integer; 0 when none can be read or it does not fit an int.
    int ReadInt();
    // An optionally signed decimal number (exponent allowed, no inf or nan); 0 when none.
    double ReadDouble();
    // Skips one character, whatever it is, white space too: the blank that some writers put
    // between date and time is that separator, and the number after it is read whole.
    void SkipChar();
    // Nothing more, or "Z" or "z": 0. Otherwise a signed hour, one character and minutes, as in
    // +02:00 or -00:30, the sign of the text applying to both. False for an offset of a day or
    // more, or minutes past 59.
    bool ReadZoneOffset(TimeSpan& offset);

private:
    // Skips white space; false (and failed) at the end of the text or after a failure.
    bool Prepare();
    // Consumes a '+' or '-'; true for '-'.
    bool ReadSign();
    int Fail();

    const std::string& m_text;
    size_t m_position = 0;
    bool m_failed = false;
};
