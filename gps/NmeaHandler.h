#pragma once

#include <string>

class NmeaData;
class NmeaSentence;

// Reads one kind of NMEA sentence into an epoch. A parser looks handlers up by type (standard
// sentences, whatever their talker) or by manufacturer ID and type (proprietary ones). The
// parser does not own its handlers: whoever registers them deletes them after the parser.
class NmeaHandler
{
public:
    virtual ~NmeaHandler() = default;

    virtual std::string GetManufacturerID() const = 0;
    // Informative only: a handler serves its sentence type from every talker.
    virtual std::string GetTalkerID() const = 0;
    virtual std::string GetType() const = 0;
    virtual bool IsProprietary() const = 0;

    // Reads the sentence into the epoch, setting the flag bits of what it stored and never
    // clearing any. Returns true when the epoch now holds a complete result of this sentence;
    // an invalid sentence or one with a field count the handler does not know leaves the epoch
    // untouched and returns false.
    virtual bool Process(NmeaSentence& sentence, NmeaData& data) = 0;
};

// The common answers of the handlers of standard sentences.
class NmeaStandardHandler : public NmeaHandler
{
public:
    std::string GetManufacturerID() const override { return std::string(); }
    std::string GetTalkerID() const override { return "GP"; }
    bool IsProprietary() const override { return false; }
};
