#include "gps/NmeaField.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

#include "core/String.h"

NmeaField::NmeaField(const int& value) : m_text(String::ItoaA(value, 10)) {}

NmeaField::NmeaField(const double& value) : m_text(String::FtoaA(value, -1)) {}

NmeaField::NmeaField(const char* text) : NmeaField(std::string(text ? text : "")) {}

NmeaField::NmeaField(const std::string& text)
{
    if (text.find(',') == std::string::npos)
        m_text = text;
}

int NmeaField::ToInteger() const
{
    return m_text.empty() ? 0 : String::AtoiA(m_text);
}

double NmeaField::ToDouble() const
{
    return m_text.empty() ? 0.0 : String::AtofA(m_text);
}

double NmeaField::StrToCoord(const std::string& text)
{
    double degrees = 0.0;
    ReadCoord(text, degrees);
    return degrees;
}

bool NmeaField::ReadCoord(const std::string& text, double& degrees)
{
    double value = 0.0;
    if (!String::ReadLeadingDoubleA(text, value))
        return false;
    double whole = 0.0;
    // 4807.038 splits into 48 degrees and 7.038 minutes, which gives 48 + 0.1173 = 48.1173.
    const double minutes = std::modf(value / 100.0, &whole) * 100.0;
    degrees = whole + minutes / 60.0;
    return true;
}

std::string NmeaField::CoordToStr(double degrees)
{
    double whole = 0.0;
    const double fraction = std::modf(std::fabs(degrees), &whole);
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // setw holds only for the next output, so the zero padding reaches the minutes and not the
    // degrees.
    out << static_cast<long long>(whole) << std::setprecision(3) << std::setw(6)
        << std::setfill('0') << fraction * 60.0;
    return out.str();
}
