#pragma once

#include <string>
#include <vector>

#include "gps/NmeaField.h"

class NmeaParser;

// One NMEA 0183 sentence: framed, checked and split into fields, or built field by field and
// written back as text.
//
// A line is valid when it is 6 to 120 characters long, starts with "$", ends with the line
// feed and, for a standard (not proprietary) sentence that carries "*hh", its checksum matches.
// Proprietary sentences ("$P" + three-letter manufacturer ID + type) are accepted with a wrong
// checksum, since several receivers compute it differently. One carriage return in front of
// the line feed is a line end, not part of the last field.
class NmeaSentence
{
public:
    NmeaSentence();
    explicit NmeaSentence(const std::string& line);
    NmeaSentence(const NmeaSentence& other) = default;
    NmeaSentence& operator=(const NmeaSentence& other) = default;
    virtual ~NmeaSentence() = default;

    void Empty();

    // A missing field is added empty first, so reading past the end never fails.
    NmeaField& operator[](unsigned int index);
    unsigned int Size() const { return static_cast<unsigned int>(m_fields.size()); }

    // Each is "" unless the sentence is valid (and of the matching kind).
    std::string GetManufacturerID() const;
    std::string GetTalkerID() const;
    std::string GetType() const;

    void SetProprietary(bool proprietary) { m_proprietary = proprietary; }
    void SetManufacturerID(const std::string& id) { m_manufacturerId = id; }
    void SetTalkerID(const std::string& id) { m_talkerId = id; }
    void SetType(const std::string& type) { m_type = type; }

    bool IsProprietary() const { return m_proprietary; }
    bool IsValid() const { return m_valid; }

    // "$", the address, the fields, optionally "*" and the checksum in two lower-case hex
    // digits, then CR LF.
    std::string ToString(bool withChecksum) const;

private:
    friend class NmeaParser;  // re-parses one sentence object to keep its field storage

    enum Token
    {
        TOKEN_OTHER = 0,
        TOKEN_ADDRESS = 1,
        TOKEN_FIELD = 2,
        TOKEN_CHECKSUM = 3
    };

    static const int MAX_STRING_LENGTH = 82;  // the standard's limit; Validate allows more
    static const size_t MAX_LINE_LENGTH = 120;

    bool Parse(const std::string& line);
    void ParseAddress(const std::string& address);
    static std::string Tokenize(const std::string& line, size_t& position, Token& kind);
    static bool Validate(const std::string& line);
    static unsigned char CalcChecksum(const std::string& line);

    std::vector<NmeaField> m_fields;
    std::string m_manufacturerId;
    std::string m_talkerId;
    std::string m_type;
    bool m_proprietary = false;
    bool m_valid = true;
};
