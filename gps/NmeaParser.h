#pragma once

#include <map>
#include <string>

#include "gps/NmeaData.h"
#include "gps/NmeaSentence.h"

class NmeaHandler;

// Turns a stream of NMEA 0183 text into epochs. Characters are fed one at a time or from a
// buffer; a line runs from "$" to the line feed and goes to the handler registered for its
// sentence, which fills the working epoch. After each sentence that completed a result and
// set at least one flag, the working epoch is copied to the published one (GetData) and its
// flags are cleared, its values kept: the published epoch carries exactly the bits set since
// the previous publication.
//
// States: WAITING drops everything up to a "$"; COLLECTING appends to the line until the line
// feed (a "$" inside is data), then dispatches and returns to WAITING; a line that grows past
// the longest valid sentence cannot be one, so the parser goes SKIPPING: it drops everything
// up to the next line feed, then waits for a "$" again. Memory stays bounded whatever comes.
//
// The parser does not own its handlers.
class NmeaParser
{
public:
    NmeaParser();
    NmeaParser(const NmeaParser& other) = default;
    NmeaParser& operator=(const NmeaParser& other) = default;
    virtual ~NmeaParser() = default;

    // True when this character completed a handled sentence that set at least one flag.
    bool Parse(char c);
    // Feed from position on, stopping right after the character that published an epoch or at
    // the end; the position is left behind the last character consumed. NULs are skipped.
    bool Parse(const char* buffer, int length, int& position);
    bool Parse(const std::string& text, unsigned int& position);

    // Back to waiting for "$"; epochs and handlers are kept.
    void Reset();

    // Keys a proprietary handler by manufacturer ID and type ("TNL"), any other by type alone
    // ("RMC"); refuses an empty key. A later handler for a key replaces the earlier one.
    bool RegisterHandler(NmeaHandler* handler);

    const NmeaData& GetData() const { return m_published; }

private:
    enum State
    {
        WAITING = 1,
        COLLECTING = 2,
        SKIPPING = 3
    };

    bool Feed(const char* data, size_t size, size_t& position);
    bool EndLine();
    bool Process(const std::string& line);

    std::map<std::string, NmeaHandler*> m_handlers;
    std::string m_line;
    NmeaData m_working;
    NmeaData m_published;
    int m_state = WAITING;
    NmeaSentence m_sentence;  // reused for every line, so its field storage is kept
};
