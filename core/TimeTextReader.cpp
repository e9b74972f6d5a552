/*
 * Reads numbers and single characters from a text at one position that only moves forward. The
 * number readers first call Prepare, which skips blanks and refuses once a read has failed, then
 * take the sign through ReadSign, since from_chars accepts no plus sign. ReadZoneOffset is built
 * from these same steps. The text is held by reference, so it must outlive the reader.
 */
#include "core/TimeTextReader.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

bool TimeTextReader::Prepare()
{
    // The cast matters because isspace is undefined for negative char values.
    while (!m_failed && m_position < m_text.size() &&
           std::isspace(static_cast<unsigned char>(m_text[m_position])))
        ++m_position;
    if (m_position >= m_text.size())
        m_failed = true;
    return !m_failed;
}

bool TimeTextReader::ReadSign()
{
    // Indexes without a check, so Prepare must have returned true just before.
    const char c = m_text[m_position];
    if (c != '+' && c != '-')
        return false;
    ++m_position;
    return c == '-';
}

int TimeTextReader::Fail()
{
    m_failed = true;
    return 0;
}

int TimeTextReader::ReadInt()
{
    if (!Prepare())
        return 0;
    const bool negative = ReadSign();
    const char* first = m_text.data() + m_position;
    const char* last = m_text.data() + m_text.size();
    // The sign may have been the last character, so the end is tested before the dereference.
    if (first == last || !IsDigit(*first))
        return Fail();
    // The wide type lets 3000000000 parse and then be refused by the range check.
    long long value = 0;
    const auto result = std::from_chars(first, last, value);
    m_position += static_cast<size_t>(result.ptr - first);
    if (result.ec != std::errc() || value > 2147483647LL)
        return Fail();
    return static_cast<int>(negative ? -value : value);
}

double TimeTextReader::ReadDouble()
{
    if (!Prepare())
        return 0;
    const bool negative = ReadSign();
    const char* first = m_text.data() + m_position;
    const char* last = m_text.data() + m_text.size();
    // from_chars would also take "inf" and "nan", which a stream does not.
    if (first == last || !(IsDigit(*first) || *first == '.'))
        return Fail();
    double value = 0;
    const auto result = std::from_chars(first, last, value);
    if (result.ec != std::errc())
        return Fail();
    m_position += static_cast<size_t>(result.ptr - first);
    return negative ? -value : value;
}

void TimeTextReader::SkipChar()
{
    if (m_failed || m_position >= m_text.size())
        m_failed = true;
    else
        ++m_position;
}

bool TimeTextReader::ReadZoneOffset(TimeSpan& offset)
{
    offset = TimeSpan();
    if (!Prepare() || m_text[m_position] == 'Z' || m_text[m_position] == 'z')
        return true;
    // The sign is noted before ReadInt because "-00" reads as plain 0: "-00:30" gives 0 and 30,
    // then is negated to -1800 s.
    const bool negative = m_text[m_position] == '-';
    const int hours = std::abs(ReadInt());
    SkipChar();
    const int minutes = std::abs(ReadInt());
    // abs of INT_MIN stays negative.
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
        return false;
    offset = TimeSpan(hours, minutes, 0);
    if (negative)
        offset = offset * -1.0;
    return true;
}
