#pragma once

#include <string>

// One comma-separated field of an NMEA sentence, kept as the characters received. Numbers are
// read and written without regard to the process locale.
class NmeaField
{
public:
    NmeaField() = default;
    NmeaField(const int& value);
    NmeaField(const double& value);
    // A text holding a comma would split the sentence when written, so it gives an empty field.
    NmeaField(const char* text);
    NmeaField(const std::string& text);
    NmeaField(const NmeaField& other) = default;
    NmeaField& operator=(const NmeaField& other) = default;
    virtual ~NmeaField() = default;

    // The number at the start of the text; 0 when there is none.
    int ToInteger() const;
    double ToDouble() const;
    std::string ToString() const { return m_text; }
    const std::string& Text() const { return m_text; }

    // dddmm.mmmm to decimal degrees, unsigned (the hemisphere is a field of its own); 0 for "".
    static double StrToCoord(const std::string& text);
    // The same; false, degrees untouched, when the text does not begin with a number that a
    // double holds ("", "nan", "1e999"): no coordinate, rather than one at 0.
    static bool ReadCoord(const std::string& text, double& degrees);
    // The reverse for the absolute value: whole degrees, then minutes to three significant
    // digits in six characters (48.1173 gives 48007.04).
    static std::string CoordToStr(double degrees);

private:
    std::string m_text;
};
