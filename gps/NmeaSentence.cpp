/*
 * Splits a line into address, fields and checksum, and writes a sentence back as text. Parse
 * checks the frame, then lets Tokenize walk from delimiter to delimiter; the delimiter in front of
 * a token decides whether it goes to ParseAddress, to m_fields or to the checksum test.
 * CalcChecksum serves both directions. m_valid carries the verdict, and the getters for the
 * address parts return empty text while it is false.
 */
#include "gps/NmeaSentence.h"

#include "core/String.h"

namespace {

// Up to two leading hex digits, as "%2x" reads them; 0 when the text has fewer than two
// characters or starts with no hex digit.
int ReadChecksum(const std::string& text)
{
    if (text.size() < 2)
        return 0;
    // "4A" gives 4 * 16 + 10 = 74; "4G" stops at the G and gives 4.
    int value = 0;
    for (size_t i = 0; i < 2 && String::HexDigitValue(text[i]) >= 0; ++i)
        value = value * 16 + String::HexDigitValue(text[i]);
    return value;
}

bool IsTokenEnd(const std::string& line, size_t position)
{
    const char c = line[position];
    if (c == ',' || c == '*' || c == '\n')
        return true;
    // CR LF ends the line; the CR must not stick to the last field.
    return c == '\r' && position + 1 < line.size() && line[position + 1] == '\n';
}

}  // namespace

NmeaSentence::NmeaSentence() = default;

NmeaSentence::NmeaSentence(const std::string& line)
{
    Parse(line);
}

void NmeaSentence::Empty()
{
    m_fields.clear();
    m_manufacturerId.clear();
    m_talkerId.clear();
    m_type.clear();
    m_proprietary = false;
    m_valid = true;
}

NmeaField& NmeaSentence::operator[](unsigned int index)
{
    // Growing may move the fields, so a reference obtained earlier can dangle once a higher index
    // is read. It also changes Size(): reading index 5 of three fields leaves six.
    if (index >= m_fields.size())
        m_fields.resize(static_cast<size_t>(index) + 1);
    return m_fields[index];
}

std::string NmeaSentence::GetManufacturerID() const
{
    return (m_valid && m_proprietary) ? m_manufacturerId : std::string();
}

std::string NmeaSentence::GetTalkerID() const
{
    return (m_valid && !m_proprietary) ? m_talkerId : std::string();
}

std::string NmeaSentence::GetType() const
{
    return m_valid ? m_type : std::string();
}

std::string NmeaSentence::ToString(bool withChecksum) const
{
    std::string text = "$";
    text += m_proprietary ? "P" + m_manufacturerId : m_talkerId;
    text += m_type;
    for (const NmeaField& field : m_fields) {
        text += ',';
        text += field.Text();
    }
    if (withChecksum) {
        static const char digits[] = "0123456789abcdef";
        // Taken before the "*" is appended. A checksum of 74 (0x4A) is written as digits[4] and
        // digits[10], "4a".
        const unsigned char checksum = CalcChecksum(text);
        text += '*';
        text += digits[checksum >> 4];
        text += digits[checksum & 0xF];
    }
    return text + "\r\n";
}

bool NmeaSentence::Parse(const std::string& line)
{
    if (!Validate(line)) {
        // The fields and address of the previous sentence stay in place, so check IsValid() before
        // using them.
        m_valid = false;
        return false;
    }
    Empty();
    size_t position = 0;
    // "$GPGLL,a,,b*4A" yields the address "GPGLL", the fields "a", "" and "b", then the checksum
    // "4A". Tokenize moves at least one character per call, so the loop ends.
    while (m_valid && position < line.size()) {
        Token kind = TOKEN_OTHER;
        std::string token = Tokenize(line, position, kind);
        switch (kind) {
            case TOKEN_ADDRESS:
                ParseAddress(token);
                break;
            case TOKEN_FIELD:
                m_fields.emplace_back(token);
                break;
            case TOKEN_CHECKSUM:
                // Without a "*" this case is not reached and the sentence stays valid. The address
                // comes first in the line, so m_proprietary is already set.
                if (ReadChecksum(token) != CalcChecksum(line) && !m_proprietary)
                    m_valid = false;
                break;
            default:
                break;
        }
    }
    return m_valid;
}

void NmeaSentence::ParseAddress(const std::string& address)
{
    if (address.empty())
        return;
    if (address[0] == 'P') {
        m_proprietary = true;
        // "PABCD" gives manufacturer "ABC" and type "D"; "PTNL" gives "TNL" and an empty type. An
        // address too short for a part leaves that part empty.
        if (address.size() > 3)
            m_manufacturerId = address.substr(1, 3);
        if (address.size() > 4)
            m_type = address.substr(4);
    } else if (address.size() > 2) {
        m_talkerId = address.substr(0, 2);
        m_type = address.substr(2);
    }
}

std::string NmeaSentence::Tokenize(const std::string& line, size_t& position, Token& kind)
{
    switch (line[position]) {
        case '$':
            kind = TOKEN_ADDRESS;
            break;
        case ',':
            kind = TOKEN_FIELD;
            break;
        case '*':
            kind = TOKEN_CHECKSUM;
            break;
        default:
            kind = TOKEN_OTHER;
    }
    // Expects position on a delimiter and leaves it on the next one or at the end of the line. Two
    // commas in a row give an empty token, which keeps later fields at their index.
    const size_t start = ++position;
    while (position < line.size() && !IsTokenEnd(line, position))
        ++position;
    return line.substr(start, position - start);
}

bool NmeaSentence::Validate(const std::string& line)
{
    return line.size() >= 6 && line.size() <= MAX_LINE_LENGTH && line.front() == '$' &&
           line.back() == '\n';
}

unsigned char NmeaSentence::CalcChecksum(const std::string& line)
{
    unsigned char checksum = 0;
    // Starts behind the "$" and stops at the "*", so a full line and one still without its
    // checksum give the same value.
    for (size_t i = 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '*' || c == '\0' || c == '\n')
            break;
        checksum ^= static_cast<unsigned char>(c);
    }
    return checksum;
}
