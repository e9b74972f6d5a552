#pragma once

#include "gps/NmeaHandler.h"

// The handlers of the sentences a receiver log usually holds. Each reads the fields of its
// sentence into the epoch; which fields and which flag bits is written beside each Process. An
// empty field, or a number no receiver reports (1e308, inf, a negative speed), is no value: its
// flag bit stays clear and the epoch keeps what it held; dilutions and courses follow the rules
// of every track reader (PlausibleValues). A position sentence (RMC, GGA, GLL, GGK) whose time
// cannot be read stores nothing: its values belong to an epoch that cannot be told, so it sets
// only NmeaData::DAMAGED, or nothing when it says nothing (no time text and no position, as
// receivers write before their first fix). A ZDA without a time stores nothing either. All are
// stateless: one object may serve any number of parsers in turn.

// Recommended minimum data: time, date, status, position, speed, course, variation.
class NmeaRMC : public NmeaStandardHandler
{
public:
    std::string GetType() const override { return "RMC"; }
    bool Process(NmeaSentence& sentence, NmeaData& data) override;
};

// Fix data: time, position, quality, satellites used, HDOP, altitude, geoid separation.
class NmeaGGA : public NmeaStandardHandler
{
public:
    std::string GetType() const override { return "GGA"; }
    bool Process(NmeaSentence& sentence, NmeaData& data) override;
};

// Geographic position: position, time, status.
class NmeaGLL : public NmeaStandardHandler
{
public:
    std::string GetType() const override { return "GLL"; }
    bool Process(NmeaSentence& sentence, NmeaData& data) override;
};

// Dilution of precision and the satellites of the solution.
class NmeaGSA : public NmeaStandardHandler
{
public:
    std::string GetType() const override { return "GSA"; }
    bool Process(NmeaSentence& sentence, NmeaData& data) override;
};

// Satellites in view, over a cycle of messages; complete only with the last message.
class NmeaGSV : public NmeaStandardHandler
{
public:
    std::string GetType() const override { return "GSV"; }
    bool Process(NmeaSentence& sentence, NmeaData& data) override;
};

// Course and speed over ground.
class NmeaVTG : public NmeaStandardHandler
{
public:
    std::string GetType() const override { return "VTG"; }
    bool Process(NmeaSentence& sentence, NmeaData& data) override;
};

// Time and full date.
class NmeaZDA : public NmeaStandardHandler
{
public:
    std::string GetType() const override { return "ZDA"; }
    bool Process(NmeaSentence& sentence, NmeaData& data) override;
};

// The proprietary "$PTNL,GGK" position sentence: time, date, position, quality, satellites,
// DOP and ellipsoidal height.
class NmeaPTNL : public NmeaHandler
{
public:
    std::string GetManufacturerID() const override { return "TNL"; }
    std::string GetTalkerID() const override { return std::string(); }
    std::string GetType() const override { return std::string(); }
    bool IsProprietary() const override { return true; }
    bool Process(NmeaSentence& sentence, NmeaData& data) override;
};
